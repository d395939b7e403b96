/*
 * Draws a picture through a mask material, which is made at the first `SetTexture` and reused
 * afterwards, so that later calls just exchange the picture.
 */
#include "ui/looks/texture_cut_off.h"

REGISTER_COMPONENT(TextureCutOff);

Ref<TextureWidget> TextureCutOff::uiTexture() {
  if (!_uiTexture) _uiTexture = object()->getOrAddComponent<TextureWidget>();
  return _uiTexture;
}

void TextureCutOff::SetTexture(const Ptr<Texture>& texture) {
  if (!_material) {
    _material = makePtr<Material>(Shader::kMask);
    _material->setTexture("_AlphaTex", _mask);
  }
  _material->set_mainTexture(texture);
  uiTexture()->set_texture(texture);
  uiTexture()->set_material(_material);
}
