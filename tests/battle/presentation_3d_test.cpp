#include "battle/presentation/battle_direction_3d.h"
#include "battle/staging/battle_action_mgr.h"
#include "battle/staging/battle_damage_mgr.h"
#include "script/script_fixture.h"
#include "script/scriptor_mgr.h"
#include "support/fake_asset_source.h"
#include "support/world_test.h"

namespace {

using namespace battle;
using N = DIRECTION_NOTICE;
using Cmd = BATTLE5_RESULT_CMD;
using Member = BATTLE5_MEMBER_TYPE;

// The 3D presentation without a field: its staging has its action manager, and no models.
class Presentation3D : public ScriptFixture<WorldTest> {
 protected:
  Presentation3D() {
    ScriptorMgr::Instance()->initialize();
    BattleActionMgr::Instance()->initialize();
    BattleDamageMgr::Instance()->initialize();
    direction = SceneObject::create("Direction")->addComponent<BattleDirection3D>();
    direction->initialize(BATTLE5_MODE::PVP);
    const Stage start;
    direction->notify(N::BATTLE_START, start.hold());
    step();
  }
  ~Presentation3D() override { direction->release(); }

  Stage batch(std::vector<ResultCmd> commands) {
    ResultCmdGroup group("test");
    for (ResultCmd& command : commands) group.res_cmd_list.push_back(std::move(command));
    const Stage staged;
    direction->notifyResultCmd(group, staged.hold());
    return staged;
  }
  static int64_t raw(Member member) { return toInt(member); }
  // Frames, with the staging's step that the battle's flow gives it.
  void advance(int frames) {
    for (int i = 0; i < frames; ++i) {
      BattleActionMgr::Instance()->update();
      step();
    }
  }

  Ref<FakeAssetSource> loader = FakeAssetSource::make();
  Ref<BattleDirection3D> direction;
};

TEST_F(Presentation3D, ASignalToPlayWithNothingRegisteredHoldsNothing) {
  const auto caller = ScriptorMgr::Instance()->createScriptor("caller");
  direction->notifySignalPlayPreRegistAction(*caller);
  EXPECT_EQ(direction->action_num(), 0);
  // An entry of a kind that is never played starts nothing either.
  BattleActionMgr::Instance()->preregistAction(BattleActionMgr::ACTION_TYPE::Target,
                                               ResultCmdGroup("camera"), {});
  direction->notifySignalPlayPreRegistAction(*caller);
  EXPECT_EQ(direction->action_num(), 0);
  EXPECT_FALSE(direction->isAction());
  // A reaction to nothing ends at once, and is not waited for.
  const Stage buff = batch({{Cmd::BUFF_EFFECT, {raw(Member::USER1), 0, 7, 0}}});
  advance(30);
  EXPECT_EQ(direction->action_num(), 0);
  EXPECT_TRUE(buff.isOver());
}

TEST_F(Presentation3D, ASkillWithoutItsRowsStillShowsWhatItDid) {
  const Stage skill =
      batch({{Cmd::SKILL, {raw(Member::ENEMY1), 999, raw(Member::USER1), 1, 0, 999, 0}},
             {Cmd::DMG, {raw(Member::USER1), 0, 120, 880, 0, 0, 100, 0, 0, raw(Member::ENEMY1)}}});
  step();
  EXPECT_TRUE(skill.isOver());
  EXPECT_TRUE(direction->_skilldirection().getTarget(Cmd::DMG, 0));
  EXPECT_EQ(BattleActionMgr::Instance()->preregistered(), 0u);
}

}  // namespace
