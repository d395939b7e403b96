#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "support/story_battle_at_input.h"

namespace {

// One frame of a flat battle at the player's input, with its hand of five, the commander's panel
// and three enemies: the update and the batching, without the drawing itself.
void battleFrame(benchmark::State& state) {
  const StoryBattleAtInput battle;
  const std::vector<Ref<Camera>> cameras = SceneObject::findComponents<Camera>();
  DrawList batch;
  for (auto _ : state) {
    World::step(1.0 / 30);
    for (const Ref<Camera>& camera : cameras) {
      batch.begin(camera.get());
      for (const Ref<Drawable>& drawable : SceneObject::findComponents<Drawable>()) {
        if (camera->seesLayer(drawable->object()->layer())) drawable->draw(batch);
      }
      batch.sort();
    }
  }
  state.counters["batches"] = static_cast<double>(batch.items().size());
}

BENCHMARK(battleFrame)->Name("Frame/Battle2D")->Unit(benchmark::kMillisecond);

}  // namespace
