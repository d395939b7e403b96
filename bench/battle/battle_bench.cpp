#include "engine/device/device.h"
#include "engine/render/graphics.h"
#include "frame.h"
#include "support/story_battle_at_input.h"

namespace {

// One frame of a flat battle at the player's input, with its hand of five, the commander's panel
// and three enemies: the update and the batching, without the drawing itself.
void battleFrame(benchmark::State& state) {
  const StoryBattleAtInput battle;
  updateAndBatchFrames(state);
}

// The same frame with the drawing, the stage map behind it included, which a window must do 30
// times a second.
void battleDrawn(benchmark::State& state) {
  const StoryBattleAtInput battle;
  Graphics::capture();
  for (auto _ : state) {
    World::step(1.0 / 30);
    Graphics::capture();
  }
  state.counters["draw_calls"] = Graphics::drawCallCount();
  state.counters["resident_MB"] = static_cast<double>(Device::residentBytes() >> 20);
}

BENCHMARK(battleFrame)->Name("Frame/Battle2D")->Apply(steadyFrames);
BENCHMARK(battleDrawn)->Name("Frame/Battle2DDrawn")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
