#include <benchmark/benchmark.h>

#include "engine/core/text.h"
#include "engine/io/background.h"
#include "rules/result_cmd.h"
#include "sandbox/server/call.h"
#include "sandbox/server/handlers/collection.h"
#include "support/room_guest.h"

namespace {

constexpr int32_t kBoss = 11;
constexpr int32_t kPlayers = 4;

// Four players in a room whose battle lasts: their commanders stand every blow and strike softly.
class TeamRoom {
 public:
  TeamRoom() {
    const DRAVEL_TYPE types[] = {DRAVEL_TYPE::MERCENARY, DRAVEL_TYPE::GOLDWARDEN,
                                 DRAVEL_TYPE::THIEF, DRAVEL_TYPE::SINGER};
    for (const DRAVEL_TYPE type : types) {
      const std::string name = fmt::format("Bencher{}", toInt(type));
      const int32_t userid = sandbox.createUser(name, name, type);
      sandbox.edit(
          [](sandbox::Call& call) {
            for (const Ptr<proto::CardInfo>& card : call.state<sandbox::Collection>().cards) {
              card->hp = 1'000'000;
              card->atkp = 0;
            }
          },
          userid);
      guests.push_back(std::make_unique<RoomGuest>(sandbox, userid, type));
      guests.back()->play({});
    }
    const int64_t roomid = guests[0]->create(kBoss);
    for (int32_t i = 1; i < kPlayers; ++i) guests[i]->join(roomid);
    guests[0]->send(room::RoomCountdownStartRequest{});
    for (auto& guest : guests) guest->waitFor(room::ApiTurnPhase::kName, 30);
    read.assign(guests.size(), 0);
  }

  // Serves the room and lets each player read what came, until the next turn begins everywhere.
  void playTurn() {
    const int32_t turns = guests[0]->count(room::ApiTurnPhase::kName) + 1;
    while (std::ranges::any_of(guests, [&](const auto& guest) {
      return guest->count(room::ApiTurnPhase::kName) < turns;
    })) {
      sandbox.serve(0);
      Background::settle();
      RoomGuest::pollEvery();
      interpret();
    }
  }

  // Each player's client reads every group into its commands, as its interpreter does before it
  // applies them.
  void interpret() {
    for (size_t i = 0; i < guests.size(); ++i) {
      const std::vector<room::Frame>& heard = guests[i]->heard;
      for (; read[i] < heard.size(); ++read[i]) {
        const room::Frame& frame = heard[read[i]];
        if (!frame.method_name.starts_with("Api")) continue;
        const std::vector<std::string> lines = split(frame.csvdata, '\n', EmptyPieces::Drop);
        std::string error;
        commands += battle::ResultCmdGroup::decode(frame.method_name, lines, error)
                        .value_or(battle::ResultCmdGroup{})
                        .res_cmd_list.size();
      }
    }
  }

  bool isOver() const { return guests[0]->count(room::GameEndResult::kName) > 0; }

  SandboxHost sandbox{{.room_finish_deadline = 30}};
  std::vector<std::unique_ptr<RoomGuest>> guests;
  std::vector<size_t> read;
  size_t commands = 0;
};

// One whole turn of a room of four: every phase, and every player's finish message to each,
// through the sandbox's room server on loopback.
void teamTurn4(benchmark::State& state) {
  auto room = std::make_unique<TeamRoom>();
  std::vector<double> seconds;
  for (auto _ : state) {
    if (room->isOver()) {
      state.PauseTiming();
      room = std::make_unique<TeamRoom>();
      state.ResumeTiming();
    }
    const auto start = std::chrono::steady_clock::now();
    room->playTurn();
    seconds.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::ranges::sort(seconds);
  if (seconds.empty()) return;
  state.counters["median_ms"] = seconds[seconds.size() / 2] * 1000;
  state.counters["p99_ms"] = seconds[seconds.size() * 99 / 100] * 1000;
  state.counters["commands"] = static_cast<double>(room->commands);
}
BENCHMARK(teamTurn4)->Name("Room/TeamTurn4")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
