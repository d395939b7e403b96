#include <benchmark/benchmark.h>

#include "net/room/frame_reader.h"
#include "raid/rooms/battlesv_client.h"

namespace {

// The end of a race's countdown told to the eight members of a floor: the record written once a
// member, as the room server sends it, and read by each member's race client.
void raceCountdownFinish8(benchmark::State& state) {
  constexpr size_t kMembers = 8;
  room::TeamRaceRoomCountdownFinish finish;
  finish.battle_num = 3;
  finish.gimmickid = 12;
  finish.tmrc_clear_pt = 150;
  for (int32_t b = 0; b < finish.battle_num; ++b) {
    const auto at = static_cast<size_t>(b);
    finish.enemy_partyid[at] = 101 + b;
    finish.enemy_type[at] = b;
    finish.enemy_pt[at] = 30 + 10 * b;
  }
  std::vector<std::unique_ptr<room::BattlesvClient>> members;
  int64_t heard = 0;
  const std::string frame =
      fmt::format("method_name[{}]", room::TeamRaceRoomCountdownFinish::kName);
  for (size_t i = 0; i < kMembers; ++i) {
    auto& client = *members.emplace_back(
        std::make_unique<room::BattlesvClient>(room::BattlesvClient::Layout::TEAMRACE));
    // The link names each whole frame it has read on its verbose lines.
    client.DebugLogPrinter = [&](std::string_view line) {
      if (line.starts_with(frame)) ++heard;
    };
  }
  for (auto _ : state) {
    for (const auto& member : members) {
      const std::string frame =
          room::frameText(room::TeamRaceRoomCountdownFinish::kName, room::encode(finish).value());
      member->takeBytes(frame);
    }
  }
  if (heard == 0) state.SkipWithError("No member read the countdown's end");
  benchmark::DoNotOptimize(heard);
}
BENCHMARK(raceCountdownFinish8)->Name("Room/RaceCountdownFinish8")->Unit(benchmark::kMillisecond);

}  // namespace
