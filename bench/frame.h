#pragma once

#include "engine/core/world.h"
#include "engine/render/graphics.h"

// Steady figures for the frames of a screen: a warm-up that lets its first loads and the first
// rounds of its clips pass, and enough frames in each of several runs that every cycle of the
// screen (a navigator's lines, turning banners) is in the average; the median of the runs is the
// figure to compare.
// A run that only checks the benchmarks (`scripts/bench --once`) takes a single frame.
inline void steadyFrames(benchmark::internal::Benchmark* bench) {
  bench->Unit(benchmark::kMillisecond);
  if (std::getenv("DRAVEL_BENCH_ONCE")) return void(bench->Iterations(1));
  bench->MinWarmUpTime(1)->MinTime(2)->Repetitions(5)->ReportAggregatesOnly(true);
}

// Steps whatever the world holds a frame at a time, with each camera's batching of what it sees as
// the drawing of a frame does it, but without the drawing itself, and reports the batches of the
// last frame.
inline void updateAndBatchFrames(benchmark::State& state) {
  size_t batches = 0;
  for (auto _ : state) {
    World::step(1.0 / 30);
    batches = Graphics::batch();
  }
  state.counters["batches"] = static_cast<double>(batches);
}
