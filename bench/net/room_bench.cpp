#include <benchmark/benchmark.h>

#include "engine/core/text.h"
#include "engine/io/background.h"
#include "raid/rooms/battlesv_client.h"
#include "support/heard_link.h"
#include "support/sandbox_host.h"

namespace {

// A megabyte of what a room's link carries: members, stamps, countdowns and battle steps.
std::string mixedBytes() {
  const std::string frames[] = {
      "RoomMember{\n2,81,30,3,3,900,10,11,12,0,Ana,501,60,40,8,1,1,4,1,2,3,4,5,6,7,1,9,8,7,6,1\n}",
      "MemberChat{\n3,1204\n}",
      "RoomCountdownStart{\n5\n}",
      "ApiTurnPhase{\n3,1,0\n12,5,1,2400,2400\n12,6,1,1800,1750\n40,1,2,3,4,5\n}",
      "RoomCountdownFinish{\n2,10,1,100,talk_a,101,talk_b\n20,2,200,talk_c,201,talk_d\n}",
      "Pong{\n}",
  };
  std::string bytes;
  for (size_t i = 0; bytes.size() < (1 << 20); ++i) bytes += frames[i % std::size(frames)] + '\n';
  return bytes;
}

void parseFrames(benchmark::State& state) {
  const std::string bytes = mixedBytes();
  int64_t members = 0;
  const std::string frame = fmt::format("method_name[{}]", room::RoomMemberInfo::kName);
  for (auto _ : state) {
    room::BattlesvClient client;
    // The link names each whole frame it has read on its verbose lines.
    client.DebugLogPrinter = [&](std::string_view line) {
      if (line.starts_with(frame)) ++members;
    };
    // In the pieces that the link reads.
    for (size_t at = 0; at < bytes.size(); at += 1024) {
      client.takeBytes(std::string_view(bytes).substr(at, 1024));
    }
  }
  if (members == 0) state.SkipWithError("No member frame was read");
  benchmark::DoNotOptimize(members);
}
BENCHMARK(parseFrames)->Name("Room/ParseFrames1MB")->Unit(benchmark::kMillisecond);

// A ping to its pong through the sandbox's room server, the server answering on this thread as
// the sandbox's own loop does. Neither side waits: the pong goes out on the server's network
// thread, and a server waiting for more would time the wait rather than the answer.
void pingPong(benchmark::State& state) {
  SandboxHost sandbox;
  HeardLink<room::TbpClient> client;
  client.PingInterval = 0;
  bool is_answered = false;
  client.pong = [&] { is_answered = true; };
  bool has_ended = false;
  client.closed = [&] { has_ended = true; };
  client.Connect({.host = "127.0.0.1", .port = static_cast<uint16_t>(sandbox.roomPort())});
  while (!client.IsConnected() && !has_ended) {
    Background::settle();
    client.Poll();
  }
  std::vector<double> seconds;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    is_answered = false;
    client.Merge("Ping", "");
    while (!is_answered) {
      sandbox.serve(0);
      client.Poll();
    }
    seconds.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::ranges::sort(seconds);
  if (seconds.empty()) return;
  state.counters["median_ms"] = seconds[seconds.size() / 2] * 1000;
  state.counters["p99_ms"] = seconds[seconds.size() * 99 / 100] * 1000;
}
BENCHMARK(pingPong)->Name("Room/PingPong")->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
