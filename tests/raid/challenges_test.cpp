/*
 * Drives the challenge list, the window for a cleared challenge and the battle drop list through
 * simulated touches, and reads back their sprites and labels. The windows get their data and
 * report their actions through static callbacks, which a test binds to a local or fixture object
 * before opening them. The list fixture also sets the clock, so that time limits count from a
 * known moment.
 */
#include "battle/windows/drop_list_item.h"
#include "raid/challenges/challenge_clear_window.h"
#include "raid/challenges/challenge_confirm_window.h"
#include "support/icon_test.h"

using namespace ui::cmn;

namespace {

const proto::RewardInfo kGold{.type = REWARD_TYPE::GOLD, .num = 500};

class Challenges : public IconTest {
 protected:
  static constexpr int32_t kNow = 1'700'000'000;

  Challenges() {
    Time::setVirtualDate(kNow);
    // The lambda reads the member when it is called, so a test may fill, replace or null data
    // after this point, as long as it does so before the window opens.
    ChallengeHost::show_data = bind(&m_screen, [this] { return data; });
  }

  Ref<CmnChallengeConfirmWindow> openList() {
    const auto window = create<CmnChallengeConfirmWindow>("Cmn_ChallengeConfirmWindow");
    window->Open();
    return window;
  }

  Ptr<proto::ChallengeShowReceiveData> data = makePtr<proto::ChallengeShowReceiveData>();
  Object m_screen;
};

TEST_F(Challenges, RowsShowTheirStateAndCountDownToTheirEnd) {
  data->infos = {{.is_clear = 1, .message = "Win"},
                 {.limit_time = kNow + 5, .message = "Hurry", .rewards = {kGold}}};
  const auto rows = openList()->getComponentsInChildren<CmnChallengeConfirmListItem>();
  ASSERT_EQ(rows.size(), 2u);
  // The middle number is the row's position plus one; the ending is 00 for a cleared challenge and
  // 01 for an open one.
  EXPECT_EQ(spriteOf(rows[0], "challengeNumberIcon"), "Cmn_ChallengeStar_01_00");
  EXPECT_EQ(spriteOf(rows[1], "challengeNumberIcon"), "Cmn_ChallengeStar_02_01");
  EXPECT_FALSE(shows(rows[0], "limitTimeLbl"));
  EXPECT_FALSE(shows(rows[1], "clearIcon"));
  EXPECT_EQ(rows[1]->getComponentsInChildren<CmnChallengeConfirmRewardIcon>().size(), 1u);
  // The limit starts five seconds ahead, so this label comes up about three seconds in and the
  // next one after five. The order of the two lines matters.
  player.sees("2s left");
  player.sees("Ended");
}

TEST_F(Challenges, OverABattleTheBackKeyReturnsToThePauseWindow) {
  data = nullptr;
  // With null data Open leaves the window closed, yet the same window opens normally once data is
  // there.
  const auto window = openList();
  EXPECT_FALSE(window->isOpen());

  data = makePtr<proto::ChallengeShowReceiveData>();
  int32_t pauses = 0, closes = 0;
  ChallengeHost::reopen_pause_window = bind(&m_screen, [&] { ++pauses; });
  window->onCloseCallback += [&] { ++closes; };
  for (int32_t opening = 0; opening < 2; ++opening) {
    window->Open();
    player.back();
    EXPECT_TRUE(isScreenFree());
  }
  EXPECT_EQ(pauses, 2);
  // The close callback is used up by the first closing, while the host's pause callback runs at
  // both.
  EXPECT_EQ(closes, 1);
}

TEST_F(Challenges, AHoldOpensARewardOnceButATapOrADragDoesNot) {
  data->infos = {{.message = "Win", .rewards = {kGold}}};
  std::vector<int32_t> opened;
  ChallengeHost::open_reward_window =
      bind(&m_screen, [&](const proto::RewardInfo& reward) { opened.push_back(reward.num); });
  const auto icon = openList()->getComponentInChildren<CmnChallengeConfirmRewardIcon>();
  player.tap(icon);
  player.drag(icon, {0, -60});
  // Checked before the hold, so that a reward opened by the tap or the drag can't be mistaken for
  // the hold's.
  EXPECT_THAT(opened, testing::IsEmpty());
  player.hold(icon);
  EXPECT_THAT(opened, testing::ElementsAre(500));
}

TEST_F(Challenges, ADragFromARewardScrollsTheList) {
  // Eight rows make the list long enough to scroll by the full 140.
  data->infos.assign(8, {.message = "Win", .rewards = {kGold}});
  const auto window = openList();
  const auto list = window->getComponentInChildren<ui::common::CtrlClip>();
  player.drag(window->getComponentInChildren<CmnChallengeConfirmRewardIcon>(), {0, 140});
  // Lets the list settle before its position is read; the tolerance of 2 allows for what remains.
  player.wait(0.5);
  EXPECT_NEAR(list->getScrollPos().y, 140, 2);
}

TEST_F(Challenges, TheClearWindowNumbersItsEntryAndRefusesAnEmptyOne) {
  results::ResultData result;
  const auto window = create<CmnChallengeClearWindow>("Cmn_WindowChallenge");
  EXPECT_FALSE(window->setReward(result, 0)) << "no challenge";
  result.challenge = {
      .rewards = {{.idx = 0}, {.idx = 2, .message = "Won in time", .reward = {{.reward = kGold}}}}};
  // The index is a position in rewards: -1 and 2 lie outside it, and entry 0 has no reward to
  // show.
  for (const int32_t index : {-1, 0, 2}) EXPECT_FALSE(window->setReward(result, index)) << index;
  EXPECT_FALSE(window->isValid());

  EXPECT_TRUE(window->setReward(result, 1));
  window->Open();
  // The number comes from the entry's idx plus one, not from its position: idx 2 at position 1
  // gives 03.
  EXPECT_EQ(spriteOf(window, "m_challenge_number"), "Cmn_ChallengeStar_03_00");
  player.tap("Won in time");
  player.waitFor(isScreenFree);
}

using Drops = IconTest;

TEST_F(Drops, OnlyAnItemTakesItsPictureFromTheItemTable) {
  // Both drops carry the same reward_typeid, so a difference between their pictures can come from
  // the type alone. The callback hands out a span over this vector, which must outlive the list's
  // use of it.
  const std::vector<proto::RewardInfo> drops = {
      {.type = REWARD_TYPE::ITEM, .num = 3, .reward_typeid = 1001},
      {.type = REWARD_TYPE::GOLD, .num = 70, .reward_typeid = 1001}};
  Object window;
  CmnWindowContinueListItem::rewardinfo_list = bind(&window, [&] { return std::span(drops); });
  const auto list = show<ui::common::DynamicList>("<Object><DropList/></Object>");
  list->setItemCount(2);
  // Seeing both counts first makes sure the rows exist before their icons are fetched by position.
  player.sees("×3");
  player.sees("×70");
  const auto icons = list->getComponentsInChildren<ui::common::ItemIcon10_00>();
  EXPECT_NE(pictureOf(icons.at(0)), pictureOf(icons.at(1)));
}

}  // namespace
