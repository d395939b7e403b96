#include "fusion/select/exp_fusion.h"
#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/face/card_image_renderer.h"
#include "cards/list/card_inventory_settings.h"
#include "cards/rules/card_utility.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/inventory/card_check_window.h"
#include "collection/inventory/card_inventory.h"
#include "collection/inventory/card_inventory_item.h"
#include "collection/inventory/inventory_states.h"
#include "engine/render/screen.h"
#include "engine/templates/template_builder.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "fusion/select/display_updaters.h"
#include "fusion/select/exp_fusion.h"
#include "journeys/fusion_journey.h"
#include "sandbox/server/handlers/account.h"
#include "sandbox/server/handlers/collection.h"
#include "ui/dialogs/message_windows.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/parts/icons/sphere_icons.h"
#include "ui/sliding/ui_in_out.h"

namespace {

using card_inve::InventoryViewMode;
using fusion::CardFusionDataPool;
using ui::card::CardInventoryItem;

class ExpFusionJourney : public FusionJourney {
 protected:
  static bool cardIsInADeck(const sandbox::Collection& collection, int64_t uniqid) {
    return std::ranges::any_of(collection.decks, [uniqid](const Ptr<proto::DeckInfo>& deck) {
      return std::ranges::find(deck->card_uniqid, uniqid) != deck->card_uniqid.end() ||
             std::ranges::find(deck->support_card_uniqid, uniqid) !=
                 deck->support_card_uniqid.end();
    });
  }
  // Opens the fusion screen with the first card as base and the second as its one material.
  void chooseABaseAndOneMaterial() {
    openFusion();
    player.tap("m_base_slot");
    player.tap(Target("InventoryItem").nth(0));
    player.tap(Target("MaterialSlot").nth(0));
    player.tap(Target("InventoryItem").nth(1));
    player.tap("Confirm");
  }
  // Opens the fusion screen and chooses the first spare card as its base; 0 when there is none.
  int64_t chooseASpareBase();
  void waitForCardInfo() {
    player.waitFor(
        [] {
          const auto info = ui::cardinfo::CardInfoWindow::getInstance();
          return info && info->isOpenEnd();
        },
        "the card info window");
  }
};

// The positions in the card list of cards that stand in no deck, the first of the lowest level.
std::vector<int32_t> spareCards() {
  const auto info = CardUtility::GetCardListInfo(InventoryViewMode::Normal);
  std::vector<int32_t> spare;
  for (int32_t i = 0; i < std::ssize(info.sortedCardIndexAry); ++i) {
    const auto card = info.cardInfoAry.at(info.sortedCardIndexAry[i]);
    if (!cardMgr().isUseCard(card->uniqid, card->cardid) && card->lv < card->lv_max) {
      spare.push_back(i);
    }
  }
  return spare;
}

Ptr<proto::CardInfo> shownCard(int32_t index) {
  const auto info = CardUtility::GetCardListInfo(InventoryViewMode::Normal);
  return info.cardInfoAry.at(info.sortedCardIndexAry.at(index));
}

// A base display of its own, whose template brings no icons: it makes them under its link.
Ref<SceneObject> makeBaseDisplay(bool active) {
  const auto no_assets = [](std::string_view) { return Ptr<Asset>(); };
  const std::string xml = fmt::format(
      R"(<Object name="Host" component="BaseCardUpdater" active="{}"><Object id="baseLinkSlot"/></Object>)",
      active);
  return engine::buildTemplate(xml, "ui/Host.xml", {}, no_assets)->instantiate();
}

int64_t ExpFusionJourney::chooseASpareBase() {
  openFusion();
  player.tap("m_base_slot");
  const std::vector<int32_t> spare = spareCards();
  if (spare.empty()) return 0;
  const int64_t base_uniqid = shownCard(spare[0])->uniqid;
  player.tap(Target("InventoryItem").nth(spare[0]));
  player.sees("Materials");
  return base_uniqid;
}

TEST_F(ExpFusionJourney, ABaseAndMaterialsFromTheListAreFused) {
  openFusion();
  player.screenshot("exp_fusion_empty");

  player.tap("m_base_slot");
  player.sees("Tap the one that you want to power up.");
  const std::vector<int32_t> spare = spareCards();
  ASSERT_GE(spare.size(), 3u);
  const Ptr<proto::CardInfo> base = shownCard(spare[0]);
  const int64_t base_uniqid = base->uniqid;
  const int32_t base_exp = base->exp;
  player.tap(Target("InventoryItem").nth(spare[0]));
  player.sees("Materials");
  EXPECT_EQ(CardFusionDataPool::getInstance()->expBaseUniqueID(), base_uniqid);
  EXPECT_TRUE(CardImageRenderer::getInstance()) << "the base's large picture is a composed one";
  // The material list's slots are the screen's own card slots, and take the tap.
  const auto slots = SceneObject::findComponents<ui::fusion::MaterialCardListItem>();
  ASSERT_FALSE(slots.empty());
  for (const auto& each : slots)
    EXPECT_TRUE(each->getComponentInChildren<ExpFusionMaterialSlot>(Search::All));

  player.tap(Target("MaterialSlot").nth(0));
  player.sees("Tap the materials to fuse into it.");
  player.sees("Choose Materials");
  player.wait(0.6);
  player.screenshot("exp_fusion_materials");
  // The first two on screen that may feed the base; they may stand in decks.
  std::vector<int64_t> material_uniqids;
  for (int32_t index = 0; index < 6; ++index) {
    const Ptr<proto::CardInfo> shown = shownCard(index);
    if (shown->uniqid == base_uniqid) continue;
    if (CardInventoryItem::GetSelectableType(card_inve::InventoryStateKind::ExpMaterialSelect,
                                             shown->uniqid, shown->cardid) !=
        CardInventoryItem::SELECTABLE_TYPE::SELECTABLE) {
      continue;
    }
    material_uniqids.push_back(shownCard(index)->uniqid);
    player.tap(Target("InventoryItem").nth(index));
    if (material_uniqids.size() == 2) break;
  }
  player.tap("Confirm");
  player.sees("Experience +");
  player.wait(0.5);
  player.screenshot("exp_fusion_chosen");
  EXPECT_EQ(CardFusionDataPool::getInstance()->expMaterialList().size(), 2u);

  player.tap("Fuse");
  for (int32_t windows = 0; windows < 2 && player.canSee("OK"); ++windows) player.tap("OK");
  waitForScene(SCENE_CARDFUSIONRESULT);
  server.edit([&](sandbox::Call& call) {
    const auto& own = call.state<sandbox::Collection>();
    EXPECT_GT(sandbox::findOwned(own.cards, base_uniqid)->exp, base_exp);
    for (const int64_t used : material_uniqids) EXPECT_FALSE(sandbox::findOwned(own.cards, used));
  });

  // The card goes in and the gauge runs; the status window waits for a touch.
  player.wait(1.5);
  player.screenshot("exp_fusion_result_fly");
  player.sees("Success!");
  player.screenshot("exp_fusion_result_success");
  player.sees("Growth");
  player.wait(0.8);
  player.screenshot("exp_fusion_result_gauge");
  player.sees("Fusion Result");
  player.wait(0.5);
  player.screenshot("exp_fusion_result_skills");
  // The skills at the new level, then the parameters, then the summon's when the card has one.
  tapTouchPrompt(player);
  player.sees("HP");
  player.wait(0.5);
  player.screenshot("exp_fusion_result_status");
  tapTouchPrompt(player);
  player.wait(0.3);
  if (!sceneMgr().isNowSceneID(SCENE_CARDEXPFUSION) && player.canSee("DEF")) {
    player.wait(0.5);
    player.screenshot("exp_fusion_result_summon");
    tapTouchPrompt(player);
  }
  waitForScene(SCENE_CARDEXPFUSION);
  player.sees("Materials");
  const auto pool = CardFusionDataPool::getInstance();
  EXPECT_EQ(pool->expBaseUniqueID(), base_uniqid) << "a base that can still grow stays";
  EXPECT_TRUE(pool->expMaterialList().empty());
  EXPECT_GT(cardMgr().GetCardInfoFromUniqID(base_uniqid)->exp, base_exp);
  player.screenshot("exp_fusion_again");
}

// The material list's entries take their own holds: a chosen material shows its details, the free
// entry after it nothing.
TEST_F(ExpFusionJourney, HoldingAChosenMaterialShowsItsDetails) {
  chooseABaseAndOneMaterial();
  player.sees("Experience +");
  player.wait(0.5);
  const auto& materials = CardFusionDataPool::getInstance()->expMaterialList();
  ASSERT_EQ(materials.size(), 1u);
  const int64_t material = materials.front().uniqID;
  player.hold(Target("MaterialSlot").nth(0), 0.6);
  waitForCardInfo();
  const auto info = ui::cardinfo::CardInfoWindow::getInstance();
  ASSERT_TRUE(info->card_info());
  EXPECT_EQ(info->card_info()->uniqid, material);
  player.tap("BackBtn");
  player.waitFor([&] { return !info->isOpen(); }, "the card info window to close");
  player.hold(Target("MaterialSlot").nth(1), 0.6);
  player.wait(0.5);
  EXPECT_FALSE(info->isOpen());
  player.sees("Materials");
}

TEST_F(ExpFusionJourney, ATouchSkipsToTheStatusAndTheHomeButtonLeaves) {
  chooseABaseAndOneMaterial();
  player.tap("Fuse");
  for (int32_t windows = 0; windows < 2 && player.canSee("OK"); ++windows) player.tap("OK");
  waitForScene(SCENE_CARDFUSIONRESULT);
  player.tapScreen();
  player.sees("Success!");
  player.wait(1.2);
  player.tapScreen();
  player.sees("Fusion Result");
  tapTouchPromptsUntil(
      player, [] { return sceneMgr().isNowSceneID(SCENE_CARDEXPFUSION); }, "the fusion screen");
  player.tap("Home");
  waitForScene(SCENE_HOME);
  EXPECT_FALSE(CardFusionDataPool::getInstance()) << "the selection ends with the screen";
}

TEST_F(ExpFusionJourney, MaterialsArePickedAtOnceAndLockedOnesLeaveWhenTheListCloses) {
  createUser();
  // Every other card is locked: the batch takes locked cards as a tap does, and the screen drops
  // them when the list closes.
  int64_t locked = 0;
  server.edit([&locked](sandbox::Call& call) {
    auto& cards = call.state<sandbox::Collection>().cards;
    for (size_t i = 1; i < cards.size(); i += 2, ++locked) cards[i]->is_lock = 1;
  });
  ASSERT_GT(locked, 0);
  openFusion();
  player.tap("m_base_slot");
  player.tap(Target("InventoryItem").nth(0));
  const int64_t base = CardFusionDataPool::getInstance()->expBaseUniqueID();
  player.tap(Target("MaterialSlot").nth(0));
  player.wait(0.5);
  player.tap("Pick");
  player.sees("Pick Materials");
  player.tap(Target("Pick").nth(0));
  const CardInventorySettings& settings = *CardInventorySettings::Instance();
  player.waitFor([&] { return !settings.selectedList.empty(); }, "a batch of materials");
  const auto isLocked = [](int64_t uniqid) {
    const auto card = cardMgr().GetCardInfoFromUniqID(uniqid);
    return card && card->is_lock != 0;
  };
  size_t picked_locked = 0;
  for (const auto& entry : settings.selectedList) {
    EXPECT_NE(entry.uniqID, base);
    EXPECT_FALSE(cardMgr().isUseCard(entry.uniqID, entry.cardID()));
    picked_locked += isLocked(entry.uniqID);
  }
  EXPECT_GT(picked_locked, 0u);
  const size_t picked = settings.selectedList.size();
  player.tap("Confirm");
  player.sees("Experience +");
  const auto& materials = CardFusionDataPool::getInstance()->expMaterialList();
  EXPECT_EQ(materials.size(), picked - picked_locked);
  for (const auto& entry : materials) EXPECT_FALSE(isLocked(entry.uniqID)) << entry.uniqID;
}

// The items of the list that stand in its view, with the entries that they show.
std::vector<std::pair<Ref<CardInventoryItem>, CardIDPair>> itemsInView() {
  std::vector<std::pair<Ref<CardInventoryItem>, CardIDPair>> shown;
  for (const Ref<CardInventoryItem>& item : SceneObject::findComponents<CardInventoryItem>()) {
    if (!item->object()->activeInHierarchy() || !item->liesInView()) continue;
    if (const auto pair = CardInventoryItem::pairAt(item->index())) shown.emplace_back(item, *pair);
  }
  return shown;
}

bool inView(int64_t uniqid) {
  return std::ranges::any_of(itemsInView(),
                             [uniqid](const auto& shown) { return shown.second.uniqid == uniqid; });
}

// A base chosen far down the list is where the list opens again, for the base and then for the
// materials; the material picked last is where the materials open after that.
TEST_F(ExpFusionJourney, TheListOpensAgainAtTheBaseAndTheLastMaterial) {
  createUser();
  server.edit([](sandbox::Call& call) {
    for (int32_t i = 0; i < 48; ++i) sandbox::addCard(call, 10005001);
  });
  openFusion();
  player.tap("m_base_slot");
  player.sees("Tap the one that you want to power up.");
  player.wait(0.5);
  player.drag("m_list", {0, 900});
  player.wait(1);
  const auto farthest = [] {
    std::pair<Ref<CardInventoryItem>, CardIDPair> last;
    for (const auto& shown : itemsInView()) {
      if (!last.first || shown.first->index() > last.first->index()) last = shown;
    }
    return last;
  };
  const auto [base_item, base] = farthest();
  ASSERT_TRUE(base_item);
  ASSERT_GE(base_item->index(), 18) << "the list did not scroll";
  player.tap(base_item);
  player.sees("Materials");
  ASSERT_EQ(CardFusionDataPool::getInstance()->expBaseUniqueID(), base.uniqid);

  player.tap("m_base_slot");
  player.sees("Tap the one that you want to power up.");
  player.wait(0.5);
  EXPECT_TRUE(inView(base.uniqid)) << "the base list opens at the base";
  player.screenshot("exp_fusion_base_scrolled");
  player.back();
  player.sees("Materials");

  player.tap(Target("MaterialSlot").nth(0));
  player.sees("Tap the materials to fuse into it.");
  player.wait(0.5);
  EXPECT_TRUE(inView(base.uniqid)) << "the materials open at the base";
  const auto [material_item, material] = farthest();
  ASSERT_TRUE(material_item);
  ASSERT_NE(material.uniqid, base.uniqid);
  player.tap(material_item);
  player.tap("Confirm");
  player.sees("Experience +");

  player.tap(Target("MaterialSlot").nth(0));
  player.sees("Tap the materials to fuse into it.");
  player.wait(0.5);
  EXPECT_TRUE(inView(material.uniqid)) << "the materials open at the last one picked";
}

// Beside the warehouse's cards the list offers more room for a crystal, and shows it at once.
TEST_F(ExpFusionJourney, TheWarehouseViewBuysMoreRoom) {
  createUser();
  server.edit([](sandbox::Call& call) {
    call.user()->coin = 0;
    call.user()->coin_free = 1;
  });
  openFusion();
  player.tap("m_base_slot");
  player.sees("Tap the one that you want to power up.");
  EXPECT_FALSE(player.canSee("More Room")) << "only beside the warehouse";
  player.tap("Warehouse");
  player.wait(0.6);
  // A card kept there can be taken back to the box, to be chosen.
  player.sees("Take Out");
  const int32_t room = gameMgr().user_info()->card_container_max;
  player.tap("More Room");
  player.sees("Extend Card Chest");
  player.wait(0.4);
  player.screenshot("exp_fusion_warehouse_more_room");
  player.tap("Extend");
  player.sees(fmt::format("Your card chest now holds {} cards.", room + 5));
  player.tap("OK");
  EXPECT_EQ(gameMgr().user_info()->card_container_max, room + 5);
  player.sees(fmt::format("/ {}", room + 5));
  player.tap("Cards");
  player.wait(0.6);
  EXPECT_FALSE(player.canSee("More Room"));
  EXPECT_FALSE(player.canSee("Take Out"));
}

// A card kept in the warehouse is taken back to the box from the base's list, which then shows
// the box to choose it from.
TEST_F(ExpFusionJourney, AWarehouseCardIsTakenOutFromTheBasesList) {
  createUser();
  int64_t kept = 0;
  server.edit([&](sandbox::Call& call) {
    auto& collection = call.state<sandbox::Collection>();
    for (size_t i = collection.cards.size(); i-- > 0;) {
      const Ptr<proto::CardInfo> card = collection.cards[i];
      if (cardIsInADeck(collection, card->uniqid)) continue;
      kept = card->uniqid;
      collection.warehouse.push_back(card);
      collection.cards.erase(collection.cards.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  });
  ASSERT_NE(kept, 0);
  openFusion();
  player.tap("m_base_slot");
  player.sees("Tap the one that you want to power up.");
  player.tap("Warehouse");
  player.wait(0.6);
  player.tap("Take Out");
  player.wait(0.6);
  player.screenshot("exp_fusion_taking_out");
  // The base choice's back button stays beside the move's cancel, and each can be reached.
  EXPECT_TRUE(player.canTap("Back"));
  EXPECT_TRUE(player.canTap("Cancel"));
  player.tap(Target("InventoryItem").nth(0));
  player.tap("Confirm");
  player.wait(0.5);
  player.tap("OK");
  player.waitFor([&] { return static_cast<bool>(cardMgr().GetCardInfoFromUniqID(kept)); },
                 "the card in the box");
  player.wait(1);
  player.tap("Cancel");
  player.wait(0.6);
  const auto inventory = card_inve::CardInventory::getInstance();
  ASSERT_TRUE(inventory);
  EXPECT_EQ(inventory->CurrentInventoryStateKind(), card_inve::InventoryStateKind::ExpBaseSelect);
  // Still beside the warehouse, which previews no fusion.
  ASSERT_EQ(CardInventorySettings::Instance()->currentViewMode, InventoryViewMode::Warehouse);
  const Ref<SceneObject> screen = SceneObject::find("Camera/CardInve");
  ASSERT_TRUE(screen);
  int32_t previews = 0;
  for (const Ref<UI_InOutObject>& part :
       screen->getComponentsInChildren<UI_InOutObject>(Search::All)) {
    const std::string& name = part->object()->name();
    if (name == "m_money" || name == "m_level_change" || name == "m_fame_change") {
      EXPECT_FALSE(part->is_open) << name;
      ++previews;
    }
  }
  EXPECT_EQ(previews, 3);
  player.screenshot("exp_fusion_taken_out");
}

TEST_F(ExpFusionJourney, TheBasesDetailsOfferFusionAgain) {
  openFusion();
  player.tap("m_base_slot");
  player.tap(Target("InventoryItem").nth(0));
  player.sees("Materials");
  player.wait(0.6);
  const int64_t base = CardFusionDataPool::getInstance()->expBaseUniqueID();
  player.hold("m_base_slot", 0.6);
  waitForCardInfo();
  player.tap("CardInfoDecideBtn");
  player.sees("Experience Fusion");
  player.sees("Evolution");
  player.wait(0.4);
  player.screenshot("exp_fusion_entry_window");
  player.tap("Experience Fusion");
  player.sees("Materials");
  EXPECT_EQ(CardFusionDataPool::getInstance()->expBaseUniqueID(), base);
  EXPECT_FALSE(ui::cardinfo::CardInfoWindow::getInstance()->isOpen());
}

// A fusion beyond the gold held is refused in the screen's error window, and nothing is sent; the
// same window says it again on the next press.
TEST_F(ExpFusionJourney, AFusionBeyondTheGoldHeldIsRefused) {
  createUser();
  server.edit([](sandbox::Call& call) { call.user()->gold = 0; });
  openFusion();
  // The error window is made with the screen and waits hidden for a refusal.
  const Ref<ui::cmn::CmnWindow06> error_window = ExpFusion::Instance()->fusionUI.errorWindow.get();
  ASSERT_TRUE(error_window);
  EXPECT_FALSE(error_window->object()->activeSelf());
  player.tap("m_base_slot");
  const std::vector<int32_t> spare = spareCards();
  ASSERT_GE(spare.size(), 2u);
  const int64_t base_uniqid = shownCard(spare[0])->uniqid;
  const int32_t base_exp = shownCard(spare[0])->exp;
  player.tap(Target("InventoryItem").nth(spare[0]));
  player.tap(Target("MaterialSlot").nth(0));
  player.wait(0.5);
  int32_t material = -1;
  for (int32_t index = 0; index < 6 && material < 0; ++index) {
    if (shownCard(index)->uniqid != base_uniqid) material = index;
  }
  ASSERT_GE(material, 0);
  player.tap(Target("InventoryItem").nth(material));
  player.tap("Confirm");
  player.sees("Experience +");

  constexpr char kRefusal[] = "You do not have enough gold for this fusion.";
  player.tap("Fuse");
  player.sees(kRefusal);
  player.wait(0.5);
  player.screenshot("exp_fusion_no_gold");
  const size_t windows = SceneObject::findComponents<ui::cmn::CmnWindow06>().size();
  player.tap("Close");
  player.doesNotSee(kRefusal);
  player.tap("Fuse");
  player.sees(kRefusal);
  EXPECT_EQ(SceneObject::findComponents<ui::cmn::CmnWindow06>().size(), windows);
  EXPECT_EQ(ExpFusion::Instance()->fusionUI.errorWindow.get(), error_window);
  player.back();
  player.doesNotSee(kRefusal);
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_CARDEXPFUSION));
  EXPECT_EQ(sandbox::findOwned(server.state<sandbox::Collection>().cards, base_uniqid)->exp,
            base_exp);
}

// A refusal whose follow-up the envelope does not act on is the screen's to tell.
TEST_F(ExpFusionJourney, AServersRefusalIsToldWhateverItsFollowUp) {
  openFusion();
  player.tap("m_base_slot");
  const std::vector<int32_t> spare = spareCards();
  ASSERT_GE(spare.size(), 2u);
  const int64_t base_uniqid = shownCard(spare[0])->uniqid;
  const int32_t base_exp = shownCard(spare[0])->exp;
  player.tap(Target("InventoryItem").nth(spare[0]));
  player.tap(Target("MaterialSlot").nth(0));
  player.wait(0.5);
  player.tap(Target("InventoryItem").nth(spare[1]));
  player.tap("Confirm");
  player.sees("Experience +");

  constexpr char kRefusal[] = "The fusion was refused.";
  constexpr int32_t kUnknownFollowUp = 3;
  sandbox::Fault refusal = sandbox::Fault::refusal(SV_ERR::GENERIC, kRefusal, kUnknownFollowUp);
  server.inject("CardFusion2", refusal);
  player.tap("Fuse");
  if (!player.canSee(kRefusal) && player.canSee("OK")) player.tap("OK");
  player.sees(kRefusal);
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_CARDEXPFUSION));
  EXPECT_EQ(cardMgr().GetCardInfoFromUniqID(base_uniqid)->exp, base_exp);
}

// A base alone is not fused: the player is told to choose a material, and nothing is sent.
TEST_F(ExpFusionJourney, ABaseWithoutMaterialsIsNotFused) {
  openFusion();
  player.tap("m_base_slot");
  const std::vector<int32_t> spare = spareCards();
  ASSERT_FALSE(spare.empty());
  player.tap(Target("InventoryItem").nth(spare[0]));
  player.sees("Materials");
  ASSERT_NE(CardFusionDataPool::getInstance()->expBaseUniqueID(), 0);
  EXPECT_TRUE(CardFusionDataPool::getInstance()->expMaterialList().empty());

  server.requests.clear();
  player.tap("Fuse");
  player.sees("Choose at least one material.");
  player.tap("Close");
  player.doesNotSee("Choose at least one material.");
  EXPECT_EQ(std::ranges::count(server.requests, "CardFusion2"), 0);
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_CARDEXPFUSION));
}

// The base's icons are made when the display starts; a base given before its icon has come is
// shown once the icon is there.
TEST_F(ExpFusionJourney, ABaseGivenBeforeItsIconHasComeShowsOnArrival) {
  const int64_t base_uniqid = chooseASpareBase();
  ASSERT_NE(base_uniqid, 0);
  const Ref<SceneObject> host = makeBaseDisplay(true);
  host->getComponent<BaseCardUpdater>()->UpdateBaseCard(base_uniqid);
  Ref<ui::common::CardIcon10_00> icon;
  player.waitFor(
      [&] {
        icon = host->getComponentInChildren<ui::common::CardIcon10_00>(Search::All);
        return icon && icon->object()->activeSelf();
      },
      "the base's card icon");
  ASSERT_TRUE(icon->info());
  EXPECT_EQ(icon->info()->uniqid, base_uniqid);
  const auto sphere = host->getComponentInChildren<ui::common::Sphere10_00>(Search::All);
  ASSERT_TRUE(sphere);
  EXPECT_FALSE(sphere->object()->activeSelf());
  destroy(host);
}

// A base cleared while the display was hidden, before its icon came, is not shown when the icon
// comes.
TEST_F(ExpFusionJourney, ABaseClearedBeforeItsIconHasComeStaysHidden) {
  const int64_t base_uniqid = chooseASpareBase();
  ASSERT_NE(base_uniqid, 0);
  const Ref<SceneObject> host = makeBaseDisplay(false);
  const auto updater = host->getComponent<BaseCardUpdater>();
  ASSERT_FALSE(host->getComponentInChildren<ui::common::CardIcon10_00>(Search::All));
  updater->UpdateBaseCard(base_uniqid);
  updater->UpdateBaseCard(0);
  host->setActive(true);
  Ref<ui::common::CardIcon10_00> icon;
  player.waitFor(
      [&] {
        icon = host->getComponentInChildren<ui::common::CardIcon10_00>(Search::All);
        return static_cast<bool>(icon);
      },
      "the base's card icon");
  player.wait(0.2);
  EXPECT_FALSE(icon->object()->activeSelf());
  destroy(host);
}

// A material entry whose template brings no icons makes them under its links: pictures only,
// hidden, and the entry draws once all three are there.
TEST_F(ExpFusionJourney, AMaterialEntryWithoutIconsMakesThemUnderItsLinks) {
  openFusion();
  const auto no_assets = [](std::string_view) { return Ptr<Asset>(); };
  const Ref<SceneObject> host =
      engine::buildTemplate(R"(<Object name="Entry" component="ui::fusion::MaterialCardListItem">
                                 <Object id="m_link_obj"/><Object id="m_buddy_link_obj"/>
                               </Object>)",
                            "ui/Entry.xml", {}, no_assets)
          ->instantiate();
  const auto entry = host->getComponent<ui::fusion::MaterialCardListItem>();
  player.waitFor(
      [&] {
        return static_cast<bool>(
            host->getComponentInChildren<ui::common::BuddyIcon20_00>(Search::All));
      },
      "the entry's buddy icon");
  player.wait(0.2);
  const auto card = host->getComponentInChildren<ui::common::CardIcon20_00>(Search::All);
  const auto sphere = host->getComponentInChildren<ui::common::Sphere20_00>(Search::All);
  const auto buddy = host->getComponentInChildren<ui::common::BuddyIcon20_00>(Search::All);
  ASSERT_TRUE(card && sphere && buddy);
  const Ref<SceneObject> link = card->object()->parent();
  EXPECT_EQ(sphere->object()->parent(), link);
  EXPECT_NE(buddy->object()->parent(), link);
  EXPECT_NE(link, host);
  EXPECT_NE(buddy->object()->parent(), host);
  for (const Ref<SceneObject>& icon : {card->object(), sphere->object(), buddy->object()}) {
    EXPECT_FALSE(icon->activeSelf());
    for (const auto& collider : icon->getComponentsInChildren<BoxCollider>(Search::All))
      EXPECT_FALSE(collider->enabled());
  }
  EXPECT_TRUE(entry->updateItem());
  destroy(host);
}

// A card of the decks among the materials is warned of before anything is used; the result then
// plays in the machine, runs the gauge over the levels gained and shows every page of the card,
// its summon's included.
TEST_F(ExpFusionJourney, ADeckCardAmongTheMaterialsIsWarnedOfAndEveryPageShows) {
  constexpr int32_t kSummoner = 10005001;
  createUser();
  int64_t base_uniqid = 0;
  server.edit(
      [&](sandbox::Call& call) { base_uniqid = sandbox::addCard(call, kSummoner)->uniqid; });
  openFusion();
  player.tap("m_base_slot");
  const auto indexOf = [](const auto& wanted) {
    const auto info = CardUtility::GetCardListInfo(InventoryViewMode::Normal);
    for (int32_t i = 0; i < std::ssize(info.sortedCardIndexAry); ++i) {
      if (wanted(shownCard(i))) return i;
    }
    return -1;
  };
  const int32_t base_index =
      indexOf([&](const Ptr<proto::CardInfo>& card) { return card->uniqid == base_uniqid; });
  ASSERT_GE(base_index, 0);
  player.tap(Target("InventoryItem").nth(base_index));
  player.tap(Target("MaterialSlot").nth(0));
  player.wait(0.5);
  const int32_t deck_index = indexOf([&](const Ptr<proto::CardInfo>& card) {
    return card->uniqid != base_uniqid && cardMgr().isUseCard(card->uniqid, card->cardid);
  });
  const int32_t spare_index = indexOf([&](const Ptr<proto::CardInfo>& card) {
    return card->uniqid != base_uniqid && !cardMgr().isUseCard(card->uniqid, card->cardid);
  });
  ASSERT_GE(deck_index, 0);
  ASSERT_GE(spare_index, 0);
  const int64_t in_deck = shownCard(deck_index)->uniqid;
  player.tap(Target("InventoryItem").nth(deck_index));
  player.tap(Target("InventoryItem").nth(spare_index));
  EXPECT_EQ(CardInventorySettings::Instance()->selectedList.size(), 2u);
  player.tap("Confirm");
  player.sees("Experience +");

  player.tap("Fuse");
  // The deck-use window lists what stands in a deck; nothing is sent until it is answered.
  player.sees("Caution");
  player.wait(0.5);
  player.screenshot("exp_fusion_deck_warning");
  EXPECT_TRUE(sandbox::findOwned(server.state<sandbox::Collection>().cards, in_deck));
  // Declined, nothing goes; the next press is warned in the same window, which hears only it.
  const auto windows = [] {
    return SceneObject::findComponents<ui::card::DeckCardUseCheckWindow>();
  };
  ASSERT_EQ(windows().size(), 1u);
  const Ref<ui::card::DeckCardUseCheckWindow> window = windows().front();
  player.tap("Cancel");
  player.doesNotSee("Caution");
  EXPECT_TRUE(sandbox::findOwned(server.state<sandbox::Collection>().cards, in_deck));
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_CARDEXPFUSION));
  player.tap("Fuse");
  player.sees("Caution");
  ASSERT_EQ(windows().size(), 1u);
  EXPECT_EQ(windows().front(), window);
  player.tap("OK");
  if (player.canSee("Caution")) player.tap("OK");
  waitForScene(SCENE_CARDFUSIONRESULT);
  player.wait(1.0);
  player.screenshot("exp_fusion_deck_machine");
  player.sees("Growth");
  player.wait(1.0);
  player.screenshot("exp_fusion_deck_level_up");
  player.sees("Fusion Result");
  player.wait(0.5);
  player.screenshot("exp_fusion_deck_skills");
  tapTouchPrompt(player);
  player.sees("HP");
  player.wait(0.5);
  player.screenshot("exp_fusion_deck_status");
  tapTouchPrompt(player);
  player.sees("DEF");
  player.wait(0.5);
  player.screenshot("exp_fusion_deck_summon");
  tapTouchPrompt(player);
  waitForScene(SCENE_CARDEXPFUSION);
  EXPECT_FALSE(sandbox::findOwned(server.state<sandbox::Collection>().cards, in_deck));
  EXPECT_GT(cardMgr().GetCardInfoFromUniqID(base_uniqid)->lv, 1);
}

// A sphere is fed spheres and sphere materials only: the card views are shut, and neither the base
// nor a material made for cards can be picked.
TEST_F(ExpFusionJourney, ASphereBaseOffersOnlySpheresAndTheirMaterials) {
  constexpr int32_t kChalice = 40011001;
  constexpr int32_t kSphereFeed = 20000031;
  constexpr int32_t kSphereEvolver = 20000032;
  createUser();
  int64_t base = 0;
  int64_t other = 0;
  server.edit([&](sandbox::Call& call) {
    base = sandbox::addSphere(call, kChalice)->uniqid;
    other = sandbox::addSphere(call, kChalice)->uniqid;
    sandbox::addStackCards(call, kSphereFeed, 3);
    sandbox::addStackCards(call, kSphereEvolver, 1);
  });
  openFusion();
  player.tap("m_base_slot");
  player.tap("Spheres");
  player.wait(0.5);
  const auto indexOf = [](InventoryViewMode view, auto matches) {
    const auto info = CardUtility::GetCardListInfo(view);
    for (int32_t i = 0; i < std::ssize(info.sortedCardIndexAry); ++i) {
      if (view == InventoryViewMode::Sphere
              ? matches(info.sphrInfoAry.at(info.sortedCardIndexAry[i])->uniqid)
              : matches(info.cardInfoAry.at(info.sortedCardIndexAry[i])->cardid))
        return i;
    }
    return -1;
  };
  const auto sphere = [&](int64_t uniqid) {
    return indexOf(InventoryViewMode::Sphere, [&](int64_t each) { return each == uniqid; });
  };
  ASSERT_GE(sphere(base), 0);
  player.tap(Target("InventoryItem").nth(sphere(base)));
  player.sees("Materials");
  EXPECT_TRUE(CardFusionDataPool::getInstance()->IsBaseSphere());

  player.tap(Target("MaterialSlot").nth(0));
  player.sees("Tap the materials to fuse into it.");
  const CardInventorySettings& settings = *CardInventorySettings::Instance();
  ASSERT_EQ(settings.inventoryStateKind, card_inve::InventoryStateKind::SphereExpMaterialSelect);
  player.tap("Spheres");
  player.wait(0.5);
  ASSERT_EQ(settings.currentViewMode, InventoryViewMode::Sphere);
  // The cards' views do not open.
  player.tap("Cards");
  player.tap("Warehouse");
  player.wait(0.5);
  EXPECT_EQ(settings.currentViewMode, InventoryViewMode::Sphere);
  player.tap(Target("InventoryItem").nth(sphere(base)));
  EXPECT_TRUE(settings.selectedList.empty());
  player.tap(Target("InventoryItem").nth(sphere(other)));
  ASSERT_EQ(settings.selectedList.size(), 1u);
  player.wait(0.5);
  player.screenshot("exp_fusion_sphere_materials");

  player.tap("Materials");
  player.wait(0.5);
  ASSERT_EQ(settings.currentViewMode, InventoryViewMode::Material);
  const int32_t evolver =
      indexOf(InventoryViewMode::Material, [](int32_t id) { return id == kSphereEvolver; });
  const int32_t feed =
      indexOf(InventoryViewMode::Material, [](int32_t id) { return id == kSphereFeed; });
  ASSERT_GE(evolver, 0);
  ASSERT_GE(feed, 0);
  player.tap(Target("InventoryItem").nth(evolver));
  EXPECT_EQ(settings.selectedList.size(), 1u);
  player.tap(Target("InventoryItem").nth(feed));
  EXPECT_EQ(settings.selectedList.size(), 2u);
  player.wait(0.5);
  player.screenshot("exp_fusion_sphere_feed");
  player.tap("Confirm");
  player.sees("Experience +");
  EXPECT_EQ(CardFusionDataPool::getInstance()->expMaterialList().size(), 2u);
}

// A buddy chosen from its view takes the scene back to its top, even with no selection to
// change.
TEST_F(ExpFusionJourney, ABuddyTakenAsBaseWithoutASelectionStillLeadsBackToTheTop) {
  createUser();
  int64_t uniqid = 0;
  server.edit([&](sandbox::Call& call) { uniqid = sandbox::addBuddy(call, 30001001)->uniqid; });
  openFusion();
  player.tap("m_base_slot");
  player.sees("Tap the one that you want to power up.");
  const Ref<ExpFusion> scene = ExpFusion::getInstance();
  player.waitFor([&] { return !scene->IsTop(); }, "the base list");
  CardFusionDataPool::delete_();
  ui::buddyinfo::BuddyInfoScene::Instance()->Open(uniqid);
  player.sees("Passive skill");
  player.tap("Fusion");
  player.tap("Experience Fusion");
  player.waitFor([&] { return scene->IsTop(); }, "the top page");
}

}  // namespace

namespace {

// As a new player meets it: the forge's talk runs on while the material list opens, one material
// is taken, and then the base list and the material list are used where the fusion screen, hidden
// behind them, keeps its material panel. The cards over that panel take taps and holds all the
// same.
TEST_F(ExpFusionJourney, CardsOverTheHiddenMaterialPanelTakeTapsAndHoldsAfterTheTutorial) {
  launchInto(SCENE_HOME);
  Screen::setSize(1280, 720);
  player.wait(0.5);
  player.tap("Menu_Knight");
  player.wait(0.4);
  player.tap("Menu_Fusion");
  waitForScene(SCENE_CARDEXPFUSION);
  player.sees("This is the forge. Here one card grows stronger by taking in others.");
  const auto inventory_open = [] {
    const auto list = card_inve::CardInventory::getInstance();
    return list && list->IsOpen;
  };
  // The talk is tapped through where a material slot lies beneath it, so the last tap opens the
  // material list while the talk is still closing.
  const Target under_the_talk(Vec2(686, 160));
  for (int32_t taps = 0; taps < 40 && !inventory_open(); ++taps) {
    player.tap(under_the_talk);
    player.wait(0.3);
  }
  ASSERT_TRUE(inventory_open());
  player.sees("Now pick the materials. You may use several at once.");
  const std::vector<int32_t> spare = spareCards();
  ASSERT_FALSE(spare.empty());
  for (int32_t taps = 0; taps < 20 && !player.canTap(Target("InventoryItem").nth(spare[0]));
       ++taps) {
    player.tapScreen();
    player.wait(0.05);
  }
  player.tap(Target("InventoryItem").nth(spare[0]));
  player.tap("Confirm");
  player.sees("Experience +");

  player.tap("m_base_slot");
  player.sees("Pick the card that should grow. Hold a card to read about it first.");
  // The second row's middle cards lie over the fusion screen's material panel.
  constexpr int32_t kOverThePanel = 8;
  for (int32_t taps = 0; taps < 20 && !player.canTap(Target("InventoryItem").nth(kOverThePanel));
       ++taps) {
    player.tapScreen();
    player.wait(0.05);
  }
  player.hold(Target("InventoryItem").nth(kOverThePanel));
  waitForCardInfo();
  player.tap("BackBtn");
  player.waitFor([] { return !ui::cardinfo::CardInfoWindow::getInstance()->isOpen(); },
                 "the card info window to close");
  const int64_t base_uniqid = shownCard(kOverThePanel)->uniqid;
  player.tap(Target("InventoryItem").nth(kOverThePanel));
  player.sees("Materials");
  EXPECT_EQ(CardFusionDataPool::getInstance()->expBaseUniqueID(), base_uniqid);

  player.tap(Target("MaterialSlot").nth(0));
  player.sees("Choose Materials");
  player.wait(0.6);
  int32_t picked = -1;
  for (int32_t index = 7; index <= 10 && picked < 0; ++index) {
    const Ptr<proto::CardInfo> shown = shownCard(index);
    if (CardInventoryItem::GetSelectableType(card_inve::InventoryStateKind::ExpMaterialSelect,
                                             shown->uniqid, shown->cardid) ==
        CardInventoryItem::SELECTABLE_TYPE::SELECTABLE) {
      picked = index;
    }
  }
  ASSERT_GE(picked, 0) << "no card over the panel may be a material";
  const size_t before = CardInventorySettings::Instance()->selectedList.size();
  player.tap(Target("InventoryItem").nth(picked));
  EXPECT_EQ(CardInventorySettings::Instance()->selectedList.size(), before + 1);
}

}  // namespace
