/*
 * Holds what every drawn object shares: a growing quad mesh, a material, and the call that submits
 * both. Init empties the quads and finds the material, Add fills the mesh during a step, and
 * Submit commits the count before it draws. The commit has to come first, because the mesh keeps
 * room for more quads than a step may use.
 */
#include "fx/runtime/objects/object.h"

#include "engine/render/graphics.h"
#include "fx/runtime/zob_fx_manager.h"

namespace zorbe {
namespace {

// Marks a material that is one object's own.
constexpr std::string_view CRQ = "_crq_";

template <class T>
T entryOrNothing(const std::vector<T>& list, size_t index) {
  return index < list.size() ? list[index] : T();
}

}  // namespace

zobFXView::zobFXView(Camera& seer)
    : camera(seer),
      pos(seer.object()->position()),
      rot(seer.object()->rotation()),
      forward(rot * Vec3(0, 0, 1)),
      up(zobUtil::QuaternionUp(rot)),
      is_orthographic(seer.orthographic) {}

zobFXParticle2ChildParam::zobFXParticle2ChildParam(zobMemReader& reader) {
  Vec3 angles;
  reader.read(flags, angles, start, end, frame);
  if (angles != Vec3()) rot = zobUtil::QuaternionZXY(angles);
}

// Room grows from 0 to 1 quad, then doubles, and from 256 on grows by half: 256 becomes 384. At
// kMaxQuads the clamp leaves the size as it was, so the result is false and Add gives nothing.
bool zobFXQuads::ExtendMesh() {
  constexpr size_t kDoublesBelow = 256;
  const size_t old_quads = m_data.vertices.size() / 4;
  const size_t wanted = old_quads < kDoublesBelow ? old_quads * 2 : (old_quads * 3 + 1) / 2;
  const size_t quads = std::clamp<size_t>(wanted, 1, kMaxQuads);

  m_data.vertices.resize(quads * 4);
  m_data.uvs.resize(quads * 4);
  m_data.colors.resize(quads * 4);
  for (size_t quad = old_quads; quad < quads; ++quad) {
    for (const size_t corner : {0, 2, 1, 2, 3, 1}) m_data.triangles.push_back(quad * 4 + corner);
  }
  return quads > old_quads;
}

void zobFXQuads::Commit() {
  // Six indices for each quad added; room past m_count may still hold older quads and stays
  // undrawn.
  m_mesh->edit().subMeshes.assign(1, {0, static_cast<uint32_t>(m_count * 6)});
  m_mesh->set_bounds(zobFXManager::get().MeshBounds);
}

void zobFXObject::Init(zobFX& fx) {
  m_quads.Clear();
  if (m_mate) return;
  const Ptr<zobFX::ResourceLoadWork>& work = fx.GetResourceLoadWork();
  m_mate = zobFXManager::get().GetMaterial(
      entryOrNothing(fx.GetShaderNames(), m_res_id), entryOrNothing(fx.GetTextureNames(), m_res_id),
      work ? entryOrNothing(work->textures, m_res_id) : nullptr, fx.GetRenderQueue());
}

void zobFXObject::RepeatTexture() const {
  if (const Ptr<Texture> texture = m_mate->mainTexture()) texture->set_wrap(Texture::Wrap::Repeat);
}

void zobFXObject::MakeMaterialOwn() {
  // The name marks the copy, so a second call keeps it along with the values set on it.
  if (m_mate->name() == CRQ) return;
  m_mate = makePtr<Material>(*m_mate);
  m_mate->set_name(std::string(CRQ));
}

void zobFXObject::SetRenderQueue(int32_t render_queue) {
  if (!m_mate) return;
  MakeMaterialOwn();
  m_mate->set_renderQueue(render_queue);
}

void zobFXObject::Draw(const zobFXPass& pass) { Submit(pass, Quat(), Vec3(1)); }

void zobFXObject::Submit(const zobFXPass& pass, const Quat& rot, const Vec3& scale) {
  if (m_quads.size() == 0) return;
  m_quads.Commit();
  Graphics::drawMesh({m_quads.mesh(),
                      composeMatrix(pass.pose.pos + pass.fx.NextDrawShift(), rot, scale), m_mate,
                      pass.fx.object()->layer(), &pass.view.camera});
}

std::unique_ptr<zobFXInstance> zobFXObject::CI(const zobFXParticle2ChildParam&, float) {
  return nullptr;
}

}  // namespace zorbe
