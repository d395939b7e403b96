/*
 * Takes a snapshot of the process's memory from the system, the allocator and the engine's own
 * counters, and puts it into words for a log or a report. `now` gathers the numbers and `describe`
 * formats them, while `describeGpuCopies` asks the graphics side directly and needs no snapshot. A
 * source that is not there leaves its figure at 0.
 */
#include "app/core/memory_figures.h"

#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <fstream>

#include "assets/file_loader.h"
#include "engine/io/asset_store.h"
#include "engine/render/graphics.h"
#include "engine/render/texture.h"

MemoryFigures MemoryFigures::now() {
  size_t pages = 0;
  size_t resident = 0;
  // The file's first two numbers are the total and the resident size in pages, so the first is
  // read only to reach the second. With pages of 4096 bytes, 25600 resident pages make 100 MiB.
  std::ifstream("/proc/self/statm") >> pages >> resident;
  MemoryFigures figures{.resident = resident * static_cast<size_t>(sysconf(_SC_PAGESIZE)),
                        .textures = Texture::totalMemory(),
                        .gpu = Texture::gpuMemory(),
                        .assets = engine::AssetStore::loadedBytes(),
                        .objects = Object::liveCount()};
#ifdef __GLIBC__
  const struct mallinfo2 heap = mallinfo2();
  // Large blocks that the allocator maps on their own are not part of `uordblks`, so `hblkhd` is
  // added.
  figures.heap = heap.uordblks + heap.hblkhd;
#endif
  const Ref<FileLoader> loader = ServiceLocator<FileLoader>::getInstance();
  if (loader) {
    figures.bundles = loader->_bundle_cache()._count();
    figures.retained = static_cast<size_t>(loader->_retain_assets()._total_objects());
  }
  return figures;
}

std::string MemoryFigures::describe() const {
  constexpr double kMiB = 1024 * 1024;
  return fmt::format(
      "resident {:.1f} MiB, heap in use {:.1f} MiB, textures {:.1f} MiB, on the GPU {:.1f} MiB, "
      "assets {:.1f} MiB, {} objects, {} bundles, {} kept assets",
      static_cast<double>(resident) / kMiB, static_cast<double>(heap) / kMiB,
      static_cast<double>(textures) / kMiB, static_cast<double>(gpu) / kMiB,
      static_cast<double>(assets) / kMiB, objects, bundles, retained);
}

std::string MemoryFigures::describeGpuCopies() {
  constexpr double kKiB = 1024;
  std::string text;
  for (const engine::GpuCopy& copy : engine::Graphics::gpuCopies()) {
    // Each entry begins with its line break, so the text can follow a heading directly and is
    // empty when there are no copies. A copy of 65536 bytes shows as 64 KiB, and a `reduction` of
    // 2 adds "(1 in 2)".
    text += fmt::format("\n  {:>8.0f} KiB  {} x {}{}{}{}{}  {}, unused for {} frames{}",
                        static_cast<double>(copy.bytes) / kKiB, copy.width, copy.height,
                        copy.reduction > 1 ? fmt::format(" (1 in {})", copy.reduction) : "",
                        copy.format == Texture::Format::Alpha ? " alpha" : "",
                        copy.hasMipmaps ? " with smaller copies" : "",
                        copy.isTarget ? " target" : "", copy.name.empty() ? "(unnamed)" : copy.name,
                        copy.framesUnused, copy.isReleasable ? "" : ", kept");
  }
  return text;
}
