/*
 * Drives the present box from the player's side, through taps and texts on the screen, against a
 * sandbox server whose state and replies the tests can change. A test first fills the box on the
 * server, then launches into the present scene, so the client's first list already holds what was
 * put there. Takes then go out from the screen's buttons or straight from PresentMgr, and the
 * outcome is read from messages, the counter, the user's totals and the server's request log.
 * Faults queued with inject() must be in place before the request they are meant for is sent.
 */
#include "sandbox/server/handlers/presents.h"

#include <ranges>

#include "sandbox/server/handlers/login_bonus.h"
#include "shared/text/str_table.h"
#include "shop/presents/present_mgr.h"
#include "support/app_test.h"
#include "ui/dialogs/message_windows.h"

namespace {

using enum REWARD_TYPE;
using sandbox::kDaySeconds;

constexpr char kThanks[] = "Received with thanks!";
constexpr int32_t kCard = 10011001;

class PresentsJourney : public AppTest {
 protected:
  // Listed in this order, in place of the welcome gifts.
  void openWith(std::vector<proto::RewardInfo> rewards) {
    createUser();
    server.edit([&](sandbox::Call& call) {
      // The box is emptied before anything is sent, so counters such as "2 / 500" count only the
      // rewards passed in.
      call.state<sandbox::PresentBox>() = {};
      // The box lists the latest arrival first. Sending the rewards from last to first therefore
      // puts the first one at the top, where Target("Receive").nth(0) finds it.
      for (const auto& each : rewards | std::views::reverse)
        sandbox::sendPresent(call, each, "For you.");
    });
    launchInto(SCENE_PRESENT);
  }

  void dismiss(std::string_view message) {
    player.sees(message);
    player.wait(1);
    player.tapScreen();
    player.doesNotSee(message);
  }

  // Each tap flips a kind, and flips applied with "OK" last until the next opening, so the same
  // call made twice restores the list. The button must close the window, since the "Today only"
  // entry has to be gone at the end.
  void toggleFilter(std::initializer_list<const char*> kinds, const char* button) {
    player.tap("Filter");
    for (const char* kind : kinds) player.tap(kind);
    player.screenshot("present_filter");
    player.tap(button);
    player.doesNotSee("Today only");
  }
};

TEST_F(PresentsJourney, TheWelcomeGiftsAreTakenAndKept) {
  launchInto(SCENE_HOME);
  player.tap("Presents");
  waitForScene(SCENE_PRESENT);
  // A copy, not the pointer: the takes below change the client's user, and the sums need the
  // figures from before them.
  const proto::UserInfo before = *gameMgr().user_info();
  player.sees("13 / 500");
  player.wait(1);
  player.screenshot("present_box");

  player.hold(Target("Reward").nth(1));
  player.sees("Opens a special lair");
  player.screenshot("present_details");
  player.tap("Close");

  player.tap(Target("Receive").nth(0));
  player.sees("Daily: take a present");
  player.wait(0.5);
  player.screenshot("present_received");
  dismiss(kThanks);
  EXPECT_EQ(gameMgr().user_info()->gold, before.gold + 10'000);

  // Cancelled, the flip of "Cards" must be dropped, or it would still count when the next call
  // opens the filter and flips only the other two kinds.
  toggleFilter({"Cards"}, "Cancel");
  player.sees("A volunteer");
  toggleFilter({"Today only", "Others"}, "OK");
  player.doesNotSee("Day Pass");
  player.tap("Receive All");
  dismiss(kThanks);
  player.sees("There are no presents to show.");
  // The counter tells what the box holds, not what the filter shows: 13, less the single take,
  // less the one present that passed the filter, leaves 11 behind an empty list.
  player.sees("11 / 500");
  EXPECT_FALSE(player.canSee("Receive All"));
  player.screenshot("present_filtered_out");

  // Flips the same two kinds back, so that the next "Receive All" reaches the 11 presents that
  // were hidden.
  toggleFilter({"Today only", "Others"}, "OK");
  player.tap("Receive All");
  dismiss(kThanks);
  player.sees("New special honor: Friend of the Citadel");
  EXPECT_FALSE(player.canSee("Filter"));
  // Compared as a whole: both low bits are set and no other.
  EXPECT_EQ(gameMgr().navi_unlock_flag, 0b11);
  player.tap("History");
  player.sees("A second navigator");
  player.wait(1);
  player.screenshot("present_history");

  // After a restart the totals and the history have to come from the server, which shows that the
  // takes were kept there and not only in the client's memory.
  quit();
  launchInto(SCENE_PRESENT);
  player.sees("0 / 500");
  const proto::UserInfo after = *gameMgr().user_info();
  // Still only the 10,000 of the first take: the other twelve gifts held no gold, and nothing was
  // credited twice.
  EXPECT_EQ(after.gold, before.gold + 10'000);
  EXPECT_EQ(after.coin_free, before.coin_free + 400);
  EXPECT_EQ(after.card_num, before.card_num + 1);
  EXPECT_EQ(after.sphr_num, before.sphr_num + 1);
  EXPECT_EQ(after.buddy_num, before.buddy_num + 1);
  player.tap("History");
  player.sees("A second navigator");
  player.tap("Presents");
  player.tap("Back");
  waitForScene(SCENE_HOME);
}

TEST_F(PresentsJourney, ARowTellsItsAgeAndTheExpiredAreGone) {
  createUser();
  server.edit([](sandbox::Call& call) {
    // The age is turned into a sending time relative to the server's clock. A limit of 0 means
    // that the parcel does not expire.
    const auto parcel = [&](int64_t id, int32_t age, int32_t limit) {
      return sandbox::PresentBox::Parcel{id, call.now - age, limit, {GOLD, 1}};
    };
    // Ages are rounded down to the largest whole unit: 5 seconds give 0m, a day less a minute is
    // 23 hours and 59 minutes and gives 23h, a full day gives 1d. The fourth parcel's limit is the
    // present moment, which already counts as expired, so three remain.
    call.state<sandbox::PresentBox>().waiting = {parcel(1, 5, 0), parcel(2, kDaySeconds - 60, 0),
                                                 parcel(3, kDaySeconds, 0), parcel(4, 9, call.now)};
  });
  launchInto(SCENE_PRESENT);
  for (const char* text : {"0m ago", "23h ago", "1d ago", "3 / 500"}) player.sees(text);
  EXPECT_FALSE(player.canSee("Expires"));
}

TEST_F(PresentsJourney, WhatDoesNotFitStaysInTheBox) {
  openWith({{CARD, 1, kCard}, {GOLD, 5}});
  // Done after the launch, on the server's user: with the limit lowered to the cards already held,
  // the next card has no room.
  server.edit([](sandbox::Call& call) { call.user()->card_max = call.user()->card_num; });
  player.tap(Target("Receive").nth(0));
  dismiss("You have no room for that.");
  // The gold fits and the card does not, which makes this a partial take. The second "Receive All"
  // finds only the card and so receives nothing.
  player.tap("Receive All");
  dismiss("Some presents stayed in the box");
  player.tap("Receive All");
  dismiss("Nothing could be received.");
  player.sees("1 / 500");
}

TEST_F(PresentsJourney, ASharedAccountIsAskedAboutCrystalsUntilItAgrees) {
  openWith({{COIN, 1}, {COIN, 2}, {GOLD, 5}});
  gameMgr().isMultideviceShare = true;
  player.tap(Target("Receive").nth(0));
  player.sees("Receive them now?");
  // For a single take the right button declines, and no request may leave the client.
  player.tap("rightButton");
  player.doesNotSee("Receive them now?");
  EXPECT_EQ(std::ranges::count(server.requests, "PresentBoxRecv"), 0);

  player.tap("Receive All");
  // For "Receive All" the same button only leaves the crystals out: the gold is taken, and the two
  // COIN presents remain.
  player.tap("rightButton");
  dismiss(kThanks);
  player.sees("2 / 500");

  player.tap(Target("Receive").nth(0));
  player.tap("OK");
  dismiss(kThanks);
  // Having agreed once, the player is not asked again: the thanks follow the tap directly.
  player.tap("Receive");
  dismiss(kThanks);
  player.sees("0 / 500");
}

// Taking all waits for a take that is on its way: nothing is sent twice.
TEST_F(PresentsJourney, TakingAllStartsNothingWhileATakeIsOnItsWay) {
  openWith({{GOLD, 5}, {GOLD, 7}});
  // Waits for the list to arrive, since front() below needs a present in it.
  player.sees("2 / 500");
  const Ref<PresentMgr> presents = ServiceLocator<PresentMgr>::Instance();
  for (const char* request : {"PresentBoxRecv", "PresentBoxMultiRecv2"}) {
    // The late reply keeps the manager busy long enough for the second call to meet a take under
    // way. The single take goes first and leaves one present for the round that takes all.
    server.inject(request, Fault::delay(1));
    // Compared as a string_view, because two const char pointers would be compared by address.
    if (request == std::string_view("PresentBoxRecv")) {
      EXPECT_TRUE(presents->PresentBoxRecvSend(presents->GetPresentList().front().presentid, {}));
    } else {
      EXPECT_TRUE(presents->PresentBoxRecvMultiSend({}));
    }
    EXPECT_FALSE(presents->PresentBoxRecvMultiSend({})) << request;
    player.waitFor([&] { return !presents->is_busy(); });
  }
  // The count matches whole names, so the two kinds of request are told apart.
  EXPECT_EQ(std::ranges::count(server.requests, "PresentBoxRecv"), 1);
  EXPECT_EQ(std::ranges::count(server.requests, "PresentBoxMultiRecv2"), 1);
}

// A take agreed to after another has started is not sent beside it.
TEST_F(PresentsJourney, ATakeAgreedToWhileAnotherIsOnItsWayStartsNothing) {
  openWith({{COIN, 1}, {GOLD, 5}});
  gameMgr().isMultideviceShare = true;
  player.sees("2 / 500");
  const Ref<PresentMgr> presents = ServiceLocator<PresentMgr>::Instance();
  const auto listed = presents->GetPresentList();
  ASSERT_EQ(listed.size(), 2U);
  // Found by reward type, so the test does not depend on the order of the list.
  const int64_t crystals =
      listed.at(0).reward.type == COIN ? listed.at(0).presentid : listed.at(1).presentid;
  const int64_t gold =
      listed.at(0).reward.type == COIN ? listed.at(1).presentid : listed.at(0).presentid;
  // True here means only that the question was opened: no request is out yet, which is why the
  // take of the gold below can still start.
  EXPECT_TRUE(presents->PresentBoxRecvSend(crystals, {}));
  player.sees("Receive them now?");
  server.inject("PresentBoxRecv", Fault::delay(1));
  EXPECT_TRUE(presents->PresentBoxRecvSend(gold, {}));
  ASSERT_TRUE(presents->is_busy());
  // The screen is walled while a take is on its way: the confirmation is answered beneath it.
  const auto confirmation = SceneObject::findComponent<ui::cmn::CmnWindow02>();
  ASSERT_TRUE(confirmation);
  confirmation->OnLeftButton();
  player.waitFor([&] { return !presents->is_busy(); });
  // Leaves time for a wrongly sent second request to reach the log before it is counted.
  player.wait(1);
  EXPECT_EQ(std::ranges::count(server.requests, "PresentBoxRecv"), 1);
}

TEST_F(PresentsJourney, HonorsAreToldInTheirOrder) {
  // The same honor twice: the first is new, and the second is then already held.
  openWith({{HONOR, 1, 1004}, {HONOR, 1, 1004}, {HONOR, 1, 4002}});
  player.tap("Receive All");
  dismiss(kThanks);
  player.sees("New honor: Dauntless");
  dismiss("You already hold this honor:");
  player.sees("New special honor: Keeper");
  player.tap("History");
}

TEST_F(PresentsJourney, AFailedListIsAnErrorAndNoEmptyBox) {
  // Queued before openWith(), whose launch asks for the list.
  server.inject("PresentBoxShow", Fault::refusal(SV_ERR::GENERIC, "The post office is shut."));
  openWith({{GOLD, 5}});
  player.sees("The post office is shut.");
  player.wait(1);
  EXPECT_FALSE(player.canSee("There are no presents"));
  player.tapScreen();
  waitForScene(SCENE_HOME);
}

TEST_F(PresentsJourney, AReplyWithoutABodyChangesNothing) {
  openWith({{GOLD, 5}});
  const int32_t gold = gameMgr().user_info()->gold;
  server.inject("PresentBoxRecv", Fault::body(""));
  player.tap("Receive");
  // Nothing is expected to appear, so there is no text to wait for, and a fixed time has to pass
  // instead.
  player.wait(2);
  EXPECT_FALSE(player.canSee(kThanks));
  EXPECT_EQ(gameMgr().user_info()->gold, gold);
  EXPECT_EQ(ServiceLocator<PresentMgr>::Instance()->PresentTotalCount(), 1);
}

TEST_F(PresentsJourney, AutomaticFusionIsToldAndMarkedInTheHistory) {
  openWith({{CARD, 1, kCard}});
  // One reward stands against two ids, though the box holds a single present: the card must be
  // marked in the history all the same.
  proto::PresentTakeInfo reply{.user = gameMgr().user_info(),
                               .result_rewards = {{.auto_fusion_used = 1}},
                               .presentid = {1, 99}};
  reply.auto_fusion_result.emplace_back().is_gold_not_enough = 1;
  server.inject("PresentBoxRecv", Fault::body(toJson(reply)));
  player.tap("Receive");
  player.sees("You lacked the gold to fuse the card.");
  dismiss("The card went into automatic fusion.");
  player.tap("History");
  player.sees("Used as material");
}

// A take answered while the results of another are shown waits for them: each take's fusion and
// love-up are told whole, in turn.
TEST_F(PresentsJourney, TheAutomaticResultsOfQuickTakesAreToldInTurn) {
  openWith({{CARD, 1, kCard}, {CARD, 1, kCard}});
  const Ref<PresentMgr> presents = ServiceLocator<PresentMgr>::Instance();
  const auto listed = presents->GetPresentList();
  ASSERT_EQ(listed.size(), 2U);
  // Queues the reply for one take. Replies are used up in the order they were queued, so the calls
  // must follow the order of the takes.
  const auto answer = [&](int64_t presentid, int32_t new_lv, int32_t new_love) {
    proto::PresentTakeInfo reply{.user = gameMgr().user_info(),
                                 .result_rewards = {{.reward = {CARD, 1, kCard}}},
                                 .presentid = {presentid}};
    auto& fusion = reply.auto_fusion_result.emplace_back();
    fusion.notify_type = AUTO_FUSION_NOTIFY_TYPE::ON;
    fusion.card.emplace_back().exp_up = {{.old_lv = 3, .new_lv = new_lv}};
    auto& love = reply.auto_loveup_result.emplace_back();
    love.notify_type = AUTO_FUSION_NOTIFY_TYPE::ON;
    love.card.emplace_back().love_up = {{.old_love = 20, .new_love = new_love}};
    server.inject("PresentBoxRecv", Fault::body(toJson(reply)));
  };
  answer(listed.at(0).presentid, 9, 60);
  answer(listed.at(1).presentid, 8, 50);
  // Waits only for the reply, not for its windows to close, so the second take is answered while
  // the first one's results are still on the screen.
  for (const proto::PresentBoxInfo& present : listed) {
    EXPECT_TRUE(presents->PresentBoxRecvSend(present.presentid, {}));
    player.waitFor([&] { return !presents->is_busy(); });
  }
  // Both results of the first take come before those of the second. Grouped by kind instead, "Lv 3
  // to 8" would come before "Love 20% to 60%".
  for (const char* told : {"Lv 3 to 9", "Love 20% to 60%", "Lv 3 to 8", "Love 20% to 50%"}) {
    player.sees(told);
    player.wait(0.5);
    player.tap(StrTable::format(StrTable::COMMON, 0, 12));
    player.doesNotSee(told);
  }
}

TEST_F(PresentsJourney, OnlyThePresentsThatWentIntoFusionAreMarked) {
  openWith({{GOLD, 5}, {CARD, 1, kCard}});
  std::vector<int64_t> ids;
  for (const auto& present : ServiceLocator<PresentMgr>::Instance()->GetPresentList())
    ids.push_back(present.presentid);
  ASSERT_EQ(ids.size(), 2U);
  // The rewards run card then gold, while the ids follow the list, gold then card. Marks matched
  // by position would land on the gold, so they have to follow the reward itself.
  proto::PresentTakeInfo reply{
      .user = gameMgr().user_info(),
      .result_rewards = {{.reward = {CARD, 1, kCard}, .auto_fusion_used = 1},
                         {.reward = {GOLD, 5}}},
      .presentid = ids};
  server.inject("PresentBoxMultiRecv2", Fault::body(toJson(reply)));
  player.tap("Receive All");
  dismiss("Some cards went into automatic fusion.");
  std::vector<std::pair<REWARD_TYPE, int8_t>> marks;
  for (const auto& taken : ServiceLocator<PresentMgr>::Instance()->GetHistoryList())
    marks.emplace_back(taken.reward.type, taken.auto_fusion_used);
  EXPECT_THAT(
      marks, testing::UnorderedElementsAre(std::pair(CARD, int8_t{1}), std::pair(GOLD, int8_t{0})));
}

}  // namespace
