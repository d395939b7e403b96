/*
 * Checks how choices made in the card list become the base and materials of a fusion. The list
 * settings hold the state, the view and the selected entries; ApplyInventorySelectInfo moves them
 * into the data pool, while CardSelectProcess handles single taps before that. Both objects are
 * singletons, so a test prepares them directly and reads the outcome from the same objects. The
 * pool is also tested by itself, for its bounds, its parallel arrays and the values it derives.
 */
#include "cards/box/card_mgr.h"
#include "cards/list/card_inventory_settings.h"
#include "cards/rules/master_rows.h"
#include "engine/core/text.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "fusion/select/exp_fusion.h"
#include "fusion/select/fusion_scene_base.h"
#include "support/world_test.h"

namespace {

using namespace proto;
using fusion::CardFusionDataPool;
using testing::ElementsAre;
using testing::IsEmpty;
using BASE_TYPE = CardFusionDataPool::BASE_TYPE;
using Kind = card_inve::InventoryStateKind;
using View = card_inve::InventoryViewMode;
using SelectedData = CardInventorySettings::SelectedData;

// Serves the table's text from memory by file name, ignoring the directories in the path. A name
// that is not listed reads as empty text.
template <class Table>
void load(std::map<std::string, std::string> files) {
  Table::Instance()->loadNow(
      [&](const std::string& path) { return files[split(path, '/').back()]; });
}

// Box card 11 (card 1) is ordinary and 12 (card 2) an alchemist's; stacked card 5 feeds ordinary
// cards, 6 spheres, 7 buddies and 8 alchemists. Sphere 31 and buddy 41 are owned.
class FusionSelection : public WorldTest {
 protected:
  FusionSelection() {
    load<CardDataContainer>({{"card.csv", "1\n2\n5\n6\n7\n8\n"}});
    // This field is what makes card 2 an alchemist's card; every other row keeps its loaded value.
    row(2).rarity_plus = toInt(RARITYPLUS::GREEN);
    const std::pair<int32_t, CARD_MATERIAL_TYPE> stacks[] = {
        {5, CARD_MATERIAL_TYPE::NONE},
        {6, CARD_MATERIAL_TYPE::SPHR_FUSION},
        {7, CARD_MATERIAL_TYPE::BUDDY_FUSION},
        {8, CARD_MATERIAL_TYPE::ALCHEMIST_FUSION}};
    // A stacked card is recognised by its row and not by a unique id, so both the flag and the
    // material type must be set there.
    for (const auto& [id, type] : stacks) {
      row(id).is_stack = 1;
      row(id).mat_type = type;
      cardMgr().addCardStackInfo(makePtr<CardStackInfo>(CardStackInfo{.cardid = id, .num = 9}));
    }
    cardMgr().addCardInfo(makePtr<CardInfo>(CardInfo{.uniqid = 11, .cardid = 1, .lv = 1}));
    cardMgr().addCardInfo(makePtr<CardInfo>(CardInfo{.uniqid = 12, .cardid = 2, .lv = 1}));
    cardMgr().addCardInfo(makePtr<CardInfo>(CardInfo{.uniqid = 13, .cardid = 1, .lv = 1}));
    cardMgr().addSphrInfo(makePtr<SphrInfo>(SphrInfo{.uniqid = 31, .sphrid = 30}));
    cardMgr().addBuddyInfo(makePtr<BuddyInfo>(BuddyInfo{.uniqid = 41, .buddyid = 40}));
  }
  static CardCsvData& row(int32_t id) {
    return *CardDataContainer::Instance()->datacontainer().at(id);
  }
  // Unique id 0 stands for a unit taken from a stack, as in card(0, 5); any other value names one
  // particular card.
  static SelectedData card(int64_t uniqid, int32_t cardid) {
    return SelectedData({.uniqid = uniqid, .cardid = cardid});
  }
  static SelectedData sphere(int64_t uniqid) {
    return SelectedData({.uniqid = uniqid, .sphrid = 30});
  }
  static SelectedData buddy(int64_t uniqid) {
    return SelectedData({.uniqid = uniqid, .buddyid = 40});
  }

  // Confirms a choice made in the list in that state and view.
  void confirm(Kind kind, View view, std::vector<SelectedData> picked) {
    settings.inventoryStateKind = kind;
    settings.currentViewMode = view;
    settings.selectedList = std::move(picked);
    // The choice is handed over once: the selected list must be empty afterwards, whatever the
    // state and even if nothing was picked.
    fusion::ApplyInventorySelectInfo();
    EXPECT_THAT(settings.selectedList, IsEmpty());
  }

  // Both references are bound before the constructor body runs and name the objects that the
  // tested code uses itself, so changes are seen on both sides.
  CardInventorySettings& settings = *CardInventorySettings::Instance();
  CardFusionDataPool& pool = *CardFusionDataPool::Instance();
};

TEST_F(FusionSelection, ThePoolReadsItsFirstBaseAndRemovesOnlyWithinRange) {
  EXPECT_EQ(pool.expBaseUniqueID(), 0);
  EXPECT_FALSE(pool.IsSetBase());
  pool.set_expBaseUniqueIDArray({11, 13});
  pool.set_evoBaseUniqueIDArray({12});
  pool.set_baseType(BASE_TYPE::CARD);
  EXPECT_EQ(pool.expBaseUniqueID(), 11);
  // Clearing the evolution base resets the shared base type but leaves the experience base as it
  // was.
  pool.ClearEvoBaseArray();
  EXPECT_EQ(pool.baseType(), BASE_TYPE::NONE);
  EXPECT_EQ(pool.expBaseUniqueID(), 11);

  pool.set_expMaterialList({card(11, 1), sphere(31), card(0, 5)});
  EXPECT_TRUE(pool.IsExistMaterialSphere());
  EXPECT_FALSE(pool.IsExistMaterialBuddy());
  std::vector<SelectedData> copy = pool.expMaterialArray();
  copy.clear();
  // The list holds three entries, so -1 and 3 lie just outside it and must change nothing. Index 1
  // then takes out the sphere.
  for (const int32_t out_of_range : {-1, 3}) pool.RemoveExpMaterial(out_of_range);
  pool.RemoveExpMaterial(1);
  EXPECT_THAT(pool.expMaterialList(), ElementsAre(card(11, 1), card(0, 5)));

  pool.set_evoMaterialUniqueIDArray({11, 0, 13});
  pool.set_evoMaterialCardIDArray({1, 5, 1});
  pool.set_evoMaterialSelectCardIDArray({1, 5, 1});
  // The three arrays describe the same slots and must stay in step: index 3 is past the end and
  // ignored, while index 1 leaves all of them together.
  pool.RemoveEvoMaterial(3);
  pool.RemoveEvoMaterial(1);
  EXPECT_THAT(pool.evoMaterialUniqueIDArray(), ElementsAre(11, 13));
  EXPECT_THAT(pool.evoMaterialCardIDArray(), ElementsAre(1, 1));
  EXPECT_THAT(pool.evoMaterialSelectCardIDArray(), ElementsAre(1, 1));
}

// Leaving the material list drops the cards and spheres that were locked meanwhile; buddies are not
// looked at, and a record no longer held stays, for the server to refuse.
TEST_F(FusionSelection, LockedCardsAndSpheresLeaveTheSelectionAndBuddiesStay) {
  cardMgr().addBuddyInfo(makePtr<BuddyInfo>(BuddyInfo{.uniqid = 42, .buddyid = 40}));
  cardMgr().GetCardInfoFromUniqID(13)->is_lock = 1;
  cardMgr().GetSphereInfo(31)->is_lock = 1;
  cardMgr().GetBuddyInfo(int64_t{41})->is_lock = 1;
  CardFusionDataPool& pool = *CardFusionDataPool::Instance();
  // Card 13 and sphere 31 are locked and go. Buddy 41 is locked as well but stays, and so does 99,
  // which nobody owns. The rest keep their order.
  pool.set_expMaterialList({card(11, 1), card(13, 1), sphere(31), buddy(41), buddy(42), buddy(99)});
  ExpFusion::CheckSelectLockCard();
  std::vector<int64_t> kept;
  for (const SelectedData& each : pool.expMaterialList()) kept.push_back(each.uniqID);
  EXPECT_THAT(kept, ElementsAre(11, 41, 42, 99));
}

TEST_F(FusionSelection, KnightsEvolutionsArePresentedAsGodOnes) {
  using enum EVOLUTION_TYPE;
  const std::pair<EVOLUTION_TYPE, EVOLUTION_TYPE> cases[] = {
      {NORMAL, NORMAL}, {GOD, GOD}, {KNIGHTS, GOD}, {LIMIT, LIMIT}, {ALCHEMIST, ALCHEMIST}};
  for (const auto& [type, shown] : cases) {
    pool.evolutionType = type;
    EXPECT_EQ(pool.evolutionEffectType(), shown) << toInt(type);
  }
}

TEST_F(FusionSelection, AnAlchemistBaseIsOneStillOwnedWithItsRow) {
  // Without a base the answer is no. Card 11 fails for its row, 12 passes, and 404 fails because
  // no such card is owned.
  EXPECT_FALSE(pool.IsSelectableBaseAlchemist());
  pool.set_expBaseUniqueIDArray({11});
  EXPECT_FALSE(pool.IsSelectableBaseAlchemist());
  pool.set_expBaseUniqueIDArray({12});
  EXPECT_TRUE(pool.IsSelectableBaseAlchemist());
  pool.set_expBaseUniqueIDArray({404});
  EXPECT_FALSE(pool.IsSelectableBaseAlchemist());
}

TEST_F(FusionSelection, ANewBaseKeepsTheMaterialsOnlyWhenEveryOneFits) {
  struct Case {
    View view;
    SelectedData base;
    std::vector<SelectedData> materials;
    bool kept;
  };
  // One misfit drops the whole list, including the materials that would fit. Ordinary cards,
  // alchemists, spheres and buddies each accept only their own kind and the stacked card made for
  // it. The base itself counts as fitting: card 12, sphere 31 and buddy 41 stay among their own
  // materials here.
  const Case cases[] = {
      {View::Normal, card(11, 1), {card(13, 1), card(0, 5)}, true},
      {View::Normal, card(11, 1), {card(13, 1), card(0, 8)}, false},
      {View::Normal, card(11, 1), {card(13, 1), card(12, 2)}, false},
      {View::Normal, card(11, 1), {card(0, 6)}, false},
      {View::Normal, card(12, 2), {card(0, 8), card(12, 2)}, true},
      {View::Normal, card(12, 2), {card(0, 8), card(13, 1)}, false},
      {View::Normal, card(12, 2), {card(0, 5)}, false},
      {View::Sphere, sphere(31), {card(0, 6), sphere(31)}, true},
      {View::Sphere, sphere(31), {card(0, 6), card(13, 1)}, false},
      {View::Buddy, buddy(41), {buddy(41), card(0, 7)}, true},
      {View::Buddy, buddy(41), {card(0, 7), card(0, 6)}, false},
  };
  for (const Case& each : cases) {
    pool.set_expMaterialList(each.materials);
    confirm(Kind::ExpBaseSelect, each.view, {each.base});
    EXPECT_EQ(pool.expBaseUniqueID(), each.base.uniqID);
    EXPECT_EQ(pool.expMaterialList().size(), each.kept ? each.materials.size() : 0)
        << each.base.uniqID << " with " << each.materials.size();
  }
  // The base type follows the view in which the base was confirmed, and the last case used the
  // buddy view.
  EXPECT_EQ(pool.baseType(), BASE_TYPE::BUDDY);

  // Confirming no base at all removes it and keeps the materials.
  pool.set_expMaterialList({card(13, 1)});
  confirm(Kind::ExpBaseSelect, View::Normal, {});
  EXPECT_EQ(pool.baseType(), BASE_TYPE::NONE);
  EXPECT_THAT(pool.expMaterialList(), ElementsAre(card(13, 1)));
}

TEST_F(FusionSelection, MaterialsAndEvolutionSlotsTakeTheChoiceAsItIs) {
  // No fit check is made on this path: the order and the repeated stacked card are kept, although
  // no base has been chosen.
  confirm(Kind::ExpMaterialSelect, View::Material, {card(0, 8), card(12, 2), card(0, 8)});
  EXPECT_THAT(pool.expMaterialList(), ElementsAre(card(0, 8), card(12, 2), card(0, 8)));

  // The new evolution base also lays out its material slots, here a single one whose card id is 0.
  confirm(Kind::EvoBaseSelect, View::Sphere, {sphere(31)});
  EXPECT_EQ(pool.baseType(), BASE_TYPE::SPHERE);
  EXPECT_THAT(pool.evoMaterialCardIDArray(), ElementsAre(0));

  pool.set_evoMaterialUniqueIDArray({7, 7});
  pool.set_evoMaterialSelectCardIDArray({7, 7});
  pool.evoMaterialSelectIndex = 1;
  // Only the entry at the chosen index is read, so the empty entry in front of it does not wipe
  // the 7 in slot 0. The buddy's id, 40, goes into the array of card ids.
  confirm(Kind::EvoMaterialSelect, View::Buddy, {SelectedData{}, buddy(41)});
  EXPECT_THAT(pool.evoMaterialUniqueIDArray(), ElementsAre(7, 41));
  EXPECT_THAT(pool.evoMaterialSelectCardIDArray(), ElementsAre(7, 40));
  // The list is now too short to have an entry at index 1, and the slot is emptied.
  confirm(Kind::EvoMaterialSelect, View::Buddy, {SelectedData{}});
  EXPECT_THAT(pool.evoMaterialUniqueIDArray(), ElementsAre(7, 0));
  EXPECT_THAT(pool.evoMaterialSelectCardIDArray(), ElementsAre(7, 0));

  // No evolution base empties every slot; a state that is not fusion's touches nothing.
  confirm(Kind::EvoBaseSelect, View::Normal, {});
  EXPECT_THAT(pool.evoMaterialUniqueIDArray(), IsEmpty());
  EXPECT_THAT(pool.evoMaterialCardIDArray(), IsEmpty());
  // Unlike the experience base above, a missing evolution base leaves the base type unchanged.
  EXPECT_EQ(pool.baseType(), BASE_TYPE::SPHERE);
  confirm(Kind::SellSelect, View::Normal, {card(11, 1)});
  EXPECT_EQ(pool.expMaterialList().size(), 3u);
}

TEST_F(FusionSelection, TapsOnTheListFollowTheFusionSelection) {
  // A card chosen as base leaves the materials.
  pool.set_expMaterialList({card(13, 1), card(11, 1)});
  settings.inventoryStateKind = Kind::ExpBaseSelect;
  settings.CardSelectProcess({.uniqid = 11, .cardid = 1});
  EXPECT_THAT(pool.expMaterialList(), ElementsAre(card(13, 1)));
  EXPECT_THAT(settings.selectedList, ElementsAre(card(11, 1)));

  // The slot being chosen takes a tap, and a second tap on what it holds empties it.
  settings.inventoryStateKind = Kind::EvoMaterialSelect;
  // The list has one entry for each evolution slot, so an empty entry keeps its place and is not
  // removed.
  settings.selectedList = {card(11, 1), SelectedData{}};
  pool.evoMaterialSelectIndex = 1;
  settings.CardSelectProcess({.uniqid = 13, .cardid = 1});
  EXPECT_THAT(settings.selectedList, ElementsAre(card(11, 1), card(13, 1)));
  settings.CardSelectProcess({.uniqid = 13, .cardid = 1});
  EXPECT_THAT(settings.selectedList, ElementsAre(card(11, 1), SelectedData{}));
  // What another slot holds is never taken twice; another copy replaces the one in the slot.
  settings.CardSelectProcess({.uniqid = 11, .cardid = 1});
  EXPECT_THAT(settings.selectedList, ElementsAre(card(11, 1), SelectedData{}));
  settings.selectedList = {card(11, 1), card(13, 1)};
  // Card 14 is not among the cards in the box; the tap is taken as it comes and replaces 13 in the
  // slot.
  settings.CardSelectProcess({.uniqid = 14, .cardid = 1});
  EXPECT_THAT(settings.selectedList, ElementsAre(card(11, 1), card(14, 1)));
  settings.CardSelectProcess({.uniqid = 11, .cardid = 1});
  EXPECT_THAT(settings.selectedList, ElementsAre(card(11, 1), SelectedData{}))
      << "a copy of the same card elsewhere empties the slot";
  // Index 2 is past the two slots, so there is no entry to work on and the tap is ignored.
  pool.evoMaterialSelectIndex = 2;
  settings.CardSelectProcess({.uniqid = 13, .cardid = 1});
  EXPECT_FALSE(settings.selectedMatetialData());
  EXPECT_THAT(settings.selectedList, ElementsAre(card(11, 1), SelectedData{}));
}

TEST_F(FusionSelection, ABaseAtItsCapsTakesOnlyMaterialsThatRaiseItsFame) {
  // Cards 1 and 2 become different characters, and the cap of 100 leaves the base room for fame
  // even when its level is full.
  for (const int32_t id : {1, 2}) {
    row(id).same_cardid = id;
    row(id).fame_max = 100;
  }
  // Card 11 is at level 1, so a cap of 1 puts it at its maximum.
  cardMgr().GetCardInfoFromUniqID(11)->lv_max = 1;
  pool.set_expBaseUniqueIDArray({11});
  pool.set_baseType(BASE_TYPE::CARD);
  settings.inventoryStateKind = Kind::ExpMaterialSelect;
  // A generous limit, so that a refused tap below is due to the material and not to a full
  // selection.
  settings.set_selectableNum(100);
  EXPECT_TRUE(settings.IsBaseCardLvMax());
  settings.CardSelectProcess({.uniqid = 12, .cardid = 2});
  EXPECT_THAT(settings.selectedList, IsEmpty()) << "another character adds no fame";
  // 13 is a copy of the same card as the base and can raise its fame, so it is accepted despite
  // the full level.
  settings.CardSelectProcess({.uniqid = 13, .cardid = 1});
  EXPECT_THAT(settings.selectedList, ElementsAre(card(13, 1)));
  // Holding down a stacked material at the caps keeps the copies already picked.
  settings.selectedList = {card(0, 5)};
  settings.CardSelectProcess({.cardid = 5}, 3);
  EXPECT_THAT(settings.selectedList, ElementsAre(card(0, 5)));
  settings.inventoryStateKind = Kind::SellSelect;
  EXPECT_FALSE(settings.IsBaseCardLvMax()) << "only while materials are chosen";
}

}  // namespace
