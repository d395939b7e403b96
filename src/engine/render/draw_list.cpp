#include "engine/render/draw_list.h"

#include "engine/render/camera.h"

namespace engine {
namespace {

constexpr int32_t kUnclipped = -1;

const Material* orStandard(const Material* material) {
  return material ? material : Material::standard().get();
}

}  // namespace

void DrawList::begin(const Camera* camera) {
  m_camera = camera;
  m_viewPlane = camera ? glm::transpose(camera->viewMatrix())[2] : Vec4();
  m_items.clear();
  m_keys.clear();
  m_vertices.clear();
  m_matrices.clear();
  m_clips.clear();
}

void DrawList::addQuads(std::span<const QuadVertex> vertices, const Mat4& toWorld,
                        const QuadStyle& style) {
  const auto count = static_cast<int32_t>(vertices.size() / 4 * 4);
  if (count == 0 || style.tint.a <= 0) return;

  const auto first = static_cast<int32_t>(m_vertices.size());
  const Vec3 right = toWorld[0];
  const Vec3 up = toWorld[1];
  const Vec3 origin = toWorld[3];
  const bool isTinted = style.tint != kWhite;
  const Color tint = glm::clamp(style.tint, 0.0f, 1.0f);
  for (const QuadVertex& vertex : vertices.first(count)) {
    m_vertices.push_back({origin + right * vertex.position.x + up * vertex.position.y, vertex.uv,
                          isTinted ? Color32(Color(vertex.color) * tint + 0.5f) : vertex.color});
  }

  if (style.clip && (m_clips.empty() || m_clips.back() != *style.clip)) {
    m_clips.push_back(*style.clip);
  }
  const int32_t clip = style.clip ? static_cast<int32_t>(m_clips.size()) - 1 : kUnclipped;
  add({orStandard(style.material), style.texture, nullptr, nullptr, first, count, clip}, origin,
      style.order);
}

void DrawList::addMesh(const Mesh& mesh, const Mat4& toWorld, const MeshStyle& style) {
  const SubMesh part = mesh.subMesh(style.subMesh);
  if (part.indexCount == 0) return;
  const Item item{orStandard(style.material),
                  nullptr,
                  &mesh,
                  style.properties,
                  static_cast<int32_t>(part.firstIndex),
                  static_cast<int32_t>(part.indexCount),
                  static_cast<int32_t>(m_matrices.size())};
  m_matrices.push_back(toWorld);
  add(item, style.sortPoint ? *style.sortPoint : Vec3(toWorld * Vec4(mesh.bounds().center, 1)),
      style.order);
}

void DrawList::add(const Item& item, Vec3 sortPoint, int32_t order) {
  const int32_t queue = item.material->renderQueue();
  const float distance = glm::dot(m_viewPlane, Vec4(sortPoint, 1));
  const float rank = queue <= RenderQueue::kLastOpaque ? distance : -distance;
  m_keys.push_back(
      {queue, std::isnan(rank) ? 0 : rank, order, static_cast<uint32_t>(m_items.size())});
  m_items.push_back(item);
}

void DrawList::sort() {
  if (std::is_sorted(m_keys.begin(), m_keys.end())) return;
  std::sort(m_keys.begin(), m_keys.end());
  m_sorted.clear();
  for (const SortKey& key : m_keys) m_sorted.push_back(m_items[key.index]);
  m_items.swap(m_sorted);
}

const ClipArea* DrawList::clipOf(const Item& item) const {
  return item.mesh || item.detail == kUnclipped ? nullptr : &m_clips[item.detail];
}

}  // namespace engine
