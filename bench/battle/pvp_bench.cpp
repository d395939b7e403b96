#include "support/headless_pvp.h"

namespace {

using namespace battle;

// Splitting the log of a 30-turn arena battle of eight members into its start and its turns.
void splitLog(benchmark::State& state) {
  const auto log = pvpDuelLog(30);
  for (auto _ : state) benchmark::DoNotOptimize(PvPBattleLog::fromReply(log));
}

// One whole arena battle of 30 turns replayed from its log by the interpreter, without
// presentation.
void headlessReplay(benchmark::State& state) {
  const auto log = pvpDuelLog(30);
  for (auto _ : state) {
    HeadlessPvPReplay replay(log);
    if (replay.play() != 30) state.SkipWithError("the replay ended early");
  }
}

BENCHMARK(splitLog)->Name("PvP/SplitLog30Turns")->Unit(benchmark::kMicrosecond);
BENCHMARK(headlessReplay)->Name("PvP/HeadlessReplay")->Unit(benchmark::kMillisecond);

}  // namespace
