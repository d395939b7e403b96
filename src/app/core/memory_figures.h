#pragma once

#include "engine/prelude.h"

// What the client holds, by its own counts and the system's: what a long play must give back.
struct MemoryFigures {
  // Resident memory of the process, and what of the allocator's room is in use, in bytes.
  size_t resident = 0;
  size_t heap = 0;
  // Textures, their copies on the GPU, and assets decoded and still held, in bytes.
  size_t textures = 0;
  size_t gpu = 0;
  size_t assets = 0;
  size_t objects = 0;
  // Bundles open, and assets that the loader keeps.
  size_t bundles = 0;
  size_t retained = 0;

  static MemoryFigures now();
  std::string describe() const;
  // The copies that the GPU holds, a line each, the largest first.
  static std::string describeGpuCopies();
};
