/*
 * Stores each keyword switch as a float among the material's own property values, 1 for on and 0
 * for off, and picks the entry to draw for a property. What the enable and disable functions
 * write, `findDrawn` reads back, taking the property's name as the keyword.
 */
#include "engine/render/keywords.h"

namespace engine {
namespace {

// The properties that each shader keeps behind keywords.
const std::map<std::string_view, std::vector<std::string_view>> kBehindKeywords = {
    {Shader::kCharacter, {"_OutlineColor"}},
};

// A keyword is kept as a value that no shader reads.
PropertyId switchOf(std::string_view keyword) { return fmt::format("keyword {}", keyword); }

bool isBehindKeyword(const Shader& shader, PropertyId id) {
  const auto found = kBehindKeywords.find(shader.name());
  return found != kBehindKeywords.end() && std::ranges::count(found->second, id.name()) > 0;
}

}  // namespace

void enableKeyword(Material& material, std::string_view keyword) {
  material.setFloat(switchOf(keyword), 1);
}

void disableKeyword(Material& material, std::string_view keyword) {
  material.setFloat(switchOf(keyword), 0);
}

bool isKeywordEnabled(const Material& material, std::string_view keyword) {
  return material.getFloat(switchOf(keyword)) != 0;
}

const PropertyBlock::Entry* findDrawn(const Material& material, PropertyId id,
                                      const PropertyBlock* over) {
  // Tested before `over`, so while the keyword is off a renderer's value is skipped too:
  // "_OutlineColor" on the character shader then gives the shader's default.
  if (isBehindKeyword(*material.shader(), id) && !isKeywordEnabled(material, id.name())) {
    return material.shader()->defaults().find(id);
  }
  const PropertyBlock::Entry* replaced = over ? over->find(id) : nullptr;
  return replaced ? replaced : material.find(id);
}

}  // namespace engine
