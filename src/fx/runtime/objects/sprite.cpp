/*
 * Shows one rectangle as a single quad. Loading turns the record into a corner, a size and a
 * texture rectangle; Update scrolls that rectangle and rebuilds the quad in the pose's colour. The
 * quad itself stays one unit wide and unrotated, and Draw adds size, scale and facing when it
 * submits. Init asks for a repeating texture if there is scroll, since the moving rectangle runs
 * past the texture's edge.
 */
#include "fx/runtime/objects/sprite.h"

#include "fx/runtime/plug.h"

namespace zorbe {

zobFXSprite::zobFXSprite(zobMemReader& reader) : zobFXObject(reader.popUInt()) {
  uint32_t flags = 0;
  uint8_t am_u = 0;
  uint8_t am_v = 0;
  Vec2 size;
  Vec2 scroll;
  Vec2 pivot;
  Rect area;
  reader.read(flags, am_u, am_v);
  // Two reserved bytes.
  reader.Skip(2);
  reader.read(size, scroll, pivot, area);
  InitSprite(flags, size.x, size.y, scroll.x, scroll.y, pivot.x, pivot.y, area.x, area.y,
             area.width, area.height, am_u, am_v);
}

void zobFXSprite::InitSprite(uint32_t flags, float width, float height, float scroll_u,
                             float scroll_v, float pivot_x, float pivot_y, float uv_x, float uv_y,
                             float uv_w, float uv_h, uint8_t /*am_u*/, uint8_t /*am_v*/) {
  m_size = {width, height, 0};
  // Pivot 0 centres the quad (-0.5 to 0.5), 1 puts its left or bottom edge on the origin (0 to 1).
  m_corner = Vec2(pivot_x, pivot_y) * 0.5f - 0.5f;
  // The file counts v from the top, the texture from the bottom.
  m_uv = {uv_x, 1 - (uv_y + uv_h)};
  m_uv_vec = {uv_w, uv_h};
  for (const auto& [axis, flag] : {std::pair(0, SpriteFlag::kMirrorU), {1, SpriteFlag::kMirrorV}}) {
    // Starts from the far edge and runs backwards: start 0.25 and extent 0.5 become 0.75 and -0.5.
    if (flags & flag) m_uv[axis] += std::exchange(m_uv_vec[axis], -m_uv_vec[axis]);
  }

  m_scroll = scroll_u != 0 || scroll_v != 0;
  m_scroll_u = m_scroll ? scroll_u / kFramesPerSecond : 0;
  m_scroll_v = m_scroll ? scroll_v / kFramesPerSecond : 0;
  m_billborad = flags & SpriteFlag::kBillboard        ? BBType::Normal
                : flags & SpriteFlag::kYAxisBillboard ? BBType::YAxis
                                                      : BBType::None;
}

void zobFXSprite::Init(zobFX& fx) {
  zobFXObject::Init(fx);
  if (m_scroll) RepeatTexture();
}

void zobFXSprite::Update(const zobFXPass& pass, float elapsed_frame) {
  if (elapsed_frame > 0 && m_scroll) {
    // v runs up the texture, and the scroll down it.
    if (m_scroll_u != 0) m_uv.x = zobUtil::Wrap(m_uv.x + m_scroll_u * elapsed_frame, 1);
    if (m_scroll_v != 0) m_uv.y = zobUtil::Wrap(m_uv.y - m_scroll_v * elapsed_frame, 1);
  }

  // Cleared before the window check, so a disabled plug leaves no stale quad, though its scroll
  // goes on.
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
  if (pass.plug.enable) Submit(pass, Facing(pass), pass.pose.scale * Vec3(m_size.x, m_size.y, 1));
}

Quat zobFXSprite::Facing(const zobFXPass& pass) const {
  switch (m_billborad) {
    case BBType::Normal:
      // Only the roll about z is kept from the plug's rotation.
      return lookRotation(pass.view.forward) * fromEuler({0, 0, toEuler(pass.pose.rot).z});
    case BBType::YAxis: {
      // Turns about the plug's up axis alone. With up at +y and the camera towards -z, right is +x
      // and the forward handed on is +z, away from the camera.
      const Vec3 up = zobUtil::QuaternionUp(pass.pose.rot);
      const Vec3 right = normalized(glm::cross(pass.view.pos - pass.pose.pos, up));
      // Seen along its own axis, it keeps the plug's turn.
      return right == Vec3() ? pass.pose.rot : lookRotation(glm::cross(right, up), up);
    }
    case BBType::None: break;
  }
  return pass.pose.rot;
}

}  // namespace zorbe
