/*
 * Times the two steps that turn a large PNG sheet into pixels for the screen: decoding it to RGBA,
 * and reducing the decoded rows.
 */
#include <benchmark/benchmark.h>

#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/prelude.h"
#include "engine/render/image.h"

namespace {

// The battle screen's sheet of sprites, which is drawn at half its size.
const std::string& battleSheet() {
  // Read from disk on the first call only; later calls return the same string.
  static const std::string bytes =
      readFile(std::filesystem::path(Resources::folder()) / "atlases/Battle.png");
  return bytes;
}

void decodeSheet(benchmark::State& state) {
  for (auto _ : state) {
    const PixelBytes pixels = Image::decodeRgba(battleSheet(), "atlases/Battle.png");
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(decodeSheet)->Name("Picture/DecodeBattleSheet")->Unit(benchmark::kMillisecond);

void reduceSheet(benchmark::State& state) {
  // Decoded once ahead of the loop, so that only the reduction is timed.
  const PixelBytes pixels = Image::decodeRgba(battleSheet(), "atlases/Battle.png");
  // The result is dereferenced at once, so the sheet must be a PNG that can be measured.
  const int32_t width = Image::measurePng(battleSheet())->x;
  for (auto _ : state) {
    const PixelBytes rows = reducedRows(pixels, width, 4, 2);
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(reduceSheet)->Name("Picture/ReduceBattleSheet")->Unit(benchmark::kMillisecond);

}  // namespace
