/*
 * Shows the result screens that follow a battle, fed with invented server replies. The exhibits
 * load the tables first and set up the player and deck where the screen needs them. For the larger
 * panels the reply goes to ResultMgr, and the panel is initialized from the data the manager
 * derives from it. Those panels are then stepped frame by frame until their sequence ends, while
 * the smaller ones are opened or played and given a fixed wait.
 */
#include "app/session/game_mgr.h"
#include "battle/results/parts/dravel_result_set.h"
#include "battle/results/parts/ex_bonus_result_set.h"
#include "battle/results/parts/member_windows.h"
#include "battle/results/parts/new_card_anim_set.h"
#include "battle/results/parts/petit_raid_result_set.h"
#include "battle/results/result_mgr.h"
#include "cards/box/card_mgr.h"
#include "fx/game/effect_mgr.h"
#include "gallery/gallery.h"
#include "shared/masterdata/data_container.h"

namespace gallery {
namespace {

using namespace proto;
using enum REWARD_TYPE;
using ui::result::DravelResultSet;

// Returns only when the tables are ready, so it comes first in each exhibit here.
void loadTables(Stage& stage) {
  EffectMgr::Instance()->initialize();
  DataContainer::Initialize();
  while (!DataContainer::initialized()) stage.wait(0.1);
}

// Experience is given as the amount gained within the level and the amount still missing, so the
// two add up to the size of the level.
UserInfo level(int32_t lv, int32_t now_lv_exp, int32_t next_lv_exp) {
  UserInfo user;
  user.bp = 24;
  user.lv = lv;
  user.now_lv_exp = now_lv_exp;
  user.next_lv_exp = next_lv_exp;
  user.bp_max = 30;
  user.friend_max = 20;
  return user;
}

// Gold, experience and friend points are passed with id 0. The card level is set to 1 for all
// kinds, and unless told otherwise nothing counts as fused.
ResultRewardInfo won(REWARD_TYPE type, int32_t id, int32_t num, int32_t auto_fusion_used = 0) {
  return {.reward = {.type = type, .num = num, .reward_typeid = id, .card_lv = 1},
          .auto_fusion_used = auto_fusion_used};
}

// A chapter cleared within one level: gold, experience and four spoils, some fused at once.
const Exhibit kPanel("03_UI_Assets/Result/Result_DravelSet", [](Stage& stage) {
  loadTables(stage);
  // The deck's type is chosen before the panel is made and initialized.
  cardMgr().set_select_deck_dravel_type(DRAVEL_TYPE::MERCENARY);
  const auto reply = makePtr<StoryMainEndReceiveData>();
  reply->clear_rewards = {won(GOLD, 0, 1'200),    won(EXP, 0, 180),   won(CARD, 10002001, 1),
                          won(SPHR, 40011001, 1), won(ITEM, 1001, 2), won(CARD, 20000001, 3, 3)};
  *reply->user = level(7, 580, 220);
  // The game manager holds the player as before the battle and the reply as after it. Both pairs
  // add up to 800, 210 + 590 and 580 + 220, so the bar moves within level 7.
  gameMgr().setUserInfo(makePtr<UserInfo>(level(7, 210, 590)));
  ResultMgr::Instance()->initialize();
  // Must follow the manager's initialize and come before res_data is read for the panel.
  ResultMgr::Instance()->setStoryEndData(reply);
  const auto panel = stage.show<DravelResultSet>("03_UI_Assets/Result/Result_DravelSet");
  panel->initialize(ResultMgr::Instance()->res_data());
  panel->uiInOut(true);
  // The panel advances by these calls, at 30 steps a second. The limit of 600 steps, 20 seconds,
  // keeps a sequence that never reports its end from hanging the exhibit.
  for (int32_t frame = 0; frame < 600 && !panel->isDirectionEnd(); ++frame) {
    panel->updateDirection();
    stage.wait(1.0 / 30);
  }
  stage.wait(0.6);
});

// The host of a room won a card it already had, part of which automatic fusion used up.
const Exhibit kHostBonus("03_UI_Assets/Result/Result_ExBonus", [](Stage& stage) {
  loadTables(stage);
  cardMgr().set_select_deck_dravel_type(DRAVEL_TYPE::MERCENARY);
  // Built by hand and given straight to the screen, without going through ResultMgr.
  const auto data = makePtr<ResultMgr::TeamBattleResultData>();
  data->setExBonus({{.result_reward = won(CARD, 10002001, 1, 1)}});
  data->setDravel(0);
  const auto bonus = stage.show<ui::result::ExBonusResultSet>("03_UI_Assets/Result/Result_ExBonus");
  bonus->initialize(data);
  bonus->open();
  stage.wait(1.2);
});

// A petit raid scored at grade S, a new best, with three drops: shown after the grade, with the
// drops open.
const Exhibit kPetitRaid("03_UI_Assets/Result/Result_PetitRaidSet", [](Stage& stage) {
  loadTables(stage);
  cardMgr().set_select_deck_dravel_type(DRAVEL_TYPE::SINGER);
  // Level 7 again holds 800 points: 210 + 590 here and 260 + 540 in the reply, a gain of 50.
  gameMgr().setUserInfo(makePtr<UserInfo>(level(7, 210, 590)));
  const auto reply = makePtr<TeamBattleResultReceiveData>();
  *reply->user = level(7, 260, 540);
  reply->result_rewards = {won(GOLD, 0, 900), won(ITEM, 1001, 2), won(SPHR, 40011001, 1),
                           won(ITEM, 1002, 1)};
  // The damage is above the high score of 1,000,000, which is what makes this a new best.
  reply->score = {{.damage = 1'234'567,
                   .rate = 120,
                   .grade = TEAMBATTLE_GRADE_REWARD::S,
                   .high_score = 1'000'000}};
  ResultMgr::Instance()->initialize();
  ResultMgr::Instance()->setTeamBattleResultData(reply);
  const auto panel =
      stage.show<ui::result::PetitRaidResultSet>("03_UI_Assets/Result/Result_PetitRaidSet");
  // The manager hands out its data under a more general type, and this panel needs the team battle
  // kind, which the call above has stored.
  panel->initialize(ResultMgr::Instance()->res_data().as<ResultMgr::TeamBattleResultData>());
  panel->uiInOut(true);
  // Stops after 300 steps, 10 seconds, at the latest.
  for (int32_t frame = 0; frame < 300 && !panel->isDirectionEnd(); ++frame) {
    panel->updateDirection();
    stage.wait(1.0 / 30);
  }
  stage.wait(0.4);
});

const Exhibit kNewCard("03_UI_Assets/Result/Result_NewCard", [](Stage& stage) {
  loadTables(stage);
  const auto reveal = stage.show<ui::result::NewCardAnimSet>("03_UI_Assets/Result/Result_NewCard");
  reveal->setInfo(makePtr<CardInfo>(CardInfo{.cardid = 10005001}));
  reveal->play({});
  stage.wait(1.2);
});

const Exhibit kNewBuddy("03_UI_Assets/Result/Result_NewBuddy", [](Stage& stage) {
  loadTables(stage);
  const auto reveal =
      stage.show<ui::result::NewBuddyAnimSet>("03_UI_Assets/Result/Result_NewBuddy");
  // A buddy is given by its id alone, where the card reveal takes a whole CardInfo.
  reveal->setInfo(30001001);
  reveal->play({});
  stage.wait(1.2);
});

// A room of four: two strangers, one who follows the player already, and the player.
const Exhibit kMembers("03_UI_Assets/Result/Result_Window01", [](Stage& stage) {
  loadTables(stage);
  // Not const, since the id and name are added next. The finished user is then copied into both
  // the game manager and the reply, so the two agree.
  auto user = level(8, 40, 120);
  user.userid = 77;
  user.name = "Tester";
  gameMgr().setUserInfo(makePtr<UserInfo>(user));
  // Fills in what differs between members; the deck rank is the same for all.
  const auto member = [](int32_t userid, std::string name, DRAVEL_TYPE type, int32_t lv,
                         FRIEND_STATE state, int32_t cardid, int32_t card_lv, int32_t fame) {
    return FriendUserInfo{.userid = userid,
                          .name = std::move(name),
                          .dravel_type = type,
                          .lv = lv,
                          .deck_rank = 2,
                          .state = state,
                          .leader_cardid = cardid,
                          .leader_card_lv = card_lv,
                          .leader_card_fame = fame};
  };
  const auto reply = makePtr<TeamBattleResultReceiveData>();
  *reply->user = user;
  reply->result_rewards = {won(FP, 0, 30)};
  // The player's own entry repeats id 77, the name and level 8 from above, so keep them in step.
  reply->members = {
      member(501, "Orrin Vale", DRAVEL_TYPE::MERCENARY, 42, FRIEND_STATE::OTHER, 10002001, 30, 12),
      member(502, "Mirel Ashdown", DRAVEL_TYPE::GOLDWARDEN, 17, FRIEND_STATE::FOLLOWER, 10005001,
             12, 3),
      member(77, "Tester", DRAVEL_TYPE::THIEF, 8, FRIEND_STATE::MYSELF, 20000001, 5, 0),
      member(504, "Quill Sorrow", DRAVEL_TYPE::SINGER, 63, FRIEND_STATE::FRIEND, 10005001, 50, 88)};
  // Marks the second member, as the helper has no parameter for this.
  reply->members[1].is_first_matching = 1;
  ResultMgr::Instance()->initialize();
  // The window is passed no data directly, so the reply is stored before the window is shown.
  ResultMgr::Instance()->setTeamBattleResultData(reply);
  const auto window =
      stage.show<ui::result::TeamBattleMemberWindow>("03_UI_Assets/Result/Result_Window01");
  // Leaves the new window a moment before it is told to open.
  stage.wait(0.1);
  window->Open();
  stage.wait(0.6);
});

}  // namespace
}  // namespace gallery
