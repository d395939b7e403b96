#pragma once

#include "engine/widgets/widget.h"

namespace engine {

class Texture;

// Draws a texture, or a part of one. Without a texture it is a box of its colour.
class TextureWidget : public Widget {
 public:
  const Ptr<Texture>& texture() const { return m_texture; }
  void set_texture(Ptr<Texture> texture);

  // The part that is shown, from (0, 0) at the bottom left to (1, 1).
  Rect uvRect() const { return m_uv; }
  void set_uvRect(Rect uv);

  // Gives it a material of its own with that shader.
  void setShader(std::string_view name);

 protected:
  void build(WidgetMesh& mesh) override;

 private:
  Ptr<Texture> m_texture;
  Rect m_uv{0, 0, 1, 1};
  COMPONENT(TextureWidget, Widget, BIND(m_texture, m_uv));
};

}  // namespace engine
