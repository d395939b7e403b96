#pragma once

#include "engine/core/standard.h"

namespace engine {

// The address of a C function of the shared library "libNAME.so", which is looked for beside the
// program and then where the system keeps its libraries. A library stays loaded. Throws an error
// that names the function when either is missing.
void* findNativeFunction(std::string_view library, const char* function);

}  // namespace engine
