#include "frame.h"
#include "support/story_battle_at_input.h"

namespace {

// One frame of a flat battle at the player's input, with its hand of five, the commander's panel
// and three enemies: the update and the batching, without the drawing itself.
void battleFrame(benchmark::State& state) {
  const StoryBattleAtInput battle;
  updateAndBatchFrames(state);
}

BENCHMARK(battleFrame)->Name("Frame/Battle2D")->Unit(benchmark::kMillisecond);

}  // namespace
