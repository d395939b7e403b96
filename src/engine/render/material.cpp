#include "engine/render/material.h"

namespace engine {

const Ptr<Material>& Material::standard() {
  static const Ptr<Material> material = makePtr<Material>();
  return material;
}

Material::Material(Ptr<Shader> shader) { set_shader(std::move(shader)); }

Material::Material(std::string_view shaderName) {
  const Ptr<Shader> shader = Shader::find(shaderName);
  if (!shader) fail("there is no shader \"{}\"", shaderName);
  set_shader(shader);
}

void Material::set_shader(Ptr<Shader> shader) {
  m_shader = shader ? std::move(shader) : Shader::find(Shader::kTransparent);
  for (const Entry& initial : m_shader->defaults().entries()) {
    if (!hasProperty(initial.id)) setColor(initial.id, initial.value);
  }
}

}  // namespace engine
