#pragma once

#include "engine/prelude.h"
#include "engine/render/material.h"
#include "engine/widgets/texture_widget.h"

// Shows a picture on the texture widget of its object only where a mask lets it through.
class TextureCutOff : public Component {
 public:
  void SetTexture(const Ptr<Texture>& texture);
  Ptr<Texture> mainTexture() { return uiTexture()->texture(); }
  Ptr<Material> material() { return uiTexture()->material(); }
  // The widget of its object, added when there is none.
  Ref<TextureWidget> uiTexture();
  // It counts as it is at the first picture.
  const Ptr<Texture>& mask() const { return _mask; }
  void set_mask(Ptr<Texture> mask) { _mask = std::move(mask); }

  void onDestroyed() override { _material = nullptr; }

 private:
  Ptr<Texture> _mask;
  Ptr<Material> _material;
  Ref<TextureWidget> _uiTexture;
  COMPONENT(TextureCutOff, Component, BIND(_mask));
};
