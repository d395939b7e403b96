/*
 * Opens the stage info window on bosses made up by the test and checks its list of drops, its
 * arrows, its ranking button and the card view behind a held drop. open() builds the boss, hands
 * it to the manager and the window, opens the window and waits a second before the test looks at
 * it. The second test reuses one window for two bosses, to see what a slot keeps from the first.
 */
#include "collection/cardinfo/card_info_window.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/stage_select/team_sl_st_drop_info_window.h"
#include "support/window_test.h"

namespace {

// The stage info window of a boss with this many drops, cards first.
class StageInfoWindow : public WindowTest {
 protected:
  Ref<TeamSlStDropInfoWindow> open(int32_t cards, int32_t spheres, bool is_ranked) {
    proto::TeamBattleBossInfo boss{.bossid = 11, .difficulty = "Normal"};
    // All cards share one id, as do all spheres, so the counts in the tests are of entries and not
    // of different drops.
    for (int32_t i = 0; i < cards; ++i) boss.reward_cardids.push_back({.cardid = 10001001});
    for (int32_t i = 0; i < spheres; ++i) boss.reward_sphrids.push_back({.sphrid = 30001});
    if (is_ranked) boss.score_ranking_reward_url = {"http://127.0.0.1/web/ranking.html"};
    const proto::TeamBattleBossGroupInfo group{.boss_groupid = 1, .name = "Mirefen Gate"};
    // The boss goes to the manager as the selected one and to the window through SetBossInfo, both
    // before Open.
    TeamBtMgr::Instance()->mp_select_boss_info = boss;
    const auto window = create<TeamSlStDropInfoWindow>("TeamSlSt_StageInfo");
    window->SetBossInfo(boss, group);
    window->Open();
    player.wait(1);
    return window;
  }
  static bool shown(std::string_view name) {
    const Ref<SceneObject> found = SceneObject::find(name);
    // An object under a hidden parent counts as not shown, and so does a name that finds nothing.
    return found && found->activeInHierarchy();
  }
};

TEST_F(StageInfoWindow, TheDropsListCardsThenSpheresAndItsArrowsShowOnlyWhenTheyDoNotFit) {
  const auto few = open(3, 2, false);
  const auto list = few->object()->getComponentInChildren<TeamSlStDropList>(Search::All);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->item_count(), 5);
  EXPECT_FALSE(shown("m_rightBtn"));
  EXPECT_FALSE(shown("m_challengeRankingBtn"));
  few->Close();
  player.wait(1);
  // shown() looks objects up by name, so the first window goes before a second one with the same
  // names is made.
  destroy(few->object());
  step();

  const auto many = open(6, 4, true);
  const auto long_list = many->object()->getComponentInChildren<TeamSlStDropList>(Search::All);
  EXPECT_EQ(long_list->item_count(), 10);
  EXPECT_TRUE(shown("m_rightBtn"));
  EXPECT_TRUE(shown("m_challengeRankingBtn"));
  player.tap("m_rightBtn");
  player.wait(1);
  // One tap moves the list by one entry, not by a page.
  EXPECT_EQ(long_list->item_index(), 1);
  player.tap("m_leftBtn");
  player.wait(1);
  EXPECT_EQ(long_list->item_index(), 0);
}

// A held card opens its view; an empty slot that showed a card for another boss opens nothing.
TEST_F(StageInfoWindow, HoldingADropOpensItsCardButAnEmptySlotOpensNothing) {
  using ui::cardinfo::CardInfoWindow;
  const auto window = open(1, 0, false);
  Ref<TeamSlStDropItem> entry;
  for (const auto& item :
       window->object()->getComponentsInChildren<TeamSlStDropItem>(Search::All)) {
    if (item->object()->activeInHierarchy() && item->index() == 0) entry = item;
  }
  ASSERT_TRUE(entry);
  player.hold(entry, 0.5);
  player.waitFor(
      [] { return CardInfoWindow::getInstance() && CardInfoWindow::getInstance()->isOpenEnd(); },
      "the card's view");
  CardInfoWindow::getInstance()->close();
  player.waitFor([] { return CardInfoWindow::getInstance()->isCloseEnd(); },
                 "the card's view closed");

  window->Close();
  player.wait(1);
  const proto::TeamBattleBossInfo empty{.bossid = 12, .reward_cardids = {{.cardid = 0}}};
  TeamBtMgr::Instance()->mp_select_boss_info = empty;
  window->object()->setActive(true);
  window->SetBossInfo(empty, std::nullopt);
  window->Open();
  player.wait(1);
  // This is the slot found above while it showed a real card, so a card left over from the first
  // boss would open here.
  player.hold(entry, 0.5);
  player.wait(1);
  EXPECT_FALSE(CardInfoWindow::getInstance()->isOpen());
}

}  // namespace
