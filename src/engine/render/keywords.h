#pragma once

#include "engine/render/material.h"

namespace engine {

// Shader keywords. Some shaders keep a property behind a keyword of the same name: a material's
// value of it is drawn only while the material has that keyword switched on, and the shader's
// default otherwise. The character shader keeps "_OutlineColor" so. A material carries its
// keywords among its values, so a renderer's own copy of a material starts with them.
void enableKeyword(Material& material, std::string_view keyword);
void disableKeyword(Material& material, std::string_view keyword);
bool isKeywordEnabled(const Material& material, std::string_view keyword);

// What is drawn for a property: the value that a renderer puts over the material's, when it has
// one, else the material's; for a property behind a keyword that is off, the shader's default.
const PropertyBlock::Entry* findDrawn(const Material& material, PropertyId id,
                                      const PropertyBlock* over = nullptr);

}  // namespace engine
