#pragma once

#include "engine/core/standard.h"

namespace engine {

// The calls that led here, innermost first, one frame a line.
std::string callStackText();

}  // namespace engine
