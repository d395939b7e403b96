/*
 * Runs the screen where the player chooses a card, sphere or buddy, gives it materials and evolves
 * it. The choice is kept in the shared pool and the inventory's setup in the shared settings; the
 * two views take turns, and the global menu's callbacks are re-pointed at each change. PostStart
 * awaits the data that the screen reads and then PretreatScene, which wires the parts and opens
 * the first view. Skill texts are computed before a view that needs them, so several openings
 * finish inside a callback. A press of the fusion button can lead through questions on deck use,
 * fame and other warnings before fusionUI sends the request.
 */
#include "fusion/evolution/evo_fusion.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/box/card_warehouse_mgr.h"
#include "cards/rules/card_utility.h"
#include "collection/album/card_cl_mgr.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/inventory/card_inventory.h"
#include "collection/inventory/deck_use_ask.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "fusion/evolution/evo_material_card_updater.h"
#include "gacha/windows/item_info_window.h"
#include "rules/skills/skill_parameter_cache_runner.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/skill_table.h"
#include "shared/masterdata/sphere_tables.h"
#include "shared/text/str_table.h"
#include "shop/items/item_cache.h"
#include "story/tutorial/tutorial_mgr.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/menu/menu.h"
// Last: its namespace would hide the rules' own to the headers above.
#include "battle/hud/skillinfo/skill_info_panel.h"

REGISTER_COMPONENT(EvoFusion);

namespace {

using card::CardChecker;
using card::WarningType;
using card_inve::CardInventory;
using card_inve::InventoryStateKind;
using card_inve::InventoryViewMode;
using fusion::CardFusionDataPool;
using CardInfoWindow = ui::cardinfo::CardInfoWindow;
using RENDITION = scene::SimpleSceneMgr::RENDITION;
using battle::SkillParameterCacheRunner;

// FinalizeScene lets this instance go with delete_, so a reference taken here must not be kept
// beyond the scene.
CardFusionDataPool& pool() { return *CardFusionDataPool::Instance(); }
CardInventorySettings& settings() { return *CardInventorySettings::Instance(); }

std::string text(StrTable::MAIN_ID main, int32_t sub, int32_t id) {
  return StrTable::format(main, sub, id);
}

bool has(const std::vector<WarningType>& list, WarningType type) {
  return std::ranges::count(list, type) > 0;
}

// The evolutions of the base card, when the box holds it.
Ptr<const CardEvoCsvData> baseEvolutions() {
  // The box entry turns the unique id of one owned copy into the cardid that the evolution table
  // is looked up by. Without an entry the result is null, which callers have to check.
  const auto card = cardMgr().GetCardInfoFromUniqID(pool().evoBaseUniqueID());
  return card ? CardEvoDataContainer::Instance()->getCardEvoCsvData(card->cardid) : nullptr;
}

// The pointer reaches into the table's row and owns nothing, so use it at once and don't store it.
// With three evolutions, indexes 0 to 2 give an entry, while -1 and 3 give null, as does a base
// without a row.
const CardEvoCsvData::EvoInfo* chosenEvolution() {
  const auto row = baseEvolutions();
  const int32_t future = pool().selectEvoFutureIndex;
  return row && future >= 0 && future < std::ssize(row->evo_infos) ? &row->evo_infos[future]
                                                                   : nullptr;
}

// The id that material slot `index` asks for, 0 past the end of the list.
int32_t requiredMaterial(int32_t index) {
  const auto& ids = pool().evoMaterialCardIDArray();
  return index >= 0 && index < std::ssize(ids) ? ids[index] : 0;
}

// Only the OK button gets an action here, so refusing ends the chain of questions and leaves the
// selection as it was.
void twoButtons(std::string title, std::string body, Action on_ok) {
  DialogMgr::Instance()->openTwoBtnDialog(std::move(title), std::move(body),
                                          text(StrTable::COMMON, 0, 0),
                                          text(StrTable::COMMON, 0, 10), std::move(on_ok));
}

}  // namespace

void EvoFusion::onCreate() {
  FusionSceneBase::onCreate();
  CardFusionDataPool::Instance();
  evoFusionScriptor = tutorial::TutorialMgr::Instance()->runScript(TUTORIAL_FLAG::EVOFUSION);
  if (evoFusionScriptor) {
    // The script can halt itself with this signal. RestartScript lets it go on, once an inventory
    // has opened or when the screen is destroyed.
    evoFusionScriptor->AddSignalFunc("ScriptPause",
                                     [](ScriptorBase& script) { script.pause(true); });
  }
  // Made now, so that the fusion button finds it; a press before it is there waits for it.
  deckUseCheckWindow.prepare();
  // The screen's template holds the panel; a template without one has it made apart.
  if (!burstSkillInfoPanel) {
    UIMgr::create2DAsync("Party_BurstSkillInfoPanel", {Global::ANCHOR::C, Global::LAYER::N},
                         bind(this, &EvoFusion::OnBurstSkillInfoPanelLoaded));
  }
}

// Runs when the separately made panel arrives. An object without the panel component is destroyed,
// since nothing here would hold on to it. A panel already in the member gives way to the new one,
// and its object is destroyed so that two don't remain.
void EvoFusion::OnBurstSkillInfoPanelLoaded(Ref<SceneObject> panel_object) {
  if (!panel_object) return;
  const auto panel = panel_object->getComponent<ui::battle::BurstSkillInfoPanel>();
  if (!panel) return destroy(panel_object);
  if (burstSkillInfoPanel) destroy(burstSkillInfoPanel->object());
  burstSkillInfoPanel = panel;
}

void EvoFusion::OpenBurstSkillInfoPanel(int32_t buddyid, BATTLE5_BURST_SKILL_SLOT skill_slot,
                                        int32_t skill_lv, Ref<SceneObject> pos) {
  const auto row = BuddyDataContainer::Instance()->getBuddyCsvData(buddyid);
  // The enum counts slots from 1 and GetSkill from 0: slot 1 becomes index 0, and a value of 0
  // becomes -1, which the next line turns away.
  const int32_t slot = toInt(skill_slot) - 1;
  if (!burstSkillInfoPanel || !row || slot < 0 || slot >= Const::BURST_SKILL_MAX) return;
  const BuddyCsvData::SKILL skill = BuddyDataContainer::Instance()->GetSkill(*row, slot);
  // A skill id of 0 means that the slot holds no skill, so the panel stays as it is.
  if (skill.skillid == 0) return;
  // At the anchor's place, but on the screen's root, after and in front of its panels: under the
  // anchor the skill rows after it would be drawn over it, and the list's clip would cut it.
  if (const Ref<SceneObject> root =
          backButtonAnimation ? backButtonAnimation->object()->parent() : nullptr) {
    // A smaller z draws on top, so this negative value brings the panel in front of widgets nearer
    // to 0.
    constexpr float kInFront = -60;
    const Ref<SceneObject> shown = burstSkillInfoPanel->object();
    shown->setParent(root, Keep::Local);
    // The panel is already among the children counted here, so with five of them the last place is
    // index 4. Of widgets equal in z and depth, the later in the tree draws on top.
    shown->set_siblingIndex(static_cast<int32_t>(root->children().size()) - 1);
    if (pos) shown->set_position(pos->position());
    // Set last, because the position copied from the anchor brings a z of its own that would
    // overwrite it.
    shown->setLocalZ(kInFront);
  }
  const Ref<ui::battle::BurstSkillInfoPanel>& panel = burstSkillInfoPanel;
  // The level is raised to release_lv where it is lower: skill_lv 1 with release_lv 20 shows level
  // 20, while skill_lv 35 stays 35.
  panel->set(buddyid, skill_slot, std::max(skill_lv, skill.release_lv));
  panel->show(true);
}

void EvoFusion::CloseBurstSkillInfoPanel() {
  if (burstSkillInfoPanel) {
    burstSkillInfoPanel->show(false);
  }
}

void EvoFusion::registAddScenes() {
  SceneBaseBehaviour::registAddScenes();
  // The inventory brings the card, sphere and buddy views with it.
  m_addscene_list.emplace_back(Global::SCENE_CARDINVENTORY_NAME, true);
}

// A coroutine in which each awaited request ends before the next begins. PretreatScene comes last
// because it may open a view at once, and that view reads what was loaded here.
Routine EvoFusion::PostStart() {
  overFameConfirmWindow.prepare();
  co_await cardMgr().CardShowSend({.is_send_sphr_show = true, .is_send_buddy_show = true});
  co_await warehouseMgr().CardWarehouseShowSend({}, false);
  co_await cardMgr().CardCategoryGetSend();
  co_await cardMgr().DeckLimitCardFilterSend({});
  // This call isn't awaited itself; the wait for requestsDone below holds the routine back until
  // the album can be read by takeCardCollection.
  CardClMgr::Instance()->CardCollectionShowSend();
  co_await CardClMgr::Instance()->requestsDone();
  itemCache().GetItemDataSend();
  takeCardCollection();
  TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_Cmn01", "Bg_Deck00/Bg_Deck00", this);
  co_await PretreatScene();
}

// The first found entry of a card stands for it.
void EvoFusion::takeCardCollection() {
  // Emptied before the album is checked, so without an album the list is empty and isNewCardID
  // calls every card of the card table new.
  cardCollectionList.clear();
  const auto& album = CardClMgr::Instance()->card_collection_data();
  if (!album) return;
  for (const proto::CardCollectionPageInfo& page : album->pages) {
    for (const proto::CardCollectionCardInfo& card : page.cards) {
      // Cards not yet found are left out, because isNewCardID takes a missing entry as the sign of
      // a new card.
      if (card.isFound()) cardCollectionList.try_emplace(card.cardid, card);
    }
  }
}

// The screen works on the parts of the scene's template.
void EvoFusion::fillScreenParts() {
  // PretreatScene calls this before fusionUI.Initialize(), so that the parts are in place by then.
  // The button itself is looked up among the children of fusionStartButton, which the template has
  // to supply.
  fusionUI.commonUI.bindParts(
      {.sideButtonAnimation = sideButtonAnimation,
       .moneyAnimation = moneyAnimation,
       .backButtonAnimation = backButtonAnimation,
       .fusionStartButton = fusionStartButton->getComponentInChildren<engine::Button>()});
  fusionUI.baseSelectAnimation = baseSelectAnimation;
  fusionUI.baseCardUpdater = baseCardUpdater;
  fusionUI.materialUpdater = materialUpdater;
  fusionUI.evoList = evoList;
  fusionUI.evoSphereList = evoSphereList;
  fusionUI.evoBuddyList = evoBuddyList;
  fusionUI.moneyUpdater = moneyUpdater;
  fusionUI.evoInfoLabel = evoInfoLabel;
  fusionUI.backCharaIconLink_chr60 = backCharaIconLink_chr60;
  fusionUI.backCharaIconLink_chr10 = backCharaIconLink_chr10;
  fusionUI.backCharaIconLink_buddy10 = backCharaIconLink_buddy10;
  fusionUI.backCharaColorChange = backCharaColorChange;
  fusionUI.evolutionLightEffect = evolutionLightEffect;
}

Routine EvoFusion::PretreatScene() {
  co_await cardMgr().requestsDone();
  mainMenu = menu::Menu::Instance();
  if (mainMenu) mainMenu->menu_scene_change_callback = bind(this, &EvoFusion::SceneChangeProcess);
  SetFusionMenuEvents();
  fillScreenParts();
  fusionUI.Initialize();
  cardInventory = CardInventory::Instance();
  cardInventory->Initialize();
  cardInventory->OnInventoryDecisionFunc += bind(this, &EvoFusion::OnDecisionInventory);
  cardInventory->OnInventoryBackFunc += bind(this, &EvoFusion::OnBackInventory);
  // In these three kinds a tap on an item is already the decision, so it takes the same path as
  // the decision event. In other kinds the tap does nothing here.
  cardInventory->OnClickInventoryItemFunc += bind(this, [this](int32_t) {
    using enum InventoryStateKind;
    const InventoryStateKind kind = cardInventory->CurrentInventoryStateKind();
    if (kind == HowToGetCardSelect || kind == EvoBaseSelect || kind == EvoMaterialSelect) {
      OnDecisionInventory();
    }
  });
  // A page_data of 0 means that no base was handed over. The screen then opens the inventory for
  // the card in how_to_info_id if there is one, or else its own view. Any other value is taken as
  // the unique id of the base.
  if (sceneMgr().page_data() == 0) {
    if (gameMgr().how_to_info_id != 0) {
      OpenHowToGetInventory(gameMgr().how_to_info_id);
      fusionUI.Close(false);
    } else {
      fusionUI.UpdateUI();
      PlayInAnimation();
    }
    co_return;
  }
  CardFusionDataPool& selection = pool();
  // Put back to the first evolution along with the new base. An index left from another base, say
  // 3, would lie past the end of a list of two, and chosenEvolution would give null.
  selection.selectEvoFutureIndex = 0;
  selection.set_evoBaseUniqueIDArray({sceneMgr().page_data()});
  // The base type changes only when page_data2 stands for one; otherwise the type already in the
  // pool remains.
  if (const auto type = fusion::baseTypeOfPage(sceneMgr().page_data2()))
    selection.set_baseType(*type);
  CacheSkillParameters(bind(this, [this] {
    FusionUIUpdate();
    PlayInAnimation();
  }));
}

// The skill texts of the forms that the screen may show, before it shows them: the buddy's, then
// the sphere's, then the card's. Each step goes on at once when it has nothing to compute.
void EvoFusion::CacheSkillParameters(Action callback) {
  // The steps are nested instead of started side by side because they share m_cache_run, which
  // holds one run at a time. The caller's callback travels inward and is called by the last step.
  CacheSkillParameterBuddyCard(bind(this, [this, callback] {
    CacheSkillParameterSphereCard(
        bind(this, [this, callback] { CacheSkillParameterEvoCard(callback); }));
  }));
}

void EvoFusion::CacheSkillParameterBuddyCard(Action callback) {
  const int64_t base = pool().evoBaseUniqueID();
  // With nothing to evolve into, the callback is called directly, before this method returns.
  // Callers must therefore be ready for it to run at once as well as later.
  if (!fusion::FusionChecker::IsExistFutureEvolutionBuddy(base)) return callback();
  std::vector<Ptr<proto::BuddyInfo>> evolved;
  if (const auto buddy = cardMgr().GetBuddyInfo(base)) {
    const auto row = BuddyDataContainer::Instance()->getBuddyCsvData(buddy->buddyid);
    // The id in evo_id must itself have a row in the table. Otherwise the list stays empty and the
    // run starts with nothing in it.
    if (row && BuddyDataContainer::Instance()->getBuddyCsvData(row->evo_id)) {
      // The evolved buddy isn't owned yet, so an entry is made up from the next form's id and the
      // present level: a buddy at level 30 is computed as its next form at level 30.
      evolved.push_back(
          makePtr<proto::BuddyInfo>(proto::BuddyInfo{.buddyid = row->evo_id, .lv = buddy->lv}));
    }
  }
  // The bool of the finished run is dropped, so the chain goes on with either value and the view
  // waiting at its end still opens.
  m_cache_run = SkillParameterCacheRunner::StartBuddyInfo(
      evolved, Ref<Component>(this), bind(this, [callback](bool) { callback(); }));
}

// Takes the same steps as the buddy's method with the sphere's tables, carrying the present level
// over to the next form.
void EvoFusion::CacheSkillParameterSphereCard(Action callback) {
  const int64_t base = pool().evoBaseUniqueID();
  if (!fusion::FusionChecker::IsExistFutureEvolutionSphere(base)) return callback();
  std::vector<Ptr<proto::SphrInfo>> evolved;
  if (const auto sphere = cardMgr().GetSphereInfo(base)) {
    const auto row = SphrContainer::Instance()->find(sphere->sphrid);
    if (row && SphrContainer::Instance()->find(row->evo_id)) {
      evolved.push_back(
          makePtr<proto::SphrInfo>(proto::SphrInfo{.sphrid = row->evo_id, .lv = sphere->lv}));
    }
  }
  m_cache_run = SkillParameterCacheRunner::StartSphrInfo(
      evolved, Ref<Component>(this), bind(this, [callback](bool) { callback(); }));
}

void EvoFusion::CacheSkillParameterEvoCard(Action callback) {
  const auto card = cardMgr().GetCardInfoFromUniqID(pool().evoBaseUniqueID());
  if (!card) return callback();
  std::vector<SkillParameterCacheRunner::Card> forms;
  if (const auto row = CardEvoDataContainer::Instance()->getCardEvoCsvData(card->cardid)) {
    // Every evolution is computed, not just the chosen one, because OnUpdate switches between them
    // as the list scrolls and starts no new computation.
    for (const auto& evolution : row->evo_infos) {
      // A card at level 80 is computed at 80 for a form that takes over the level and at 1 for one
      // that doesn't. Its love is passed on in both cases.
      forms.push_back({.id = evolution.cardid,
                       .level = evolution.is_lv_takeover ? card->lv : 1,
                       .love = card->love});
    }
  }
  m_cache_run = SkillParameterCacheRunner::StartCardId(
      forms, Ref<Component>(this), bind(this, [callback](bool) { callback(); }));
}

// Both arrows come back and restart together; one that must stay hidden goes in the next frame.
void EvoFusion::PlaySwipeAnimation(const Ref<SceneObject>& up, const Ref<SceneObject>& down) {
  for (const Ref<SceneObject>& arrow : {down, up}) {
    if (!arrow) continue;
    arrow->setActive(true);
    if (const auto animation = arrow->getComponent<Animation>()) {
      animation->stop();
      animation->play();
    }
  }
}

// Each arrow shows while the list has more that way; one that must hide goes in the next frame.
void EvoFusion::UpdateSwipeArrows(const Ref<SceneObject>& up, const Ref<SceneObject>& down,
                                  bool is_top, bool is_end, bool is_many) {
  // True for an arrow that exists but is switched off. Testing for this limits the replay to the
  // moment an arrow has to come back; replaying in every frame would restart the animation before
  // it could be seen to move.
  const auto hidden = [](const Ref<SceneObject>& arrow) { return arrow && !arrow->activeSelf(); };
  if (is_top) {
    if (up) up->setActive(false);
  } else if (hidden(up)) {
    PlaySwipeAnimation(up, down);
  }
  // The down arrow also depends on is_many: a list of a single entry doesn't bring it back, even
  // while the list hasn't reported its end.
  if (is_end) {
    if (down) down->setActive(false);
  } else if (hidden(down) && is_many) {
    PlaySwipeAnimation(up, down);
  }
}

void EvoFusion::OnUpdate() {
  const auto hide = [](const Ref<SceneObject>& arrow) {
    if (arrow) arrow->setActive(false);
  };
  const CardFusionDataPool& selection = pool();
  // These arrows belong to the list of evolutions, which only a card base uses. For other bases
  // both are hidden in each frame.
  if (selection.IsBaseCard()) {
    UpdateSwipeArrows(evoListUpSwipeObject, evoListDownSwipeObject,
                      evoList->item_select_index() < 1, evoList->isScrollEnd(),
                      evoList->item_count() >= 2);
  } else {
    hide(evoListUpSwipeObject);
    hide(evoListDownSwipeObject);
  }
  // The material arrows serve sphere and buddy bases with at least two materials to scroll
  // through. Since that is required here, the call below can pass true for is_many.
  const bool is_list = (selection.IsBaseBuddy() || selection.IsBaseSphere()) &&
                       selection.evoMaterialCardIDArray().size() >= 2;
  if (is_list) {
    const bool is_buddy = selection.IsBaseBuddy();
    const int32_t picked =
        is_buddy ? fusionUI.GetBuddyMaretialIndex() : fusionUI.GetSphereMaretialIndex();
    const bool is_end =
        is_buddy ? fusionUI.IsBuddyMaretialScrollEnd() : fusionUI.IsSphereMaretialScrollEnd();
    UpdateSwipeArrows(evoMaterialListUpSwipeObject, evoMaterialListDownSwipeObject, picked < 1,
                      is_end, true);
  } else {
    hide(evoMaterialListUpSwipeObject);
    hide(evoMaterialListDownSwipeObject);
  }
  // The list is polled, and lastEvoIndex keeps the UI from being rebuilt in each frame. When the
  // picker goes from 0 to 1, the pool's index becomes 1 and one update follows; later frames find
  // both equal.
  if (evoList->item_select_index() != lastEvoIndex) {
    lastEvoIndex = evoList->item_select_index();
    pool().selectEvoFutureIndex = lastEvoIndex;
    fusionUI.UpdateUI(true, false);
  }
}

void EvoFusion::PlayInAnimation() { fusionUI.Open(); }

// Does nothing when the view is already closed, so the ways out of the screen can call it without
// asking first.
void EvoFusion::PlayOutAnimation(bool is_scene_change) {
  if (fusionUI.IsOpen()) fusionUI.Close(is_scene_change);
}

// A base that is neither buddy nor sphere falls through to the list of evolutions. The result can
// be null, and callers check for that.
Ref<ui::common::DynamicPicker> EvoFusion::basePicker() const {
  return pool().IsBaseBuddy() ? evoBuddyList : pool().IsBaseSphere() ? evoSphereList : evoList;
}

void EvoFusion::OnBaseSelectButton(Ref<SceneObject>) {
  if (!fusionUI.IsOpen()) return;
  CardFusionDataPool& selection = pool();
  // Noted before the picker is turned to 0, because OnBackInventory uses this index to restore the
  // picker when the player leaves without choosing.
  reserveSelectEvoListIndex = evoList ? evoList->item_index() : 0;
  if (const auto picker = basePicker()) picker->setItemIndex(0, false);
  selection.selectEvoFutureIndex = 0;
  // The two lists run in parallel: the base comes first with its unique id and an id of 0, then
  // each material with a unique id of 0 and its own id. Base 501 with materials 7 and 9 gives
  // {501, 0, 0} and {0, 7, 9}.
  std::vector<int64_t> uniqids = {selection.evoBaseUniqueID()};
  std::vector<int32_t> ids = {0};
  for (const int32_t id : selection.evoMaterialCardIDArray()) {
    uniqids.push_back(0);
    ids.push_back(id);
  }
  // Just the list that matches the base's type receives the ids; the other two go on empty.
  std::vector<int32_t> cards, sphrs, buddys;
  if (selection.IsBaseBuddy()) {
    buddys = ids;
  } else if (selection.IsBaseSphere()) {
    sphrs = ids;
  } else if (selection.IsBaseCard()) {
    cards = ids;
  }
  // The callback may run after this method has returned, so it holds copies of the lists.
  CacheSkillParameterIfIsSelectingSkillView(
      InventoryStateKind::EvoBaseSelect, bind(this, [this, uniqids, cards, sphrs, buddys] {
        OpenInventory(InventoryStateKind::EvoBaseSelect, 1, uniqids, cards, sphrs, buddys, 0);
      }));
}

// Only a god evolution lets the player choose card materials by hand.
void EvoFusion::OnMaterialSelectButton(int32_t index) {
  CardFusionDataPool& selection = pool();
  // The array of unique ids decides how many slots there are, even where a slot is still empty and
  // holds 0.
  if (!fusionUI.IsOpen() || selection.evoBaseUniqueID() == 0 || index < 0 ||
      index >= std::ssize(selection.evoMaterialUniqueIDArray())) {
    return;
  }
  if (selection.IsBaseSphere() || selection.IsBaseBuddy()) {
    selection.evoMaterialSelectIndex = index;
    const bool is_sphere = selection.IsBaseSphere();
    CacheSkillParameterIfIsSelectingSkillView(
        InventoryStateKind::EvoMaterialSelect, bind(this, [this, is_sphere, index] {
          // The pool is read again when the callback runs, so the inventory is given the selection
          // as it stands then.
          const CardFusionDataPool& now = pool();
          const std::vector<int32_t> ids = now.evoMaterialSelectCardIDArray();
          OpenInventory(InventoryStateKind::EvoMaterialSelect, 1, now.evoMaterialUniqueIDArray(),
                        {}, is_sphere ? ids : std::vector<int32_t>{},
                        is_sphere ? std::vector<int32_t>{} : ids, index);
        }));
    return;
  }
  // For a card base the slot must also ask for something: a card id of 0, or an index past the end
  // of the ids, leaves nothing to choose.
  const auto evolution = chosenEvolution();
  if (!evolution || evolution->type != EVOLUTION_TYPE::GOD ||
      index >= std::ssize(selection.evoMaterialCardIDArray()) ||
      selection.evoMaterialCardIDArray()[index] == 0) {
    return;
  }
  selection.evoMaterialSelectIndex = index;
  reserveSelectEvoListIndex = evoList ? evoList->item_select_index() : 0;
  CacheSkillParameterIfIsSelectingSkillView(
      InventoryStateKind::EvoMaterialSelect, bind(this, [this, index] {
        const CardFusionDataPool& now = pool();
        OpenInventory(InventoryStateKind::EvoMaterialSelect, 1, now.evoMaterialUniqueIDArray(),
                      now.evoMaterialSelectCardIDArray(), {}, {}, index);
      }));
}

// Fills the shared settings, closes the fusion view, hands the global menu to the inventory and
// opens it last. OnBackInventory and OnDecisionInventoryInternal lead back and reverse these
// steps, so a change to one side needs its counterpart on the other.
void EvoFusion::OpenInventory(StateKind kind, int32_t selectable_num, std::vector<int64_t> uids,
                              std::vector<int32_t> card_ids, std::vector<int32_t> sphr_ids,
                              std::vector<int32_t> buddy_ids, int32_t) {
  CardInventorySettings& list = settings();
  list.inventoryStateKind = kind;
  list.set_selectableNum(selectable_num);
  list.SetSelectedID(uids, card_ids, sphr_ids, buddy_ids);
  const CardFusionDataPool& selection = pool();
  using enum InventoryViewMode;
  list.currentViewMode = selection.IsBaseBuddy()    ? Buddy
                         : selection.IsBaseSphere() ? Sphere
                                                    : Normal;
  // Finds out where the card for this slot lies, so that the list opens on that store. A card
  // already in the slot decides. For an empty slot, such as slot 1 of {11, 0}, the candidates for
  // the chosen evolution are looked up and the one at the slot's index decides.
  if (selection.IsBaseCard() && kind == StateKind::EvoMaterialSelect) {
    const int32_t at = selection.evoMaterialSelectIndex;
    std::vector<int64_t> candidates = uids;
    if (at >= std::ssize(candidates) || candidates[at] == 0) {
      const auto evolution = chosenEvolution();
      candidates = evolution ? CardUtility::GetEvoMatUniqueIDs(evolution->mat_infos,
                                                               selection.evoBaseUniqueIDArray())
                             : std::vector<int64_t>{};
    }
    // Without a candidate, or with one that the warehouse doesn't hold, the view mode stays
    // Normal.
    if (at < std::ssize(candidates) && warehouseMgr().GetCardInfoFromUniqID(candidates[at])) {
      list.currentViewMode = Warehouse;
    }
  }
  SetInventoryMenuEvents();
  PlayOutAnimation(false);
  fusionUI.CloseMenuTitle();
  cardInventory->Open();
  // A tutorial script that paused itself goes on from here, now that the inventory is open.
  RestartScript();
}

bool EvoFusion::IsChangedBaseCard() const {
  const InventoryStateKind kind = settings().inventoryStateKind;
  if (kind != InventoryStateKind::EvoBaseSelect && kind != InventoryStateKind::HowToGetCardSelect) {
    return false;
  }
  // With base 501, a selection of 501 is no change and 502 is one. Having no base so far, or an
  // empty selection, also counts as a change. Looking at the first entry is enough, because both
  // kinds allow a single selection.
  const auto& selected = settings().selectedList;
  if (pool().evoBaseUniqueID() == 0 || selected.empty()) return true;
  return selected.front().uniqID != pool().evoBaseUniqueID();
}

void EvoFusion::OnDecisionInventory() {
  // A decision made while cards are being moved chooses neither a base nor a material, so the
  // screen stays as it is.
  if (cardInventory->CurrentInventoryStateKind() == InventoryStateKind::CardMoveSelect) return;
  // Worked out before the selection is applied, because it compares the inventory's list with the
  // base now in the pool. Asked afterwards, it could compare the new base with itself.
  const bool is_base_change = IsChangedBaseCard();
  // Choosing the same base again applies nothing, so the selection in the pool is left alone.
  if (settings().inventoryStateKind != InventoryStateKind::EvoBaseSelect || is_base_change) {
    ApplyInventorySelectInfo();
  }
  CacheSkillParameters(
      bind(this, [this, is_base_change] { OnDecisionInventoryInternal(is_base_change); }));
}

void EvoFusion::OnDecisionInventoryInternal(bool is_base_change) {
  cardInventory->Close();
  fusionUI.OpenMenuTitle();
  fusionUI.UpdateUI(is_base_change, is_base_change);
  PlayInAnimation();
  SetFusionMenuEvents();
}

// Leaves the inventory without applying its selection: the picker returns to the index noted at
// opening, and the fusion view and its menu callbacks come back.
void EvoFusion::OnBackInventory() {
  if (const auto picker = basePicker()) {
    picker->setItemIndex(reserveSelectEvoListIndex, false);
  }
  PlayInAnimation();
  cardInventory->Close();
  fusionUI.OpenMenuTitle();
  SetFusionMenuEvents();
}

// Returns true only when a view was opened. Each type of base has its own view, and all of them
// report their closing to OnCloseCardInfo.
bool EvoFusion::OpenBaseCardInfo() {
  const int64_t base = pool().evoBaseUniqueID();
  if (!fusionUI.IsOpen() || base == 0) return false;
  if (pool().IsBaseBuddy()) {
    const Ref<ui::buddyinfo::BuddyInfoScene> buddy = ui::buddyinfo::BuddyInfoScene::getInstance();
    if (!buddy) return false;
    // Taken off before it is added, so that a handler left from an earlier opening doesn't make
    // one closing call OnCloseCardInfo twice.
    buddy->onClose.removeAll(this);
    buddy->onClose += bind(this, &EvoFusion::OnCloseCardInfo);
    buddy->Open(base);
    return true;
  }
  if (pool().IsBaseSphere()) {
    const Ref<ui::sphrinfo::SphrInfoScene> sphere = ui::sphrinfo::SphrInfoScene::getInstance();
    if (!sphere) return false;
    sphere->onClose.removeAll(this);
    sphere->onClose += bind(this, &EvoFusion::OnCloseCardInfo);
    sphere->Open(base);
    return true;
  }
  const Ref<CardInfoWindow> window = CardInfoWindow::Instance();
  const Ptr<proto::CardInfo> card = cardMgr().GetCardInfoFromUniqID(base);
  if (!window || !card) return false;
  const auto row = CardDataContainer::Instance()->getCardCsvData(card->cardid);
  const bool is_alchemist = row && row->for_alchemist();
  // This is a single callback that assignment replaces, so it needs no removal first, unlike the
  // onClose events of the other views.
  window->close_end_cb = bind(this, &EvoFusion::OnCloseCardInfo);
  window->set(card, {.dravel_type = is_alchemist ? DRAVEL_TYPE::ALCHEMIST : DRAVEL_TYPE::NULL_,
                     .job_type = is_alchemist ? JOB_TYPE::ALCHEMIST : JOB_TYPE::NULL_});
  window->open({.decidebtn_type = CardInfoWindow::DECIDEBTN_TYPE::FUSION});
  return true;
}

bool EvoFusion::OpenMaterialCardInfo(int32_t index) {
  const CardFusionDataPool& selection = pool();
  if (index < 0 || index >= std::ssize(selection.evoMaterialUniqueIDArray())) return false;
  // The item info of an alchemist's material opens without the card info window.
  const Ref<CardInfoWindow> window = CardInfoWindow::Instance();
  const int64_t uniqid = selection.evoMaterialUniqueIDArray()[index];
  // A unique id other than 0 means that an owned card fills the slot. It may lie in the box or in
  // the warehouse, and the box is asked first.
  if (uniqid != 0) {
    Ptr<proto::CardInfo> card = cardMgr().GetCardInfoFromUniqID(uniqid);
    if (!card) card = warehouseMgr().GetCardInfoFromUniqID(uniqid);
    if (!card || !window) return false;
    window->close_end_cb = bind(this, &EvoFusion::OnCloseCardInfo);
    window->set(card);
    window->open({.decidebtn_type = CardInfoWindow::DECIDEBTN_TYPE::HOWTO_SINGLE});
    return true;
  }
  const int32_t need = index < std::ssize(selection.evoMaterialCardIDArray())
                           ? selection.evoMaterialCardIDArray()[index]
                           : 0;
  // A slot that asks for nothing counts as handled, although no window opens.
  if (need == 0) return true;
  // A stacked material of a sphere or a buddy shows by its card.
  if (selection.IsBaseSphere() || selection.IsBaseBuddy()) {
    if (!window) return false;
    window->close_end_cb = bind(this, &EvoFusion::OnCloseCardInfo);
    // No owned card stands behind this view, so it is described by its card id, with a fame of 1.
    window->set(CardInfoWindow::TableCard{.card_id = need, .fame = 1});
    window->open({.decidebtn_type = CardInfoWindow::DECIDEBTN_TYPE::HOWTO_SINGLE,
                  .is_use_protect_btn = false});
    return true;
  }
  const auto evolution = chosenEvolution();
  if (!evolution) return true;
  if (evolution->type == EVOLUTION_TYPE::ALCHEMIST) {
    // An alchemist's evolution takes items, whose ids stand where the cards' would.
    const int32_t item_id =
        index < std::ssize(evolution->mat_infos) ? evolution->mat_infos[index].id : 0;
    // The id is copied into the lambda, since the window may be handed over after this method has
    // returned.
    itemInfoWindow.use(
        [item_id](Ref<GachaLineupItemInfoWindow> window) { window->openItemInfo(item_id); });
    return true;
  }
  if (!window) return false;
  window->close_end_cb = bind(this, &EvoFusion::OnCloseCardInfo);
  window->set(CardInfoWindow::TableCard{.card_id = need, .fame = 1});
  window->open({.decidebtn_type = CardInfoWindow::DECIDEBTN_TYPE::HOWTO_SINGLE,
                .is_use_protect_btn = false});
  return true;
}

// A sphere or buddy in a material slot shows in its own view: the one put there, or else the one
// asked for.
bool EvoFusion::OpenMaterialSphrInfo(int32_t index) {
  // The view is shared, so the closing handler is renewed for each opening. The index is checked
  // against the slots alone; the list of required ids may be shorter, and requiredMaterial then
  // gives 0.
  const CardFusionDataPool& selection = pool();
  if (index < 0 || index >= std::ssize(selection.evoMaterialUniqueIDArray())) return false;
  const Ref<ui::sphrinfo::SphrInfoScene> sphere = ui::sphrinfo::SphrInfoScene::getInstance();
  if (!sphere) return false;
  sphere->onClose.removeAll(this);
  sphere->onClose += bind(this, &EvoFusion::OnCloseCardInfo);
  if (const int64_t uniqid = selection.evoMaterialUniqueIDArray()[index]; uniqid != 0) {
    sphere->Open(uniqid);
    sphere->SetVisibleDecideBtn(false);
  } else {
    sphere->OpenFromSphrID(requiredMaterial(index));
  }
  return true;
}

// The buddy's counterpart of OpenMaterialSphrInfo, with the same order of bounds check, handler
// and opening.
bool EvoFusion::OpenMaterialBuddyInfo(int32_t index) {
  const CardFusionDataPool& selection = pool();
  if (index < 0 || index >= std::ssize(selection.evoMaterialUniqueIDArray())) return false;
  const Ref<ui::buddyinfo::BuddyInfoScene> buddy = ui::buddyinfo::BuddyInfoScene::getInstance();
  if (!buddy) return false;
  buddy->onClose.removeAll(this);
  buddy->onClose += bind(this, &EvoFusion::OnCloseCardInfo);
  if (const int64_t uniqid = selection.evoMaterialUniqueIDArray()[index]; uniqid != 0) {
    // A material's view offers no choice of its own.
    buddy->Open(uniqid);
    buddy->SetVisibleDecideBtn(false);
  } else {
    buddy->OpenFromBuddyID(requiredMaterial(index));
  }
  return true;
}

// The player may have locked, released or changed the shown item.
void EvoFusion::OnCloseCardInfo() {
  // The sphere and buddy views are shared instances. A handler left on them would also run at
  // closings that this screen had no part in.
  if (pool().IsBaseBuddy()) {
    if (const auto buddy = ui::buddyinfo::BuddyInfoScene::getInstance())
      buddy->onClose.removeAll(this);
  } else if (pool().IsBaseSphere()) {
    if (const auto sphere = ui::sphrinfo::SphrInfoScene::getInstance())
      sphere->onClose.removeAll(this);
  }
  fusionUI.UpdateBaseAndMaterialUI();
}

void EvoFusion::OpenHowToGetCardInventory() {
  if (gameMgr().how_to_info_id == 0) return;
  OpenHowToGetInventory(gameMgr().how_to_info_id);
  fusionUI.Close(false);
}

void EvoFusion::OpenHowToGetInventory(int32_t cardid) {
  CardInventorySettings& list = settings();
  list.inventoryStateKind = InventoryStateKind::HowToGetCardSelect;
  list.set_selectableNum(1);
  list.SetCardSelectedID(pool().evoBaseUniqueIDArray(), pool().evoMaterialSelectCardIDArray());
  list.currentViewMode = InventoryViewMode::Normal;
  // The warehouse is shown only when the box has no copy of the card and the warehouse has one.
  // With copies in both, or in neither, the view stays Normal.
  if (!cardMgr().GetCardInfo(cardid) && warehouseMgr().GetCardInfo(cardid)) {
    list.currentViewMode = InventoryViewMode::Warehouse;
  }
  SetInventoryMenuEvents();
  PlayOutAnimation(false);
  fusionUI.CloseMenuTitle();
  cardInventory->Open();
  RestartScript();
}

void EvoFusion::MoveTopAndFusionUIUpdate() {
  // Returning from the inventory comes before the update, so the full refresh is the last to draw
  // the screen. Both wait until the skill texts are ready.
  CacheSkillParameters(bind(this, [this] {
    moveTop();
    FusionUIUpdate();
  }));
}

void EvoFusion::moveTop() {
  if (cardInventory && cardInventory->IsOpen) OnBackInventory();
}

// Also true before PretreatScene has set the inventory, as there is nothing to go back from.
bool EvoFusion::IsTop() const { return !(cardInventory && cardInventory->IsOpen); }

void EvoFusion::FusionUIUpdate() {
  const auto card = cardMgr().GetCardInfoFromUniqID(pool().evoBaseUniqueID());
  // The required materials depend on both the base and the chosen evolution, so they are looked up
  // again before UpdateUI draws them. Without a card in the box, cardid 0 is looked up.
  pool().set_evoMaterialCardIDArray(CardUtility::GetEvolutionMaterialCardIDs(
      card ? card->cardid : 0, pool().selectEvoFutureIndex));
  fusionUI.UpdateUI(true, true);
}

int64_t EvoFusion::GetBaseUniqueID() const { return pool().evoBaseUniqueID(); }

// An id that the card table doesn't know is not new, even though the album has no entry for it.
bool EvoFusion::isNewCardID(int32_t cardid) const {
  return !cardCollectionList.contains(cardid) &&
         CardDataContainer::Instance()->getCardCsvData(cardid) != nullptr;
}

// The side menu of the screen hides while the global menu is open.
void EvoFusion::SetFusionMenuEvents() {
  if (!mainMenu) return;
  // The menu has one callback of each kind, and assigning replaces the former. Call this whenever
  // the fusion view takes over from the inventory, or the menu would go on driving the inventory's
  // side menu.
  mainMenu->menu_open_callback = bind(this, [this] { fusionUI.CloseFusionMenu(); });
  mainMenu->menu_close_callback = bind(this, [this] { fusionUI.OpenFusionMenu(); });
}

// The counterpart of SetFusionMenuEvents for the time the inventory is open. The scene change
// callback is left alone by both.
void EvoFusion::SetInventoryMenuEvents() {
  if (!mainMenu) return;
  mainMenu->menu_open_callback = bind(this, [this] { cardInventory->CloseInventoryMenu(); });
  mainMenu->menu_close_callback = bind(this, [this] { cardInventory->OpenInventoryMenu(); });
}

// Clears the scene change callback too. The menu is a shared instance, and without this it would
// go on holding callbacks bound to this screen after leaving it.
void EvoFusion::ResetMainMenuEvents() {
  if (!mainMenu) return;
  mainMenu->menu_open_callback = {};
  mainMenu->menu_close_callback = {};
  mainMenu->menu_scene_change_callback = {};
}

void EvoFusion::RestartScript() {
  if (evoFusionScriptor) evoFusionScriptor->pause(false);
}

void EvoFusion::CacheSkillParameterIfIsSelectingSkillView(StateKind kind, Action callback) {
  CardInventorySettings::CacheSkillParameterIfIsSelectingSkillView(kind, Ref<Component>(this),
                                                                   std::move(callback));
}

void EvoFusion::SceneChangeProcess() {
  ResetMainMenuEvents();
  PlayOutAnimation(false);
}

// The first of the card info window, the sphere view and the inventory that is open takes the key.
// The info views are asked before the inventory, so that back closes the view and not the list.
// With none of them open, the key leads home.
void EvoFusion::notifyBack() {
  if (const Ref<CardInfoWindow> window = CardInfoWindow::getInstance();
      window && window->isOpen()) {
    return window->notifyBack();
  }
  const Ref<ui::sphrinfo::SphrInfoScene> sphere = ui::sphrinfo::SphrInfoScene::getInstance();
  if (sphere && sphere->isOpen()) return sphere->notifyBack();
  if (cardInventory && cardInventory->IsOpen) return OnBackInventory();
  OnHomeBackButton(nullptr);
}

void EvoFusion::OnHomeBackButton(Ref<SceneObject>) {
  ResetMainMenuEvents();
  PlayOutAnimation(false);
  sceneMgr().setNextSceneID(SCENE_HOME);
}

// The selection lives on into the result scene and back, and no further.
void EvoFusion::FinalizeScene() {
  // The settings and the pool go together, since both describe the same choice: IsChangedBaseCard
  // compares the list of one with the base of the other.
  if (CardInventorySettings::getInstance()) CardInventorySettings::delete_();
  if (CardFusionDataPool::getInstance()) CardFusionDataPool::delete_();
}

void EvoFusion::onDestroyed() {
  // No inventory will open any more to resume a paused script, so it is resumed here.
  RestartScript();
  // The id is cleared only when the flag asks for it, and only while GameMgr still exists, since
  // it may be gone before this screen is.
  if (isHowToInfoIDReset && GameMgr::getInstance()) gameMgr().how_to_info_id = 0;
  const auto next = sceneMgr().next_scene_id();
  // Going to this same scene again or to the result scene keeps the selection, because both
  // continue with it. Any other target drops it.
  if (next != SCENE_CARDEVOFUSION && next != SCENE_CARDFUSIONRESULT) {
    FinalizeScene();
  }
  // The exchange empties the member before the object is destroyed, so the member doesn't go on
  // naming a panel that is on its way out.
  if (burstSkillInfoPanel) destroy(std::exchange(burstSkillInfoPanel, nullptr)->object());
  ResetMainMenuEvents();
  fusionUI.Release();
  FusionSceneBase::onDestroyed();
}

// Meant for sphere and buddy bases: a card base would fall through to the buddy list's index.
// OnFusionButton therefore calls it only after checking the type.
int32_t EvoFusion::pickedMaterialIndex() const {
  return pool().IsBaseSphere() ? fusionUI.GetSphereMaretialIndex()
                               : fusionUI.GetBuddyMaretialIndex();
}

void EvoFusion::OnFusionButton(Ref<SceneObject>) {
  if (!fusionUI.IsFusionable()) return;
  const CardFusionDataPool& selection = pool();
  using Check = CardChecker::CheckType;
  // A sphere or buddy is checked against the one material picked in its list, while a card is
  // checked against all of its slots together.
  if (selection.IsBaseSphere() || selection.IsBaseBuddy()) {
    const int32_t i = pickedMaterialIndex();
    // Gives 0 for an index outside the list, so the check below still receives exactly one entry
    // in each list.
    const auto entry = [i](const auto& list) {
      return i >= 0 && i < std::ssize(list) ? list[i] : 0;
    };
    const std::vector<int64_t> uniqids = {entry(selection.evoMaterialUniqueIDArray())};
    const std::vector<int32_t> ids = {entry(selection.evoMaterialSelectCardIDArray())};
    const std::vector<bool> flags = {i == 0};
    warningList = CardChecker::CheckCardUseWarning(
        {Check::Level, Check::UseDeck, Check::LimitCount}, uniqids, ids,
        selection.IsBaseSphere() ? flags : std::vector<bool>{},
        selection.IsBaseBuddy() ? flags : std::vector<bool>{});
  } else {
    warningList = CardChecker::CheckCardUseWarning({Check::EvoOverFame, Check::UseDeck},
                                                   selection.evoMaterialUniqueIDArray(),
                                                   selection.evoMaterialCardIDArray(), {}, {});
  }
  // Deck use is asked about first. The OK of that window resumes at CheckFameWarning, which reads
  // the same warningList, so the list must keep its contents until the questions are over.
  if (has(warningList, WarningType::UseDeck)) return OpenDeckCardUseCautionWindow();
  // A base that isn't a card in the box has no evolutions to compare, so the two questions below
  // don't apply to it.
  if (!cardMgr().GetCardInfoFromUniqID(selection.evoBaseUniqueID())) return CheckFameWarning();
  const auto row = baseEvolutions();
  const auto evolution = chosenEvolution();
  const auto hasType = [&](EVOLUTION_TYPE type) {
    return row && std::ranges::count(row->evo_infos, type, &CardEvoCsvData::EvoInfo::type) > 0;
  };
  const auto confirm = bind(this, &EvoFusion::OpenConfirmWindow);
  // Asked only when the base could take a NORMAL or GOD evolution instead. With {NORMAL, LIMIT}
  // and the second chosen the question opens; with {LIMIT} alone it doesn't.
  if (evolution && evolution->type == EVOLUTION_TYPE::LIMIT &&
      (hasType(EVOLUTION_TYPE::NORMAL) || hasType(EVOLUTION_TYPE::GOD))) {
    return twoButtons(text(StrTable::CARD_FUSION, 30, 0), text(StrTable::CARD_FUSION, 30, 1),
                      confirm);
  }
  // hasType is false without a row, so the row can be read after it. The question names the
  // attribute of the chosen form's normal skill, and attribute 0 is used when the form or its
  // skill has no table entry.
  if (evolution && hasType(EVOLUTION_TYPE::KNIGHTS) && row->evo_infos.size() >= 2) {
    const auto target = CardDataContainer::Instance()->getCardCsvData(evolution->cardid);
    const auto skill =
        target ? SkillDataContainer::Instance()->getPlayerSkillCsvData(target->GetNormalSkillID())
               : nullptr;
    const int32_t attr = skill ? toInt(skill->attr) : 0;
    return twoButtons(
        text(StrTable::CARD_FUSION, 30, 2),
        StrTable::format(StrTable::CARD_FUSION, 30, 3, text(StrTable::COMMON, 1006, attr)),
        confirm);
  }
  CheckFameWarning();
}

// Lists the materials of the base's own kind that stand in a deck, from every slot: the spheres of
// a sphere, the buddies of a buddy, the cards of a card.
void EvoFusion::OpenDeckCardUseCautionWindow() {
  using DeckCheck = ui::card::DeckCardUseCheckWindow;
  const CardFusionDataPool& selection = pool();
  // The deck test is a parameter because each kind of item has its own lookup. The ids keep the
  // order of their slots.
  const auto standing = [&selection](auto in_deck) {
    std::vector<int64_t> uniqids;
    std::ranges::copy_if(selection.evoMaterialUniqueIDArray(), std::back_inserter(uniqids),
                         in_deck);
    return uniqids;
  };
  card_inve::DeckUseQuestion request;
  if (selection.IsBaseSphere()) {
    request = {.mode = DeckCheck::OpenMode::SphereMaterial,
               .spheres = standing([](int64_t id) { return cardMgr().isUseSphereDeck(id); })};
  } else if (selection.IsBaseBuddy()) {
    request = {.mode = DeckCheck::OpenMode::BuddyMaterial,
               .buddies = standing([](int64_t id) { return cardMgr().isUseBuddyDeck(id); })};
  } else {
    request = {.mode = DeckCheck::OpenMode::Material,
               .cards = standing([](int64_t id) { return cardMgr().isUseCard(id, 0); })};
  }
  showDeckUseWindow(std::move(request), &EvoFusion::OnDeckCardUseCautionWindowOk,
                    &EvoFusion::OnDeckCardUseCautionWindowNo);
}

// This one window serves both the deck question and the confirmation of a god evolution, so its
// handlers are added for each opening. The matching Cancel method must take the same ones off
// again, or the next question would be answered by the old handlers too.
void EvoFusion::showDeckUseWindow(card_inve::DeckUseQuestion request, void (EvoFusion::*on_ok)(),
                                  void (EvoFusion::*on_no)()) {
  deckUseCheckWindow.use(
      bind(this, [this, request, on_ok, on_no](Ref<ui::card::DeckCardUseCheckWindow> window) {
        // The back key answers as the right button does.
        window->onLeftButtonFunc += bind(this, on_ok);
        window->onRightButtonFunc += bind(this, on_no);
        window->notifyBackFunc += bind(this, on_no);
        // Shown only after the handlers are in place, so that no answer can arrive before them.
        card_inve::showDeckUse(*window, request);
      }));
}

void EvoFusion::closeDeckUseWindow() {
  if (const auto window = deckUseCheckWindow.get()) window->Close();
}

void EvoFusion::OnDeckCardUseCautionWindowOk() {
  closeDeckUseWindow();
  // Must come before CheckFameWarning, which can lead on to OpenConfirmWindow and add other
  // handlers to this same window. If these were still there, one press of OK would run both.
  CancelDeckCardUseCautionButtonEvents();
  CheckFameWarning();
}

void EvoFusion::OnDeckCardUseCautionWindowNo() {
  closeDeckUseWindow();
  CancelDeckCardUseCautionButtonEvents();
}

// Removes exactly the methods that the deck question added, leaving handlers of the confirmation
// alone. The refusal was added to two events, so it is taken off both.
void EvoFusion::CancelDeckCardUseCautionButtonEvents() {
  if (const auto window = deckUseCheckWindow.get()) {
    window->onLeftButtonFunc.remove(this, &EvoFusion::OnDeckCardUseCautionWindowOk);
    window->onRightButtonFunc.remove(this, &EvoFusion::OnDeckCardUseCautionWindowNo);
    window->notifyBackFunc.remove(this, &EvoFusion::OnDeckCardUseCautionWindowNo);
  }
}

void EvoFusion::OnEvoFusionConfirmOkButton() {
  fusionUI.SendFusionInfo();
  closeDeckUseWindow();
  CancelEvoFusionConfirmButtonEvents();
}

void EvoFusion::OnEvoFusionConfirmNoButton() {
  closeDeckUseWindow();
  CancelEvoFusionConfirmButtonEvents();
}

// Mirrors the three additions in showDeckUseWindow for the confirmation's pair of methods; a
// change there has to be repeated here.
void EvoFusion::CancelEvoFusionConfirmButtonEvents() {
  if (const auto window = deckUseCheckWindow.get()) {
    window->onLeftButtonFunc.remove(this, &EvoFusion::OnEvoFusionConfirmOkButton);
    window->onRightButtonFunc.remove(this, &EvoFusion::OnEvoFusionConfirmNoButton);
    window->notifyBackFunc.remove(this, &EvoFusion::OnEvoFusionConfirmNoButton);
  }
}

// Lists each material card that holds more fame than its slot takes, before and after.
void EvoFusion::CheckFameWarning() {
  if (!has(warningList, WarningType::EvoOverFame)) return CheckOtherWarning();
  // Without a chosen evolution the list of needs is empty, and so are the rows.
  const auto evolution = chosenEvolution();
  FameRows rows = fameRows(evolution ? evolution->mat_infos : CardUtility::MatInfos{},
                           pool().evoMaterialUniqueIDArray());
  // The rows are worked out now and moved into the callback, so the window shows the materials as
  // they were at the press, even if it is handed over later.
  overFameConfirmWindow.use(bind(
      this, [this, rows = std::move(rows)](Ref<ui::fusion::EvoFusionFameConfirmWindow> window) {
        window->onLeftButtonFunc += bind(this, &EvoFusion::OnOverFameConfirmWindowOk);
        window->onRightButtonFunc += bind(this, &EvoFusion::OnOverFameConfirmWindowNo);
        window->notifyBackFunc += bind(this, &EvoFusion::OnOverFameConfirmWindowNo);
        window->SetDeckCardUniqIds(rows.need_fame, rows.uniqids);
        window->Open();
      }));
}

// Each card is paired with the fame of its own slot's entry: a slot without a card, or an entry
// that asks no fame, would otherwise shift every pair after it.
EvoFusion::FameRows EvoFusion::fameRows(const CardUtility::MatInfos& needs,
                                        const std::vector<int64_t>& material_uniqids) {
  FameRows rows;
  // Only slots present in both lists can be paired. Fames {3, 0, 2} with cards {11, 12, 13} give
  // {3, 2} and {11, 13}: the middle slot drops out of both lists, and 13 stays with its 2.
  const size_t slots = std::min(needs.size(), material_uniqids.size());
  for (size_t slot = 0; slot < slots; ++slot) {
    if (needs[slot].fame == 0 || material_uniqids[slot] == 0) continue;
    rows.need_fame.push_back(needs[slot].fame);
    rows.uniqids.push_back(material_uniqids[slot]);
  }
  return rows;
}

void EvoFusion::OnOverFameConfirmWindowOk() {
  if (const auto window = overFameConfirmWindow.get()) window->Close();
  // The handlers are added anew at each opening, so they have to go on both answers, or a second
  // opening would run each of them twice.
  CancelOverFameConfirmWindowButtonEvents();
  CheckOtherWarning();
}

void EvoFusion::OnOverFameConfirmWindowNo() {
  if (const auto window = overFameConfirmWindow.get()) window->Close();
  CancelOverFameConfirmWindowButtonEvents();
}

void EvoFusion::CancelOverFameConfirmWindowButtonEvents() {
  if (const auto window = overFameConfirmWindow.get()) {
    // Only the fame question adds handlers of this screen to this window, so all of them can go at
    // once, where the shared deck window has to name its methods.
    window->onLeftButtonFunc.removeAll(this);
    window->onRightButtonFunc.removeAll(this);
    window->notifyBackFunc.removeAll(this);
  }
}

void EvoFusion::CheckOtherWarning() {
  // Fame and deck use have had their own windows by now, so they don't call for another one by
  // themselves. A list with only UseDeck goes straight to OpenConfirmWindow. When some other
  // warning is present, the text is made from the whole list.
  const bool other = std::ranges::any_of(warningList, [](WarningType type) {
    return type != WarningType::EvoOverFame && type != WarningType::UseDeck;
  });
  if (other) return OpenCautionWindow(fusionUI.CreateWarningText(warningList));
  OpenConfirmWindow();
}

void EvoFusion::OpenCautionWindow(const std::string& caution) {
  DialogMgr::Instance()->openTwoBtnScrollDialog(
      text(StrTable::CARD_FUSION, 1, 1), StrTable::convTag(caution), text(StrTable::COMMON, 0, 0),
      text(StrTable::COMMON, 0, 10), bind(this, &EvoFusion::OnCautionWindowOk));
}

// The last step before sending. A buddy with an overlimit item and a card's god evolution each ask
// once more; everything else is sent without a further question.
void EvoFusion::OpenConfirmWindow() {
  const CardFusionDataPool& selection = pool();
  if (selection.IsBaseBuddy()) {
    const auto buddy = cardMgr().GetBuddyInfoFromUniqID(selection.evoBaseUniqueID());
    const auto row =
        buddy ? BuddyDataContainer::Instance()->getBuddyCsvData(buddy->buddyid) : nullptr;
    if (row && row->overlimit_item != 0) {
      return DialogMgr::Instance()->openTwoBtnScrollDialog(
          text(StrTable::CARD_FUSION, 1, 1), text(StrTable::CARD_FUSION, 30, 12),
          text(StrTable::COMMON, 0, 0), text(StrTable::COMMON, 0, 10),
          bind(this, &EvoFusion::OnBuddyOverLimitConfirmOKButton));
    }
    // Buddies end here, because chosenEvolution reads the evolution table of cards.
    return fusionUI.SendFusionInfo();
  }
  const auto evolution = chosenEvolution();
  if (evolution && evolution->type == EVOLUTION_TYPE::GOD) {
    using DeckCheck = ui::card::DeckCardUseCheckWindow;
    card_inve::DeckUseQuestion request{.mode = DeckCheck::OpenMode::EvoMaterial,
                                       .title = text(StrTable::COMMON, 0, 13)};
    // Empty slots hold 0 and are left out: {11, 0, 13} lists 11 and 13.
    std::ranges::copy_if(selection.evoMaterialUniqueIDArray(), std::back_inserter(request.cards),
                         [](int64_t uniqid) { return uniqid != 0; });
    return showDeckUseWindow(std::move(request), &EvoFusion::OnEvoFusionConfirmOkButton,
                             &EvoFusion::OnEvoFusionConfirmNoButton);
  }
  fusionUI.SendFusionInfo();
}
