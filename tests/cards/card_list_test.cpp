/*
 * Checks how lists of cards, spheres and buddies are ordered, filtered and picked from. The lists
 * hold indexes into the box, not ids, so an expected order is read back through the box. A filter
 * decides from the entry, from the bits of what is shown, and from the view mode and state kind in
 * the CardInventorySettings singleton. The selection tests drive that same singleton tap by tap
 * and read back its list. Master rows are loaded from text written here and changed in place
 * before the entries that depend on them are made.
 */
#include "cards/box/card_mgr.h"
#include "cards/list/card_inventory_settings.h"
#include "cards/list/card_list_creator.h"
#include "cards/rules/master_rows.h"
#include "engine/core/text.h"
#include "net/api/cards/card_reference.h"
#include "rules/tables/skill_filter.h"
#include "shared/masterdata/card_group_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/skill_table.h"
#include "shared/masterdata/sphere_tables.h"
#include "support/world_test.h"

namespace {

using namespace card_filtersort;
using namespace proto;
using testing::ElementsAre;
using testing::IsEmpty;
using View = card_inve::InventoryViewMode;
using State = card_inve::InventoryStateKind;
using Result = CardFilterFunctionBase::FILTER_RESULT;
using enum FILTER_CONFIG;

// Fills the singleton container from text instead of files. A path is matched by its last part, so
// folders do not matter, and a file that the map lacks reads as empty text, because operator[]
// adds it.
template <class Table>
Table& load(std::map<std::string, std::string> files) {
  Table::Instance()->loadNow(
      [&](const std::string& path) { return files[split(path, '/').back()]; });
  return *Table::Instance();
}

Ptr<const SkillCsvData> skill(ATTR attr, SKILL_KIND kind = SKILL_KIND::ATTACK) {
  return makePtr<SkillCsvData>(SkillCsvData{.id = 1, .kind = kind, .attr = attr});
}

// Cards 1 to 9; 9 stacks.
class CardList : public WorldTest {
 protected:
  // The text gives the rows an id and nothing more; a test sets the fields it needs through row().
  // Each same_cardid is the row's own id, since nine equal values would make all the cards count
  // as the same one.
  CardList() {
    load<CardDataContainer>({{"card.csv", "1\n2\n3\n4\n5\n6\n7\n8\n9\n"}});
    for (int32_t id = 1; id <= 9; ++id) row(id).same_cardid = id;
    row(9).is_stack = 1;
    settings.currentViewMode = View::Normal;
  }

  // Hands out the container's own row, so a change is seen by later lookups. An id without a row
  // throws.
  static CardCsvData& row(int32_t id) {
    return *CardDataContainer::Instance()->datacontainer().at(id);
  }
  // Adds to the end of the box, so the order of these calls gives the indexes that a list uses.
  static Ptr<CardInfo> own(CardInfo card) {
    auto record = makePtr<CardInfo>(std::move(card));
    cardMgr().addCardInfo(record);
    return record;
  }
  // The card ids of the box, in the order of the list.
  static std::vector<int32_t> idsOf(const std::vector<int32_t>& list) {
    std::vector<int32_t> ids;
    for (const int32_t index : list) {
      ids.push_back(cardMgr().cardshow_data().cards().at(index)->cardid);
    }
    return ids;
  }
  // An entry that passes everything that the bits allow.
  static CardFilterSortData entry(CardInfo card, ATTR attr = ATTR::FIRE) {
    // The skill is put in after construction, because the card rows here name none.
    CardFilterSortData data(makePtr<CardInfo>(card), CardFilterSortData::Type::Filter);
    data.skill_csvdata = skill(attr);
    return data;
  }
  static int64_t bits(std::initializer_list<FILTER_CONFIG> entries) {
    int64_t flag = 0;
    for (const FILTER_CONFIG each : entries) flag |= bitOf(each);
    return flag;
  }
  // Everything on, as a fresh list opens.
  static int64_t opened() {
    return CardInventorySettings::convFilterListToFlag(
        CardInventorySettings::getInitFilterList(View::Normal));
  }

  CardInventorySettings& settings = *CardInventorySettings::Instance();
};

TEST_F(CardList, OrdersFollowTheirKeyChains) {
  // Down the rarity chain, 14 has the highest rarity, 13 the green plus and 15 a limit count of 1.
  // Then come 12 and 11, copies of one card with 50 and 5 exp.
  row(1).rarity = toInt(RARITY::SUPERRARE);
  row(2).rarity = toInt(RARITY::SUPERRARE);
  row(2).rarity_plus = toInt(RARITYPLUS::GREEN);
  row(3).rarity = toInt(RARITY::ULTRARARE);
  row(4).rarity = toInt(RARITY::SUPERRARE);
  row(4).limit_count = 1;
  own({.uniqid = 11, .cardid = 1, .exp = 5, .create_time = 30});
  own({.uniqid = 12, .cardid = 1, .exp = 50, .create_time = 10});
  own({.uniqid = 13, .cardid = 2, .create_time = 20});
  own({.uniqid = 14, .cardid = 3, .create_time = 40});
  own({.uniqid = 15, .cardid = 4, .create_time = 50});

  struct Case {
    SORT sort;
    std::vector<int32_t> uniqids;
  };
  // The two copies of card 1 do not swap when the direction does: 12 stays ahead of 11 by rarity,
  // and 11 ahead of 12 by card id.
  const Case cases[] = {
      // Green rarity plus ranks above the plain rarity, below the next one; then the limit count.
      {SORT::RARITY_DOWN, {14, 13, 15, 12, 11}},
      {SORT::RARITY_UP, {12, 11, 15, 13, 14}},
      {SORT::CREATETIME_DOWN, {15, 14, 11, 13, 12}},
      {SORT::CARDID_DOWN, {15, 14, 13, 11, 12}},
      {SORT::CARDID_UP, {11, 12, 13, 14, 15}},
      // Without keys the list stays as it came.
      {SORT::sizeof_SORT_APPLY, {15, 11, 13, 12, 14}},
      {static_cast<SORT>(31), {15, 11, 13, 12, 14}},
  };
  for (const Case& each : cases) {
    // A mixed start, uniqids 15, 11, 13, 12, 14, which matches none of the keyed orders, so a sort
    // that did nothing would show.
    std::vector<int32_t> list{4, 0, 2, 1, 3};
    CardListCreator::sort(list, each.sort);
    std::vector<int32_t> uniqids;
    for (const int32_t index : list)
      uniqids.push_back(cardMgr().cardshow_data().cards()[index]->uniqid);
    EXPECT_EQ(uniqids, each.uniqids) << enumName(each.sort);
    // The table belongs to the creator and not to one call, so it has to be empty again for the
    // next list.
    EXPECT_THAT(CardListCreator::card_table(), IsEmpty());
  }
}

TEST_F(CardList, MaterialsOfOneTypeComeByDescendingCardId) {
  row(7).mat_type = row(8).mat_type = CARD_MATERIAL_TYPE::FUSION;
  row(6).mat_type = CARD_MATERIAL_TYPE::GOLD;
  own({.uniqid = 1, .cardid = 6});
  own({.uniqid = 2, .cardid = 7});
  own({.uniqid = 3, .cardid = 8});
  std::vector<int32_t> list = CardListCreator::all();
  // The direction turns the types round but not the cards within a type: 8 is ahead of 7 both
  // times. The sort works in place, so the second call starts from the first one's order.
  EXPECT_THAT(idsOf(CardListCreator::sort(list, SORT::MAT_TYPE_UP)), ElementsAre(8, 7, 6));
  EXPECT_THAT(idsOf(CardListCreator::sort(list, SORT::MAT_TYPE_DOWN)), ElementsAre(6, 8, 7));
}

TEST_F(CardList, BuddiesIgnoreKeysThatAreNotTheirs) {
  // The mode tells the sort that the indexes point at buddies and not at cards.
  settings.currentViewMode = View::Buddy;
  for (const int32_t id : {30, 10, 20}) {
    cardMgr().addBuddyInfo(makePtr<BuddyInfo>(BuddyInfo{.uniqid = id, .buddyid = id}));
  }
  std::vector<int32_t> list = CardListCreator::allBuddy();
  // Cost is no key of a buddy, so the ids decide: 10, 20 and 30 stand at indexes 1, 2 and 0.
  CardListCreator::sort(list, SORT::COST_UP);
  EXPECT_THAT(list, ElementsAre(1, 2, 0));
}

TEST_F(CardList, AttributesPassByAnyOfTheirBits) {
  CardFilterFunction function;
  struct Case {
    ATTR attr;
    int64_t bits;
    Result result;
  };
  // Switches on what the filter's other tests ask for, so that the attribute bits alone decide.
  const int64_t shown = bits({DRAVEL_OTHER, SKILL_ATTACK, CHECK_LEVEL_MAX, CHECK_FAME_MAX});
  // ICE_LIGHT passes with either of its two attributes shown. NULL_ and NEUTRAL pass with no
  // attribute bit at all, while EARTH fails although the five others are on.
  const Case cases[] = {
      {ATTR::ICE_LIGHT, bits({ATTR_ICE}), Result::FIT},
      {ATTR::ICE_LIGHT, bits({ATTR_LIGHT}), Result::FIT},
      {ATTR::ICE_LIGHT, bits({ATTR_FIRE, ATTR_DARK}), Result::EXCEPT},
      {ATTR::NULL_, 0, Result::FIT},
      {ATTR::NEUTRAL, 0, Result::FIT},
      {ATTR::EARTH, bits({ATTR_FIRE, ATTR_ICE, ATTR_WIND, ATTR_LIGHT, ATTR_DARK}), Result::EXCEPT},
  };
  for (const Case& each : cases) {
    function.filter_bits = shown | each.bits;
    EXPECT_EQ(function.filter(entry({.cardid = 1, .lv = 1, .lv_max = 9}, each.attr)), each.result)
        << enumName(each.attr);
  }
}

TEST_F(CardList, CommonTestsHideWhatThePlayerTurnedOff) {
  row(1).fame_max = 5;
  row(2).rarity_plus = toInt(RARITYPLUS::PURPLE);
  CardFilterFunction function;
  struct Case {
    CardInfo card;
    // The sign tells the two uses of this mask apart, so its entries must stay clear of the sign
    // bit.
    int64_t off;
    Result result;
  };
  // With the level check off, level 9 of 9 is hidden and 8 of 9 is not. Fame 5 equals the fame_max
  // set above. Card 9 drops out as a stack, and 404 because it has no row.
  const Case cases[] = {
      {{.cardid = 1, .lv = 9, .lv_max = 9}, bits({CHECK_LEVEL_MAX}), Result::EXCEPT},
      {{.cardid = 1, .lv = 8, .lv_max = 9}, bits({CHECK_LEVEL_MAX}), Result::FIT},
      {{.cardid = 1, .lv = 1, .lv_max = 9, .fame = 5}, bits({CHECK_FAME_MAX}), Result::EXCEPT},
      {{.cardid = 1, .lv = 1, .lv_max = 9, .is_lock = 1}, bits({CHECK_ROCK}), Result::EXCEPT},
      {{.cardid = 1, .lv = 1, .lv_max = 9}, bits({DRAVEL_OTHER}), Result::EXCEPT},
      {{.cardid = 1, .lv = 1, .lv_max = 9}, bits({SKILL_ATTACK}), Result::EXCEPT},
      {{.cardid = 1, .lv = 1, .lv_max = 9}, 0, Result::FIT},
      // What a screen adds, by rarity plus and by stacking.
      {{.cardid = 2, .lv = 1, .lv_max = 9}, -bits({EXCEPT_NOT_RARITYPLUS_PURPLE}), Result::EXCEPT},
      {{.cardid = 9, .lv = 1, .lv_max = 9}, 0, Result::EXCEPT},
      {{.cardid = 404}, 0, Result::EXCEPT},
  };
  for (const Case& each : cases) {
    // A negative mask turns that entry on instead.
    function.filter_bits = each.off < 0 ? opened() | -each.off : opened() & ~each.off;
    EXPECT_EQ(function.filter(entry(each.card)), each.result) << each.card.cardid;
  }
}

TEST_F(CardList, TheMaterialViewShowsOnlyStacksOutsideEvolutions) {
  // One object serves the whole test: it reads the mode and the state at each call, so changing
  // the settings is enough.
  CardFilterFunction function;
  function.filter_bits = opened();
  settings.currentViewMode = View::Material;
  EXPECT_EQ(function.filter(entry({.cardid = 1, .lv_max = 9})), Result::EXCEPT);
  EXPECT_EQ(function.filter(entry({.cardid = 9, .lv_max = 9})), Result::FIT);
  // Choosing material for an evolution lifts the rule, so card 1, which does not stack, passes in
  // the same view.
  settings.inventoryStateKind = State::EvoMaterialSelect;
  EXPECT_EQ(function.filter(entry({.cardid = 1, .lv_max = 9})), Result::FIT);

  // How to get a card with no card named hides nothing by that rule.
  settings.currentViewMode = View::Normal;
  settings.inventoryStateKind = State::HowToGetCardSelect;
  EXPECT_EQ(function.filter(entry({.cardid = 1, .lv_max = 9})), Result::FIT);
}

TEST_F(CardList, RarityPlusGroupsOfTwoKindsHideEverything) {
  CardFilterFunction function;
  // Standing alone, RARITYPLUS is the FILTER_CONFIG entry that switches the group test on. In
  // front of :: the same word means the enum type.
  function.filter_bits = opened() | bitOf(RARITYPLUS);
  row(2).rarity_plus = toInt(RARITYPLUS::WHITE);
  // The bit's position is the value of the rarity plus. The count of chosen kinds is a separate
  // field and has to be kept in step by hand.
  function.filter_detail.rarityplus_bits = 1 << toInt(RARITYPLUS::WHITE);
  function.filter_detail.rarityplus_cnt = 1;
  EXPECT_EQ(function.filter(entry({.cardid = 2, .lv_max = 9})), Result::FIT);
  EXPECT_EQ(function.filter(entry({.cardid = 1, .lv_max = 9})), Result::EXCEPT);
  // A card has one rarity_plus, so it can meet one of two chosen kinds but not both. Even card 2,
  // which is WHITE, is hidden now.
  function.filter_detail.rarityplus_bits |= 1 << toInt(RARITYPLUS::PURPLE);
  function.filter_detail.rarityplus_cnt = 2;
  EXPECT_EQ(function.filter(entry({.cardid = 2, .lv_max = 9})), Result::EXCEPT);
}

TEST_F(CardList, TheEditedDeckComesFirstAndTheSkillFilterDropsOnlyWhatFits) {
  load<SkillFilterContainer>({{"skill_filter.csv", "All\nAttack\n"}});
  // The deck is matched by uniqid, so the card at index 1 is the deck's and the one at index 0 is
  // not.
  settings.nowEditingDeckInfo = makePtr<DeckInfo>(DeckInfo{.card_uniqid = {7}});
  CardFilterFunction function;
  // The deck's card would fail the commander type test.
  function.filter_bits = (opened() & ~bitOf(DRAVEL_OTHER)) | bitOf(FRONT_DECK);
  EntryTable table;
  table.addOnce(0, entry({.uniqid = 6, .cardid = 1, .lv_max = 9}));
  table.addOnce(1, entry({.uniqid = 7, .cardid = 2, .lv_max = 9}));
  // Both entries would fail the type test, but the deck's card is set aside before it and still
  // gets listed.
  const FilterResult all = function.filter(table, {0, 1});
  EXPECT_THAT(all.deck_list, ElementsAre(1));
  EXPECT_THAT(all.fit_list, IsEmpty());

  function.filter_bits = opened() | bitOf(FRONT_DECK);
  const FilterResult fitting = function.filter(table, {1, 0});
  EXPECT_THAT(fitting.deck_list, ElementsAre(1));
  EXPECT_THAT(fitting.fit_list, ElementsAre(0));

  // The entry at index 0 leaves fit_list without turning up in not_fit_list, while the deck's card
  // is not put to the skill filter.
  function.filter_type = {1};
  const FilterResult skilled = function.filter(table, {1, 0});
  EXPECT_THAT(skilled.deck_list, ElementsAre(1));
  EXPECT_THAT(skilled.fit_list, IsEmpty());
  EXPECT_THAT(skilled.not_fit_list, IsEmpty());
  // The list of indexes says what is judged, not the table, which still holds two entries here.
  EXPECT_THAT(function.filter(table, {}).fit_list, IsEmpty());
}

TEST_F(CardList, TheAlbumFiltersOnlyByGroupsAndEvolutions) {
  row(3).rarity_plus = toInt(RARITYPLUS::RED);
  const std::vector<CardCollectionCardInfo> album{{1}, {3}, {404}};
  FilterSortConfig config;
  // The chosen rarity plus sits in the config for both passes, but it counts only when RARITYPLUS
  // is among the entries passed. The first pass keeps cards 1 and 3, the second just 3; 404 has no
  // row and drops out of both.
  config.filter_detail.rarityplus_bits = 1 << toInt(RARITYPLUS::RED);
  config.filter_detail.rarityplus_cnt = 1;
  // Commander types and attributes play no part there.
  const FilterResult plain = CardListCreator::filter(album, {0, 1, 2}, nullptr, {}, config);
  EXPECT_THAT(plain.fit_list, ElementsAre(0, 1));
  const FilterResult red = CardListCreator::filter(album, {0, 1, 2}, nullptr, {RARITYPLUS}, config);
  EXPECT_THAT(red.fit_list, ElementsAre(1));
  EXPECT_THAT(CardListCreator::card_table(), IsEmpty());
}

// A boss's group filters by the server's list; while that list is not cached, the group stays
// chosen in the setting for the next pass.
TEST_F(CardList, ADeckLimitGroupStaysChosenWhileItsListIsNotCached) {
  auto& groups = load<CardGroupDataContainer>({{"card_base_group.csv", "3,a\n"}});
  // Adds a group from a server's answer, tied to a boss, to the one group that the file gave.
  groups.addSVData(
      CardCategoryGetReceiveData{.groups = {{.groupid = 40, .order = 5, .deck_limit_bossid = 7}}});
  const CardInfos box{makePtr<CardInfo>(CardInfo{.uniqid = 1, .cardid = 1, .lv_max = 9}),
                      makePtr<CardInfo>(CardInfo{.uniqid = 2, .cardid = 2, .lv_max = 9})};
  FilterSortConfig config;
  config.filter_detail.set({40});
  ASSERT_THAT(config.filter_detail.group_filterid_list, ElementsAre(40));
  // The second pass starts from the setting that the first one left, so 40 has to survive both.
  for (int pass = 0; pass < 2; ++pass) {
    CardListCreator::filter(box, {0, 1}, nullptr, {GROUP}, config);
    EXPECT_THAT(config.filter_detail.group_filterid_list, ElementsAre(40));
  }
}

TEST_F(CardList, TheSupportViewAsksForASupportSkill) {
  CardEXFilterFunction function;
  CardFilterSortData without = entry({.cardid = 1});
  CardFilterSortData with = entry({.cardid = 1});
  // This support skill is the one difference between the two entries.
  with.exSkill_csvdata = skill(ATTR::ICE);
  function.filter_bits = bits({DRAVEL_OTHER, ATTR_ICE, ATTR_FIRE});
  EXPECT_EQ(static_cast<CardFilterFunctionBase&>(function).filter(without), Result::EXCEPT);
  EXPECT_EQ(static_cast<CardFilterFunctionBase&>(function).filter(with), Result::FIT);
  // In this filter the bit lets entries without a support skill through. It is not about the level
  // here: both entries have lv equal to lv_max, yet the one with the skill passed while the bit
  // was off.
  function.filter_bits |= bitOf(CHECK_LEVEL_MAX);
  EXPECT_EQ(static_cast<CardFilterFunctionBase&>(function).filter(without), Result::FIT);
}

TEST_F(CardList, ASphereWithoutItsSkillRowKeepsNoPassiveEither) {
  load<SkillDataContainer>(
      {{"skill_player.csv", "50,Dusk,,,,,,,,,ATTACK,LIGHT\n60,Banner,,,,,,,,,SUPPORT,FIRE\n"}});
  load<SphrContainer>({{"sphr.csv", "1,1\n2,2\n3,3\n"}});
  // Writes into the container's own row, hence the cast. It has to run before made(), because
  // constructing the entry looks the skills up.
  const auto define = [](int32_t id, int32_t skill_id, int32_t passive_skill_id) {
    auto& row = const_cast<SphrCsvData&>(*SphrContainer::Instance()->getData(id));
    row.skill_id = skill_id;
    row.passive_skill_id = passive_skill_id;
  };
  define(1, 50, 60);
  // Skill 51 has no row. Passive skill 60 has one, but without the first skill the entry gets
  // neither.
  define(2, 51, 60);
  // A passive id of 0 means that the sphere has none.
  define(3, 50, 0);
  const auto made = [](int32_t sphrid) {
    return CardFilterSortData(makePtr<SphrInfo>(SphrInfo{.uniqid = sphrid, .sphrid = sphrid}),
                              CardFilterSortData::Type::Filter);
  };
  const CardFilterSortData whole = made(1);
  ASSERT_TRUE(whole.skill_csvdata && whole.exSkill_csvdata);
  EXPECT_EQ(whole.exSkill_csvdata->id, 60);
  const CardFilterSortData no_skill = made(2);
  EXPECT_TRUE(no_skill.sphr_csvdata);
  EXPECT_FALSE(no_skill.skill_csvdata);
  EXPECT_FALSE(no_skill.exSkill_csvdata);
  EXPECT_FALSE(made(3).exSkill_csvdata);
}

class CardSelection : public CardList {
 protected:
  using Pair = CardIDPair;
  // Stands for one touch on a card. The default card id serves the tests where just the uniqid
  // matters.
  void tap(int64_t uniqid, int32_t cardid = 1) { settings.CardSelectProcess({uniqid, cardid}); }
  std::vector<int64_t> picked() const { return settings.selectedUniqueIDList(); }
  // Lays out a deck's slots in order; an id of 0 is an empty slot.
  void slots(std::vector<int64_t> uniqids) {
    settings.selectedList.clear();
    for (const int64_t id : uniqids) settings.selectedList.emplace_back().uniqID = id;
  }
};

TEST_F(CardSelection, SellingTogglesUpToTheLimit) {
  settings.inventoryStateKind = State::SellSelect;
  settings.set_selectableNum(2);
  // The limit is 2, so the third tap is ignored.
  for (const int64_t id : {1, 2, 3}) tap(id);
  EXPECT_THAT(picked(), ElementsAre(1, 2));
  // A tap on a picked card lets it go, which moves 2 to the front and makes room for 3.
  tap(1);
  tap(3);
  EXPECT_THAT(picked(), ElementsAre(2, 3));
  EXPECT_THAT(settings.selectedCardIDList(), ElementsAre(1, 1));

  // The first clear empties the list but remembers the last tap, 3. Clearing a list that is empty
  // already forgets that too.
  settings.ClearSelectedIDList();
  EXPECT_EQ(settings.lastSelectData.uniqID, 3);
  EXPECT_THAT(picked(), IsEmpty());
  settings.ClearSelectedIDList();
  EXPECT_EQ(settings.lastSelectData, CardInventorySettings::SelectedData{});
  settings.set_selectableNum(-4);
  EXPECT_EQ(settings.selectableNum(), 0);
}

TEST_F(CardSelection, AStackIsPickedCopyByCopyAndDroppedAtOnce) {
  cardMgr().addCardStackInfo(makePtr<CardStackInfo>(CardStackInfo{.cardid = 9, .num = 3}));
  settings.inventoryStateKind = State::ExpMaterialSelect;
  // Well above the stack's 3 copies, so it is the stack that ends the picking and not this limit.
  settings.set_selectableNum(10);
  for (int32_t i = 0; i < 3; ++i) tap(0, 9);
  EXPECT_EQ(settings.FindCardIndex(0, 9), 3);
  // Copies in a stack have no uniqid, so the tap carries 0 and the card id. Three taps gave 3; the
  // fourth goes past the stack and drops all the copies, hence -1.
  tap(0, 9);
  EXPECT_EQ(settings.FindCardIndex(0, 9), -1);
  // Asks for 5 copies in one call and gets the 3 that are held.
  settings.CardSelectProcess({0, 9}, 5);
  EXPECT_EQ(settings.FindCardIndex(0, 9), 3);
}

TEST_F(CardSelection, TheInventoryOnlyLetsGo) {
  settings.selectedList.emplace_back(Pair{4, 1});
  // No state kind is set in this test, so a tap on a new card adds nothing, while the next one
  // still removes the picked 4.
  tap(5);
  tap(4);
  EXPECT_THAT(picked(), IsEmpty());
}

TEST_F(CardSelection, AWholeDeckFillsItsEmptySlots) {
  settings.inventoryStateKind = State::DeckEdit;
  settings.set_selectableNum(3);
  slots({1, 0, 3});
  // Letting 3 go leaves a 0 in its slot, so the other cards keep their places. A new card then
  // takes the first empty slot.
  tap(3);
  EXPECT_THAT(picked(), ElementsAre(1, 0, 0));
  tap(4);
  EXPECT_THAT(picked(), ElementsAre(1, 4, 0));
  tap(5);
  // The slots are full by now, so this tap changes nothing.
  tap(6);
  EXPECT_THAT(picked(), ElementsAre(1, 4, 5));
}

TEST_F(CardSelection, OneSlotReplacesSwapsOrEmpties) {
  settings.inventoryStateKind = State::DeckOneEdit;
  // The middle slot is the one being edited. The id set as currently selected has to agree with
  // it, so now repeats the middle value of before in these cases.
  settings.currentSelectedDeckCardIndex = 1;
  struct Case {
    std::vector<int64_t> before;
    int64_t now;
    int64_t tapped;
    std::vector<int64_t> after;
    int64_t now_after;
  };
  // In order: replace, swap, empty, move, fill. Swapping 2 with 1 gives {2, 1, 3} and remembers 1.
  // Moving 3 into the empty slot leaves a 0 where it was, and the remembered id stays 0, unlike
  // filling the slot with 4 from outside.
  const Case cases[] = {
      {{1, 2, 3}, 2, 4, {1, 4, 3}, 4}, {{1, 2, 3}, 2, 1, {2, 1, 3}, 1},
      {{1, 2, 3}, 2, 2, {1, 0, 3}, 0}, {{1, 0, 3}, 0, 3, {1, 3, 0}, 0},
      {{1, 0, 3}, 0, 4, {1, 4, 3}, 4},
  };
  for (const Case& each : cases) {
    slots(each.before);
    settings.nowSelectedDeckCardUniqueID = each.now;
    tap(each.tapped);
    EXPECT_EQ(picked(), each.after) << each.tapped;
    EXPECT_EQ(settings.nowSelectedDeckCardUniqueID, each.now_after) << each.tapped;
  }
  // For a sphere deck, a tap on a new id leaves the empty slot empty.
  settings.inventoryStateKind = State::SphereDeckOneEdit;
  slots({1, 0, 3});
  settings.nowSelectedDeckCardUniqueID = 0;
  tap(4);
  EXPECT_THAT(picked(), ElementsAre(1, 0, 3));
}

TEST_F(CardSelection, EntriesKeepTheirKindAndTheSnapshotComesBack) {
  // Two unique ids but one card id: the second entry is kept, with no kind.
  settings.SetCardSelectedID({5, 6}, {100});
  ASSERT_EQ(settings.selectedList.size(), 2u);
  EXPECT_EQ(settings.selectedList[0].cardID(), 100);
  EXPECT_EQ(settings.selectedList[1].idType(), CardInventorySettings::SerialIDType::None);
  CardInventorySettings::SelectedData& card = settings.selectedList[0];
  // An entry keeps the kind it has, so a sphere id set on a card's entry does not displace card id
  // 100.
  card.set_sphrID(7);
  EXPECT_EQ(card.cardID(), 100);
  EXPECT_TRUE(card.IsEquals({5, 100}));
  EXPECT_FALSE(card.IsEquals({5, 101}));
  // An entry without a kind is compared by its unique id alone, so the 55 does not matter.
  EXPECT_TRUE(settings.selectedList[1].IsEquals({6, 55}));

  // The unique ids set the length, so the third card id is ignored. A card id of 0 counts as none,
  // so the first entry takes sphere id 4, and the second finds nothing.
  settings.SetSelectedID({1, 2}, {0, 0, 3}, {4}, {});
  ASSERT_EQ(settings.selectedList.size(), 2u);
  EXPECT_EQ(settings.selectedList[0].sphrID(), 4);
  EXPECT_EQ(settings.selectedList[1].idType(), CardInventorySettings::SerialIDType::None);
  row(2).rarity_plus = toInt(RARITYPLUS::GREEN);
  own({.uniqid = 8, .cardid = 2});
  // Takes both a green row and a card in the box: uniqid 8 is owned and 9 is not, though they name
  // the same row.
  EXPECT_TRUE(CardInventorySettings::SelectedData(Pair{8, 2}).isAlchemist());
  EXPECT_FALSE(CardInventorySettings::SelectedData(Pair{9, 2}).isAlchemist());

  settings.SetCardSelectedID({5, 6}, {100});
  settings.set_selectableNum(10);
  settings.SaveSettingsData();
  // Changed after saving, so that the 10 and the two ids below can only come from the snapshot.
  settings.set_selectableNum(30);
  settings.selectedList.clear();
  EXPECT_TRUE(settings.RestoreSettingsData());
  EXPECT_EQ(settings.selectableNum(), 10);
  EXPECT_THAT(picked(), ElementsAre(5, 6));
  // Restoring uses the snapshot up, so a second try finds none.
  EXPECT_FALSE(settings.RestoreSettingsData());
}

}  // namespace
