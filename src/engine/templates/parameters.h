#pragma once

#include "engine/core/standard.h"

namespace engine {

// The values that `{name}` and `{width / 2 - 8}` stand for in attributes.
using Parameters = std::map<std::string, std::string, std::less<>>;

// Braces around anything else, such as the `{0}` of a format, stay as they are.
std::string substitute(std::string_view text, const Parameters& parameters);

}  // namespace engine
