#include <gtest/gtest.h>

#include "app/session/game_mgr.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "decks/select/deck_list.h"
#include "decks/select/deck_sl.h"
#include "decks/select/deck_sl_buttons.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/partner_select/team_sl_pl.h"
#include "sandbox/server/handlers/collection.h"
#include "shared/masterdata/skill_table.h"
#include "story/tutorial/tutorial_mgr.h"
#include "support/app_test.h"
#include "support/unfinished_decks.h"
#include "ui/toggles/toggle.h"

namespace {

using Choice = TeamSlPlMember::Choice;
using SortData = TeamSlPlMember::SortData;
using enum DRAVEL_TYPE;

TEST(PartnerSlots, AChoiceMovesWithItsCommanderTypeAndKeepsItsList) {
  // The player leads a mercenary, then a singer: the goldwarden's own deck moves one slot on.
  const std::vector<Choice> before = {
      {GOLDWARDEN, 0, true}, {THIEF, 1, false}, {SINGER, -1, false}};
  EXPECT_EQ(
      TeamSlPlMember::carryChoices(before, {MERCENARY, GOLDWARDEN, THIEF}),
      (std::vector<Choice>{{MERCENARY, -1, false}, {GOLDWARDEN, 0, true}, {THIEF, 1, false}}));
  // Types that stay where they were keep their choices.
  EXPECT_EQ(TeamSlPlMember::carryChoices(before, {GOLDWARDEN, THIEF, SINGER}), before);
}

SortData partner(int32_t idx, int8_t rank, int32_t lv, int32_t fp, bool has_log) {
  auto data = makePtr<teamslpl::PartnerData>();
  data->SetPartnerData({.lv = lv, .deck_rank = rank, .get_fp = fp});
  return {.data = data, .idx = idx, .isLog = has_log};
}

SortData ownDeck(int32_t idx, int8_t rank) {
  auto data = makePtr<teamslpl::PartnerData>();
  data->deck_rank = rank;
  data->is_mydeck = true;
  return {.data = data, .idx = idx};
}

// Which of two candidates the recommendation weighs first, for a regular player and a beginner.
TEST(PartnerRecommendation, OrdersByRankThenByWhatEachPlayerValues) {
  struct Case {
    SortData a, b;
    bool regular_a_first, rookie_a_first;
  };
  const Case cases[] = {
      // Rank decides for both, also a negative one read as a signed byte.
      {partner(1, 5, 10, 0, false), partner(0, 3, 90, 20, true), true, true},
      {partner(0, -1, 90, 20, true), partner(1, 0, 10, 0, false), false, false},
      // Equal ranks: the play log for a regular player, the level for a beginner.
      {partner(1, 4, 10, 0, true), partner(0, 4, 50, 0, false), true, false},
      // Then the friend points, then the level (regular) or the play log (beginner).
      {partner(1, 4, 30, 20, false), partner(0, 4, 30, 10, false), true, true},
      {partner(1, 4, 60, 10, false), partner(0, 4, 30, 10, false), true, true},
      {partner(1, 4, 30, 10, true), partner(0, 4, 30, 10, false), true, true},
      // All equal: the earlier place.
      {partner(0, 4, 30, 10, false), partner(1, 4, 30, 10, false), true, true},
      // A partner before an own deck, own decks by rank, else by place.
      {ownDeck(0, 9), partner(1, 0, 1, 0, false), false, false},
      {ownDeck(1, 6), ownDeck(0, 2), true, true},
      {ownDeck(0, 4), ownDeck(1, 4), true, true},
  };
  for (const Case& c : cases) {
    const auto at = &c - cases;
    EXPECT_EQ(TeamSlPlMember::PartnerDeckSort(c.a, c.b) < 0, c.regular_a_first) << "case " << at;
    EXPECT_EQ(TeamSlPlMember::PartnerDeckSort(c.b, c.a) < 0, !c.regular_a_first) << "case " << at;
    EXPECT_EQ(TeamSlPlMember::RookiePartnerDeckSort(c.a, c.b) < 0, c.rookie_a_first)
        << "case " << at;
  }
}

// The partner select of a solo raid boss, reached as a player does.
class PartnerSelectScreen : public AppTest {
 protected:
  PartnerSelectScreen() {
    launchInto(SCENE_HOME);
    const auto tutorials = tutorial::TutorialMgr::Instance();
    tutorials->set_TutorialFlag(
        tutorials->TutorialFlag() |
        Global::convValuesToFlags(
            TUTORIAL_FLAG::TEAMBT_SINGLESTAGESELECT, TUTORIAL_FLAG::TEAMBT_SINGLEFLOORSELECT,
            TUTORIAL_FLAG::TEAMBT_SINGLEDECKSELECT, TUTORIAL_FLAG::TEAMBT_SINGLEPARTNERSELECT));
    passHomeNotices();
  }

  void openPartners(std::string_view tab, std::string_view group, std::string_view boss) {
    openFromTheBattleMenu("Menu_Quest", "Menu_Solo", SCENE_TEAM_START_ONE);
    if (!tab.empty()) player.tap(std::string(tab));
    player.tap(std::string(group));
    player.tap(std::string(boss));
    // The first look at a boss shows what it is, and its entry leads on.
    player.sees("Drops");
    player.tap(Target("Entry").nth(0));
    player.tap("Use deck");
    player.sees("Recommend");
    player.wait(0.5);
  }

  static Ref<TeamSlPl> screen() { return TeamSlPl::getInstance(); }
  static int32_t shownTab() {
    return SceneObject::findComponent<ui::common::ToggleGroup>()->GetSelectedToggleIndex();
  }
};

// A boss that takes only the player's own decks opens on them, and their tab says so.
TEST_F(PartnerSelectScreen, OwnDecksOnlyShowTheirTab) {
  openPartners("Special", "Starless Vigil", "Nightmare");
  EXPECT_EQ(screen()->now_deck_tag(), TeamSlPl::DECK_TAG::MY_DECK);
  EXPECT_EQ(shownTab(), 1);
  player.doesNotSee("Orrin Vale");
  player.screenshot("raid_partners_own_decks_only");
}

// A slot held opens the deck of what it holds; the release that ends the hold selects nothing.
TEST_F(PartnerSelectScreen, AHeldSlotOpensItsDeckAndTheTabsSwitchTheList) {
  openPartners("", "Mirefen Gate", "Normal");
  EXPECT_EQ(shownTab(), 0);
  player.tap("My Decks");
  EXPECT_EQ(screen()->now_deck_tag(), TeamSlPl::DECK_TAG::MY_DECK);
  player.doesNotSee("Orrin Vale");
  player.tap("Partners");
  player.sees("Orrin Vale");
  player.tap("Orrin Vale");
  const auto slot = screen()->member()->GetMemberInfo(0);
  ASSERT_TRUE(slot->partner_info());
  // The cursor went on to the thief, whose partners the list now shows.
  player.sees("Tamsin");
  player.hold(Target("m_button").nth(0), 0.6);
  player.sees("Partner's Deck");
  EXPECT_EQ(DeckSl::getInstance()->selectPartnerUserId(), slot->partner_info()->partner->userid);
  player.tap("Back");
  player.sees("Recommend");
  player.sees("Tamsin");
}

// Back from an own deck's view the screen shows the partners again: their tab and their whole list.
TEST_F(PartnerSelectScreen, BackFromAnOwnDecksViewShowsThePartnersAgain) {
  openPartners("", "Mirefen Gate", "Normal");
  player.tap("My Decks");
  player.tap("Deck 1");
  ASSERT_TRUE(screen()->member()->GetMemberInfo(0)->is_mydeck());
  player.hold(Target("m_button").nth(0), 0.6);
  player.waitFor([] { return DeckSl::getInstance()->isMyDeckView(); }, "the own deck's view");
  player.wait(1);
  player.tap("Back");
  player.sees("Recommend");
  EXPECT_EQ(screen()->now_deck_tag(), TeamSlPl::DECK_TAG::FOLLOW_DECK);
  EXPECT_EQ(shownTab(), 0);
  // Both of the thief's partners, not as many as the player has thief decks.
  player.sees("Tamsin");
  player.sees("Kell");
}

// Leaving while the operate-mode choice is open takes its button along with the screen.
TEST_F(PartnerSelectScreen, LeavingWithTheOperateModeChoiceOpenLeavesNoButtonBehind) {
  openPartners("", "Mirefen Gate", "Normal");
  player.tap("TeamSlPl_AutoBtn");
  player.wait(0.5);
  ASSERT_TRUE(screen()->auto_btn_window()->is_open);
  player.back();
  player.wait(1);
  EXPECT_FALSE(screen()->auto_btn_window()->is_open);
  EXPECT_FALSE(screen()->auto_btn()->object()->activeInHierarchy());
}

// Two partners looked at in quick succession: the view opens once, on the second one's decks.
TEST_F(PartnerSelectScreen, TheDecksOfThePartnerLastChosenOpenTheView) {
  openPartners("", "Mirefen Gate", "Normal");
  player.tap("Orrin Vale");
  player.sees("Tamsin");
  player.tap("Tamsin");
  const auto first = screen()->member()->GetMemberInfo(0)->partner_info();
  const auto second = screen()->member()->GetMemberInfo(1)->partner_info();
  ASSERT_TRUE(first && second);
  const Ref<DeckSl> decks = DeckSl::getInstance();
  decks->clearPartnerRentalDeckInfo();
  std::vector<size_t> shown;
  Object opener;
  decks->openFinishedCallback += bind(&opener, [&shown] {
    shown.push_back(DeckSl::getInstance()->getSelectPartnerDeckList().size());
  });
  decks->OpenDeckView(first->partner->userid, -1);
  decks->OpenDeckView(second->partner->userid, -1);
  player.sees("Tamsin's deck");
  player.wait(1);
  EXPECT_EQ(decks->selectPartnerUserId(), second->partner->userid);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_GT(shown.front(), 0u);
  // The first one's decks wait in the cache all the same.
  EXPECT_TRUE(decks->getPartnerRentalDeckInfo(first->partner->userid));
}

// A slot that holds one of the player's own decks opens that deck, on a page of its own.
TEST_F(PartnerSelectScreen, AHeldOwnDeckSlotShowsThatDeck) {
  openPartners("", "Mirefen Gate", "Normal");
  player.tap("My Decks");
  player.tap("Deck 1");
  const auto slot = screen()->member()->GetMemberInfo(0);
  ASSERT_TRUE(slot->is_mydeck());
  player.hold(Target("m_button").nth(0), 0.6);
  player.waitFor([] { return DeckSl::getInstance()->isMyDeckView(); }, "the own deck's view");
  player.wait(1);
  const auto decks = SceneObject::findComponent<ui::decksl::DeckList>();
  ASSERT_TRUE(decks);
  EXPECT_GE(decks->item_count(), 1);
  player.sees("Deck 1");
  player.screenshot("raid_partners_own_deck_view");
}

// The own-deck view lists only the decks the partner screen offers, so its first page may hold a
// later deck: holding that page's buddy shows that deck's buddy, not the first deck's.
TEST_F(PartnerSelectScreen, HoldingABuddyOfTheShownOwnDeckShowsThatDecksBuddy) {
  constexpr int32_t kBuddy = 30001001;
  int64_t second_buddy = 0;
  server.edit([&](sandbox::Call& call) {
    const int64_t first_buddy = sandbox::addBuddy(call, kBuddy)->uniqid;
    second_buddy = sandbox::addBuddy(call, kBuddy)->uniqid;
    auto& decks = call.state<sandbox::Collection>().decks;
    std::vector<Ptr<proto::DeckInfo>> seconds;
    for (const auto& deck : decks) {
      auto second = makePtr<proto::DeckInfo>(*deck);
      second->idx = 1;
      second->name = "Deck 2";
      deck->is_active = deck->is_rental = 0;
      second->buddy_uniqid.front() = second_buddy;
      seconds.push_back(second);
      // An unfinished first deck, which the partner screen leaves out; the second is in use.
      deck->card_uniqid.back() = 0;
      deck->buddy_uniqid.front() = first_buddy;
    }
    decks.insert(decks.end(), seconds.begin(), seconds.end());
  });
  openPartners("", "Mirefen Gate", "Normal");
  player.tap("My Decks");
  player.tap("Deck 2");
  ASSERT_TRUE(screen()->member()->GetMemberInfo(0)->is_mydeck());
  player.hold(Target("m_button").nth(0), 0.6);
  player.waitFor([] { return DeckSl::getInstance()->isMyDeckView(); }, "the own deck's view");
  player.wait(1);
  // The view keeps the display switch hidden; the scene's own switch shows the buddies.
  DeckSl::getInstance()->ChangeDisplay(decksl::DISPLAY::Buddy);
  player.wait(0.5);
  player.hold(Target("buddyslots").nth(0), 0.8);
  player.sees("Passive skill");
  const auto info = ui::buddyinfo::BuddyInfoScene::Instance();
  ASSERT_TRUE(info->buddyInfo());
  EXPECT_EQ(info->buddyInfo()->uniqid, second_buddy);
}

// The slot of the first commander takes "Deck 3", and a hold on it opens that deck's view.
void viewTheThirdDeck(Player& player) {
  player.tap("My Decks");
  player.tap("Deck 3");
  player.hold(Target("m_button").nth(0), 0.6);
  player.waitFor([] { return DeckSl::getInstance()->isMyDeckView(); }, "the own deck's view");
  player.wait(1);
}

// The view's OK puts the deck shown into the slot, not the deck whose number is the page.
TEST_F(PartnerSelectScreen, TheOwnDeckViewsOkKeepsTheDeckShown) {
  leaveOutTheFirstDecks(server);
  openPartners("", "Mirefen Gate", "Normal");
  viewTheThirdDeck(player);
  EXPECT_EQ(DeckSl::getInstance()->selectListIndex(), 1) << "the page of \"Deck 3\"";
  player.tap("partnerOkBtn");
  player.sees("Recommend");
  const auto slot = screen()->member()->GetMemberInfo(0)->partner_info();
  ASSERT_TRUE(slot && slot->deck);
  EXPECT_EQ(slot->deck->idx, 2);
}

// The boss's deck limit is checked for the deck shown: "Deck 3" fails it while "Deck 2" would
// pass, so the view stays behind the warning.
TEST_F(PartnerSelectScreen, TheOwnDeckViewChecksTheDeckLimitOfTheDeckShown) {
  leaveOutTheFirstDecks(server);
  openPartners("", "Mirefen Gate", "Normal");
  viewTheThirdDeck(player);
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  const DRAVEL_TYPE type = DeckSl::getInstance()->selectedDravelType();
  teams->mp_deckLimitShowData = makePtr<proto::DeckLimitShowReceiveData>(
      proto::DeckLimitShowReceiveData{.infos = {{.bossid = teams->mp_select_boss_info->bossid,
                                                 .decks = {{type, 1, 1, 1}, {type, 2, 0, 1}},
                                                 .text = "Only cards up to Rare may enter."}}});
  player.tap("partnerOkBtn");
  player.sees("Only cards up to Rare may enter.");
  EXPECT_TRUE(DeckSl::getInstance()->isMyDeckView());
  EXPECT_TRUE(DeckSl::getInstance()->isOpen());
}

// A second touch of the follow button before the server's answer sends nothing more: the server
// would refuse to follow the same player twice.
TEST_F(PartnerSelectScreen, AWinningDecksPlayerIsFollowedOnceForTwoQuickTouches) {
  player.tap("Menu_Battle");
  player.wait(0.4);
  player.tap("Menu_Quest");
  player.wait(0.4);
  player.tap("Menu_Solo");
  waitForScene(SCENE_TEAM_START_ONE);
  player.tap("Mirefen Gate");
  player.tap(Target("Info").nth(0));
  player.tap("Winning Decks");
  player.sees("Maelis's deck");
  const auto follow = DeckSl::getInstance()->followButton();
  ASSERT_TRUE(follow->object()->activeSelf());
  follow->onClick();
  follow->onClick();
  player.wait(1);
  player.doesNotSee("You follow that player already.");
  EXPECT_FALSE(follow->object()->activeSelf());
  EXPECT_FALSE(follow->CanFollowUser(DeckSl::getInstance()->selectPartnerUserId()));
}

}  // namespace

// A partner's whole deck, once seen, recounts the summary's attributes and skill kinds from its
// cards' normal skills, keeping the lengths that the server sent.
TEST_F(PartnerSelectScreen, APartnersWholeDeckRecountsItsAttributesAndKinds) {
  constexpr int32_t kCard = 10007001;
  const auto row = cardRow(kCard);
  ASSERT_TRUE(row);
  const auto skill =
      SkillDataContainer::Instance()->getSkillCsvData(CardUtility::GetNormalSkillID(*row));
  ASSERT_TRUE(skill);
  teamslpl::PartnerData data;
  data.SetPartnerData({.userid = 9103,
                       .attr_nums = std::vector<int32_t>(10, 7),
                       .kind_nums = std::vector<int32_t>(3, 7)});
  data.SetDataFromPartnerDeckInfo(
      {.userid = 9103, .deck = {{.cardid = kCard}, {.cardid = kCard}}, .rental_idx = 2});
  const auto& shown = *data.partner;
  ASSERT_EQ(shown.attr_nums.size(), 10u);
  ASSERT_EQ(shown.kind_nums.size(), 3u);
  const int32_t bits = CardUtility::toAttrBit(skill->attr);
  for (int32_t value = 0; value < 10; ++value) {
    const bool counted = value >= 1 && ((bits >> (value - 1)) & 1);
    EXPECT_EQ(shown.attr_nums[value], counted ? 2 : 0) << "attribute " << value;
  }
  const int32_t kind = toInt(skill->kind);
  for (int32_t at = 0; at < 3; ++at) EXPECT_EQ(shown.kind_nums[at], at == kind ? 2 : 0);
  EXPECT_EQ(data.select_info.deck_idx, 2);
}
