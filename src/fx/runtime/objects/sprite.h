#pragma once

#include "fx/runtime/objects/object.h"

namespace zorbe {

// One textured rectangle in its plug's colour, shown during the plug's window.
class zobFXSprite : public zobFXObject {
 public:
  explicit zobFXSprite(zobMemReader& reader);

  void Init(zobFX& fx) override;
  void Update(const zobFXPass& pass, float elapsed_frame) override;
  void Draw(const zobFXPass& pass) override;

 private:
  Quat Facing(const zobFXPass& pass) const;

  uint32_t m_flags = 0;
  Vec2 m_size;
  // The bottom left corner of the unit quad, its texture coordinate, and from there to the top
  // right corner's.
  Vec2 m_corner;
  Vec2 m_uv;
  Vec2 m_uv_vec;
  // Per frame.
  Vec2 m_scroll;
};

}  // namespace zorbe
