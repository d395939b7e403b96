#pragma once

#include "engine/core/error.h"

// Each target defines this. Anything that it lets escape, or that a sanitizer sees, is a finding.
void fuzz(std::string_view input);

inline void require(bool holds, std::string_view promise) {
  if (!holds) engine::fail("Broken: {}", promise);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz({reinterpret_cast<const char*>(data), size});
  return 0;
}
