/*
 * Gives a material its shader, fills in that shader's defaults and picks the entry to draw for a
 * property. Both constructors go through `set_shader`, because the other methods use `m_shader`
 * without a null check.
 */
#include "engine/render/material.h"

namespace engine {
namespace {

// The properties that each shader keeps behind keywords.
const std::map<std::string_view, std::vector<std::string_view>> kBehindKeywords = {
    {Shader::kCharacter, {"_OutlineColor"}},
};

}  // namespace

const Ptr<Material>& Material::standard() {
  // One shared instance, made on the first call: a value set on it shows wherever it is used.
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
    // Fills gaps only, so defaults taken from an earlier shader stay as well.
    if (!hasProperty(initial.id)) setColor(initial.id, initial.value);
  }
}

void Material::enableKeyword(std::string_view keyword) { m_keywords.emplace(keyword); }

void Material::disableKeyword(std::string_view keyword) {
  const auto found = m_keywords.find(keyword);
  // Erased by iterator, since a set's `erase` takes no string_view key before C++23. A keyword
  // that is not on is ignored.
  if (found != m_keywords.end()) m_keywords.erase(found);
}

bool Material::isKeywordEnabled(std::string_view keyword) const {
  return m_keywords.contains(keyword);
}

bool Material::isBehindKeyword(PropertyId id) const {
  const auto found = kBehindKeywords.find(m_shader->name());
  return found != kBehindKeywords.end() && std::ranges::count(found->second, id.name()) > 0;
}

const PropertyBlock::Entry* Material::findDrawn(PropertyId id, const PropertyBlock* over) const {
  // Decided before `over` is looked at, so a renderer's value cannot get past a keyword that is
  // off.
  if (isBehindKeyword(id) && !isKeywordEnabled(id.name())) return m_shader->defaults().find(id);
  const Entry* replaced = over ? over->find(id) : nullptr;
  return replaced ? replaced : find(id);
}

}  // namespace engine
