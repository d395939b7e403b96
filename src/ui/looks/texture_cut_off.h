#pragma once

#include "engine/prelude.h"
#include "engine/render/material.h"
#include "engine/widgets/texture_widget.h"

// Shows a picture on the texture widget of its object only where a mask lets it through.
class TextureCutOff : public Component {
 public:
  // It counts as it is at the first picture.
  Ptr<Texture> mask;

  void SetTexture(const Ptr<Texture>& texture);
  Ptr<Texture> mainTexture() { return uiTexture()->texture(); }
  Ptr<Material> material() { return uiTexture()->material(); }
  // The widget of its object, added when there is none.
  Ref<TextureWidget> uiTexture();

  void onDestroyed() override { _material = nullptr; }

 private:
  Ptr<Material> _material;
  Ref<TextureWidget> _uiTexture;
  COMPONENT(TextureCutOff, Component, BIND(mask));
};
