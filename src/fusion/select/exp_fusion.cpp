/*
 * Runs the scene where the player picks a base and materials for an experience fusion, and
 * switches between the fusion layout and the card inventory. The selection lives in the shared
 * CardFusionDataPool: the info windows' close handlers drop locked materials from it, and the
 * fusion UI draws and sends what it holds. onCreate wires the parts, PostStart fetches the data,
 * and PretreatScene then hooks up menu and inventory and opens the layout. Opening the inventory
 * plays the layout out, and backToTop reverses that. A press on the fusion button passes the
 * fusion check, the deck question and the other warnings before fusionUI sends the request.
 */
#include "fusion/select/exp_fusion.h"

#include "app/scene/simple_scene_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/list/card_inventory_settings.h"
#include "cards/rules/card_utility.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/inventory/card_inventory.h"
#include "collection/inventory/deck_use_ask.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "script/scriptor.h"
#include "shared/global/const.h"
#include "shared/global/scene_id.h"
#include "shared/text/str_table.h"
#include "story/tutorial/tutorial_mgr.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/parts/menu/menu.h"

REGISTER_COMPONENT(ExpFusion);
REGISTER_COMPONENT(ExpFusionBaseSlot);
REGISTER_COMPONENT(ExpFusionMaterialSlot);

using ui::buddyinfo::BuddyInfoScene;

namespace {

using card::CardChecker;
using card::WarningType;
using card_inve::CardInventory;
using card_inve::InventoryStateKind;
using card_inve::InventoryViewMode;
using fusion::CardFusionDataPool;
using ui::cardinfo::CardInfoWindow;
using ui::sphrinfo::SphrInfoScene;
using BASE_TYPE = CardFusionDataPool::BASE_TYPE;
using SelectedData = CardInventorySettings::SelectedData;

constexpr int32_t BaseSelectableNum = 1;

// FinalizeScene deletes both singletons, so a reference taken from these accessors must not be
// kept beyond the call that asked for it.
CardInventorySettings& settings() { return *CardInventorySettings::Instance(); }
CardFusionDataPool& pool() { return *CardFusionDataPool::Instance(); }

std::string text(StrTable::MAIN_ID main, int32_t sub, int32_t id) {
  return StrTable::getString(main, sub, id);
}

// Gives T{}, that is 0 for the id lists, when the index is negative or past the end. A base
// request fills uniqueIds alone, so index 0 yields the base's unique id and 0 for the card, sphere
// and buddy ids.
template <class T>
T elementOr0(const std::vector<T>& values, int32_t index) {
  return index >= 0 && index < std::ssize(values) ? values[static_cast<size_t>(index)] : T{};
}

Ref<CardInfoWindow> cardInfoWindow() { return CardInfoWindow::getInstance(); }

// Each list takes every material that stands in a deck of its kind, in the materials' order.
card_inve::DeckUseQuestion deckUseRequest(const std::vector<int64_t>& uniqids,
                                          ui::card::DeckCardUseCheckWindow::OpenMode mode) {
  card_inve::DeckUseQuestion request{.mode = mode};
  std::ranges::copy_if(uniqids, std::back_inserter(request.cards),
                       [](int64_t uniqid) { return cardMgr().isUseCard(uniqid, 0); });
  std::ranges::copy_if(uniqids, std::back_inserter(request.spheres),
                       [](int64_t uniqid) { return cardMgr().isUseSphereDeck(uniqid); });
  std::ranges::copy_if(uniqids, std::back_inserter(request.buddies),
                       [](int64_t uniqid) { return cardMgr().isUseBuddyDeck(uniqid); });
  return request;
}

}  // namespace

// The inventory brings the card, sphere and buddy views with it.
void ExpFusion::registAddScenes() {
  SceneBaseBehaviour::registAddScenes();
  m_addscene_list.emplace_back(Global::SCENE_CARDINVENTORY_NAME, true);
}

void ExpFusion::onCreate() {
  FusionSceneBase::onCreate();
  // fusionUI is no component and has no bound fields of its own, so the parts bound on this scene
  // are handed over here, before PretreatScene initializes and opens it.
  fusionUI.commonUI.bindParts({.sideButtonAnimation = m_side_buttons,
                               .moneyAnimation = m_money_anim,
                               .backButtonAnimation = m_back_anim,
                               .fusionStartButton = m_fusion_button});
  fusionUI.baseSelectAnimation = m_base_select_anim;
  fusionUI.fameDispAnimation = m_fame_anim;
  fusionUI.baseCardUpdater = m_base_card;
  fusionUI.materialUpdater = m_materials;
  fusionUI.expUpdater = m_exp;
  fusionUI.moneyUpdater = m_money;
  fusionUI.fameUpdater = m_fame;
  fusionUI.baseSlot = m_base_slot;

  CardFusionDataPool& selection = pool();
  // A page value other than 0 is the unique id of a base chosen before the scene opened, and it
  // replaces the base in the pool. With 0 the pool stays as it is, so a base kept after a fusion
  // is still selected on return from the result scene.
  if (const int64_t page_base = sceneMgr().page_data(); page_base != 0) {
    selection.ClearExpBaseArray();
    selection.set_expBaseUniqueIDArray({page_base});
    // When the second page value maps to no base type, the type already in the pool stays.
    if (const auto type = fusion::baseTypeOfPage(sceneMgr().page_data2()))
      selection.set_baseType(*type);
  }
  if (m_base_slot) {
    m_base_slot->m_click_callback += bind(this, &ExpFusion::OnBaseSelectButton);
    m_base_slot->m_long_press_callback += bind(this, &ExpFusion::OpenBaseCardInfo);
  }
  expFusionScriptor = runPausableScript(TUTORIAL_FLAG::EXPFUSION);
  // Made now, so that the fusion button finds it; a press before it is there waits for it.
  deckUseCheckWindow.prepare();
}

// Lets the script park itself: its ScriptPause signal pauses it until RestartScript resumes it,
// which happens when the inventory opens, when its view mode changes or when the scene is
// destroyed. The result is null when the manager starts no script for the flag, so users of the
// stored pointers test them.
Ptr<Scriptor> ExpFusion::runPausableScript(TUTORIAL_FLAG flag) {
  Ptr<Scriptor> script = tutorial::TutorialMgr::Instance()->runScript(flag);
  if (script) {
    script->AddSignalFunc("ScriptPause", [](ScriptorBase& each) { each.pause(true); });
  }
  return script;
}

Routine ExpFusion::PostStart() {
  // Spheres and buddies are requested along with the cards because each of the three kinds can
  // serve as base or material.
  co_await cardMgr().CardShowSend({.is_send_sphr_show = true, .is_send_buddy_show = true});
  co_await cardMgr().CardCategoryGetSend();
  co_await cardMgr().DeckLimitCardFilterSend({});
  TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_Cmn01", "Bg_Deck00/Bg_Deck00", this);
  co_await PretreatScene();
}

Routine ExpFusion::PretreatScene() {
  co_await cardMgr().requestsDone();
  co_await cardMgr().AutoFusionShowSend();
  mainMenu = menu::Menu::Instance();
  // The menu may be null; the two functions that set its open and close callbacks return early in
  // that case.
  if (mainMenu) mainMenu->menu_scene_change_callback = bind(this, &ExpFusion::SceneChangeProcess);
  SetFusionMenuEvents();
  fusionUI.Initialize();
  cardInventory = CardInventory::Instance();
  cardInventory->Initialize();
  cardInventory->OnInventoryDecisionFunc += bind(this, &ExpFusion::OnDecisionInventory);
  cardInventory->OnInventoryBackFunc += bind(this, &ExpFusion::OnBackInventory);
  // One base is all that can be chosen, so a tap on an item of the base list already counts as the
  // decision. For the material kinds this handler does nothing and the choice waits for
  // OnInventoryDecisionFunc.
  cardInventory->OnClickInventoryItemFunc += bind(this, [this](int32_t) {
    if (cardInventory->CurrentInventoryStateKind() == InventoryStateKind::ExpBaseSelect) {
      OnDecisionInventory();
    }
  });
  cardInventory->OnChangeInventoryViewModeFunc += bind(this, &ExpFusion::OnChangeInventoryViewMode);
  // Opening comes last, when the menu and inventory handlers are in place, because the slots
  // become usable once the layout is open.
  fusionUI.Open();
}

// Close sets IsOpen to false at once, so a second call does nothing. Leaving the scene from the
// inventory, for example, does not play the layout out again, since OpenInventory has already
// closed it.
void ExpFusion::PlayOutAnimation(bool is_scene_change) {
  if (fusionUI.IsOpen()) fusionUI.Close(is_scene_change);
}

// Refuses while the layout is still animating in, as IsOpen turns true after the clip has ended,
// and while an info view covers it. A view without an instance counts as closed.
bool ExpFusion::CanOpenInventory() const {
  if (!fusionUI.IsOpen()) return false;
  const Ref<CardInfoWindow> info = cardInfoWindow();
  const Ref<SphrInfoScene> sphere = SphrInfoScene::getInstance();
  const Ref<BuddyInfoScene> buddy = BuddyInfoScene::getInstance();
  return !(info && info->isOpen()) && !(sphere && sphere->isOpen()) && !(buddy && buddy->isOpen());
}

void ExpFusion::OnBaseSelectButton(int32_t index) {
  if (!CanOpenInventory()) return;
  // The current base goes in as the selected entry. The card, sphere and buddy id lists stay empty
  // because the base is known by its unique id alone.
  requestInventory({.kind = InventoryStateKind::ExpBaseSelect,
                    .selectableNum = BaseSelectableNum,
                    .uniqueIds = pool().expBaseUniqueIDArray(),
                    .tutorialFlag = TUTORIAL_FLAG::EXPFUSION_BASESELECT,
                    .select_index = index});
}

void ExpFusion::OnMaterialSelectButton(int32_t index) {
  if (!CanOpenInventory()) return;
  const CardFusionDataPool& selection = pool();
  StateKind kind = InventoryStateKind::ExpMaterialSelect;
  // The list's kind follows what is already chosen, with spheres tested before buddies. A base
  // type counts just when a base is set, but a material is enough by itself: with no base and one
  // sphere among the materials, the sphere list opens.
  if ((selection.IsBaseSphere() && selection.expBaseUniqueID() != 0) ||
      selection.IsExistMaterialSphere()) {
    kind = InventoryStateKind::SphereExpMaterialSelect;
  } else if ((selection.IsBaseBuddy() && selection.expBaseUniqueID() != 0) ||
             selection.IsExistMaterialBuddy()) {
    kind = InventoryStateKind::BuddyExpMaterialSelect;
  }
  InventoryRequest request{.kind = kind,
                           .selectableNum = selection.IsBaseSphere()
                                                ? Const::SPHR_FUSION_ADD_SPHR_MAX
                                                : Const::CARD_FUSION_ADD_CARD_MAX,
                           .tutorialFlag = TUTORIAL_FLAG::EXPFUSION_MATERIALSELECT,
                           .select_index = index};
  // The four lists run in parallel, so each material adds to all of them, with 0 as the unique id
  // of a stacked card. An owned card 7 of card id 12 followed by a stacked card 30 gives uniqueIds
  // {7, 0} and cardIds {12, 30}. OpenInventory reads all four at the same select_index and would
  // mix materials up if one list skipped an entry.
  for (const SelectedData& each : selection.expMaterialList()) {
    request.uniqueIds.push_back(each.uniqID);
    request.cardIds.push_back(each.cardID());
    request.sphrIds.push_back(each.sphrID());
    request.buddyIds.push_back(each.buddyID());
  }
  requestInventory(std::move(request));
}

void ExpFusion::requestInventory(InventoryRequest request) {
  const StateKind kind = request.kind;
  // The lambda holds its own copy of the request because the callback may run after this function
  // has returned, once the skill texts are computed.
  CacheSkillParameterIfIsSelectingSkillView(
      kind, bind(this, [this, request] { OpenInventoryAndRunTutorial(request); }));
}

void ExpFusion::CacheSkillParameterIfIsSelectingSkillView(StateKind kind, Action callback) {
  CardInventorySettings::CacheSkillParameterIfIsSelectingSkillView(kind, Ref<Component>(this),
                                                                   std::move(callback));
}

void ExpFusion::OpenInventoryAndRunTutorial(const InventoryRequest& request) {
  // OpenInventory ends with RestartScript, which resumes the scene's script and the last selection
  // script. The new script is therefore started and stored afterwards; in the other order its own
  // pause would be lifted at once.
  OpenInventory(request.kind, request.selectableNum, request.uniqueIds, request.cardIds,
                request.sphrIds, request.buddyIds, request.select_index);
  materialSelectScriptor = runPausableScript(request.tutorialFlag);
}

void ExpFusion::OpenInventory(StateKind inventory_mode, int32_t selectable_num,
                              std::vector<int64_t> selected_uid_ary,
                              std::vector<int32_t> selected_cardid_ary,
                              std::vector<int32_t> selected_sphrid_ary,
                              std::vector<int32_t> selected_buddyid_ary, int32_t select_index) {
  CardInventorySettings& list = settings();
  // Kind, view mode, limit and selection all go into the shared settings before
  // cardInventory->Open, so the list finds them complete when it opens.
  list.inventoryStateKind = inventory_mode;
  // The base list and the sphere material list return to the sphere view when the last selected
  // entry was a sphere, and otherwise keep the view mode they find. The other kinds go back to the
  // normal view, so a sphere view left from an earlier visit does not carry over.
  if (inventory_mode == InventoryStateKind::ExpBaseSelect ||
      inventory_mode == InventoryStateKind::SphereExpMaterialSelect) {
    if (list.lastSelectData.uniqID != 0 && list.lastSelectData.isSphere()) {
      list.currentViewMode = InventoryViewMode::Sphere;
    }
  } else {
    list.currentViewMode = InventoryViewMode::Normal;
  }
  list.set_selectableNum(selectable_num);
  list.SetSelectedID(selected_uid_ary, selected_cardid_ary, selected_sphrid_ary,
                     selected_buddyid_ary);
  // From here on the main menu has to move the inventory's menu instead of the layout's, so the
  // callbacks change over before the layout plays out.
  SetInventoryMenuEvents();
  PlayOutAnimation(false);
  fusionUI.CloseMenuTitle();
  cardInventory->Open(elementOr0(selected_uid_ary, select_index),
                      elementOr0(selected_cardid_ary, select_index),
                      elementOr0(selected_sphrid_ary, select_index),
                      elementOr0(selected_buddyid_ary, select_index));
  // Resumes scripts that paused themselves to wait for the player to open the list.
  RestartScript();
}

void ExpFusion::OnDecisionInventory() {
  // A decision made while the list is in its card moving state does not concern the fusion
  // selection, so the inventory stays open and nothing is applied.
  if (cardInventory->CurrentInventoryStateKind() == InventoryStateKind::CardMoveSelect) return;
  // The choice must be applied before backToTop, which filters the pool's materials and redraws
  // the layout from them.
  ApplyInventorySelectInfo();
  backToTop();
}

// Going back applies nothing, so the selection from before the inventory opened stays, apart from
// materials that were locked meanwhile.
void ExpFusion::OnBackInventory() { backToTop(); }

void ExpFusion::backToTop() {
  // Cards can be locked while the inventory is open, so the materials are filtered before UpdateUI
  // shows and prices them.
  CheckSelectLockCard();
  cardInventory->Close();
  PlayInAnimation();
  fusionUI.OpenMenuTitle();
  // PlayInAnimation updates the UI again when its clip ends; this earlier call makes the new
  // selection visible while the clip still plays.
  fusionUI.UpdateUI();
  fusionUI.UpdateCardRenderer();
  SetFusionMenuEvents();
}

void ExpFusion::CheckSelectLockCard() {
  auto& list = pool().expMaterialList();
  // The card id goes along with the unique id because a stacked card has 0 as its unique id. An
  // entry whose record is not found stays in the list, here and in the sphere pass below.
  std::erase_if(list, [](const SelectedData& each) {
    if (!each.isCard()) return false;
    const auto card = CardUtility::GetCardInfoFromID(each.uniqID, each.cardID());
    return card && card->is_lock != 0;
  });
  std::erase_if(list, [](const SelectedData& each) {
    if (!each.isSphere()) return false;
    const auto sphere = cardMgr().GetSphereInfo(each.uniqID);
    return sphere && sphere->is_lock != 0;
  });
}

// Leaves the inventory the way the back key does, so choices not yet decided are dropped. On the
// layout, or before PretreatScene has fetched the inventory, it does nothing.
void ExpFusion::moveTop() {
  if (cardInventory && cardInventory->IsOpen) OnBackInventory();
}

bool ExpFusion::IsTop() const { return !(cardInventory && cardInventory->IsOpen); }

// The slot index is ignored since there is a single base. Spheres and buddies have views of their
// own, which take handlers on onClose, while the card window has one close_cb slot.
void ExpFusion::OpenBaseCardInfo(int32_t) {
  const int64_t base = pool().expBaseUniqueID();
  if (!fusionUI.IsOpen() || base == 0) return;
  if (pool().IsBaseSphere()) {
    const Ref<SphrInfoScene> sphere = SphrInfoScene::getInstance();
    if (!sphere) return;
    sphere->onClose += bind(this, &ExpFusion::OnCloseSphereInfo);
    return sphere->Open(base);
  }
  if (pool().IsBaseBuddy()) {
    const Ref<BuddyInfoScene> buddy = BuddyInfoScene::getInstance();
    if (!buddy) return;
    buddy->onClose += bind(this, &ExpFusion::OnCloseBuddyInfo);
    return buddy->Open(base);
  }
  const Ref<CardInfoWindow> info = cardInfoWindow();
  if (!info) return;
  // Set before the window opens, close_cb also marks it as taken: OpenMaterialInfo refuses while
  // it is set.
  info->close_cb = bind(this, &ExpFusion::OnCloseCardInfo);
  info->set(cardMgr().GetCardInfoFromUniqID(base));
  info->open({.decidebtn_type = CardInfoWindow::DECIDEBTN_TYPE::FUSION});
}

void ExpFusion::OpenMaterialInfo(int32_t index) {
  const auto& materials = pool().expMaterialList();
  const Ref<CardInfoWindow> info = cardInfoWindow();
  // The index must name an existing material. A close_cb still set means that an earlier card
  // window has not finished closing, and opening another would overwrite its handler.
  if (!fusionUI.IsOpen() || index < 0 || index >= std::ssize(materials) ||
      (info && info->close_cb)) {
    return;
  }
  const SelectedData& entry = materials[static_cast<size_t>(index)];
  if (entry.isSphere()) {
    const Ref<SphrInfoScene> sphere = SphrInfoScene::getInstance();
    if (!sphere) return;
    sphere->onClose += bind(this, &ExpFusion::OnCloseMaterialSphrInfo);
    return sphere->Open(entry.uniqID);
  }
  if (entry.isBuddy()) {
    const Ref<BuddyInfoScene> buddy = BuddyInfoScene::getInstance();
    if (!buddy) return;
    buddy->onClose += bind(this, &ExpFusion::OnCloseMaterialBuddyInfo);
    return buddy->Open(entry.uniqID);
  }
  // A missing card window is tolerated up to this point because spheres and buddies do not need
  // it.
  if (!entry.isCard() || !info) return;
  info->close_cb = bind(this, &ExpFusion::OnCloseMaterialCardInfo);
  // Looked up by both ids, so that a stacked card, whose unique id is 0, can be shown through its
  // card id.
  info->set(CardUtility::GetCardInfoFromID(entry.uniqID, entry.cardID()));
  info->open({.decidebtn_type = CardInfoWindow::DECIDEBTN_TYPE::FUSION});
}

bool ExpFusion::OnCloseCardInfo() {
  // Without this reset OpenMaterialInfo would see the window as taken and refuse further taps on
  // materials.
  if (const Ref<CardInfoWindow> info = cardInfoWindow()) info->close_cb = {};
  fusionUI.UpdateUI();
  fusionUI.UpdateCardRenderer();
  return true;
}

void ExpFusion::OnCloseSphereInfo() {
  if (const Ref<SphrInfoScene> sphere = SphrInfoScene::getInstance())
    sphere->onClose.removeAll(this);
  fusionUI.UpdateUI();
  fusionUI.UpdateCardRenderer();
}

void ExpFusion::OnCloseMaterialSphrInfo() {
  const Ref<SphrInfoScene> sphere = SphrInfoScene::getInstance();
  if (!sphere) return;
  sphere->onClose.removeAll(this);
  // The sphere is taken from the view at the moment it closes, so its lock flag shows what the
  // player did there.
  const Ptr<proto::SphrInfo>& shown = sphere->sphrInfo();
  // A sphere that was locked meanwhile may not be used up.
  if (shown && shown->is_lock != 0) {
    // Kind and id are both compared, so a card or buddy whose unique id has the same number stays
    // selected.
    std::erase_if(pool().expMaterialList(), [&](const SelectedData& each) {
      return each.isSphere() && each.uniqID == shown->uniqid;
    });
    ShowLockBelt();
    fusionUI.UpdateUI();
  }
  fusionUI.UpdateCardRenderer();
}

bool ExpFusion::OnCloseMaterialCardInfo() {
  const Ref<CardInfoWindow> info = cardInfoWindow();
  // Without a window there is no lock to check, but the renderer is still refreshed below.
  if (info) {
    info->close_cb = {};
    const Ptr<proto::CardInfo>& shown = info->card_info();
    if (shown && shown->is_lock != 0) {
      std::erase_if(pool().expMaterialList(), [&](const SelectedData& each) {
        return each.isCard() && each.uniqID == shown->uniqid;
      });
      ShowLockBelt();
      fusionUI.UpdateUI();
    }
  }
  fusionUI.UpdateCardRenderer();
  return true;
}

void ExpFusion::OnCloseBuddyInfo() {
  if (const Ref<BuddyInfoScene> buddy = BuddyInfoScene::getInstance())
    buddy->onClose.removeAll(this);
  fusionUI.UpdateUI();
  fusionUI.UpdateCardRenderer();
}

// A buddy that was locked in its view may no longer be fused away.
void ExpFusion::OnCloseMaterialBuddyInfo() {
  const Ref<BuddyInfoScene> buddy = BuddyInfoScene::getInstance();
  if (!buddy) return;
  buddy->onClose.removeAll(this);
  const Ptr<proto::BuddyInfo>& shown = buddy->buddyInfo();
  // CheckSelectLockCard passes over buddies, so a buddy locked in its view has to leave the
  // materials here.
  if (shown && shown->is_lock != 0) {
    std::erase_if(pool().expMaterialList(), [&](const SelectedData& each) {
      return each.isBuddy() && each.uniqID == shown->uniqid;
    });
    ShowLockBelt();
    fusionUI.UpdateUI();
  }
  fusionUI.UpdateCardRenderer();
}

void ExpFusion::ShowLockBelt() {
  DialogMgr::Instance()->openBeltDialog(text(StrTable::CARD_FUSION, 1, 30));
}

void ExpFusion::OnFusionButton(Ref<SceneObject>) {
  // IsFusionable shows the reason itself when it refuses, so nothing more is needed here.
  if (!fusionUI.IsFusionable()) return;
  std::vector<int64_t> uniqids;
  std::vector<int32_t> ids;
  std::vector<bool> is_sphere, is_buddy;
  const BASE_TYPE type = pool().baseType();
  // Builds the parallel inputs for the warning check. The kind flags are filled for the matching
  // base type alone: a sphere base with sphere 5 and card 12 gives ids {5, 12}, is_sphere {true,
  // false} and an empty is_buddy. With a card base both flag lists stay empty.
  for (const SelectedData& each : pool().expMaterialList()) {
    uniqids.push_back(each.uniqID);
    if (type == BASE_TYPE::BUDDY) {
      ids.push_back(each.isBuddy() ? each.buddyID() : each.cardID());
      is_buddy.push_back(each.isBuddy());
    } else if (type == BASE_TYPE::SPHERE) {
      ids.push_back(each.isSphere() ? each.sphrID() : each.cardID());
      is_sphere.push_back(each.isSphere());
    } else {
      ids.push_back(each.cardID());
    }
  }
  using Check = CardChecker::CheckType;
  // Kept in a member because the deck question is answered later, and CheckOtherWarning then reads
  // the list again.
  warningList =
      CardChecker::CheckCardUseWarning({Check::Rarity, Check::Level, Check::UseDeck, Check::OverExp,
                                        Check::ExpOverFame, Check::LimitCount, Check::Buddy},
                                       uniqids, ids, is_sphere, is_buddy);
  if (std::ranges::count(warningList, WarningType::UseDeck) == 0) return CheckOtherWarning();
  using DeckCheck = ui::card::DeckCardUseCheckWindow;
  const DeckCheck::OpenMode mode = type == BASE_TYPE::SPHERE  ? DeckCheck::OpenMode::SphereMaterial
                                   : type == BASE_TYPE::BUDDY ? DeckCheck::OpenMode::BuddyMaterial
                                                              : DeckCheck::OpenMode::Material;
  const card_inve::DeckUseQuestion request = deckUseRequest(uniqids, mode);
  // The window may not be ready yet, so the request is captured by value and outlives this
  // function.
  deckUseCheckWindow.use(bind(this, [this, request](Ref<DeckCheck> window) {
    // The back key answers as the right button does.
    window->onLeftButtonFunc += bind(this, &ExpFusion::OnDeckCardUseCautionWindowOk);
    window->onRightButtonFunc += bind(this, &ExpFusion::OnDeckCardUseCautionWindowNo);
    window->notifyBackFunc += bind(this, &ExpFusion::OnDeckCardUseCautionWindowNo);
    card_inve::showDeckUse(*window, request);
  }));
}

void ExpFusion::OnDeckCardUseCautionWindowOk() {
  if (const auto window = deckUseCheckWindow.get()) window->Close();
  // The handlers go before the flow moves on, so that the next use of the window starts without
  // them.
  CancelDeckCardUseCautionButtonEvents();
  CheckOtherWarning();
}

// Ends the attempt: nothing is sent, and the base and materials stay selected.
void ExpFusion::OnDeckCardUseCautionWindowNo() {
  if (const auto window = deckUseCheckWindow.get()) window->Close();
  CancelDeckCardUseCautionButtonEvents();
}

// The same window serves later presses and gets its handlers anew each time. One left behind would
// make a single answer run twice and could send the fusion a second time.
void ExpFusion::CancelDeckCardUseCautionButtonEvents() {
  if (const auto window = deckUseCheckWindow.get()) {
    window->onLeftButtonFunc.remove(this, &ExpFusion::OnDeckCardUseCautionWindowOk);
    window->onRightButtonFunc.remove(this, &ExpFusion::OnDeckCardUseCautionWindowNo);
    window->notifyBackFunc.remove(this, &ExpFusion::OnDeckCardUseCautionWindowNo);
  }
}

void ExpFusion::CheckOtherWarning() {
  // The deck warning has had its own question, so it no longer counts. A list of just UseDeck, or
  // an empty one, sends at once; UseDeck with OverExp opens the caution first, and sending waits
  // for its confirmation.
  const bool has_other = std::ranges::any_of(
      warningList, [](WarningType warning) { return warning != WarningType::UseDeck; });
  if (has_other) return OpenCautionWindow(fusionUI.CreateWarningText(warningList));
  fusionUI.SendFusionInfo();
}

void ExpFusion::OpenCautionWindow(const std::string& caution) {
  // A callback is passed for confirming alone, so declining leaves the selection untouched and
  // sends nothing.
  DialogMgr::Instance()->openTwoBtnScrollDialog(
      text(StrTable::CARD_FUSION, 1, 1), StrTable::convTag(caution), text(StrTable::COMMON, 0, 0),
      text(StrTable::COMMON, 0, 10), bind(this, &ExpFusion::OnCautionWindowOk));
}

// The back key goes to the first view found open: card info, then sphere info, then the inventory.
// When none of them is open it leaves for the home scene.
void ExpFusion::notifyBack() {
  const Ref<CardInfoWindow> info = cardInfoWindow();
  if (info && info->isOpen()) return info->notifyBack();
  const Ref<SphrInfoScene> sphere = SphrInfoScene::getInstance();
  if (sphere && sphere->isOpen()) return sphere->notifyBack();
  if (cardInventory && cardInventory->IsOpen) return OnBackInventory();
  OnHomeBackButton(nullptr);
}

void ExpFusion::OnHomeBackButton(Ref<SceneObject>) {
  ResetMainMenuEvents();
  PlayOutAnimation(true);
  sceneMgr().setNextSceneID(SCENE_HOME);
}

// Runs when the main menu changes the scene. The menu chooses the target, so unlike
// OnHomeBackButton this sets no next scene.
void ExpFusion::SceneChangeProcess() {
  ResetMainMenuEvents();
  PlayOutAnimation(true);
}

// Shares its two callback slots with SetInventoryMenuEvents, and each overwrites the other, so the
// main menu moves the parts of the screen in front. The scene change callback set in PretreatScene
// is left alone.
void ExpFusion::SetFusionMenuEvents() {
  if (!mainMenu) return;
  mainMenu->menu_open_callback = bind(this, [this] { fusionUI.CloseFusionMenu(); });
  mainMenu->menu_close_callback = bind(this, [this] { fusionUI.OpenFusionMenu(); });
}

void ExpFusion::SetInventoryMenuEvents() {
  if (!mainMenu) return;
  mainMenu->menu_open_callback = bind(this, [this] { cardInventory->CloseInventoryMenu(); });
  mainMenu->menu_close_callback = bind(this, [this] { cardInventory->OpenInventoryMenu(); });
}

void ExpFusion::ResetMainMenuEvents() {
  // Asks for the menu anew instead of using mainMenu, which is still unset if the scene ends
  // before PretreatScene has run.
  if (const Ref<menu::Menu> menu = menu::Menu::getInstance()) {
    menu->menu_open_callback = {};
    menu->menu_close_callback = {};
    menu->menu_scene_change_callback = {};
  }
}

void ExpFusion::RestartScript() {
  if (expFusionScriptor) expFusionScriptor->pause(false);
  if (materialSelectScriptor) materialSelectScriptor->pause(false);
}

void ExpFusion::FinalizeScene() {
  CardInventorySettings::delete_();
  CardFusionDataPool::delete_();
  if (m_base_slot) {
    m_base_slot->m_click_callback.remove(this, &ExpFusion::OnBaseSelectButton);
    m_base_slot->m_long_press_callback.remove(this, &ExpFusion::OpenBaseCardInfo);
  }
}

void ExpFusion::onDestroyed() {
  // A script still paused for the inventory would otherwise stay parked after its scene is gone.
  RestartScript();
  const SCENE_ID next = sceneMgr().next_scene_id();
  // The pool survives a change to the result scene, because the server's reply and a base that can
  // still grow are stored in it. It also survives a reload of this scene; other targets discard
  // the selection.
  if (next != SCENE_CARDEXPFUSION && next != SCENE_CARDFUSIONRESULT) FinalizeScene();
  ResetMainMenuEvents();
  fusionUI.Release();
  FusionSceneBase::onDestroyed();
}
