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
  Ptr<Texture> mainTexture() const { return uiTexture()->texture(); }
  Ptr<Material> material() const { return uiTexture()->material(); }
  Ref<TextureWidget> uiTexture() const { return object()->getOrAddComponent<TextureWidget>(); }

  void onDestroyed() override { m_material = nullptr; }

 private:
  Ptr<Material> m_material;
  COMPONENT(TextureCutOff, Component, BIND(mask));
};
