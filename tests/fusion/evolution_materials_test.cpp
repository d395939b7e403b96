#include "cards/box/card_mgr.h"
#include "cards/box/card_warehouse_mgr.h"
#include "engine/core/text.h"
#include "engine/templates/template.h"
#include "fusion/evolution/evo_fusion.h"
#include "fusion/evolution/evo_fusion_ui.h"
#include "fusion/evolution/evo_material_card_updater.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "shared/masterdata/sphere_tables.h"
#include "shared/text/str_table.h"
#include "support/window_test.h"
#include "support/world_test.h"

namespace {

using namespace proto;
using fusion::CardFusionDataPool;
using testing::ElementsAre;

template <class Table>
void load(std::map<std::string, std::string> files) {
  Table::Instance()->loadNow(
      [&](const std::string& path) { return files[split(path, '/').back()]; });
}

// Chalice stages 31 to 33 of one family, and the stacked evolution materials 90 and 91. The base
// is sphere 1, at stage 1.
class EvolutionMaterials : public WorldTest {
 protected:
  EvolutionMaterials() {
    load<SphrContainer>({{"sphr.csv",
                          "31,30,,,CHALICE,RARE,1,9\n32,30,,,CHALICE,RARE,2,9\n"
                          "33,30,,,CHALICE,RARE,3,9\n"}});
    load<CardDataContainer>({{"card.csv", "90\n91\n"}});
    for (const int32_t id : {90, 91}) {
      const_cast<CardCsvData&>(*CardDataContainer::Instance()->getCardCsvData(id)).is_stack = 1;
      const_cast<CardCsvData&>(*CardDataContainer::Instance()->getCardCsvData(id)).mat_type =
          CARD_MATERIAL_TYPE::SPHR_EVOLUTION;
    }
    sphere(1, 31);
    CardFusionDataPool& pool = *CardFusionDataPool::Instance();
    pool.set_evoBaseUniqueIDArray({1});
    pool.set_baseType(CardFusionDataPool::BASE_TYPE::SPHERE);
    updater = SceneObject::create("Materials")->addComponent<EvoMaterialCardUpdater>();
  }

  static Ptr<SphrInfo> sphere(int64_t uniqid, int32_t sphrid, int32_t lv = 1, bool locked = false) {
    auto info = makePtr<SphrInfo>(SphrInfo{
        .uniqid = uniqid, .sphrid = sphrid, .lv = lv, .is_lock = locked ? int8_t{1} : int8_t{0}});
    cardMgr().addSphrInfo(info);
    return info;
  }
  static void inDeck(std::vector<int64_t> uniqids) {
    cardMgr().cardshow_data().decks.push_back(makePtr<DeckInfo>(DeckInfo{.sphr_uniqid = uniqids}));
  }
  int64_t chosen() {
    updater->AutoSetMaterial();
    return CardFusionDataPool::Instance()->evoMaterialUniqueIDArray().front();
  }

  Ref<EvoMaterialCardUpdater> updater;
};

TEST_F(EvolutionMaterials, AFreeMemberOfTheFamilyComesBeforeOnesInDecksOrLocked) {
  sphere(11, 31);
  sphere(12, 32);
  sphere(13, 33);
  inDeck({11, 12});
  EXPECT_EQ(chosen(), 13);
  cardMgr().GetSphereInfo(13)->is_lock = 1;
  // None is free: the first that a deck holds and that is not locked.
  EXPECT_EQ(chosen(), 11);
  cardMgr().GetSphereInfo(11)->is_lock = 1;
  cardMgr().GetSphereInfo(12)->is_lock = 1;
  // All locked: the lowest stage.
  EXPECT_EQ(chosen(), 11);
}

TEST_F(EvolutionMaterials, OfOneStageTheLowerLevelStaysAndOnEqualTermsTheFirst) {
  sphere(21, 32, 5);
  sphere(22, 32, 3);
  EXPECT_EQ(chosen(), 22);
  cardMgr().GetSphereInfo(21)->lv = 3;
  sphere(23, 32, 3);
  EXPECT_EQ(chosen(), 21);
}

TEST_F(EvolutionMaterials, StackedMaterialsFollowTheFamilyAndAnEmptyFamilyLeavesZero) {
  cardMgr().addCardStackInfo(makePtr<CardStackInfo>(CardStackInfo{.cardid = 90, .num = 2}));
  cardMgr().addCardStackInfo(makePtr<CardStackInfo>(CardStackInfo{.cardid = 91, .num = 1}));
  updater->AutoSetMaterial();
  const CardFusionDataPool& pool = *CardFusionDataPool::Instance();
  EXPECT_THAT(pool.evoMaterialUniqueIDArray(), ElementsAre(0, 0, 0));
  EXPECT_THAT(pool.evoMaterialCardIDArray(), ElementsAre(31, 90, 91));
  EXPECT_EQ(pool.evoMaterialSelectCardIDArray(), pool.evoMaterialCardIDArray());
}

// The material list keeps a slot for an empty entry between two materials: the warehouse card of
// the entry after it is the one that goes. One with more fame than its entry asks only loses that
// fame; an entry that asks none uses its card up.
TEST_F(EvolutionMaterials, TheWarehouseGivesUpTheCardsOfTheirOwnEntries) {
  for (const auto& [uniqid, fame] : {std::pair{51, 0}, {52, 10}, {53, 0}, {54, 5}, {55, 4}}) {
    warehouseMgr().AddCardInfo(
        makePtr<CardInfo>(CardInfo{.uniqid = uniqid, .cardid = 7, .fame = fame}));
  }
  const CardUtility::MatInfos needs = {{.id = 7}, {.id = 0}, {.id = 7, .fame = 4},
                                       {.id = 7}, {.id = 7}, {.id = 7, .fame = 4}};
  const auto settled = EvoFusionUI::settleWarehouseMaterials(needs, {51, 0, 52, 0, 54, 55});
  EXPECT_EQ(settled.used, 5);
  EXPECT_EQ(settled.removed, 3);
  EXPECT_FALSE(warehouseMgr().GetCardInfoFromUniqID(51));
  const Ptr<CardInfo> kept = warehouseMgr().GetCardInfoFromUniqID(52);
  EXPECT_EQ(kept ? kept->fame : -1, 6);
  EXPECT_TRUE(warehouseMgr().GetCardInfoFromUniqID(53));
  EXPECT_FALSE(warehouseMgr().GetCardInfoFromUniqID(54)) << "its entry asks no fame";
  EXPECT_FALSE(warehouseMgr().GetCardInfoFromUniqID(55)) << "no fame to spare";
}

// The over-fame window pairs each card with the fame of its own entry: an empty slot or an entry
// that asks no fame before it does not move the pairs after it.
TEST_F(EvolutionMaterials, TheOverFameRowsPairEachCardWithItsOwnEntry) {
  const CardUtility::MatInfos needs = {
      {.id = 7}, {.id = 0},           {.id = 7, .fame = 4}, {.id = 7, .fame = 3},
      {.id = 7}, {.id = 7, .fame = 2}};
  const auto rows = EvoFusion::fameRows(needs, {51, 0, 52, 0, 54, 55, 56});
  EXPECT_THAT(rows.need_fame, ElementsAre(4, 2));
  EXPECT_THAT(rows.uniqids, ElementsAre(52, 55));
  EXPECT_TRUE(EvoFusion::fameRows(needs, {}).uniqids.empty());
}

// An item of the sphere or buddy material list draws once every icon has answered, even when an
// icon could not be made: here the place of the sphere or buddy icon has gone before the item
// asks for it.
class MaterialListItems : public WindowTest {
 protected:
  // Sphere 31 evolves into sphere 32, with no material chosen yet; `base` is the base's unique id.
  void evolveSphere(int64_t base) {
    load<SphrContainer>({{"sphr.csv", "31,30,,,CHALICE,RARE,1,9\n32,30,,,CHALICE,RARE,2,9\n"}});
    CardFusionDataPool& pool = *CardFusionDataPool::Instance();
    pool.set_evoBaseUniqueIDArray({base});
    pool.set_baseType(CardFusionDataPool::BASE_TYPE::SPHERE);
    pool.set_evoMaterialCardIDArray({32});
    pool.set_evoMaterialUniqueIDArray({0});
    pool.set_evoMaterialSelectCardIDArray({0});
  }
};

TEST_F(MaterialListItems, AnIconThatCannotBeMadeDoesNotKeepTheItemFromDrawing) {
  CardFusionDataPool::Instance();
  for (const std::string kind : {"Sphere", "Buddy"}) {
    const Ref<SceneObject> item =
        Template::parse(formatText(
                            R"(<Object component="EvoMaterial{0}UpdaterListItem" m_size="520 112"
                   m_hit_size="520 112" m_pivot="TopLeft" active="false">
             <Object id="material{0}BackObject"/>
             {1}
             <Object name="Icons" id="material{0}LinkSlots"/>
             <Label name="Have" id="material{0}HaveLabels"/>
           </Object>)",
                            kind, kind == "Buddy" ? R"(<Object id="materialCardLinkSlots"/>)" : ""))
            ->instantiate();
    destroy(item->findDescendant("Icons"));
    step();
    item->setActive(true);
    step();
    const Ref<Label> have = item->findDescendant("Have")->getComponent<Label>();
    EXPECT_EQ(have->text(), StrTable::getString(StrTable::COMMON, 10, 10)) << kind;
    destroy(item);
  }
}

// An item with more icon positions than the material lists have entries leaves the positions past
// their length empty.
TEST_F(MaterialListItems, PositionsPastTheListsLengthStayEmpty) {
  evolveSphere(1);
  cardMgr().addSphrInfo(makePtr<SphrInfo>(SphrInfo{.uniqid = 1, .sphrid = 31, .lv = 1}));
  const Ref<SceneObject> item =
      Template::parse(R"(<Object component="EvoMaterialSphereUpdaterListItem" m_size="520 112"
                   m_hit_size="520 112" m_pivot="TopLeft">
             <Object id="materialSphereBackObject"/>
             <Object id="materialSphereBackObject"/>
             <Object id="materialSphereLinkSlots"/>
             <Object id="materialSphereLinkSlots"/>
             <Label name="First" id="materialSphereHaveLabels"/>
             <Label name="Second" id="materialSphereHaveLabels"/>
           </Object>)")
          ->instantiate();
  step();
  step();
  EXPECT_TRUE(item->findDescendant("First")->activeSelf());
  EXPECT_FALSE(item->findDescendant("Second")->activeSelf());
  destroy(item);
}

// A base that the box no longer holds, as when it has gone in the meantime, leaves the item as it
// was.
TEST_F(MaterialListItems, ABaseNoLongerHeldLeavesTheItemAsItWas) {
  evolveSphere(77);
  const Ref<SceneObject> item =
      Template::parse(R"(<Object component="EvoMaterialSphereUpdaterListItem" m_size="520 112"
                   m_hit_size="520 112" m_pivot="TopLeft">
             <Object id="materialSphereBackObject"/>
             <Object id="materialSphereLinkSlots"/>
             <Label name="Have" id="materialSphereHaveLabels" text="as it was"/>
           </Object>)")
          ->instantiate();
  step();
  step();
  const Ref<SceneObject> have = item->findDescendant("Have");
  EXPECT_EQ(have->getComponent<Label>()->text(), "as it was");
  EXPECT_TRUE(have->activeSelf());
  destroy(item);
}

}  // namespace
