#pragma once

#include "fx/runtime/objects/object.h"

namespace zorbe {

// One textured rectangle in its plug's colour, shown during the plug's window.
class zobFXSprite : public zobFXObject {
 public:
  enum class BBType { None, Normal, YAxis };

  explicit zobFXSprite(zobMemReader& reader);

  // Lays out the quad and its texture rectangle. The address modes belong to the texture.
  void InitSprite(uint32_t flags, float width, float height, float scroll_u, float scroll_v,
                  float pivot_x, float pivot_y, float uv_x, float uv_y, float uv_w, float uv_h,
                  uint8_t am_u, uint8_t am_v);

  void Init(zobFX& fx) override;
  void Update(const zobFXPass& pass, float elapsed_frame) override;
  void Draw(const zobFXPass& pass) override;

  BBType billboard() const { return m_billborad; }

 private:
  Quat Facing(const zobFXPass& pass) const;

  BBType m_billborad = BBType::None;
  bool m_scroll = false;
  // Per frame.
  float m_scroll_u = 0;
  float m_scroll_v = 0;
  Vec3 m_size;
  // The bottom left corner of the unit quad, its texture coordinate, and from there to the top
  // right corner's, negative on a mirrored axis.
  Vec2 m_corner;
  Vec2 m_uv;
  Vec2 m_uv_vec;
};

}  // namespace zorbe
