/*
 * Checks how server replies become the data of a result screen, and how the commander panel and
 * the fame rows play that data. The first tests call single setters or whole builders on a local
 * data object and read its sections back. CommanderPanel goes through the result manager instead:
 * it stores the old user, hands over a story reply with the new one, and then steps the panel's
 * animation by hand, one updateDirection per frame. The helpers reward and user build the input
 * for both groups.
 */
#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "battle/results/parts/dravel_result_set.h"
#include "battle/results/parts/fame_result_set.h"
#include "battle/results/result.h"
#include "battle/results/result_mgr.h"
#include "cards/box/card_mgr.h"
#include "net/api/records/envelope.h"
#include "shared/masterdata/card_tables.h"
#include "support/window_test.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/parts/icons/reward_icons.h"

namespace {

using namespace proto;
using enum REWARD_TYPE;
using results::RESULT_KIND;
using UNLOCK = ResultMgr::ResultData::UNLOCK;

constexpr int32_t kCard = 1;
constexpr int32_t kMaterial = 9;

// The defaults stand for a single reward that is neither new nor used by auto fusion, so a call
// spells out just what its test is about.
ResultRewardInfo reward(REWARD_TYPE type, int32_t id, int32_t num = 1, int8_t is_new = 0,
                        int32_t auto_fusion_used = 0) {
  return {.reward = {.type = type, .num = num, .reward_typeid = id},
          .is_new = is_new,
          .auto_fusion_used = auto_fusion_used};
}

// The level's whole span is now_lv_exp plus next_lv_exp, so (1, 20, 80) is a bar at 20 of 100. The
// bp limit follows the level, 32 at level 2, which lets a test tell the old user from the new.
UserInfo user(int32_t lv, int32_t now_lv_exp, int32_t next_lv_exp) {
  UserInfo info;
  info.lv = lv;
  info.now_lv_exp = now_lv_exp;
  info.next_lv_exp = next_lv_exp;
  info.bp_max = 30 + lv;
  info.friend_max = 20;
  return info;
}

// The cards 1 to 9, of which the last stacks and is held; the texts of the game.
class ResultData : public WindowTest {
 protected:
  ResultData() {
    // The reader stands in for the data files: nine rows holding an id alone for card.csv, and
    // empty text for every other path.
    CardDataContainer::Instance()->loadNow([](const std::string& path) -> std::string {
      return path.ends_with("card.csv") ? "1\n2\n3\n4\n5\n6\n7\n8\n9\n" : "";
    });
    auto& rows = CardDataContainer::Instance()->datacontainer();
    // The rows above carry no stack flag and the table hands them out as const, so the flag is set
    // through a cast.
    const_cast<CardCsvData&>(*rows.at(kMaterial)).is_stack = 1;
    cardMgr().addCardStackInfo(makePtr<CardStackInfo>(CardStackInfo{kMaterial, 3, 0}));
    // The story costume test relies on this choice for its first half.
    cardMgr().set_select_deck_dravel_type(DRAVEL_TYPE::GOLDWARDEN);
  }
};

TEST_F(ResultData, DropsKeepSpoilsOnlyAndMergeWhatStacks) {
  ResultMgr::ResultData data;
  // Nine rewards go in and four come out. The card stack of 2 and the item of 3 share id 9, so
  // they join at the first one's place with 5 pieces, 1 + 2 = 3 auto fusions and its new mark.
  // Card 1 does not stack and stays as two entries, one new and one not. Gold, experience, FP and
  // BP are left to other sections.
  data.setDrop({reward(GOLD, 0, 500), reward(CARD_STACK, kMaterial, 2, 1, 1),
                reward(CARD, kCard, 1, 1), reward(EXP, 0, 40), reward(ITEM, kMaterial, 3, 0, 2),
                reward(CARD, kCard, 1, 0), reward(FP, 0, 10), reward(BP, 0, 1),
                reward(ITEM, 1001, 2)});
  ASSERT_EQ(data.drop.rewards.size(), 4u);
  EXPECT_EQ(data.drop.rewards[0].reward.num, 5);
  EXPECT_EQ(data.drop.rewards[0].auto_fusion_used, 3);
  EXPECT_EQ(data.drop.rewards[1].reward.reward_typeid, kCard);
  EXPECT_EQ(data.drop.rewards[2].reward.reward_typeid, kCard);
  EXPECT_EQ(data.drop.rewards[3].reward.type, ITEM);
  EXPECT_EQ(data.drop.is_news, (std::vector<bool>{true, true, false, false}));
  // Each drop starts closed; the panel opens them one by one later.
  EXPECT_EQ(data.drop.is_opens, std::vector<bool>(4, false));
  EXPECT_TRUE(data.drop.HasUsedAutoFusion());
  EXPECT_FALSE(data.drop.HasUsedAutoLoveup());
}

TEST_F(ResultData, SumsAndTheLevelBars) {
  ResultMgr::ResultData data;
  const std::vector<ResultRewardInfo> rewards = {reward(GOLD, 0, 300), reward(GOLD, 0, 200),
                                                 reward(EXP, 0, 150), reward(BP, 0, 2)};
  // The second argument is the balance before the gain: 1000 + 300 + 200 = 1500.
  data.setMoney(rewards, 1000);
  data.setBP(rewards);
  data.setExp(rewards, user(1, 20, 80), user(2, 0, 0));
  EXPECT_EQ(data.money.get_money, 500);
  EXPECT_EQ(data.money.now.money, 1500);
  EXPECT_EQ(data.bp.get_bp, 2);
  EXPECT_EQ(data.exp.get_exp, 150);
  // The old bar is 20 / (20 + 80) = 0.2. The new user has 0 + 0, which would divide by zero, and
  // counts as a full bar.
  EXPECT_FLOAT_EQ(data.exp.old.expper, 0.2f);
  EXPECT_EQ(data.exp.old.lv_exp, 100);
  EXPECT_EQ(data.exp.now.lv, 2);
  EXPECT_FLOAT_EQ(data.exp.now.expper, 1.0f);  // no span at all
  EXPECT_EQ(data.exp.now.bp, 32);
  // A second call replaces the first sum; the 500 from before must not linger.
  data.setMoney({}, 7);
  EXPECT_EQ(data.money.get_money, 0);
}

TEST_F(ResultData, UnlockNoticesAreWordedByTheKindOfResult) {
  // One notice holds all three sorts of unlock, so a single call shows both the wording and the
  // order of the list: battle, room story, story. That differs from the order of the fields here.
  const std::vector<UnlockNotificationInfo> notices = {
      {.story = {{10203, "The Glass Road"}},
       .battle = {{77, "Hollow King", "Hard", TEAMBATTLE_START_RULE::NORMAL}},
       .teambattle_story = {{5, "Ember Choir", "Ashes"}}}};
  ResultMgr::ResultData data;
  struct Case {
    RESULT_KIND kind;
    std::string boss_text;
  } cases[] = {{RESULT_KIND::SOLOBATTLE, "Hollow King (Hard) is now open."},
               {RESULT_KIND::TEAMBATTLE, "Hollow King (Hard) is now open to parties."},
               {RESULT_KIND::STORY_MAIN, "Hollow King (Hard) is now open."}};
  // The same data object serves every case, so a size of 3 each time also shows that setUnlock
  // starts a fresh list instead of adding to the old one.
  for (const Case& each : cases) {
    data.kind = each.kind;
    data.setUnlock(notices);
    ASSERT_EQ(data.unlock.info_list.size(), 3u);
    EXPECT_EQ(data.unlock.info_list[0].msg, each.boss_text);
  }
  // From here on the list is the one made for the last case, STORY_MAIN.
  EXPECT_EQ(data.unlock.info_list[0].type, UNLOCK::TYPE::BATTLE);
  EXPECT_EQ(data.unlock.info_list[1].type, UNLOCK::TYPE::TEAMBATTLE_STORY);
  EXPECT_EQ(data.unlock.info_list[1].msg, "Ember Choir (Ashes) is now open.");
  // The id 10203 is worded as part 2-3, in line with its last two pairs of digits.
  EXPECT_EQ(data.unlock.info_list[2].msg, "Part 2-3: The Glass Road is now open.");
  EXPECT_EQ(data.unlock.info_list[2].id, 10203);
}

TEST_F(ResultData, ABurstUnlockBringsItsBuddyAndSetsItsFeature) {
  // One bit is set beforehand, so that the check below can tell adding a bit from overwriting the
  // flags.
  gameMgr().setNotificationInfo(
      makePtr<HomeNotificationInfo>(HomeNotificationInfo{.unlock_feature_flag = 1}));
  ResultMgr::ResultData data;
  const auto buddy = makePtr<BuddyInfo>(BuddyInfo{.uniqid = 42, .buddyid = 300});
  data.setBuddyUnlockDrop({{.dravel_type = DRAVEL_TYPE::THIEF,
                            .rewards = {reward(GOLD, 0, 5), reward(BUDDY, 300, 1, 1)},
                            .new_buddys = {buddy}}});
  // Bit 34 lies beyond a 32-bit integer, hence the shift of an int64_t.
  EXPECT_EQ(gameMgr().notification_info()->unlock_feature_flag, 1 | int64_t{1} << 34);
  // The gold is no spoil, so the buddy alone remains, filed under the commander whose unlock
  // brought it.
  ASSERT_EQ(data.drop.rewards.size(), 1u);
  EXPECT_EQ(data.drop.dravel_types, std::vector{DRAVEL_TYPE::THIEF});
  EXPECT_EQ(data.drop.is_news, std::vector{true});
  EXPECT_EQ(data.unlock_buddy_dravel_types, std::vector{DRAVEL_TYPE::THIEF});
  // The buddy is found by its uniqid, 42, and not by its buddyid, 300.
  EXPECT_TRUE(cardMgr().cardshow_data().buddy_list.find(42));
}

TEST_F(ResultData, FameMarksTheCommandersThatNoConnectedPlayerPlayed) {
  const std::vector<FriendUserInfo> members = {{.userid = 2, .dravel_type = DRAVEL_TYPE::MERCENARY},
                                               {.userid = 3, .dravel_type = DRAVEL_TYPE::THIEF}};
  // Runs parallel to members: the first, a MERCENARY, is offline and the second, a THIEF, is
  // online.
  const std::vector<int8_t> online = {0, 1};
  ResultMgr::TeamBattleResultData room;
  room.kind = RESULT_KIND::TEAMBATTLE;
  room.setFameBonus({}, 3, members, online, false);
  // The flags have one entry per commander, true where no connected player stands behind it.
  // Members and online flags are the same for both calls; they differ in the kind and in the
  // second argument, 3 here and 0 below. The room leaves two commanders unmarked and the raid one.
  EXPECT_EQ(room.fame.npc_flags, (std::array{true, false, false, true, true}));
  ResultMgr::TeamBattleResultData raid;
  raid.kind = RESULT_KIND::PETIT_RAID;
  raid.setFameBonus({}, 0, members, online, false);
  EXPECT_EQ(raid.fame.npc_flags, (std::array{true, false, true, true, true}));
}

TEST_F(ResultData, BuildersChooseTheKindAndTheirSections) {
  TeamBattleResultReceiveData room;
  room.result_rewards = {reward(CARD, kCard, 1, 1), reward(GOLD, 0, 100)};
  room.score_rewards = {reward(ITEM, 1001, 2)};
  room.score = {{.damage = 12345}};
  ResultMgr::TeamBattleResultData raid;
  // The score in the reply is what makes this a petit raid, although the data type is the room
  // battle's.
  raid.initialize(room, user(3, 0, 100), "Hollow King", 0, false);
  EXPECT_EQ(raid.kind, RESULT_KIND::PETIT_RAID);
  // The card and the score's item are the two drops; the gold is not among them.
  EXPECT_EQ(raid.drop.rewards.size(), 2u);
  ASSERT_TRUE(raid.battle_score_info);
  EXPECT_EQ(raid.battle_score_info->info.damage, 12345);
  EXPECT_EQ(raid.team_battle.boss, "Hollow King");
  // The reply has no challenge rewards, so that section stays unset.
  EXPECT_FALSE(raid.challenge);

  ExploreEndReceiveData explore;
  explore.result_rewards = {reward(COIN, 0, 5), reward(GOLD, 0, 10)};
  ResultMgr::ExploreResultData run;
  run.initialize(explore, user(3, 0, 100), 7);
  // Coins are what an explore run pays as its bonus; the gold beside them stays out of it.
  EXPECT_TRUE(run.bonus.is_send_present);
  ASSERT_EQ(run.bonus.rewards.size(), 1u);
  EXPECT_EQ(run.bonus.rewards[0].reward.type, COIN);
  EXPECT_EQ(run.dravel.costume_id, 7);

  TeamRaceResultReceiveData race;
  race.members = {{.userid = 2}};
  ResultMgr::TeamRaceResultData lap;
  lap.initialize(race, user(3, 0, 100), 0, true);
  // A race may give no friend points and still has to list its members.
  EXPECT_EQ(lap.friend_.fp, 0);
  EXPECT_EQ(lap.friend_.members.size(), 1u);

  // A reply with nothing in it still has to give a complete result, with empty lists and zero
  // sums.
  StoryMainEndReceiveData empty;
  ResultMgr::StoryResultData story;
  story.initialize(empty, user(3, 0, 100), 0);
  EXPECT_EQ(story.kind, RESULT_KIND::STORY_MAIN);
  EXPECT_TRUE(story.bonus.rewards.empty());
  EXPECT_TRUE(story.drop.rewards.empty());
  EXPECT_EQ(story.money.get_money + story.bp.get_bp + story.exp.get_exp, 0);
}

TEST_F(ResultData, AStoryShowsTheCostumeOfItsCommanderButNoneForTheAlchemist) {
  // GOLDWARDEN gets 12, the second entry here. The 99 passed to setDravel appears in neither
  // result.
  cardMgr().cardshow_data().avatars = {{.costumeid = 11}, {.costumeid = 12}};
  ResultMgr::StoryResultData story;
  story.setDravel(99);
  EXPECT_EQ(story.dravel.select_dravel_type, DRAVEL_TYPE::GOLDWARDEN);
  EXPECT_EQ(story.dravel.costume_id, 12);
  cardMgr().set_select_deck_dravel_type(DRAVEL_TYPE::ALCHEMIST);
  story.setDravel(99);
  EXPECT_EQ(story.dravel.costume_id, 0);
}

TEST_F(ResultData, ABaseFlowPreparesNothingAndAnUnknownKindHasNone) {
  ResultFunctionBase machine;
  EXPECT_FALSE(machine.initialize());
  EXPECT_FALSE(machine.isRun());
  // The cast makes a value for which no flow exists; the answer then tests as false instead of
  // falling back to some other flow.
  EXPECT_FALSE(Result::makeFunction(static_cast<RESULT_KIND>(11)));
}

}  // namespace

namespace {

using ui::result::DravelResultSet;
using STEP = DravelResultSet::STEP;

// The commander panel after a story whose experience took the bar from `before` to `after`.
class CommanderPanel : public WindowTest {
 protected:
  // The order matters: the old user must be in the game manager before the reply is handed over,
  // as the bar's start comes from the one and its end from the other. The panel begins at LOAD,
  // and its values are ready to read once it has left that step.
  Ref<DravelResultSet> show(proto::UserInfo before, proto::UserInfo after,
                            std::vector<proto::ResultRewardInfo> rewards = {}) {
    gameMgr().setUserInfo(makePtr<proto::UserInfo>(before));
    const auto reply = makePtr<proto::StoryMainEndReceiveData>();
    *reply->user = after;
    reply->clear_rewards = std::move(rewards);
    ResultMgr::Instance()->initialize();
    ResultMgr::Instance()->setStoryEndData(reply);
    const auto panel = create<DravelResultSet>("Result_DravelSet");
    panel->initialize(ResultMgr::Instance()->res_data());
    player.waitFor([&] { return panel->direction().step != STEP::LOAD; }, "the level-up window");
    return panel;
  }

  // Frames of filling until nothing is left to fill.
  static int32_t fill(DravelResultSet& panel, std::vector<float>* restarts = nullptr) {
    // The cap of 1000 ends the loop if the bar never finishes, so a test fails on its count
    // instead of hanging. The value is exactly 0 just after a full bar, which is how a restart is
    // noticed.
    int32_t frames = 0;
    while (panel.direction().expper_value > 0 && frames < 1000) {
      panel.updateDirection();
      ++frames;
      if (restarts && panel.direction().expper_now == 0) restarts->push_back(frames);
      step();
    }
    return frames;
  }
};

TEST_F(CommanderPanel, TheBarFillsAHundredthOfALevelEachFrame) {
  // From 30 of 100 to 55 of 100 is 0.25 of a level, which takes 25 frames at a hundredth each.
  const auto same = show(user(4, 30, 70), user(4, 55, 45));
  EXPECT_NEAR(same->direction().expper_value, 0.25f, 1e-5);
  EXPECT_EQ(fill(*same), 25);
  EXPECT_NEAR(same->direction().expper_now, 0.55f, 1e-4);
}

TEST_F(CommanderPanel, EachFullBarIsALevelAndTheBarStartsAgainEmpty) {
  std::vector<float> restarts;
  // From the middle of level 2 to a tenth into level 5 is 0.5 + 1 + 1 + 0.1 = 2.6 levels, or about
  // 260 frames. The bar fills up three times, first after some 50 frames.
  const auto panel = show(user(2, 50, 50), user(5, 10, 90));
  EXPECT_NEAR(panel->direction().expper_value, 2.6f, 1e-4);
  // Single-precision steps may need one frame more to reach a full bar.
  EXPECT_NEAR(fill(*panel, &restarts), 262, 2);
  EXPECT_EQ(restarts.size(), 3u);
  EXPECT_NEAR(restarts.at(0), 50, 1);
  EXPECT_NEAR(panel->direction().expper_now, 0.1f, 1e-3);
}

TEST_F(CommanderPanel, TheDropsOpenOneASecondApartAfterTheFill) {
  // One point of 100 keeps the fill short. The gold is no drop, so two items are left to open.
  const auto panel = show(user(4, 30, 70), user(4, 31, 69),
                          {reward(ITEM, 1001, 2), reward(ITEM, 1002, 1), reward(GOLD, 0, 5)});
  fill(*panel);
  // The panel can stay in EXP for some frames after the bar is full, so it is stepped on until the
  // drops begin.
  while (panel->direction().step == STEP::EXP) {
    panel->updateDirection();
    step();
  }
  ASSERT_EQ(panel->direction().step, STEP::DROP);
  // The first update of this step opens the first drop at once; the second has to wait.
  panel->updateDirection();
  EXPECT_EQ(panel->direction().open_idx, 1);
  // A reference to the live data, so the check after the loop sees what the panel has opened
  // since.
  const auto& opens = ResultMgr::Instance()->res_data()->drop.is_opens;
  EXPECT_EQ(opens, (std::vector<bool>{true, false}));
  // The limit turns a panel that never ends into a failed check below.
  for (int32_t frames = 0; frames < 200 && !panel->isDirectionEnd(); ++frames) {
    panel->updateDirection();
    step();
  }
  EXPECT_TRUE(panel->isDirectionEnd());
  EXPECT_EQ(opens, (std::vector<bool>{true, true}));
}

// A fame row makes its leader card's icon under its link once, however often it is made ready,
// is ready when its reward slots are too, and shows the card with its fame once the row is told its
// bonus.
TEST_F(ResultData, AFameRowMakesItsLeaderCardUnderItsLinkOnce) {
  // The fixture's cards have no rarity, so no frame of the atlas.
  allowError("no sprite \"Card20_Frame_00\"");
  const auto rows = create("Result_FameBonusWindow")
                        ->getComponentsInChildren<ui::result::FameBonusSingleDisp>(Search::All);
  ASSERT_FALSE(rows.empty());
  const auto row = rows.front();
  row->Initialize();
  row->Initialize();
  player.waitFor([&] { return row->IsInitialized(); }, "the leader card's icon");
  ASSERT_TRUE(row->leaderCardIcon());
  // The row is ready only once its reward slots have loaded their icons too.
  ASSERT_FALSE(row->rewardObjects().empty());
  for (const auto& slot : row->rewardObjects()) EXPECT_TRUE(slot.rewardIcon->isInitialized());
  const Ref<SceneObject> link = row->leaderCardIcon()->object()->parent();
  EXPECT_EQ(link->name(), "leaderCardLink");
  // Initialize ran twice above, so a second icon would show up here.
  EXPECT_EQ(link->getComponentsInChildren<ui::common::CardIcon20_00>(Search::All).size(), 1u);
  row->SetBonusInfo(RESULT_KIND::SOLOBATTLE, {.playerName = "Tester",
                                              .dravelType = DRAVEL_TYPE::MERCENARY,
                                              .leaderCardId = kCard,
                                              .leaderCardFame = 12});
  EXPECT_TRUE(row->leaderCardIcon()->object()->activeSelf());
}

}  // namespace
