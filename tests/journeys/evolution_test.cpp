#include "app/sound/sound_mgr.h"
#include "assets/archives/cpk_mgr.h"
#include "battle/hud/skillinfo/skill_info_panel.h"
#include "cards/box/card_mgr.h"
#include "cards/list/card_inventory_settings.h"
#include "cards/rules/card_utility.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/inventory/card_check_window.h"
#include "collection/inventory/card_inventory.h"
#include "collection/inventory/card_inventory_item.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "decks/deck_utility.h"
#include "engine/input/box_collider.h"
#include "engine/media/cue_sheet.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/templates/template_builder.h"
#include "engine/widgets/panel.h"
#include "fusion/evolution/evo_fusion.h"
#include "fusion/evolution/evo_material_card_updater.h"
#include "fusion/evolution/evo_material_list_items.h"
#include "fusion/result/evo_fusion_gear_result_ui_controller.h"
#include "fusion/result/evo_fusion_result_ui_controller.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "fusion/rules/fusion_checker.h"
#include "fusion/select/display_updaters.h"
#include "fx/game/effect_mgr.h"
#include "gacha/windows/item_info_window.h"
#include "net/reply.h"
#include "sandbox/server/handlers/account.h"
#include "sandbox/server/handlers/collection.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/skill_table.h"
#include "shared/masterdata/sphere_tables.h"
#include "story/tutorial/tutorial_mgr.h"
#include "support/app_test.h"
#include "ui/dialogs/belt_windows.h"
#include "ui/dialogs/message_windows.h"
#include "ui/looks/color_change.h"
#include "ui/parts/card_icons/card_icons.h"
#include "ui/parts/icons/buddy_icons.h"

namespace {

using card_inve::InventoryViewMode;
using sandbox::Call;
using sandbox::Collection;
using sandbox::Fault;

class EvolutionJourney : public AppTest {
 protected:
  // The first evolution of a card, when it is a plain one that takes only stacked materials.
  std::optional<CardEvoCsvData::EvoInfo> plainEvolution(int32_t cardid) {
    const auto& cards = server.realm().table<CardDataContainer>();
    const auto row = server.realm().table<CardEvoDataContainer>().find(cardid);
    if (!row || row->evo_infos.empty()) return std::nullopt;
    const auto& first = row->evo_infos.front();
    const bool stacked = std::ranges::all_of(first.mat_infos, [&](const auto& need) {
      return need.id == 0 || cards.find(need.id)->is_stack;
    });
    const bool needs_some =
        std::ranges::any_of(first.mat_infos, [](const auto& need) { return need.id != 0; });
    if (first.type != EVOLUTION_TYPE::NORMAL || !stacked || !needs_some) {
      return std::nullopt;
    }
    return first;
  }

  // A chosen card that evolves no further says so where its forms would be, and its Evolve says so
  // too, asking nothing of the server.
  void expectNoFurtherForm(int64_t uniqid) {
    ASSERT_NE(uniqid, 0);
    fusion::CardFusionDataPool::Instance()->set_baseType(
        fusion::CardFusionDataPool::BASE_TYPE::CARD);
    launchInto(SCENE_CARDEVOFUSION, 0, uniqid);
    player.sees("This card takes no further form.");
    EXPECT_FALSE(player.canSee("once a card is chosen"));
    EXPECT_FALSE(player.canSee("Materials are missing."));
    EXPECT_FALSE(player.canSee("Ready to evolve."));
    player.wait(0.5);
    player.screenshot("evolution_no_form");
    player.tap("EvolveButton");
    player.tap("Close");
    EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_CARDEVOFUSION));
    EXPECT_EQ(server.state<sandbox::Account>().user->gold, 100'000);
  }

  // Every card of the box that evolves plainly reaches its highest level, with the materials and
  // the gold for it.
  void readyCards() {
    createUser();
    server.edit([&](Call& call) {
      for (const auto& card : call.state<Collection>().cards) {
        const auto evolution = plainEvolution(card->cardid);
        if (!evolution) continue;
        card->exp = 10'000'000;
        sandbox::refresh(call, *card);
        for (const auto& need : evolution->mat_infos) {
          if (need.id != 0) sandbox::addStackCards(call, need.id, need.num);
        }
      }
      call.user()->gold = 100'000;
      call.state<sandbox::Account>().tutorial_flag |=
          Global::convValuesToFlags(TUTORIAL_FLAG::EVOFUSION);
    });
  }

  static bool cardIsInADeck(const Collection& collection, int64_t uniqid) {
    return std::ranges::any_of(collection.decks, [uniqid](const Ptr<proto::DeckInfo>& deck) {
      return std::ranges::find(deck->card_uniqid, uniqid) != deck->card_uniqid.end() ||
             std::ranges::find(deck->support_card_uniqid, uniqid) !=
                 deck->support_card_uniqid.end();
    });
  }

  // The first card of the base selection that evolves plainly, and its list index.
  std::pair<int32_t, Ptr<proto::CardInfo>> firstReady() {
    const auto info = CardUtility::GetCardListInfo(InventoryViewMode::Normal);
    for (int32_t i = 0; i < std::ssize(info.sortedCardIndexAry); ++i) {
      const auto card = info.cardInfoAry.at(info.sortedCardIndexAry[i]);
      if (plainEvolution(card->cardid)) return {i, card};
    }
    return {-1, nullptr};
  }

  void openEvolution() {
    launchInto(SCENE_HOME);
    player.tap("Menu_Knight");
    player.wait(0.4);
    player.tap("Menu_Evolution");
    waitForScene(SCENE_CARDEVOFUSION);
  }

  // Evolves the first card of the list that is ready for a plain evolution, up to the result.
  void evolveTheFirstReadyCard() {
    readyCards();
    openEvolution();
    player.tap("BaseSlot");
    player.wait(0.5);
    const auto [index, card] = firstReady();
    ASSERT_GE(index, 0);
    player.tap(Target("InventoryItem").nth(index));
    player.sees("Ready to evolve.");
    player.tap("EvolveButton");
    waitForScene(SCENE_CARDFUSIONRESULT);
  }

  // The show's own machine plays its clips in the material of that name, before its background
  // and through its camera rig.
  void seesMachineDressedIn(std::string_view material_name) {
    Ref<SceneObject> unit;
    player.waitFor(
        [&] {
          unit = SceneObject::find("gu_01000(Clone)");
          const Ref<Animation> clips = unit ? unit->getComponent<Animation>() : nullptr;
          return clips && clips->isPlaying();
        },
        "the machine's clips");
    EXPECT_TRUE(SceneObject::find("cm_gu_01000(Clone)"));
    EXPECT_TRUE(SceneObject::find("gb_01000(Clone)"));
    const auto renderers = unit->getComponentsInChildren<Renderer>(Search::All);
    ASSERT_FALSE(renderers.empty());
    for (const auto& renderer : renderers) {
      for (const Ptr<Material>& material : renderer->sharedMaterials()) {
        EXPECT_EQ(material->name(), material_name);
      }
    }
  }

  static Ref<fusion::EvoFusionResultUIController> resultShow() {
    return SceneObject::findComponent<fusion::EvoFusionResultUIController>();
  }

  void waitForTheCardInfo() {
    using ui::cardinfo::CardInfoWindow;
    player.waitFor(
        [] {
          const auto window = CardInfoWindow::getInstance();
          return window && window->isOpen();
        },
        "the card info");
  }

  // Enough kinds of buddies stay for every commander whose burst is open: one of every first
  // stage but the given one.
  void addFirstStages(Call& call, int32_t except) {
    for (const auto& [id, row] : server.realm().table<BuddyDataContainer>().datacontainer()) {
      if (row->limit_count == 0 && id != except) sandbox::addBuddy(call, id);
    }
  }

  // A buddy of the box with its material, the gold and the stages that its evolution asks for.
  int64_t addAnEvolvableBuddy(int32_t buddy) {
    readyCards();
    int64_t uniqid = 0;
    server.edit([&](Call& call) {
      uniqid = sandbox::addBuddy(call, buddy)->uniqid;
      sandbox::addStackCards(call, 20000036, 1);
      call.user()->gold = 1'000'000;
      addFirstStages(call, buddy);
    });
    return uniqid;
  }

  // Evolves the buddy from its evolution screen, up to the result's arrival.
  void evolveTheBuddy(int64_t uniqid) {
    fusion::CardFusionDataPool::Instance()->set_baseType(
        fusion::CardFusionDataPool::BASE_TYPE::BUDDY);
    launchInto(SCENE_CARDEVOFUSION, 0, uniqid);
    player.sees("Ready to evolve the buddy.");
    restOnTheStackedMaterial();
    player.tap("EvolveButton");
    if (player.canSee("Caution")) player.tap("OK");
    waitForScene(SCENE_CARDFUSIONRESULT);
  }

  Ref<ui::buddyinfo::BuddyInfoScene> evolveTheBuddyToItsView(int64_t uniqid) {
    evolveTheBuddy(uniqid);
    using ui::buddyinfo::BuddyInfoScene;
    player.wait(1.5);
    for (int i = 0; i < 3; ++i) {
      player.tapScreen();
      player.wait(1.0);
    }
    player.waitFor([] {
      const auto view = BuddyInfoScene::getInstance();
      return view && view->isOpen();
    });
    return BuddyInfoScene::getInstance();
  }

  // Without another of its family the buddy's list rests on that empty entry; the stacked
  // material is the next one, and the player scrolls to it with a drag from the entry's icon,
  // which opens nothing for a touch that has moved.
  void restOnTheStackedMaterial() {
    const fusion::CardFusionDataPool& pool = *fusion::CardFusionDataPool::Instance();
    if (pool.evoMaterialUniqueIDArray().front() != 0 || pool.evoMaterialCardIDArray().size() < 2) {
      return;
    }
    EXPECT_EQ(materialUpdater()->GetBuddyMaretialIndex(), 0);
    player.drag("BuddyMaterialSlot", {0, 160});
    player.wait(0.8);
    EXPECT_EQ(materialUpdater()->GetBuddyMaretialIndex(), 1);
    const auto view = ui::buddyinfo::BuddyInfoScene::getInstance();
    EXPECT_FALSE(view && view->isOpen());
    EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_CARDEVOFUSION));
    player.sees("Ready to evolve the buddy.");
  }

  // Adds a card of the last form of a family, whose row holds one evolution into no card, at its
  // highest level.
  int64_t addLastForm() {
    const auto& evolutions = server.realm().table<CardEvoDataContainer>();
    int32_t last_cardid = 0;
    for (const auto& [cardid, row] : evolutions.datacontainer()) {
      const bool last =
          std::ranges::all_of(row->evo_infos, [](const auto& each) { return each.cardid == 0; });
      if (last && !server.realm().table<CardDataContainer>().find(cardid)->is_stack) {
        last_cardid = cardid;
        break;
      }
    }
    EXPECT_NE(last_cardid, 0);
    int64_t uniqid = 0;
    server.edit([&](Call& call) {
      const auto card = sandbox::addCard(call, last_cardid);
      card->exp = 10'000'000;
      sandbox::refresh(call, *card);
      uniqid = card->uniqid;
    });
    return uniqid;
  }

  static Ref<EvoMaterialCardUpdater> materialUpdater() {
    return SceneObject::findComponent<EvoMaterialCardUpdater>();
  }

  using Item = ui::card::CardInventoryItem;

  static std::vector<Ref<Item>> shownItems() {
    std::vector<Ref<Item>> shown;
    for (const Ref<Item>& item : SceneObject::findComponents<Item>()) {
      if (item->object()->activeInHierarchy()) shown.push_back(item);
    }
    return shown;
  }

  // The marks lie over the icons, in the link that holds them.
  static int32_t marksOn(const Item& item) {
    int32_t marks = 0;
    const Ref<SceneObject> link = item.object()->findDescendant("cardIconLink");
    if (!link) return marks;
    for (const Ref<SceneObject>& child : link->children()) {
      if (child->name().find("EvolutionMark") != std::string::npos) ++marks;
    }
    return marks;
  }

  // Each cell of the base list carries one evolution mark exactly when its entry can evolve now,
  // and shows it only while the whole cell lies within the list's view. Gives the marks.
  static int32_t checkEvolutionMarks(InventoryViewMode view) {
    using fusion::FusionChecker;
    int32_t marks = 0;
    for (const Ref<Item>& item : shownItems()) {
      const auto pair = Item::pairAt(item->index());
      if (!pair) continue;
      const bool possible = view == InventoryViewMode::Sphere
                                ? FusionChecker::IsEvolutionPossible(pair->uniqid, true)
                            : view == InventoryViewMode::Buddy
                                ? FusionChecker::IsBuddyEvolutionPossible(pair->uniqid)
                                : FusionChecker::IsEvolutionPossible(pair->uniqid, false);
      EXPECT_EQ(static_cast<bool>(item->evolutionMark()), possible) << item->index();
      EXPECT_EQ(marksOn(*item), possible ? 1 : 0) << item->index();
      if (!item->evolutionMark()) continue;
      ++marks;
      EXPECT_EQ(item->evolutionMark()->activeSelf(), item->liesInView()) << item->index();
    }
    return marks;
  }

  static void refreshItems(card_inve::InventoryStateKind kind) {
    CardInventorySettings::Instance()->inventoryStateKind = kind;
    for (const Ref<Item>& item : shownItems()) item->update();
  }

  // Whether a shown item of the list of forms (`Item`) pictures the card or sphere `id`.
  template <class Item, class Icon>
  static bool showsForm(int32_t id) {
    for (const Ref<Item>& item : SceneObject::findComponents<Item>()) {
      if (!item->object()->activeInHierarchy()) continue;
      for (const auto& icon : item->object()->template getComponentsInChildren<Icon>()) {
        if (icon->object()->activeInHierarchy() && icon->data() && icon->data()->id == id) {
          return true;
        }
      }
    }
    return false;
  }
  static bool showsCardForm(int32_t cardid) {
    return showsForm<EvoListItem, ui::common::CardIcon20_00>(cardid);
  }
  void seesCardForm(int32_t cardid) {
    player.waitFor([cardid] { return showsCardForm(cardid); }, "the form that the card takes");
  }

  // The show plays in a machine of its own, the one unit dressed for an evolution, with its camera
  // rig and background.
  static void expectOwnEvolutionMachine() {
    EXPECT_TRUE(SceneObject::find("gb_01000(Clone)"));
    EXPECT_TRUE(SceneObject::find("cm_gu_01000(Clone)"));
    const Ref<SceneObject> unit = SceneObject::find("gu_01000(Clone)");
    ASSERT_TRUE(unit);
    const auto renderers = unit->getComponentsInChildren<Renderer>(Search::All);
    ASSERT_FALSE(renderers.empty());
    for (const auto& renderer : renderers) {
      for (const Ptr<Material>& material : renderer->sharedMaterials()) {
        EXPECT_EQ(material->name(), "GachaUnit01_13");
      }
    }
  }

  // With two spheres `id` in the box, the first, `uniqid`, is chosen as the base and is ready to
  // evolve.
  void chooseOneOfTwoSpheres(int32_t id, int64_t& uniqid) {
    readyCards();
    server.edit([&](Call& call) {
      uniqid = sandbox::addSphere(call, id)->uniqid;
      sandbox::addSphere(call, id);
    });
    ASSERT_NO_FATAL_FAILURE(chooseSphereBase(uniqid));
    player.sees("Ready to evolve the sphere.");
  }

  // Opens the evolution's sphere list, where spheres that can evolve are marked, and chooses the
  // sphere `uniqid` as the base.
  void chooseSphereBase(int64_t uniqid) {
    openEvolution();
    player.tap("BaseSlot");
    player.tap("Spheres");
    player.wait(0.5);
    const auto info = CardUtility::GetCardListInfo(InventoryViewMode::Sphere);
    int32_t index = -1;
    for (int32_t i = 0; i < std::ssize(info.sortedCardIndexAry); ++i) {
      if (info.sphrInfoAry.at(info.sortedCardIndexAry[i])->uniqid == uniqid) index = i;
    }
    ASSERT_GE(index, 0);
    EXPECT_GT(checkEvolutionMarks(InventoryViewMode::Sphere), 0);
    player.tap(Target("InventoryItem").nth(index));
  }
};

TEST_F(EvolutionJourney, ACardChosenFromTheListEvolvesWithItsMaterials) {
  readyCards();
  openEvolution();
  player.sees("Choose a card to evolve.");
  EXPECT_FALSE(player.canSee("In progress"));
  player.screenshot("evolution_empty");

  player.tap("BaseSlot");
  player.sees("Tap the one that you want to evolve.");
  player.wait(0.5);
  player.screenshot("evolution_base_list");
  const auto [index, card] = firstReady();
  ASSERT_GE(index, 0);
  const auto evolution = *plainEvolution(card->cardid);
  const int64_t uniqid = card->uniqid;
  player.tap(Target("InventoryItem").nth(index));
  // The list's own money display priced the tapped card's evolution.
  Ref<SceneObject> price;
  for (const Ref<MoneyDisplayUpdater>& money : SceneObject::findComponents<MoneyDisplayUpdater>()) {
    const Ref<SceneObject> part = money->object()->parent();
    if (part && part->name() == "m_money") price = money->object()->findDescendant("priceLabel");
  }
  ASSERT_TRUE(price);
  EXPECT_EQ(price->getComponent<Label>()->text(), std::to_string(evolution.price));
  seesCardForm(evolution.cardid);
  player.sees("Ready to evolve.");
  player.sees(std::to_string(evolution.price));
  EXPECT_FALSE(player.canSee("once a card is chosen"));
  // Each material's slot shows how many are held against how many the evolution takes.
  for (const auto& need : evolution.mat_infos) {
    if (need.id != 0) player.sees(fmt::format("{}/{}", cardMgr().GetCardNum(need.id), need.num));
  }
  player.wait(0.5);
  player.screenshot("evolution_chosen");

  installArchives({"cv_card.cpk"});
  EXPECT_FALSE(SoundMgr::isPlayableSound(CardDataContainer::Instance()
                                             ->getCardCsvData(evolution.cardid)
                                             ->GetVoiceID(CardCsvData::VOICE_TYPE::GREETING)))
      << "fetched, not bound yet";
  player.tap("EvolveButton");
  waitForScene(SCENE_CARDFUSIONRESULT);
  // The card goes into the machine, dressed for a plain evolution, which plays its clips.
  seesMachineDressedIn("GachaUnit01_01");
  player.wait(1.5);
  player.screenshot("evolution_machine");
  // The card's tint takes in its new mark, which the evolved card shows when it is new.
  Ref<ui::common::CardIcon10_00> machine_card;
  for (const auto& each : SceneObject::findComponents<ui::common::CardIcon10_00>()) {
    if (each->object()->activeInHierarchy()) machine_card = each;
  }
  ASSERT_TRUE(machine_card);
  const auto tint = machine_card->getComponent<WidgetChildColorChange>();
  ASSERT_TRUE(tint);
  Ref<Sprite> new_mark;
  for (const Ref<Sprite>& sprite : machine_card->getComponentsInChildren<Sprite>(Search::All)) {
    if (sprite->object()->name() == "newIcon") new_mark = sprite;
  }
  ASSERT_TRUE(new_mark);
  tint->color = Color{1, 0, 0, 1};
  machine_card->setNewIconVisible(true);
  player.wait(0.1);
  EXPECT_EQ(new_mark->color().g, 0.0f);
  tint->color = kWhite;
  machine_card->setNewIconVisible(false);
  player.wait(0.1);
  // Each touch moves on a step: the new form, its introduction, then its card info.
  player.tapScreen();
  player.wait(1.0);
  player.screenshot("evolution_success");
  player.tapScreen();
  player.wait(1.0);
  // The evolved card greets the player in its own voice.
  const int32_t greeting = CardDataContainer::Instance()
                               ->getCardCsvData(evolution.cardid)
                               ->GetVoiceID(CardCsvData::VOICE_TYPE::GREETING);
  EXPECT_NE(greeting, 0);
  // The result bound the cards' voices, and the greeting plays.
  EXPECT_TRUE(SoundMgr::isPlayableSound(greeting));
  EXPECT_TRUE(CueSheet::find(SoundMgr::getCueSheetFileName(greeting)));
  player.screenshot("evolution_introduction");
  player.tapScreen();
  player.wait(1.0);
  player.screenshot("evolution_card_info");
  player.back();
  waitForScene(SCENE_CARDEVOFUSION);
  player.sees("Choose a card to evolve.");
  const auto held = sandbox::findOwned(server.state<Collection>().cards, uniqid);
  ASSERT_TRUE(held);
  EXPECT_EQ(held->cardid, evolution.cardid);
  EXPECT_EQ(cardMgr().GetCardInfoFromUniqID(uniqid)->cardid, evolution.cardid);
  EXPECT_EQ(server.state<sandbox::Account>().user->gold, 100'000 - evolution.price);
}

// Taps as quick as the player likes: one that cuts the card's going back short, before its evolved
// picture came in, still ends in its card info, and the picture, plate and comment that never came
// in stay unseen.
TEST_F(EvolutionJourney, ACardsShowTappedThroughStillEndsInItsCardInfo) {
  ASSERT_NO_FATAL_FAILURE(evolveTheFirstReadyCard());
  using Step = fusion::FusionEffectStep;
  const auto expectUnseen = [&] {
    for (const char* part :
         {"stage/charaObject", "stage/charaCommentObject", "stage/rarityObject"}) {
      const Ref<SceneObject> object = resultShow()->object()->findChild(part);
      ASSERT_TRUE(object) << part;
      const Ref<Panel> panel = object->getComponent<Panel>();
      ASSERT_TRUE(panel) << part;
      EXPECT_LT(panel->alpha(), 0.1f) << part;
    }
  };
  player.waitFor([&] { return resultShow() && resultShow()->currentStep() == Step::Success; },
                 "the success");
  expectUnseen();
  player.tapScreen();
  ASSERT_EQ(resultShow()->currentStep(), Step::Result);
  player.tapScreen();
  using ui::cardinfo::CardInfoWindow;
  waitForTheCardInfo();
  EXPECT_EQ(resultShow()->currentStep(), Step::ShowCardDetail);
  expectUnseen();
}

// A fame that the evolution changed is told on a belt in front of the evolved card's info.
TEST_F(EvolutionJourney, AChangedFameIsToldInFrontOfTheCardInfo) {
  ASSERT_NO_FATAL_FAILURE(evolveTheFirstReadyCard());
  const auto old_card = fusion::CardFusionDataPool::getInstance()->_evo_old_card_info;
  ASSERT_TRUE(old_card);
  old_card->fame -= 1;
  using Step = fusion::FusionEffectStep;
  player.waitFor([&] { return resultShow() && resultShow()->currentStep() == Step::Success; },
                 "the success");
  player.doesNotSee("Fame rose");
  player.tapScreen();
  player.tapScreen();
  using ui::cardinfo::CardInfoWindow;
  waitForTheCardInfo();
  player.sees(fmt::format("Fame rose to {}!", old_card->fame + 1));
  const auto belt = SceneObject::findComponent<ui::cmn::CmnBeltWindow>();
  ASSERT_TRUE(belt);
  const Ref<SceneObject> window = CardInfoWindow::getInstance()->object();
  EXPECT_EQ(belt->object()->getComponentInParents<Camera>(),
            window->getComponentInParents<Camera>());
  EXPECT_LE(belt->object()->position().z, window->position().z) << "not behind the card info";
  player.wait(0.5);
  player.screenshot("evolution_fame_belt");
}

// A touch while the card's show is still loading leaves the result, back to the evolution, with
// the card evolved all the same.
TEST_F(EvolutionJourney, ATouchBeforeACardsShowLeavesTheResult) {
  readyCards();
  openEvolution();
  player.tap("BaseSlot");
  player.wait(0.5);
  const auto [index, card] = firstReady();
  ASSERT_GE(index, 0);
  const int64_t uniqid = card->uniqid;
  const int32_t evolved = plainEvolution(card->cardid)->cardid;
  player.tap(Target("InventoryItem").nth(index));
  player.sees("Ready to evolve.");
  player.tap("EvolveButton");
  player.waitFor([&] { return static_cast<bool>(resultShow()); }, "the show");
  ASSERT_FALSE(resultShow()->isStarted());
  resultShow()->OnClick();
  waitForScene(SCENE_CARDEVOFUSION);
  EXPECT_EQ(cardMgr().GetCardInfoFromUniqID(uniqid)->cardid, evolved);
}

// A refusal says why, and the card, the gold and the screen stay as they were.
// A form is new to the player unless the album holds a found entry of it; an entry that is not
// found does not hide a later one that is, and a card that the album leaves out is new.
TEST_F(EvolutionJourney, AFormIsNewUnlessTheAlbumHoldsItFound) {
  readyCards();
  launchInto(SCENE_HOME);
  int32_t base = 0;
  for (const auto& each : server.state<Collection>().cards) {
    if (!base && plainEvolution(each->cardid)) base = each->cardid;
  }
  ASSERT_NE(base, 0);
  const int32_t form = plainEvolution(base)->cardid;
  proto::CardCollectionShowReceiveData album;
  album.pages = {{.cards = {{.cardid = form, .state_bit = 0}, {.cardid = form, .state_bit = 1}}}};
  server.inject("CardCollectionShow", Fault::body(toJson(album)));
  player.tap("Menu_Knight");
  player.wait(0.4);
  player.tap("Menu_Evolution");
  waitForScene(SCENE_CARDEVOFUSION);
  player.sees("Choose a card to evolve.");
  const Ref<EvoFusion> screen = EvoFusion::Instance();
  EXPECT_FALSE(screen->isNewCardID(form));
  EXPECT_TRUE(screen->isNewCardID(base));
  EXPECT_FALSE(screen->isNewCardID(0));
}

TEST_F(EvolutionJourney, TheBaseListMarksTheCardsThatCanEvolveNow) {
  readyCards();
  openEvolution();
  player.tap("BaseSlot");
  player.sees("Tap the one that you want to evolve.");
  player.wait(0.5);
  ASSERT_GT(checkEvolutionMarks(InventoryViewMode::Normal), 0);
  player.screenshot("evolution_base_marks");
  // A card with no further form is not offered.
  using fusion::FusionChecker;
  ASSERT_TRUE(std::ranges::any_of(cardMgr().cardshow_data().cards(), [](const auto& card) {
    return !FusionChecker::IsExistFutureEvolutionCard(card->uniqid, card->cardid);
  }));
  const auto listed = CardUtility::GetCardListInfo(InventoryViewMode::Normal);
  for (const int32_t index : listed.sortedCardIndexAry) {
    const auto& card = listed.cardInfoAry.at(index);
    EXPECT_TRUE(FusionChecker::IsExistFutureEvolutionCard(card->uniqid, card->cardid))
        << card->cardid;
  }

  Ref<Item> marked;
  for (const Ref<Item>& item : shownItems()) {
    if (item->evolutionMark() && item->liesInView()) marked = item;
  }
  ASSERT_TRUE(marked);
  const Ref<SceneObject> mark = marked->evolutionMark();
  // A mark that arrives while the cell has one already is dropped.
  marked->onEvolutionMarkLoaded(
      EffectMgr::Instance()->create2D(Item::EVOLUTION_MARK_NAME, marked->object()));
  player.wait(0.1);
  EXPECT_EQ(marked->evolutionMark(), mark);
  EXPECT_EQ(marksOn(*marked), 1);
  // A refresh keeps the mark that is there.
  refreshItems(card_inve::InventoryStateKind::EvoBaseSelect);
  EXPECT_EQ(marked->evolutionMark(), mark);

  // Out of the list's view, the mark hides with the rest of the cell.
  const Vec3 at = marked->pos();
  marked->set_pos(at + Vec3(0, 2000, 0));
  player.wait(0.1);
  EXPECT_FALSE(marked->liesInView());
  EXPECT_FALSE(mark->activeSelf());
  marked->set_pos(at);
  player.wait(0.1);
  EXPECT_TRUE(mark->activeSelf());

  // The list for finding a card marks alike; every other use of the list drops the marks.
  refreshItems(card_inve::InventoryStateKind::HowToGetCardSelect);
  EXPECT_GT(checkEvolutionMarks(InventoryViewMode::Normal), 0);
  for (const auto kind :
       {card_inve::InventoryStateKind::EvoMaterialSelect, card_inve::InventoryStateKind::Inventory,
        card_inve::InventoryStateKind::SellSelect}) {
    refreshItems(kind);
    player.wait(0.1);
    for (const Ref<Item>& item : shownItems()) {
      EXPECT_FALSE(item->evolutionMark()) << item->index();
      EXPECT_EQ(marksOn(*item), 0) << item->index();
    }
  }
  refreshItems(card_inve::InventoryStateKind::EvoBaseSelect);
  EXPECT_GT(checkEvolutionMarks(InventoryViewMode::Normal), 0);
}

TEST_F(EvolutionJourney, ARefusedEvolutionShowsWhyAndChangesNothing) {
  readyCards();
  openEvolution();
  player.tap("BaseSlot");
  const auto [index, card] = firstReady();
  ASSERT_GE(index, 0);
  const int32_t cardid = card->cardid;
  const int64_t uniqid = card->uniqid;
  player.tap(Target("InventoryItem").nth(index));
  player.sees("Ready to evolve.");
  server.inject("CardEvolution", Fault::refusal(SV_ERR::GENERIC, "The evolution was refused."));
  player.tap("EvolveButton");
  player.sees("The evolution was refused.");
  player.wait(0.5);
  player.screenshot("evolution_refused");
  player.tapScreen();
  player.doesNotSee("The evolution was refused.");
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_CARDEVOFUSION));
  player.sees("Ready to evolve.");
  EXPECT_EQ(cardMgr().GetCardInfoFromUniqID(uniqid)->cardid, cardid);
  EXPECT_EQ(sandbox::findOwned(server.state<Collection>().cards, uniqid)->cardid, cardid);
  EXPECT_EQ(server.state<sandbox::Account>().user->gold, 100'000);
  EXPECT_EQ(fusion::CardFusionDataPool::Instance()->evoBaseUniqueID(), uniqid);
}

// A refused sphere evolution whose refusal returns to the title is told in one dialog, and leaves
// the sphere, the selection and the server's sphere as they were.
TEST_F(EvolutionJourney, ARefusedSphereEvolutionIsToldAndChangesNothing) {
  constexpr int32_t kChalice = 40011001;
  int64_t uniqid = 0;
  ASSERT_NO_FATAL_FAILURE(chooseOneOfTwoSpheres(kChalice, uniqid));
  constexpr std::string_view kRefused = "The evolution was refused.";
  server.inject("SphrEvolution", Fault::refusal(SV_ERR::GENERIC, std::string(kRefused),
                                                proto_cl::kErrActionToTitle));
  player.tap("EvolveButton");
  if (player.canSee("Caution")) player.tap("OK");
  player.sees(kRefused);
  EXPECT_EQ(std::ranges::count(player.visibleTexts(), std::string(kRefused)), 1);
  EXPECT_EQ(cardMgr().GetSphereInfo(uniqid)->sphrid, kChalice);
  EXPECT_EQ(sandbox::findOwned(server.state<Collection>().sphrs, uniqid)->sphrid, kChalice);
  EXPECT_EQ(fusion::CardFusionDataPool::Instance()->evoBaseUniqueID(), uniqid);
  player.tapScreen();
  player.wait(0.5);
  player.doesNotSee(kRefused);
}

// A form that would meet a card of its own family in a deck that holds the base is refused before
// anything is sent: the card, the deck and the gold stay as they were.
TEST_F(EvolutionJourney, AnEvolutionThatWouldBreakADeckIsRefused) {
  readyCards();
  int64_t base_uid = 0;
  int64_t other_uid = 0;
  int32_t evolved_id = 0;
  server.edit([&](Call& call) {
    const auto& rows = server.realm().table<CardDataContainer>();
    std::vector<int64_t> slots;
    std::set<int32_t> families;
    const auto take = [&](const Ptr<proto::CardInfo>& card) {
      if (families.insert(rows.find(card->cardid)->same_cardid).second)
        slots.push_back(card->uniqid);
    };
    for (const auto& card : call.state<Collection>().cards) {
      const auto evolution = plainEvolution(card->cardid);
      if (!evolution) continue;
      base_uid = card->uniqid;
      evolved_id = evolution->cardid;
      take(card);
      break;
    }
    for (const auto& card : call.state<Collection>().cards) {
      if (slots.size() < 10) take(card);
    }
    ASSERT_EQ(slots.size(), 10u);
    other_uid = slots.at(1);
    ASSERT_FALSE(call.state<Collection>().decks.empty());
    call.state<Collection>().decks.front()->card_uniqid = slots;
  });
  ASSERT_NE(base_uid, 0);
  openEvolution();
  const auto deck = cardMgr().cardshow_data().decks.front();
  ASSERT_EQ(DeckUtility::IsValidDeck(deck), 1);
  // This form is of the family of the deck's second card.
  const auto& cards = *CardDataContainer::Instance();
  const_cast<CardCsvData&>(*cards.getCardCsvData(evolved_id)).same_cardid =
      cards.getCardCsvData(cardMgr().GetCardInfoFromUniqID(other_uid)->cardid)->same_cardid;

  player.tap("BaseSlot");
  const auto info = CardUtility::GetCardListInfo(InventoryViewMode::Normal);
  int32_t index = -1;
  for (int32_t i = 0; i < std::ssize(info.sortedCardIndexAry); ++i) {
    if (info.cardInfoAry.at(info.sortedCardIndexAry[i])->uniqid == base_uid) index = i;
  }
  ASSERT_GE(index, 0);
  const int32_t base_id = cardMgr().GetCardInfoFromUniqID(base_uid)->cardid;
  player.tap(Target("InventoryItem").nth(index));
  seesCardForm(evolved_id);
  player.tap("EvolveButton");
  player.sees("The evolved card could not stay in one of its decks.");
  player.wait(0.5);
  player.screenshot("evolution_deck_refused");
  player.tap("Close");
  player.doesNotSee("The evolved card could not stay in one of its decks.");
  // The screen keeps its one error window for the next refusal.
  const size_t windows = SceneObject::findComponents<ui::cmn::CmnWindow06>().size();
  player.tap("EvolveButton");
  player.sees("The evolved card could not stay in one of its decks.");
  EXPECT_EQ(SceneObject::findComponents<ui::cmn::CmnWindow06>().size(), windows);
  player.back();
  player.doesNotSee("The evolved card could not stay in one of its decks.");
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_CARDEVOFUSION));
  EXPECT_EQ(cardMgr().GetCardInfoFromUniqID(base_uid)->cardid, base_id);
  EXPECT_EQ(sandbox::findOwned(server.state<Collection>().cards, base_uid)->cardid, base_id);
  EXPECT_EQ(server.state<sandbox::Account>().user->gold, 100'000);
  EXPECT_EQ(DeckUtility::IsValidDeck(deck), 1);
}

// A card of a single form, which the evolution table leaves out.
TEST_F(EvolutionJourney, ACardWithoutAFurtherFormSaysSo) {
  readyCards();
  const auto& evolutions = server.realm().table<CardEvoDataContainer>();
  int64_t uniqid = 0;
  for (const auto& card : server.state<Collection>().cards) {
    if (!evolutions.find(card->cardid)) uniqid = card->uniqid;
  }
  expectNoFurtherForm(uniqid);
}

// The last form of a family, whose row holds one evolution into no card.
TEST_F(EvolutionJourney, ALastFormSaysItTakesNoFurtherForm) {
  readyCards();
  const int64_t uniqid = addLastForm();
  expectNoFurtherForm(uniqid);
}

// A card without a further form, coming as the base after one that has one, leaves none of the
// earlier form in the list.
TEST_F(EvolutionJourney, ACardWithoutAFurtherFormChosenNextShowsNoEarlierForm) {
  readyCards();
  const int64_t last_form = addLastForm();
  openEvolution();
  player.tap("BaseSlot");
  player.wait(0.5);
  const auto [index, card] = firstReady();
  ASSERT_GE(index, 0);
  const int32_t form = plainEvolution(card->cardid)->cardid;
  player.tap(Target("InventoryItem").nth(index));
  seesCardForm(form);

  // The base list leaves out cards without a further form; one may still come as the base of
  // the screen, as from a card's own view.
  fusion::CardFusionDataPool& pool = *fusion::CardFusionDataPool::Instance();
  pool.set_evoBaseUniqueIDArray({last_form});
  pool.selectEvoFutureIndex = 0;
  EvoFusion::getInstance()->FusionUIUpdate();
  player.sees("This card takes no further form.");
  EXPECT_FALSE(showsCardForm(form));
  EXPECT_FALSE(player.canSee("once a card is chosen"));
}

// A card that may take a limit form or a god one starts on the god one, listed second; backing
// out of the base list keeps it, and the limit form is announced before it is chosen.
TEST_F(EvolutionJourney, ACardOfTwoFormsStartsOnItsGodFormAndAnnouncesItsLimitForm) {
  constexpr int32_t kTwoForms = 10033002;
  constexpr int32_t kLimitMaterial = 20000022;
  readyCards();
  int64_t uniqid = 0;
  server.edit([&](Call& call) {
    const auto card = sandbox::addCard(call, kTwoForms);
    card->exp = 10'000'000;
    sandbox::refresh(call, *card);
    uniqid = card->uniqid;
    sandbox::addStackCards(call, kLimitMaterial, 1);
  });
  const auto row = server.realm().table<CardEvoDataContainer>().find(kTwoForms);
  ASSERT_TRUE(row);
  ASSERT_EQ(row->evo_infos.size(), 2u);
  ASSERT_EQ(row->evo_infos.at(0).type, EVOLUTION_TYPE::LIMIT);
  ASSERT_EQ(row->evo_infos.at(1).type, EVOLUTION_TYPE::GOD);
  const auto pool = fusion::CardFusionDataPool::Instance();
  pool->set_baseType(fusion::CardFusionDataPool::BASE_TYPE::CARD);
  launchInto(SCENE_CARDEVOFUSION, 0, uniqid);
  player.waitFor([&] { return pool->selectEvoFutureIndex == 1; }, "the god form");
  player.wait(0.5);
  player.screenshot("evolution_two_forms");
  player.tap("BaseSlot");
  player.wait(0.5);
  player.back();
  player.wait(0.5);
  EXPECT_EQ(pool->selectEvoFutureIndex, 1);

  seesCardForm(row->evo_infos.at(1).cardid);
  player.drag("evoList", {0, -300});
  player.waitFor([&] { return pool->selectEvoFutureIndex == 0; }, "the limit form");
  player.tap("EvolveButton");
  player.sees("Limit Break");
  player.wait(0.5);
  player.screenshot("evolution_limit_notice");
  player.tap("Cancel");
  player.doesNotSee("Limit Break");
  EXPECT_EQ(sandbox::findOwned(server.state<Collection>().cards, uniqid)->cardid, kTwoForms);
}

// A god evolution asks once more over the cards it uses up, and its OK sends it.
TEST_F(EvolutionJourney, AGodEvolutionAsksOverItsMaterialsAndItsOkEvolves) {
  constexpr int32_t kTwoForms = 10033002;
  readyCards();
  const auto row = server.realm().table<CardEvoDataContainer>().find(kTwoForms);
  ASSERT_TRUE(row);
  const auto& god = row->evo_infos.at(1);
  ASSERT_EQ(god.type, EVOLUTION_TYPE::GOD);
  int64_t uniqid = 0;
  server.edit([&](Call& call) {
    const auto card = sandbox::addCard(call, kTwoForms);
    card->exp = 10'000'000;
    sandbox::refresh(call, *card);
    uniqid = card->uniqid;
    for (const auto& need : god.mat_infos) {
      if (need.id == 0) continue;
      const auto material = sandbox::addCard(call, need.id);
      material->fame = need.fame;
      sandbox::refresh(call, *material);
    }
  });
  fusion::CardFusionDataPool::Instance()->set_baseType(fusion::CardFusionDataPool::BASE_TYPE::CARD);
  launchInto(SCENE_CARDEVOFUSION, 0, uniqid);
  const auto pool = fusion::CardFusionDataPool::Instance();
  player.waitFor([&] { return pool->selectEvoFutureIndex == 1; }, "the god form");
  player.sees("Ready to evolve.");
  player.tap("EvolveButton");
  player.sees("Confirm");
  player.tap("Cancel");
  player.doesNotSee("Confirm");
  EXPECT_EQ(sandbox::findOwned(server.state<Collection>().cards, uniqid)->cardid, kTwoForms);

  player.tap("EvolveButton");
  player.sees("Confirm");
  player.wait(0.5);
  player.screenshot("evolution_god_confirm");
  player.tap("OK");
  waitForScene(SCENE_CARDFUSIONRESULT);
  EXPECT_EQ(sandbox::findOwned(server.state<Collection>().cards, uniqid)->cardid, god.cardid);
  seesMachineDressedIn("GachaUnit01_13");
}

// A card that may take a knights' form among others is told what the knights' form makes of it.
TEST_F(EvolutionJourney, ACardWithAKnightsFormAmongOthersIsToldOfIt) {
  constexpr int32_t kKnightsAndPlain = 10001002;
  readyCards();
  int64_t uniqid = 0;
  server.edit([&](Call& call) {
    const auto card = sandbox::addCard(call, kKnightsAndPlain);
    card->exp = 10'000'000;
    sandbox::refresh(call, *card);
    uniqid = card->uniqid;
    for (const auto& each : call.table<CardEvoDataContainer>().find(kKnightsAndPlain)->evo_infos) {
      for (const auto& need : each.mat_infos) {
        if (need.id != 0) sandbox::addStackCards(call, need.id, need.num);
      }
    }
  });
  fusion::CardFusionDataPool::Instance()->set_baseType(fusion::CardFusionDataPool::BASE_TYPE::CARD);
  launchInto(SCENE_CARDEVOFUSION, 0, uniqid);
  player.tap("EvolveButton");
  player.sees("Knights' Evolution");
  player.sees("The card takes up the Fire attribute for good. Evolve it?");
  player.tap("Cancel");
  player.doesNotSee("Knights' Evolution");
  EXPECT_EQ(sandbox::findOwned(server.state<Collection>().cards, uniqid)->cardid, kKnightsAndPlain);
}

TEST_F(EvolutionJourney, ACardBelowItsHighestLevelIsSentToExperienceFusion) {
  readyCards();
  int64_t uniqid = 0;
  server.edit([&](Call& call) {
    for (const auto& card : call.state<Collection>().cards) {
      if (!plainEvolution(card->cardid)) continue;
      card->exp = 0;
      sandbox::refresh(call, *card);
      uniqid = card->uniqid;
      return;
    }
  });
  // As the card info window leaves it: the base, of the kind card.
  fusion::CardFusionDataPool::Instance()->set_baseType(fusion::CardFusionDataPool::BASE_TYPE::CARD);
  launchInto(SCENE_CARDEVOFUSION, 0, uniqid);
  player.sees("The level is not at its highest yet.");
  // A hold shows the base; closing its window comes back to the screen.
  player.hold("BaseSlot", 0.5);
  player.waitFor([&] { return player.canTap("CardInfoBtn"); }, "CardInfoBtn");
  player.tap("BackBtn");
  player.waitFor([&] { return !player.canTap("CardInfoBtn"); }, "no CardInfoBtn");
  player.tap("EvolveButton");
  player.sees("Fuse other cards into this one to raise its level and fame.");
  player.screenshot("evolution_level_low");
  player.tap("Close");
  player.doesNotSee("Fuse other cards into this one to raise its level and fame.");
  EXPECT_EQ(sandbox::findOwned(server.state<Collection>().cards, uniqid)->lv, 1);
  // Its other button takes the base to experience fusion.
  player.tap("EvolveButton");
  player.tap("Experience Fusion");
  waitForScene(SCENE_CARDEXPFUSION);
  const auto pool = fusion::CardFusionDataPool::getInstance();
  ASSERT_TRUE(pool);
  player.waitFor([&] { return !pool->expBaseUniqueIDArray().empty(); }, "the base");
  EXPECT_EQ(pool->expBaseUniqueIDArray().front(), uniqid);
  EXPECT_EQ(pool->baseType(), fusion::CardFusionDataPool::BASE_TYPE::CARD);
}

// The materials of a sphere are a list: another of its family first, then the stacked ones. A
// hold shows one in its own view, and the entry that the list rests on is the one used.
// The base's small icons are made under their link slots when the display first shows, and take
// no touches; a base given while the display was hidden, before its icons came, is shown once they
// are there.
TEST_F(EvolutionJourney, ABaseGivenBeforeItsIconHasComeShowsOnArrival) {
  readyCards();
  openEvolution();
  const auto [index, card] = firstReady();
  ASSERT_GE(index, 0);
  fusion::CardFusionDataPool::Instance()->set_baseType(fusion::CardFusionDataPool::BASE_TYPE::CARD);

  const auto no_assets = [](std::string_view) { return Ptr<Asset>(); };
  const Ref<SceneObject> host =
      engine::buildTemplate(R"(<Object name="Host" component="EvoBaseCardUpdater" active="false">
                                 <Object id="baseLinkSlot"/><Object id="buddyLinkSlot"/>
                               </Object>)",
                            "ui/Host.xml", {}, no_assets)
          ->instantiate();
  host->getComponent<EvoBaseCardUpdater>()->UpdateBaseCard(card->uniqid);
  EXPECT_FALSE(host->getComponentInChildren<ui::common::CardIcon20_00>(Search::All));
  host->setActive(true);
  Ref<ui::common::CardIcon20_00> icon;
  player.waitFor(
      [&] {
        icon = host->getComponentInChildren<ui::common::CardIcon20_00>(Search::All);
        return icon && icon->object()->activeInHierarchy();
      },
      "the base's card icon");
  ASSERT_TRUE(icon->info());
  EXPECT_EQ(icon->info()->uniqid, card->uniqid);
  const Ref<SceneObject> cards = host->findChild("baseLinkSlot");
  EXPECT_TRUE(icon->object()->isChildOf(cards));
  player.waitFor(
      [&] {
        return static_cast<bool>(
            host->getComponentInChildren<ui::common::BuddyIcon20_00>(Search::All));
      },
      "the base's buddy icon");
  const auto buddy = host->getComponentInChildren<ui::common::BuddyIcon20_00>(Search::All);
  EXPECT_TRUE(buddy->object()->isChildOf(host->findChild("buddyLinkSlot")));
  EXPECT_FALSE(buddy->object()->activeSelf());
  for (const Ref<BoxCollider>& collider : host->getComponentsInChildren<BoxCollider>(Search::All)) {
    EXPECT_FALSE(collider->enabled()) << collider->object()->name();
  }
  // A base that the box does not hold shows no empty icon, and a base of 0 none at all.
  const Ref<EvoBaseCardUpdater> updater = host->getComponent<EvoBaseCardUpdater>();
  for (const int64_t base : {int64_t{404404}, int64_t{0}}) {
    updater->UpdateBaseCard(card->uniqid);
    ASSERT_TRUE(icon->object()->activeInHierarchy());
    updater->UpdateBaseCard(base);
    EXPECT_FALSE(icon->object()->activeInHierarchy()) << base;
  }
  destroy(host);
}

TEST_F(EvolutionJourney, ASphereEvolvesWithTheMaterialPickedFromItsList) {
  constexpr int32_t kChalice = 40011001;
  constexpr int32_t kSphereMaterial = 20000032;
  readyCards();
  int64_t uniqid = 0;
  int64_t other = 0;
  server.edit([&](Call& call) {
    uniqid = sandbox::addSphere(call, kChalice)->uniqid;
    other = sandbox::addSphere(call, kChalice)->uniqid;
    sandbox::addStackCards(call, kSphereMaterial, 1);
  });
  ASSERT_NO_FATAL_FAILURE(chooseSphereBase(uniqid));
  player.sees("Ready to evolve the sphere.");
  player.waitFor([] { return showsForm<EvoSphereListItem, ui::common::Sphere20_00>(kChalice + 1); },
                 "the sphere that the base becomes");
  // The form it becomes shows its cost; a chalice has none.
  player.sees("Cost");
  ASSERT_TRUE(server.realm().table<SphrContainer>().find(kChalice + 1)->isChalice());
  player.sees("None");
  player.waitFor(
      [] { return showsForm<EvoMaterialSphereUpdaterListItem, ui::common::Sphere20_00>(kChalice); },
      "the family's sphere as the first material");
  player.sees("1 to spare");
  player.wait(0.5);
  player.screenshot("evolution_sphere_list");
  // Holding the material shows the chalice in its own view.
  player.hold("SphereMaterialSlot", 0.8);
  player.sees("Equipped by");
  EXPECT_TRUE(ui::sphrinfo::SphrInfoScene::Instance()->isOpen());
  EXPECT_EQ(ui::sphrinfo::SphrInfoScene::Instance()->sphrInfo()->uniqid, other);
  player.wait(0.5);
  player.screenshot("evolution_sphere_material_view");
  player.tap("Back");
  player.doesNotSee("Equipped by");
  // The next entry is the stacked material, and the evolution takes it instead.
  player.drag("SphereMaterialSlot", {0, 160});
  player.wait(0.8);
  player.waitFor(
      [] {
        return showsForm<EvoMaterialSphereUpdaterListItem, ui::common::CardIcon20_00>(
            kSphereMaterial);
      },
      "the stacked material");
  player.screenshot("evolution_sphere_material_picked");
  // The material card stands alone, without the list view's figures under it.
  int32_t material_cards = 0;
  for (const auto& item : SceneObject::findComponents<EvoMaterialSphereUpdaterListItem>()) {
    for (const auto& card : item->getComponentsInChildren<ui::common::CardIcon20_00>()) {
      EXPECT_EQ(card->viewMode(), ui::common::IconViewMode::None);
      ++material_cards;
    }
  }
  EXPECT_GT(material_cards, 0);
  // Choosing the materials again keeps the entry that the list rests on.
  ASSERT_EQ(materialUpdater()->GetSphereMaretialIndex(), 1);
  materialUpdater()->AutoSetMaterial();
  EXPECT_EQ(materialUpdater()->GetSphereMaretialIndex(), 1);
  const int32_t held = cardMgr().GetCardNum(kSphereMaterial);

  player.tap("EvolveButton");
  if (player.canSee("Caution")) player.tap("OK");
  waitForScene(SCENE_CARDFUSIONRESULT);
  player.wait(1.0);
  ASSERT_NO_FATAL_FAILURE(expectOwnEvolutionMachine());
  player.screenshot("evolution_sphere_machine");
  player.tapScreen();
  player.wait(1.0);
  player.screenshot("evolution_sphere_success");
  player.tapScreen();
  player.wait(1.0);
  // The evolved sphere's own view ends the result, and closing it leaves; the show waits in its
  // last step, where a touch that falls through to it leaves nothing.
  player.sees(server.realm().table<SphrContainer>().find(kChalice + 1)->name);
  player.sees("Equipped by");
  const auto show = SceneObject::findComponent<fusion::EvoFusionSphereResultUIController>();
  ASSERT_TRUE(show);
  EXPECT_EQ(show->currentStep(), fusion::FusionEffectStep::ShowCardDetail);
  player.wait(0.5);
  player.screenshot("evolution_sphere_view");
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_CARDFUSIONRESULT));
  player.tap("Back");
  waitForScene(SCENE_CARDEVOFUSION);
  EXPECT_EQ(sandbox::findOwned(server.state<Collection>().sphrs, uniqid)->sphrid, kChalice + 1);
  EXPECT_EQ(cardMgr().GetSphereInfo(uniqid)->sphrid, kChalice + 1);
  EXPECT_TRUE(sandbox::findOwned(server.state<Collection>().sphrs, other)) << "kept";
  EXPECT_EQ(cardMgr().GetCardNum(kSphereMaterial), held - 1);
}

// A material row draws once every icon it asked for has answered: one that is missing, as when its
// template could not be made, does not keep the rest of the row from drawing.
TEST_F(EvolutionJourney, ASphereMaterialRowMissingACardIconStillDrawsItsSphere) {
  constexpr int32_t kChalice = 40011001;
  int64_t uniqid = 0;
  ASSERT_NO_FATAL_FAILURE(chooseOneOfTwoSpheres(kChalice, uniqid));
  player.waitFor(
      [] { return showsForm<EvoMaterialSphereUpdaterListItem, ui::common::Sphere20_00>(kChalice); },
      "the family's sphere as the first material");
  Ref<EvoMaterialSphereUpdaterListItem> row;
  Ref<ui::common::Sphere20_00> sphere;
  for (const auto& item : SceneObject::findComponents<EvoMaterialSphereUpdaterListItem>()) {
    for (const auto& icon : item->getComponentsInChildren<ui::common::Sphere20_00>()) {
      if (icon->object()->activeInHierarchy() && icon->data() && icon->data()->id == kChalice) {
        row = item;
        sphere = icon;
      }
    }
  }
  ASSERT_TRUE(row && sphere);
  // The row draws again as it is.
  sphere->object()->setActive(false);
  row->updateItem();
  EXPECT_TRUE(sphere->object()->activeSelf());
  // Without one of its card icons, it still draws its sphere.
  const auto cards = row->getComponentsInChildren<ui::common::CardIcon20_00>(Search::All);
  ASSERT_FALSE(cards.empty());
  destroy(cards.front()->object());
  player.wait(0.1);
  sphere->object()->setActive(false);
  row->updateItem();
  EXPECT_TRUE(sphere->object()->activeSelf());
}

// A sphere that the box no longer holds has no view to end its show in: the show ends there, and
// the back key leaves it.
TEST_F(EvolutionJourney, ASpheresShowWithoutItsViewIsLeftByTheBackKey) {
  constexpr int32_t kChalice = 40011001;
  int64_t uniqid = 0;
  ASSERT_NO_FATAL_FAILURE(chooseOneOfTwoSpheres(kChalice, uniqid));
  player.tap("EvolveButton");
  if (player.canSee("Caution")) player.tap("OK");
  waitForScene(SCENE_CARDFUSIONRESULT);
  using Step = fusion::FusionEffectStep;
  const auto show = [] {
    return SceneObject::findComponent<fusion::EvoFusionSphereResultUIController>();
  };
  player.waitFor([&] { return show() && show()->currentStep() == Step::Success; }, "the success");
  ASSERT_TRUE(cardMgr().removeSphrData(uniqid));
  player.tapScreen();
  player.waitFor([&] { return show()->currentStep() == Step::Ended; }, "the show's end");
  EXPECT_FALSE(ui::sphrinfo::SphrInfoScene::getInstance()->isOpen());
  player.back();
  waitForScene(SCENE_CARDEVOFUSION);
}

// A sphere given by another screen, whose material list is opened and left with the back key,
// still shows what it becomes: the list of its form is not moved to a place that it never had.
TEST_F(EvolutionJourney, LeavingASpheresMaterialChoiceByBackKeepsItsForm) {
  constexpr int32_t kChalice = 40011001;
  readyCards();
  int64_t uniqid = 0;
  server.edit([&](Call& call) {
    uniqid = sandbox::addSphere(call, kChalice)->uniqid;
    sandbox::addSphere(call, kChalice);
  });
  fusion::CardFusionDataPool::Instance()->set_baseType(
      fusion::CardFusionDataPool::BASE_TYPE::SPHERE);
  launchInto(SCENE_CARDEVOFUSION, 0, uniqid);
  const auto form = [] {
    return showsForm<EvoSphereListItem, ui::common::Sphere20_00>(kChalice + 1);
  };
  player.waitFor(form, "the sphere that the base becomes");
  player.tap("SphereMaterialSlot");
  const auto inventory = [] { return card_inve::CardInventory::Instance()->IsOpen; };
  player.waitFor(inventory, "the material list");
  player.back();
  player.waitFor([&] { return !inventory(); }, "the screen again");
  player.wait(0.5);
  EXPECT_TRUE(form());
  for (const auto& list : SceneObject::findComponents<ui::common::DynamicPicker>()) {
    EXPECT_GE(list->item_index(), 0) << list->object()->name();
  }
}

// A sphere whose picked material stands in a deck is warned of in the deck-use window, in its
// sphere mode; declining it changes nothing.
TEST_F(EvolutionJourney, ASphereMaterialInADeckIsWarnedOf) {
  constexpr int32_t kChalice = 40011001;
  readyCards();
  int64_t base = 0;
  int64_t in_deck = 0;
  int64_t deck_card = 0;
  server.edit([&](Call& call) {
    base = sandbox::addSphere(call, kChalice)->uniqid;
    in_deck = sandbox::addSphere(call, kChalice)->uniqid;
    ASSERT_FALSE(call.state<Collection>().decks.empty());
    const auto& deck = call.state<Collection>().decks.front();
    deck->sphr_uniqid.at(0) = in_deck;
    const auto card = std::ranges::find_if(deck->card_uniqid, [](int64_t id) { return id != 0; });
    ASSERT_NE(card, deck->card_uniqid.end());
    deck_card = *card;
  });
  ASSERT_NO_FATAL_FAILURE(chooseSphereBase(base));
  player.sees("Ready to evolve the sphere.");
  player.wait(0.5);
  fusion::CardFusionDataPool& selection = *fusion::CardFusionDataPool::Instance();
  ASSERT_EQ(selection.evoMaterialUniqueIDArray().front(), in_deck);
  // A card of a deck in a later slot is no sphere: the window lists the spheres alone.
  selection.evoMaterialUniqueIDArray().resize(2);
  selection.evoMaterialCardIDArray().resize(2);
  selection.evoMaterialSelectCardIDArray().resize(2);
  selection.evoMaterialUniqueIDArray().at(1) = deck_card;

  player.tap("EvolveButton");
  player.sees("These stand in a deck. Using them up takes them out of it.");
  player.wait(0.5);
  player.screenshot("evolution_sphere_deck_warning");
  const auto window = SceneObject::findComponent<ui::card::DeckCardUseCheckWindow>();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->GetUniqueID(0).uniqid, in_deck);
  EXPECT_TRUE(window->GetUniqueID(0).is_sphere);
  EXPECT_EQ(window->GetUniqueID(1).uniqid, 0);
  player.tap("Cancel");
  player.doesNotSee("These stand in a deck. Using them up takes them out of it.");
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_CARDEVOFUSION));
  EXPECT_EQ(cardMgr().GetSphereInfo(base)->sphrid, kChalice);
  EXPECT_TRUE(cardMgr().GetSphereInfo(in_deck));
}

// A base handed in that the card box does not hold, as a card kept in the warehouse: holding its
// slot opens no card info on an absent card, and the hold counts as a tap.
TEST_F(EvolutionJourney, HoldingABaseThatTheBoxDoesNotHoldOpensNoEmptyCardInfo) {
  readyCards();
  int64_t kept = 0;
  server.edit([&](Call& call) {
    auto& collection = call.state<Collection>();
    for (size_t i = 0; i < collection.cards.size(); ++i) {
      const Ptr<proto::CardInfo> card = collection.cards[i];
      if (!plainEvolution(card->cardid) || cardIsInADeck(collection, card->uniqid)) continue;
      kept = card->uniqid;
      collection.warehouse.push_back(card);
      collection.cards.erase(collection.cards.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  });
  ASSERT_NE(kept, 0);
  fusion::CardFusionDataPool::Instance()->set_baseType(fusion::CardFusionDataPool::BASE_TYPE::CARD);
  launchInto(SCENE_CARDEVOFUSION, 0, kept);
  player.wait(1);
  ASSERT_EQ(fusion::CardFusionDataPool::Instance()->evoBaseUniqueID(), kept);
  ASSERT_FALSE(cardMgr().GetCardInfoFromUniqID(kept));
  player.hold("BaseSlot", 0.6);
  player.wait(0.6);
  const auto window = ui::cardinfo::CardInfoWindow::getInstance();
  EXPECT_FALSE(window && window->isOpen());
  const auto inventory = card_inve::CardInventory::getInstance();
  ASSERT_TRUE(inventory);
  EXPECT_EQ(inventory->CurrentInventoryStateKind(), card_inve::InventoryStateKind::EvoBaseSelect);
}

// Holding a buddy base shows it in the buddy view; closing that view leaves the screen as it was.
TEST_F(EvolutionJourney, HoldingABuddyBaseOpensItsView) {
  readyCards();
  int64_t uniqid = 0;
  server.edit([&](Call& call) { uniqid = sandbox::addBuddy(call, 30001001)->uniqid; });
  fusion::CardFusionDataPool::Instance()->set_baseType(
      fusion::CardFusionDataPool::BASE_TYPE::BUDDY);
  launchInto(SCENE_CARDEVOFUSION, 0, uniqid);
  player.sees("Ready to evolve the buddy.");
  using ui::buddyinfo::BuddyInfoScene;
  player.waitFor([] { return static_cast<bool>(BuddyInfoScene::getInstance()); });
  const Ref<BuddyInfoScene> scene = BuddyInfoScene::getInstance();
  player.hold("BaseSlot", 0.6);
  player.waitFor([&] { return scene->isOpen(); });
  ASSERT_TRUE(scene->buddyInfo());
  EXPECT_EQ(scene->buddyInfo()->uniqid, uniqid);
  EXPECT_TRUE(scene->onClose);
  scene->Close();
  player.waitFor([&] { return !scene->isOpen(); });
  EXPECT_FALSE(scene->onClose);
  player.sees("Ready to evolve the buddy.");
  EXPECT_EQ(fusion::CardFusionDataPool::Instance()->evoBaseUniqueID(), uniqid);
}

// The presentation ends in the evolved buddy's own view, whose closing leaves the result.
TEST_F(EvolutionJourney, ABuddysEvolutionEndsInItsView) {
  constexpr int32_t kBuddy = 30001001;
  const int64_t uniqid = addAnEvolvableBuddy(kBuddy);
  const int32_t evolved = server.realm().table<BuddyDataContainer>().find(kBuddy)->evo_id;
  ASSERT_NE(evolved, 0);
  const Ref<ui::buddyinfo::BuddyInfoScene> view = evolveTheBuddyToItsView(uniqid);
  ASSERT_TRUE(view->buddyInfo());
  EXPECT_EQ(view->buddyInfo()->uniqid, uniqid);
  EXPECT_EQ(view->buddyInfo()->buddyid, evolved);
  player.sees(server.realm().table<BuddyDataContainer>().find(evolved)->name);
  player.screenshot("evolution_buddy_info");
  player.back();
  waitForScene(SCENE_CARDEVOFUSION);
  EXPECT_EQ(cardMgr().GetBuddyInfo(uniqid)->buddyid, evolved);
}

// Taps as quick as the player likes: one that cuts the buddy's going back short, before its evolved
// picture came in, still ends in its view, where a touch on the screen leaves nothing.
TEST_F(EvolutionJourney, ABuddysShowTappedThroughStillEndsInItsView) {
  constexpr int32_t kBuddy = 30001001;
  const int64_t uniqid = addAnEvolvableBuddy(kBuddy);
  evolveTheBuddy(uniqid);
  using Step = fusion::FusionEffectStep;
  const auto show = [] {
    return SceneObject::findComponent<fusion::EvoFusionBuddyResultUIController>();
  };
  player.waitFor([&] { return show() && show()->currentStep() == Step::Success; }, "the success");
  ASSERT_NO_FATAL_FAILURE(expectOwnEvolutionMachine());
  player.tapScreen();
  ASSERT_EQ(show()->currentStep(), Step::Result);
  player.tapScreen();
  using ui::buddyinfo::BuddyInfoScene;
  player.waitFor(
      [] {
        const auto view = BuddyInfoScene::getInstance();
        return view && view->isOpen();
      },
      "the buddy's view");
  EXPECT_EQ(show()->currentStep(), Step::ShowCardDetail);
  player.wait(1.0);
  player.tapScreen();
  player.wait(0.5);
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_CARDFUSIONRESULT));
  EXPECT_TRUE(BuddyInfoScene::getInstance()->isOpen());
}

// A buddy that the box no longer holds has no view to end its show in: the show ends there, and
// the back key leaves it.
TEST_F(EvolutionJourney, ABuddysShowWithoutItsViewIsLeftByTheBackKey) {
  constexpr int32_t kBuddy = 30001001;
  const int64_t uniqid = addAnEvolvableBuddy(kBuddy);
  evolveTheBuddy(uniqid);
  using Step = fusion::FusionEffectStep;
  const auto show = [] {
    return SceneObject::findComponent<fusion::EvoFusionBuddyResultUIController>();
  };
  player.waitFor([&] { return show() && show()->currentStep() == Step::Success; }, "the success");
  player.tapScreen();
  ASSERT_EQ(show()->currentStep(), Step::Result);
  ASSERT_TRUE(cardMgr().removeBuddyData(uniqid));
  player.tapScreen();
  player.waitFor([&] { return show()->currentStep() == Step::Ended; }, "the show's end");
  EXPECT_FALSE(ui::buddyinfo::BuddyInfoScene::getInstance()->isOpen());
  player.back();
  waitForScene(SCENE_CARDEVOFUSION);
}

// A touch as the result comes in, before its show has begun, leaves the result, with the buddy
// evolved all the same.
TEST_F(EvolutionJourney, ATouchBeforeABuddysShowLeavesTheResult) {
  constexpr int32_t kBuddy = 30001001;
  const int64_t uniqid = addAnEvolvableBuddy(kBuddy);
  const int32_t evolved = server.realm().table<BuddyDataContainer>().find(kBuddy)->evo_id;
  ASSERT_NE(evolved, 0);
  const auto show = [] {
    return SceneObject::findComponent<fusion::EvoFusionBuddyResultUIController>();
  };
  fusion::CardFusionDataPool::Instance()->set_baseType(
      fusion::CardFusionDataPool::BASE_TYPE::BUDDY);
  launchInto(SCENE_CARDEVOFUSION, 0, uniqid);
  player.sees("Ready to evolve the buddy.");
  restOnTheStackedMaterial();
  player.tap("EvolveButton");
  if (player.canSee("Caution")) player.tap("OK");
  player.waitFor([&] { return static_cast<bool>(show()); }, "the show");
  ASSERT_FALSE(show()->isStarted());
  show()->OnClick();
  waitForScene(SCENE_CARDEVOFUSION);
  EXPECT_EQ(cardMgr().GetBuddyInfo(uniqid)->buddyid, evolved);
}

// Left alone, the show begins by itself, and a locked buddy's icon wears no lock in it.
TEST_F(EvolutionJourney, ALockedBuddysShowBeginsByItselfWithoutItsLock) {
  constexpr int32_t kBuddy = 30001001;
  readyCards();
  int64_t uniqid = 0;
  server.edit([&](Call& call) {
    const auto buddy = sandbox::addBuddy(call, kBuddy);
    buddy->is_lock = 1;
    uniqid = buddy->uniqid;
    sandbox::addStackCards(call, 20000036, 1);
    call.user()->gold = 1'000'000;
    addFirstStages(call, kBuddy);
  });
  evolveTheBuddy(uniqid);
  const auto icon = [] { return SceneObject::findComponent<ui::common::BuddyIcon10_00>(); };
  player.waitFor([&] { return icon() && icon()->object()->activeInHierarchy(); }, "the icon");
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_CARDFUSIONRESULT));
  const auto lock = [&] { return icon()->object()->findDescendant("rightTopIcon")->activeSelf(); };
  EXPECT_FALSE(lock());
  player.wait(0.5);
  player.screenshot("evolution_buddy_show");
  // The evolved buddy that comes forward wears none either.
  for (int taps = 0; taps < 3 && !player.canSee("Tap to continue"); ++taps) {
    player.wait(1);
    EXPECT_FALSE(lock());
  }
}

// An evolution that opens a burst skill slot shows it marked new in the evolved buddy's view,
// and only it.
TEST_F(EvolutionJourney, ABuddysEvolutionMarksTheSkillsItOpened) {
  constexpr int32_t kFirst = 30001001;
  readyCards();
  const auto& buddies = server.realm().table<BuddyDataContainer>();
  const int32_t second = buddies.find(kFirst)->evo_id;
  ASSERT_NE(second, 0);
  const int32_t third = buddies.find(second)->evo_id;
  ASSERT_NE(third, 0);
  int64_t uniqid = 0;
  server.edit([&](Call& call) {
    const Ptr<proto::BuddyInfo> base = sandbox::addBuddy(call, second);
    // Experience enough for the stage's highest level, which the evolved stage keeps.
    base->exp = 100'000'000;
    sandbox::refresh(call, *base);
    uniqid = base->uniqid;
    sandbox::addStackCards(call, 20000036, 1);
    call.user()->gold = 1'000'000;
    addFirstStages(call, kFirst);
  });
  const Ref<ui::buddyinfo::BuddyInfoScene> view = evolveTheBuddyToItsView(uniqid);
  ASSERT_TRUE(view->buddyInfo());
  ASSERT_EQ(view->buddyInfo()->buddyid, third);
  const BuddyDataContainer& table = *BuddyDataContainer::Instance();
  const auto old_row = table.getBuddyCsvData(second);
  const auto new_row = table.getBuddyCsvData(third);
  const BuddyCsvData::Skills skills = table.GetSkills(*new_row);
  int32_t opened = 0;
  for (int32_t i = 0; i < Const::BURST_SKILL_MAX; ++i) {
    const int32_t need = table.GetMissingLimitCount(*old_row, i);
    const bool is_new = view->buddyInfo()->lv >= skills.at(i).release_lv &&
                        old_row->limit_count < need && new_row->limit_count >= need;
    opened += is_new ? 1 : 0;
    EXPECT_EQ(view->getIsNews()[i], is_new) << "slot " << i;
  }
  EXPECT_GT(opened, 0) << "the stage opens a skill";
  player.screenshot("evolution_buddy_new_skill");
}

// A buddy's screen shows its next form with the burst skills before and after; a held skill
// shows in the skill panel. Its materials are a list, and the entry it rests on is used; the
// evolved buddy then shows itself with its burst skills.
TEST_F(EvolutionJourney, ABuddyEvolvesWithTheMaterialPickedFromItsList) {
  constexpr int32_t kBuddy = 30001001;
  constexpr int32_t kBuddyMaterial = 20000036;
  readyCards();
  int64_t uniqid = 0;
  int64_t other = 0;
  server.edit([&](Call& call) {
    uniqid = sandbox::addBuddy(call, kBuddy)->uniqid;
    other = sandbox::addBuddy(call, kBuddy)->uniqid;
    sandbox::addStackCards(call, kBuddyMaterial, 1);
    call.user()->gold = 1'000'000;
    addFirstStages(call, kBuddy);
  });
  const auto& buddies = server.realm().table<BuddyDataContainer>();
  const int32_t evolved = buddies.find(kBuddy)->evo_id;
  ASSERT_NE(evolved, 0);
  fusion::CardFusionDataPool::Instance()->set_baseType(
      fusion::CardFusionDataPool::BASE_TYPE::BUDDY);
  launchInto(SCENE_CARDEVOFUSION, 0, uniqid);
  player.sees("Ready to evolve the buddy.");
  player.sees("It evolves into");
  player.waitFor([&] { return showsForm<EvoBuddyListItem, ui::common::BuddyIcon20_00>(evolved); },
                 "the next form");
  player.waitFor(
      [] { return showsForm<EvoMaterialBuddyUpdaterListItem, ui::common::BuddyIcon20_00>(kBuddy); },
      "the family's buddy as the first material");
  // Every icon stands alone, without the figures of the list's view.
  int32_t icons = 0;
  for (const auto& item : SceneObject::findComponents<EvoMaterialBuddyUpdaterListItem>()) {
    for (const auto& icon :
         item->getComponentsInChildren<ui::common::BuddyIcon20_00>(Search::All)) {
      EXPECT_EQ(icon->viewMode(), ui::common::IconViewMode::None);
      ++icons;
    }
  }
  for (const auto& item : SceneObject::findComponents<EvoBuddyListItem>()) {
    for (const auto& icon :
         item->getComponentsInChildren<ui::common::BuddyIcon20_00>(Search::All)) {
      EXPECT_EQ(icon->viewMode(), ui::common::IconViewMode::None);
      ++icons;
    }
  }
  EXPECT_GT(icons, 1);
  const size_t family = cardMgr().GetBuddyInfoArrayFromSameBuddyID(kBuddy).size();
  player.sees(fmt::format("{} to spare", family - 1));
  player.wait(0.5);
  player.screenshot("evolution_buddy_list");
  // A burst skill of the next form, held, shows what it does.
  const int32_t skill = BuddyDataContainer::Instance()
                            ->GetSkill(*BuddyDataContainer::Instance()->getBuddyCsvData(evolved), 0)
                            .skillid;
  ASSERT_NE(skill, 0);
  const std::string skill_name = SkillDataContainer::Instance()->getPlayerSkillCsvData(skill)->name;
  player.press("BurstSkill1");
  player.wait(0.5);
  player.sees(skill_name);
  player.screenshot("evolution_buddy_burst_skill");
  player.release();
  player.wait(0.5);
  // The last skill's panel reaches past the list's lower edge, and still stands whole over it.
  const int32_t last_skill =
      BuddyDataContainer::Instance()
          ->GetSkill(*BuddyDataContainer::Instance()->getBuddyCsvData(evolved), 2)
          .skillid;
  ASSERT_NE(last_skill, 0);
  player.press("BurstSkill3");
  player.wait(0.5);
  player.sees(SkillDataContainer::Instance()->getPlayerSkillCsvData(last_skill)->name);
  const auto panel = SceneObject::findComponent<ui::battle::BurstSkillInfoPanel>();
  ASSERT_TRUE(panel);
  int32_t lines = 0;
  for (const Ref<Label>& label : panel->object()->getComponentsInChildren<Label>()) {
    if (label->text().empty() || !label->enabled()) continue;
    const Vec3 middle = label->object()->localToWorld(Vec3(label->localBounds().center(), 0));
    EXPECT_TRUE(Panel::showsPoint(*label->object(), middle)) << label->text();
    ++lines;
  }
  EXPECT_GT(lines, 1);
  player.release();
  player.wait(0.5);
  // The stacked material is the second entry; the list rests on it.
  player.drag("BuddyMaterialSlot", {0, 160});
  player.wait(0.8);
  player.waitFor(
      [] {
        return showsForm<EvoMaterialBuddyUpdaterListItem, ui::common::CardIcon20_00>(
            kBuddyMaterial);
      },
      "the stacked material");
  player.screenshot("evolution_buddy_material_picked");
  const int32_t held = cardMgr().GetCardNum(kBuddyMaterial);
  player.tap("EvolveButton");
  if (player.canSee("Caution")) player.tap("OK");
  waitForScene(SCENE_CARDFUSIONRESULT);
  player.wait(1.5);
  player.screenshot("evolution_buddy_machine");
  for (int i = 0; i < 3; ++i) {
    player.tapScreen();
    player.wait(1.0);
  }
  using ui::buddyinfo::BuddyInfoScene;
  player.waitFor([] {
    const auto view = BuddyInfoScene::getInstance();
    return view && view->isOpen();
  });
  EXPECT_EQ(BuddyInfoScene::getInstance()->buddyInfo()->buddyid, evolved);
  player.sees(skill_name);
  player.wait(0.5);
  player.screenshot("evolution_buddy_burst_skills");
  player.back();
  waitForScene(SCENE_CARDEVOFUSION);
  EXPECT_EQ(cardMgr().GetBuddyInfo(uniqid)->buddyid, evolved);
  EXPECT_TRUE(cardMgr().GetBuddyInfo(other)) << "the other of the family is kept";
  EXPECT_EQ(cardMgr().GetCardNum(kBuddyMaterial), held - 1);
}

TEST_F(EvolutionJourney, ABuddyPastItsLastStageTurnsItsMaterialIntoAnItem) {
  constexpr int32_t kBuddy = 30001001;
  constexpr int32_t kBuddyMaterial = 20000036;
  readyCards();
  const auto& buddies = server.realm().table<BuddyDataContainer>();
  int32_t last = kBuddy;
  while (buddies.find(last)->evo_id != 0) last = buddies.find(last)->evo_id;
  int64_t uniqid = 0;
  int32_t materials = 0;
  server.edit([&](Call& call) {
    // No other of its family: the stacked material is what the evolution takes.
    std::erase_if(call.state<Collection>().buddys, [&](const auto& owned) {
      return buddies.find(owned->buddyid)->same_cardid == buddies.find(last)->same_cardid;
    });
    uniqid = sandbox::addBuddy(call, last)->uniqid;
    materials = sandbox::addStackCards(call, kBuddyMaterial, 1)->num;
    addFirstStages(call, kBuddy);
  });
  fusion::CardFusionDataPool::Instance()->set_baseType(
      fusion::CardFusionDataPool::BASE_TYPE::BUDDY);
  launchInto(SCENE_CARDEVOFUSION, 0, uniqid);
  player.sees("Ready to evolve the buddy.");
  player.screenshot("evolution_buddy_chosen");
  const int32_t held = cardMgr().GetCardNum(kBuddyMaterial);
  restOnTheStackedMaterial();
  player.tap("EvolveButton");
  if (player.canSee("Caution")) player.tap("OK");
  player.sees("The buddy has passed its last evolution. The material will become an item instead.");
  player.tap("OK");
  player.sees("The material became an item.");
  player.wait(0.5);
  player.screenshot("evolution_buddy_item");
  // The bonus window goes at a touch.
  player.tapScreen();
  player.wait(1.0);
  player.doesNotSee("The material became an item.");
  // The screen stays, with the same buddy.
  player.sees("Ready to evolve the buddy.");
  EXPECT_EQ(cardMgr().GetCardNum(kBuddyMaterial), held - 1);
  EXPECT_EQ(sandbox::findOwned(server.state<Collection>().buddys, uniqid)->buddyid, last);
  EXPECT_EQ(fusion::CardFusionDataPool::Instance()->evoBaseUniqueID(), uniqid);
  EXPECT_GT(materials, 0);
}

// The target row is kept when the base changes: a base past its last form, or one no longer held,
// drops the caption of the next form.
TEST_F(EvolutionJourney, ABuddysTargetRowDropsTheNextFormsCaptionWhenTheBaseChanges) {
  constexpr int32_t kBuddy = 30001001;
  readyCards();
  const auto& buddies = server.realm().table<BuddyDataContainer>();
  int32_t last = kBuddy;
  while (buddies.find(last)->evo_id != 0) last = buddies.find(last)->evo_id;
  ASSERT_NE(buddies.find(last)->overlimit_item, 0);
  int64_t uniqid = 0;
  int64_t past_last = 0;
  server.edit([&](Call& call) {
    uniqid = sandbox::addBuddy(call, kBuddy)->uniqid;
    past_last = sandbox::addBuddy(call, last)->uniqid;
    addFirstStages(call, kBuddy);
  });
  auto& selection = *fusion::CardFusionDataPool::Instance();
  selection.set_baseType(fusion::CardFusionDataPool::BASE_TYPE::BUDDY);
  launchInto(SCENE_CARDEVOFUSION, 0, uniqid);
  const auto showBase = [&](int64_t base) {
    selection.set_evoBaseUniqueIDArray({base});
    for (const auto& item : SceneObject::findComponents<EvoBuddyListItem>()) item->updateItem();
    player.wait(0.2);
  };
  constexpr int64_t kNotHeld = 987654321;
  for (const int64_t next_base : {past_last, kNotHeld}) {
    SCOPED_TRACE(next_base);
    showBase(uniqid);
    player.sees("It evolves into");
    showBase(next_base);
    player.doesNotSee("It evolves into");
    if (next_base == past_last) player.screenshot("evolution_buddy_target_item");
  }
}

// An alchemist's evolution takes items: holding one of its materials makes the item info, also
// while the card info window is not there.
TEST_F(EvolutionJourney, AnAlchemistsMaterialMakesItsItemInfoWithoutTheCardInfo) {
  readyCards();
  const auto& evolutions = server.realm().table<CardEvoDataContainer>();
  int32_t cardid = 0;
  int32_t future = 0;
  for (const auto& [id, row] : evolutions.datacontainer()) {
    const auto found = std::ranges::find(row->evo_infos, EVOLUTION_TYPE::ALCHEMIST,
                                         &CardEvoCsvData::EvoInfo::type);
    if (found == row->evo_infos.end()) continue;
    cardid = id;
    future = static_cast<int32_t>(found - row->evo_infos.begin());
    break;
  }
  ASSERT_NE(cardid, 0);
  int64_t uniqid = 0;
  server.edit([&](Call& call) { uniqid = sandbox::addCard(call, cardid)->uniqid; });
  fusion::CardFusionDataPool::Instance()->set_baseType(fusion::CardFusionDataPool::BASE_TYPE::CARD);
  launchInto(SCENE_CARDEVOFUSION, 0, uniqid);
  const auto pool = fusion::CardFusionDataPool::Instance();
  player.waitFor([&] { return pool->evoBaseUniqueID() == uniqid; }, "the base");
  pool->selectEvoFutureIndex = future;
  pool->set_evoMaterialCardIDArray(CardUtility::GetEvolutionMaterialCardIDs(cardid, future));
  pool->evoMaterialUniqueIDArray().assign(pool->evoMaterialCardIDArray().size(), 0);
  ASSERT_NE(pool->evoMaterialCardIDArray().at(0), 0);
  if (const Ref<ui::cardinfo::CardInfoWindow> window = ui::cardinfo::CardInfoWindow::Instance())
    destroy(window->object());
  player.wait(0.1);
  EXPECT_TRUE(EvoFusion::Instance()->OpenMaterialCardInfo(0));
  player.waitFor(
      [] {
        return !Global::getAnchor(Global::ANCHOR::C)
                    ->getComponentsInChildren<GachaLineupItemInfoWindow>(Search::All)
                    .empty();
      },
      "the item info");
  // Without the window nothing opens, and the slots are told so: a hold then leads to the list.
  EXPECT_FALSE(EvoFusion::Instance()->OpenBaseCardInfo());
  for (const int32_t index : {-1, static_cast<int32_t>(pool->evoMaterialUniqueIDArray().size())})
    EXPECT_FALSE(EvoFusion::Instance()->OpenMaterialCardInfo(index)) << index;
}

}  // namespace
