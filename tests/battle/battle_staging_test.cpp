/*
 * Feeds small hand-made inputs to the code that stages a battle and to the battle's parameters,
 * and compares the results with worked values. The first tests call static functions or plain data
 * and need no session. The later ones share the BattleParams fixture, whose constructor
 * initializes the one parameter manager for a story battle before a test changes members through
 * it. The own member type, the player member type and the running-flow hook live outside the
 * fixture, so a test that sets one also resets it.
 */
#include "battle/defs/battle_defs.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/staging/battle_camera_manage.h"
#include "battle/staging/battle_model_manage.h"
#include "battle/staging/battle_placement_manage.h"
#include "battle/staging/map_loader.h"
#include "battle/staging/static_function_battle.h"
#include "battle/state/member_data.h"
#include "rules/battle_host.h"
#include "rules/tables_fixture.h"

using namespace testing;
using namespace battle;

namespace {

using Member = BATTLE5_MEMBER_TYPE;
using Placement = BattlePlacementManage;

Placement::PlacementInfo parsed(std::string_view text) {
  Placement::PlacementInfo info;
  Placement::LoadPlacement(info, "test", text);
  return info;
}

TEST(Placement, ReadsItsLinesAndLeavesOutWhatIsNotACommandOrOutOfRange) {
  // Commands match by exact case, so "root" must not move the root to 9,9,9. The carriage return,
  // the blank line and the surplus "extra" do no harm. Player places end at 3 and camera indices
  // at 9, which drops Player 4, Camera 10 and Camera -1; their nines would show in the checks
  // below if they got through.
  const auto info = parsed(
      "Root,1,2,3\r\n\nEnemy,0,0,5\nPlayer,1,-1,0,0.5,-1,0,3,extra\nPlayer,4,9,9,9,9,9,9\n"
      "Camera,2,0,4,-7,0,1,2,30,0.25,1\nCamera,10,9,9,9,9,9,9,9,9,1\nCamera,-1,9,9,9,9,9,9,9,9,1\n"
      "None,9,9,9\nroot,9,9,9\nPlayer,2,1\n");
  EXPECT_EQ(info.name, "test");
  EXPECT_EQ(info.GetRootPosition(), Vec3(1, 2, 3));
  // Enemy and player positions are offsets from the root: (1,2,3) plus (0,0,5) gives (1,2,8), and
  // player 1 adds (-1,0,0.5) to reach (0,2,3.5). The enemy position on a player's own line stays
  // as read, without the root.
  EXPECT_EQ(info.GetEnemyPosition(), Vec3(1, 2, 8));
  EXPECT_EQ(info.GetPlayerPosition(1), Vec3(0, 2, 3.5f));
  EXPECT_EQ(info.players[1].enemy_position, Vec3(-1, 0, 3));
  // The short line for place 2, and the one for place 4, change nothing.
  EXPECT_EQ(info.GetPlayerPosition(2), Vec3(1, 2, 3));
  EXPECT_FALSE(info.GetPlayer(4));
  const auto* camera = info.GetCamera(Placement::PLACEMENT_CAMERA::Select);
  EXPECT_EQ(camera->camera_position, Vec3(0, 4, -7));
  EXPECT_FLOAT_EQ(camera->field_of_view, 30);
  EXPECT_FLOAT_EQ(camera->near_clip, 0.25f);
  EXPECT_TRUE(camera->move_skip);
  // Camera 9 is the last valid index and got no line of its own, so it still holds its defaults.
  EXPECT_FALSE(info.cameras[9].move_skip);
  EXPECT_FLOAT_EQ(info.cameras[9].field_of_view, 0);
  EXPECT_FALSE(info.GetCamera(Placement::PLACEMENT_CAMERA::Max));
}

// The own commander takes place 0 and those before it shift back by one: with USER3 as own, USER1
// and USER2 get 1 and 2, while USER4 stays at 3. A player camera is 5 plus that place, so USER4
// uses 5 + 3 = 8.
TEST(Placement, TheOwnCommanderStandsFirstAndTheOthersKeepTheirOrder) {
  BattleDefs::setSelfMemberType(Member::USER3);
  EXPECT_EQ(Placement::GetPlayerIndex(Member::USER1), 1);
  EXPECT_EQ(Placement::GetPlayerIndex(Member::USER2), 2);
  EXPECT_EQ(Placement::GetPlayerIndex(Member::USER3), 0);
  EXPECT_EQ(Placement::GetPlayerIndex(Member::USER4), 3);
  EXPECT_EQ(Placement::GetPlayerIndex(Member::ENEMY1), -1);
  EXPECT_EQ(Placement::cameraIndexOf(CAMERA_TYPE::Player, Member::USER3), 5);
  EXPECT_EQ(Placement::cameraIndexOf(CAMERA_TYPE::Player, Member::USER1), 6);
  EXPECT_EQ(Placement::cameraIndexOf(CAMERA_TYPE::Player, Member::USER4), 8);
  // An enemy, above the own commander, takes the room's camera.
  EXPECT_EQ(Placement::cameraIndexOf(CAMERA_TYPE::Player, Member::ENEMY1), 4);
  EXPECT_EQ(Placement::cameraIndexOf(CAMERA_TYPE::Player, Member::NONE), std::nullopt);
  // Matching gives 9 even without a member, whereas Player and Animation with none give no index,
  // which callers must check for.
  EXPECT_EQ(Placement::cameraIndexOf(CAMERA_TYPE::Matching, Member::NONE), 9);
  EXPECT_EQ(Placement::cameraIndexOf(CAMERA_TYPE::Animation, Member::NONE), std::nullopt);
  BattleDefs::setSelfMemberType(Member::NONE);
}

TEST(Placement, NamesThatAreNotKnownFallBack) {
  EXPECT_EQ(Placement::ConvertString2PlacementType("Near"), Placement::PLACEMENT_TYPE::Near);
  EXPECT_EQ(Placement::ConvertString2PlacementType("near"), Placement::PLACEMENT_TYPE::Far);
  EXPECT_EQ(Placement::ConvertString2PlacementCommand("Camera"),
            Placement::PLACEMENT_COMMAND::Camera);
  EXPECT_EQ(BattleCameraManage::ConvertString2CameraType("Back"), CAMERA_TYPE::Back);
  EXPECT_EQ(BattleCameraManage::ConvertString2CameraType("Animation"), CAMERA_TYPE::Animation);
  // Animation is both a real name and the fallback, so the result alone does not tell a caller
  // whether the name was known.
  EXPECT_EQ(BattleCameraManage::ConvertString2CameraType("Sky"), CAMERA_TYPE::Animation);
  EXPECT_EQ(BattleCameraManage::ConvertString2CameraParent("Sky"), CAMERA_PARENT::Root);
}

TEST(StaticFunctionBattle, TurnsSeenFromAbove) {
  const Vec3 ahead(0, 0, 1);
  // The angle is in signed degrees and ignores height, so the 5 in y changes nothing; a turn
  // towards positive x is positive.
  EXPECT_NEAR(StaticFunctionBattle::CalcVectorXZ2Angle(ahead, {1, 5, 0}), 90, 1e-4);
  EXPECT_NEAR(StaticFunctionBattle::CalcVectorXZ2Angle(ahead, {-1, 0, 0}), -90, 1e-4);
  // A half turn may come out as 180 or -180, so only its size is checked. A target with no
  // horizontal part has no direction and gives 0.
  EXPECT_NEAR(std::abs(StaticFunctionBattle::CalcVectorXZ2Angle(ahead, {0, 0, -3})), 180, 1e-4);
  EXPECT_EQ(StaticFunctionBattle::CalcVectorXZ2Angle(ahead, {0, 2, 0}), 0);
  // From the middle of a circle of radius 2, going along x, the crossing lies at x = 2 and keeps
  // the start's height of 1. When there is no crossing, the start itself is returned.
  const Vec3 crossing =
      StaticFunctionBattle::CalcLineCircleCrossPoint({0, 1, 0}, {1, 0, 0}, 2, false);
  EXPECT_NEAR(crossing.x, 2, 1e-5);
  EXPECT_EQ(crossing.y, 1);
  // Straight up, or past the circle: no crossing, and no position of nothing.
  EXPECT_EQ(StaticFunctionBattle::CalcLineCircleCrossPoint({0, 1, 0}, {0, 3, 0}, 2, false),
            Vec3(0, 1, 0));
  EXPECT_EQ(StaticFunctionBattle::CalcLineCircleCrossPoint({0, 0, 5}, {1, 0, 0}, 2, true),
            Vec3(0, 0, 5));
}

TEST(MapLoader, PathsWriteTheIdWithFiveDigits) {
  // The flag picks the file prefix, sb_ or sf_; the padded id appears in both the folder and the
  // file name.
  EXPECT_EQ(MapLoader::GetMapModelPath(7, false), "02_Map_Assets/Stage/Stage_00007/sb_00007");
  EXPECT_EQ(MapLoader::GetMapModelPath(1000, true), "02_Map_Assets/Stage/Stage_01000/sf_01000");
}

TEST(BattleModels, AModelIsReusedForTheSameLooks) {
  using Parts = std::optional<std::vector<int32_t>>;
  const auto stored = [](int32_t costume, Parts parts) {
    return BattleModelManage::ModelInfo{
        .dravel_type = DRAVEL_TYPE::THIEF, .costume_id = costume, .parts_ids = std::move(parts)};
  };
  struct Case {
    BattleModelManage::ModelInfo info;
    DRAVEL_TYPE type;
    int32_t costume;
    Parts parts;
    bool same;
  };
  // A costume other than 0 decides alone: with 5 on both sides, different parts or even a
  // different type still match. With costume 0 the type and the parts must agree, the parts in any
  // order but with none extra, and absent parts equal an empty list.
  const std::vector<Case> cases{
      {stored(0, std::vector{1, 2, 3}), DRAVEL_TYPE::THIEF, 0, std::vector{3, 1, 2}, true},
      {stored(0, std::vector{1, 2, 3}), DRAVEL_TYPE::THIEF, 0, std::vector{1, 2, 4}, false},
      {stored(0, std::vector{1, 2}), DRAVEL_TYPE::THIEF, 0, std::vector{1, 2, 3}, false},
      {stored(5, std::vector{1}), DRAVEL_TYPE::THIEF, 5, std::vector{9}, true},
      {stored(5, std::nullopt), DRAVEL_TYPE::SINGER, 5, std::nullopt, true},
      {stored(0, std::nullopt), DRAVEL_TYPE::THIEF, 0, std::vector<int32_t>{}, true},
      {stored(0, std::nullopt), DRAVEL_TYPE::SINGER, 0, std::nullopt, false},
      {stored(0, std::nullopt), DRAVEL_TYPE::THIEF, 3, std::nullopt, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.info.isSameModel(c.type, c.costume, c.parts), c.same) << c.costume;
  }
  EXPECT_TRUE(BattleModelManage::ModelInfo{.model_id = "e1"}.isSameModel("e1"));
}

class BattleParams : public TablesTest {
 protected:
  BattleParams() { params().initialize(BATTLE5_MODE::STORY); }
  static BattleParamMgr& params() { return *BattleParamMgr::Instance(); }
  static void kill(Member type) {
    MemberData& member = *params().getMemberData(type);
    // The maximum is set as well, so that the member reads as one who had hit points and lost
    // them, not as an empty slot.
    member.battle_param.hp_max.setBoth(100);
    member.battle_param.hp = 0;
  }
};

TEST_F(BattleParams, TheRulesEndCodesBecomeEndTypes) {
  const std::pair<int32_t, BATTLE_END_TYPE> cases[] = {
      {0, BATTLE_END_TYPE::STAY},      {1, BATTLE_END_TYPE::USER_WIN},
      {2, BATTLE_END_TYPE::ENEMY_WIN}, {3, BATTLE_END_TYPE::DRAW},
      {4, BATTLE_END_TYPE::AWAKE},     {5, BATTLE_END_TYPE::ESCAPE},
      {7, BATTLE_END_TYPE::EVENT_END}};
  for (const auto& [code, type] : cases) {
    params().setBattleEnd(static_cast<BATTLE_END>(code));
    EXPECT_EQ(params().end_type, type) << code;
    EXPECT_EQ(params().is_end, code != 0) << code;
  }
}

TEST_F(BattleParams, MembersAreFoundOnlyByTheirOwnTypes) {
  // A missing member comes back as null, so callers must test the result. The help card has its
  // own getter, which in turn refuses commanders.
  EXPECT_FALSE(params().getMemberData(Member::NONE));
  EXPECT_FALSE(params().getMemberData(Member::HELP_CARD));
  EXPECT_FALSE(params().getMemberData(Member::GIMMICK));
  EXPECT_EQ(params().getMemberData(Member::ENEMY4)->member_type, Member::ENEMY4);
  EXPECT_TRUE(params().getHelpCardBattleData(Member::HELP_CARD));
  EXPECT_FALSE(params().getHelpCardBattleData(Member::USER1));
  EXPECT_TRUE(params().getMemberData(Member::USER2)->dravel);
  EXPECT_TRUE(params().getMemberData(Member::ENEMY1)->enemy);
}

TEST_F(BattleParams, TheDeadWaitUsersFirst) {
  kill(Member::ENEMY2);
  kill(Member::USER3);
  // USER3 fell second but is listed first, because the order goes by side and not by time of
  // death. An argument of -1 takes both sides, 1 only the enemies.
  EXPECT_THAT(params().getGameOverWaitList(-1), ElementsAre(Member::USER3, Member::ENEMY2));
  EXPECT_THAT(params().getGameOverWaitList(1), ElementsAre(Member::ENEMY2));
  EXPECT_THAT(params().getGameOverWaitList(2), IsEmpty());
  EXPECT_THAT(params().getContinueWaitList(), ElementsAre(Member::USER3));
  params().notifyGameOver(Member::USER3);
  EXPECT_EQ(params().getContinueWaitNum(), 0);
}

TEST_F(BattleParams, TurnsLeftNeverGoBelowNone) {
  params().max_turn = -1;
  params().turn = 3;
  // The same difference is read twice: -1 - 3 = -4, which the first getter raises to 0 and the
  // second returns as it is.
  EXPECT_EQ(params().getRemainingTurnNum(), 0);
  EXPECT_EQ(params().getRemainingNegativeTurnNum(), -4);
}

TEST_F(BattleParams, OnlyDropsOfCountedEnemiesArePaid) {
  const auto drop = [](int32_t id, bool direct) {
    auto data = makePtr<DropData>();
    data->reward_info.reward_typeid = id;
    data->is_direct = direct;
    return data;
  };
  MemberData::Enemy& counted = *params().getMemberData(Member::ENEMY1)->enemy;
  counted.is_valid_dead_bit = true;
  counted.drop_data_list = {drop(1, true), drop(2, false)};
  // This enemy's dead bit stays unset, so its drop 3 must be missing from both lists even though
  // it is direct. Passing true narrows the counted drops to the direct ones.
  params().getMemberData(Member::ENEMY2)->enemy->drop_data_list = {drop(3, true)};
  const auto ids = [](const std::vector<proto::RewardInfo>& rewards) {
    std::vector<int32_t> found;
    for (const auto& reward : rewards) found.push_back(reward.reward_typeid);
    return found;
  };
  EXPECT_THAT(ids(params().getDropRewardInfos(false)), ElementsAre(1, 2));
  EXPECT_THAT(ids(params().getDropRewardInfos(true)), ElementsAre(1));
}

TEST_F(BattleParams, AKeptHandComesBackWithTheCostsOfNow) {
  BattleHost::running_flow = [] { return std::optional(RunningFlow{.mode = BATTLE5_MODE::STORY}); };
  BattleDefs::setPlayerMemberType(Member::USER1);
  // The slot is looked up anew on each call, so no pointer is held across the save and the return.
  const auto hand = [] {
    return params().getPlayerMemberData()->dravel->hands_data->getHandSlot(0);
  };
  hand()->hand.card_type = BATTLE5_CARD_TYPE::CARD3;
  hand()->hand.cost = 3;
  params().savePrevDravelDeck();
  hand()->hand.card_type = BATTLE5_CARD_TYPE::CARD7;
  hand()->hand.cost = 5;
  hand()->hand.state.turns.at(1) = 2;
  // Only the card itself goes back: CARD3 returns, but the cost stays at the current 5 instead of
  // the saved 3, and the 2 turns of state set after the save remain.
  params().returnPrevDravelDeck();
  EXPECT_EQ(hand()->hand.card_type, BATTLE5_CARD_TYPE::CARD3);
  EXPECT_EQ(hand()->hand.cost, 5);
  EXPECT_EQ(hand()->hand.state.turns.at(1), 2);
  // Given back once, it is gone.
  hand()->hand.card_type = BATTLE5_CARD_TYPE::CARD9;
  params().returnPrevDravelDeck();
  EXPECT_EQ(hand()->hand.card_type, BATTLE5_CARD_TYPE::CARD9);
  BattleHost::running_flow = {};
  BattleDefs::setPlayerMemberType(Member::NONE);
}

TEST_F(BattleParams, TheSkillPanelHearsEveryCardBonusFirstAndThenTheSpheres) {
  std::vector<int32_t> ids;
  const auto& deck = params().getMemberData(Member::USER2)->dravel->deck_data;
  deck->getCardBattleData(BATTLE5_CARD_TYPE::CARD1)->data.bonus_skill.skill_base.skillid = 7;
  deck->getCardBattleData(BATTLE5_CARD_TYPE::CARD1)->data.normal_skill.skill_base.skillid = 8;
  deck->sphrset_data.slot[2].skill.skill_base.skillid = 9;
  params().GetSkillDataAllForSkillInfoPanel(
      [&](SkillData skill) { ids.push_back(skill.skill_base.skillid); });
  // Four commanders each report ten cards with two skills and then three spheres, 23 ids apiece
  // and 92 in all. The assertion stops the test before the indexing below could run past a shorter
  // list.
  ASSERT_EQ(ids.size(), 4u * (10 * 2 + 3));
  EXPECT_THAT(std::span(ids).subspan(23, 2), ElementsAre(7, 8));
  // USER2's block starts at 23; its 20 card skills come first, so sphere slot 2 sits at 23 + 20 +
  // 2 = 45.
  EXPECT_EQ(ids.at(23 + 22), 9);
}

}  // namespace
