/*
 * Collects what one camera draws in a frame and puts it in drawing order. addQuads copies its
 * vertices into the world and addMesh stores a matrix; both end in add, which gives the item a
 * sort key or joins it to the last one. The order of calls is begin, then adding, then sort,
 * because the keys refer to items by the places they had before sorting.
 */
#include "engine/render/draw_list.h"

#include "engine/render/camera.h"

namespace engine {
namespace {

constexpr int32_t kUnclipped = -1;

const Material* orStandard(const Material* material) {
  return material ? material : Material::standard().get();
}

// Into the world, tinted.
void placeVertices(std::span<const QuadVertex> vertices, const Mat4& toWorld, Color tint,
                   DrawList::Vertex* out) {
  const Vec3 right = toWorld[0];
  const Vec3 up = toWorld[1];
  const Vec3 origin = toWorld[3];
  const auto place = [&](const QuadVertex& vertex, Color32 color) {
    *out++ = {origin + right * vertex.position.x + up * vertex.position.y, vertex.uv, color};
  };
  if (tint == kWhite) {
    for (const QuadVertex& vertex : vertices) place(vertex, vertex.color);
    return;
  }
  // With the tint at most 1 no channel can pass 255, and the added half rounds to the nearest: 255
  // at a tint of 0.5 gives 127.5, stored as 128.
  const Color clamped = glm::clamp(tint, 0.0f, 1.0f);
  for (const QuadVertex& vertex : vertices) {
    place(vertex, Color32(Color(vertex.color) * clamped + 0.5f));
  }
}

}  // namespace

void DrawList::begin(const Camera* camera) {
  m_camera = camera;
  // The third row of the view matrix, whose dot product with a world point is the distance in
  // front of the camera. Without a camera it is zero, so every distance is 0 and queue, order and
  // index decide.
  m_viewPlane = camera ? glm::transpose(camera->viewMatrix())[2] : Vec4();
  m_items.clear();
  m_keys.clear();
  m_vertexCount = 0;
  m_matrices.clear();
  m_clips.clear();
}

void DrawList::addQuads(std::span<const QuadVertex> vertices, const Mat4& toWorld,
                        const QuadStyle& style) {
  const auto count = static_cast<int32_t>(vertices.size() / 4 * 4);
  if (count == 0 || style.tint.a <= 0) return;

  const auto first = static_cast<int32_t>(m_vertexCount);
  placeVertices(vertices.first(count), toWorld, style.tint, makeRoom(count));

  // Only the latest area is compared, so areas used in the order A, B, A are stored three times.
  if (style.clip && (m_clips.empty() || m_clips.back() != *style.clip)) {
    m_clips.push_back(*style.clip);
  }
  const int32_t clip = style.clip ? static_cast<int32_t>(m_clips.size()) - 1 : kUnclipped;
  add({orStandard(style.material), style.texture, nullptr, nullptr, first, count, clip},
      Vec3(toWorld[3]), style.order);
}

// The room is kept from frame to frame, and is only written.
DrawList::Vertex* DrawList::makeRoom(size_t count) {
  if (m_vertices.size() < m_vertexCount + count) {
    m_vertices.resize(std::max(m_vertexCount + count, m_vertices.size() * 2));
  }
  Vertex* room = m_vertices.data() + m_vertexCount;
  m_vertexCount += count;
  return room;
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
  // Opaque things go nearest first and the others farthest first: at distances 2 and 10 the
  // transparent ranks are -2 and -10, so the farther one sorts ahead.
  const float rank = queue <= RenderQueue::kLastOpaque ? distance : -distance;
  // A NaN would be unordered against every other rank, which std::sort cannot work with.
  const SortKey key{queue, std::isnan(rank) ? 0 : rank, order,
                    static_cast<uint32_t>(m_items.size())};
  if (extendsLast(item, key)) {
    m_items.back().count += item.count;
    return;
  }
  m_keys.push_back(key);
  m_items.push_back(item);
}

// Quads that follow the last ones in every respect would be sorted next to them, so they can
// join them.
bool DrawList::extendsLast(const Item& item, const SortKey& key) const {
  if (m_items.empty() || item.mesh) return false;
  const Item& last = m_items.back();
  const SortKey& lastKey = m_keys.back();
  return !last.mesh && last.material == item.material && last.texture == item.texture &&
         last.detail == item.detail && last.first + last.count == item.first &&
         lastKey.queue == key.queue && lastKey.rank == key.rank && lastKey.order == key.order;
}

void DrawList::sort() {
  if (std::is_sorted(m_keys.begin(), m_keys.end())) return;
  // The index is compared last, so equal items keep the order of adding although std::sort is not
  // stable.
  std::sort(m_keys.begin(), m_keys.end());
  m_sorted.clear();
  for (const SortKey& key : m_keys) m_sorted.push_back(m_items[key.index]);
  m_items.swap(m_sorted);
}

const ClipArea* DrawList::clipOf(const Item& item) const {
  // For a mesh, detail is an index into m_matrices, so meshes must be ruled out first.
  return item.mesh || item.detail == kUnclipped ? nullptr : &m_clips[item.detail];
}

}  // namespace engine
