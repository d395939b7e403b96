/*
 * Runs the fusion calculator, checker, sender and result code against a small collection of cards
 * that is built afresh for each test. The fixture loads master tables from strings, fills the box
 * and the warehouse and gives the player 100 gold; a test then changes a few records, rows or pool
 * entries and compares the answers. Most calls receive only ids and look the records up in the
 * shared managers, and the evolution and warning checks also depend on the base type held in the
 * data pool, so the pool has to be set before they are called. The automatic fusion results at the
 * end need no such world and work on plain structs.
 */
#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/box/card_warehouse_mgr.h"
#include "cards/rules/master_rows.h"
#include "collection/inventory/card_checker.h"
#include "engine/core/text.h"
#include "fusion/result/auto_fusion_result_executor.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "fusion/rules/card_fusion_sender.h"
#include "fusion/rules/fusion_calculator.h"
#include "fusion/rules/fusion_checker.h"
#include "fusion/select/exp_fusion_ui.h"
#include "support/world_test.h"

namespace {

using namespace proto;
using fusion::CardFusionSender;
using fusion::ErrorType;
using fusion::FusionCalculator;
using fusion::FusionChecker;

// Feeds a table its text from memory: the loader asks for a path, and only the last part of that
// path is looked up in files. A name that is not listed yields an empty string, because operator[]
// inserts one. The callback holds files by reference, so it may be used only while this call runs.
template <class Table>
void load(std::map<std::string, std::string> files) {
  Table::Instance()->loadNow(
      [&](const std::string& path) { return files[split(path, '/').back()]; });
}

// Cards 1 to 12 are twelve families; card 1 in the box (11) and the warehouse (21) gives 40
// experience, the stacked card 9 gives 100. Sphere 31 gives 7 and charges 3 per material; buddy
// 41 charges 5.
class FusionRules : public WorldTest {
 protected:
  FusionRules() {
    std::string cards;
    for (int32_t id = 1; id <= 12; ++id) cards += fmt::format("{}\n", id);
    load<CardDataContainer>({{"card.csv", cards}});
    // Gives each card a family of its own, so that two different cards do not count as the same
    // character and every card adds one to the number of families owned. The cap of 100 is what
    // the fame and warning tests run up against.
    for (int32_t id = 1; id <= 12; ++id) {
      row(id).same_cardid = id;
      row(id).fame_max = 100;
    }
    // Card 9 is the stackable one: its units have no unique ids, so the tests point at one with
    // unique id 0 and card id 9.
    row(9).is_stack = 1;
    row(9).mat_type = CARD_MATERIAL_TYPE::FUSION;
    load<SphrContainer>({{"sphr.csv", "30,30,,,CHALICE,RARE,1,9\n"}});
    load<CardFusionExtendDataContainer>({{"card_fusion_extend.csv", "2,0,0,30,50,10\n"}});
    // Cards 1 to 8 and 10 get the unique ids 101 to 108 and 110, at level 1 of 50 and with a
    // charge of 20 per material. Card 9 is left out because it is held as a stack, added below.
    for (int32_t id = 1; id <= 10; ++id) {
      if (id == 9) continue;
      cardMgr().addCardInfo(makePtr<CardInfo>(CardInfo{.uniqid = 100 + id,
                                                       .cardid = id,
                                                       .lv = 1,
                                                       .lv_max = 50,
                                                       .add_exp = 10,
                                                       .base_add_price = 20}));
    }
    // Unique ids and card ids part ways here: 11 is a second copy of card 1, while 12 and 13 are
    // the single copies of cards 11 and 12. Spending 12 or 13 therefore takes a whole family out
    // of the collection.
    cardMgr().addCardInfo(makePtr<CardInfo>(CardInfo{.uniqid = 11, .cardid = 1, .add_exp = 40}));
    cardMgr().addCardInfo(makePtr<CardInfo>(CardInfo{.uniqid = 12, .cardid = 11}));
    cardMgr().addCardInfo(makePtr<CardInfo>(CardInfo{.uniqid = 13, .cardid = 12}));
    warehouseMgr().AddCardInfo(
        makePtr<CardInfo>(CardInfo{.uniqid = 21, .cardid = 1, .add_exp = 40}));
    cardMgr().addCardStackInfo(
        makePtr<CardStackInfo>(CardStackInfo{.cardid = 9, .num = 5, .add_exp = 100}));
    cardMgr().addSphrInfo(makePtr<SphrInfo>(
        SphrInfo{.uniqid = 31, .sphrid = 30, .lv = 3, .add_exp = 7, .base_add_price = 3}));
    cardMgr().addBuddyInfo(
        makePtr<BuddyInfo>(BuddyInfo{.uniqid = 41, .buddyid = 40, .base_add_price = 5}));
    // Exactly five materials at 20 each, which is the border that the price cases test.
    gameMgr().setUserInfo(makePtr<UserInfo>(UserInfo{.gold = 100}));
  }
  // Hands out a loaded row for writing, so that a test can set one field without spelling out the
  // csv columns before it. The lookup with at() throws for an id that was not loaded, so the table
  // must come first.
  static CardCsvData& row(int32_t id) {
    return *CardDataContainer::Instance()->datacontainer().at(id);
  }
};

TEST_F(FusionRules, ExperienceCountsEveryUnitAndSkipsWhatIsNotOwned) {
  struct Case {
    std::vector<int64_t> uniqids;
    std::vector<int32_t> cardids;
    int32_t exp;
  };
  // Unique ids and card ids are paired by position. Three entries for the stack add 100 each, and
  // the box and warehouse copies of card 1 add 40 each. Nobody owns 404, so it adds nothing, while
  // 31 with card id 0 is found as the sphere: 7 + 100 = 107.
  const Case cases[] = {
      {{0, 0, 0}, {9, 9, 9}, 300},
      {{11, 21}, {1, 1}, 80},
      {{404}, {1}, 0},
      {{31, 0}, {0, 9}, 107},
      {{}, {}, 0},
      // Arrays of unequal length: an entry without a card id is looked up as a sphere.
      {{11, 31}, {1}, 47},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(FusionCalculator::CalcAddExp(each.uniqids, each.cardids), each.exp)
        << each.uniqids.size();
  }
  // A buddy id list shorter than the selection leaves the rest to the spheres.
  EXPECT_EQ(FusionCalculator::CalcAddExp({11, 31}, {1, 0}, {}, std::vector<int32_t>{0}), 47);
}

TEST_F(FusionRules, PricesAndGrowthFollowTheBaseAndTheLevels) {
  // The price is the base's own charge times the number of materials: 20 * 3 = 60 for the card.
  // With the last argument true, 31 is looked up as a sphere, which gives 3 * 3 = 9.
  EXPECT_EQ(FusionCalculator::CalcExpPrice(101, 3, false), 60);
  EXPECT_EQ(FusionCalculator::CalcExpPrice(21, 3, false), 0) << "a base only in the warehouse";
  EXPECT_EQ(FusionCalculator::CalcExpPrice(31, 3, true), 9);
  EXPECT_EQ(FusionCalculator::CalcBuddyExpPrice(41, 2), 10);
  EXPECT_EQ(FusionCalculator::CalcEvoPrice(101, 0), 0);

  struct Growth {
    CardInfo before, after;
    int32_t rate;
  };
  // The rate is in hundredths of a level: 100 for each level gained, plus the change in the share
  // now / (now + next). In the first case both shares are 25 of 100, so one level gives 100; in
  // the second the share goes from 50 to 75, which gives 25. The cap cases have a sum of zero on
  // one side or both, and the answer is 0 even where the level rises by two.
  const Growth cases[] = {
      {{.lv = 10, .next_lv_exp = 75, .now_lv_exp = 25},
       {.lv = 11, .next_lv_exp = 150, .now_lv_exp = 50},
       100},
      {{.lv = 10, .next_lv_exp = 50, .now_lv_exp = 50},
       {.lv = 10, .next_lv_exp = 25, .now_lv_exp = 75},
       25},
      // A record at the level cap, where no experience is left to gather, gives no growth.
      {{.lv = 10}, {.lv = 12}, 0},
      {{.lv = 10, .next_lv_exp = 50, .now_lv_exp = 50}, {.lv = 12}, 0},
      {{.lv = 12}, {.lv = 12, .next_lv_exp = 50, .now_lv_exp = 50}, 0},
  };
  for (const Growth& each : cases) {
    EXPECT_EQ(FusionCalculator::CalcGrowthRate(makePtr<CardInfo>(each.before),
                                               makePtr<CardInfo>(each.after)),
              each.rate);
  }
}

TEST_F(FusionRules, FameComesFromTheBestBonusAndTheSameCharacter) {
  // The mask joins two bits, and the expected 50 is the largest figure in the extension row loaded
  // by the fixture: the best bonus counts and the bonuses are not added up. A mask of 1 earns
  // nothing from that row.
  constexpr int32_t kWindLight = 4 | 8;
  EXPECT_EQ(FusionCalculator::BestFameBonus(kWindLight, 2), 50);
  EXPECT_EQ(FusionCalculator::BestFameBonus(1, 2), 0);
  const auto base = cardMgr().GetCardInfoFromUniqID(101);
  // This record is handed over directly and is not put in the box. It shares card id 1 with the
  // base, so its fame of 12 counts, while 103 belongs to another family and adds none.
  const auto same = makePtr<CardInfo>(CardInfo{.uniqid = 5, .cardid = 1, .fame = 12});
  EXPECT_EQ(FusionCalculator::CalcAddFame(base, {same, cardMgr().GetCardInfoFromUniqID(103)}), 12);
  EXPECT_EQ(FusionCalculator::CalcAddFame(base, {11, 21}, {1}), 0) << "arrays of unequal length";
  EXPECT_TRUE(FusionChecker::IsFameUpCard(1, 1));
  EXPECT_FALSE(FusionChecker::IsFameUpCard(1, 3));
}

TEST_F(FusionRules, AnExperienceFusionIsRefusedForTheFirstReasonThatHolds) {
  struct Case {
    int64_t base;
    std::vector<int64_t> materials;
    ErrorType error;
  };
  // The order of the checks shows in the second case, where the missing base is not reported
  // because too few families would be left. An entry of 0 takes no family away but is still
  // charged for: six cost 6 * 20 = 120 and exceed the 100 gold, while five cost exactly 100 and
  // pass. Taking 12 alone leaves eleven families, enough to go on.
  const Case cases[] = {
      // Twelve families with 11 and 12 alone in theirs: taking three leaves nine.
      {101, {12, 13, 102}, ErrorType::LessTenType},
      {0, {12, 13, 102}, ErrorType::LessTenType},
      {0, {12}, ErrorType::NoBase},
      {101, {}, ErrorType::NoMaterial},
      {101, {0, 0, 0, 0, 0, 0}, ErrorType::NoMoney},
      {101, {0, 0, 0, 0, 0}, ErrorType::None},
      {101, {12, 0}, ErrorType::None},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(FusionChecker::IsExpFusionable(each.base, each.materials, false), each.error)
        << each.base << " with " << each.materials.size();
  }
  EXPECT_EQ(FusionChecker::IsBuddyExpFusionable(41, {}), ErrorType::NoMaterial);
  // Two materials cost 2 * 5 = 10, well within the 100 gold.
  EXPECT_EQ(FusionChecker::IsBuddyExpFusionable(41, {0, 0}), ErrorType::None);
}

// Whichever material the player picks, the evolution still costs its price.
TEST_F(FusionRules, ASphereEvolutionNeedsItsGoldWhateverMaterialIsPicked) {
  load<SphrEvoPriceContainer>({{"sphr_evolution_price.csv", "RARE,1000,2000,4000,8000\n"}});
  // Row 30 is made its own evolution, so the result has a row without a second sphere being
  // loaded.
  const_cast<SphrCsvData&>(*sphrRow(30)).evo_id = 30;
  cardMgr().addSphrInfo(makePtr<SphrInfo>(SphrInfo{.uniqid = 32, .sphrid = 30}));
  // The checker receives bare ids, and 31 says nothing about being a sphere; the base type in the
  // pool has to tell it.
  fusion::CardFusionDataPool::Instance()->set_baseType(
      fusion::CardFusionDataPool::BASE_TYPE::SPHERE);
  const std::vector<int64_t> uniqids = {32, 0};
  const std::vector<int32_t> ids = {30, 9};
  // Of the two materials, -1 picks neither, 0 picks sphere 32 and 1 picks the stacked card. The
  // player's 100 gold is too little in all three cases, and the 1000 set below, the first price in
  // the row, is just enough.
  for (const int32_t picked : {-1, 0, 1}) {
    EXPECT_EQ(FusionChecker::IsEvoFusionable(31, uniqids, ids, 0, picked), ErrorType::NoMoney)
        << picked;
  }
  gameMgr().user_info()->gold = 1000;
  for (const int32_t picked : {-1, 0, 1}) {
    EXPECT_EQ(FusionChecker::IsEvoFusionable(31, uniqids, ids, 0, picked), ErrorType::None)
        << picked;
  }
  // Locking sphere 32 matters only while it is the picked material; with the stacked card picked,
  // the same lists pass.
  cardMgr().GetSphereInfo(int64_t{32})->is_lock = 1;
  EXPECT_EQ(FusionChecker::IsEvoFusionable(31, uniqids, ids, 0, 0), ErrorType::MaterialLock);
  EXPECT_EQ(FusionChecker::IsEvoFusionable(31, uniqids, ids, 0, 1), ErrorType::None);
}

// Every deck that holds the base must still pass the deck rules with the evolved card in its
// place; an evolved card without a row stands as an empty slot, and the rest of the deck is still
// held to the rules.
TEST_F(FusionRules, AnEvolutionThatBreaksADeckOfItsBaseIsRefused) {
  // Card 2 has two possible evolutions here, both asking for card 5: index 0 leads to card 3 and
  // index 1 to card 99, which the card table does not hold.
  load<CardEvoDataContainer>(
      {{"card_evolution.csv", "2,NORMAL,0,0,3,5,0,1\n2,NORMAL,0,0,99,5,0,1\n"}});
  // The base must stand at its level cap of 50, or the level would be refused before the decks
  // could decide the result.
  cardMgr().GetCardInfoFromUniqID(102)->lv = 50;
  fusion::CardFusionDataPool::Instance()->set_baseType(fusion::CardFusionDataPool::BASE_TYPE::CARD);
  // The lists span all the slots an evolution has, with 0 in the unused ones; a shorter list is
  // refused as lacking material.
  std::vector<int64_t> uniqids(Const::CARD_EVOLUTION_ADD_CARD_MAX, 0);
  std::vector<int32_t> ids(Const::CARD_EVOLUTION_ADD_CARD_MAX, 0);
  uniqids[0] = 105;
  ids[0] = 5;
  // The test edits this record after handing it to the manager and expects the next check to see
  // the change, so it relies on the manager holding this same object.
  const auto deck = makePtr<DeckInfo>(
      DeckInfo{.card_uniqid = {102, 104, 0, 0, 0, 0, 0, 0, 0, 0},
               .support_card_uniqid = std::vector<int64_t>(Const::SUPPORT_DECK_CARD_MAX, 0)});
  cardMgr().replaceDeckInfos({deck});
  const auto check = [&](int32_t future_index) {
    return FusionChecker::IsEvoFusionable(102, uniqids, ids, future_index, -1);
  };
  // With the evolved card in place of 102, the deck would hold cards 3 and 4, which are of
  // different families.
  EXPECT_EQ(check(0), ErrorType::None);
  deck->card_uniqid[1] = 103;
  EXPECT_EQ(check(0), ErrorType::SameEvolutionCard) << "the deck would hold family 3 twice";
  EXPECT_EQ(check(1), ErrorType::None) << "no row: the base's slot counts as empty";
  // 101 and 11 are both copies of card 1. The clash has nothing to do with the base, yet the
  // evolution is refused, because the whole deck is judged again.
  deck->card_uniqid[2] = 101;
  deck->card_uniqid[3] = 11;
  EXPECT_EQ(check(1), ErrorType::SameEvolutionCard) << "the deck holds family 1 twice";
}

// A base in the support slots is judged by the support rules: its evolved card may not be a support
// card that the deck holds already.
TEST_F(FusionRules, AnEvolvedSupportCardMayNotRepeatAnotherSupportCard) {
  load<CardEvoDataContainer>({{"card_evolution.csv", "2,NORMAL,0,0,3,5,0,1\n"}});
  // Supports are compared by a family number of their own, so each card needs a distinct one;
  // otherwise unrelated supports could count as repeats.
  for (int32_t id = 1; id <= 12; ++id) row(id).same_supportcardid = id;
  cardMgr().GetCardInfoFromUniqID(102)->lv = 50;
  cardMgr().cardshow_data().support_slots = {{DRAVEL_TYPE::MERCENARY, 2}};
  fusion::CardFusionDataPool::Instance()->set_baseType(fusion::CardFusionDataPool::BASE_TYPE::CARD);
  std::vector<int64_t> uniqids(Const::CARD_EVOLUTION_ADD_CARD_MAX, 0);
  std::vector<int32_t> ids(Const::CARD_EVOLUTION_ADD_CARD_MAX, 0);
  uniqids[0] = 105;
  ids[0] = 5;
  // The main slots are all empty, which leaves the support slots alone to decide the result. Card
  // 2 would become card 3, and that stands beside card 4 without a clash.
  const auto deck =
      makePtr<DeckInfo>(DeckInfo{.dravel_type = DRAVEL_TYPE::MERCENARY,
                                 .card_uniqid = std::vector<int64_t>(Const::DECK_CARD_MAX, 0),
                                 .support_card_uniqid = {102, 104, 0, 0, 0, 0, 0, 0, 0, 0}});
  cardMgr().replaceDeckInfos({deck});
  EXPECT_EQ(FusionChecker::IsEvoFusionable(102, uniqids, ids, 0, -1), ErrorType::None);
  // 103 is card 3, the very card that 102 would evolve into.
  deck->support_card_uniqid[1] = 103;
  EXPECT_EQ(FusionChecker::IsEvoFusionable(102, uniqids, ids, 0, -1), ErrorType::SameEvolutionCard)
      << "twice among the supports";
}

// The materials of a card evolution are judged one by one, fame before lock before the base
// itself; then the level, which a card for the alchemist need not have reached, then the gold.
TEST_F(FusionRules, ACardEvolutionIsRefusedForItsMaterialsThenTheLevelThenTheGold) {
  // Card 2 becomes card 3 for 50 gold and one card 5 whose fame is at least 20.
  load<CardEvoDataContainer>({{"card_evolution.csv", "2,GOD,0,50,3,5,20,1\n"}});
  fusion::CardFusionDataPool::Instance()->set_baseType(fusion::CardFusionDataPool::BASE_TYPE::CARD);
  std::vector<int64_t> uniqids(Const::CARD_EVOLUTION_ADD_CARD_MAX, 0);
  std::vector<int32_t> ids(Const::CARD_EVOLUTION_ADD_CARD_MAX, 0);
  uniqids[0] = 105;
  ids[0] = 5;
  const auto check = [&] { return FusionChecker::IsEvoFusionable(102, uniqids, ids, 0, -1); };
  const auto material = cardMgr().GetCardInfoFromUniqID(105);
  // The material now fails twice, being locked and without fame, and the fame is what gets
  // reported. Each step below removes the reason just reported, so that the next one in the order
  // comes to light.
  material->is_lock = 1;
  EXPECT_EQ(check(), ErrorType::MaterialNotCondition);
  material->fame = 20;
  EXPECT_EQ(check(), ErrorType::MaterialLock);
  material->is_lock = 0;
  EXPECT_EQ(check(), ErrorType::NoLvMax);
  // The base is still at level 1 of 50; only its rarity_plus lets it through. The field is set
  // back to 0 below, so that the next pass rests on the level itself.
  row(2).rarity_plus = toInt(RARITYPLUS::GREEN);
  EXPECT_EQ(check(), ErrorType::None);
  row(2).rarity_plus = 0;
  cardMgr().GetCardInfoFromUniqID(102)->lv = 50;
  EXPECT_EQ(check(), ErrorType::None);
  // One gold short of the price of 50.
  gameMgr().user_info()->gold = 49;
  EXPECT_EQ(check(), ErrorType::NoMoney);

  // The base now stands in as its own material. It needs the fame of 20 to get past the fame
  // check, which comes earlier. The gold is still 49, so SameUniqID also shows that materials are
  // judged before the price.
  cardMgr().GetCardInfoFromUniqID(102)->fame = 20;
  uniqids[0] = 102;
  ids[0] = 2;
  EXPECT_EQ(check(), ErrorType::SameUniqID);
  EXPECT_EQ(FusionChecker::IsEvoFusionable(102, {102}, {2}, 0, -1), ErrorType::NoMaterial)
      << "fewer slots than the evolution has";
}

// Another copy of a card may be chosen while copies are left over, and the slot being filled may
// always keep the id it holds.
TEST_F(FusionRules, AnotherCopyOfAMaterialNeedsACopyLeftOver) {
  // With 105 in the box this makes two copies of card 5, one of them in the warehouse, and both
  // count as owned.
  warehouseMgr().AddCardInfo(makePtr<CardInfo>(CardInfo{.uniqid = 25, .cardid = 5}));
  auto& pool = *fusion::CardFusionDataPool::Instance();
  pool.set_evoMaterialCardIDArray({5, 5, 5});
  pool.set_evoMaterialSelectCardIDArray({5, 5, 0});
  struct Case {
    int32_t slot;
    bool usable;
  };
  // Slot 1 already holds a 5 and may keep it. Slot 2 is empty, and both owned copies are taken by
  // the other slots, so it gets none. Slots 7 and -1 lie outside the arrays and are refused.
  for (const Case each : {Case{1, true}, Case{2, false}, Case{7, false}, Case{-1, false}}) {
    pool.evoMaterialSelectIndex = each.slot;
    EXPECT_EQ(FusionChecker::IsUsableEvoMaterialCardNum(5), each.usable) << each.slot;
  }
  pool.set_evoMaterialSelectCardIDArray({5, 0, 0});
  pool.evoMaterialSelectIndex = 2;
  EXPECT_TRUE(FusionChecker::IsUsableEvoMaterialCardNum(5)) << "two owned, one chosen";
}

TEST_F(FusionRules, PowerUpNeedsRoomInLevelOrFame) {
  // Level 50 is the cap of this card, so from here on only its fame, 0 of 100, leaves room.
  cardMgr().GetCardInfoFromUniqID(102)->lv = 50;
  EXPECT_TRUE(FusionChecker::IsPowerupPossible(102, 2, false)) << "fame is below its cap";
  cardMgr().GetCardInfoFromUniqID(102)->fame = 100;
  EXPECT_FALSE(FusionChecker::IsPowerupPossible(102, 2, false));
  EXPECT_FALSE(FusionChecker::IsPowerupPossible(0, 9, false)) << "a material card";
  EXPECT_TRUE(FusionChecker::IsPowerupPossible(31, 30, true));
  // Only the type changes between the two checks. The sphere keeps its level of 3, so the type
  // alone turns the answer around.
  const_cast<SphrCsvData&>(*sphrRow(30)).type = SPHR_TYPE::NORMAL;
  EXPECT_FALSE(FusionChecker::IsPowerupPossible(31, 30, true));
}

TEST_F(FusionRules, WarningsTellOfExperienceAndFameThatWouldBeWasted) {
  using card::CardChecker;
  using card::WarningType;
  using Check = CardChecker::CheckType;
  // The base is at its level cap of 1, with room for 10 more fame.
  const auto base =
      makePtr<CardInfo>(CardInfo{.uniqid = 7, .cardid = 1, .lv = 1, .lv_max = 1, .fame = 90});
  cardMgr().addCardInfo(base);
  const auto pool = fusion::CardFusionDataPool::Instance();
  pool->set_expBaseUniqueIDArray({7});
  pool->set_baseType(fusion::CardFusionDataPool::BASE_TYPE::CARD);
  const auto same = makePtr<CardInfo>(CardInfo{.uniqid = 8, .cardid = 1, .fame = 20});
  cardMgr().addCardInfo(same);
  // Both warnings are asked for at once, so an expected list with one entry also shows that the
  // other warning stays silent.
  const auto warn = [](std::vector<int64_t> uids, std::vector<int32_t> ids) {
    return CardChecker::CheckCardUseWarning({Check::OverExp, Check::ExpOverFame}, uids, ids);
  };
  // At its level cap only a material that raises its fame is of use, and 90 + 20 passes 100.
  EXPECT_THAT(warn({8}, {1}), testing::ElementsAre(WarningType::ExpOverFame));
  EXPECT_THAT(warn({102}, {2}), testing::ElementsAre(WarningType::OverExp));
  EXPECT_THAT(warn({102}, {0}), testing::IsEmpty()) << "an empty slot spends nothing";
  EXPECT_THAT(warn({8}, {0}), testing::IsEmpty()) << "an empty slot raises no fame";
  same->fame = 10;
  EXPECT_THAT(warn({8}, {1}), testing::IsEmpty()) << "reaching the cap exactly wastes nothing";
  pool->set_baseType(fusion::CardFusionDataPool::BASE_TYPE::SPHERE);
  EXPECT_THAT(warn({8}, {1}), testing::IsEmpty()) << "fame counts for a card base alone";
}

TEST_F(FusionRules, ASphereBaseAtItsCapWarnsOfEverySphereSpentButAnEmptySlot) {
  using card::CardChecker;
  using card::WarningType;
  // Sphere 32 is at its cap with level 1. Row 30 is listed again so that the material, sphere 31,
  // has its row in this load too.
  load<SphrContainer>({{"sphr.csv", "30,30,,,CHALICE,RARE,1,9\n32,32,,,NORMAL,RARE,0,1\n"}});
  cardMgr().addSphrInfo(makePtr<SphrInfo>(SphrInfo{.uniqid = 32, .sphrid = 32, .lv = 1}));
  const auto pool = fusion::CardFusionDataPool::Instance();
  pool->set_expBaseUniqueIDArray({32});
  pool->set_baseType(fusion::CardFusionDataPool::BASE_TYPE::SPHERE);
  const auto warn = [](int32_t sphrid) {
    return CardChecker::CheckCardUseWarning({CardChecker::CheckType::OverExp}, {31}, {sphrid},
                                            {true});
  };
  EXPECT_THAT(warn(30), testing::ElementsAre(WarningType::OverExp));
  EXPECT_THAT(warn(0), testing::IsEmpty()) << "an empty slot spends nothing";
}

// The slots are static and outlive the test, while the handlers refer to the local list heard. A
// handler left behind would write to a list that no longer exists.
TEST_F(FusionRules, AReplySlotIsEmptiedWhenItsReplyComes) {
  std::vector<std::string> heard;
  CardFusionSender::expFusionReceiveFunc +=
      [&](const auto&, const auto&) { heard.push_back("first"); };
  CardFusionSender::expFusionReceiveFunc +=
      [&](const auto&, const auto&) { heard.push_back("second"); };
  const auto reply = makePtr<CardFusion2ReceiveData>();
  // Both handlers run in the order they were added, and the second reply finds the slot empty, so
  // each name is heard once.
  CardFusionSender::OnExpFusionReceive(reply, {});
  CardFusionSender::OnExpFusionReceive(reply, {});
  EXPECT_THAT(heard, testing::ElementsAre("first", "second"));

  CardFusionSender::sphereExpFusionReceiveFunc +=
      [&](const auto&, const auto&) { heard.push_back("sphere"); };
  CardFusionSender::ClearEvent();
  // The type of the reply selects the sphere slot, which ClearEvent has emptied, so the count
  // stays at two.
  CardFusionSender::OnExpFusionReceive(makePtr<SphrFusion2ReceiveData>(), {});
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(FusionRules, AStackGivenBackLeavesAnOwnedCardOfTheSameIdUsedUp) {
  // A card with the stackable id 9 but a unique id of its own, so the card id alone does not tell
  // whether a material came from the stack.
  warehouseMgr().AddCardInfo(makePtr<CardInfo>(CardInfo{.uniqid = 22, .cardid = 9}));
  const auto pool = fusion::CardFusionDataPool::Instance();
  pool->set_baseType(fusion::CardFusionDataPool::BASE_TYPE::CARD);
  pool->set_expBaseUniqueIDArray({101});
  using Selected = CardInventorySettings::SelectedData;
  // Two units of card 9 go in, one owned as 22 and one from the stack. The reply gives one stacked
  // unit back, so 2 - 1 = 1 was used, and that has to be 22.
  pool->set_expMaterialList({Selected({.uniqid = 22, .cardid = 9}), Selected({.cardid = 9})});
  const auto reply = makePtr<CardFusion2ReceiveData>();
  reply->result_card.card = makePtr<CardInfo>(CardInfo{.uniqid = 101, .cardid = 1, .lv = 2});
  reply->back_stack_cards = {makePtr<CardStackInfo>(CardStackInfo{.cardid = 9, .num = 1})};

  ExpFusionUI().OnExpFusionReceive(reply, {});
  EXPECT_EQ(pool->useMaterialNum, 1);
  EXPECT_FALSE(warehouseMgr().GetCardInfoFromUniqID(22)) << "the warehouse card was used up";
}

}  // namespace

namespace {

using proto::AutoFusionResultInfo;
using proto::AutoLoveupResultInfo;

// Builds a result with one experience entry and one fame entry. The cast is needed because braces
// refuse to narrow a computed int to the int8_t field.
proto::FusionResultCardInfo fused(bool lv_max, int32_t new_fame, bool fame_max) {
  proto::FusionResultCardInfo card;
  card.exp_up = {{.is_lv_max = lv_max ? 1 : 0}};
  card.fame_up = {{.new_fame = new_fame, .is_fame_max = static_cast<int8_t>(fame_max ? 1 : 0)}};
  return card;
}

TEST(AutoFusionResults, OnlyCardsAtAMaximumPassTheFilter) {
  AutoFusionResultInfo fusion{
      .notify_type = AUTO_FUSION_NOTIFY_TYPE::MAX,
      .card = {fused(false, 10, false), fused(true, 10, false), fused(false, 100, true)}};
  EXPECT_TRUE(AutoFusionUtility::hasLvMaxCard(fusion));
  EXPECT_TRUE(AutoFusionUtility::hasFameMaxCard(fusion));
  // The filter keeps the second card for its level and the third for its fame; the first is at
  // neither maximum. Without the filter all three stay.
  EXPECT_EQ(AutoFusionUtility::GetFusionResultCardInfo(fusion, true).size(), 2u);
  EXPECT_EQ(AutoFusionUtility::GetFusionResultCardInfo(fusion, false).size(), 3u);
  AutoLoveupResultInfo love;
  // The first card has no love entry at all and is passed over, which leaves one card at its
  // maximum.
  love.card.resize(2);
  love.card[1].love_up = {{.old_love = 90, .new_love = 100, .is_max = 1}};
  EXPECT_TRUE(AutoFusionUtility::hasLoveMaxCard(love));
  EXPECT_EQ(AutoFusionUtility::GetCardLoveupResultInfo(love, true).size(), 1u);
}

TEST(AutoFusionResults, NothingToShowEndsAtOnce) {
  AutoFusionResultExecutor executor;
  bool ended = false;
  // Each result has its own reason to show nothing: this one holds a card at both maxima but has
  // notify_type NONE, while the other asks for maxima and its one card has reached none.
  AutoFusionResultInfo fusion{.notify_type = AUTO_FUSION_NOTIFY_TYPE::NONE,
                              .card = {fused(true, 100, true)}};
  AutoLoveupResultInfo love{.notify_type = AUTO_FUSION_NOTIFY_TYPE::MAX};
  love.card.resize(1);
  // The callback has to run before this call returns, as ended is checked straight afterwards.
  executor.execAutoFusionResult({fusion}, {love}, false, [&] { ended = true; });
  EXPECT_TRUE(ended);
}

}  // namespace
