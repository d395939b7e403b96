/*
 * Checks the rules for selling cards: the price, the warnings before a sale, the handling of the
 * reply, and the order and filters by which cards are picked. The SellRules tests run in a small
 * world whose fixture fills the master tables first and then the box, because a price takes both a
 * held copy and its row. The BatchSelection tests need no such world and call functions with plain
 * values. Where a test has a table of cases, each entry holds the input together with the expected
 * result.
 */
#include "cards/box/card_mgr.h"
#include "cards/rules/master_rows.h"
#include "collection/inventory/batch_select_window.h"
#include "collection/inventory/card_checker.h"
#include "collection/inventory/card_inventory.h"
#include "collection/sell/card_sell_calculator.h"
#include "collection/sell/card_sell_sender.h"
#include "engine/core/text.h"
#include "support/world_test.h"

namespace {

using namespace proto;
using card::CardChecker;
using card::WarningType;
using testing::ElementsAre;
using testing::IsEmpty;
using ListType = CardSellCalculator::ListType;
using Check = CardChecker::CheckType;

// Fills a master table from strings in place of files. The loader keeps only the part of the path
// after the last slash, so "card.csv" matches in whatever folder the table looks. A name that is
// not in the map reads as an empty text, because operator[] inserts one.
template <class Table>
void load(std::map<std::string, std::string> files) {
  Table::Instance()->loadNow(
      [&](const std::string& path) { return files[split(path, '/').back()]; });
}

// Card 1 sells for 100, the stacked card 9 for 5; sphere 30 for 70.
class SellRules : public WorldTest {
 protected:
  // The tables must be loaded before row() is used, since the ids have to exist by then. The card
  // text holds nothing but ids; the fields that the tests depend on are written into the rows
  // afterwards.
  SellRules() {
    load<CardDataContainer>({{"card.csv", "1\n2\n9\n"}});
    CardCsvData& card = row(1);
    card.sell = 100;
    card.rarity = toInt(RARITY::SUPERRARE);
    row(2).rarity = toInt(RARITY::ULTRARARE);
    row(9).sell = 5;
    row(9).is_stack = 1;
    load<SphrContainer>({{"sphr.csv", "30,30,,,CHALICE,RARE,1,9\n"}});
    // The lookup hands out a const row, so the cast is what lets the fixture set a price in the
    // table itself.
    const_cast<SphrCsvData&>(*sphrRow(30)).sell_gold = 70;
    cardMgr().addCardInfo(makePtr<CardInfo>(CardInfo{.uniqid = 11, .cardid = 1, .lv = 1}));
    cardMgr().addCardInfo(makePtr<CardInfo>(CardInfo{.uniqid = 12, .cardid = 2, .lv = 3}));
    // A stack is held by card id and count, without a unique id. The tests name such a card by
    // unique id 0 and its card id as the serial.
    cardMgr().addCardStackInfo(makePtr<CardStackInfo>(CardStackInfo{.cardid = 9, .num = 5}));
    cardMgr().addSphrInfo(makePtr<SphrInfo>(SphrInfo{.uniqid = 31, .sphrid = 30}));
  }
  // at() throws for an id that was not loaded, so a mistyped id ends the test instead of adding an
  // empty row.
  static CardCsvData& row(int32_t id) {
    return *CardDataContainer::Instance()->datacontainer().at(id);
  }
};

TEST_F(SellRules, PricesCountEveryCopyAndSkipWhatIsNotHeld) {
  struct Case {
    std::vector<int64_t> uniqids;
    std::vector<int32_t> serials;
    ListType type;
    int32_t price;
  };
  // Unique ids and serials are paired by position. The second case adds 100 for card 11 and 5 for
  // each of three slots of card 9: 100 + 3 * 5 = 115. Unique id 404 is not held and adds nothing,
  // even beside the serial of a card with a price. Sphere 31 is worth 70 as a sphere and 0 when
  // asked for as a buddy. In the last case the second slot has no serial and is left out, so 100
  // remains.
  const Case cases[] = {
      {{}, {}, ListType::Card, 0},      {{11, 0, 0, 0}, {1, 9, 9, 9}, ListType::Card, 115},
      {{404}, {1}, ListType::Card, 0},  {{31, 404}, {30, 30}, ListType::Sphere, 70},
      {{31}, {30}, ListType::Buddy, 0}, {{11, 0}, {1}, ListType::Card, 100},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(CardSellCalculator::CalcSellPrice(each.uniqids, each.serials, each.type), each.price)
        << each.uniqids.size();
  }
  EXPECT_EQ(CardSellCalculator::CalcDisassemblyItemNum({31}, {30}, ListType::Sphere), 0);
}

TEST_F(SellRules, WarningsComeByRarityThenPositionAndOnceForTheRest) {
  const std::vector<Check> sale{Check::Rarity, Check::Level, Check::UseDeck, Check::LimitCount,
                                Check::Buddy};
  // Card 12 is first in the list, yet its ExistUR follows both ExistSR, so rarity decides before
  // position. Card 11 is listed twice and reported twice. Level appears once, at the end, for card
  // 12 at level 3.
  EXPECT_THAT(CardChecker::CheckCardUseWarning(sale, {12, 11, 11, 0}, {2, 1, 1, 9}),
              ElementsAre(WarningType::ExistSR, WarningType::ExistSR, WarningType::ExistUR,
                          WarningType::Level));
  // Only this call passes the fourth list, and only here is LimitCount expected, although the
  // first call asks for the same checks.
  EXPECT_THAT(CardChecker::CheckCardUseWarning(sale, {31}, {30}, {true}),
              ElementsAre(WarningType::ExistSphereR, WarningType::LimitCount));
  // An empty slot is skipped, and no check asked for gives nothing.
  EXPECT_THAT(CardChecker::CheckCardUseWarning(sale, {12}, {0}), IsEmpty());
  EXPECT_THAT(CardChecker::CheckCardUseWarning({}, {12}, {2}), IsEmpty());

  // Card 11 gave no UseDeck above, where the check was also asked for; it does so once an active
  // deck holds it.
  cardMgr().replaceDeckInfos({makePtr<DeckInfo>(DeckInfo{.card_uniqid = {11}, .is_active = 1})});
  EXPECT_THAT(CardChecker::CheckCardUseWarning({Check::UseDeck}, {11}, {1}),
              ElementsAre(WarningType::UseDeck));
}

TEST_F(SellRules, ASendWaitsForItsReplyAndTellsItOnce) {
  CardSellSender::Initialize();
  Object listener;
  int32_t told = 0;
  // No decks are expected here although the reply below carries one default DeckInfo.
  CardSellSender::cardSellReceiveFunc += bind(&listener, [&](auto result, auto) {
    EXPECT_TRUE(result.is_warehouse);
    EXPECT_TRUE(result.decks.empty());
    ++told;
  });
  CardSellSender::CardSellSend({}, {}, card_inve::InventoryViewMode::Normal);
  EXPECT_FALSE(CardSellSender::isBusy);
  const auto reply = makePtr<CardContainerSellReceiveData>(
      CardContainerSellReceiveData{.decks = {makePtr<DeckInfo>()}});
  // Set by hand in place of a real send. The first reply is told and clears the flag; the second
  // then finds nothing awaited, so told stays at 1.
  CardSellSender::isBusy = true;
  CardSellSender::OnCardSellReceive(reply, {});
  CardSellSender::OnCardSellReceive(reply, {});
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(CardSellSender::isBusy);
}

// Materials are picked by the experience they give, then the lower rarity, the newer card and the
// smaller card id; card 1 is super rare, card 2 ultra rare, cards 404 and 405 have no row.
TEST_F(SellRules, TheMaterialOrderIsExperienceRarityNewestThenId) {
  using Comparer = card_inve::CardInventory::MultiComparer;
  struct Case {
    CardInfo left, right;
    int32_t sign;
  };
  // A negative sign puts the left card first. In the first case 10 experience goes before 20
  // although the left card is the rarer one, so rarity counts only between equal amounts. In 32
  // bits, 2'000'000'000 minus -2'000'000'000 would wrap to -294'967'296 and turn the order round.
  const Case cases[] = {
      {{.cardid = 2, .add_exp = 10}, {.cardid = 1, .add_exp = 20}, -1},
      {{.cardid = 1, .add_exp = 10}, {.cardid = 2, .add_exp = 10}, -1},
      {{.cardid = 1, .add_exp = 10, .create_time = 100},
       {.cardid = 1, .add_exp = 10, .create_time = 200},
       1},
      {{.cardid = 404, .create_time = 100}, {.cardid = 405, .create_time = 100}, -1},
      {{.cardid = 1, .create_time = 100}, {.cardid = 1, .create_time = 100}, 0},
      // Differences too large for a subtraction keep their order.
      {{.cardid = 1, .add_exp = 2'000'000'000}, {.cardid = 1, .add_exp = -2'000'000'000}, 1},
      {{.cardid = 1, .create_time = -2'000'000'000},
       {.cardid = 1, .create_time = 2'000'000'000},
       1},
  };
  for (const Case& each : cases) {
    const int32_t order = Comparer::Compare(each.left, each.right);
    // Compare promises a sign and no particular size, so the result is reduced to -1, 0 or 1
    // before it is compared.
    EXPECT_EQ((order > 0) - (order < 0), each.sign)
        << each.left.cardid << " " << each.left.add_exp << " " << each.left.create_time;
  }
}

TEST(BatchSelection, ChoicesAreStoredAsOneNumberAndLimitTheRarity) {
  using Window = ui::card::BatchSelectWindow;
  using Type = Window::SelectType;
  // -1 is not read bit by bit: with all its bits set, is_protected_only would come out true as
  // well. It gives the default choice instead.
  const Window::SelectionDesc fallback = Window::SelectionDesc::unpack(-1);
  EXPECT_EQ(fallback.type, Type::RBelow);
  EXPECT_TRUE(fallback.is_lowest_only);
  EXPECT_TRUE(fallback.is_except_mat);
  EXPECT_FALSE(fallback.is_protected_only);
  // 769 is 1 + 256 + 512: the type in the low bits and one bit for each of the two flags that are
  // on.
  EXPECT_EQ(fallback.pack(), 769);
  const Window::SelectionDesc all{Type::QQRBelow, true, true, true, true, true, true};
  // Six flags take the bits from 256 to 8192 beside type value 5, 16133 in all. Stored choices
  // depend on these positions, so moving a bit changes what an already stored number means.
  EXPECT_EQ(all.pack(), 5 | 256 | 512 | 1024 | 2048 | 4096 | 8192);
  EXPECT_EQ(Window::SelectionDesc::unpack(all.pack()).pack(), all.pack());

  // The same type can mean another rarity for spheres than for cards. A type without a limit of
  // its own, such as URBelow for spheres or the unknown 9, falls back to NORMAL.
  const std::tuple<Type, bool, RARITY> cases[] = {
      {Type::HNBelow, false, RARITY::HIGHNORMAL}, {Type::QQRBelow, false, RARITY::EXRARE},
      {Type::RBelow, true, RARITY::RARE},         {Type::SRBelow, true, RARITY::QUORVEXRARE},
      {Type::URBelow, true, RARITY::NORMAL},      {static_cast<Type>(9), false, RARITY::NORMAL},
  };
  for (const auto& [type, is_sphere, rarity] : cases) {
    EXPECT_EQ(Window::ConvToRarity(type, is_sphere), rarity) << toInt(type) << is_sphere;
  }
}

// Both lock switches, or neither, take every card; one alone takes its side.
TEST(BatchSelection, TheLockSwitchesAndAStoredRarityOutOfRange) {
  using Inventory = card_inve::CardInventory;
  using Desc = Inventory::SelectionDesc;
  const std::tuple<bool, bool, int8_t, bool> cases[] = {
      {false, false, 1, true}, {false, false, 0, true}, {true, false, 1, true},
      {true, false, 0, false}, {false, true, 1, false}, {false, true, 0, true},
      {true, true, 1, true},   {true, true, 0, true},
  };
  for (const auto& [only_locked, only_unlocked, is_lock, passes] : cases) {
    Desc desc;
    desc.is_protected_only = only_locked;
    desc.is_other_ptotected_only = only_unlocked;
    EXPECT_EQ(Inventory::isProtectedBySelectionDesc(desc, CardInfo{.is_lock = is_lock}), passes)
        << only_locked << only_unlocked << is_lock;
  }
  Desc any;
  // 200 is no listed type. The filter then lets even LEGEND pass, whereas ConvToRarity above
  // answers an unknown type with NORMAL.
  any.type = static_cast<ui::card::BatchSelectWindow::SelectType>(200);
  EXPECT_TRUE(Inventory::isRarityBySelectionDesc(any, RARITY::LEGEND, false));
  EXPECT_FALSE(Inventory::isRarityBySelectionDesc(Desc{}, RARITY::SUPERRARE, false));
  EXPECT_TRUE(Inventory::isLowestLvBySelectionDesc(Desc{}, 7));
}

}  // namespace
