#include "fx/runtime/objects/sprite.h"

#include "fx/runtime/plug.h"

namespace zorbe {

zobFXSprite::zobFXSprite(zobMemReader& reader) : zobFXObject(reader.popUInt()) {
  Vec2 pivot;
  Rect area;
  reader.read(m_flags);
  // Two address modes, which belong to the texture, and two reserved bytes.
  reader.Skip(4);
  reader.read(m_size, m_scroll, pivot, area);

  m_corner = pivot * 0.5f - 0.5f;
  // The file counts v from the top.
  m_scroll *= Vec2(1, -1) / kFramesPerSecond;
  m_uv = {area.x, 1 - (area.y + area.height)};
  m_uv_vec = area.size();
  for (const auto& [axis, flag] : {std::pair(0, SpriteFlag::kMirrorU), {1, SpriteFlag::kMirrorV}}) {
    if (m_flags & flag) m_uv[axis] += std::exchange(m_uv_vec[axis], -m_uv_vec[axis]);
  }
}

void zobFXSprite::Init(zobFX& fx) {
  zobFXObject::Init(fx);
  if (m_scroll != Vec2()) RepeatTexture();
}

void zobFXSprite::Update(const zobFXPass& pass, float elapsed_frame) {
  for (int axis = 0; axis < 2; ++axis) {
    if (elapsed_frame <= 0 || m_scroll[axis] == 0) continue;
    m_uv[axis] = zobUtil::Wrap(m_uv[axis] + m_scroll[axis] * elapsed_frame, 1);
  }

  m_quads.Clear();
  if (!pass.plug.enable) return;
  const zobFXQuads::Quad quad = *m_quads.Add();
  for (int i = 0; i < 4; ++i) {
    const Vec2 unit(i % 2, i / 2);
    quad.verts[i] = Vec3(m_corner + unit, 0);
    quad.uvs[i] = m_uv + m_uv_vec * unit;
    quad.colors[i] = pass.pose.color;
  }
}

void zobFXSprite::Draw(const zobFXPass& pass) {
  if (pass.plug.enable) Submit(pass, Facing(pass), pass.pose.scale * Vec3(m_size, 1));
}

Quat zobFXSprite::Facing(const zobFXPass& pass) const {
  if (m_flags & SpriteFlag::kBillboard) {
    return lookRotation(pass.view.forward) * fromEuler({0, 0, toEuler(pass.pose.rot).z});
  }
  if (!(m_flags & SpriteFlag::kYAxisBillboard)) return pass.pose.rot;
  const Vec3 up = zobUtil::QuaternionUp(pass.pose.rot);
  const Vec3 right = normalized(glm::cross(pass.view.pos - pass.pose.pos, up));
  return right == Vec3() ? pass.pose.rot : lookRotation(glm::cross(right, up), up);
}

}  // namespace zorbe
