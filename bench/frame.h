#pragma once

#include "engine/core/lifecycle.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"

// Steady figures for the frames of a screen: a warm-up that lets its first loads and the first
// rounds of its clips pass, and enough frames in each of several runs that every cycle of the
// screen (a navigator's lines, turning banners) is in the average; the median of the runs is the
// figure to compare.
inline void steadyFrames(benchmark::internal::Benchmark* bench) {
  bench->MinWarmUpTime(1)->MinTime(2)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(
      benchmark::kMillisecond);
}

// Steps whatever the world holds a frame at a time, with each camera's batching of what it sees
// but without the drawing itself, and reports the batches of the last frame. As in a drawn frame,
// the drawables are gathered again only when the tree has changed.
inline void updateAndBatchFrames(benchmark::State& state) {
  const std::vector<Ref<Camera>> cameras = SceneObject::findComponents<Camera>();
  DrawList batch;
  std::vector<Ref<Drawable>> drawables;
  std::optional<uint64_t> gathered;
  for (auto _ : state) {
    World::step(1.0 / 30);
    if (gathered != Lifecycle::treeVersion()) {
      drawables = SceneObject::findComponents<Drawable>();
      gathered = Lifecycle::treeVersion();
    }
    for (const Ref<Camera>& camera : cameras) {
      batch.begin(camera.get());
      for (const Ref<Drawable>& drawable : drawables) {
        if (!drawable || !drawable->isActiveAndEnabled()) continue;
        if (camera->seesLayer(drawable->object()->layer())) drawable->draw(batch);
      }
      batch.sort();
    }
  }
  state.counters["batches"] = static_cast<double>(batch.items().size());
}
