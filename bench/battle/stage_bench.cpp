/*
 * Times how a 2D battle presentation takes in one group of 50 result commands. The fixture puts a
 * script in a fake asset source, starts the script manager and brings a direction to the start of
 * a battle. Each pass hands over the group with a hold on a fresh stage, then signals its end; the
 * loop steps no frames, so playing the commands out over time is not measured.
 */
#include <benchmark/benchmark.h>

#include "battle/presentation/battle_direction_2d.h"
#include "script/scriptor_mgr.h"
#include "support/fake_asset_source.h"
#include "support/world_test.h"

namespace {

using namespace battle;

// A 2D presentation with its scripts at hand, between two turns of a battle.
class StagedBattle : public WorldTest {
 public:
  StagedBattle() {
    // The loader is a member with an initializer, so it exists before this body runs, and the
    // script is in it before the manager starts.
    loader->texts["script/battle/2d/skill_strike"] = "Wait 1";
    ScriptorMgr::Instance()->initialize();
    direction = SceneObject::create("Direction")->addComponent<BattleDirection2D>();
    direction->initialize(BATTLE5_MODE::PVP_ONLINE);
    direction->notify(DIRECTION_NOTICE::BATTLE_START, {});
  }
  // Runs before the members and the base class are torn down, so the direction is released while
  // the test world still stands.
  ~StagedBattle() override { direction->release(); }

  Ref<FakeAssetSource> loader = FakeAssetSource::make();
  Ref<BattleDirection2D> direction;

 private:
  void TestBody() override {}
};

// A group of 50 result commands: value updates, then skills with their hits, the last of which
// starts its script.
ResultCmdGroup fiftyCommands() {
  using Member = BATTLE5_MEMBER_TYPE;
  // 20 value updates and 10 skills of three commands each make 20 + 10 * 3 = 50.
  ResultCmdGroup group("battle5_api_user_attack");
  for (int32_t i = 0; i < 20; ++i)
    group.res_cmd_list.push_back(
        ResultCmd::of(cmd::HP{.member = Member::USER1, .hp_max = 4000, .hp = 4000 - i}));
  for (int32_t skill = 0; skill < 10; ++skill) {
    group.res_cmd_list.push_back(
        ResultCmd::of(cmd::CARD_SKILL{.member = Member::USER1,
                                      .card_type = BATTLE5_CARD_TYPE::CARD1,
                                      .target = Member::ENEMY1,
                                      .skill_lv = 1,
                                      .skill_target = 1}));
    group.res_cmd_list.push_back(ResultCmd::of(
        cmd::DMG{.target = Member::ENEMY1, .damage = 100, .hp = 2300, .actor = Member::USER1}));
    // Every skill reports the same 2400 - 100 = 2300, so the enemy never nears zero however many
    // skills there are.
    group.res_cmd_list.push_back(
        ResultCmd::of(cmd::HP{.member = Member::ENEMY1, .hp_max = 2400, .hp = 2300}));
  }
  return group;
}

void stageGroup(benchmark::State& state) {
  const StagedBattle battle;
  const ResultCmdGroup group = fiftyCommands();
  for (auto _ : state) {
    const Stage staged;
    battle.direction->notifyResultCmd(group, staged.hold());
    battle.direction->notifyResultCmdEnd();
    benchmark::DoNotOptimize(staged.isOver());
    state.PauseTiming();
    // Puts the direction back to the start of a battle, untimed, so that no pass inherits what the
    // one before it staged.
    battle.direction->release();
    battle.direction->initialize(BATTLE5_MODE::PVP);
    battle.direction->notify(DIRECTION_NOTICE::BATTLE_START, {});
    state.ResumeTiming();
  }
}
BENCHMARK(stageGroup)->Name("Battle/StageGroup")->Unit(benchmark::kMicrosecond);

}  // namespace
