#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/io/background.h"
#include "net/room/pvp_messages.h"
#include "support/room_guest.h"

namespace {

// The eight commanders of a live arena room, as the room server writes them.
std::vector<std::string> memberBodies() {
  std::vector<std::string> bodies;
  for (int32_t type = 1; type <= 8; ++type) {
    const int32_t dravel = (type - 1) % 4 + 1;
    bodies.push_back(fmt::format(
        "{},{},30,{},{},9000,1800,1600,1500,0,Player{},501,60,40,8,1,1,0,1,2,3,4,5,6,7,{},12\n",
        type, 80 + type, dravel, dravel, type, dravel));
  }
  return bodies;
}

void strictMembers(benchmark::State& state) {
  const std::vector<std::string> bodies = memberBodies();
  room::PvPRoomMemberInfo member;
  for (auto _ : state) {
    for (const std::string& body : bodies) {
      if (!room::decode(body, member).empty()) state.SkipWithError("a member did not read");
    }
    benchmark::DoNotOptimize(member);
  }
}
BENCHMARK(strictMembers)->Name("PvP/StrictMembers8")->Unit(benchmark::kMicrosecond);

// Two players who answer every phase at once; the server plays their commanders.
struct Match {
  explicit Match(SandboxHost& sandbox, int32_t round) {
    for (const DRAVEL_TYPE type : {DRAVEL_TYPE::MERCENARY, DRAVEL_TYPE::THIEF}) {
      const std::string name = fmt::format("Bencher{}x{}", round, toInt(type));
      const int32_t userid = sandbox.createUser(name, name, type);
      players.push_back(std::make_unique<RoomGuest>(sandbox, userid, type));
      players.back()->play({});
    }
    players[0]->enterArena();
    players[1]->enterArena();
  }
  bool isOver() const { return players[0]->count(room::GameEndResult::kName) > 0; }
  std::vector<std::unique_ptr<RoomGuest>> players;
};

// A turn of a live match through the room server on loopback: the input's plays go out, and the
// attack's group comes back to both players.
void onlineTurnRoundTrip(benchmark::State& state) {
  SandboxHost sandbox;
  int32_t round = 0;
  auto match = std::make_unique<Match>(sandbox, round);
  // The room's countdown runs on the world's clock, which only steps move on.
  const auto serveUntil = [&](const std::function<bool()>& done) {
    while (!done()) {
      sandbox.serve(0);
      Background::settle();
      World::step(1.0 / 60);
    }
  };
  const auto attacks = [&] { return match->players[1]->count(room::ApiUserAttack::kName); };
  serveUntil([&] { return match->players[0]->count(room::ApiUserPhase::kName) > 0; });
  std::vector<double> seconds;
  for (auto _ : state) {
    const int32_t before = attacks();
    const auto start = std::chrono::steady_clock::now();
    serveUntil([&] { return attacks() > before || match->isOver(); });
    seconds.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!match->isOver()) continue;
    state.PauseTiming();
    match = std::make_unique<Match>(sandbox, ++round);
    serveUntil([&] { return match->players[0]->count(room::ApiUserPhase::kName) > 0; });
    state.ResumeTiming();
  }
  std::ranges::sort(seconds);
  if (seconds.empty()) return;
  state.counters["median_ms"] = seconds[seconds.size() / 2] * 1000;
}
BENCHMARK(onlineTurnRoundTrip)
    ->Name("PvP/OnlineTurnRoundTrip")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(40);

}  // namespace
