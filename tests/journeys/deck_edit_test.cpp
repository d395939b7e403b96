#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "collection/album/card_cl_mgr.h"
#include "collection/inventory/card_inventory.h"
#include "collection/inventory/card_inventory_item.h"
#include "decks/edit/deck.h"
#include "decks/edit/deck_buttons.h"
#include "decks/edit/support_slot_windows.h"
#include "decks/recommend/deck_auto_edit_select_window.h"
#include "decks/recommend/deck_card_selector.h"
#include "decks/recommend/deck_recommend_mgr.h"
#include "decks/select/deck_list.h"
#include "decks/select/deck_sl.h"
#include "journeys/commander_pages.h"
#include "net/api/proto_gen.h"
#include "sandbox/server/handlers/account.h"
#include "sandbox/server/handlers/collection.h"
#include "shared/global/const.h"
#include "shared/masterdata/deck_tables.h"
#include "shared/text/str_table.h"
#include "story/tutorial/tutorial_mgr.h"
#include "support/app_test.h"
#include "ui/dialogs/cmn_window01.h"
#include "ui/parts/menu/menu.h"

namespace {

using card_inve::InventoryViewMode;

class DeckEditJourney : public AppTest {
 protected:
  // `prepare` runs once the player is at home.
  void openDeckEdit(const std::function<void()>& prepare = {}) {
    launchInto(SCENE_HOME);
    if (prepare) prepare();
    const auto tutorials = tutorial::TutorialMgr::Instance();
    tutorials->set_TutorialFlag(tutorials->TutorialFlag() |
                                Global::convValuesToFlags(TUTORIAL_FLAG::DECKEDIT));
    player.tap("Menu_Knight");
    player.wait(0.4);
    player.tap("Menu_Deck");
    waitForScene(SCENE_DECK);
    player.wait(1);
  }

  // The slot of the shown deck page.
  Target slot(int32_t index) {
    for (const auto& each : SceneObject::findComponents<ui::decksl::DeckListCardSlot>()) {
      if (each->_index() == index && player.canTap(each->object())) return each->object();
    }
    return "no such slot";
  }

  // The support slots that the card box has unlocked for the commander type.
  static int32_t unlockedSlots(DRAVEL_TYPE type) {
    const auto slots = cardMgr().cardshow_data().getSupportCardSlotInfo(type);
    return slots ? slots->unlock_slot_num : 0;
  }

  static Ptr<proto::DeckInfo> selectedDeck() {
    return cardMgr().GetDeckInfo(cardMgr().select_deck_dravel_type(),
                                 cardMgr().select_deck_dravel_type_idx);
  }

  // Takes one of the shown deck's cards out in the inventory, and confirms: the card's unique id,
  // or 0 when the deck shows none.
  int64_t takeOutACard() {
    player.tap("Edit");
    player.sees("Tap what you want to put in the deck.");
    const int32_t in_deck = deckAndSpareCard(selectedDeck()).first;
    if (in_deck < 0) return 0;
    const int64_t leaving = shownCard(in_deck);
    player.tap(Target("InventoryItem").nth(in_deck));
    player.tap("Confirm");
    player.wait(1);
    return leaving;
  }

  // The unique id of the card at a place of the list, and the place of a card.
  static int64_t shownCard(int32_t place) {
    const auto info = CardUtility::GetCardListInfo(InventoryViewMode::Normal);
    return info.cardInfoAry.at(info.sortedCardIndexAry.at(place))->uniqid;
  }
  // The list item at a place, once the player has scrolled down to it.
  Target scrolledTo(int32_t place) {
    constexpr int32_t kMostDrags = 12;
    for (int32_t drag = 0; drag < kMostDrags; ++drag) {
      for (const auto& item : SceneObject::findComponents<ui::card::CardInventoryItem>()) {
        if (item->index() == place && player.canTap(item->object())) return item->object();
      }
      player.drag("m_list", {0, 300});
    }
    return "no such list item";
  }
  static int32_t placeOf(int64_t uniqid) {
    const auto info = CardUtility::GetCardListInfo(InventoryViewMode::Normal);
    for (int32_t i = 0; i < std::ssize(info.sortedCardIndexAry); ++i) {
      if (shownCard(i) == uniqid) return i;
    }
    return -1;
  }

  // Puts a spare card in the place of one of the deck's in the inventory, and confirms: the unique
  // ids of the card that left and of the one that joined.
  std::pair<int64_t, int64_t> swapACard(const Ptr<proto::DeckInfo>& deck) {
    player.tap("Edit");
    player.sees("Tap what you want to put in the deck.");
    // The list names what it is choosing where the screen's title stood.
    player.sees("Main Deck");
    player.doesNotSee("Decks");
    player.wait(0.8);
    player.screenshot("deck_edit_inventory");
    const auto [in_deck, spare] = deckAndSpareCard(deck);
    EXPECT_GE(in_deck, 0);
    EXPECT_GE(spare, 0);
    if (in_deck < 0 || spare < 0) return {0, 0};
    const auto info = CardUtility::GetCardListInfo(InventoryViewMode::Normal);
    const int64_t leaving = info.cardInfoAry.at(info.sortedCardIndexAry[in_deck])->uniqid;
    const int64_t joining = info.cardInfoAry.at(info.sortedCardIndexAry[spare])->uniqid;
    player.tap(Target("InventoryItem").nth(in_deck));
    player.tap(Target("InventoryItem").nth(spare));
    player.tap("Confirm");
    player.sees("Decks");
    player.doesNotSee("Main Deck");
    player.wait(1);
    return {leaving, joining};
  }

  // The first shown positions of a card of the deck, and of one that may take its place: of no
  // family that the rest of the deck has.
  static std::pair<int32_t, int32_t> deckAndSpareCard(const Ptr<proto::DeckInfo>& deck) {
    const auto info = CardUtility::GetCardListInfo(InventoryViewMode::Normal);
    const auto cardAt = [&](int32_t i) { return info.cardInfoAry.at(info.sortedCardIndexAry[i]); };
    const int32_t shown = std::min<int32_t>(std::ssize(info.sortedCardIndexAry), 18);
    int32_t in_deck = -1;
    for (int32_t i = 0; i < shown && in_deck < 0; ++i) {
      if (DeckUtility::IsUseCardFromDeck(cardAt(i)->uniqid, deck)) in_deck = i;
    }
    if (in_deck < 0) return {-1, -1};
    std::set<int32_t> families;
    for (const auto& card : DeckUtility::GetDeckCardInfoArray(deck)) {
      if (card && card != cardAt(in_deck)) families.insert(rowOf(card)->same_cardid);
    }
    for (int32_t i = 0; i < shown; ++i) {
      const auto card = cardAt(i);
      if (!DeckUtility::IsUseCardFromDeck(card->uniqid, deck) &&
          !families.contains(rowOf(card)->same_cardid) && !cardMgr().isStackCard(card->cardid)) {
        return {in_deck, i};
      }
    }
    return {in_deck, -1};
  }
};

TEST_F(DeckEditJourney, ASwappedCardIsSavedWhenTheScreenIsLeft) {
  openDeckEdit();
  player.screenshot("deck_edit");
  const Ptr<proto::DeckInfo> before = selectedDeck();
  ASSERT_TRUE(before);

  const auto [leaving, joining] = swapACard(before);
  EXPECT_TRUE(server.requests.empty() || server.requests.back() != "CardDeckSet");

  server.requests.clear();
  player.tap("m_back_btn");
  waitForScene(SCENE_HOME);
  EXPECT_THAT(server.requests, testing::Contains("CardDeckSet"));
  const auto saved = server.state<sandbox::Collection>().deck(before->dravel_type, before->idx);
  ASSERT_TRUE(saved);
  EXPECT_FALSE(DeckUtility::IsUseCardFromDeck(leaving, saved));
  EXPECT_TRUE(DeckUtility::IsUseCardFromDeck(joining, saved));
}

// A save that the server refuses with a code of its own says so and keeps the player, and the
// edit, on the screen; leaving again sends it again.
TEST_F(DeckEditJourney, ARefusedSaveKeepsTheScreenAndTheEdit) {
  openDeckEdit();
  const Ptr<proto::DeckInfo> before = selectedDeck();
  ASSERT_TRUE(before);
  const auto [leaving, joining] = swapACard(before);
  ASSERT_NE(joining, 0);

  server.inject("CardDeckSet", sandbox::Fault::refusal(SV_ERR(3), "The decks are being counted."));
  server.requests.clear();
  player.tap("m_back_btn");
  player.sees("The decks are being counted.");
  EXPECT_THAT(server.requests, testing::Contains("CardDeckSet"));
  player.screenshot("deck_edit_save_refused");
  player.tapScreen();
  player.doesNotSee("The decks are being counted.");
  player.wait(1);
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_DECK));
  EXPECT_TRUE(DeckUtility::IsUseCardFromDeck(leaving, selectedDeck()));

  player.tap("m_back_btn");
  waitForScene(SCENE_HOME);
  const auto saved = server.state<sandbox::Collection>().deck(before->dravel_type, before->idx);
  ASSERT_TRUE(saved);
  EXPECT_FALSE(DeckUtility::IsUseCardFromDeck(leaving, saved));
  EXPECT_TRUE(DeckUtility::IsUseCardFromDeck(joining, saved));
}

// A save asked for by another screen, as the explore button asks, hears that the transport gave it
// up; the transport's dialog says so and leads to the title.
TEST_F(DeckEditJourney, ALostSaveAnswersItsAskerAndLeadsToTheTitle) {
  openDeckEdit();
  const Ptr<proto::DeckInfo> before = selectedDeck();
  ASSERT_TRUE(before);
  ASSERT_NE(swapACard(before).second, 0);

  server.inject("CardDeckSet", sandbox::Fault::cut());
  std::vector<bool> answers;
  Deck::getInstance()->OnEditDeckDataSend(
      [&answers](bool is_saved) { answers.push_back(is_saved); });
  std::string failure = proto::networkFailure(proto::NetworkFailure::Error).res_str;
  player.sees(failure);
  player.wait(1);
  EXPECT_THAT(answers, testing::ElementsAre(false));
  std::ranges::replace(failure, '\n', ' ');
  EXPECT_EQ(std::ranges::count_if(
                player.visibleTexts(),
                [&](const std::string& text) { return text.find(failure) != std::string::npos; }),
            1);
  player.tapScreen();
  waitForScene(SCENE_TITLE);
}

// Asked for the alchemist's decks, as a tower's entry asks, the side offers to copy a deck in place
// of the display tabs and the easy edit, whatever commander was chosen before.
TEST_F(DeckEditJourney, TheAlchemistsDecksOfferTheCopyInPlaceOfTheTabs) {
  openDeckEdit([] { DeckSl::isRequestAlchemistDeck = true; });
  const Ref<ui::deck::DeckSideBtn> side = ui::deck::DeckSideBtn::Instance();
  ASSERT_TRUE(side);
  EXPECT_EQ(side->mode(), ui::deck::DeckSideBtn::MODE::DECK_ALCHEMIST);
  player.sees(StrTable::format(StrTable::DECK, 5, 3));
  player.doesNotSee(StrTable::format(StrTable::DECK, 5, 2));
  player.screenshot("deck_edit_alchemist");
}

// A new player's commander has no awakened burst: the buddy tab stays shut and says why.
TEST_F(DeckEditJourney, TheLockedBuddyTabSaysWhyWhenTapped) {
  openDeckEdit([this] {
    int64_t bursts = 0;
    for (const FEATURE_TYPE each :
         {FEATURE_TYPE::BURST_DRAVEL_MERCENARY, FEATURE_TYPE::BURST_DRAVEL_GOLDWARDEN,
          FEATURE_TYPE::BURST_DRAVEL_THIEF, FEATURE_TYPE::BURST_DRAVEL_SINGER}) {
      bursts |= int64_t{1} << toInt(each);
    }
    server.edit([bursts](sandbox::Call& call) {
      call.state<sandbox::Account>().unlock_feature_flag &= ~bursts;
    });
    gameMgr().notification_info()->unlock_feature_flag &= ~bursts;
  });
  ASSERT_FALSE(ui::deck::DeckSideBtn::isEnableBuddy());
  const std::string why = StrTable::format(StrTable::DECK, 333, 0);
  player.doesNotSee(why);
  player.tap(StrTable::format(StrTable::DECK, 5, 13));
  player.sees(why);
}

// With the burst awakened the same tab only shows the buddies.
TEST_F(DeckEditJourney, TheOpenBuddyTabShowsTheBuddiesWithoutAWord) {
  openDeckEdit();
  ASSERT_TRUE(ui::deck::DeckSideBtn::isEnableBuddy());
  player.tap(StrTable::format(StrTable::DECK, 5, 13));
  player.wait(0.5);
  EXPECT_EQ(DeckSl::Instance()->display(), decksl::DISPLAY::Buddy);
  player.doesNotSee(StrTable::format(StrTable::DECK, 333, 0));
}

// The menu's deck entry, tapped over the alchemist's decks, puts the menu away and brings the
// other commanders' decks back in place of reloading the screen.
TEST_F(DeckEditJourney, TheMenusDeckEntryLeavesTheAlchemistsDecks) {
  openDeckEdit([] {
    DeckSl::isRequestAlchemistDeck = true;
    const auto tutorials = tutorial::TutorialMgr::Instance();
    tutorials->set_TutorialFlag(tutorials->TutorialFlag() |
                                Global::convValuesToFlags(TUTORIAL_FLAG::ALCHEMIST_DECKEDIT));
  });
  ASSERT_EQ(DeckSl::Instance()->selectedDravelType(), DRAVEL_TYPE::ALCHEMIST);
  player.tap("MenuButton");
  player.wait(0.4);
  player.tap("Menu_Knight");
  player.wait(0.4);
  player.tap("Menu_Deck");
  player.wait(1);
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_DECK));
  EXPECT_FALSE(menu::Menu::Instance()->is_open());
  EXPECT_FALSE(DeckSl::isRequestAlchemistDeck);
  EXPECT_NE(DeckSl::Instance()->selectedDravelType(), DRAVEL_TYPE::ALCHEMIST);
  EXPECT_EQ(DeckSl::Instance()->openType(), decksl::OpenType::DeckEdit);
  EXPECT_EQ(ui::deck::DeckSideBtn::Instance()->mode(), ui::deck::DeckSideBtn::MODE::DECK_SWITCH);
}

// Filters that ask for more cards than a deck holds fill it and no more.
TEST_F(DeckEditJourney, TheRecommendedMainCardsNeverOverfillTheDeck) {
  openDeckEdit();
  DeckAutoEditDataContainer::Instance()->loadNow([](const std::string& path) -> std::string {
    if (!path.ends_with("deck_auto_allotment.csv")) return "";
    return "1,Heavy,All,9,All,9,All,1,,0,,0,1,1,1,1,1,1,1,1,1,1\n";
  });
  const std::vector<int64_t> picked = DeckCardSelector::CreateRecommendDeckUniqueIDArray(
      {.table_id = 1, .dravel = DRAVEL_TYPE::MERCENARY}, 10, std::vector<int64_t>(10));
  EXPECT_EQ(picked.size(), 10u);
  EXPECT_THAT(picked, testing::Each(testing::Ne(0)));
}

// The sprites that an item of the card list shows now.
std::set<std::string> shownSprites(const ui::card::CardInventoryItem& item) {
  std::set<std::string> names;
  for (const Ref<Sprite>& sprite : item.getComponentsInChildren<Sprite>()) {
    if (sprite->object()->activeInHierarchy()) names.insert(std::string(sprite->spriteName()));
  }
  return names;
}

// The shown items of the list with the unique ids of their cards.
std::vector<std::pair<Ref<ui::card::CardInventoryItem>, int64_t>> shownCards() {
  using Item = ui::card::CardInventoryItem;
  std::vector<std::pair<Ref<Item>, int64_t>> shown;
  for (const Ref<Item>& item : SceneObject::findComponents<Item>()) {
    if (!item->object()->activeInHierarchy()) continue;
    if (const auto pair = Item::pairAt(item->index())) shown.emplace_back(item, pair->uniqid);
  }
  return shown;
}

constexpr char kLeaderFrame[] = "Card20_Select_02";

// Editing the whole deck, the leader wears the leader's frame and no other card does.
TEST_F(DeckEditJourney, TheListMarksTheLeaderOfTheDeck) {
  openDeckEdit();
  const Ptr<proto::DeckInfo> deck = selectedDeck();
  ASSERT_TRUE(deck);
  const int64_t leader = deck->card_uniqid.at(deck->leader_card_idx);
  player.tap("Edit");
  player.sees("Tap what you want to put in the deck.");
  player.wait(0.8);
  int32_t leaders = 0;
  for (const auto& [item, uniqid] : shownCards()) {
    const auto sprites = shownSprites(*item);
    EXPECT_EQ(sprites.contains(kLeaderFrame), uniqid == leader) << uniqid;
    leaders += sprites.contains(kLeaderFrame);
  }
  EXPECT_EQ(leaders, 1) << "the leader stands among the first cards of the list";
  player.screenshot("deck_edit_leader_mark");
}

constexpr char kRoundTableMark[] = "Card20_RoundLimit_00";

// A full deck takes no further card until one leaves it, and never a second card of the round
// table, which wears the round table's mark; a tap on a card that is kept out changes nothing.
TEST_F(DeckEditJourney, TheListKeepsOutWhatTheDeckCannotTake) {
  using Item = ui::card::CardInventoryItem;
  createUser();
  int64_t second_knight = 0;
  server.edit([&](sandbox::Call& call) {
    std::vector<Ptr<const CardCsvData>> knights;
    for (const auto& [id, row] : call.table<CardDataContainer>().datacontainer()) {
      const bool other_family = std::ranges::none_of(knights, [&](const auto& each) {
        return each->same_cardid == row->same_cardid ||
               each->same_supportcardid == row->same_supportcardid;
      });
      if (row->isRoundTable() && row->is_stack == 0 && other_family) knights.push_back(row);
    }
    ASSERT_GE(knights.size(), 2u);
    const int64_t first_knight = sandbox::addCard(call, knights[0]->id)->uniqid;
    second_knight = sandbox::addCard(call, knights[1]->id)->uniqid;
    for (const auto& deck : call.state<sandbox::Collection>().decks) {
      if (deck->card_uniqid.empty()) continue;
      const bool has_knight = std::ranges::any_of(deck->card_uniqid, [&](int64_t uniqid) {
        const auto card = sandbox::findOwned(call.state<sandbox::Collection>().cards, uniqid);
        return card && call.table<CardDataContainer>().find(card->cardid)->isRoundTable();
      });
      const size_t slot = deck->leader_card_idx == 0 ? 1 : 0;
      if (!has_knight) deck->card_uniqid.at(slot) = first_knight;
    }
  });
  openDeckEdit();
  const Ptr<proto::DeckInfo> deck = selectedDeck();
  ASSERT_TRUE(deck);
  player.tap("Edit");
  player.sees("Tap what you want to put in the deck.");
  player.wait(0.8);
  using enum Item::SELECTABLE_TYPE;
  const auto kind = card_inve::InventoryStateKind::DeckEdit;
  const auto verdict = [&](int64_t uniqid) {
    return Item::GetSelectableType(kind, uniqid, CardUtility::GetCardIDFromUniqID(uniqid));
  };
  EXPECT_EQ(verdict(second_knight), CANNOT_SELECT_DOUBLE_ROUND_KNIGHT);
  const auto info = CardUtility::GetCardListInfo(InventoryViewMode::Normal);
  const auto uniqidAt = [&](int32_t i) {
    return info.cardInfoAry.at(info.sortedCardIndexAry.at(i))->uniqid;
  };
  // A card of the deck that leaves the round-table card in it, and a spare that no rule but the
  // deck's size keeps out.
  const int32_t shown = std::min<int32_t>(std::ssize(info.sortedCardIndexAry), 18);
  int32_t in_deck = -1;
  for (int32_t i = 0; i < shown && in_deck < 0; ++i) {
    const auto row = rowOf(cardMgr().GetCardInfoFromUniqID(uniqidAt(i)));
    if (DeckUtility::IsUseCardFromDeck(uniqidAt(i), deck) && row && !row->isRoundTable())
      in_deck = i;
  }
  ASSERT_GE(in_deck, 0);
  std::set<int32_t> families;
  for (const auto& card : DeckUtility::GetDeckCardInfoArray(deck)) {
    if (card && card->uniqid != uniqidAt(in_deck)) families.insert(rowOf(card)->same_cardid);
  }
  int32_t spare = -1;
  for (int32_t i = 0; i < shown; ++i) {
    const auto row = rowOf(cardMgr().GetCardInfoFromUniqID(uniqidAt(i)));
    if (row && !DeckUtility::IsUseCardFromDeck(uniqidAt(i), deck) && row->is_stack == 0 &&
        !row->isRoundTable() && !families.contains(row->same_cardid)) {
      spare = i;
      break;
    }
  }
  ASSERT_GE(spare, 0);
  const int64_t spare_uniqid = uniqidAt(spare);
  // The deck's own cards come first.
  const auto held = std::ranges::count_if(deck->card_uniqid, [](int64_t id) { return id != 0; });
  for (int32_t i = 0; i < held; ++i)
    EXPECT_TRUE(DeckUtility::IsUseCardFromDeck(uniqidAt(i), deck)) << i;
  bool knight_shown = false;
  for (const auto& [item, uniqid] : shownCards()) {
    const bool in = DeckUtility::IsUseCardFromDeck(uniqid, deck);
    EXPECT_EQ(item->isSelectable(), in) << uniqid;
    EXPECT_EQ(shownSprites(*item).contains(kRoundTableMark), uniqid == second_knight) << uniqid;
    knight_shown |= uniqid == second_knight;
  }
  EXPECT_TRUE(knight_shown) << "the rare knight stands among the first cards of the list";
  player.screenshot("deck_edit_kept_out");

  const auto picked = CardInventorySettings::Instance()->selectedUniqueIDList();
  player.tap(Target("InventoryItem").nth(spare));
  EXPECT_EQ(CardInventorySettings::Instance()->selectedUniqueIDList(), picked);
  player.tap(Target("InventoryItem").nth(in_deck));
  EXPECT_EQ(verdict(spare_uniqid), SELECTABLE);
  EXPECT_EQ(verdict(second_knight), CANNOT_SELECT_DOUBLE_ROUND_KNIGHT);
  player.tap(Target("InventoryItem").nth(spare));
  EXPECT_THAT(CardInventorySettings::Instance()->selectedUniqueIDList(),
              testing::Contains(spare_uniqid));
}

TEST_F(DeckEditJourney, AnIncompleteDeckCannotBeLeftAndAnUnchangedOneSendsNothing) {
  openDeckEdit();
  const int64_t taken_out = takeOutACard();
  ASSERT_NE(taken_out, 0);
  player.tap("m_back_btn");
  player.sees("The deck that you lend to others must fill all ten main slots.");
  player.screenshot("deck_edit_incomplete");
  player.tap("Close");
  player.wait(1);
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_DECK));

  player.tap("Edit");
  player.sees("Tap what you want to put in the deck.");
  // The cards of the deck stand first, and the one taken out no longer among them.
  const auto& kept = CardInventorySettings::Instance()->nowEditingDeckInfo->card_uniqid;
  const auto still_in = std::ranges::find_if(
      kept, [&](int64_t uniqid) { return uniqid != 0 && uniqid != taken_out; });
  ASSERT_NE(still_in, kept.end());
  EXPECT_LT(placeOf(*still_in), placeOf(taken_out));
  player.tap(scrolledTo(placeOf(taken_out)));
  player.tap("Confirm");
  player.wait(1);
  server.requests.clear();
  player.tap("m_back_btn");
  waitForScene(SCENE_HOME);
  EXPECT_THAT(server.requests, testing::Not(testing::Contains("CardDeckSet")));
}

// A swipe to another commander that the shown deck refuses puts the list back on its page.
TEST_F(DeckEditJourney, ARefusedCommanderSwipePutsTheListBack) {
  openDeckEdit();
  const Ptr<proto::DeckInfo> before = selectedDeck();
  ASSERT_NE(takeOutACard(), 0);

  const auto list = SceneObject::findComponent<ui::decksl::DeckDravelList>();
  ASSERT_TRUE(list);
  const int32_t page = list->item_index();
  player.drag(list->object(), {-400, 0});
  player.sees("Fill all ten main slots of the deck before you go on.");
  player.screenshot("deck_edit_commander_refused");
  player.tap("Close");
  player.wait(1);
  EXPECT_EQ(list->item_index(), page);
  player.waitFor([&] { return journeys::showsCommanderFace(before->dravel_type); },
                 "the first commander's face");
}

// As after selling a card of another commander's deck: the refusal names that deck and shows it.
TEST_F(DeckEditJourney, ADeckOfAnotherCommanderWithAnEmptySlotKeepsTheSceneOpen) {
  DRAVEL_TYPE emptied{};
  openDeckEdit([&] {
    server.edit([&](sandbox::Call& call) {
      for (const Ptr<proto::DeckInfo>& deck : call.state<sandbox::Collection>().decks) {
        if (deck->dravel_type == call.user()->active_dravel_type || !deck->is_active) continue;
        deck->card_uniqid.at(3) = 0;
        emptied = deck->dravel_type;
        return;
      }
    });
  });
  ASSERT_NE(emptied, DRAVEL_TYPE::NULL_);
  const DRAVEL_TYPE shown = cardMgr().select_deck_dravel_type();
  ASSERT_NE(shown, emptied);
  player.tap("m_back_btn");
  player.sees(StrTable::format(StrTable::DECK, 100, 0));
  player.wait(1);
  player.screenshot("deck_other_commander_unfilled");
  player.tap("Close");
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_DECK));
  EXPECT_EQ(DeckSl::Instance()->selectedDravelType(), shown);
}

}  // namespace

namespace {

TEST_F(DeckEditJourney, TheNextSupportSlotIsBoughtWithGold) {
  openDeckEdit();
  const DRAVEL_TYPE type = cardMgr().select_deck_dravel_type();
  const int32_t unlocked = unlockedSlots(type);
  player.tap("Support");
  player.wait(0.5);
  player.screenshot("deck_edit_support");
  player.tap(slot(unlocked + 1));
  player.wait(0.5);
  EXPECT_FALSE(player.canSee("Unlock Support Slot")) << "only the next slot can be bought";

  const int32_t gold = gameMgr().user_info()->gold;
  player.tap(slot(unlocked));
  player.sees("Cost: 5000 Gold");
  player.sees(fmt::format("You have: {} Gold", gold));
  player.screenshot("deck_edit_support_unlock");
  player.tap("OK");
  player.sees("A new support slot is open.");
  player.wait(0.5);
  player.screenshot("deck_edit_support_unlocked");
  player.tap("Close");
  EXPECT_EQ(unlockedSlots(type), unlocked + 1);
  EXPECT_EQ(gameMgr().user_info()->gold, gold - 5000);
}

}  // namespace

namespace {

// The list that fills support slots shows each card as a support card.
TEST_F(DeckEditJourney, TheSupportListShowsTheCardsAsSupportCards) {
  openDeckEdit();
  player.tap("Support");
  player.wait(0.5);
  player.tap("Edit");
  player.waitFor(
      [] {
        return CardInventorySettings::Instance()->inventoryStateKind ==
               card_inve::InventoryStateKind::SupportDeckEdit;
      },
      "the support list");
  player.wait(1);
  player.screenshot("deck_edit_support_list");
  // Every support slot is handed over, locked ones too; only the unlocked ones take a card.
  const DRAVEL_TYPE type = cardMgr().select_deck_dravel_type();
  const auto deck = Deck::Instance()->GetDeckInfo(type, cardMgr().select_deck_dravel_type_idx);
  const CardInventorySettings& list = *CardInventorySettings::Instance();
  EXPECT_EQ(std::ssize(list.selectedList), Const::SUPPORT_DECK_CARD_MAX);
  EXPECT_EQ(list.selectedUniqueIDList(), deck->support_card_uniqid);
  EXPECT_EQ(list.selectableNum(), unlockedSlots(type));
  int32_t shown = 0;
  for (const auto& icon : SceneObject::findComponents<ui::common::CardIcon20_00>()) {
    if (!icon->object()->activeInHierarchy() ||
        !icon->getComponentInParents<ui::card::CardInventoryItem>())
      continue;
    ++shown;
    EXPECT_EQ(icon->viewTarget(), ui::common::IconViewTarget::Support);
  }
  EXPECT_GT(shown, 0);
}

TEST_F(DeckEditJourney, TheSupportSlotsAreFilledByThemselves) {
  openDeckEdit();
  const DRAVEL_TYPE type = cardMgr().select_deck_dravel_type();
  const auto deck = [&] {
    return Deck::Instance()->GetDeckInfo(type, cardMgr().select_deck_dravel_type_idx);
  };
  ASSERT_TRUE(DeckUtility::IsEmptySupportDeck(deck()));
  player.tap("Auto Build");
  player.sees("Easy Edit");
  // The window names and explains its deck copy through its button groups.
  player.sees("Copy a Deck");
  player.sees("Choose another of your decks and copy it onto this one.");
  player.wait(0.5);
  player.screenshot("deck_edit_easy");
  player.tap("Support Cards");
  player.sees("The chosen part of the deck will be replaced by the best that you own. Go ahead?");
  player.tap("OK");
  player.wait(1);
  const auto filled = deck();
  const int32_t unlocked = unlockedSlots(type);
  EXPECT_EQ(std::ranges::count_if(filled->support_card_uniqid, [](int64_t id) { return id != 0; }),
            unlocked);
  EXPECT_EQ(DeckUtility::IsValidDeck(filled), 1);

  server.requests.clear();
  player.tap("m_back_btn");
  waitForScene(SCENE_HOME);
  EXPECT_THAT(server.requests, testing::Contains("CardDeckSet"));
}

}  // namespace

namespace {

TEST_F(DeckEditJourney, AnotherDeckIsCopiedOntoTheChosenOne) {
  openDeckEdit();
  const DRAVEL_TYPE type = cardMgr().select_deck_dravel_type();
  const Ptr<proto::DeckInfo> source = selectedDeck();
  player.drag("deckList", {-500, 0});
  player.wait(1);
  const int32_t dest_idx = source->idx + 1;
  player.tap("Auto Build");
  player.tap("Copy");
  player.wait(1);
  player.screenshot("deck_edit_copy");
  // The page that the copy goes to carries its mark while the source is chosen.
  const auto marked = [] {
    return std::ranges::count_if(SceneObject::findComponents<ui::decksl::DeckListItem>(),
                                 [](const auto& page) {
                                   const auto mark = page->object()->findDescendant("m_selectIcon");
                                   return mark && mark->activeInHierarchy();
                                 });
  };
  EXPECT_EQ(marked(), 1);
  player.drag("deckList", {500, 0});
  player.wait(1);
  player.tap("Confirm");
  player.sees("The deck has been copied.");
  EXPECT_EQ(marked(), 0);
  // The copy's end has forgotten its destination: a late end of it leaves the deck on show.
  const int32_t shown = DeckSl::getInstance()->selectedDeckIndex();
  DeckSl::getInstance()->OnEndCopySelect(true);
  EXPECT_EQ(DeckSl::getInstance()->selectedDeckIndex(), shown);
  const auto copied = Deck::Instance()->GetDeckInfo(type, dest_idx);
  ASSERT_TRUE(copied);
  EXPECT_EQ(copied->card_uniqid, source->card_uniqid);
  EXPECT_EQ(copied->is_active, 1);

  player.wait(3);
  player.tap("m_back_btn");
  waitForScene(SCENE_HOME);
  const auto saved = server.state<sandbox::Collection>().deck(type, dest_idx);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->card_uniqid, source->card_uniqid);
}

// A box that tells of fewer than no unlocked support slots has none: a copy then brings no
// support card along, and the support list takes none.
TEST_F(DeckEditJourney, ANegativeCountOfUnlockedSupportSlotsUnlocksNone) {
  openDeckEdit();
  const DRAVEL_TYPE type = cardMgr().select_deck_dravel_type();
  const int32_t idx = selectedDeck()->idx;
  // The deck as the box holds it and as the screen may already hold it.
  for (const Ptr<proto::DeckInfo>& held :
       {cardMgr().GetDeckInfo(type, idx), Deck::Instance()->GetDeckInfo(type, idx)}) {
    ASSERT_TRUE(held && !held->card_uniqid.empty());
    held->support_card_uniqid.assign(Const::SUPPORT_DECK_CARD_MAX, 0);
    held->support_card_uniqid[0] = held->card_uniqid[0];
  }
  const Ptr<proto::DeckInfo> source = Deck::Instance()->GetDeckInfo(type, idx);
  cardMgr().cardshow_data().support_slots = {{type, -1}};
  player.drag("deckList", {-500, 0});
  player.wait(1);
  player.tap("Auto Build");
  player.tap("Copy");
  player.wait(1);
  player.drag("deckList", {500, 0});
  player.wait(1);
  player.tap("Confirm");
  player.sees("The deck has been copied.");
  const auto copied = Deck::Instance()->GetDeckInfo(type, idx + 1);
  ASSERT_TRUE(copied);
  EXPECT_EQ(copied->card_uniqid, source->card_uniqid);
  EXPECT_EQ(copied->support_card_uniqid, std::vector<int64_t>(Const::SUPPORT_DECK_CARD_MAX));
}

// While a copy's source is chosen the side button shows and acts as a way back out of the copy:
// it ends the choice and keeps the screen, which then offers the way home again.
TEST_F(DeckEditJourney, TheBackButtonOfACopyEndsTheCopyAndKeepsTheScreen) {
  openDeckEdit();
  const Ref<ui::deck::DeckBackBtn> back = ui::deck::DeckBackBtn::getInstance();
  ASSERT_TRUE(back);
  const auto sprite = [&] {
    for (const Ref<Sprite>& shown : back->object()->getComponentsInChildren<Sprite>(Search::All))
      if (shown->object()->name() == "Icon") return std::string(shown->spriteName());
    return std::string();
  };
  EXPECT_EQ(sprite(), ui::deck::DeckBackBtn::HOME_SPRITE_NAME);
  player.tap("Auto Build");
  player.tap("Copy");
  player.wait(1);
  ASSERT_TRUE(Deck::Instance()->IsDeckCopying());
  EXPECT_EQ(back->mode(), ui::deck::DeckBackBtn::MODE::BACK_COPY);
  EXPECT_EQ(sprite(), ui::deck::DeckBackBtn::BACK_SPRITE_NAME);
  player.tap(back->object());
  player.wait(1);
  EXPECT_FALSE(Deck::Instance()->IsDeckCopying());
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_DECK));
  EXPECT_EQ(back->mode(), ui::deck::DeckBackBtn::MODE::HOME);
  EXPECT_EQ(sprite(), ui::deck::DeckBackBtn::HOME_SPRITE_NAME);
}

}  // namespace

namespace {

// A boss's advice turns both pickers; the deck is then built from the player's own cards.
TEST_F(DeckEditJourney, TheMainCardsAreBuiltForTheChosenBoss) {
  openDeckEdit();
  const DRAVEL_TYPE type = cardMgr().select_deck_dravel_type();
  player.tap("Auto Build");
  player.sees("Easy Edit");
  player.tap("Main Cards");
  player.sees("Pick a boss to take its advice.");
  const auto window = SceneObject::findComponents<ui::deck::DeckAutoEditSelectWindow>();
  ASSERT_EQ(window.size(), 1u);
  const Ref<ui::deck::DeckAutoEditSelectWindow> choice = window.front();
  EXPECT_EQ(choice->attrPicker()->item_select_index(), 0) << "every attribute at first";
  // A remembered attribute beyond the list turns the picker to its last.
  choice->open(type, static_cast<ATTR>(9), 0);
  EXPECT_EQ(choice->attrPicker()->item_select_index(), 5);
  choice->open(type, ATTR{}, 0);
  player.wait(0.5);
  player.screenshot("deck_edit_easy_main");

  const auto names = DeckRecommendMgr::Instance()->GetBossNameList();
  ASSERT_TRUE(names && !names->empty());
  const std::string boss = "Frostmarch Bastion (Normal)";
  player.tap("Choose Boss");
  player.sees(boss);
  player.tap(boss);
  player.wait(0.5);
  player.screenshot("deck_edit_easy_boss");
  player.tap("OK");
  player.sees(boss);
  // The boss is of ice, which wind beats; its advice for the commander is its allotment row.
  EXPECT_EQ(choice->attrPicker()->item_select_index(), toInt(ATTR::WIND));
  const int32_t boss_index = static_cast<int32_t>(std::ranges::find(*names, boss) - names->begin());
  int32_t advised = DeckRecommendMgr::Instance()->GetImportantTypeFromIndex(boss_index, type);
  if (advised == 0) advised = -toInt(type);
  const int32_t picked = choice->importantPicker()->item_select_index();
  ASSERT_GE(picked, 0);
  ASSERT_LT(picked, std::ssize(choice->important_id_list()));
  EXPECT_EQ(choice->important_id_list().at(picked), advised);
  player.wait(0.5);
  player.screenshot("deck_edit_easy_advised");

  server.requests.clear();
  int32_t decisions = 0;
  Object listener;
  choice->m_on_decision_callback +=
      bind(&listener, [&](DeckUtility::AutoEditDesc) { ++decisions; });
  player.tap("Build");
  // A second tap while the window slides away builds nothing more.
  choice->onDecisionButton();
  EXPECT_EQ(decisions, 1);
  player.doesNotSee("Choose Boss");
  player.wait(1);
  const auto built = Deck::Instance()->GetDeckInfo(type, cardMgr().select_deck_dravel_type_idx);
  ASSERT_TRUE(built);
  for (const int64_t id : built->card_uniqid) {
    if (id != 0) {
      EXPECT_TRUE(cardMgr().GetCardInfoFromUniqID(id)) << id << " is not the player's";
    }
  }
  EXPECT_GT(std::ranges::count_if(built->card_uniqid, [](int64_t id) { return id != 0; }), 0);
  player.wait(0.5);
  player.screenshot("deck_edit_easy_built");

  // The advice is fetched once for the visit.
  player.tap("Auto Build");
  player.tap("Main Cards");
  player.sees("Pick a boss to take its advice.");
  EXPECT_THAT(server.requests, testing::Not(testing::Contains("TeamBattleRecommendDeckShow")));
}

// A commander type that the tables offer nothing to matter most for still decides, on nothing.
TEST_F(DeckEditJourney, AChoiceWithNothingOfferedDecidesOnNothing) {
  openDeckEdit();
  player.tap("Auto Build");
  player.tap("Main Cards");
  player.sees("Pick a boss to take its advice.");
  const auto windows = SceneObject::findComponents<ui::deck::DeckAutoEditSelectWindow>();
  ASSERT_EQ(windows.size(), 1u);
  const Ref<ui::deck::DeckAutoEditSelectWindow> choice = windows.front();
  DeckAutoEditDataContainer::Instance()->loadNow([](const std::string&) { return ""; });
  choice->open(cardMgr().select_deck_dravel_type(), ATTR{}, 0);
  std::optional<DeckUtility::AutoEditDesc> decided;
  Object listener;
  choice->m_on_decision_callback +=
      bind(&listener, [&](DeckUtility::AutoEditDesc desc) { decided = desc; });
  choice->onDecisionButton();
  ASSERT_TRUE(decided);
  EXPECT_EQ(decided->important_id, 0);
}

// A refused advice is told, and the window opens without it: its boss button is in sight but
// greyed, and takes no touch.
TEST_F(DeckEditJourney, ARefusedAdviceIsToldAndTheWindowOpensWithoutIt) {
  openDeckEdit();
  server.inject("TeamBattleRecommendDeckShow",
                Fault::refusal(SV_ERR::GENERIC, "The advisers are away."));
  player.tap("Auto Build");
  player.tap("Main Cards");
  player.sees("The advisers are away.");
  player.tapScreen();
  player.doesNotSee("The advisers are away.");
  player.sees("No boss advice could be fetched.");
  player.sees("Choose Boss");
  EXPECT_FALSE(player.canTap("Choose Boss"));
  player.wait(0.5);
  player.screenshot("deck_edit_easy_no_advice");
}

// A refusal that leads home has the dialog of the way home alone: it is not told twice.
TEST_F(DeckEditJourney, ARefusedAdviceThatLeadsHomeIsToldOnce) {
  constexpr int32_t kToHome = 2;
  openDeckEdit();
  server.inject("TeamBattleRecommendDeckShow",
                Fault::refusal(SV_ERR::GENERIC, "The advisers are away.", kToHome));
  player.tap("Auto Build");
  player.tap("Main Cards");
  player.sees("The advisers are away.");
  player.wait(0.5);
  EXPECT_EQ(Global::getUIRoot()->getComponentsInChildren<ui::cmn::CmnWindow01>(Search::All).size(),
            1u);
  player.tapScreen();
  player.wait(1);
  player.doesNotSee("The advisers are away.");
}

}  // namespace

namespace {

// The support slots say why each is locked and what opens the next.
TEST_F(DeckEditJourney, SupportSlotsShowWhyTheyAreLocked) {
  openDeckEdit();
  player.tap("Support");
  player.wait(1);
  using STATE = ui::decksl::DeckListCardSlot::STATE;
  const DRAVEL_TYPE type = cardMgr().select_deck_dravel_type();
  const int32_t unlocked = unlockedSlots(type);
  const int32_t allowance = gameMgr().user_info()->support_deck_set_card_num;
  std::map<int32_t, STATE> states;
  for (const auto& each : SceneObject::findComponents<ui::decksl::DeckListCardSlot>()) {
    if (player.canTap(each->object())) states[each->_index()] = each->_state();
  }
  ASSERT_EQ(states.size(), 10u);
  for (const auto& [index, state] : states) {
    if (index >= allowance) {
      EXPECT_EQ(state, STATE::LOCK_COVER) << index;
    } else if (index < unlocked) {
      EXPECT_EQ(state, STATE::OPEN) << index;
    } else if (index == unlocked) {
      EXPECT_TRUE(state == STATE::LOCK_UNLOCK || state == STATE::LOCK_REQUIREMENT) << index;
    } else {
      EXPECT_EQ(state, STATE::LOCK_LOCK) << index;
    }
  }
  player.wait(0.5);
  player.screenshot("deck_edit_support_locks");
}

}  // namespace

namespace {

// Short of gold, the next support slot names all that it asks, and a tap lists it.
TEST_F(DeckEditJourney, TheNextSupportSlotNamesWhatItStillNeeds) {
  createUser();
  server.edit([](sandbox::Call& call) { call.user()->gold = 100; });
  openDeckEdit();
  const DRAVEL_TYPE type = cardMgr().select_deck_dravel_type();
  const int32_t unlocked = unlockedSlots(type);
  player.tap("Support");
  player.wait(0.5);
  const Target next = slot(unlocked);
  const auto card_slot = SceneObject::findComponents<ui::decksl::DeckListCardSlot>();
  const auto found = std::ranges::find_if(card_slot, [&](const auto& each) {
    return each->_index() == unlocked && player.canTap(each->object());
  });
  ASSERT_NE(found, card_slot.end());
  EXPECT_EQ((*found)->_state(), ui::decksl::DeckListCardSlot::STATE::LOCK_REQUIREMENT);
  player.sees("5000 G");
  player.wait(0.3);
  player.screenshot("deck_edit_support_requirements");
  // The cards found are counted as the album counts them, which may be newer than the box's.
  ASSERT_GE(cardMgr().cardshow_data().card_collection_num, 20);
  CardClMgr::Instance()->_card_collection_num = 19;
  player.tap(next);
  player.sees("To unlock this slot");
  const auto collection_line = [] {
    for (const Ref<Label>& label : SceneObject::findComponents<Label>()) {
      if (label->text() == "Collect 20 different cards") return label;
    }
    return Ref<Label>();
  }();
  ASSERT_TRUE(collection_line);
  EXPECT_EQ(collection_line->color(),
            ui::decksl::DeckSlSupportWindow02::REQUIREMENT_NOTCLEAR_COLOR);
  player.wait(0.5);
  player.screenshot("deck_edit_support_requirements_window");
}

}  // namespace
