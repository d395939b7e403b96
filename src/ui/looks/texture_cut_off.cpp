#include "ui/looks/texture_cut_off.h"

REGISTER_COMPONENT(TextureCutOff);

void TextureCutOff::SetTexture(const Ptr<Texture>& texture) {
  if (!m_material) {
    m_material = makePtr<Material>(Shader::kMask);
    m_material->setTexture("_AlphaTex", mask);
  }
  m_material->set_mainTexture(texture);
  uiTexture()->set_texture(texture);
  uiTexture()->set_material(m_material);
}
