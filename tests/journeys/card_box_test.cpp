/*
 * Drives the card box as a player would, by taps, holds and the back key, and compares what the
 * screen says with the client's own state. Tests enter through the fixture, which launches the app
 * at home, opens the sale screen from the menu, and then reads the list through the same settings
 * and index tables that the app fills. Those settings are one shared instance, so a test can check
 * what a window wrote there or write a value itself and watch the screen follow. Tests that change
 * what the user owns go on to compare the managers' card lists and the user's gold or warehouse
 * count. Waits stand between a tap and a check because windows and lists take time to open and
 * settle.
 */
#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/box/card_warehouse_mgr.h"
#include "cards/list/card_inventory_settings.h"
#include "cards/list/filter_functions.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "collection/cardinfo/card_info_buttons.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/inventory/card_check_window.h"
#include "collection/inventory/card_group_filter_window.h"
#include "collection/inventory/card_inventory.h"
#include "collection/inventory/card_inventory_item.h"
#include "collection/inventory/filter_sort_menu_window.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "engine/core/scenes.h"
#include "engine/input/box_collider.h"
#include "net/api/cards/card_fusion.h"
#include "sandbox/server/handlers/collection.h"
#include "shared/masterdata/card_group_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/skill_table.h"
#include "story/tutorial/tutorial_mgr.h"
#include "support/app_test.h"
#include "ui/looks/color_change.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/parts/card_icons/view_mode_button.h"
#include "ui/parts/icons/buddy_icons.h"
#include "ui/parts/icons/sphere_icons.h"
#include "ui/sliding/ui_in_out.h"
#include "ui/toggles/toggle.h"

namespace {

using card_filtersort::FILTER_CONFIG;
using card_filtersort::SORT;
using card_inve::InventoryViewMode;

// The helpers read the list and the settings afresh on each call. A test that needs a before and
// after must therefore keep its own copy, as the filter tests do with the size of the whole list.
class CardBoxJourney : public AppTest {
 protected:
  // Can be called again in the same test: the launch happens once, and later calls only walk the
  // menu, which is why the player must stand at home by then. Returns after the card view's
  // heading is seen, so callers can tap its buttons straight away.
  void openSale() {
    if (!launched) launchInto(SCENE_HOME);
    launched = true;
    const auto tutorials = tutorial::TutorialMgr::Instance();
    // The flag is joined to those already set with a bitwise or; writing it alone would clear the
    // user's other tutorial flags. It is set before the menu is walked, so that it is in place
    // when the sale scene loads.
    tutorials->set_TutorialFlag(tutorials->TutorialFlag() |
                                Global::convValuesToFlags(TUTORIAL_FLAG::CARDINVE));
    player.tap("Menu_Knight");
    player.wait(0.4);
    player.tap("Menu_Sell");
    waitForScene(SCENE_CARDSELL);
    player.sees("The cards that you hold.");
  }
  // Goes through another scene and back without a new launch, so whatever survives was kept by the
  // running client.
  void leaveAndComeBack() {
    player.tap("Home");
    waitForScene(SCENE_HOME);
    openSale();
  }

  // Returns a reference to the shared instance, so an assignment through it changes what the app
  // itself reads.
  static CardInventorySettings& settings() { return *CardInventorySettings::Instance(); }
  // The cards that the box list shows, in its order.
  static CardInfos shown() {
    // The view is fixed to Normal, so this reads the card list even while spheres or buddies are
    // on screen.
    const auto info = CardUtility::GetCardListInfo(InventoryViewMode::Normal);
    CardInfos cards;
    // The sorted array holds positions in cardInfoAry, not cards. With indices {2, 0} the result
    // is the third card and then the first; a position outside the array throws from at() instead
    // of reading past the end.
    for (const int32_t index : info.sortedCardIndexAry) cards.push_back(info.cardInfoAry.at(index));
    return cards;
  }
  // The attribute comes from the skill row that the filter entry looks up. A card without such a
  // row gives NULL_, so it counts as not being of any real attribute.
  static ATTR attrOf(const Ptr<proto::CardInfo>& card) {
    const card_filtersort::CardFilterSortData entry(
        card, card_filtersort::CardFilterSortData::Type::Filter);
    return entry.skill_csvdata ? entry.skill_csvdata->attr : ATTR::NULL_;
  }
  // Where the first shown card that passes the test stands in the list; -1 when none does.
  static int32_t placeOf(const std::function<bool(const proto::CardInfo&)>& fits,
                         int32_t skip_uniqid = 0) {
    // Takes one copy of the list for the whole search, so the place returned matches the order at
    // the time of the call. Sorting or filtering afterwards makes the number stale.
    const CardInfos cards = shown();
    for (int32_t i = 0; i < std::ssize(cards); ++i) {
      // Leaving out one uniqid lets a caller ask for a second card after it has found the first.
      // With the default of 0, a card whose uniqid is 0 is passed over.
      if (cards[i]->uniqid != skip_uniqid && fits(*cards[i])) return i;
    }
    return -1;
  }

  // A test that launches by itself must set this before openSale, or the app would be launched a
  // second time.
  bool launched = false;
};

// Takes Fire out of the filter, orders by level, and checks the same result twice: right after OK
// and again after a trip home.
TEST_F(CardBoxJourney, AFilterAndAnOrderStayUntilReset) {
  openSale();
  const size_t all = shown().size();
  // Without a fire card in the box the filter would remove nothing, and the later check for a
  // shorter list would fail for the wrong reason.
  ASSERT_TRUE(
      std::ranges::any_of(shown(), [](const auto& card) { return attrOf(card) == ATTR::FIRE; }));
  player.tap("Filter");
  player.sees("Filter and Sort");
  player.tap("Fire");
  player.tap("Rarity: highest first");
  player.tap("Level");
  // nth counts from zero, so this taps the second CloseButton found. The filter window stays open
  // behind it, and its OK is still to come.
  player.tap(Target("CloseButton").nth(1));
  player.sees("Level: highest first");
  player.screenshot("card_box_filter_window");
  player.tap("OK");
  player.doesNotSee("Filter and Sort");
  player.wait(0.5);
  player.screenshot("card_box_filtered");

  // Shared by both visits so that they are held to the same rules. An ASSERT that fails in here
  // returns from the lambda only, and the test goes on after the call.
  const auto check = [&] {
    const CardInfos cards = shown();
    EXPECT_LT(cards.size(), all);
    EXPECT_TRUE(
        std::ranges::none_of(cards, [](const auto& card) { return attrOf(card) == ATTR::FIRE; }));
    std::vector<int32_t> levels;
    // The list is optional and has a value only after a filter run, so it must be tested before it
    // is dereferenced.
    ASSERT_TRUE(settings().filterFitCardIndices);
    for (const int32_t index : *settings().filterFitCardIndices) {
      levels.push_back(CardUtility::GetCardInfoArray().at(index)->lv);
    }
    // Equal neighbours are allowed: levels 50, 50, 12 pass, while 12, 50 fails.
    EXPECT_TRUE(std::ranges::is_sorted(levels, std::greater{}));
    const auto& config = settings().GetFilterSortConfig(InventoryViewMode::Normal);
    EXPECT_EQ(config.sort_type, SORT::LV_DOWN);
    // The filter list names what is let through, so tapping Fire took its entry out; a count of 0
    // means that fire cards are shut out.
    EXPECT_EQ(std::ranges::count(config.filter_list, FILTER_CONFIG::ATTR_FIRE), 0);
  };
  check();
  leaveAndComeBack();
  check();
  // The window shows the setting in force, and a reset brings every card back.
  player.tap("Filter");
  player.sees("Level: highest first");
  player.tap("Reset");
  player.tap("OK");
  player.doesNotSee("Filter and Sort");
  EXPECT_EQ(shown().size(), all);
}

TEST_F(CardBoxJourney, ClosingWithoutTheDecisionChangesNothing) {
  openSale();
  const size_t all = shown().size();
  player.tap("Filter");
  player.tap("Fire");
  // Leaves with Fire tapped but not confirmed, so the choice exists in the window alone at this
  // point.
  player.back();
  player.doesNotSee("Filter and Sort");
  EXPECT_EQ(shown().size(), all);
  // Opens the window again and confirms it untouched. If the dropped Fire choice had stayed in the
  // window, this OK would apply it and shorten the list.
  player.tap("Filter");
  player.tap("OK");
  player.doesNotSee("Filter and Sort");
  EXPECT_EQ(shown().size(), all);
}

// A card held in the list opens its details with the way to its fusion and its lock, once the
// list is open; the hold does not also pick it.
TEST_F(CardBoxJourney, AHeldCardOpensItsDetailsWithTheWayToFusion) {
  openSale();
  player.wait(0.6);
  // Waiting first lets the list finish opening, since a hold during that time is not meant to open
  // the details.
  player.hold(Target("InventoryItem").nth(0), 0.6);
  player.waitFor(
      [] {
        const auto info = ui::cardinfo::CardInfoWindow::getInstance();
        return info && info->isOpenEnd();
      },
      "the card's details");
  const auto decide = ui::cardinfo::CardInfoDecideBtn::getInstance();
  ASSERT_TRUE(decide);
  EXPECT_TRUE(decide->object()->activeInHierarchy());
  // An empty selection shows that letting go of the hold was not also taken as a tap on the card.
  EXPECT_TRUE(settings().selectedList.empty());
  player.screenshot("card_box_held_card");
}

// Every card of the list wears its love gauge.
TEST_F(CardBoxJourney, TheListedCardsShowTheirLove) {
  openSale();
  player.wait(0.6);
  int32_t cards = 0;
  for (const auto& item : SceneObject::findComponents<ui::card::CardInventoryItem>()) {
    // Cells that are not active are skipped, as are those whose card icon is switched off, because
    // neither shows a card to the player.
    if (!item->object()->activeInHierarchy()) continue;
    const auto icon = item->object()->getComponentInChildren<ui::common::CardIcon20_00>();
    if (!icon || !icon->object()->activeSelf()) continue;
    ++cards;
    const Ref<SceneObject> love = icon->object()->findDescendant("m_love_icon");
    ASSERT_TRUE(love);
    EXPECT_TRUE(love->activeSelf()) << item->index();
  }
  // Guards against an empty pass: with no visible card the loop would check nothing and the test
  // would still succeed.
  EXPECT_GT(cards, 0);
}

// Each cell makes its card and sphere icons under one link and its buddy icon under the other, and
// only the cell itself takes touches.
TEST_F(CardBoxJourney, EachCellMakesItsOwnIcons) {
  openSale();
  int32_t cells = 0;
  for (const auto& item : SceneObject::findComponents<ui::card::CardInventoryItem>()) {
    if (!item->object()->activeInHierarchy()) continue;
    ++cells;
    const Ref<SceneObject> cards = item->object()->findDescendant("cardIconLink");
    const Ref<SceneObject> buddies = item->object()->findDescendant("buddyIconLink");
    ASSERT_TRUE(cards && buddies);
    // Search::All also reaches inactive children. It is needed because a cell holds icons for all
    // three views while the card view is the one on screen.
    EXPECT_TRUE(cards->getComponentInChildren<ui::common::CardIcon20_00>(Search::All));
    EXPECT_TRUE(cards->getComponentInChildren<ui::common::Sphere20_00>(Search::All));
    EXPECT_TRUE(buddies->getComponentInChildren<ui::common::BuddyIcon20_00>(Search::All));
    for (const auto& collider : item->object()->getComponentsInChildren<BoxCollider>(Search::All)) {
      // One comparison covers both directions: the collider on the cell itself must be enabled,
      // and one on a child must be disabled, or the icon could take the touch meant for the cell.
      EXPECT_EQ(collider->enabled(), collider->object() == item->object())
          << collider->object()->name();
    }
  }
  EXPECT_GT(cells, 0);
}

// Cards outside the last filter run's list take the filter colour, even when the run let none
// through; before any run no card does.
TEST_F(CardBoxJourney, CardsOutsideTheFilterListAreGreyedEvenWhenItIsEmpty) {
  openSale();
  player.wait(0.5);
  // Updates each active cell before reading its colour, so the tints follow the filter list as set
  // just before the call. Cells whose update reports false are left out.
  const auto tints = [] {
    std::vector<Color> tints;
    for (const auto& item : SceneObject::findComponents<ui::card::CardInventoryItem>()) {
      if (!item->object()->activeInHierarchy() || !item->updateItem()) continue;
      const Ref<SceneObject> body = item->object()->findDescendant("m_color_change");
      if (body) tints.push_back(body->getComponent<WidgetChildColorChange>()->color);
    }
    return tints;
  };
  // An empty list and no list mean different things. This one says that a run took place and let
  // nothing through, so every cell must be tinted; the reset below says that no run took place, so
  // all must be white.
  settings().filterFitCardIndices = std::vector<int32_t>{};
  const std::vector<Color> greyed = tints();
  ASSERT_FALSE(greyed.empty());
  for (const Color& tint : greyed) EXPECT_NE(tint, kWhite);
  settings().filterFitCardIndices.reset();
  for (const Color& tint : tints()) EXPECT_EQ(tint, kWhite);
}

TEST_F(CardBoxJourney, BuddiesHaveAWindowOfTheirOwn) {
  openSale();
  player.tap("Buddies");
  player.sees("The buddies that you hold.");
  player.tap("Filter");
  player.sees("Passive Skill");
  // Commander here and HP below are choices that the buddy window must not offer. Their absence
  // shows that the window was built for buddies and is not the card window under another heading.
  player.doesNotSee("Commander");
  player.tap("Rarity: highest first");
  player.doesNotSee("HP");
  player.tap("Newest");
  player.tap(Target("CloseButton").nth(1));
  player.sees("Newest first");
  player.wait(0.3);
  player.screenshot("card_box_buddy_filter");
  player.tap("OK");
  player.doesNotSee("Passive Skill");
  // Read from the Buddy setting, because each view keeps a filter and order of its own.
  EXPECT_EQ(settings().GetFilterSortConfig(InventoryViewMode::Buddy).sort_type,
            SORT::CREATETIME_DOWN);
}

// Spheres are also filtered by their passive skill, which the sphere window picks below the skill.
TEST_F(CardBoxJourney, TheSphereWindowPicksAPassiveSkill) {
  openSale();
  player.tap("Spheres");
  player.sees("The spheres that you hold.");
  player.tap("Filter");
  player.sees("Passive Skill");
  player.wait(0.3);
  player.screenshot("card_box_sphere_filter");
  // The third match of this label is the passive skill's picker; the ones before it belong to
  // other rows of the window.
  player.tap(Target("All").nth(2));
  player.tap("Healing Boost");
  player.sees("Healing Boost");
  player.tap("OK");
  player.doesNotSee("Passive Skill");
  // The setting stores the chosen passive skill as a number in a list, and exact equality also
  // rules out any further entry.
  EXPECT_EQ(settings().GetFilterSortConfig(InventoryViewMode::Sphere).ex_filter_type,
            std::vector<int32_t>{2});
}

// The view that is shown, chosen again, is fetched and drawn again like any other choice.
TEST_F(CardBoxJourney, TheShownViewChosenAgainIsDrawnAgain) {
  openSale();
  std::vector<InventoryViewMode> told;
  // Declared after the vector, so it is destroyed first; the bound lambda holds the vector by
  // reference.
  Object owner;
  card_inve::CardInventory::getInstance()->OnChangeInventoryViewModeFunc +=
      bind(&owner, [&](InventoryViewMode view) { told.push_back(view); });
  player.tap("Spheres");
  player.sees("The spheres that you hold.");
  // Waits for the first notice before choosing again. Otherwise the two choices could overlap and
  // the count of two below would not tell them apart.
  player.waitFor([&] { return !told.empty(); }, "the sphere view");
  Ref<ui::common::ToggleGroup> tabs;
  for (const auto& group : SceneObject::findComponents<ui::common::ToggleGroup>())
    if (group->object()->name() == "m_view_change_toggles") tabs = group;
  ASSERT_TRUE(tabs);
  // The toggle's index is the view's enum value. Sphere is already selected here, so this asks for
  // the view that is on screen, and a second notice must still arrive.
  tabs->SetToggleState(toInt(InventoryViewMode::Sphere), ui::common::ToggleState::Selected, true);
  player.waitFor([&] { return told.size() == 2; }, "the view drawn again");
  EXPECT_EQ(told, (std::vector{InventoryViewMode::Sphere, InventoryViewMode::Sphere}));
  player.sees("The spheres that you hold.");
}

// The value that the icons show is the one chosen for their view: a buddy's choice does not reach
// the cards, and the cells drawn again after a switch of views show the value of their view.
TEST_F(CardBoxJourney, EachViewShowsTheValueChosenForIt) {
  openSale();
  // Gathers the value shown by each active card and buddy icon into a set. Comparing it with a set
  // of one value fails both when a single cell lags behind and when no icon is visible.
  const auto shownModes = [] {
    std::set<ui::common::IconViewMode> modes;
    for (const auto& item : SceneObject::findComponents<ui::card::CardInventoryItem>()) {
      for (const auto& icon : item->getComponentsInChildren<ui::common::CardIcon20_00>())
        if (icon->object()->activeInHierarchy()) modes.insert(icon->viewMode());
      for (const auto& icon : item->getComponentsInChildren<ui::common::BuddyIcon20_00>())
        if (icon->object()->activeInHierarchy()) modes.insert(icon->viewMode());
    }
    return modes;
  };
  // The label vanishing shows that the chooser has closed, and the short wait then gives the icons
  // time to redraw before they are read.
  const auto chooseValue = [this](const char* value) {
    player.tap(SceneObject::findComponents<ui::common::CardViewImageChangeBtn>().at(0));
    player.tap(value);
    player.doesNotSee(value);
    player.wait(0.3);
  };
  chooseValue("Fame");
  EXPECT_EQ(shownModes(), std::set{ui::common::IconViewMode::Fame});

  player.tap("Buddies");
  player.sees("The buddies that you hold.");
  chooseValue("Passive");
  // The choice labelled Passive is stored as the Burst mode, so the label and the enum name
  // differ.
  EXPECT_EQ(shownModes(), std::set{ui::common::IconViewMode::Burst});

  player.tap("Cards");
  player.sees("The cards that you hold.");
  player.wait(0.3);
  // Nothing was chosen after coming back, so Fame can only come from the value kept for the cards.
  EXPECT_EQ(shownModes(), std::set{ui::common::IconViewMode::Fame});
}

// A view switched to hands its own setting to its filter window before the window opens.
TEST_F(CardBoxJourney, TheViewSwitchedToPreparesItsFilterWindow) {
  openSale();
  using Window = ui::card::FilterSortMenuWindow;
  // The window waits hidden until it is first opened.
  const auto sphereWindow = [] {
    // Starts from the scene roots and searches inactive children too, since a search limited to
    // active objects would miss a window that has not been opened. An empty Ref means that it is
    // not there yet, which the wait below relies on.
    for (const Ref<SceneObject>& root : Scenes::allRoots()) {
      for (const auto& window : root->getComponentsInChildren<Window>(Search::All))
        if (window->sortType() == Window::SORT_TYPE::SPHR) return window;
    }
    return Ref<Window>();
  };
  player.waitFor([&] { return bool(sphereWindow()); }, "the sphere filter window");
  // Written straight into the settings, with the window untouched. The values can then reach the
  // window only through the switch of views.
  settings().GetFilterSortConfig(InventoryViewMode::Sphere).ex_filter_type = {3};
  settings().GetFilterSortConfig(InventoryViewMode::Sphere).sort_type = SORT::CREATETIME_DOWN;
  std::vector<InventoryViewMode> told;
  Object owner;
  card_inve::CardInventory::getInstance()->OnChangeInventoryViewModeFunc +=
      bind(&owner, [&](InventoryViewMode view) { told.push_back(view); });
  player.tap("Spheres");
  player.waitFor([&] { return !told.empty(); }, "the sphere view");
  // Asks the window for its own copy while it is still closed, which shows that the hand-over does
  // not wait for the Filter button.
  const auto shown = sphereWindow()->GetFilterSortConfig();
  EXPECT_EQ(shown.ex_filter_type, std::vector<int32_t>{3});
  EXPECT_EQ(shown.sort_type, SORT::CREATETIME_DOWN);
}

TEST_F(CardBoxJourney, AGroupShowsOnlyItsCards) {
  openSale();
  // A group that some of the box belongs to, and some does not.
  const auto groups = CardGroupDataContainer::Instance()->getGroupCsvDatas();
  const CardInfos all = shown();
  // A card without a master row counts as outside the group, so the row is tested before its
  // profile is read.
  const auto inGroup = [](const proto::CardInfo& card, int32_t group) {
    const auto row = cardRow(card.cardid);
    return row && std::ranges::count(row->profile.GetValidGroupIDs(), group) > 0;
  };
  Ptr<const CardGroupCsvData> chosen;
  // Stops at the first group that fits and tries at most eight, or fewer when the table is
  // shorter.
  for (size_t i = 0; i < std::min<size_t>(groups.size(), 8) && !chosen; ++i) {
    if (groups[i]->filter_config != FILTER_CONFIG::GROUP) continue;
    const auto members =
        std::ranges::count_if(all, [&](const auto& card) { return inGroup(*card, groups[i]->id); });
    // Both bounds matter. In a box of 30, a group with 0 members would empty the list and one with
    // 30 would not shorten it; 1 to 29 members make the filter's effect visible.
    if (members > 0 && members < std::ssize(all)) chosen = groups[i];
  }
  ASSERT_TRUE(chosen);

  player.tap("Filter");
  player.tap("Every group");
  player.sees("Card Groups");
  player.tap(chosen->name);
  player.wait(0.3);
  player.screenshot("card_box_group_filter");
  player.tap("Filter by These");
  player.doesNotSee("Card Groups");
  // Back in the filter window, the group's name now stands where the choice was made, before OK
  // applies it to the list.
  player.sees(chosen->name);
  player.tap("OK");
  player.doesNotSee("Filter and Sort");
  const CardInfos cards = shown();
  EXPECT_FALSE(cards.empty());
  EXPECT_LT(cards.size(), all.size());
  for (const auto& card : cards) EXPECT_TRUE(inGroup(*card, chosen->id)) << card->cardid;
  player.wait(0.5);
  player.screenshot("card_box_group_filtered");
}

TEST_F(CardBoxJourney, SellingADeckCardAndARareCardAsksTwiceAndPays) {
  createUser();
  // Adds one card that fits, the first in the table's order, and returns. This is done before the
  // launch, so the user already owns the card when the client starts.
  server.edit([](sandbox::Call& call) {
    for (const auto& [id, row] : call.table<CardDataContainer>().datacontainer()) {
      if (row->rarity == toInt(RARITY::SUPERRARE) && row->is_stack == 0 && !row->isExistSummon()) {
        sandbox::addCard(call, id);
        return;
      }
    }
  });
  launchInto(SCENE_HOME);
  launched = true;
  openSale();
  player.tap("Sell");
  player.sees("Tap the cards that you want to sell.");
  const int32_t deck_place =
      placeOf([](const auto& card) { return cardMgr().isUseCard(card.uniqid, card.cardid); });
  ASSERT_GE(deck_place, 0);
  ASSERT_LT(deck_place, 18);
  const auto deck_card = shown().at(static_cast<size_t>(deck_place));
  // The rare card must not be in use. If it were, it would also appear in the deck check, which is
  // expected to list one card.
  const int32_t rare_place = placeOf(
      [](const auto& card) {
        const auto row = cardRow(card.cardid);
        return row && row->rarity >= toInt(RARITY::SUPERRARE) &&
               !cardMgr().isUseCard(card.uniqid, card.cardid);
      },
      deck_card->uniqid);
  ASSERT_GE(rare_place, 0);
  ASSERT_LT(rare_place, 18);
  const auto rare_card = shown().at(static_cast<size_t>(rare_place));
  player.tap(Target("InventoryItem").nth(deck_place));
  player.tap(Target("InventoryItem").nth(rare_place));
  // Price and gold are read before the sale, while both cards are still held. Rows that sell for
  // 300 and 1200 give 1500, which must appear in the question, in the result and in the gold
  // gained.
  const int32_t price = rowOf(deck_card)->sell + rowOf(rare_card)->sell;
  const int32_t gold = gameMgr().user_info()->gold;

  player.tap("Decide");
  player.sees("These stand in a deck. Selling them takes them out of it.");
  player.wait(0.5);
  player.screenshot("card_box_deck_check");
  const auto deck_check = SceneObject::findComponent<ui::card::DeckCardUseCheckWindow>();
  ASSERT_TRUE(deck_check);
  EXPECT_EQ(deck_check->GetUniqueID(0).uniqid, deck_card->uniqid);
  // A uniqid of 0 marks an empty slot, so the deck check names the deck card alone.
  EXPECT_EQ(deck_check->GetUniqueID(1).uniqid, 0);
  // Three windows follow one another: the deck check, the caution and the final question. Each OK
  // leads to the next, and the sale is made by the last.
  player.tap("OK");
  player.sees("Please look before you sell:");
  player.wait(0.5);
  player.screenshot("card_box_sell_caution");
  player.tap("OK");
  player.sees("Sell these?");
  player.sees(fmt::format("You receive {} gold.", price));
  player.wait(0.5);
  player.screenshot("card_box_sell_check");
  const auto check = SceneObject::findComponent<ui::card::CardCheckWindow>();
  ASSERT_TRUE(check);
  // The final window lists both cards in the order in which they were tapped.
  EXPECT_EQ(check->GetCardIDPair(0).uniqid, deck_card->uniqid);
  EXPECT_EQ(check->GetCardIDPair(1).uniqid, rare_card->uniqid);
  player.tap("OK");
  player.sees(fmt::format("Sold for {} gold.", price));
  EXPECT_EQ(gameMgr().user_info()->gold, gold + price);
  EXPECT_FALSE(cardMgr().GetCardInfoFromUniqID(deck_card->uniqid));
  // Selling must also clear the card from its deck, or the deck would keep pointing at a card that
  // is gone.
  EXPECT_FALSE(cardMgr().isUseCard(deck_card->uniqid, 0));
}

TEST_F(CardBoxJourney, TwoCardsMovedToTheWarehouseAreListedFirst) {
  openSale();
  // Lets the opening movement end, so that any movement seen after the tap on Store would come
  // from the change of use.
  player.wait(1);
  player.tap("Store");
  // The list stays in place while its use changes; only the buttons change.
  const Ref<UI_InOutObject> frame = SceneObject::findComponent<ui::common::DynamicList>()
                                        ->getComponentInParents<UI_InOutObject>();
  ASSERT_TRUE(frame);
  EXPECT_FALSE(frame->is_playing());
  player.sees("Tap the cards that you want to store in the warehouse.");
  const int32_t first =
      placeOf([](const auto& card) { return !cardMgr().isUseCard(card.uniqid, card.cardid); });
  ASSERT_GE(first, 0);
  const auto first_card = shown().at(static_cast<size_t>(first));
  const int32_t second =
      placeOf([](const auto& card) { return !cardMgr().isUseCard(card.uniqid, card.cardid); },
              first_card->uniqid);
  ASSERT_GE(second, 0);
  // placeOf gives the earliest match, so among cards with a uniqid other than 0 the second stands
  // after the first, and this one bound holds for both.
  ASSERT_LT(second, 18);
  const auto second_card = shown().at(static_cast<size_t>(second));
  player.tap(Target("InventoryItem").nth(first));
  player.tap(Target("InventoryItem").nth(second));
  player.tap("Confirm");
  player.sees("Store these cards in the warehouse?");
  player.wait(0.5);
  player.screenshot("card_box_move_check");
  const auto check = SceneObject::findComponent<ui::card::CardCheckWindow>();
  ASSERT_TRUE(check);
  EXPECT_EQ(check->GetCardIDPair(0).uniqid, first_card->uniqid);
  EXPECT_EQ(check->GetCardIDPair(1).uniqid, second_card->uniqid);
  // The sale's final question uses the same window class, so the price line must be absent when
  // cards are only being moved.
  player.doesNotSee("You receive");
  // The back key declines, as the right button does; asked again, one answer moves them once.
  player.back();
  player.doesNotSee("Store these cards in the warehouse?");
  player.sees("Tap the cards that you want to store in the warehouse.");
  // Nothing is picked again here, so the two cards chosen before the decline must still be
  // selected.
  player.tap("Confirm");
  player.sees("Store these cards in the warehouse?");
  // Two taps on OK before the reply send the move once.
  const int32_t stored = gameMgr().user_info()->card_container_num;
  // Calls the button's handler directly, twice in a row, so no frame passes in between. The count
  // must rise by 2, and the two cards must not be sent again.
  check->onLeftButtonFunc();
  check->onLeftButtonFunc();
  player.sees("Stored in the warehouse.");
  EXPECT_EQ(gameMgr().user_info()->card_container_num, stored + 2);
  // The moved cards leave the box's list at once.
  EXPECT_TRUE(std::ranges::none_of(shown(), [&](const auto& card) {
    return card->uniqid == first_card->uniqid || card->uniqid == second_card->uniqid;
  }));
  // Leaves the picking of cards before the warehouse is opened.
  player.tap("Cancel");
  player.tap("Warehouse");
  player.sees("The cards kept in the warehouse.");
  player.wait(0.5);
  player.screenshot("card_box_warehouse");
  EXPECT_EQ(warehouseMgr().cards().size(), 2u);
  EXPECT_TRUE(warehouseMgr().GetCardInfoFromUniqID(first_card->uniqid));
  EXPECT_TRUE(warehouseMgr().GetCardInfoFromUniqID(second_card->uniqid));
}

// The sale's automatic-setting button offers the two settings; a choice closes the chooser and
// leaves the list as it was.
TEST_F(CardBoxJourney, TheAutomaticChoiceOfTheSaleChangesNothing) {
  openSale();
  player.tap("Auto");
  player.sees("Automatic Settings");
  player.wait(0.5);
  player.screenshot("card_box_auto_choice");
  player.tap("Automatic Fusion");
  player.doesNotSee("Automatic Settings");
  player.wait(0.5);
  EXPECT_EQ(settings().inventoryStateKind, card_inve::InventoryStateKind::Inventory);
  player.doesNotSee("Tap the cards that received materials should be fused into.");
  player.doesNotSee("Automatic Fusion Rules");
  // The server's record is checked as well as the client's state, since a request could have been
  // sent with no sign of it on screen.
  EXPECT_TRUE(server.state<proto::AutoFusionSettings>().uniqids.empty());
  player.screenshot("card_box_auto_chosen");
}

// A list index outside the shown list (a stale one from a list item) opens no detail view, neither
// a card nor a sphere or buddy record from outside the list.
TEST_F(CardBoxJourney, AnIndexOutsideTheListOpensNoDetails) {
  openSale();
  player.wait(0.6);
  const auto box = card_inve::CardInventory::getInstance();
  ASSERT_TRUE(box);
  const auto info = ui::cardinfo::CardInfoWindow::getInstance();
  const auto spheres = ui::sphrinfo::SphrInfoScene::getInstance();
  const auto buddies = ui::buddyinfo::BuddyInfoScene::Instance();
  ASSERT_TRUE(info && spheres && buddies);
  // The size of the list is the first index past its end: with 30 cards the valid ones are 0 to
  // 29, and 30 must be refused. It is joined by one below the range and one far above it.
  const int32_t past = static_cast<int32_t>(
      CardUtility::GetCardListInfo(settings().currentViewMode).sortedCardIndexAry.size());
  for (const int32_t index : {-1, past, 1 << 28}) {
    // All three openers get the same index whatever view is shown, and the wait gives a window
    // that wrongly opens time to show it.
    box->OpenCardInfo(index);
    box->OpenSphereInfo(index);
    box->OpenBuddyInfo(index);
    player.wait(0.3);
    EXPECT_TRUE(info->isClose()) << index;
    EXPECT_FALSE(spheres->isOpen()) << index;
    EXPECT_FALSE(buddies->isOpen()) << index;
  }
}

// Each card shown binds the sphere view's close once, however often the card window opens.
TEST_F(CardBoxJourney, ACardShownTwiceHearsTheSphereViewCloseOnce) {
  openSale();
  player.wait(0.6);
  const auto box = card_inve::CardInventory::getInstance();
  const auto info = ui::cardinfo::CardInfoWindow::getInstance();
  const auto spheres = ui::sphrinfo::SphrInfoScene::getInstance();
  ASSERT_TRUE(box && info && spheres);
  // Counted before the first opening, so handlers bound by other parts of the app do not disturb
  // the result.
  const size_t others = spheres->onClose.size();
  for (int i = 0; i < 2; ++i) {
    box->OpenCardInfo(0);
    player.waitFor([&] { return info->isOpenEnd(); }, "the card window");
    info->close();
    // The window must be fully closed before the next round, or the second call would not be a new
    // opening.
    player.waitFor([&] { return info->isCloseEnd(); }, "the card window gone");
  }
  // Two openings may add one handler in total. A bind on each opening without removing the last
  // would give others + 2.
  EXPECT_EQ(spheres->onClose.size(), others + 1);
}

}  // namespace
