/*
 * Feeds small CSV texts into the game's shared data tables, puts hand-made records into the shared
 * managers and checks what the card, deck, filter, item and reward rules answer. Tables and
 * managers are singletons, so a helper's change is seen by the library calls that follow it in a
 * test. Tables must be loaded before their rows are edited, and records are kept by pointer so
 * that results can be compared by identity. Two fixtures set the scene, one with nine plain cards
 * and a user, the other with three items. Ids such as 404 stand for things without a table row.
 */
#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/box/card_warehouse_mgr.h"
#include "cards/list/card_inventory_settings.h"
#include "cards/list/filter_functions.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "engine/core/text.h"
#include "engine/io/stored_settings.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "net/api/cards/card_reference.h"
#include "rules/battle_plugin_mgr.h"
#include "rules/tables/skill_filter.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/card_group_tables.h"
#include "shared/masterdata/card_growth_tables.h"
#include "shared/masterdata/item_table.h"
#include "shared/masterdata/skill_table.h"
#include "shop/items/item_cache.h"
#include "shop/items/item_checker.h"
#include "shop/rewards/reward.h"
#include "shop/rewards/reward_mgr.h"
#include "support/world_test.h"

namespace {

using namespace CardUtility;
using namespace card_filtersort;
using namespace proto;
using testing::ElementsAre;
using testing::IsEmpty;
using View = card_inve::InventoryViewMode;
using State = card_inve::InventoryStateKind;

// Texts by file name; the table's other files are empty.
template <class Table>
Table& load(std::map<std::string, std::string> files) {
  // The map's operator[] creates an empty text for a name that is not listed, so a table that asks
  // for a second file gets no rows instead of an exception. Keys are bare file names because the
  // folder part of the path is cut off.
  Table::Instance()->loadNow(
      [&](const std::string& path) { return files[split(path, '/').back()]; });
  return *Table::Instance();
}

// A card of its own family, and of the given rarity.
CardCsvData& defineCard(int32_t id, RARITY rarity = RARITY::NORMAL) {
  // The at() throws for an id missing from card.csv, so the card table must be loaded first. The
  // returned reference is the shared row itself, which lets callers chain a field change. A second
  // call for the same id resets family and rarity but leaves the other fields as earlier calls set
  // them.
  CardCsvData& row = *CardDataContainer::Instance()->datacontainer().at(id);
  row.same_cardid = row.same_supportcardid = id;
  row.rarity = toInt(rarity);
  return row;
}

// Returns the very pointer handed to the box, so a test can expect that same record back from a
// lookup or watch later updates change it.
Card own(CardInfo card) {
  const Card record = makePtr<CardInfo>(std::move(card));
  cardMgr().addCardInfo(record);
  return record;
}

// The hp exists to tell two stacks of one card apart after they are merged.
void stack(int32_t cardid, int32_t num, int32_t hp = 0) {
  cardMgr().addCardStackInfo(makePtr<CardStackInfo>(CardStackInfo{cardid, num, hp}));
}

// Every one of the ten slots gets the same unique id. A filler of 0 therefore builds a deck of
// empty slots that still claims to be active.
Ptr<DeckInfo> deckOf(DRAVEL_TYPE type, int8_t idx, int64_t filler) {
  return makePtr<DeckInfo>(DeckInfo{
      .dravel_type = type, .idx = idx, .card_uniqid = UniqIds(10, filler), .is_active = 1});
}

// The cards 1 to 9, of which the last stacks.
class CardRules : public WorldTest {
 protected:
  static constexpr int32_t kMaterial = 9;
  static constexpr int32_t kUnknown = 404;

  // The CSV rows carry nothing but ids, so each card is then given its own family; otherwise the
  // cards would share whatever family value an empty field yields. The user's active type is
  // THIEF, which is why the deck test builds thief decks.
  CardRules() {
    load<CardDataContainer>({{"card.csv", "1\n2\n3\n4\n5\n6\n7\n8\n9\n"}});
    for (int32_t id = 1; id <= kMaterial; ++id) defineCard(id);
    defineCard(kMaterial).is_stack = 1;
    gameMgr().setUserInfo(makePtr<UserInfo>(
        UserInfo{.active_dravel_type = DRAVEL_TYPE::THIEF, .deck_max_per_dravel = 3}));
  }

  // Replaces the whole evolution table, so a loop can try one set of rows after another. In a row
  // the first field is the card that evolves, the second the kind of evolution and the fifth the
  // card it becomes.
  static void evolutions(std::string rows) {
    load<CardEvoDataContainer>({{"card_evolution.csv", rows}});
  }
  CardMgr& box = cardMgr();
};

// Stacks of one card merge into a single record: 3 and 2 make 5, and the hp of the first record,
// 10, outlives the 99 of the second. The card without a row leaves no record.
TEST_F(CardRules, StacksAreCountedUntilTheLastOneGoes) {
  stack(kMaterial, 3, 10);
  stack(kMaterial, 2, 99);
  stack(kUnknown, 1);
  ASSERT_EQ(box.cardshow_data().stack_cards().size(), 1u);
  EXPECT_EQ(box.GetCardInfo(kMaterial)->hp, 10);
  EXPECT_EQ(box.GetCardNum(kMaterial), 5);
  EXPECT_FALSE(box.isAlchemistMaterialCard(kMaterial));

  EXPECT_TRUE(box.removeCardData(kMaterial, 4));
  // One copy is left here, yet taking 3 succeeds and empties the stack. Failure is reported just
  // when nothing was there to take, as the next call shows.
  EXPECT_TRUE(box.removeCardData(kMaterial, 3));
  EXPECT_FALSE(box.removeCardData(kMaterial, 1));
  EXPECT_EQ(box.GetCardNum(kMaterial), 0);
  EXPECT_THAT(box.cardshow_data().stack_cards(), IsEmpty());
}

// Lookups are mixed with changes so that an answer kept from an earlier lookup would show up as
// wrong.
TEST_F(CardRules, LookupsFollowAdditionsAndRemovals) {
  const Card first = own({.uniqid = 5, .cardid = 1});
  // Id 0 and ids that nobody holds are skipped, so the result can be shorter than the request. Its
  // order follows the request, not the box.
  EXPECT_THAT(box.GetCardInfoArrayFromUniqIDArray({5, 0, 9}), ElementsAre(first));
  // A second record with unique id 5 does not hide the first. It surfaces after removeCardData(5),
  // which takes away just one of the two.
  const Card twin = own({.uniqid = 5, .cardid = 2});
  const Card last = own({.uniqid = 9, .cardid = 3});
  EXPECT_THAT(box.GetCardInfoArrayFromUniqIDArray({9, 5}), ElementsAre(last, first));
  EXPECT_TRUE(box.removeCardData(5));
  EXPECT_FALSE(box.removeCardData(6));
  EXPECT_THAT(box.GetCardInfoArrayFromUniqIDArray({9, 5}), ElementsAre(last, twin));

  MoveToWarehouse({last});
  // Without a place the search reaches the warehouse too, while Place::Box makes it stop at the
  // box.
  EXPECT_EQ(GetCardInfoFromID(9, 3), last);
  EXPECT_FALSE(GetCardInfoFromID(9, 3, Place::Box));
}

// A zero in the id list is passed over and does not spoil the check, but a list in which no id can
// be found gives false even when every place is searched.
TEST_F(CardRules, TheAlchemistCheckLooksInTheBoxUnlessToldToLookEverywhere) {
  const Card stored = own({.uniqid = 5, .cardid = 1});
  EXPECT_TRUE(GetAlchemistCardTypeCheck({0, 5}));
  MoveToWarehouse({stored});
  EXPECT_FALSE(GetAlchemistCardTypeCheck({5}));
  EXPECT_TRUE(GetAlchemistCardTypeCheck({5}, Place::Anywhere));
  EXPECT_FALSE(GetAlchemistCardTypeCheck({0, 6}, Place::Anywhere));
}

// The update is copied into the record already held, so pointers taken earlier stay good. The slot
// and the summons parameters, which the update does not carry, must survive.
TEST_F(CardRules, AnUpdateReachesTheHeldRecordWithFreshPassives) {
  const Card held = own({.uniqid = 5, .summons_param = {{.hp = 7}}, .slot = 1});
  EXPECT_TRUE(box.updateCardInfo(
      makePtr<CardInfo>(CardInfo{.uniqid = 5, .lv = 8, .passive = {{1, 2}, {3, 4}}})));
  EXPECT_EQ(held->lv, 8);
  EXPECT_EQ(held->slot, 1);
  EXPECT_EQ(held->summons_param.at(0).hp, 7);
  EXPECT_EQ(CloneCardInfo(held)->passive.at(1).atkp, 4);

  // An update without passives keeps the held ones; a shorter list changes only its own entries.
  box.updateCardInfo(makePtr<CardInfo>(CardInfo{.uniqid = 5, .lv = 9}));
  EXPECT_EQ(held->passive.size(), 2u);
  // The one entry {5, 6} overwrites the first passive and leaves the second at {3, 4}, so the list
  // never shrinks here.
  box.updateCardInfo(makePtr<CardInfo>(CardInfo{.uniqid = 5, .passive = {{5, 6}}}));
  EXPECT_EQ(held->passive.at(0).hp, 5);
  EXPECT_EQ(held->passive.at(1).atkp, 4);
}

TEST_F(CardRules, AnInvalidDeckIsNeitherSelectedNorActive) {
  using enum DRAVEL_TYPE;
  // Three thief decks: the first is filled with 5, the second with 6 and the third with zeros.
  const DeckInfos decks{deckOf(THIEF, 0, 5), deckOf(THIEF, 1, 6), deckOf(THIEF, 2, 0)};
  // One empty slot out of ten is enough to make the deck invalid, so the selection moves on to
  // index 1.
  decks[0]->card_uniqid[9] = 0;
  box.replaceDeckInfos(decks);
  EXPECT_EQ(box.select_deck(), decks[1]);
  // The answer has one entry for each of four types, with -1 where a type has no usable deck.
  // Thief is the third entry.
  EXPECT_THAT(box.GetDravelActiveDeckIndexes(-1), ElementsAre(-1, -1, 1, -1));
  // Card 5 still counts as in use although the deck that holds it is invalid. The same unique id
  // asked for together with a stacking card's id does not.
  EXPECT_TRUE(box.isUseCard(5, 1));
  stack(kMaterial, 1);
  EXPECT_FALSE(box.isUseCard(5, kMaterial));

  const Ptr<DeckInfo> edited = deckOf(THIEF, 1, 0);
  // An unchanged copy of a held deck is left out, as contents are compared and not pointers. The
  // call also writes to its argument: the emptied deck loses its active flag.
  EXPECT_THAT(box.GetChangeDeckList({makePtr<DeckInfo>(*decks[0]), edited}), ElementsAre(edited));
  EXPECT_EQ(edited->is_active, 0);
  box.SetDeckInfo(edited);
  // With index 0 incomplete and index 1 now empty, the selection lands on index 2, although its
  // slots are zeros as well.
  EXPECT_EQ(box.select_deck(), decks[2]);
}

// Steps add up: table 1 needs 100 for level 2 and 100 + 200 = 300 for level 3, so 299 is still
// level 2. The third number caps the level. In table 2 the first step is 0, which ends the climb
// at level 1 even though 50 would pay for the next step of 5. A table without a row gives level 1,
// even under a cap of 0.
TEST_F(CardRules, ExperienceBecomesLevels) {
  load<CardExpDataContainer>({{"card_lvup_exp.csv", "1,100,200\n2,0,5\n"}});
  for (const auto& [table, exp, max, level] : std::vector<std::array<int32_t, 4>>{{1, 0, 9, 1},
                                                                                  {1, 100, 9, 2},
                                                                                  {1, 299, 9, 2},
                                                                                  {1, 9999, 9, 3},
                                                                                  {1, 9999, 2, 2},
                                                                                  {2, 50, 9, 1},
                                                                                  {3, 50, 0, 1}}) {
    EXPECT_EQ(GetLevelFromTotalExp(table, exp, max), level) << table << ' ' << exp;
  }
}

// No screen sets the rules up for these: the library answers at any time.
TEST_F(CardRules, ParametersComeFromTheRulesWithoutABattle) {
  // The check is only worth something if no battle instance exists beforehand. The same question
  // is asked again near the end, to show that the calls did not leave one behind.
  ASSERT_FALSE(battle::BattlePluginMgr::getInstance());
  const Card card = own({.cardid = 1,
                         .hp = 1,
                         .atkp = 2,
                         .intp = 3,
                         .mndp = 4,
                         .summons_param = {{1, 10, 20, 30, 40, 50, 60}}});
  // Of the seven summons values 10, 30, 50 and 60 are reported, while the leading 1 and the values
  // 20 and 40 do not appear.
  EXPECT_THAT(GetCardParam(card, Use::Plain, GET_CARD_PARAM_TYPE::SUMMONS),
              ElementsAre(10, 30, 50, 60));
  EXPECT_THAT(GetCardParam(card, Use::Plain, GET_CARD_PARAM_TYPE::ALCHEMIST),
              ElementsAre(1, 2, 3, 4));
  // For a leader hp stays 1 while 2, 3 and 4 become 3, 4 and 6. That fits half as much again,
  // rounded down: 3 gives 4.5 and then 4.
  EXPECT_THAT(GetCardParam(card, Use::Leader), ElementsAre(1, 3, 4, 6));
  EXPECT_EQ(getActiveSupportSkill(BATTLE5_MEMBER_TYPE::USER1, cardRow(1), 0), -1);

  CardCsvData& row = defineCard(1);
  row.param_init = {5, 6, 7, 8};
  row.param_max = {105, 6, 7, 8};
  row.lv_max = 11;
  // Growth is linear between level 1 and the maximum: 5 + (105 - 5) * (9 - 1) / (11 - 1) = 85. The
  // other three start at their maximum and stay put.
  EXPECT_THAT(GetCardParam(cardRow(1), 9, 0, 0), ElementsAre(85, 6, 7, 8));
  // With this flag set, the level no longer matters and the initial values come back.
  gameMgr().cl_behavior_flag = 1;
  EXPECT_THAT(GetCardParam(cardRow(1), 9, 0, 0), ElementsAre(5, 6, 7, 8));
  EXPECT_FALSE(battle::BattlePluginMgr::getInstance());
  // A double attribute sets two bits, 18 being 2 + 16, and neutral sets none.
  EXPECT_EQ(toAttrBit(ATTR::ICE_DARK), 18);
  EXPECT_EQ(toAttrBit(ATTR::NEUTRAL), 0);
}

TEST_F(CardRules, EvolutionStates) {
  // States are not exclusive. A GOD or LIMIT row leading away from card 1 leaves it FINAL, while a
  // plain NORMAL row does not. In the third case card 1 is itself the result of a GOD row, which
  // makes it FINAL again despite its NORMAL row. The fourth case branches, and the fifth finds the
  // KNIGHTS row one step further along.
  const std::pair<std::string, std::vector<EVO_STATE>> cases[] = {
      {"", {EVO_STATE_FINAL}},
      {"1,GOD,0,0,2\n", {EVO_STATE_FINAL, EVO_STATE_GOD_BEFORE}},
      {"1,NORMAL,0,0,2\n2,GOD,0,0,1\n", {EVO_STATE_FINAL, EVO_STATE_GOD_AFTER}},
      {"1,NORMAL,0,0,2\n1,NORMAL,0,0,3\n2,NORMAL,0,0,4\n3,NORMAL,0,0,5\n", {EVO_STATE_GOD_BEFORE}},
      {"1,NORMAL,0,0,2\n2,KNIGHTS,0,0,3\n", {EVO_STATE_KNIGHT}},
      {"1,LIMIT,0,0,2\n", {EVO_STATE_FINAL, EVO_STATE_LIMIT_BEFORE}},
  };
  for (const auto& [rows, expected] : cases) {
    evolutions(rows);
    // Starts from all five states and strikes out those the card is not in, so a state that
    // wrongly holds fails the test just as a missing one does. Erasing keeps the order, which the
    // expected lists must follow.
    std::vector states{EVO_STATE_FINAL, EVO_STATE_GOD_BEFORE, EVO_STATE_GOD_AFTER, EVO_STATE_KNIGHT,
                       EVO_STATE_LIMIT_BEFORE};
    std::erase_if(states, [](EVO_STATE state) { return !IsEvolutionState(1, state); });
    EXPECT_EQ(states, expected) << rows;
  }
}

// The type is read from the commander skill of a card further along: skill 60 on card 2 is
// MERCENARY and skill 61 on card 3 is THIEF. Of two GOD rows the later one wins, unless its target
// has no card row, as with 404. Without a GOD row the result is NULL_.
TEST_F(CardRules, TheGodCommanderTypeIsThatOfTheLastFormAheadThatHasARow) {
  load<SkillDataContainer>({{"skill_player.csv",
                             "60,Banner,,,,,,,,,SUPPORT,FIRE,MERCENARY\n"
                             "61,Shade,,,,,,,,,JAMMING,DARK,THIEF\n"}});
  defineCard(2).skill_id.dravel_skillid = 60;
  defineCard(3).skill_id.dravel_skillid = 61;
  const std::pair<std::string, DRAVEL_TYPE> cases[] = {
      {"", DRAVEL_TYPE::NULL_},
      {"1,NORMAL,0,0,2\n", DRAVEL_TYPE::NULL_},
      {"1,GOD,0,0,2\n", DRAVEL_TYPE::MERCENARY},
      {"1,GOD,0,0,2\n1,GOD,0,0,3\n", DRAVEL_TYPE::THIEF},
      {"1,GOD,0,0,3\n1,GOD,0,0,404\n", DRAVEL_TYPE::THIEF},
      {"1,NORMAL,0,0,2\n2,GOD,0,0,1\n", DRAVEL_TYPE::MERCENARY},
  };
  for (const auto& [rows, expected] : cases) {
    evolutions(rows);
    EXPECT_EQ(cardRow(1)->GetGodDravelType(), expected) << rows;
  }
}

TEST_F(CardRules, LimitBreaksEndBeforeTheExCard) {
  // The chain runs 1, 2, 3, with a row from 2 back to 1 and a final one to a card that does not
  // exist. Neither may trap or mislead the walk.
  evolutions("1,LIMIT,0,0,2\n2,LIMIT,0,0,1\n2,LIMIT,0,0,3\n3,LIMIT,0,0,404\n");
  defineCard(2, RARITY::ULTRARARE).limit_count = 1;
  defineCard(3, RARITY::EXRARE).limit_count = 1;
  EXPECT_EQ(getLastLimitBreakCardID(1, false), 2);
  EXPECT_EQ(getLastLimitBreakCardID(2, false), 2);
  EXPECT_EQ(getExCardID(1, false), 3);
  // Card 4 has no limit rows, and 0 stands for no such card.
  EXPECT_EQ(getExCardID(4, false), 0);
  EXPECT_EQ(getMaxLimitBreak(1), 1);
  // Unlike the last limit break, the highest rarity does take the EX card into account.
  EXPECT_EQ(getEvolutionMaxRarity(1), RARITY::EXRARE);
}

TEST_F(CardRules, WalksSurviveACycle) {
  // The three rows form a ring, so a walk has to remember where it has been or it would never end.
  // The rarity search still sees card 2, whereas a ring has no last card and gives 0.
  evolutions("1,NORMAL,0,0,2\n2,NORMAL,0,0,3\n3,NORMAL,0,0,1\n");
  defineCard(2, RARITY::RARE);
  EXPECT_EQ(getEvolutionMaxRarity(1), RARITY::RARE);
  EXPECT_EQ(GetLastEvolutionCardID(1, false, true), 0);
  EXPECT_EQ(GetLastEvolutionCardID(1, true, true), 0);
  // Card 1 has a single evolution row. Asked with 1 in place of 0, the call answers with one zero
  // and not with one per slot.
  EXPECT_THAT(GetEvolutionMaterialCardIDs(1, 1), ElementsAre(0));
  // An evolution gives an id for each of its slots, empty ones too.
  EXPECT_EQ(GetEvolutionMaterialCardIDs(1, 0),
            std::vector<int32_t>(Const::CARD_EVOLUTION_ADD_CARD_MAX));
}

// Four slots each ask for card 1 with fame 2. Card 12 matches exactly and goes first, 13 has one
// too many, and 11 falls short but is still offered last. The fourth slot stays 0, since no card
// is used twice.
TEST_F(CardRules, MaterialsTakeTheLeastFameThatIsEnough) {
  own({.uniqid = 11, .cardid = 1, .fame = 1});
  own({.uniqid = 13, .cardid = 1, .fame = 3});
  const Card exact = own({.uniqid = 12, .cardid = 1, .fame = 2});
  const MatInfos slots(4, {1, 2, 1});
  EXPECT_THAT(GetEvoMatUniqueIDs(slots, {}), ElementsAre(12, 13, 11, 0));
  exact->is_lock = 1;
  // A lock puts a card behind the unlocked ones, so 13 now comes before 12. Card 11 is named in
  // the second argument and is left out.
  EXPECT_THAT(GetEvoMatUniqueIDs(slots, {11}), ElementsAre(13, 12, 0, 0));

  stack(kMaterial, 1);
  // A single copy fills a single slot: the first slot uses it up and the second gets 0.
  EXPECT_THAT(GetEvoMatCardIDs(MatInfos(2, {kMaterial, 0, 1})), ElementsAre(kMaterial, 0));
  // A count without its record in the stack list offers nothing, rather than a missing card.
  cardMgr().cardshow_data().stack_card_list.assign({});
  EXPECT_THAT(GetEvoMatCardIDs(MatInfos(2, {kMaterial, 0, 1})), ElementsAre(0, 0));
}

TEST_F(CardRules, SameCardsWithinAndBetweenDecks) {
  // Card 2 joins the main family of card 1 but keeps its own support family, so the two match for
  // SameTarget::Main and not for Both.
  defineCard(2).same_cardid = 1;
  const Card a = own({.uniqid = 1, .cardid = 1}), kin = own({.uniqid = 2, .cardid = 2});
  const Card other = own({.uniqid = 3, .cardid = 3}),
             unknown = own({.uniqid = 4, .cardid = kUnknown});
  EXPECT_EQ(IsSameCard(a, kin, false, SameTarget::Main), SAME_FAMILY);
  EXPECT_EQ(IsSameCard(a, kin, false, SameTarget::Both), NOT_SAME);
  EXPECT_EQ(IsSameCard(a, a, true, SameTarget::Main), NOT_SAME);
  // A card without a row has no family, so it does not even match itself.
  EXPECT_EQ(IsSameCard(unknown, unknown, false, SameTarget::Main), NOT_SAME);
  // With false, cards inside one group are compared as well, and the null between them is skipped.
  // With true, just cards of different groups are compared, so a and kin side by side pass while a
  // record found in two groups is reported.
  EXPECT_EQ(IsSameCardFromGroups({{a, nullptr, kin}, {other}}, SameTarget::Main, false),
            SAME_FAMILY);
  EXPECT_EQ(IsSameCardFromGroups({{a, kin}, {other}}, SameTarget::Main, true), NOT_SAME);
  EXPECT_EQ(IsSameCardFromGroups({{a}, {}, {other, a}}, SameTarget::Main, true), SAME_RECORD);
  // Counts families, not records: cards 1 and 2 share one, card 3 is another and the unknown card
  // adds none. The ids passed in the next call are left out, and card 2 alone still stands for the
  // first family.
  EXPECT_EQ(GetCardTypeNum(), 2);
  EXPECT_EQ(GetCardTypeNum({1, 3}), 1);
}

TEST_F(CardRules, ServerGroupsFollowTheBuiltInOnesAndReplaceEachOther) {
  auto& groups = load<CardGroupDataContainer>(
      {{"card_base_group.csv", "5,b,2\n6,A,2,SEX_FEMALE\n7,C,3,oops\n"}});
  EXPECT_EQ(groups.getGroupCsvData(6)->filter_value, 2);
  // A filter name that cannot be read falls back to an ordinary group instead of dropping the row.
  EXPECT_EQ(groups.getGroupCsvData(7)->filter_config, FILTER_CONFIG::GROUP);
  groups.addSVData(CardCategoryGetReceiveData{.groups = {{.groupid = 20, .order = 9}}});
  // This second server list takes the place of the first, so group 20 is gone. Server groups stand
  // behind the built-in ones, and 22 with order 10 comes last.
  groups.addSVData(CardCategoryGetReceiveData{
      .groups = {{.groupid = 21, .order = 1}, {.groupid = 22, .order = 10}}});
  ASSERT_EQ(groups.getGroupCsvDatas().size(), 4u);
  EXPECT_EQ(groups.getGroupCsvDatas().back()->id, 22);

  // Id 5 is listed twice and 99 has no row, so three names remain. The higher order goes first, 3
  // before 2, and the tie between "b" and "A" is not settled by name.
  defineCard(1).profile.group_ids = {5, 6, 7, 5, 99};
  EXPECT_THAT(GetProfileList({own({.cardid = 1})}), ElementsAre("C", "b", "A"));
}

TEST_F(CardRules, SupportSkillLevelsByLove) {
  // The line that starts with # is skipped, so love below 30 gives level 0 without a row for it.
  // Thresholds are inclusive: 30 reaches level 1 and 100 level 3, while 99 stays at 2.
  auto& levels = load<SupportSkillLvupDataContainer>(
      {{"support_skill_lvup.csv", "#0,1\n1,30\n2,60\n3,100\n"}});
  for (const auto& [rate, level] : {std::pair{29, 0}, {30, 1}, {99, 2}, {100, 3}}) {
    EXPECT_EQ(levels.GetSupportSkillLV(rate), level);
  }
}

TEST_F(CardRules, WeaknessesBonusRowsAndSummonsFollowTheirTables) {
  using enum ATTR;
  // In a pair each half is turned separately: fire becomes ice, light and dark change places, and
  // ice and wind stay. LIGHT_DARK thus maps to itself. A single EARTH has no weakness and gives
  // NULL_.
  for (const auto& [attr, weakness] : {std::pair{FIRE, ICE},
                                       {ICE_LIGHT, ICE_DARK},
                                       {FIRE_LIGHT, ICE_DARK},
                                       {WIND_DARK, WIND_LIGHT},
                                       {LIGHT_DARK, LIGHT_DARK},
                                       {EARTH, NULL_}}) {
    EXPECT_EQ(getWeaknessAttr(attr), weakness) << enumName(attr);
  }

  using Category = CardParamBonusDataContainer::CARD_PARAM_BONUS_CATEGORY;
  using enum CARD_PARAM_BONUS_TYPE;
  // The first row is switched off by its #, so looking it up finds nothing. The second is short,
  // and its missing values read as 0.
  auto& bonuses = load<CardParamBonusDataContainer>(
      {{"card_param_bonus.csv", "#FAME_NORMAL,1,1,1,1\nSUPPORT,7\n"}});
  for (const auto& [plus, type] : {std::pair{RARITYPLUS::NONE, FAME_NORMAL},
                                   {RARITYPLUS::RED, FAME_RARITY_PLUS},
                                   {RARITYPLUS::GREEN, FAME_RARITY_PLUS_GREEN}}) {
    // The plus colour picks between the fame rows, but has no effect on the support category.
    defineCard(1).rarity_plus = toInt(plus);
    EXPECT_EQ(bonuses.getCardParamBonusType(cardRow(1), Category::FAME), type);
    EXPECT_EQ(bonuses.getCardParamBonusType(cardRow(1), Category::SUPPORT), SUPPORT);
  }
  // Without a card there is no type to name, and the enum's size value serves as the answer.
  EXPECT_EQ(bonuses.getCardParamBonusType(nullptr, Category::FAME), sizeof_CARD_PARAM_BONUS_TYPE);
  EXPECT_FALSE(bonuses.getCardParamBonusCsvData(FAME_NORMAL));
  const auto support = bonuses.getCardParamBonusCsvData(SUPPORT);
  ASSERT_TRUE(support);
  EXPECT_EQ(std::tuple(support->hp_value, support->atkp_value, support->mndp_value),
            std::tuple(7, 0, 0));

  CardInfos summoners;
  for (int32_t id = 1; id <= 6; ++id) {
    defineCard(id).skill_id.summon_id = 1;
    summoners.push_back(own({.uniqid = id, .cardid = id}));
  }
  summoners.push_back(own({.uniqid = 7, .cardid = kUnknown}));
  // Six cards with a summon id are too many, and five are accepted once the first is erased. The
  // record without a card row is in the list both times.
  EXPECT_FALSE(CheckSummonsCardCnt(summoners));
  summoners.erase(summoners.begin());
  EXPECT_TRUE(CheckSummonsCardCnt(summoners));
}

TEST_F(CardRules, ListSettingsAreStoredByStateAndView) {
  // Skill names and groups must be loaded first, because saved choices are turned into names and
  // ids and checked against these tables on the way back.
  load<SkillFilterContainer>({{"skill_filter.csv", "All\nAttack\nHeal\n"}});
  load<CardGroupDataContainer>({{"card_base_group.csv", "3,a\n5,b,1,SEX_FEMALE\n"}});
  CardInventorySettings& settings = *CardInventorySettings::Instance();
  EXPECT_EQ(
      settings.convFilterListToFlag(settings.loadFilterSortSaveData(View::Normal).filter_list),
      0x1C'0001'FFFF);

  // The state picks the first part of the storage key, here DeckEdit, and the view the second, so
  // it has to be set before saving and loading.
  settings.inventoryStateKind = State::SupportDeckOneEdit;
  settings.saveFilterSortSaveData({
      .filter_list = {FILTER_CONFIG::ATTR_ICE, FILTER_CONFIG::SKILL_SPECIAL,
                      FILTER_CONFIG::FRONT_DECK},
      .filter_detail = {.group_id_list = {5, 404, 3}},
      .sort_type = SORT::HP_UP,
      .filter_type = {2, 77},
  });
  // 131136 is 131072 + 64, two bits for three chosen filters. Loading then gives back just
  // ATTR_ICE.
  EXPECT_EQ(StoredSettings::getString("DeckEditNormalFilter"), "131136");
  // The skill choice is stored by name, row 2 being Heal, so it does not depend on the row's
  // position. Choice 77 has no row and comes back as 0.
  EXPECT_EQ(StoredSettings::getString("DeckEditNormalfilter_type"), "Heal");
  const FilterSortConfig loaded = settings.loadFilterSortSaveData(View::Normal);
  EXPECT_THAT(loaded.filter_list, ElementsAre(FILTER_CONFIG::ATTR_ICE));
  // Group 404 has no row and is dropped, while the order of the rest is kept. Group 5 is marked
  // SEX_FEMALE, which is where the 2 in sex_bits comes from.
  EXPECT_THAT(loaded.filter_detail.group_id_list, ElementsAre(5, 3));
  EXPECT_EQ(loaded.filter_detail.sex_bits, 2);
  EXPECT_EQ(loaded.sort_type, SORT::HP_UP);
  EXPECT_THAT(loaded.filter_type, ElementsAre(2, 0));
}

TEST_F(CardRules, DamagedOrOutdatedListSettingsGiveTheDefaults) {
  CardInventorySettings& settings = *CardInventorySettings::Instance();
  // Four kinds of bad data are planted at once: a filter text that is no number, a sort value with
  // no usable meaning, a leftover key of another screen and an old version number. They are
  // written after the settings object was fetched, so the clean-up seen below happens on loading.
  StoredSettings::setString("InventoryBuddyFilter", "junk");
  StoredSettings::setInt("InventoryBuddySort", 31);
  StoredSettings::setString("ExchangeMaterialFilter_EX", "1");
  StoredSettings::setInt("CardInventoryFilterVersionKey", 1);
  const FilterSortConfig loaded = settings.loadFilterSortSaveData(View::Buddy);
  EXPECT_THAT(loaded.filter_list,
              ElementsAre(FILTER_CONFIG::CHECK_LEVEL_MAX, FILTER_CONFIG::CHECK_ROCK));
  EXPECT_EQ(loaded.sort_type, SORT::RARITY_DOWN);
  EXPECT_FALSE(StoredSettings::has("ExchangeMaterialFilter_EX"));
  // Empty, non-numeric and negative parts are dropped one by one, without giving up the rest of
  // the text.
  EXPECT_THAT(settings.convSaveStringToGroupFilter("3,,x,-1,5"), ElementsAre(3, 5));
}

TEST_F(CardRules, OnlyAnotherChaliceOfTheFamilyEvolvesASphere) {
  using Result = SphrFilterFunction::FILTER_RESULT;
  // Sphere 1 is the base's kind. Sphere 2 belongs to another family, 3 is not a chalice, and 4
  // matches in both but its row stops before the last two fields.
  load<SphrContainer>({{"sphr.csv",
                        "1,1,,,CHALICE,,0,9,0,1\n2,2,,,CHALICE,,0,9,0,1\n3,1,,,NORMAL,,0,9,0,1\n4,"
                        "1,,,CHALICE,,0,9\n"}});
  CardInventorySettings& settings = *CardInventorySettings::Instance();
  settings.inventoryStateKind = State::EvoMaterialSelect;
  settings.currentViewMode = View::Sphere;
  SphrFilterFunction function;
  function.filter_bits = settings.convFilterListToFlag(settings.getInitFilterList(View::Sphere));
  function.evo_base_uniqid = 10;
  fusion::CardFusionDataPool& pool = *fusion::CardFusionDataPool::Instance();
  pool.set_evoBaseUniqueIDArray({10});
  pool.set_baseType(fusion::CardFusionDataPool::BASE_TYPE::SPHERE);
  // Each judgement also adds the sphere to the box. The attack skill is attached by hand so that
  // the default filter bits have something to match.
  const auto judge = [&](int64_t uniqid, int32_t sphrid) {
    CardFilterSortData entry(makePtr<SphrInfo>(SphrInfo{uniqid, sphrid}),
                             CardFilterSortData::Type::Filter);
    box.addSphrInfo(entry.sphr_info);
    entry.skill_csvdata =
        makePtr<SkillCsvData>(SkillCsvData{.kind = SKILL_KIND::ATTACK, .attr = ATTR::ICE_LIGHT});
    return function.filter(entry);
  };
  // The base may not be its own material. This call has to come first, as it is also what puts
  // sphere 10 in the box for the later calls.
  EXPECT_EQ(judge(10, 1), Result::EXCEPT);
  EXPECT_EQ(judge(11, 1), Result::FIT);
  for (const int32_t sphrid : {2, 3, 4, kUnknown})
    EXPECT_EQ(judge(20 + sphrid, sphrid), Result::EXCEPT);
  // A buddy that shares the base sphere's unique id is no sphere base.
  pool.set_baseType(fusion::CardFusionDataPool::BASE_TYPE::BUDDY);
  EXPECT_EQ(judge(11, 1), Result::EXCEPT);
  pool.set_baseType(fusion::CardFusionDataPool::BASE_TYPE::SPHERE);
  // Without a selection pool there is no base to match: any chalice fits.
  fusion::CardFusionDataPool::delete_();
  // Sphere 2 is of another family and was refused above. The local pool reference must not be used
  // from here on, because its object has been deleted.
  EXPECT_EQ(judge(22, 2), Result::FIT);

  // With FRONT_DECK as the sole bit, spheres of the deck being edited are the ones that count: 12
  // is in it and 13 is not.
  function.filter_bits = bitOf(FILTER_CONFIG::FRONT_DECK);
  settings.nowEditingDeckInfo = makePtr<DeckInfo>(DeckInfo{.sphr_uniqid = {12}});
  EXPECT_EQ(judge(12, 1), Result::DECK);
  EXPECT_EQ(judge(13, 1), Result::EXCEPT);
}

TEST_F(CardRules, OnlyAnotherBuddyOfTheFamilyEvolvesABuddyBase) {
  using Result = BuddyFilterFunction::FILTER_RESULT;
  load<BuddyDataContainer>(
      {{"buddy.csv", "1,1,Ash,RARE,0,20\n2,1,Ash,RARE,1,30\n3,3,Elm,RARE,0,20\n"}});
  CardInventorySettings& settings = *CardInventorySettings::Instance();
  settings.inventoryStateKind = State::EvoMaterialSelect;
  settings.currentViewMode = View::Buddy;
  fusion::CardFusionDataPool& pool = *fusion::CardFusionDataPool::Instance();
  pool.set_evoBaseUniqueIDArray({10});
  BuddyFilterFunction function;
  function.filter_bits = settings.convFilterListToFlag(settings.getInitFilterList(View::Buddy));
  function.evo_base_uniqid = 10;
  // Here judge does not add its entry to the box, so the base buddy has to be put there
  // separately.
  box.addBuddyInfo(makePtr<BuddyInfo>(BuddyInfo{.uniqid = 10, .buddyid = 1, .lv = 1}));
  const auto judge = [&](int64_t uniqid, int32_t buddyid) {
    CardFilterSortData entry(
        makePtr<BuddyInfo>(BuddyInfo{.uniqid = uniqid, .buddyid = buddyid, .lv = 1}),
        CardFilterSortData::Type::Filter);
    return function.filter(entry);
  };
  pool.set_baseType(fusion::CardFusionDataPool::BASE_TYPE::BUDDY);
  EXPECT_EQ(judge(10, 1), Result::EXCEPT);
  // Buddy 2 is a different row from the base but has the same family, 1, which is what matters.
  // Buddy 3 has family 3 and is refused.
  EXPECT_EQ(judge(11, 2), Result::FIT);
  EXPECT_EQ(judge(12, 3), Result::EXCEPT);
  // A card that shares the base buddy's unique id is no buddy base.
  pool.set_baseType(fusion::CardFusionDataPool::BASE_TYPE::CARD);
  EXPECT_EQ(judge(11, 2), Result::EXCEPT);
}

// A buddy row: its stage, its next stage and the skill ids of its three slots (0 for none).
std::string buddyRow(int32_t id, int32_t limit, int32_t evo_id, std::array<int32_t, 3> skills) {
  std::string line = fmt::format("{},1,Bud,RARE,{},20,0", id, limit);
  for (const int32_t skill : skills) {
    // Both forms write exactly six fields. If an empty slot wrote fewer, every later column, the
    // next stage's id among them, would shift.
    line += skill != 0 ? fmt::format(",{},0,1,{},10,2", skill, skill) : std::string(",,,,,,");
  }
  return line + fmt::format(",0,0,0,{},0,0,,,,0,0,0,0\n", evo_id);
}

TEST_F(CardRules, ABuddysEmptySlotTakesTheSkillOfTheStageThatBringsIt) {
  // Rows 1, 2 and 3 form a line in which stage 2 brings skill 300 to the third slot. Rows 11 to 14
  // form one that never fills it, and row 21 at stage 4 points back to row 1.
  std::string csv = buddyRow(1, 0, 2, {100, 200, 0}) + buddyRow(2, 1, 3, {100, 200, 0}) +
                    buddyRow(3, 2, 0, {100, 200, 300}) + buddyRow(11, 0, 12, {100, 0, 0}) +
                    buddyRow(12, 1, 13, {100, 0, 0}) + buddyRow(13, 2, 14, {100, 0, 0}) +
                    buddyRow(14, 3, 0, {100, 0, 0}) + buddyRow(21, 4, 1, {100, 0, 0});
  // Only the block's first three fields decide whether it holds skills.
  csv += "31,1,Bud,RARE,0,20,0,,,,4,10,2,200,0,1,4,10,2,,,,,,,0,0,0,0,0,0,,,,0,0,0,0\n";
  load<BuddyDataContainer>({{"buddy.csv", csv}});
  const BuddyDataContainer& table = *BuddyDataContainer::Instance();
  const auto row = [&](int32_t id) { return *table.getBuddyCsvData(id); };
  struct Case {
    int32_t id, slot, skill, count;
    std::string marks;
  };
  // Row 1 lacks its third skill until stage 2, hence 300 and two marks. Its second slot is already
  // filled, so nothing is missing. Row 11 finds no skill in any later stage and counts the three
  // stages to the end of its line. Row 14 has none ahead. Row 21 does not pick up 300 from the
  // line it points to.
  const Case cases[] = {
      {1, 2, 300, 2, "++"}, {1, 1, 200, 0, ""},    {11, 2, 0, 3, "+++"},
      {14, 2, 0, 0, ""},    {21, 2, 0, 4, "++++"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(table.GetSkill(row(c.id), c.slot).skillid, c.skill) << c.id << " " << c.slot;
    EXPECT_EQ(table.GetMissingLimitCount(row(c.id), c.slot), c.count) << c.id << " " << c.slot;
    EXPECT_EQ(table.GetMissingLimit(row(c.id), c.slot), c.marks) << c.id << " " << c.slot;
  }
  EXPECT_EQ(table.GetSkills(row(1)).at(2).skillid, 300);
  // The row names skill 200 in its second slot, but the empty fields at the front discard that
  // slot too.
  EXPECT_EQ(row(31).GetSkillNum(), 0);
  EXPECT_EQ(row(31).GetSkillID(1), 0);
}

// Items 15 and 19 are both boss keys, so sums and ordering can be checked within one type. The
// last field, 9, is the most that may be held.
class ItemRules : public WorldTest {
 protected:
  ItemRules() {
    load<ItemDataContainer>(
        {{"item.csv",
          "15,Key,0,BOSS_KEY,,0,9\n19,Seal,0,BOSS_KEY,,0,9\n17,Tonic,0,AP_HEAL,,0,9\n"}});
  }
  // The struct takes the count before the id, the reverse of this helper's parameters.
  static RewardInfo items(int32_t id, int32_t num) { return {REWARD_TYPE::ITEM, num, id}; }
};

TEST_F(ItemRules, NothingIsMergedBeforeTheFirstList) {
  ItemCache& cache = itemCache();
  // Until a list exists there is nothing to merge into, and the reward is dropped rather than
  // starting a list of its own.
  cache.AddItemCache(items(15, 5));
  EXPECT_FALSE(cache.IsHaveItemFromID(15));

  cache.itemInfos.emplace();
  // Item 15 appears twice and sums to 10, so the cache does not apply the limit of 9. The item
  // without a row is ignored, and so is the gold, whose id 17 must not be taken for the tonic.
  cache.AddItemCache(
      {items(19, 1), items(15, 5), items(404, 1), {REWARD_TYPE::GOLD, 1, 17}, items(15, 5)});
  EXPECT_EQ(cache.GetHaveItemNumFromID(15), 10);
  // The result is ordered by id although 19 was added before 15, and AP_HEAL contributes nothing.
  EXPECT_THAT(cache.GetItemInfoList({ITEM_TYPE::BOSS_KEY, ITEM_TYPE::AP_HEAL}),
              ElementsAre(cache.GetItemInfo(15), cache.GetItemInfo(19)));
  // An update sets the count instead of adding to it, and a count of 0 means the item is not held.
  cache.UpdateItemCacheInfo(makePtr<ItemInfo>(ItemInfo{15, 0}));
  EXPECT_FALSE(cache.IsHaveItemFromID(15));
}

// The results name what stands in the way: EnoughItem means the price cannot be met, and ItemMax
// that the reward does not fit. Room is judged for one exchange: 6 + 2 = 8 fits under 9, although
// 10 would pay for two, while 8 + 2 = 10 does not. A price of 0 and a reward of 0 are refused, not
// treated as free or harmless.
TEST_F(ItemRules, AnExchangeNeedsAPriceAndRoom) {
  using enum item::ExchangeErrorType;
  const auto check = [](int32_t num, int32_t need, int32_t reward_num, int32_t held) {
    itemCache().itemInfos = ItemInfos{makePtr<ItemInfo>(ItemInfo{15, held})};
    return ItemChecker::IsExchange(
        {.num = num, .exchange = {.need_num = need, .reward = items(15, reward_num)}});
  };
  EXPECT_EQ(check(4, 5, 2, 0), EnoughItem);
  EXPECT_EQ(check(10, 5, 2, 6), None);
  EXPECT_EQ(check(10, 5, 2, 8), ItemMax);
  EXPECT_EQ(check(10, 0, 2, 0), EnoughItem);
  EXPECT_EQ(check(10, 5, 0, 0), ItemMax);
}

TEST_F(ItemRules, RewardsAreTotalled) {
  // Flattens each total to its id and count, so one list comparison covers both values and the
  // order.
  const auto idsAndCounts = [](const RewardMgr::Rewards& totals) {
    std::vector<int32_t> flat;
    for (const RewardInfo& total : totals)
      flat.insert(flat.end(), {total.reward_typeid, total.num});
    return flat;
  };
  const RewardMgr::Rewards list{items(17, 1),
                                items(15, 2),
                                items(404, 1),
                                items(19, 3),
                                items(15, 4),
                                {REWARD_TYPE::CARD_STACK, 2, 3},
                                {REWARD_TYPE::CARD, 1, 3}};
  // Totals stay in the order of first appearance, with 2 + 4 = 6 for item 15. Item 404 has no row
  // and is left out, as are the cards.
  EXPECT_THAT(idsAndCounts(RewardMgr::createItemRewardInfos(list)),
              ElementsAre(17, 1, 15, 6, 19, 3));
  // Boss keys are sorted differently, with the higher id first, and the tonic is not among them.
  EXPECT_THAT(idsAndCounts(RewardMgr::createBossKeyRewardInfos(list)), ElementsAre(19, 3, 15, 6));
  // The stacked cards and the single one are counted together: 2 + 1 = 3.
  EXPECT_EQ(RewardMgr::createRewardInfo(list, CARD_RARITYRANK::SILVER).value().num, 3);
  EXPECT_FALSE(RewardMgr::createRewardInfo(list, REWARD_TYPE::GOLD));

  EXPECT_EQ(Reward::getName(items(17, 1)), "Tonic");
  // An id without a row and even a type outside the enum must give empty texts, so a screen can
  // show any reward without checking it first.
  for (const REWARD_TYPE type :
       {REWARD_TYPE::CARD, REWARD_TYPE::SPHR, REWARD_TYPE::ITEM, REWARD_TYPE{99}}) {
    EXPECT_EQ(Reward::getName({type, 1, 404}) + Reward::getDescription({type, 1, 404}), "");
  }
}

}  // namespace
