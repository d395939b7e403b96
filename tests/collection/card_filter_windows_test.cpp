/*
 * Drives the card inventory's filter, sort, group, selection and check windows as a player would,
 * through taps, the back key and a few direct handler calls, then reads back their settings, their
 * callbacks and what they show. The fixture first fills the card group table, since the filter and
 * group windows name groups from it. Filter tests go through one helper that enables entries, sets
 * the active ones, refreshes the view and opens the window. Tables and inventory settings are
 * singletons, so a test changes them before it opens the window that depends on them.
 */
#include "cards/box/card_mgr.h"
#include "cards/list/card_inventory_settings.h"
#include "cards/rules/master_rows.h"
#include "collection/inventory/card_check_window.h"
#include "collection/inventory/card_group_filter_window.h"
#include "collection/inventory/card_inve_select_list_window.h"
#include "collection/inventory/card_sort_select_window.h"
#include "collection/inventory/filter_sort_menu_window.h"
#include "engine/core/text.h"
#include "net/api/cards/card_reference.h"
#include "rules/tables/skill_filter.h"
#include "shared/masterdata/card_group_tables.h"
#include "support/window_test.h"
#include "ui/lists/scroll_bar.h"
#include "ui/parts/card_icons/card_image.h"

namespace {

using card_filtersort::FILTER_CONFIG;
using ui::card::CardCheckWindow;
using ui::card::CardGroupFilterWindow;
using ui::card::DeckCardUseCheckWindow;
using ui::card::FilterSortMenuWindow;
using enum FILTER_CONFIG;
using testing::ElementsAre;
using testing::UnorderedElementsAreArray;

// Loads a table's singleton from texts held in memory. The reader looks up the last part of the
// asked path, so the keys are bare file names, and a file that the map lacks reads as an empty
// text, because operator[] inserts one. The map is taken by value for that reason.
template <class Table>
Table& load(std::map<std::string, std::string> files) {
  Table::Instance()->loadNow(
      [&](const std::string& path) { return files[split(path, '/').back()]; });
  return *Table::Instance();
}

// Groups 3 to 6, of the category of every group, and 9, which a boss's deck limit stands for.
class CardFilterWindows : public WindowTest {
 protected:
  CardFilterWindows() {
    auto& groups = load<CardGroupDataContainer>(
        {{"card_base_category.csv", "1,All,S\n"},
         {"card_base_group.csv", "3,Knights,1\n4,Mages,1\n5,Elves,1\n6,Giants,1\n"}});
    // The server's group joins the four from the file, which makes the five plates that the group
    // window's test counts. Its deck_limit_bossid is what sets it apart from the others when it is
    // tapped.
    groups.addSVData(proto::CardCategoryGetReceiveData{.groups = {{.groupid = 9,
                                                                   .categoryid = 1,
                                                                   .name = "Frost Wyrm",
                                                                   .order = 7,
                                                                   .deck_limit_bossid = 12}}});
    CardInventorySettings::Instance();
  }

  // Each kind of list has its window's template, which says the kind.
  static std::string templateOf(FilterSortMenuWindow::SORT_TYPE type) {
    using enum FilterSortMenuWindow::SORT_TYPE;
    // CARD has no case of its own: it gets the last template, as would a type added to the enum
    // without a branch here.
    return type == SPHR ? "CardInve_FilterMenu08"
           : type == EX ? "CardInve_FilterMenu09"
                        : "CardInve_FilterMenu01";
  }
  // Makes a filter window and leaves it open with the normal view's initial filters. The window is
  // given nothing but its template's name, so the check of sortType() shows that the template
  // itself carries the kind. The entries that can be touched are set before the active ones, and
  // the view is refreshed after both.
  Ref<FilterSortMenuWindow> openFilter(FilterSortMenuWindow::SORT_TYPE type) {
    const auto window = create<FilterSortMenuWindow>(templateOf(type));
    EXPECT_EQ(window->sortType(), type);
    window->EnableFilterBtn(CardInventorySettings::getEnableFilterList());
    // The initial list is the normal view's for whatever type is opened, also where a test has set
    // currentViewMode to the sphere view.
    window->SetActiveFilter(
        CardInventorySettings::getInitFilterList(card_inve::InventoryViewMode::Normal));
    window->updateView();
    window->Open();
    player.sees("Filter and Sort");
    return window;
  }
  // Picks the check entries out of the window's current filters, in the window's order. It goes by
  // number: the checks have to stay at CHECK_LEVEL_MAX and above in the enum, and an entry of
  // another kind numbered there would be counted as a check too.
  static std::vector<FILTER_CONFIG> checksOf(const FilterSortMenuWindow& window) {
    std::vector<FILTER_CONFIG> checks;
    for (const FILTER_CONFIG entry : window.GetFilterSortConfig().filter_list) {
      if (toInt(entry) >= toInt(CHECK_LEVEL_MAX)) checks.push_back(entry);
    }
    return checks;
  }
};

// The same three toggles mean different entries in the two lists: the third is the lock for cards
// but the extra skill for spheres, where the lock moves up to second place.
TEST_F(CardFilterWindows, TheThreeChecksStandForTheEntriesOfTheirList) {
  const struct {
    FilterSortMenuWindow::SORT_TYPE type;
    std::vector<FILTER_CONFIG> all_on;
    const char* third;
  } cases[] = {
      {FilterSortMenuWindow::SORT_TYPE::CARD,
       {CHECK_LEVEL_MAX, CHECK_FAME_MAX, CHECK_ROCK},
       "Locked"},
      {FilterSortMenuWindow::SORT_TYPE::SPHR,
       {CHECK_LEVEL_MAX, CHECK_ROCK, CHECK_EX},
       "No extra skill"},
  };
  for (const auto& each : cases) {
    const auto window = openFilter(each.type);
    // Four entries go in and three come out, so the one that the list has no toggle for must drop
    // out: CHECK_EX for cards, CHECK_FAME_MAX for spheres.
    window->SetActiveFilter({CHECK_LEVEL_MAX, CHECK_FAME_MAX, CHECK_ROCK, CHECK_EX});
    EXPECT_THAT(checksOf(*window), UnorderedElementsAreArray(each.all_on));
    player.sees(each.third);
    player.tap("Max level");
    EXPECT_EQ(std::ranges::count(checksOf(*window), CHECK_LEVEL_MAX), 0);
    // The next round looks for the same words on a new window, so this one has to be gone before
    // it, or a tap could land on the old one.
    destroy(window->object());
    player.wait(0.5);
  }
}

// The buddies' window is a window of its own, without entry toggles or groups: its two checks stand
// for the level limit and the lock, and a close without the decision puts them back.
TEST_F(CardFilterWindows, TheBuddyWindowsTwoChecksStandForTheLevelAndTheLock) {
  const auto window = create<ui::card::EasyFilterSortMenuWindow>("CardInve_FilterMenu07");
  EXPECT_FALSE(window->object()->getComponent<FilterSortMenuWindow>());
  // Of the four entries given, the fame and extra skill checks have no toggle here and are gone
  // from the list read back below.
  window->SetActiveFilter({CHECK_LEVEL_MAX, CHECK_FAME_MAX, CHECK_ROCK, CHECK_EX});
  window->updateView();
  window->Open();
  player.sees("Filter and Sort");
  EXPECT_THAT(window->GetFilterSortConfig().filter_list, ElementsAre(CHECK_LEVEL_MAX, CHECK_ROCK));
  player.tap("Max level");
  EXPECT_THAT(window->GetFilterSortConfig().filter_list, ElementsAre(CHECK_ROCK));
  window->Close();
  player.wait(0.5);
  // The tap had left CHECK_ROCK alone. The close brings back the pair that was set before the
  // opening, not the state after the last tap.
  EXPECT_THAT(window->GetFilterSortConfig().filter_list, ElementsAre(CHECK_LEVEL_MAX, CHECK_ROCK));
}

// In the support display the first check alone counts, as the level check.
TEST_F(CardFilterWindows, TheSupportDisplayKeepsOnlyTheLevelCheck) {
  // The hook is in place before the window is made, so that the window is in the support display
  // from its start.
  CardInventorySettings::is_support_display = [] { return true; };
  const auto window = openFilter(FilterSortMenuWindow::SORT_TYPE::EX);
  window->SetActiveFilter({CHECK_LEVEL_MAX, CHECK_FAME_MAX, CHECK_ROCK});
  EXPECT_THAT(checksOf(*window), ElementsAre(CHECK_LEVEL_MAX));
  // The hook is static and would outlive this test, turning the filter windows of later ones into
  // support displays. EXPECT_THAT carries on after a failure, so a wrong list above does not skip
  // this line.
  CardInventorySettings::is_support_display = nullptr;
}

// The sphere list leaves the summoned knights' row out of the skill picker, by its name alone; a
// line chosen below a row left out is still the row that it names.
TEST_F(CardFilterWindows, ASkillPickedBelowARowLeftOutIsTheRowOfItsLine) {
  const struct {
    const char* table;
    int32_t row_of_line_1;
  } cases[] = {
      {"All,,NOTHING\n召喚騎士,,SUMMONS\nAttack,,HIT\n", 2},
      {"All,,NOTHING\nSummons,,SUMMONS\nAttack,,HIT\n", 1},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.table);
    load<SkillFilterContainer>({{"skill_filter.csv", each.table}});
    CardInventorySettings::Instance()->currentViewMode = card_inve::InventoryViewMode::Sphere;
    const auto window = openFilter(FilterSortMenuWindow::SORT_TYPE::SPHR);
    player.tap(Target("All").nth(0));
    // The picker's handler is called directly with a line number. What the configuration then
    // holds in its first filter_type is a row of the table, which is why the two may differ.
    window->OnDecisionButtonFunc(1);
    EXPECT_EQ(window->GetFilterSortConfig().filter_type.front(), each.row_of_line_1);
    destroy(window->object());
    player.wait(0.5);
  }
}

// A row name acts on the entries within reach: if they are all on it switches them off, and
// otherwise it switches them all on. An entry out of reach keeps its state through both.
TEST_F(CardFilterWindows, ARowNameSwitchesAllOrNoneOfWhatCanBeTouched) {
  const auto window = openFilter(FilterSortMenuWindow::SORT_TYPE::CARD);
  const auto attributes = [&] {
    std::vector<FILTER_CONFIG> on;
    for (const FILTER_CONFIG entry : window->GetFilterSortConfig().filter_list) {
      // Both ends count, and the test relies on the attributes being numbered without a break from
      // ATTR_FIRE to ATTR_NEUTRAL.
      if (toInt(entry) >= toInt(ATTR_FIRE) && toInt(entry) <= toInt(ATTR_NEUTRAL))
        on.push_back(entry);
    }
    return on;
  };
  // Neutral is on from the start, and out of reach.
  ASSERT_THAT(attributes(),
              ElementsAre(ATTR_FIRE, ATTR_ICE, ATTR_WIND, ATTR_LIGHT, ATTR_DARK, ATTR_NEUTRAL));
  player.tap("Attribute");
  EXPECT_THAT(attributes(), ElementsAre(ATTR_NEUTRAL));
  // With Ice alone switched on, the row is mixed. The next tap on its name must fill it up to the
  // full set rather than clear it.
  player.tap("Ice");
  player.tap("Attribute");
  EXPECT_THAT(attributes(),
              ElementsAre(ATTR_FIRE, ATTR_ICE, ATTR_WIND, ATTR_LIGHT, ATTR_DARK, ATTR_NEUTRAL));
  EXPECT_FALSE(player.canTap("Neutral"));
}

// The alchemists' list offers one commander only; its row name still switches it on and off.
TEST_F(CardFilterWindows, ARowWithEntriesOutOfReachSwitchesWhatCanBeTouched) {
  const auto window = openFilter(FilterSortMenuWindow::SORT_TYPE::CARD);
  // This replaces the enabled list that the helper set, and the active list after it leaves a
  // single commander on.
  window->EnableFilterBtn(CardInventorySettings::getAlEnableFilterList());
  window->SetActiveFilter({DRAVEL_OTHER});
  const auto commanders = [&] {
    const std::vector<FILTER_CONFIG> list = window->GetFilterSortConfig().filter_list;
    // Commanders are counted as the entries numbered up to DRAVEL_OTHER, so they have to come
    // first in the enum.
    return std::ranges::count_if(
        list, [](FILTER_CONFIG entry) { return toInt(entry) <= toInt(DRAVEL_OTHER); });
  };
  // The commanders out of reach are off. If they counted, the row would look mixed and this tap
  // would switch on instead of off; the count going from 1 to 0 shows that they are passed over.
  player.tap("Commander");
  EXPECT_EQ(commanders(), 0);
  player.tap("Commander");
  EXPECT_EQ(commanders(), 1);
}

TEST_F(CardFilterWindows, OnlyTheDecisionKeepsWhatWasChanged) {
  const auto window = openFilter(FilterSortMenuWindow::SORT_TYPE::CARD);
  std::vector<card_filtersort::FilterSortConfig> decided;
  window->OnChangeDecisionFunc += bind(
      window, [&](const card_filtersort::FilterSortConfig& config) { decided.push_back(config); });
  // Two toggles with a reset between them change the window's state, yet none of the three is
  // reported. The close then puts back Fire and Ice, both on at the opening.
  player.tap("Fire");
  player.tap("Reset");
  player.tap("Ice");
  window->Close();
  player.wait(0.5);
  EXPECT_TRUE(decided.empty());
  EXPECT_EQ(std::ranges::count(window->GetFilterSortConfig().filter_list, ATTR_ICE), 1);
  EXPECT_EQ(std::ranges::count(window->GetFilterSortConfig().filter_list, ATTR_FIRE), 1);

  // The reopened window starts from the restored filters, so one tap takes Ice from on to off. OK
  // reports that configuration once, and the window still holds it after closing.
  window->Open();
  player.tap("Ice");
  player.tap("OK");
  ASSERT_EQ(decided.size(), 1u);
  EXPECT_EQ(std::ranges::count(decided.front().filter_list, ATTR_ICE), 0);
  player.wait(0.5);
  EXPECT_EQ(std::ranges::count(window->GetFilterSortConfig().filter_list, ATTR_ICE), 0);
}

// The label follows the number of chosen groups: none reads as every group, one shows the name
// found by its id, and two show a count.
TEST_F(CardFilterWindows, TheGroupLabelNamesOneGroupOrCountsThem) {
  const auto window = openFilter(FilterSortMenuWindow::SORT_TYPE::CARD);
  player.sees("Every group");
  window->SetActiveGroup({4});
  window->updateView();
  player.sees("Mages");
  window->SetActiveGroup({3, 4});
  window->updateView();
  player.sees("2 groups");
  // Two groups are chosen, but the filter list gets a single GROUP entry: it says that groups are
  // filtered, not which ones.
  EXPECT_EQ(std::ranges::count(window->GetFilterSortConfig().filter_list, GROUP), 1);
}

// The back key closes the window as any window's does: neither handler hears of it.
TEST_F(CardFilterWindows, ABossGroupStandsAloneAndTheBackKeyOnlyCloses) {
  const auto window = create<CardGroupFilterWindow>("CardInve_FilterMenu05");
  std::vector<std::vector<int32_t>> decided, cancelled;
  window->setDecideCB(bind(window, [&](std::vector<int32_t> ids) { decided.push_back(ids); }));
  window->setCancelCB(bind(window, [&](std::vector<int32_t> ids) { cancelled.push_back(ids); }));
  window->Open({3});
  player.sees("Card Groups");
  // Four plates fill a line; the fifth starts the next.
  EXPECT_EQ(window->group_list()->line_count(), 2);
  const auto& plates = window->group_list()->plates();
  ASSERT_EQ(plates.size(), 5u);
  EXPECT_EQ(plates[3]->pos().y, plates[0]->pos().y);
  EXPECT_LT(plates[4]->pos().y, plates[0]->pos().y);
  EXPECT_EQ(plates[4]->pos().x, plates[0]->pos().x);
  // The first line lies at the top of the list, whole.
  EXPECT_FLOAT_EQ(plates[0]->pos().y + plates[0]->size().y / 2, 0);
  // Ids are kept in the order tapped, after those given at the opening. Choosing the boss's group
  // throws out 3 and 4 and leaves 9. Choosing Knights afterwards does not throw 9 out but adds to
  // it, giving 9, 3, and a second tap on Knights takes it away again.
  player.tap("Mages");
  EXPECT_THAT(window->group_id_list(), ElementsAre(3, 4));
  player.tap("Frost Wyrm");
  EXPECT_THAT(window->group_id_list(), ElementsAre(9));
  player.tap("Knights");
  EXPECT_THAT(window->group_id_list(), ElementsAre(9, 3));
  player.tap("Knights");
  EXPECT_THAT(window->group_id_list(), ElementsAre(9));
  player.screenshot("card_group_filter");
  player.tap("All Off");
  EXPECT_TRUE(window->group_id_list().empty());
  player.back();
  player.wait(0.5);
  EXPECT_FALSE(window->isOpen());
  EXPECT_TRUE(decided.empty());
  EXPECT_TRUE(cancelled.empty());
}

// The chosen line has its own background; a tap on a line, or the back key, closes the window and
// reports the line chosen, or the one given at opening.
TEST_F(CardFilterWindows, TheSelectListReportsTheChosenLineOnEveryClose) {
  using ui::card::CardInveSelectListWindow;
  using ui::card::CardInveSimpleListItem;
  const auto window = create<CardInveSelectListWindow>("CardInve_FilterMenu04");
  std::vector<int32_t> closed;
  window->me_close_callback += bind(window, [&](int32_t index) { closed.push_back(index); });
  const std::vector<std::string> texts = {"Line 0", "Line 1", "Line 2", "Line 3",
                                          "Line 4", "Line 5", "Line 6"};
  window->OpenWithTextsAndIndex(texts, 3);
  player.sees("Line 3");
  // Finds a line by the text of its label and gives the name of the first sprite under it. A text
  // that no line shows gives a readable placeholder, so the comparison fails with a clear message.
  const auto background = [&](std::string_view text) {
    for (const auto& line : window->object()->getComponentsInChildren<CardInveSimpleListItem>()) {
      const Ref<Label> label = line->object()->getComponentInChildren<Label>();
      if (label->text() == text)
        return line->object()->getComponentInChildren<Sprite>()->spriteName();
    }
    return std::string("(no line)");
  };
  EXPECT_EQ(background("Line 3"), "Cmn_Btn24_00");
  EXPECT_EQ(background("Line 2"), "Cmn_Btn25_00");
  player.tap("Line 5");
  player.wait(0.5);
  EXPECT_FALSE(window->isOpen());
  EXPECT_THAT(closed, ElementsAre(5));

  // The second opening passes its own index, which must replace the 5 tapped before: the back key
  // reports 2.
  window->OpenWithTextsAndIndex(texts, 2);
  player.sees("Line 2");
  player.back();
  player.wait(0.5);
  EXPECT_FALSE(window->isOpen());
  EXPECT_THAT(closed, ElementsAre(5, 2));
  // The callback is static and shared by the items of any such window. One left set after the
  // close could still call into a window that is no longer in use.
  EXPECT_FALSE(CardInveSimpleListItem::m_update_callback);
}

// Unlike the back key, the Cancel button does report, through the cancel handler. Mages was added
// to the choice by the tap, but the handler gets the opening's list, which holds 3 alone.
TEST_F(CardFilterWindows, TheCancelButtonGivesBackTheChoiceOfTheOpening) {
  const auto window = create<CardGroupFilterWindow>("CardInve_FilterMenu05");
  std::vector<std::vector<int32_t>> decided, cancelled;
  window->setDecideCB(bind(window, [&](std::vector<int32_t> ids) { decided.push_back(ids); }));
  window->setCancelCB(bind(window, [&](std::vector<int32_t> ids) { cancelled.push_back(ids); }));
  window->Open({3});
  player.tap("Mages");
  player.tap("Cancel");
  player.wait(0.5);
  EXPECT_FALSE(window->isOpen());
  EXPECT_TRUE(decided.empty());
  EXPECT_THAT(cancelled, ElementsAre(ElementsAre(3)));
}

// The group list tells its scroll position counted from the end of its lines: all the way to go
// at the first plate, nothing at the last.
TEST_F(CardFilterWindows, TheGroupListsScrollPositionCountsFromItsEnd) {
  proto::CardCategoryGetReceiveData many;
  // Ids 20 to 43 are 24 groups. At four plates to a line they fill six lines by themselves, enough
  // for the check below that there are more than five.
  for (int32_t id = 20; id < 44; ++id)
    many.groups.push_back(
        {.groupid = id, .categoryid = 1, .name = fmt::format("Clan {}", id), .order = id});
  CardGroupDataContainer::Instance()->addSVData(many);
  const auto window = create<CardGroupFilterWindow>("CardInve_FilterMenu05");
  window->Open({});
  player.sees("Card Groups");
  const Ref<ui::card::CardGroupList> list = window->group_list();
  // The rest of the test needs a list longer than its view. With too few lines there would be
  // nothing to scroll, and both positions would be zero at either end.
  ASSERT_GT(list->line_count(), 5);
  EXPECT_FLOAT_EQ(list->getScrollPos().y, 0);
  // Taken at the top, the position counted from the end is the whole scrolling distance. After the
  // jump to the last plate, the ordinary position must equal it and this one must be near zero.
  // Sideways the two agree.
  const float length = list->getListScrollPos().y;
  EXPECT_GT(length, 0);
  list->setItemIndex(static_cast<int32_t>(list->plates().size()) - 1, false);
  EXPECT_FLOAT_EQ(list->getScrollPos().y, length);
  EXPECT_NEAR(list->getListScrollPos().y, 0, 0.01f);
  EXPECT_FLOAT_EQ(list->getListScrollPos().x, list->getScrollPos().x);
}

// Cancelling keeps the filter's label at "Every group", which is what lets the second round find
// the button by the same text.
TEST_F(CardFilterWindows, TheGroupButtonsWindowHidesWhenItClosesAndEachPressMakesANewOne) {
  const auto filter = openFilter(FilterSortMenuWindow::SORT_TYPE::CARD);
  Ref<CardGroupFilterWindow> previous;
  for (int32_t round = 0; round < 2; ++round) {
    player.tap("Every group");
    player.sees("Card Groups");
    const Ref<CardGroupFilterWindow> window = CardGroupFilterWindow::Instance;
    ASSERT_TRUE(window) << "round " << round;
    // In the first round there is no previous window, so this says little; in the second it shows
    // that the button did not reuse the hidden one.
    EXPECT_NE(window, previous) << "round " << round;
    player.tap("Mages");
    player.tap("Cancel");
    player.wait(0.5);
    // The closed window is still the current Instance, so closing hides it without destroying it.
    // It is replaced when the button is pressed again.
    EXPECT_EQ(CardGroupFilterWindow::Instance, window) << "round " << round;
    EXPECT_FALSE(window->isOpen()) << "round " << round;
    EXPECT_TRUE(filter->isOpen());
    previous = window;
  }
  player.sees("Every group");
}

TEST_F(CardFilterWindows, TheDeckUseListPutsCardsBeforeSpheresAndBuddies) {
  const auto window = create<DeckCardUseCheckWindow>("CardInve_DeckCheck");
  window->SetDeckCardUniqIds({11, 12});
  window->SetDeckSphereUniqIds({21, 22, 23});
  const auto ids = [&] {
    std::vector<std::tuple<int64_t, bool, bool>> listed;
    // Six indices are read for five entries. The sixth is past the end and answers with uniqid 0
    // and neither flag; once a buddy is added, the same index 5 holds it, after two cards and
    // three spheres.
    for (int32_t i = 0; i < 6; ++i) {
      const auto each = window->GetUniqueID(i);
      listed.emplace_back(each.uniqid, each.is_sphere, each.is_buddy);
    }
    return listed;
  };
  using T = std::tuple<int64_t, bool, bool>;
  EXPECT_THAT(ids(), ElementsAre(T{11, false, false}, T{12, false, false}, T{21, true, false},
                                 T{22, true, false}, T{23, true, false}, T{0, false, false}));
  window->SetDeckBuddyUniqIds({31});
  EXPECT_EQ(window->GetUniqueID(5).uniqid, 31);
  EXPECT_TRUE(window->GetUniqueID(5).is_buddy);
  EXPECT_EQ(window->GetUniqueID(-1).uniqid, 0);
}

// Each deck-use window shows its own entries, whatever other such windows come and go, and an empty
// request shows an empty list.
TEST_F(CardFilterWindows, EachDeckUseWindowShowsItsOwnEntries) {
  // The fixture's cards have no rarity, so no frame of the atlas.
  allowError("no sprite \"Card20_Frame_00\"");
  // Whatever file the container asks for, it reads a lone id 1. Both cards made below use that id
  // and differ by uniqid alone.
  CardDataContainer::Instance()->loadNow([](const std::string&) { return "1\n"; });
  for (const int64_t uniqid : {11, 12})
    cardMgr().addCardInfo(makePtr<proto::CardInfo>(proto::CardInfo{.uniqid = uniqid, .cardid = 1}));
  // Collects the uniqids of the cards on view, in the order the pictures are found. Pictures
  // without a card are passed over, since rows may have empty places.
  const auto shown = [](const Ref<DeckCardUseCheckWindow>& window) {
    std::vector<int64_t> uniqids;
    for (const auto& image : window->object()->getComponentsInChildren<ui::common::CardImage>()) {
      if (image->info()) uniqids.push_back(image->info()->uniqid);
    }
    return uniqids;
  };
  const auto first = create<DeckCardUseCheckWindow>("CardInve_DeckCheck");
  first->SetDeckCardUniqIds({11});
  const auto second = create<DeckCardUseCheckWindow>("CardInve_DeckCheck");
  second->SetDeckCardUniqIds({12});
  step(2);
  // The second window has set its entries by now. If the two shared a list, this refresh would
  // make the first one show 12.
  first->UpdateCardIcon();
  EXPECT_THAT(shown(first), ElementsAre(11));
  EXPECT_THAT(shown(second), ElementsAre(12));
  destroy(second->object());
  step(2);
  // Setting entries again after the other window is destroyed shows that its going took nothing
  // that the first window needs.
  first->SetDeckCardUniqIds({11, 12});
  step(2);
  EXPECT_THAT(shown(first), ElementsAre(11, 12));
  // With nothing to list the rows stay, empty.
  first->SetDeckCardUniqIds({});
  first->Open(DeckCardUseCheckWindow::OpenMode::Sell);
  step(2);
  EXPECT_THAT(shown(first), ElementsAre());
  EXPECT_EQ(first->object()->getComponentInChildren<ui::common::DynamicList>()->item_count(), 2);
}

// Each list goes with its whole area: only the shown one's scroll bar stands beside it.
TEST_F(CardFilterWindows, TheCheckWindowShowsOneListWithItsOwnBar) {
  const auto window = create<CardCheckWindow>("CardInve_SellCheck");
  window->SetCheckCardIDArray(std::vector<int64_t>(30, 0), std::vector<int32_t>(30, 10011001));
  const auto bars = [&] {
    player.wait(0.5);
    return std::ssize(window->object()->getComponentsInChildren<ui::common::ScrollBar>());
  };
  window->Open(CardCheckWindow::OpenMode::Move, CardCheckWindow::ListType::Card);
  EXPECT_EQ(bars(), 1);
  // The window is switched to the other list while still open, with no close in between, so the
  // first list's bar has to go at the switch.
  window->Open(CardCheckWindow::OpenMode::Move, CardCheckWindow::ListType::Sphere);
  EXPECT_EQ(bars(), 1) << "the card list's bar went with it";
}

// The back key reaches the window's back-key event, not its buttons' listeners: what it does is
// the caller's.
TEST_F(CardFilterWindows, TheCheckWindowsBackKeyIsReportedApartFromItsButtons) {
  const auto window = create<CardCheckWindow>("CardInve_SellCheck");
  int32_t no = 0;
  int32_t back = 0;
  window->onRightButtonFunc += bind(window, [&] { ++no; });
  window->notifyBackFunc += bind(window, [&] { ++back; });
  window->SetCheckCardIDArray({}, {});
  window->SetRightButtonText("No");
  window->Open(CardCheckWindow::OpenMode::Move, CardCheckWindow::ListType::Card);
  player.wait(0.5);
  player.back();
  EXPECT_EQ(back, 1);
  EXPECT_EQ(no, 0);
  // The window is opened again without a call to Close, because the back key only raised the
  // event. Tapping the button then brings its own count to 1.
  window->Open(CardCheckWindow::OpenMode::Move, CardCheckWindow::ListType::Card);
  player.tap("No");
  EXPECT_EQ(no, 1);
}

TEST_F(CardFilterWindows, TheCheckWindowPricesASaleOrADismantlingAndNotAMove) {
  const auto window = create<CardCheckWindow>("CardInve_SellCheck");
  // The two arrays are read as pairs by index. With one uniqid and no card id there is no whole
  // pair, so index 0 answers 0 and not 5. In the next call the second pair is found by its card id
  // although its uniqid is 0.
  window->SetCheckCardIDArray({5}, {});
  EXPECT_EQ(window->GetCardIDPair(0).uniqid, 0);
  window->SetCheckCardIDArray({5, 0}, {10011001, 10012001});
  EXPECT_EQ(window->GetCardIDPair(1).cardid, 10012001);
  // This state makes the Sell mode speak of shards. It stays set for the second opening, so the
  // line's absence there comes from the Move mode alone.
  CardInventorySettings::Instance()->inventoryStateKind =
      card_inve::InventoryStateKind::Disassembly;
  window->Open(CardCheckWindow::OpenMode::Sell, CardCheckWindow::ListType::Card);
  player.sees("You receive 0 shards.");
  window->Close();
  player.wait(0.5);
  window->Open(CardCheckWindow::OpenMode::Move, CardCheckWindow::ListType::Card);
  player.wait(0.5);
  EXPECT_FALSE(player.canSee("You receive 0 shards."));
}

TEST_F(CardFilterWindows, EverySortOpensOnItsTogglesAndTheCloseReportsIt) {
  using W = ui::card::CardInveSortSelectWindow;
  using card_filtersort::SORT;
  const struct {
    SORT sort;
    W::SortType type;
    W::OrderType order;
    // What the close reports when no toggle was touched. It equals the sort opened with where the
    // window offers it. EVO_GOD_DOWN shows that an order not offered loses its direction as well:
    // it is descending but comes back as LV_UP.
    SORT back;
  } cases[] = {
      {SORT::SKILL_KIND_DOWN, W::SortType::Skill, W::OrderType::Greater, SORT::SKILL_KIND_DOWN},
      {SORT::RARITY_UP, W::SortType::Rarity, W::OrderType::Less, SORT::RARITY_UP},
      {SORT::CREATETIME_DOWN, W::SortType::CreateTime, W::OrderType::Greater,
       SORT::CREATETIME_DOWN},
      // Orders that no window offers open on the level, ascending.
      {SORT::MAT_TYPE_UP, W::SortType::Lv, W::OrderType::Less, SORT::LV_UP},
      {SORT::EVO_GOD_DOWN, W::SortType::Lv, W::OrderType::Less, SORT::LV_UP},
  };
  const auto window = create<W>("CardInve_FilterMenu03");
  std::vector<SORT> reported;
  window->me_close_callback += bind(window, [&](SORT sort) { reported.push_back(sort); });
  for (const auto& each : cases) {
    SCOPED_TRACE(toInt(each.sort));
    EXPECT_EQ(W::ConvertToSortType(each.sort), each.type);
    EXPECT_EQ(W::ConvertToOrder(each.sort), each.order);
    // The listener stays bound for the whole test, so earlier reports have to go before each round
    // can expect exactly one.
    reported.clear();
    window->Open(each.sort);
    player.wait(0.5);
    window->OnCloseButton();
    player.wait(0.5);
    EXPECT_THAT(reported, ElementsAre(each.back));
  }
  // The back key closes it as its button does, and the choice is reported all the same.
  reported.clear();
  window->Open(SORT::FAME_UP);
  player.wait(0.5);
  player.back();
  player.wait(0.5);
  EXPECT_FALSE(window->isOpen());
  EXPECT_THAT(reported, ElementsAre(SORT::FAME_UP));
  // A type outside the enum falls back to the level, descending, even though the window was last
  // opened on FAME_UP. This differs from the ascending fallback for sorts that the window does not
  // offer.
  EXPECT_EQ(window->ConvertToSort(static_cast<W::SortType>(40)), SORT::LV_DOWN);
}

}  // namespace
