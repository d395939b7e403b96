/*
 * Runs the raid manager against the sandbox server and checks the boss tabs, the selection, solo
 * runs, deck limits and room requests. Some tests fill the tabs by hand through SetBossInfo;
 * others send a request, let finishRequests deliver the reply and read what the manager stored. A
 * solo run needs its steps in order: show the bosses, choose tab, group and difficulty, then
 * start, and only then continue or end. Injected faults stand in for a server's refusals and odd
 * replies, to tell what a failure keeps from what it drops.
 */
#include "raid/manager/team_bt_mgr.h"
#include "app/session/game_mgr.h"
#include "net/api/raid/battle_result.h"
#include "raid/rooms/battlesv_mgr.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/rewards.h"
#include "shared/global/const.h"
#include "shared/global/sv_time.h"
#include "shared/masterdata/card_tables.h"
#include "support/sandbox_test.h"

namespace {

using namespace proto;
using BOSS_TYPE = TeamBtMgr::BOSS_TYPE;

// Keeps the order of the list, which is what the tests of the key tab compare.
std::vector<int32_t> groupIds(const TeamBtMgr::BossList& list) {
  std::vector<int32_t> ids;
  for (const TeamBtBossData& entry : list) ids.push_back(entry.mp_group_info.boss_groupid);
  return ids;
}

TeamBattleBossGroupInfo group(int32_t id, std::vector<TeamBattleBossInfo> bosses) {
  return {.boss_groupid = id, .name = fmt::format("Group {}", id), .bosses = std::move(bosses)};
}

// An unlock_expire_time of 0 gives a boss that is still locked, a time ahead one that a key has
// opened until then. The buff id 1 is what marks it as a boss for a key.
TeamBattleBossInfo keyBoss(int32_t id, int32_t unlock_expire_time) {
  return {.bossid = id, .user_buff_id = {1}, .unlock_expire_time = unlock_expire_time};
}

// Each test gets a logged in player, the server clock at kStartTime and a manager in solo play. A
// test about rooms calls Initialize again with another mode.
class TeamBattles : public SandboxTest {
 protected:
  TeamBattles() {
    logInAsUser();
    SVTime::Instance()->SetTime(kStartTime);
    teams->Initialize(TeamBtMgr::PLAY_MODE::SOLO);
  }
  // The manager is a singleton, so it is dropped here to keep its tabs and selection out of the
  // next test.
  ~TeamBattles() override { TeamBtMgr::delete_(); }

  // Sends a request of the manager and gives the envelope that its callback heard.
  template <class Send>
  std::optional<CommonReceiveData> ask(Send send) {
    // Stays empty if the callback never runs, which tests use to tell an unanswered request from a
    // refused one. The callback writes to this local, so the reply has to arrive within
    // finishRequests.
    std::optional<CommonReceiveData> heard;
    send(bind(&listener, [&](const CommonReceiveData& cmndata) { heard = cmndata; }));
    finishRequests();
    return heard;
  }

  // Read from the server clock at each call, so times made from it follow a clock that a test has
  // moved.
  int32_t now() const { return static_cast<int32_t>(SVTime::Instance()->GetNow().unixSeconds()); }

  Object listener;
  // Set before the constructor's body runs, so the manager exists before the log in and the clock
  // are set up.
  Ref<TeamBtMgr> teams = TeamBtMgr::Instance();
};

TEST_F(TeamBattles, TheKeyTabPutsLockedGroupsLastAndAKeyBringsThemForward) {
  const int32_t later = now() + 3'600;
  // The first list fills the normal tab, the third the key tab and the fourth the event tab.
  teams->SetBossInfo(
      {group(1, {{.bossid = 11}})}, {},
      {group(7, {keyBoss(71, later)}), group(8, {keyBoss(81, 0)}), group(9, {keyBoss(91, later)})},
      {}, {});
  teams->SetBossType(BOSS_TYPE::KEY);
  // Group 8 is the only locked one and goes behind 9; the open groups keep the order they were
  // given in.
  EXPECT_EQ(groupIds(teams->mp_boss_list()), (std::vector{7, 9, 8}));
  EXPECT_TRUE(teams->mp_boss_list().back().mp_is_group_lock);
  EXPECT_TRUE(teams->mp_boss_list().back().mp_is_all_key_group);

  // The selection follows its group into the rebuilt tab.
  teams->SetBossSelectGroupIndex(2);
  // Only the changed boss is passed, and its id finds the group it belongs to. Index 2 was group 8
  // in the order 7, 9, 8; once open, it moves to index 1 and the selection goes with it.
  teams->UpdateBossInfo({keyBoss(81, later)});
  EXPECT_EQ(groupIds(teams->mp_boss_list()), (std::vector{7, 8, 9}));
  EXPECT_EQ(teams->mp_select_boss_group_index, 1);
  EXPECT_FALSE(teams->mp_boss_list().at(1).mp_is_group_lock);
}

// The stage list refreshes the locks of the key tab's entries as their time runs out; a key used
// afterwards sorts the tab by the locks as they stand.
TEST_F(TeamBattles, AKeyTabRebuiltAfterAnUnlockRanOutPutsThatGroupLast) {
  const int32_t later = now() + 3'600;
  // Group 9 comes first and is open for only a minute more, group 7 for an hour, and group 8 is
  // locked.
  teams->SetBossInfo({}, {},
                     {group(9, {keyBoss(91, now() + 60)}), group(7, {keyBoss(71, later)}),
                      group(8, {keyBoss(81, 0)})},
                     {}, {});
  teams->SetBossType(BOSS_TYPE::KEY);
  ASSERT_EQ(groupIds(teams->mp_boss_list()), (std::vector{9, 7, 8}));

  // Two minutes on, group 9's minute is over while group 7 still has most of its hour.
  SVTime::Instance()->SetTime(kStartTime + 120);
  // This refreshes the lock marks of the entries where they stand. The order changes only with the
  // rebuild in UpdateBossInfo, which has to put 9 last although it was given first.
  for (TeamBtBossData& entry : teams->mp_boss_list()) entry.UpdateLockInfo();
  teams->UpdateBossInfo({keyBoss(81, later)});
  EXPECT_EQ(groupIds(teams->mp_boss_list()), (std::vector{7, 8, 9}));
  EXPECT_TRUE(teams->mp_boss_list().back().mp_is_group_lock);
}

TEST_F(TeamBattles, SearchesSwitchToTheTabOfWhatTheyFind) {
  teams->SetBossInfo(
      {group(1, {{.bossid = 11}})}, {}, {},
      {group(5, {{.bossid = 51}}), group(6, {{.bossid = 61}, {.bossid = 62}, {.bossid = 63}})}, {});
  // Boss 63 is the third boss of the second event group, so the search has to set the tab, group
  // index 1 and difficulty index 2 together.
  ASSERT_TRUE(teams->SearchBossID(63));
  EXPECT_EQ(teams->mp_boss_type, BOSS_TYPE::EVENT);
  EXPECT_EQ(teams->mp_prev_boss_type, BOSS_TYPE::NORMAL);
  EXPECT_EQ(teams->mp_select_boss_group_index, 1);
  EXPECT_EQ(teams->mp_select_boss_diff_index, 2);
  EXPECT_EQ(teams->mp_select_boss_info->bossid, 63);
  EXPECT_TRUE(teams->eventHolding);

  // A search that finds nothing leaves the earlier selection alone.
  EXPECT_FALSE(teams->SearchBossID(99));
  EXPECT_EQ(teams->mp_select_boss_info->bossid, 63);
  // Group 1 of this tab has three bosses, so index 3 is one past its last. Both lookups answer an
  // index out of range with nothing.
  EXPECT_FALSE(teams->GetBossInfo(1, 3));
  EXPECT_FALSE(teams->GetBossGroupSelectIdx(-1));
}

TEST_F(TeamBattles, AnEntryOfAGroupReadsItsMarksAndTimer) {
  TeamBtBossData entry;
  // A group without bosses is refused.
  EXPECT_FALSE(entry.SetInfo(TeamBattleBossGroupInfo{.boss_groupid = 3}));

  ASSERT_TRUE(entry.SetInfo(
      group(1, {{.bossid = 1, .state = 2}, {.bossid = 2, .state = 0, .is_lock = 1}})));
  // The locked boss with state 0 does not make the group new, but it does keep the group from
  // counting as clear. With a single boss of state 2, as below, the group is clear.
  EXPECT_FALSE(entry.mp_is_new);
  EXPECT_FALSE(entry.mp_is_clear);
  // This group has no appear_end, so the timer has no limit and Update has nothing to report.
  EXPECT_FALSE(entry.mp_limit_timer->mp_is_time_limit);
  EXPECT_FALSE(entry.Update());

  TeamBattleBossGroupInfo timed = group(2, {{.bossid = 3, .state = 2}});
  timed.appear_end = now() + 90;
  // 17 is 16 + 1, two bits set, and two bonuses are read from it.
  timed.bonus_flag = 17;
  timed.bonus_end_time = now() + 30;
  ASSERT_TRUE(entry.SetInfo(timed));
  EXPECT_TRUE(entry.mp_is_clear);
  EXPECT_TRUE(entry.mp_limit_timer->mp_is_time_limit);
  EXPECT_FALSE(entry.mp_limit_timer->mp_is_time_out);
  EXPECT_EQ(entry.GetBonusInfos(),
            (std::vector{TeamBtBossData::BONUS_INFO::FAME_100, TeamBtBossData::BONUS_INFO::GOLD}));
  EXPECT_FALSE(entry.UpdateBonusInfo());
  // Passes both the end of the bonus at 30 seconds and that of the group at 90.
  stepSeconds(120);
  // True reports the change: the bonus has just run out, and its flag in the entry's own group is
  // cleared.
  EXPECT_TRUE(entry.UpdateBonusInfo());
  EXPECT_EQ(entry.mp_group_info.bonus_flag, 0);
  EXPECT_TRUE(entry.Update());
  EXPECT_TRUE(entry.mp_limit_timer->mp_is_time_out);
  // Update reports the time-out once. The timer stays timed out, but a second call finds no
  // change.
  EXPECT_FALSE(entry.Update());
}

TEST_F(TeamBattles, TheSoloShowFillsTheTabsAndAFailureKeepsThem) {
  const auto shown = ask([&](auto callback) { teams->TeamBattleSoloShowSend(callback); });
  ASSERT_TRUE(shown && shown->ok());
  EXPECT_FALSE(teams->bossList(BOSS_TYPE::NORMAL).empty());
  EXPECT_FALSE(teams->bossList(BOSS_TYPE::SPECIAL).empty());
  EXPECT_TRUE(teams->bossList(BOSS_TYPE::KEY).front().mp_is_group_lock);
  // Remembered to compare after the failures, since a tab that was emptied or refilled in part
  // would also differ.
  const auto normal = groupIds(teams->bossList(BOSS_TYPE::NORMAL));

  // An empty body and a positive code are failures; the callback hears them, the tabs stay.
  for (Fault fault : {Fault::body(""), Fault::refusal(static_cast<SV_ERR>(3))}) {
    // An injected fault answers one request, so it is set anew for each turn of the loop.
    server.inject("TeamBattleSoloShow", fault);
    const auto failed = ask([&](auto callback) { teams->TeamBattleSoloShowSend(callback); });
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->ok());
    EXPECT_EQ(groupIds(teams->bossList(BOSS_TYPE::NORMAL)), normal);
  }
}

TEST_F(TeamBattles, TheRankingAndTheWinningDecksOutAtOnceEachHearTheirOwnReply) {
  ask([&](auto callback) { teams->TeamBattleSoloShowSend(callback); });
  teams->SetBossType(BOSS_TYPE::NORMAL);
  teams->SetBossSelectGroupIndex(1);
  teams->SetBossSelectDiffIndex(0);
  ASSERT_TRUE(teams->mp_select_boss_info);

  // The stored flags are taken inside the callbacks, because the manager has to keep the data
  // before it calls back. Looking only after finishRequests would not show that order.
  bool ranks_heard = false, decks_heard = false;
  bool ranks_stored = false, decks_stored = false;
  teams->onDailyClearRankShowSend(bind(&listener, [&](const CommonReceiveData& cmndata) {
    ranks_heard = cmndata.ok();
    ranks_stored = teams->mp_dailyClearRankShowData != nullptr;
  }));
  // Sent before the first reply is in, so two requests with callbacks of their own are under way
  // together.
  teams->onTeamBattleClearDeckShowSend(bind(&listener, [&](const CommonReceiveData& cmndata) {
    decks_heard = cmndata.ok();
    decks_stored = teams->mp_clearDeckShowData != nullptr;
  }));
  finishRequests();
  EXPECT_TRUE(ranks_heard && ranks_stored);
  EXPECT_TRUE(decks_heard && decks_stored);
}

TEST_F(TeamBattles, AChallengeListIsKeptOnlyFromAnAcceptedReply) {
  const auto shown = ask([&](auto callback) { teams->ChallengeShowSend(1011, callback); });
  ASSERT_TRUE(shown && shown->ok());
  ASSERT_TRUE(teams->mp_challenge_show_data);
  EXPECT_FALSE(teams->mp_challenge_show_data->infos.empty());

  for (Fault fault : {Fault::refusal(SV_ERR::GENERIC), Fault::refusal(static_cast<SV_ERR>(3))}) {
    server.inject("ChallengeShow", fault);
    const auto refused = ask([&](auto callback) { teams->ChallengeShowSend(1011, callback); });
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->ok());
    // A refusal also drops the list that came before, unlike the deck limits and the score lineup,
    // which survive one.
    EXPECT_FALSE(teams->mp_challenge_show_data);
  }
}

// Once seen, a boss's challenges lose their "new" mark wherever the boss is listed.
TEST_F(TeamBattles, SeenChallengesAreNoLongerNewInTheListsOfTheBoss) {
  const TeamBattleBossInfo boss{
      .bossid = 11, .challenge = std::vector<ChallengeProgress>{{.num = 3, .is_new = 1}}};
  const TeamBattleBossInfo other{
      .bossid = 12, .challenge = std::vector<ChallengeProgress>{{.num = 2, .is_new = 1}}};
  teams->SetBossInfo({group(1, {boss, other})}, {}, {}, {}, {});
  teams->SetBossType(BOSS_TYPE::NORMAL);
  teams->SetBossSelectGroupIndex(0);
  // Selects by id within the group chosen above, which gives the manager a selected boss and a
  // selected group beside the entry in the tab.
  teams->SetBossSelectBossID(11);
  ASSERT_TRUE(teams->mp_select_boss_info && teams->mp_select_boss_group);

  // The boss is held in three places, as the selected boss, in the selected group and in the tab's
  // list, and the mark has to go from each. Clearing just one would bring it back when another is
  // shown.
  teams->ClearChallengeNew(11);
  const auto isNew = [](const TeamBattleBossInfo& shown) {
    return shown.challenge.value()[0].is_new;
  };
  EXPECT_EQ(isNew(*teams->mp_select_boss_info), 0);
  EXPECT_EQ(isNew(teams->mp_select_boss_group->bosses[0]), 0);
  const auto& listed = teams->bossList(BOSS_TYPE::NORMAL).at(0).mp_group_info.bosses;
  EXPECT_EQ(isNew(listed[0]), 0);
  EXPECT_EQ(isNew(listed[1]), 1) << "another boss keeps its mark";
}

// The key tab is rebuilt from its master list when a key is used; a seen mark stays seen.
TEST_F(TeamBattles, SeenKeyBossChallengesStayNotNewWhenTheKeyTabIsRebuilt) {
  TeamBattleBossInfo boss = keyBoss(71, now() + 3'600);
  boss.challenge = std::vector<ChallengeProgress>{{.num = 3, .is_new = 1}};
  teams->SetBossInfo({}, {}, {group(7, {boss})}, {}, {});
  teams->ClearChallengeNew(71);
  // Boss 99 is in no key group, so this update changes no boss and adds no group. It is only there
  // to make the tab be built again.
  TeamBattleBossInfo other = keyBoss(99, 0);
  teams->UpdateBossInfo({other});

  const auto& keys = teams->bossList(BOSS_TYPE::KEY);
  ASSERT_EQ(groupIds(keys), std::vector<int32_t>{7});
  EXPECT_EQ(keys.at(0).mp_group_info.bosses.at(0).challenge.value()[0].is_new, 0);
}

TEST_F(TeamBattles, ALairKeyUnlocksTheKeyBossUntilItsTimeIsOver) {
  ask([&](auto callback) { teams->TeamBattleSoloShowSend(callback); });
  // Takes away whatever the player holds of item 5001, so that the first try has nothing to pay
  // with. The condition skips the spending when there is none.
  server.edit([](sandbox::Call& call) {
    if (const int32_t keys = sandbox::itemCount(call, 5001)) sandbox::spendItem(call, 5001, keys);
  });
  const auto without = ask([&](auto callback) { teams->UserBuffExecSend(1, callback); });
  ASSERT_TRUE(without);
  // The refusal is checked by its code, so that a failure for some other reason does not pass for
  // the lack of a key.
  EXPECT_EQ(without->res_code, toInt(SV_ERR::ITEM_NOTENOUGH));

  server.edit([](sandbox::Call& call) {
    sandbox::grantReward(call, {REWARD_TYPE::ITEM, 1, 5001});
  });
  const auto used = ask([&](auto callback) { teams->UserBuffExecSend(1, callback); });
  ASSERT_TRUE(used && used->ok());
  // Read after the reply, since using the key rebuilds the tab and a reference taken earlier could
  // point into the old list.
  const TeamBtBossData& key = teams->bossList(BOSS_TYPE::KEY).front();
  EXPECT_FALSE(key.mp_is_group_lock);
  EXPECT_FALSE(TeamBattleBossInfoExtension::IsLock(&key.mp_group_info.bosses.front()));
  const double left =
      TeamBattleBossInfoExtension::GetRemainingTimeSpan(&key.mp_group_info.bosses.front())
          .TotalSeconds();
  // The unlock lasts an hour; the tolerance of 5 seconds leaves room for time that passes between
  // the reply and this check.
  EXPECT_NEAR(left, 3'600, 5);
}

TEST_F(TeamBattles, AStartWithOwnDecksAsPartnersNamesThePlayerAndTheRunEndsCleared) {
  ask([&](auto callback) { teams->TeamBattleSoloShowSend(callback); });
  teams->SetBossType(BOSS_TYPE::NORMAL);
  // After the stage quest's area.
  teams->SetBossSelectGroupIndex(1);
  teams->SetBossSelectDiffIndex(0);
  ASSERT_TRUE(teams->mp_select_boss_info);
  const int32_t bossid = teams->mp_select_boss_info->bossid;
  // The partners are asked for the selected boss, whose id is kept beside the list to tell which
  // boss it belongs to.
  const auto partners = ask([&](auto callback) { teams->TeamBattleSoloPartnerShowSend(callback); });
  ASSERT_TRUE(partners && partners->ok());
  EXPECT_EQ(teams->mp_solo_partner_show_data_boss_id, bossid);
  const PartnerInfo lender = teams->mp_solo_partner_show_data->dravels.at(1).partners.front();

  // Three partners go with the player's own deck: one lent by another player and two from the
  // player's other decks.
  std::vector<teamslpl::PartnerData> slots(3);
  slots[0] = {.partner = lender,
              .select_info = {.userid = lender.userid, .dravel_type = lender.dravel_type}};
  slots[1] = {.name = "Own Thief",
              .hp = 5'000,
              .leader_card = {.cardid = 10002001, .lv = 4},
              .select_info = {.userid = 0, .dravel_type = DRAVEL_TYPE::THIEF}};
  slots[2] = {.name = "Own Singer",
              .select_info = {.userid = 0, .dravel_type = DRAVEL_TYPE::SINGER}};
  // The sandbox knows the player's own decks by the player's id.
  const int32_t self = 1;
  // The own decks were written with a userid of 0 and get the player's id here, before the start
  // is sent.
  slots[1].select_info.userid = slots[2].select_info.userid = self;
  const auto started = ask([&](auto callback) {
    teams->TeamBattleSoloStartSend(DRAVEL_TYPE::MERCENARY, 0, slots, callback);
  });
  ASSERT_TRUE(started && started->ok());
  ASSERT_EQ(teams->mp_select_partner_list().size(), 3u);
  EXPECT_EQ(teams->mp_select_partner_list()[0].userid, lender.userid);
  // An own deck used as partner is marked MYSELF and keeps the leader card of its slot. It also
  // earns no fp, as the third slot shows.
  EXPECT_EQ(teams->mp_select_partner_list()[1].friend_state, FRIEND_STATE::MYSELF);
  EXPECT_EQ(teams->mp_select_partner_list()[1].leader_card.cardid, 10002001);
  EXPECT_EQ(teams->mp_select_partner_list()[2].get_fp, 0);
  EXPECT_GT(teams->mp_rookie_continue_max, 0);
  // The time of the start is the server's, taken from the reply.
  EXPECT_EQ(teams->mp_game_start_time, teams->mp_solo_start_data->start_time);
  EXPECT_GE(teams->mp_solo_start_data->battles.size(), 2u);

  // progress counts battles from 0, so a finished run ends on the index of its last battle, one
  // less than their number.
  const int32_t battles = static_cast<int32_t>(teams->mp_solo_start_data->battles.size());
  api().TeamBattleSoloEndSend({.progress = battles - 1, .is_clear = 1, .bossid = bossid});
  const auto ended = await(api().onTeamBattleSoloEnd);
  ASSERT_TRUE(ended.cmndata.ok());
  EXPECT_EQ(ended.data->is_clear, 1);
  EXPECT_FALSE(ended.data->clear_rewards.empty());
  // The end's reply does not renew the tabs here, so the bosses are asked for again before the
  // state is read.
  ask([&](auto callback) { teams->TeamBattleSoloShowSend(callback); });
  teams->SetBossType(BOSS_TYPE::NORMAL);
  // Group 1 and difficulty 0 are the ones chosen for the run above.
  EXPECT_EQ(teams->GetBossInfo(1, 0)->state, toInt(TEAMBATTLE_BOSS_STATE::CLEAR));
}

TEST_F(TeamBattles, AContinueSpendsTheRookieOnesFirstThenCoins) {
  ask([&](auto callback) { teams->TeamBattleSoloShowSend(callback); });
  teams->SetBossType(BOSS_TYPE::NORMAL);
  teams->SetBossSelectGroupIndex(1);
  teams->SetBossSelectDiffIndex(0);
  ASSERT_TRUE(ask([&](auto callback) {
                teams->TeamBattleSoloStartSend(DRAVEL_TYPE::MERCENARY, 0, callback);
              })->ok());
  int32_t before = 0;
  // Both purses are added up, so the check does not depend on which of them pays.
  server.edit([&](sandbox::Call& call) { before = call.user()->coin + call.user()->coin_free; });
  ASSERT_EQ(teams->mp_rookie_continue_remain, 1);
  // The party fell in the first battle; the manager hears the replies.
  const TeamBattleSoloContinueSendData fell_first{.pay_type = PAY_TYPE::COIN, .progress = 1};
  // Sent through the api and not through the manager, whose count of rookie continues still has to
  // fall from 1 to 0.
  api().TeamBattleSoloContinueSend(fell_first);
  ASSERT_TRUE(await(api().onTeamBattleSoloContinue).cmndata.ok());
  EXPECT_EQ(teams->mp_rookie_continue_remain, 0);
  // The same request again, now with no rookie continue left to use.
  api().TeamBattleSoloContinueSend(fell_first);
  ASSERT_TRUE(await(api().onTeamBattleSoloContinue).cmndata.ok());
  int32_t after = 0;
  server.edit([&](sandbox::Call& call) { after = call.user()->coin + call.user()->coin_free; });
  // Two continues were made but one price is gone, so the first was free.
  EXPECT_EQ(after, before - Const::COIN_USE_CONTINUE_COIN_NUM);

  // A boss that allows no continue refuses one.
  teams->SetBossType(BOSS_TYPE::SPECIAL);
  teams->SetBossSelectGroupIndex(0);
  teams->SetBossSelectDiffIndex(0);
  // Gives the player plenty of bp, so that the start is not turned down for want of it and the
  // refusal below concerns the continue alone.
  server.edit([](sandbox::Call& call) { call.user()->bp = call.user()->bp_max = 99; });
  ASSERT_TRUE(ask([&](auto callback) {
                teams->TeamBattleSoloStartSend(DRAVEL_TYPE::MERCENARY, 0, callback);
              })->ok());
  api().TeamBattleSoloContinueSend(fell_first);
  EXPECT_FALSE(await(api().onTeamBattleSoloContinue).cmndata.ok());
}

// An end that the server refuses leaves the run under way, so that the right end still pays; the
// turns of the run are counted from the player's log, where one entry may hold several turns.
TEST_F(TeamBattles, ARefusedEndKeepsTheRunAndTheTurnsComeFromTheLog) {
  ask([&](auto callback) { teams->TeamBattleSoloShowSend(callback); });
  teams->SetBossType(BOSS_TYPE::NORMAL);
  teams->SetBossSelectGroupIndex(1);
  teams->SetBossSelectDiffIndex(0);
  const int32_t bossid = teams->mp_select_boss_info->bossid;
  ASSERT_TRUE(ask([&](auto callback) {
                teams->TeamBattleSoloStartSend(DRAVEL_TYPE::MERCENARY, 0, callback);
              })->ok());
  const int32_t last = static_cast<int32_t>(teams->mp_solo_start_data->battles.size()) - 1;
  // Names a boss other than the one of the run, and is refused for it.
  api().TeamBattleSoloEndSend({.progress = last, .is_clear = 1, .bossid = bossid + 1});
  EXPECT_FALSE(await(api().onTeamBattleSoloEnd).cmndata.ok());
  // A story's battle given up names no boss: it is answered, clears nothing and ends no run.
  api().TeamBattleSoloEndSend({.progress = 0, .is_clear = 1, .bossid = 0});
  const auto unnamed = await(api().onTeamBattleSoloEnd);
  ASSERT_TRUE(unnamed.cmndata.ok());
  EXPECT_EQ(unnamed.data->is_clear, 0);
  EXPECT_TRUE(unnamed.data->result_rewards.empty());
  EXPECT_TRUE(unnamed.data->scene_transition.empty());

  std::string log;
  // Nine turns of three lines each go into one string, so counting the entries of input_cmd would
  // give 1 in place of 9.
  for (int turn = 0; turn < 9; ++turn) log += "turn_phase\nuser_phase\nuser_attack\n";
  api().TeamBattleSoloEndSend(
      {.progress = last, .is_clear = 1, .input_cmd = {log}, .bossid = bossid});
  const auto ended = await(api().onTeamBattleSoloEnd);
  ASSERT_TRUE(ended.cmndata.ok());
  EXPECT_EQ(ended.data->is_clear, 1);
  ASSERT_EQ(ended.data->challenge_results.size(), 3u);
  // The second challenge is the one judged by turns. It fails although the boss is beaten, and its
  // condition carries the 9 that were counted.
  const ChallengeResultInfo& in_turns = ended.data->challenge_results[1];
  EXPECT_EQ(in_turns.result_type, CHALLENGE_TYPE_RESULT::FAILED);
  ASSERT_FALSE(in_turns.conditions.empty());
  EXPECT_EQ(in_turns.conditions.front().param, 9);
}

TEST_F(TeamBattles, DeckLimitsWarnOnlyOfDecksThatFailEveryBossOfTheGroup) {
  // Allows two decks for each dravel type, indexes 0 and 1.
  gameMgr().setUserInfo(makePtr<UserInfo>(UserInfo{.deck_max_per_dravel = 2}));
  teams->SetBossInfo({group(1, {{.bossid = 11}, {.bossid = 12}})}, {}, {}, {}, {});
  // The last two numbers of a deck are its flags, and one 0 among them is enough for a warning.
  // Deck 0 has 0, 1 for boss 11 and 1, 0 for boss 12, so it fails both; deck 1 has 1, 1 for boss
  // 12.
  teams->mp_deckLimitShowData = makePtr<DeckLimitShowReceiveData>(DeckLimitShowReceiveData{
      .infos = {{.bossid = 11, .decks = {{DRAVEL_TYPE::THIEF, 0, 0, 1}}},
                {.bossid = 12,
                 .decks = {{DRAVEL_TYPE::THIEF, 0, 1, 0}, {DRAVEL_TYPE::THIEF, 1, 1, 1}}}}});
  EXPECT_TRUE(teams->isWarningDeckForDeckLimitInfo(11, DRAVEL_TYPE::THIEF, 0));
  // A NULL_ type or an index of -1 names no deck, and no deck gives no warning.
  EXPECT_FALSE(teams->isWarningDeckForDeckLimitInfo(11, DRAVEL_TYPE::NULL_, 0));
  EXPECT_FALSE(teams->isWarningDeckForDeckLimitInfo(11, DRAVEL_TYPE::THIEF, -1));
  // Deck 0 fails for boss 11 and for boss 12, the whole of the group, and so is warned of.
  EXPECT_TRUE(teams->isWarningDeckForDeckLimitBossGroup(1, DRAVEL_TYPE::THIEF, 0));
  // Deck 1 has no verdict for boss 11, so it is not warned of for the group.
  EXPECT_FALSE(teams->isWarningDeckForDeckLimitBossGroup(1, DRAVEL_TYPE::THIEF, 1));
  teams->clearDeckLimitInfo();
  EXPECT_FALSE(teams->isDeckLimitBoss(11));
}

// A refused deck limit request keeps the limits that came before and is told to the flow that
// waits; a refetch that nobody waits for keeps them too.
TEST_F(TeamBattles, ARefusedDeckLimitReplyKeepsTheLimitsAndIsTold) {
  const auto first = ask([&](auto callback) { teams->DeckLimitShowSend(callback); });
  ASSERT_TRUE(first && first->ok());
  // Shows that the sandbox sends a limit for boss 9001, without which the later checks could not
  // tell kept limits from none.
  ASSERT_TRUE(teams->isDeckLimitBoss(9001));
  server.inject("DeckLimitShow", Fault::refusal(SV_ERR::GENERIC, "Not now."));
  const auto refused = ask([&](auto callback) { teams->DeckLimitShowSend(callback); });
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->ok());
  EXPECT_TRUE(teams->isDeckLimitBoss(9001));
  server.inject("DeckLimitShow", Fault::refusal(SV_ERR::GENERIC, "Not now."));
  // An empty callback is allowed, and the refusal then has nobody to be told to.
  teams->DeckLimitShowSend({});
  finishRequests();
  EXPECT_TRUE(teams->isDeckLimitBoss(9001));
}

// A limit judges the cards that a deck holds: its empty slots refuse nothing.
TEST_F(TeamBattles, ADeckLimitJudgesTheCardsOfADeckAndNotItsEmptySlots) {
  // Leaves the player's first deck with one card, or with none for an id of 0, asks for the limits
  // anew and gives that deck's is_deck_ok for boss 9001. The result is -1 if the boss has no limit
  // or the deck is not in it, which matches neither expected verdict.
  const auto verdictWith = [&](int64_t uniqid) {
    DRAVEL_TYPE type{};
    int32_t idx = 0;
    server.edit([&](sandbox::Call& call) {
      DeckInfo& deck = *call.state<sandbox::Collection>().decks.front();
      // Sets every slot to 0, so no card from before can sway the verdict.
      deck.card_uniqid.assign(Const::BATTLE5_CARD_DECK_MAX, 0);
      deck.card_uniqid.front() = uniqid;
      // The reply names decks by type and index, so both are noted for the search below.
      std::tie(type, idx) = std::tuple(deck.dravel_type, deck.idx);
    });
    EXPECT_TRUE(ask([&](auto callback) { teams->DeckLimitShowSend(callback); }));
    const auto limit = teams->getDeckLimitInfo(9001);
    if (!limit) return -1;
    for (const DeckLimitDeckInfo& deck : limit->decks) {
      if (deck.dravel_type == type && deck.idx == idx) return static_cast<int32_t>(deck.is_deck_ok);
    }
    return -1;
  };
  // A deck of empty slots alone passes.
  EXPECT_EQ(verdictWith(0), 1);

  int32_t rare_above = 0;
  for (const auto& [id, row] : server.realm().table<CardDataContainer>().datacontainer()) {
    // Looks for a card above RARE that is not stacked, since the test needs a copy with an id of
    // its own. Any such card will do; the last one found is used.
    if (!row->is_stack && row->rarity > toInt(RARITY::RARE)) rare_above = id;
  }
  ASSERT_NE(rare_above, 0);
  int64_t uniqid = 0;
  // The player is given the card first, because a deck holds the ids of owned copies and not card
  // ids.
  server.edit([&](sandbox::Call& call) { uniqid = sandbox::addCard(call, rare_above)->uniqid; });
  EXPECT_EQ(verdictWith(uniqid), 0);
}

// A refused card list answers its asker; a new ask then hears its list.
TEST_F(TeamBattles, ARefusedDeckLimitCardListIsToldToItsAsker) {
  std::vector<bool> heard;
  const auto listen = [&] {
    // This callback takes the reply's data beside the envelope, so ask() does not fit and the
    // outcomes are gathered in a list.
    return bind(&listener,
                [&](const CommonReceiveData& cmndata, const DeckLimitCardShowReceiveData&) {
                  heard.push_back(cmndata.ok());
                });
  };
  server.inject("DeckLimitCardShow", Fault::refusal(SV_ERR::GENERIC, "Not now."));
  teams->DeckLimitCardShowSend(9001, listen());
  finishRequests();
  EXPECT_EQ(heard, std::vector<bool>{false});
  teams->DeckLimitCardShowSend(9001, listen());
  finishRequests();
  // The second ask adds one answer and no more, so the refused asker is not called again with the
  // new list.
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

}  // namespace

namespace {

// The battle that a solo start reply describes carries each wave's drops, talks and play logs,
// the commanders' starting gauge and the avatar to the battle.
TEST_F(TeamBattles, TheStartReplysWavesAndGaugeReachTheBattlesSetUp) {
  // The reply is put together by hand and handed to the manager, so the set-up is tested without a
  // request.
  auto start = makePtr<TeamBattleSoloStartReceiveData>();
  start->seed = 9;
  // The first wave carries drops, a talk and play logs, the second just its party and enemy type.
  // This shows that nothing spills over from one wave to the next.
  start->battles = {{.enemy_partyid = 101,
                     .drop = {{.enemy_idx = 1, .drops = {{.type = REWARD_TYPE::GOLD, .num = 5}}}},
                     .talk_infos = {{.talkid = 3, .script_name = "hello"}},
                     .play_logs = {"a", "b", "c", "d"}},
                    {.enemy_partyid = 102, .enemy_type = toInt(ENEMY_TYPE::BOSS)}};
  start->burst_gauge_initial = 40;
  start->is_active_only_burst_gauge_initial = 1;
  start->avatar.costumeid = 12;
  start->cost_initial = 0;
  start->hold_max = 2;
  teams->mp_solo_start_data = start;
  const battle::BattleSetup setup = teams->battleSetup(true);
  ASSERT_EQ(setup.waves.size(), 2u);
  EXPECT_EQ(setup.waves[0].drops.at(0).enemy_idx, 1);
  EXPECT_EQ(setup.waves[0].talks.at(0).script_name, "hello");
  EXPECT_EQ(setup.waves[0].play_logs.at(3), "d");
  EXPECT_EQ(setup.waves[1].enemy_type, ENEMY_TYPE::BOSS);
  EXPECT_TRUE(setup.waves[1].drops.empty());
  EXPECT_EQ(setup.burst_gauge_initial, 40);
  // The reply holds this flag as a number, and 1 becomes true in the set-up.
  EXPECT_TRUE(setup.is_active_only_burst_gauge_initial);
  EXPECT_EQ(setup.avatar.value().costumeid, 12);
  // The reply's starting cost is the commanders' as it stands, a cost of none included.
  EXPECT_EQ(setup.cost_initial, 0);
  EXPECT_EQ(setup.hold_max, 2);
}

}  // namespace

namespace {

// Builds the JSON of a room search with no rooms or groups in it. search_datas goes in as it
// stands and so has to be valid JSON already; the doubled braces are how fmt writes a single one.
std::string searchReply(std::string_view search_datas, int32_t limit) {
  return fmt::format(R"({{"rooms":[],"search_datas":{},"normal_groups":[],"special_groups":[],)"
                     R"("key_groups":[],"event_groups":[],"reserve_roomid":0,)"
                     R"("reserve_limit_time":{},"retry_interval":500,"auto_search_time":30}})",
                     search_datas, limit);
}

// A boss's info asked for while that of another is still out opens once, with its own lineup.
TEST_F(TeamBattles, TwoLineupsOutAtOnceAnswerOnlyTheLastWithItsOwnReply) {
  ask([&](auto callback) { teams->TeamBattleSoloShowSend(callback); });
  teams->SetBossType(BOSS_TYPE::NORMAL);
  teams->SetBossSelectGroupIndex(1);
  teams->SetBossSelectDiffIndex(0);
  ASSERT_TRUE(teams->mp_select_boss_info);
  const int32_t bossid = teams->mp_select_boss_info->bossid;

  // The fault answers the first of the two requests with a score of 7, while the second gets the
  // sandbox's own lineup with 0. The score therefore tells whose reply was heard.
  server.inject("TeamBattleScoreRewardLineup", Fault::body(R"({"high_score":7})"));
  std::vector<int64_t> heard;
  const auto hear = bind(&listener, [&](const CommonReceiveData&) {
    // Reads the manager's stored lineup at the moment of the call, so a reply stored too late or
    // from the other request would show.
    heard.push_back(teams->mp_score_reward_lineup_data->high_score);
  });
  teams->TeamBattleScoreRewardLineup(bossid, hear);
  teams->TeamBattleScoreRewardLineup(bossid, hear);
  finishRequests();
  // One entry for two requests: the first asker is passed over, and the 0 belongs to the second
  // reply.
  EXPECT_EQ(heard, std::vector<int64_t>{0});
}

// A refused lineup is told to its asker and leaves the last one that came.
TEST_F(TeamBattles, ARefusedLineupKeepsTheLastOne) {
  server.inject("TeamBattleScoreRewardLineup", Fault::body(R"({"high_score":7})"));
  const auto first = ask([&](auto callback) { teams->TeamBattleScoreRewardLineup(1, callback); });
  ASSERT_TRUE(first && first->ok());
  server.inject("TeamBattleScoreRewardLineup", Fault::refusal(SV_ERR::GENERIC, "Not now."));
  const auto second = ask([&](auto callback) { teams->TeamBattleScoreRewardLineup(2, callback); });
  ASSERT_TRUE(second);
  EXPECT_FALSE(second->ok());
  // The 7 came with the first lineup and outlives the refusal of the second.
  EXPECT_EQ(teams->mp_score_reward_lineup_data->high_score, 7);
}

// A refused challenge list is told to its asker and stores no blank list in place of the targets.
// Later searches may leave out the choices that the first one brought, and then the search window
// has nothing to rebuild; a refusal changes nothing.
TEST_F(TeamBattles, ASecondSearchKeepsTheChoicesOfTheFirst) {
  teams->Initialize(TeamBtMgr::PLAY_MODE::ROOM_ENTER);
  // The first search brings one choice and a limit of 90. The second brings an empty list and 60,
  // so what is kept and what is renewed can be told apart.
  server.inject("TeamBattleMultiRoomSearch",
                Fault::body(searchReply(R"([{"searchid":2,"name":"Any"}])", 90)));
  const auto first =
      ask([&](auto callback) { teams->TeamBattleMultiRoomSearchSend({}, callback); });
  ASSERT_TRUE(first && first->ok());
  EXPECT_TRUE(teams->mp_is_multi_search_data);
  server.inject("TeamBattleMultiRoomSearch", Fault::body(searchReply("[]", 60)));
  const auto second =
      ask([&](auto callback) { teams->TeamBattleMultiRoomSearchSend({}, callback); });
  ASSERT_TRUE(second && second->ok());
  // The flag speaks of the last reply alone: it falls when that reply brings no choices, although
  // the earlier ones are still stored.
  EXPECT_FALSE(teams->mp_is_multi_search_data);
  ASSERT_EQ(teams->mp_multi_search_data->search_datas.size(), 1u);
  EXPECT_EQ(teams->mp_multi_search_data->search_datas[0].name, "Any");
  // Only the choices are carried over; the rest of the second reply takes effect.
  EXPECT_EQ(teams->mp_reserve_limit_time, 60);

  server.inject("TeamBattleMultiRoomSearch", Fault::refusal(static_cast<SV_ERR>(3)));
  ask([&](auto callback) { teams->TeamBattleMultiRoomSearchSend({}, callback); });
  EXPECT_EQ(teams->mp_reserve_limit_time, 60);
  // The replies listed no rooms, so even index 0 selects nothing.
  EXPECT_FALSE(teams->SetRoomIdx(0));
}

// A room reply that names no room server cannot be read: its asker is not answered, and the room
// server of before is kept.
TEST_F(TeamBattles, ARoomReplyWithoutItsRoomServerCannotBeRead) {
  expectError("battlesv is missing");
  teams->Initialize(TeamBtMgr::PLAY_MODE::ROOM_CREATE);
  // The requests work on a chosen boss and a chosen room, so both are set by hand. The room server
  // is set too, to see that it stays.
  teams->mp_select_boss_info = TeamBattleBossInfo{.bossid = 11};
  teams->mp_select_room_info = TeamBattleRoomInfo{.roomid = 5};
  teams->mp_battlesv = {.host = "rooms.example", .port = 7000};
  // Creating and entering a room read the same kind of reply, so both go through the same checks.
  const std::pair<std::string_view, std::function<void(TeamBtMgr::RecvCallback)>> requests[] = {
      {"TeamBattleMultiRoomCreate",
       [&](auto callback) {
         teams->TeamBattleMultiRoomCreateSend(DRAVEL_TYPE::THIEF, 0, callback);
       }},
      {"TeamBattleMultiRoomEnter",
       [&](auto callback) { teams->TeamBattleMultiRoomEnterSend(callback); }},
  };
  for (const auto& [name, send] : requests) {
    SCOPED_TRACE(name);
    // The body carries a flag but no battlesv. The flag has to stay unset in the manager, which
    // shows that no part of such a reply is taken over.
    server.inject(std::string(name), Fault::body(R"({"is_unlimited_free_continue":1})"));
    // ask() gives nothing here because the callback was never called; a refusal would have given
    // an envelope that is not ok.
    EXPECT_FALSE(ask(send));
    EXPECT_EQ(teams->mp_battlesv.host, "rooms.example");
    EXPECT_FALSE(teams->mp_is_unlimited_free_continue);
  }
}

TEST_F(TeamBattles, AConnectionInSoloPlayIsRefusedWithoutARoomSession) {
  // Starts as true, so that the false below can only come from the callback.
  bool heard = true;
  teams->BattleSvConnect(bind(&listener, [&](bool connected) { heard = connected; }), false);
  // Nothing is waited for: the answer comes within the call itself.
  EXPECT_FALSE(heard);
  EXPECT_FALSE(BattlesvMgr::getInstance());
}

// A room request without a link answers its caller at once, as a link that failed, and the player
// is sent back to the title.
TEST_F(TeamBattles, ARoomRequestWithoutALinkIsAnsweredAtOnce) {
  // The mode allows rooms but no connection was made, so it is the lack of a link that decides the
  // answers.
  teams->Initialize(TeamBtMgr::PLAY_MODE::ROOM_ENTER);
  std::vector<TeamBtMgr::RoomAnswer> heard;
  const auto hear = [&] {
    return bind(&listener, [&](TeamBtMgr::RoomAnswer answer) { heard.push_back(answer); });
  };
  teams->BattleSvRoomEnterRequest(hear());
  teams->BattleSvRoomCreateRequest(hear());
  // Both answers are in without a step or a wait, one for each request.
  ASSERT_EQ(heard.size(), 2u);
  for (const TeamBtMgr::RoomAnswer& answer : heard) EXPECT_EQ(answer.res_code, -1);
}

}  // namespace
