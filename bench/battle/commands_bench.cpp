/*
 * Times the battle rules without any presentation: decoding a reply of 200 encoded commands, and
 * playing a headless battle for 40 turns. The reply is encoded once before the timing, whereas
 * each headless battle is built anew inside it, so its construction is part of the figure.
 */
#include <benchmark/benchmark.h>

#include "rules/result_cmd.h"
#include "support/headless_battle.h"

namespace {

using namespace battle;
using Member = BATTLE5_MEMBER_TYPE;
using Card = BATTLE5_CARD_TYPE;

// A reply of 200 commands as a skill-heavy turn gives them: heads, hits, values and plays.
std::vector<std::string> mixedReply() {
  std::vector<std::string> lines;
  // Each pass adds eight lines, so 25 passes give exactly 200 and the resize below cuts nothing.
  // It keeps the count at 200 if the number of commands in a pass changes.
  for (int32_t i = 0; lines.size() < 200; ++i) {
    // Runs through card types 1 to 10 and starts over: pass 10 gives 1 again.
    const auto card = static_cast<Card>(1 + i % 10);
    lines.push_back(cmd::encode(cmd::CARD_SKILL{
        .member = Member::USER1, .card_type = card, .skill_id = 1000 + i, .role_id = 1000 + i}));
    // The hit points are beyond 32 bits, so decoding has to handle 64-bit values.
    lines.push_back(cmd::encode(cmd::DMG{.target = Member::ENEMY1,
                                         .damage = 1200 + i,
                                         .hp = 9'000'000'000 - i,
                                         .attr = ATTR::FIRE,
                                         .actor = Member::USER1}));
    lines.push_back(
        cmd::encode(cmd::HP{.member = Member::ENEMY1, .hp_max = 9'000'000'000, .hp = i}));
    lines.push_back(cmd::encode(cmd::BUFF{.target = Member::USER1, .params = {30, 0, 0, 0}}));
    lines.push_back(cmd::encode(cmd::CARD_UPDATE{.member = Member::USER1, .card_type = card}));
    lines.push_back(cmd::encode(cmd::CARD_PLAY{.member = Member::USER1, .card_type = card}));
    lines.push_back(cmd::encode(cmd::TURN{.turn = i}));
    lines.push_back(cmd::encode(cmd::COST{.member = Member::USER1, .cost = 5}));
  }
  lines.resize(200);
  return lines;
}

void decode200(benchmark::State& state) {
  const std::vector<std::string> lines = mixedReply();
  std::string error;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ResultCmdGroup::decode("battle5_api_user_attack", lines, error));
  }
  // Checked after the loop, which keeps the check out of the time.
  if (!error.empty()) state.SkipWithError(error.c_str());
}
BENCHMARK(decode200)->Name("Battle/Decode200")->Unit(benchmark::kMicrosecond);

// Neither side can fall in 40 turns: every step is applied, and none ends the battle early.
void headless40Turns(benchmark::State& state) {
  const HeadlessBattle::Fighters fighters{
      .commander_hp = 1'000'000, .foe_hp = 1'000'000'000'000, .foe_atk = 1};
  for (auto _ : state) {
    HeadlessBattle battle(fighters);
    // A shorter battle would give a better figure for less work, so any count but 40 voids the
    // run.
    if (battle.play(40) != 40) state.SkipWithError("the battle ended early");
  }
}
BENCHMARK(headless40Turns)->Name("Battle/Headless40Turns")->Unit(benchmark::kMillisecond);

}  // namespace
