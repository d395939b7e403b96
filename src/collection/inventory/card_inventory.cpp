/*
 * Drives one scene that lists the player's cards, stacks, warehouse cards, spheres and buddies for
 * browsing, moving, selling, dismantling and fusion. Initialize fills the shared settings, the
 * index lists and the bundle of widgets, and hooks the windows before it prepares them. Open picks
 * the view, builds a state object for the current kind of use and runs the slide-in, after which
 * IsOpen lets the guarded handlers act. Taps, filters and batch choices change the shared
 * settings, from which the list and the state are then updated. Decisions leave through events,
 * and onDestroyed deletes the settings together with the scene.
 */
#include "collection/inventory/card_inventory.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/box/card_warehouse_mgr.h"
#include "cards/list/card_list_creator.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/inventory/card_checker.h"
#include "collection/inventory/deck_use_ask.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "decks/select/deck_sl.h"
#include "engine/io/stored_settings.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "fusion/rules/fusion_calculator.h"
#include "fusion/rules/fusion_checker.h"
#include "fusion/select/display_updaters.h"
#include "net/api/core/session.h"
#include "rules/battle_plugin_mgr.h"
#include "shared/global/const.h"
#include "shared/text/str_table.h"
#include "shop/coin_cache.h"
#include "shop/exchange/card_exchange.h"
#include "shop/itemshop/extended_purchase_executor.h"
#include "story/tutorial/tutorial_mgr.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"

namespace card_inve {

REGISTER_COMPONENT(CardInventory);

namespace {

using enum InventoryViewMode;
using ui::common::ToggleState;

// What the card's view offers in this use of the list: the way to its fusion, and which skill.
std::pair<ui::cardinfo::CardInfoWindow::DECIDEBTN_TYPE, ui::cardinfo::CardInfoWindow::DISP_TYPE>
cardInfoButtons(InventoryStateKind kind, const Ptr<proto::CardInfo>& card) {
  using ui::cardinfo::CardInfoWindow;
  using DECIDE = CardInfoWindow::DECIDEBTN_TYPE;
  using DISP = CardInfoWindow::DISP_TYPE;
  using enum InventoryStateKind;
  switch (kind) {
    case EvoMaterialSelect: {
      const auto row = rowOf(card);
      // Fusion is offered for a card that has a row, is not itself a material and does not lie in
      // the warehouse. A null card has no unique id to look up, so the warehouse test guards
      // against it first.
      const bool is_fusible = row && row->mat_type == CARD_MATERIAL_TYPE::NONE &&
                              !(card && warehouseMgr().isHaveCard(card->uniqid));
      return {is_fusible ? DECIDE::FUSION : DECIDE::NONE, DISP::NONE};
    }
    case ExpMaterialSelect: return {DECIDE::FUSION, DISP::NONE};
    case SupportDeckEdit:
    case SupportDeckOneEdit: return {DECIDE::FUSION, DISP::SUPPORT};
    // The remaining kinds follow the deck select panel: the support skill is shown only while that
    // panel displays support decks, and without a panel the display type is NONE.
    default: {
      const Ref<DeckSl> decks = DeckSl::getInstance();
      const bool is_support = decks && decks->display() == DeckSl::DISPLAY::Support;
      return {DECIDE::FUSION, is_support ? DISP::SUPPORT : DISP::NONE};
    }
  }
}

}  // namespace

// The shared settings are taken when the list is set up; before that, the singleton itself.
CardInventorySettings& CardInventory::settings() const {
  return m_inventory_settings ? *m_inventory_settings : *CardInventorySettings::Instance();
}

// The base class registers its own scenes first. The three added here are the detail views that
// OpenCardInfo, OpenSphereInfo and OpenBuddyInfo later look up through their singletons.
void CardInventory::registAddScenes() {
  SceneBaseBehaviour::registAddScenes();
  m_addscene_list.emplace_back(ui::cardinfo::CardInfoWindow::kScene);
  m_addscene_list.emplace_back(ui::sphrinfo::SphrInfoScene::kScene);
  m_addscene_list.emplace_back(ui::buddyinfo::BuddyInfoScene::kScene);
}

// The order matters here. The widgets and the page's view must be known before the state object is
// built, and the hooks must be in place before the windows are prepared. The list stays closed
// until Open is called.
void CardInventory::Initialize() {
  // Skill texts need the rules.
  if (!battle::BattlePluginMgr::getInstance())
    battle::BattlePluginMgr::Instance()->initialize(BATTLE5_MODE::TEAMBATTLE, true);
  // Both kinds start out equal, so a cancel before the first change of kind would lead back to
  // Inventory. Open compares the current kind with the stored one to see whether the filter
  // settings must be loaded again.
  currentInventoryStateKind = prevOpenMode = InventoryStateKind::Inventory;
  m_inventory_settings = CardInventorySettings::Instance();
  fillInventoryUI();
  readViewKindOfPage();
  fillIndexLists();
  m_list_updater.Initialize(m_list);
  // The state is built from inventoryUI and from the kind that readViewKindOfPage has just stored,
  // so both steps have to come earlier.
  ChangeStateInstance(settings().inventoryStateKind);
  m_list_updater.onClickItem += bind(this, &CardInventory::OnClickInventoryItem);
  hookFilterSortWindows();
  m_view_change_toggles->OnGroupStateChangeFunc += bind(this, &CardInventory::OnChangeViewMode);
  prepareFilterSortWindows();
  // This runs after readViewKindOfPage, because the icon view shown on the button depends on the
  // current view: buddies have a mode of their own.
  InitializeFilterSortWindowSetting();
  UpdateInventory();
  CoinCache::Instance()->OnUseCoinFunc += bind(this, &CardInventory::OnNotifyCoinUsed);
  hookWindows();
  prepareWindows();
  cardViewChangeBtn->OnChangeImageFunc += bind(this, &CardInventory::OnCardViewModeChange);
  IsOpen = false;
}

void CardInventory::fillInventoryUI() {
  // This list fills the members by position, so its order has to match their declaration. It also
  // replaces the whole bundle, which is why the named members are assigned after it and not
  // before.
  inventoryUI = {m_money,
                 m_list_base,
                 m_view_change,
                 m_num_label,
                 m_decision,
                 toWarehouseButton,
                 toInventoryButton,
                 moveCancelButton,
                 m_num_title,
                 m_retention,
                 m_info,
                 m_batch,
                 m_back,
                 m_auto_fusion};
  inventoryUI.moneyUpdater = moneyUpdater;
  inventoryUI.viewChangeToggleGroup = m_view_change_toggles;
  inventoryUI.warehouseExtensionButton = warehouseExtensionButton;
  inventoryUI.levelChangeObject = m_level_change;
  inventoryUI.fameObject = m_fame_change;
  inventoryUI.levelUpdater = levelUpdater;
  inventoryUI.fameUpdater = fameUpdater;
  inventoryUI.subTitle = subTitle;
  inventoryUI.info_lbl_changer = info_lbl_changer;
  inventoryUI.sortButton = m_sort;
  inventoryUI.infoLabelObject = m_info_label;
  // The bundle keeps addresses of members of this object, here and for the other filter windows
  // and the list updater. A state made from it must therefore not be used once this object is
  // gone.
  inventoryUI.filterSortWindow = &filterSortWindow;
  inventoryUI.exFilterSortWindow = &exFilterSortWindow;
  inventoryUI.sphrFilterSortWindow = &sphrFilterSortWindow;
  inventoryUI.alchemistFilterSortWindow = &alchemistFilterSortWindow;
  inventoryUI.buddyFilterSortWindow = &buddyFilterSortWindow;
  inventoryUI.listUpdater = &m_list_updater;
  inventoryUI.cardViewChangeBtn = cardViewChangeBtn;
  inventoryUI.exDeckButtonObj = exDeckButtonObj;
  inventoryUI.exDeckButtonSprite = exDeckButtonSprite;
}

// The page of the scene that loaded the list may name a view.
void CardInventory::readViewKindOfPage() {
  CardInventorySettings& list = settings();
  const int32_t key = sceneMgr().now_page_id();
  // One page number carries both choices: the kind is looked up from the whole key, while the view
  // is its lowest eight bits. With a key of 0x203 the view number is 3.
  list.inventoryStateKind = CardInventoryDefs::getInventoryStateKindForBit(key);
  const auto view_mode = static_cast<InventoryViewMode>(key & 0xff);
  // A low byte at or beyond sizeof_ViewMode names no view and falls back to Normal, so later
  // lookups by view do not start from an invalid number.
  list.currentViewMode = toInt(view_mode) < toInt(sizeof_ViewMode) ? view_mode : Normal;
}

// The lists start complete and unfiltered, with nothing picked. The stored filter and sort are
// first applied when Open calls OnDecisionFilterAndSort.
void CardInventory::fillIndexLists() {
  CardInventorySettings& list = settings();
  list.selectedList.clear();
  list.currentCardIndexList = CardListCreator::all();
  list.currentMaterialCardIndexList = CardListCreator::allStack();
  list.currentCardWarehouseIndexList = CardListCreator::allWarehouse();
  list.currentShpereIndexList = CardListCreator::allSphere();
  list.currentBuddyIndexList = CardListCreator::allBuddy();
}

// Each window is hooked as it is made.
void CardInventory::hookWindows() {
  batchSelectWindow.created += bind(this, [this](Ref<ui::card::BatchSelectWindow> window) {
    window->OnDecisionBatchSelectFunc += bind(this, &CardInventory::OnDecisionBatchSelect);
  });
  // Cards and buddies have separate sort windows, but both report to the same handler, which
  // passes the choice on to whichever filter window is open.
  for (auto* sorts : {&sortSelectWindow, &buddySortSelectWindow}) {
    sorts->created += bind(this, [this](Ref<ui::card::CardInveSortSelectWindow> window) {
      window->me_close_callback += bind(this, &CardInventory::OnSelectSortTypeFunc);
    });
  }
  filterSelectWindow.created += bind(this, [this](Ref<ui::card::CardInveSelectListWindow> window) {
    window->me_close_callback += bind(this, &CardInventory::OnDecisionButtonFunc);
  });
  m_auto_fusion_mat_select_window.created +=
      bind(this, [this](Ref<ui::card::AutoFusionMaterialSettingWindow> window) {
        window->m_on_decision_setting_func +=
            bind(this, &CardInventory::onDecisionFusionMaterialSetting);
      });
}

// The filter windows are on their way before the stored settings are put in them, and before the
// list's other windows, so that the choices that open over them lie in front and take the back key
// first.
void CardInventory::prepareFilterSortWindows() {
  for (FilterWindow* filters : {&filterSortWindow, &exFilterSortWindow, &sphrFilterSortWindow,
                                &alchemistFilterSortWindow, &buddyFilterSortWindow}) {
    filters->prepare();
  }
}

void CardInventory::prepareWindows() {
  moveCheckWindow.prepare();
  batchSelectWindow.prepare();
  m_auto_fusion_mat_select_window.prepare();
  sortSelectWindow.prepare();
  buddySortSelectWindow.prepare();
  filterSelectWindow.prepare();
}

void CardInventory::hookFilterSortWindows() {
  // The five windows share one hooking routine and differ only in the handler that puts their
  // settings in when they open.
  hookFilterSortWindow(filterSortWindow, &CardInventory::OpenFilterSortWindowSetting);
  hookFilterSortWindow(exFilterSortWindow, &CardInventory::OpenExFilterSortWindowSetting);
  hookFilterSortWindow(sphrFilterSortWindow, &CardInventory::OpenSphrFilterSortWindowSetting);
  hookFilterSortWindow(alchemistFilterSortWindow,
                       &CardInventory::OpenAlchemistFilterSortWindowSetting);
  hookFilterSortWindow(buddyFilterSortWindow, &CardInventory::OpenBuddyFilterSortWindowSetting);
}

// Takes the open handler as a pointer to a member function, so that one routine serves every
// filter window. The handler is bound inside the created callback, when there is a window to bind
// it to.
void CardInventory::hookFilterSortWindow(FilterWindow& lazy, void (CardInventory::*setting)()) {
  lazy.created += bind(this, [this, setting](Ref<ui::card::FilterSortWindowBase> window) {
    window->SetSave(true);
    window->activeOpenEvent() += bind(this, setting);
    window->decisionEvent() += bind(this, &CardInventory::OnDecisionFilterAndSort);
  });
}

// The entries that each filter window lets the player touch; the buddy window has none.
std::vector<card_filtersort::FILTER_CONFIG> CardInventory::enabledFiltersOf(
    const FilterWindow& lazy) const {
  // The windows are told apart by address, not by content, so the argument must be one of this
  // object's own members. A copy would fall through to the ordinary list.
  if (&lazy == &exFilterSortWindow) return CardInventorySettings::getExEnableFilterList();
  if (&lazy == &alchemistFilterSortWindow) return CardInventorySettings::getAlEnableFilterList();
  if (&lazy == &buddyFilterSortWindow) return {};
  return CardInventorySettings::getEnableFilterList();
}

// The filter window of the view, once made, shows the view's setting from the switch on.
void CardInventory::prepareFilterWindowOfView() {
  FilterWindow& lazy = filterWindowOfView();
  // If the window has not been made yet there is nothing to do, because its open event applies the
  // same setting later.
  if (const auto window = lazy.get()) applyFilterSortSetting(window, enabledFiltersOf(lazy));
}

// Each window starts from the stored setting of its list: in the support display only the
// support window is used.
void CardInventory::presetFilterSortWindows() {
  CardInventorySettings& list = settings();
  const bool is_support =
      CardInventorySettings::is_support_display && CardInventorySettings::is_support_display();
  // In the support display the other four windows are left untouched, since filterWindowOfView
  // leads to the support window whatever view is current.
  if (is_support) return presetFilterSortWindow(exFilterSortWindow, list.exFilterSortConfig);
  presetFilterSortWindow(filterSortWindow, list.filterSortConfig);
  presetFilterSortWindow(sphrFilterSortWindow, list.sphrFilterSortConfig);
  presetFilterSortWindow(buddyFilterSortWindow, list.buddyFilterSortConfig);
  // The alchemist window is preset from the same config as the ordinary card window. When it
  // opens, its own handler applies the config of the current view again.
  presetFilterSortWindow(alchemistFilterSortWindow, list.filterSortConfig);
}

// The config is taken by value and moved into the callback, so the callback owns its copy and
// stays valid if it runs only after the stored setting has changed.
void CardInventory::presetFilterSortWindow(FilterWindow& lazy,
                                           card_filtersort::FilterSortConfig config) {
  lazy.use([config = std::move(config)](Ref<ui::card::FilterSortWindowBase> window) {
    window->SetSave(true);
    presetFilterSort(window, config);
  });
}

// The parts of a setting that a window shows.
void CardInventory::presetFilterSort(Ref<ui::card::FilterSortWindowBase> window,
                                     const card_filtersort::FilterSortConfig& config) {
  window->SetActiveSort(config.sort_type);
  // The buddies' window has no groups to show.
  if (!window->isEasy()) window->SetActiveGroup(config.filter_detail.group_id_list);
  window->SetActiveFilter(config.filter_list);
  window->SetActiveFilterType(config.filter_type);
  if (showsExFilter(*window)) window->SetActiveExFilterType(config.ex_filter_type);
}

// Only the sphere and buddy windows have the extra skill filter.
bool CardInventory::showsExFilter(const ui::card::FilterSortWindowBase& window) {
  return window.hasExFilter();
}

// The stored icon views of the state, and the stored settings of every list of the current
// display; the support display has settings of its own for the card lists alone.
void CardInventory::InitializeFilterSortWindowSetting() {
  // GetFilterSortConfig gives access to the stored entry itself, so the loop below writes the
  // loaded data straight into the settings. The windows are preset afterwards and thus show what
  // was loaded.
  CardInventorySettings& list = settings();
  list.loadViewMode();
  const bool is_support =
      CardInventorySettings::is_support_display && CardInventorySettings::is_support_display();
  static constexpr std::array kSupportViews{Normal, Warehouse, Material};
  static constexpr std::array kViews{Normal, Warehouse, Material, Sphere, Buddy, Alchemist};
  for (const InventoryViewMode view_mode :
       is_support ? std::span<const InventoryViewMode>(kSupportViews) : kViews) {
    list.GetFilterSortConfig(view_mode) = list.loadFilterSortSaveData(view_mode);
  }
  presetFilterSortWindows();
  // Set without events, because the change handler would write the mode back and make the list
  // redraw, although nothing was chosen by the player.
  cardViewChangeBtn->SetSelectedIndexNotEvents(toInt(viewMode()));
  showExDeckButton();
}

// Only beside a deck select panel that shows support cards, spheres or buddies.
void CardInventory::showExDeckButton() {
  if (!exDeckButtonObj) return;
  const Ref<DeckSl> decks = DeckSl::getInstance();
  const bool is_shown = decks && decks->display() != DeckSl::DISPLAY::Deck;
  if (is_shown && !exDeckButtonObj->is_open) exDeckButtonObj->Open();
  if (!is_shown && exDeckButtonObj->is_open) exDeckButtonObj->Close();
  SetExDeckButtonSprite();
}

// The sprite shows the on or off state of exDeckEquipDravelTypeView. Spheres and buddies share one
// pair of sprites, support cards have another, and for other displays the sprite is left as it is.
void CardInventory::SetExDeckButtonSprite() {
  const Ref<DeckSl> decks = DeckSl::getInstance();
  if (!exDeckButtonSprite || !decks) return;
  const bool is_on = settings().exDeckEquipDravelTypeView;
  switch (decks->display()) {
    case DeckSl::DISPLAY::Support:
      exDeckButtonSprite->set_spriteName(is_on ? "SideBtn_Exdeck_01" : "SideBtn_Exdeck_00");
      break;
    case DeckSl::DISPLAY::Sphere:
    case DeckSl::DISPLAY::Buddy:
      exDeckButtonSprite->set_spriteName(is_on ? "SideBtn_Sphrdeck_01" : "SideBtn_Sphrdeck_00");
      break;
    default: break;
  }
}

void CardInventory::OnWarehouseExtend() {
  ui::cmn::ExtendedPurchaseExecutor::Instance()->Open(
      ui::cmn::ExtendedPurchaseExecutor::Extension::Warehouse);
}

void CardInventory::OnExDeckButton() {
  // IsOpen becomes true only when the slide-in has ended, so a press during the animation does not
  // flip the setting.
  if (!IsOpen) return;
  CardInventorySettings& list = settings();
  list.exDeckEquipDravelTypeView = !list.exDeckEquipDravelTypeView;
  SetExDeckButtonSprite();
  m_list_updater.ChangeViewExDeckEquip();
}

// Picks the view for the fusion kinds and refreshes the remembered ids that scrollOnOpen uses
// afterwards. An argument of 0 means not given and keeps what was remembered. Other kinds leave
// the view alone.
void CardInventory::chooseFusionView(int64_t uniqid, int32_t cardid, int32_t sphrid,
                                     int32_t buddyid) {
  using enum InventoryStateKind;
  CardInventorySettings& list = settings();
  const Ref<fusion::CardFusionDataPool> pool = fusion::CardFusionDataPool::getInstance();
  const InventoryStateKind kind = list.inventoryStateKind;
  const auto inWarehouse = [](int64_t id) {
    const auto warehouse = CardWarehouseMgr::getInstance();
    return warehouse && warehouse->GetCardInfoFromUniqID(id);
  };
  // For materials, Open(0, 500, 0, 0) with 500 a stack card remembers card 500 and clears the
  // unique id, which gives the Material view. Open(77, 500, 0, 0) with an ordinary card gives
  // Warehouse if entry 77 lies there and otherwise Normal, provided that neither spheres nor
  // buddies are being fused.
  if (kind == ExpMaterialSelect || kind == SphereExpMaterialSelect ||
      kind == BuddyExpMaterialSelect) {
    if (uniqid != 0) m_last_select_uniqid = uniqid;
    if (cardid != 0) {
      m_last_select_cardid = cardid;
      // A stack is identified by its card id alone. A unique id left from an earlier pick would
      // make is_own true and lead to the wrong view.
      if (cardMgr().isStackCard(cardid)) m_last_select_uniqid = 0;
    }
    if (sphrid != 0) m_last_select_sphrid = sphrid;
    if (buddyid != 0) m_last_select_buddyid = buddyid;
    // False only for a card id without a unique id, which means a stack. With neither id
    // remembered it is true, so the view falls back to the entries that are not stacked.
    const bool is_own = m_last_select_uniqid != 0 || m_last_select_cardid == 0;
    // Spheres are tested before buddies, and a material already chosen counts as much as the base,
    // so the view follows the fusion even when its base has not been picked.
    if (pool && (pool->IsBaseSphere() || pool->IsExistMaterialSphere())) {
      list.currentViewMode = is_own ? Sphere : Material;
    } else if (pool && (pool->IsBaseBuddy() || pool->IsExistMaterialBuddy())) {
      list.currentViewMode = is_own ? Buddy : Material;
    } else if (!is_own) {
      list.currentViewMode = Material;
    } else {
      list.currentViewMode = inWarehouse(m_last_select_uniqid) ? Warehouse : Normal;
    }
  } else if (kind == ExpBaseSelect) {
    // For a base, the remembered entry decides first, but only if it still exists as the kind of
    // base in the pool. Next come the sphere and buddy ids passed in, and last the place where the
    // card lies.
    if (uniqid != 0) m_last_base_select_uniqid = uniqid;
    const int64_t last = m_last_base_select_uniqid;
    if (pool && pool->IsBaseSphere() && cardMgr().GetSphereInfo(last)) {
      list.currentViewMode = Sphere;
    } else if (pool && pool->IsBaseBuddy() && cardMgr().GetBuddyInfo(last)) {
      list.currentViewMode = Buddy;
    } else if (sphrid != 0) {
      list.currentViewMode = Sphere;
    } else if (buddyid != 0) {
      list.currentViewMode = Buddy;
    } else {
      list.currentViewMode = inWarehouse(uniqid) ? Warehouse : Normal;
    }
  }
}

// Shows the list for the kind stored in the settings, which the caller is expected to have set.
// The view is chosen first, because the filters, the toggle, the state and the scroll position
// below all depend on it.
void CardInventory::Open(int64_t uniqid, int32_t cardid, int32_t sphrid, int32_t buddyid) {
  // Reads and clears the flag in one step, so scrollOnOpen treats just one opening of this object
  // as the first.
  const bool is_first_open = std::exchange(m_first_open, false);
  chooseFusionView(uniqid, cardid, sphrid, buddyid);
  CardInventorySettings& list = settings();
  showViewModeOpenType();
  // This comparison has to come before the next call, which overwrites currentInventoryStateKind.
  // When the kind is unchanged, the settings in memory are kept and not loaded again.
  if (currentInventoryStateKind != list.inventoryStateKind) InitializeFilterSortWindowSetting();
  ChangeInventoryStateKind(list.inventoryStateKind);

  const InventoryViewMode view_mode = list.currentViewMode;
  OnDecisionFilterAndSort(list.GetFilterSortConfig(view_mode));
  showViewToggle();
  // While IsOpen is false, the member function of the same name updates the list but skips the
  // state, so the state is updated directly here.
  inventoryState->UpdateInventory(view_mode);
  // Scrolling comes after the filter and sort, because positions are looked up in the sorted list,
  // which those settings determine.
  scrollOnOpen(is_first_open);
  startRoutine(PlayAnimation(true));
  m_list_updater.ChangeViewMode(viewMode());
  cardViewChangeBtn->SetSelectedIndexNotEvents(toInt(viewMode()));
}

// Chooses where the list stands after opening. The first opening can only go to the fusion base.
// Later openings try the remembered ids in an order that depends on the kind, then the saved
// position, or the top for a base selection.
void CardInventory::scrollOnOpen(bool is_first_open) {
  using enum InventoryStateKind;
  const Ref<fusion::CardFusionDataPool> pool = fusion::CardFusionDataPool::getInstance();
  const int64_t base_uniqid = pool ? pool->expBaseUniqueID() : 0;
  const InventoryStateKind kind = currentInventoryStateKind;
  if (is_first_open) {
    // This range test relies on the declaration order of InventoryStateKind: a new kind placed
    // between these two would count as an experience fusion kind.
    const bool is_exp_kind =
        toInt(kind) >= toInt(ExpBaseSelect) && toInt(kind) <= toInt(BuddyExpMaterialSelect);
    if (is_exp_kind && base_uniqid != 0) SetListScrollPosFromUniqID(base_uniqid);
    return;
  }
  // The first remembered id that is set wins; those marked so are used once.
  const auto byUniqID = [this](int64_t& uniqid, bool is_once) {
    if (uniqid == 0) return false;
    SetListScrollPosFromUniqID(uniqid);
    if (is_once) uniqid = 0;
    return true;
  };
  const auto byID = [this](int32_t& id) {
    if (id == 0) return false;
    SetListScrollPosFromCardID(std::exchange(id, 0));
    return true;
  };
  // The position is copied before the branches. Each view has its own entry, so changing the view
  // between two openings does not carry the scroll position of one list over to another.
  const Vec3 saved = m_save_poss.at(toInt(settings().currentViewMode));
  const auto bySaved = [&] { m_list_updater.SetListScrollPos(saved); };
  switch (kind) {
    case ExpBaseSelect:
      if (!byUniqID(m_last_base_select_uniqid, false)) m_list_updater.SetListScrollPos({});
      break;
    case ExpMaterialSelect:
      // The chain stops at the first id that is set, and only that id is used up. With a base id
      // of 12 and a picked id of 34 the list goes to 12 and clears it, while 34 stays remembered.
      // The base comes first here but last for spheres and buddies.
      if (!byUniqID(m_last_base_select_uniqid, true) && !byUniqID(m_last_select_uniqid, true) &&
          !byID(m_last_select_cardid)) {
        bySaved();
      }
      break;
    case SphereExpMaterialSelect:
      if (!byUniqID(m_last_select_uniqid, true) &&
          !((!pool || !pool->IsBaseSphere()) && byID(m_last_select_cardid)) &&
          !byID(m_last_select_sphrid) && !byUniqID(m_last_base_select_uniqid, false)) {
        bySaved();
      }
      break;
    case BuddyExpMaterialSelect:
      if (!byUniqID(m_last_select_uniqid, true) && !byID(m_last_select_cardid) &&
          !byID(m_last_select_buddyid) && !byUniqID(m_last_base_select_uniqid, false)) {
        bySaved();
      }
      break;
    case EvoBaseSelect:
      // The id is passed by reference and set to 0 on use, so the game manager's request moves the
      // list once and not at each later opening.
      if (GameMgr::getInstance()) byID(gameMgr().how_to_info_id);
      break;
    default: break;
  }
}

// Finds the place of the entry among the records and leaves the rest to scrollToRecord. If nothing
// matches, the place equals the number of records, which is no valid index, and the list goes to
// its start.
void CardInventory::SetListScrollPosFromUniqID(int64_t uniqid) {
  const InventoryViewMode view_mode = settings().currentViewMode;
  const CardUtility::CardListInfo info = CardUtility::GetCardListInfo(view_mode);
  const auto placeIn = [uniqid](const auto& records) {
    const auto found = std::ranges::find_if(
        records, [uniqid](const auto& record) { return record && record->uniqid == uniqid; });
    return static_cast<int32_t>(found - records.begin());
  };
  scrollToRecord(view_mode == Sphere  ? placeIn(info.sphrInfoAry)
                 : view_mode == Buddy ? placeIn(info.buddyInfoAry)
                                      : placeIn(info.cardInfoAry));
}

// Works like the search by unique id, but matches the kind of card, sphere or buddy. With several
// copies the first record counts, which need not be the copy shown first after sorting.
void CardInventory::SetListScrollPosFromCardID(int32_t id) {
  const InventoryViewMode view_mode = settings().currentViewMode;
  const CardUtility::CardListInfo info = CardUtility::GetCardListInfo(view_mode);
  const auto placeIn = [](const auto& records, auto matches) {
    const auto found = std::ranges::find_if(
        records, [&](const auto& record) { return record && matches(*record); });
    return static_cast<int32_t>(found - records.begin());
  };
  scrollToRecord(view_mode == Sphere
                     ? placeIn(info.sphrInfoAry,
                               [id](const proto::SphrInfo& each) { return each.sphrid == id; })
                 : view_mode == Buddy
                     ? placeIn(info.buddyInfoAry,
                               [id](const proto::BuddyInfo& each) { return each.buddyid == id; })
                     : placeIn(info.cardInfoAry,
                               [id](const proto::CardInfo& each) { return each.cardid == id; }));
}

// Turns a record index into a position in the sorted list. If the shown order is 4, 0, 2, then
// record 0 is item 1. A record that the filter hides, or that does not exist, sends the list to
// its start.
void CardInventory::scrollToRecord(int32_t record) {
  const auto& shown = CardUtility::GetCardListInfo(settings().currentViewMode).sortedCardIndexAry;
  const auto found = std::ranges::find(shown, record);
  if (found == shown.end()) return m_list_updater.SetListScrollPos({});
  m_list_updater.SetItemIndex(static_cast<int32_t>(found - shown.begin()));
}

// Buddies keep an icon mode of their own, and the other views share the card mode. The setter
// picks the same field, so the two must be changed together.
ui::common::IconViewMode CardInventory::viewMode() const {
  const CardInventorySettings& list = settings();
  return list.currentViewMode == Buddy ? list.buddyViewMode : list.cardViewMode;
}

void CardInventory::set_viewMode(ui::common::IconViewMode mode) {
  CardInventorySettings& list = settings();
  (list.currentViewMode == Buddy ? list.buddyViewMode : list.cardViewMode) = mode;
}

// Whether the value-view button offers the values of buddies or of cards.
void CardInventory::showViewModeOpenType() {
  using OpenType = ui::common::CardViewImageChangeBtn::OpenType;
  cardViewChangeBtn->SetOpenType(settings().currentViewMode == Buddy ? OpenType::Buddy
                                                                     : OpenType::Card);
}

void CardInventory::showViewModeButton() {
  cardViewChangeBtn->SetSelectedIndexNotEvents(toInt(viewMode()));
  showViewModeOpenType();
}

// The index on the button is the number of the icon mode, so the order of the button's images must
// match IconViewMode. The mode is read back through viewMode so that the list shows what was
// stored.
void CardInventory::OnCardViewModeChange(int32_t index) {
  set_viewMode(static_cast<ui::common::IconViewMode>(index));
  m_list_updater.ChangeViewMode(viewMode());
}

// Remembers the last pick and, for the material kinds, the scroll position, so that the next
// opening can return there. The selection itself is left in the settings for whoever opened the
// list.
void CardInventory::Close() {
  using enum InventoryStateKind;
  startRoutine(PlayAnimation(false));
  if (inventoryState) inventoryState->CloseSortAndFilterWindow();
  // A reference into the settings, so the values must be taken before something changes
  // lastSelectData. They go into members that scrollOnOpen reads at the next opening.
  const CardInventorySettings::SelectedData& last = settings().lastSelectData;
  const InventoryStateKind kind = currentInventoryStateKind;
  if (kind == ExpMaterialSelect || kind == SphereExpMaterialSelect ||
      kind == BuddyExpMaterialSelect) {
    m_last_select_uniqid = last.uniqID;
    m_last_select_cardid = last.cardID();
    m_last_select_sphrid = last.sphrID();
    m_save_poss.at(toInt(settings().currentViewMode)) = m_list_updater.GetListScrollPos();
  } else if (kind == ExpBaseSelect) {
    m_last_base_select_uniqid = last.uniqID;
  }
  // Closing in the middle of a move would otherwise leave the decision button bound to the move,
  // and the next start of a move would bind it a second time.
  OnInventoryDecisionFunc.remove(this, &CardInventory::OnDecisionCardMoveSelect);
  settings().saveViewMode();
  // Set at once and not at the end of the slide-out, so the handlers that test IsOpen refuse input
  // while the list leaves.
  IsOpen = false;
}

// Starts the slide of the state's widgets, then waits frame by frame until the base of the list
// stands still, with the wall up in the meantime. The view is read once, before the wait.
Routine CardInventory::PlayAnimation(bool is_in) {
  const InventoryViewMode view_mode = settings().currentViewMode;
  is_in ? inventoryState->OpenUI(view_mode) : inventoryState->CloseUI(view_mode);
  ScreenEffectMgr::Instance()->createWall();
  while (m_list_base->is_playing()) co_await nextFrame();
  ScreenEffectMgr::Instance()->clearCreateWall();
  // Only the slide-in sets the flag here; Close has already cleared it for the way out.
  if (is_in) IsOpen = true;
}

// The settings and the current kind are written before the state is built, and listeners are told
// last, when the new state is in place and the list has been updated.
void CardInventory::ChangeInventoryStateKind(InventoryStateKind kind) {
  settings().inventoryStateKind = kind;
  set_CurrentInventoryStateKind(kind);
  ChangeStateInstance(kind);
  // These two kinds start with nothing picked. The other kinds keep the selection, so a caller
  // that changes the kind may hand over picks made earlier.
  if (kind == InventoryStateKind::Inventory || kind == InventoryStateKind::CardMoveSelect) {
    settings().selectedList.clear();
  }
  UpdateInventory();
  OnChangeInventoryStateKindFunc(kind);
}

void CardInventory::set_CurrentInventoryStateKind(InventoryStateKind kind) {
  // Setting the same kind again must not overwrite the way back. From Inventory to CardMoveSelect
  // the previous kind becomes Inventory, and a second CardMoveSelect leaves it so, which is where
  // cancelling leads.
  if (currentInventoryStateKind != kind) prevOpenMode = currentInventoryStateKind;
  currentInventoryStateKind = kind;
}

void CardInventory::ChangeStateInstance(InventoryStateKind kind) {
  const InventoryViewMode view_mode = settings().currentViewMode;
  // Only the menus change hands; what a state shows beside its menu stays as its view left it.
  if (inventoryState && IsOpen) inventoryState->CloseInventoryMenu(view_mode);
  // The old state is passed to the factory as a plain pointer. It is still alive during that call,
  // because the assignment destroys it only after the new state has been made, so the pointer must
  // not be kept.
  inventoryState = CreateInventoryState(inventoryState.get(), kind);
  // A new state sets the toggles of the views that it allows, but not which one is shown.
  showViewToggle();
  if (IsOpen) inventoryState->OpenInventoryMenu(view_mode);
}

std::unique_ptr<InventoryStateBase> CardInventory::CreateInventoryState(
    const InventoryStateBase* old_state, InventoryStateKind kind) const {
  return makeInventoryState(old_state, kind, inventoryUI);
}

void CardInventory::showViewToggle() {
  if (!m_view_change_toggles) return;
  const InventoryViewMode view_mode = settings().currentViewMode;
  const auto& toggles = m_view_change_toggles->toggles;
  // The alchemist view has no toggle of its own and lights the first one. The other views use
  // their own number as the index, so the toggles must be in the order of InventoryViewMode.
  const auto shown = view_mode == Alchemist ? 0 : toInt(view_mode);
  if (shown >= std::ssize(toggles)) return;
  // The flags are set without events; otherwise showing the current view would count as a tap and
  // run OnChangeViewMode.
  toggles[shown]->SetSelectedFlagNotEvents(ToggleState::Selected);
  // The views that the state refuses stay shut.
  for (int32_t i = 0; i < std::ssize(toggles); ++i) {
    if (i != shown && toggles[i]->toggleState() != ToggleState::Disable)
      toggles[i]->SetSelectedFlagNotEvents(ToggleState::Unselected);
  }
}

// The list is updated in either case, but the state only while the list is open. Before that, Open
// updates the state itself once it has chosen the view.
void CardInventory::UpdateInventory() {
  m_list_updater.UpdateDynamicList();
  if (inventoryState && IsOpen) inventoryState->UpdateInventory(settings().currentViewMode);
}

void CardInventory::OpenInventoryMenu() {
  if (inventoryState) inventoryState->OpenInventoryMenu(settings().currentViewMode);
}

void CardInventory::CloseInventoryMenu() {
  if (inventoryState) inventoryState->CloseInventoryMenu(settings().currentViewMode);
}

void CardInventory::OpenCardInfo(int32_t index) {
  using ui::cardinfo::CardInfoWindow;
  const Ref<CardInfoWindow> window = CardInfoWindow::Instance();
  if (!window || !window->isClose() || !IsOpen) return;
  const auto info = CardUtility::GetCardListInfo(settings().currentViewMode);
  // The index is a position in the sorted list and leads to a record in two steps: if the sorted
  // list begins with 4, item 0 is record 4. Both steps are checked, since the lists can change
  // between the tap and this call.
  if (index < 0 || index >= std::ssize(info.sortedCardIndexAry)) return;
  const int32_t at = info.sortedCardIndexAry[index];
  if (at < 0 || at >= std::ssize(info.cardInfoAry)) return;
  const Ptr<proto::CardInfo>& card = info.cardInfoAry[at];
  const Ref<DeckSl> decks = DeckSl::getInstance();
  // The deck's types come from the deck select panel if there is one. Without it both are NULL_,
  // so the card is shown without a deck behind it.
  window->set(card, {.is_new = false,
                     .dravel_type = decks ? decks->selectedDravelType() : DRAVEL_TYPE::NULL_,
                     .job_type = decks ? decks->selectedJobType() : JOB_TYPE::NULL_});
  // This is a single callback and not an event, so it replaces an earlier one. OnCloseCardInfo
  // clears it again, and the window does not call back into this list when it is closed for
  // others.
  window->close_end_cb = bind(this, &CardInventory::OnCloseCardInfo);
  if (const auto spheres = ui::sphrinfo::SphrInfoScene::getInstance()) {
    // The old handler is removed before the new one is added, so opening several details in a row
    // still gives one call for each close.
    spheres->onClose.removeAll(this);
    spheres->onClose += bind(this, &CardInventory::OnCloseSphrInfo);
  }
  const auto [decide, disp] = cardInfoButtons(currentInventoryStateKind, card);
  window->open({.decidebtn_type = decide,
                .is_use_protect_btn = true,
                .is_use_profile_btn = true,
                .open_anim_idx = 0,
                .backbtn_type = CardInfoWindow::BACKBTN_TYPE::BACK,
                .disp_type = disp});
  m_list_updater.disableListPressFlag();
}

void CardInventory::OpenSphereInfo(int32_t index) {
  const Ref<ui::sphrinfo::SphrInfoScene> scene = ui::sphrinfo::SphrInfoScene::getInstance();
  if (!scene) return;
  const auto info = CardUtility::GetCardListInfo(settings().currentViewMode);
  if (index < 0 || index >= std::ssize(info.sortedCardIndexAry)) return;
  const int32_t at = info.sortedCardIndexAry[index];
  if (at < 0 || at >= std::ssize(info.sphrInfoAry)) return;
  const auto& sphere = info.sphrInfoAry[at];
  if (!sphere) return;
  // Hooked anew at each opening and unhooked in OnCloseSphrInfo, so closing this scene reaches the
  // list only when the list has asked for it.
  scene->onClose.removeAll(this);
  scene->onClose += bind(this, &CardInventory::OnCloseSphrInfo);
  scene->Open(sphere, false, false);
}

void CardInventory::OpenBuddyInfo(int32_t index) {
  const Ref<ui::buddyinfo::BuddyInfoScene> scene = ui::buddyinfo::BuddyInfoScene::Instance();
  if (!scene) return;
  const auto info = CardUtility::GetCardListInfo(settings().currentViewMode);
  if (index < 0 || index >= std::ssize(info.sortedCardIndexAry)) return;
  const int32_t at = info.sortedCardIndexAry[index];
  if (at < 0 || at >= std::ssize(info.buddyInfoAry)) return;
  scene->onClose.removeAll(this);
  scene->onClose += bind(this, &CardInventory::OnCloseBuddyInfo);
  scene->Open(info.buddyInfoAry[at], false, false);
}

// The player may have locked the card in its view. An unlocked card only needs a refresh; a locked
// one is also dropped from the picks in the kinds named below. Either path ends in a single
// refresh.
void CardInventory::OnCloseCardInfo() {
  using enum InventoryStateKind;
  const Ref<ui::cardinfo::CardInfoWindow> window = ui::cardinfo::CardInfoWindow::Instance();
  if (!window) return;
  window->close_end_cb = {};
  const Ptr<proto::CardInfo>& shown = window->card_info();
  if (!shown || shown->is_lock == 0) return refreshAfterInfo();
  // The kinds are those in which a picked card would be given away. Spheres and buddies pass
  // shorter lists of their own below, without the exchange, which is named only for cards.
  dropLockedEntry(shown->uniqid, CardInventorySettings::SerialIDType::Card,
                  {ExpMaterialSelect, SphereExpMaterialSelect, BuddyExpMaterialSelect, SellSelect,
                   Exchange, Disassembly});
}

void CardInventory::OnCloseSphrInfo() {
  using enum InventoryStateKind;
  const Ref<ui::sphrinfo::SphrInfoScene> scene = ui::sphrinfo::SphrInfoScene::getInstance();
  if (!scene) return;
  scene->onClose.removeAll(this);
  const Ptr<proto::SphrInfo>& shown = scene->sphrInfo();
  if (!shown || shown->is_lock == 0) return refreshAfterInfo();
  dropLockedEntry(shown->uniqid, CardInventorySettings::SerialIDType::Sphere,
                  {ExpMaterialSelect, SphereExpMaterialSelect, SellSelect, Disassembly});
}

void CardInventory::OnCloseBuddyInfo() {
  using enum InventoryStateKind;
  const Ref<ui::buddyinfo::BuddyInfoScene> scene = ui::buddyinfo::BuddyInfoScene::Instance();
  if (!scene) return;
  scene->onClose.removeAll(this);
  const Ptr<proto::BuddyInfo>& shown = scene->buddyInfo();
  if (!shown || shown->is_lock == 0) return refreshAfterInfo();
  dropLockedEntry(shown->uniqid, CardInventorySettings::SerialIDType::Buddy,
                  {ExpMaterialSelect, BuddyExpMaterialSelect, SellSelect, Disassembly});
}

// A locked entry may not be sold, fused away or handed in, so it leaves what was picked.
void CardInventory::dropLockedEntry(int64_t uniqid, CardInventorySettings::SerialIDType type,
                                    std::initializer_list<InventoryStateKind> kinds) {
  if (std::ranges::find(kinds, currentInventoryStateKind) != kinds.end()) {
    // Both the type and the id must match, so a picked sphere stays even if its number equals that
    // of the locked card.
    std::erase_if(settings().selectedList, [&](const CardInventorySettings::SelectedData& each) {
      return each.idType() == type && each.uniqID == uniqid;
    });
    // The exchange keeps a selection of its own beside the shared one. Without this the card would
    // vanish from the list's picks but remain among those to be handed in.
    if (currentInventoryStateKind == InventoryStateKind::Exchange) {
      if (const Ref<CardExchange> exchange = CardExchange::getInstance())
        exchange->_material_select().RemoveSelectUniqueID(uniqid);
    }
    // Removing a pick changes what the state shows about the selection, so the state is updated
    // before the common refresh below.
    if (inventoryState) inventoryState->UpdateInventory(settings().currentViewMode);
  }
  refreshAfterInfo();
}

// A detail view may have locked an entry or changed what the player holds.
void CardInventory::refreshAfterInfo() {
  m_list_updater.UpdateDynamicList();
  if (moneyUpdater) moneyUpdater->UpdatePlayerMoneyDisp();
}

// The price of evolving the first entry chosen; with none chosen, that of no entry.
void CardInventory::showEvoPrice(InventoryViewMode view_mode) {
  using fusion::FusionCalculator;
  const auto& chosen = settings().selectedList;
  const int64_t uniqid = chosen.empty() ? 0 : chosen.front().uniqID;
  int32_t price = 0;
  if (view_mode == Sphere) {
    price = FusionCalculator::CalcSphereEvoPrice(uniqid);
  } else if (view_mode == Buddy) {
    price = FusionCalculator::CalcBuddyEvoPrice(uniqid);
  } else {
    const Ref<fusion::CardFusionDataPool> pool = fusion::CardFusionDataPool::getInstance();
    // A card can have several evolutions, and the index chosen in the pool selects which one is
    // priced. Without a pool the first one, index 0, is used.
    price = FusionCalculator::CalcEvoPrice(uniqid, pool ? pool->selectEvoFutureIndex : 0);
  }
  showMoney(price);
}

void CardInventory::showMoney(int32_t amount) const {
  if (inventoryUI.moneyUpdater) inventoryUI.moneyUpdater->UpdateMoneyDisp(amount);
}

// Updates what depends on the selection, then passes the tap on to listeners. In the kinds that
// return early for the warehouse view, listeners do not hear of the tap at all.
void CardInventory::OnClickInventoryItem(int32_t index) {
  const InventoryViewMode view_mode = settings().currentViewMode;
  using enum InventoryStateKind;
  switch (currentInventoryStateKind) {
    case ExpMaterialSelect:
    case SphereExpMaterialSelect:
    case BuddyExpMaterialSelect:
    case EvoMaterialSelect: inventoryState->UpdateInventory(view_mode); break;
    case SellSelect:
    case Disassembly:
      // The price is computed again from the whole selection and not adjusted by the tapped entry,
      // so deselecting needs no case of its own.
      showMoney(SelectionPrice(view_mode, currentInventoryStateKind == Disassembly));
      break;
    case CardMoveSelect: break;
    case EvoBaseSelect:
    case HowToGetCardSelect:
      // A warehouse card cannot serve here, so neither the price nor the listeners change. The
      // move, sale, dismantling and material kinds above have no such test.
      if (view_mode == Warehouse) return;
      showEvoPrice(view_mode);
      break;
    default:
      if (view_mode == Warehouse) return;
      if (currentInventoryStateKind == ExpBaseSelect) inventoryState->UpdateInventory(view_mode);
  }
  OnClickInventoryItemFunc(index);
}

// Switches the view in two stages: the settings and the button change at once, while the list
// follows in UpdateViewMode after the skill values of the new entries have been cached.
void CardInventory::OnChangeViewMode(Ref<ui::common::ToggleBase> /*toggle*/, int32_t index) {
  // A cache run is still going, and its callback will show the view chosen before. A second switch
  // now would change the current view under it.
  if (cacheRunner) return;
  CardInventorySettings& list = settings();
  const InventoryViewMode old_view_mode = list.currentViewMode;
  list.currentViewMode = static_cast<InventoryViewMode>(index);
  showViewModeButton();
  // The old view is captured here because the settings already name the new one, and
  // UpdateViewMode needs it to file the scroll position under the right list.
  const Action show = bind(this, [this, old_view_mode] { UpdateViewMode(old_view_mode); });
  const CardMgr::CardShowData& box = cardMgr().cardshow_data();
  switch (list.currentViewMode) {
    case Material:
      return CacheSkillParameter(CardUtility::GetCardListInfo(Material).cardInfoAry, show);
    case Warehouse:
      // The warehouse has to be requested first, so its cards are read inside the reply and not
      // before. An empty warehouse has nothing to cache and is shown directly.
      warehouseMgr().CardWarehouseShowSend(bind(this, [this, show](const auto&) {
        const CardInfos& cards = warehouseMgr().cards();
        if (cards.empty()) return show();
        CacheSkillParameter(cards, show);
      }));
      return;
    case Sphere:
      if (!box.sphrs().empty()) return CacheSphereSkillParameter(box.sphrs(), show);
      break;
    case Buddy:
      if (!box.buddys().empty()) return CacheBurstSkillParameter(box.buddys(), show);
      break;
    default: break;
  }
  // While the special commander's deck is edited, its cards keep a list of their own.
  if (const Ref<DeckSl> decks = DeckSl::getInstance();
      decks && decks->selectedDravelType() == DRAVEL_TYPE::ALCHEMIST) {
    list.currentViewMode = Alchemist;
  }
  show();
}

// Keeps the runner in cacheRunner for as long as it works, which also serves as the busy mark that
// OnChangeViewMode tests. The start function is called before this returns, so the callers'
// lambdas may capture by reference.
template <class Starter>
void CardInventory::startCacheRun(Starter start, Action then) {
  // A run that ends at once has called back before it returns, and is then absent.
  cacheRunner = start(bind(this, [this, then] {
    // Cleared before the continuation runs, so that the view switch is no longer marked as busy
    // when listeners are told of the new view.
    cacheRunner = nullptr;
    then();
  }));
}

void CardInventory::CacheSkillParameter(const CardInfos& cards, Action then) {
  startCacheRun(
      [&](const auto& done) {
        return battle::SkillParameterCacheRunner::StartCardInfo(cards, this, done);
      },
      std::move(then));
}

void CardInventory::CacheSphereSkillParameter(const SphrInfos& sphrs, Action then) {
  startCacheRun(
      [&](const auto& done) {
        return battle::SkillParameterCacheRunner::StartSphrInfo(sphrs, this, done);
      },
      std::move(then));
}

void CardInventory::CacheBurstSkillParameter(const BuddyInfos& buddys, Action then) {
  startCacheRun(
      [&](const auto& done) {
        return battle::SkillParameterCacheRunner::StartBuddyInfo(buddys, this, done);
      },
      std::move(then));
}

void CardInventory::UpdateViewMode(InventoryViewMode old_view_mode) {
  // The position must be read before the list is filled with the entries of the new view. After
  // the filter and sort, the new view gets back the position that it had when it was last left.
  m_save_poss.at(toInt(old_view_mode)) = m_list_updater.GetListScrollPos();
  const InventoryViewMode view_mode = settings().currentViewMode;
  inventoryState->ChangeViewMode(view_mode);
  OnDecisionFilterAndSort(settings().GetFilterSortConfig(view_mode));
  m_list_updater.SetListScrollPos(m_save_poss.at(toInt(view_mode)));
  prepareFilterWindowOfView();
  // Listeners are told last, when the state, the list, the scroll position and the filter window
  // already belong to the new view.
  OnChangeInventoryViewModeFunc(view_mode);
}

// The items draw again with the value that the icons show.
void CardInventory::OnDecisionFilterAndSort(const card_filtersort::FilterSortConfig& config) {
  m_list_updater.ChangeFilterAndSort(config);
  m_list_updater.ChangeViewMode(viewMode());
  SaveFilterSortConfig(config);
}

// Files the config under the current view. Many callers here pass that stored entry itself, in
// which case the assignment changes nothing; a choice from a filter window is what really arrives
// here.
void CardInventory::SaveFilterSortConfig(const card_filtersort::FilterSortConfig& config) {
  CardInventorySettings& list = settings();
  list.GetFilterSortConfig(list.currentViewMode) = config;
}

CardInventory::FilterWindow& CardInventory::filterWindowOfView() {
  // The callback may be unset, so it is tested before it is called. In the support display the
  // same window serves whatever the view is.
  if (CardInventorySettings::is_support_display && CardInventorySettings::is_support_display()) {
    return exFilterSortWindow;
  }
  switch (settings().currentViewMode) {
    case Sphere: return sphrFilterSortWindow;
    case Buddy: return buddyFilterSortWindow;
    case Alchemist: return alchemistFilterSortWindow;
    default: return filterSortWindow;
  }
}

// Finds the window that a sort or list choice belongs to. Windows not made yet are skipped, and
// null means that none is open.
Ref<ui::card::FilterSortWindowBase> CardInventory::openFilterWindow() const {
  for (const FilterWindow* lazy : {&filterSortWindow, &exFilterSortWindow, &sphrFilterSortWindow,
                                   &buddyFilterSortWindow, &alchemistFilterSortWindow}) {
    if (const auto window = lazy->get(); window && window->isOpen()) return window;
  }
  return nullptr;
}

void CardInventory::OnOpenFilterSortWindow(Ref<SceneObject>) {
  filterWindowOfView().use([](Ref<ui::card::FilterSortWindowBase> window) {
    // The same button opens and closes the window. If it has to be made first, it is not open yet,
    // so the first press opens it.
    window->isOpen() ? window->Close() : window->Open();
  });
}

void CardInventory::OpenFilterSortWindowSetting() {
  applyFilterSortSetting(filterSortWindow.get(), CardInventorySettings::getEnableFilterList());
}

void CardInventory::OpenExFilterSortWindowSetting() {
  applyFilterSortSetting(exFilterSortWindow.get(), CardInventorySettings::getExEnableFilterList());
}

void CardInventory::OpenSphrFilterSortWindowSetting() {
  applyFilterSortSetting(sphrFilterSortWindow.get(), CardInventorySettings::getEnableFilterList());
}

void CardInventory::OpenBuddyFilterSortWindowSetting() {
  applyFilterSortSetting(buddyFilterSortWindow.get(), {});
}

void CardInventory::OpenAlchemistFilterSortWindowSetting() {
  applyFilterSortSetting(alchemistFilterSortWindow.get(),
                         CardInventorySettings::getAlEnableFilterList());
}

void CardInventory::applyFilterSortSetting(
    Ref<ui::card::FilterSortWindowBase> window,
    const std::vector<card_filtersort::FILTER_CONFIG>& enabled) {
  // The callers pass the window as it stands, which is null while it has not been made.
  if (!window) return;
  // The buddy window has no entry toggles to enable.
  if (const auto full = window.as<ui::card::FilterSortMenuWindow>()) full->EnableFilterBtn(enabled);
  // The config is that of the current view and not of the window, so this must run after the view
  // has been switched.
  const card_filtersort::FilterSortConfig& config =
      settings().GetFilterSortConfig(settings().currentViewMode);
  window->SetActiveFilter(config.filter_list);
  window->SetActiveSort(config.sort_type);
  window->SetActiveGroup(config.filter_detail.group_id_list);
  window->SetActiveFilterType(config.filter_type);
  if (showsExFilter(*window)) window->SetActiveExFilterType(config.ex_filter_type);
  // The setters come first and the view is updated once at the end, so that it shows the complete
  // setting.
  window->updateView();
}

void CardInventory::OpenSortSelectWindow(card_filtersort::SORT sort) {
  auto& sorts = settings().currentViewMode == Buddy ? buddySortSelectWindow : sortSelectWindow;
  sorts.use([sort](Ref<ui::card::CardInveSortSelectWindow> window) { window->Open(sort); });
}

// A sort chosen while no filter window is open has nowhere to go.
void CardInventory::OnSelectSortTypeFunc(card_filtersort::SORT sort) {
  if (const auto window = openFilterWindow()) window->OnSelectSortTypeFunc(sort);
}

// Opens the list of texts over a filter window. The choice comes back through me_close_callback to
// OnDecisionButtonFunc, which hands it to the filter window that is open. The texts are moved into
// the callback, which may run after this returns.
void CardInventory::OpenFilterSelectWindow(std::vector<std::string> texts, int32_t index) {
  filterSelectWindow.use(
      [texts = std::move(texts), index](Ref<ui::card::CardInveSelectListWindow> window) {
        window->OpenWithTextsAndIndex(texts, index);
      });
}

// A close without a choice reports the line given at opening, so the filter window then receives
// the index that it already had.
void CardInventory::OnDecisionButtonFunc(int32_t index) {
  if (const auto window = openFilterWindow()) window->OnDecisionButtonFunc(index);
}

// The place where the cards would go is full: says so, and takes the caller's wall down.
bool CardInventory::IsHaveCardNumError() {
  const proto::UserInfo& user = *gameMgr().user_info();
  const InventoryViewMode view_mode = settings().currentViewMode;
  // The current view is where the cards come from, so the other place is checked. With 200 cards
  // and a limit of 200 the box is full, and holding more than the limit counts as full too. In
  // views other than these two nothing is refused.
  const bool is_box_full = view_mode == Warehouse && cardMgr().GetAllCardNum() >= user.card_max;
  const bool is_warehouse_full =
      view_mode == Normal && user.card_container_num >= user.card_container_max;
  if (!is_box_full && !is_warehouse_full) return false;
  // The dialog takes the wall down when it closes, so callers put the wall up first and simply
  // return when this function reports true.
  DialogMgr::Instance()->openOneBtnDialog(
      StrTable::format(StrTable::COMMON, 0, 30),
      StrTable::format(StrTable::CARD_WAREHOUSE, 100, is_box_full ? 1 : 0),
      StrTable::format(StrTable::COMMON, 0, 13), {},
      [] { ScreenEffectMgr::Instance()->clearCreateWall(); });
  return true;
}

// The free room at the destination, capped at CARD_MOVE_MAX. With 195 cards and a box limit of 200
// at most 5 can be moved. Views without a move give 0, and holding more than the limit gives a
// negative number, so callers test for more than 0.
int32_t CardInventory::GetCardMoveSelectableNum() const {
  const proto::UserInfo& user = *gameMgr().user_info();
  int32_t room = 0;
  if (settings().currentViewMode == Warehouse) room = user.card_max - cardMgr().GetAllCardNum();
  if (settings().currentViewMode == Normal)
    room = user.card_container_max - user.card_container_num;
  return std::min(room, CardInventoryDefs::CARD_MOVE_MAX);
}

void CardInventory::OnCardMoveChange(Ref<SceneObject>) {
  if (toWarehouseButton->is_playing()) return;
  ScreenEffectMgr::Instance()->createWall();
  if (IsHaveCardNumError()) return;
  ScreenEffectMgr::Instance()->clearCreateWall();
  // Saved before the change of kind, because that change clears the selection. OnCancellButton
  // restores the settings when the move is given up.
  settings().SaveSettingsData();
  settings().set_selectableNum(GetCardMoveSelectableNum());
  // If the move is already running, the handler below is bound already, and adding it again would
  // make one press decide twice.
  if (currentInventoryStateKind == InventoryStateKind::CardMoveSelect) return;
  ChangeInventoryStateKind(InventoryStateKind::CardMoveSelect);
  OnInventoryDecisionFunc += bind(this, &CardInventory::OnDecisionCardMoveSelect);
}

void CardInventory::OnCancellButton() {
  if (moveCancelButton->is_playing()) return;
  OnInventoryDecisionFunc.remove(this, &CardInventory::OnDecisionCardMoveSelect);
  ChangeInventoryStateKind(prevOpenMode);
  // The restore follows the change of kind, because returning to Inventory clears the selection
  // and would undo it. The filter is then applied once more, so that the list matches the restored
  // settings.
  settings().RestoreSettingsData();
  OnDecisionFilterAndSort(settings().GetFilterSortConfig(settings().currentViewMode));
}

void CardInventory::OnDisassemblyChange() {
  if (toWarehouseButton->is_playing()) return;
  ScreenEffectMgr::Instance()->createWall();
  if (IsHaveCardNumError()) return;
  ScreenEffectMgr::Instance()->clearCreateWall();
  settings().SaveSettingsData();
  // Dismantling has a fixed limit, the same as a sale, while a move is limited by the room at its
  // destination. Unlike a move, it binds no decision handler of its own here.
  settings().set_selectableNum(Const::CARD_SELL_MAX);
  if (currentInventoryStateKind != InventoryStateKind::Disassembly)
    ChangeInventoryStateKind(InventoryStateKind::Disassembly);
}

void CardInventory::OnDisassemblyCancel() {
  if (moveCancelButton->is_playing()) return;
  ChangeInventoryStateKind(prevOpenMode);
  settings().RestoreSettingsData();
  OnDecisionFilterAndSort(settings().GetFilterSortConfig(settings().currentViewMode));
}

// The sale's automatic-setting choice changes nothing: no list chooses the targets of an
// automatic fusion or love-up.
void CardInventory::ChangeAutoFusionState(ui::card_inve::AutoSelectWindow::AutoSelectMode) {}

// No list chooses the targets of a setting, so no setting window opens from here.
void CardInventory::onOpenMaterialSettingWindow() {}

// Keeps the player's choices for the next time and, when the window was opened from a decision,
// sends them for the selected entries as well. The flags are turned into 0 or 1 for the protocol.
void CardInventory::onDecisionFusionMaterialSetting(
    ui::card::AutoFusionMaterialSettingWindow::SelectionDesc desc) {
  proto::AutoFusionSettings chosen;
  chosen.rarity_less_equal = desc.rarity_less_equal;
  chosen.is_prefer_same_card = desc.is_same_card_prio ? 1 : 0;
  chosen.is_lv1only = desc.is_lowest_only ? 1 : 0;
  chosen.is_ignore_evolution_material = desc.is_except_mat ? 1 : 0;
  chosen.is_fusion_material_only = desc.is_fusion_mat_only ? 1 : 0;
  chosen.notify_type = desc.notify_type;
  if (m_is_from_decision) {
    // Bound before the request is sent, so the reply cannot be missed. The handler unbinds itself
    // on arrival, so that each request shows one message.
    cardMgr().OnAutoFusionSetReceiveFunc += bind(this, &CardInventory::OnAutoFusionSetReceive);
    // The ids of the selection go into a copy, so they reach the server but not the kept settings.
    proto::AutoFusionSettings sent = chosen;
    sent.uniqids = settings().selectedUniqueIDList();
    cardMgr().AutoFusionSetSend(std::move(sent));
  }
  // The kept targets stay as they were.
  proto::AutoFusionSettings& kept = m_auto_fusion_settings;
  // The old ids move into the new settings before these replace the old ones; in the other order
  // they would be lost.
  chosen.uniqids = std::move(kept.uniqids);
  kept = std::move(chosen);
}

// Follows the same pattern as the fusion setting: send only from a decision, then keep the choice.
// There is nothing here to choose favourites with, so that flag is set to 0.
void CardInventory::onDecisionLoveupMaterialSetting(
    ui::card::AutoLoveupMaterialSettingWindow::SelectionDesc desc) {
  if (m_is_from_decision) {
    cardMgr().OnAutoLoveupSetReceiveFunc += bind(this, &CardInventory::OnAutoLoveupSetReceive);
    cardMgr().AutoLoveupSetSend(settings().selectedUniqueIDList(), desc.notify_type);
  }
  m_auto_loveup_settings.is_favorite_only = 0;
  m_auto_loveup_settings.notify_type = desc.notify_type;
}

// Unbinds itself first, since the event belongs to the card manager and would call this again for
// later replies.
void CardInventory::OnAutoFusionSetReceive() {
  cardMgr().OnAutoFusionSetReceiveFunc.remove(this, &CardInventory::OnAutoFusionSetReceive);
  DialogMgr::Instance()->openBeltDialog(StrTable::format(StrTable::AUTO_FUSION, 0, 2));
}

void CardInventory::OnAutoLoveupSetReceive() {
  cardMgr().OnAutoLoveupSetReceiveFunc.remove(this, &CardInventory::OnAutoLoveupSetReceive);
  DialogMgr::Instance()->openBeltDialog(StrTable::format(StrTable::AUTO_FUSION, 0, 2));
}

// Decides on a move through a chain of checks: room at the destination, something picked, enough
// kinds of cards, then use in decks. The first failure shows its dialog and ends the chain;
// otherwise the confirmation opens. Nothing is sent from here.
void CardInventory::OnDecisionCardMoveSelect() {
  // The refusals share the title and differ in their text and button. Closing the dialog takes
  // down the wall that was put up before the checks.
  const auto refuse = [](StrTable::MAIN_ID main, int32_t sub, int32_t id, int32_t button) {
    DialogMgr::Instance()->openOneBtnDialog(StrTable::format(StrTable::COMMON, 0, 14),
                                            StrTable::format(main, sub, id),
                                            StrTable::format(StrTable::COMMON, 0, button), {},
                                            [] { ScreenEffectMgr::Instance()->clearCreateWall(); });
  };
  ScreenEffectMgr::Instance()->createWall();
  if (IsHaveCardNumError()) return;
  const std::vector<int64_t> moved = settings().selectedUniqueIDList();
  if (moved.empty()) return refuse(StrTable::CARD_WAREHOUSE, 100, 10, 12);
  // The limit is 10: a result of 9 refuses the move and 10 lets it pass. An empty selection has
  // already been refused above with a message of its own.
  if (CardUtility::GetCardTypeNum(moved) < 10) return refuse(StrTable::CARD_COMMON, 50, 2, 2);
  // The moved cards count wherever they lie, so that a move into the box is checked as well.
  if (tutorial::TutorialMgr::Instance()->isFinished(TUTORIAL_FLAG::TOWERQUEST_ENTRY) &&
      CardUtility::GetAlchemistCardTypeCheck(moved, CardUtility::Place::Anywhere) &&
      CardUtility::GetAlchemistCardTypeNum(moved) <= 9) {
    // This second limit of 10 applies only once the tower quest entry of the tutorial is finished
    // and the moved cards concern alchemist cards, so new players do not meet it.
    return refuse(StrTable::CARD_COMMON, 52, 2, 2);
  }
  const auto warnings = card::CardChecker::CheckCardUseWarning(
      {card::CardChecker::CheckType::UseDeck}, moved, settings().selectedCardIDList());
  // Without a deck warning the confirmation opens directly. With one, the player is asked first,
  // and agreeing leads to the same confirmation through on_go.
  if (std::ranges::count(warnings, card::WarningType::UseDeck) == 0) {
    ScreenEffectMgr::Instance()->clearCreateWall();
    return OpenMoveCheckWindow();
  }
  // The wall stays up until the warning has opened.
  using DeckCheck = ui::card::DeckCardUseCheckWindow;
  DeckUseQuestion request = standingInDecks(moved, DeckCheck::OpenMode::CardMove);
  request.captions_right = false;
  request.on_go = bind(this, &CardInventory::OpenMoveCheckWindow);
  AskDeckUse(std::move(request), this);
}

void CardInventory::OpenMoveCheckWindow() {
  // The direction follows from the view: cards seen in the warehouse go to the box, and cards seen
  // in the normal view go to the warehouse.
  const bool is_to_box = settings().currentViewMode == Warehouse;
  const bool is_to_warehouse = settings().currentViewMode == Normal;
  const std::vector<int64_t> uniqids = settings().selectedUniqueIDList();
  const std::vector<int32_t> cardids = settings().selectedCardIDList();
  // The ids and the direction are captured by value, so the window shows the selection as it was
  // at this call, even if it has to be made first.
  moveCheckWindow.use([=, this](Ref<ui::card::CardCheckWindow> window) {
    window->SetTitleText(StrTable::format(StrTable::CARD_WAREHOUSE, 0, 0));
    if (is_to_box || is_to_warehouse) {
      window->SetBodyText(StrTable::format(StrTable::CARD_WAREHOUSE, 0, is_to_box ? 2 : 1));
    }
    window->SetCheckCardIDArray(uniqids, cardids);
    window->SetLeftButtonText(StrTable::format(StrTable::COMMON, 0, 0));
    window->SetRightButtonText(StrTable::format(StrTable::COMMON, 0, 10));
    // The buttons are bound at each opening, unlike those of the other windows. Each must be
    // unbound when the window closes, or a later confirmation would call its handler twice.
    window->onLeftButtonFunc += bind(this, &CardInventory::OnMoveConfirmOkButton);
    window->onRightButtonFunc += bind(this, &CardInventory::OnMoveConfirmNoButton);
    window->notifyBackFunc += bind(this, &CardInventory::OnMoveConfirmNoButton);
    window->Open(ui::card::CardCheckWindow::OpenMode::Move,
                 ui::card::CardCheckWindow::ListType::Card);
  });
}

// Must name exactly the handlers that OpenMoveCheckWindow binds. A window that was not made has
// nothing bound.
void CardInventory::CancelMoveConfirmButtonEvents() {
  const auto window = moveCheckWindow.get();
  if (!window) return;
  window->onLeftButtonFunc.remove(this, &CardInventory::OnMoveConfirmOkButton);
  window->onRightButtonFunc.remove(this, &CardInventory::OnMoveConfirmNoButton);
  window->notifyBackFunc.remove(this, &CardInventory::OnMoveConfirmNoButton);
}

// Serves the right button and the back key, and OnCardMove uses it as well to close the window
// after a successful move.
void CardInventory::OnMoveConfirmNoButton() {
  CancelMoveConfirmButtonEvents();
  if (const auto window = moveCheckWindow.get()) window->Close();
}

// The confirmation stays until the reply; a second tap meanwhile sends nothing.
void CardInventory::OnMoveConfirmOkButton() {
  const InventoryViewMode view_mode = settings().currentViewMode;
  if ((view_mode != Normal && view_mode != Warehouse) || warehouseMgr().is_busy) return;
  // The first argument is the direction: true from the normal view, which means into the
  // warehouse. The selection is read again here, so it must not change while the confirmation is
  // open.
  warehouseMgr().CardMoveSend(view_mode == Normal, settings().selectedUniqueIDList(),
                              bind(this, &CardInventory::OnCardMove));
}

// The list stays in the move kind, so the player can go on moving cards. The old picks are
// cleared, since these cards have left the view, and the limit is computed again from the new
// room.
void CardInventory::OnCardMove(const Ptr<proto::CardMoveReceiveData>&) {
  OnMoveConfirmNoButton();
  CardInventorySettings& list = settings();
  list.ClearSelectedIDList();
  list.set_selectableNum(GetCardMoveSelectableNum());
  OnDecisionFilterAndSort(list.GetFilterSortConfig(list.currentViewMode));
  UpdateInventory();
  const bool is_to_box = list.currentViewMode == Warehouse;
  DialogMgr::Instance()->openBeltDialog(
      StrTable::format(StrTable::CARD_WAREHOUSE, 20, is_to_box ? 1 : 0));
}

// Names the stored entry for the last batch choice. The window reads it on opening and the
// decision writes it, so both depend on the same kind and view. Kinds without a batch give an
// empty key, and nothing is stored for them.
std::string_view CardInventory::batchKey() const {
  const bool is_sphere = settings().currentViewMode == Sphere;
  switch (currentInventoryStateKind) {
    case InventoryStateKind::ExpMaterialSelect: return FUSION_SELECT_FLAGS_KEY;
    case InventoryStateKind::SellSelect:
      return is_sphere ? SELL_SPHERE_SELECT_FLAGS_KEY : SELL_CARD_SELECT_FLAGS_KEY;
    case InventoryStateKind::CardMoveSelect:
      return settings().currentViewMode == Warehouse ? MOVE_TO_INVENTORY_FLAGS_KEY
                                                     : MOVE_TO_WAREHOUSE_FLAGS_KEY;
    case InventoryStateKind::Disassembly:
      return is_sphere ? DISASSEMBLY_SPHR_SELECT_FLAGS_KEY : DISASSEMBLY_CARD_SELECT_FLAGS_KEY;
    default: return {};
  }
}

// Sets up the batch window for the current kind and opens it with the choice stored last time. The
// values are collected first and captured by copy, because the window may have to be made before
// the callback runs.
void CardInventory::OnOpenBatchSelectWindow() {
  using Window = ui::card::BatchSelectWindow;
  const bool is_sphere = settings().currentViewMode == Sphere;
  const bool is_to_box = settings().currentViewMode == Warehouse;
  struct Texts {
    StrTable::MAIN_ID main;
    int32_t sub, title, left;
  };
  std::optional<Texts> texts;
  // The toggle that leaves out evolution materials is hidden where it has no use: for the sale of
  // spheres and for dismantling.
  bool shows_except_mat = true;
  switch (currentInventoryStateKind) {
    case InventoryStateKind::ExpMaterialSelect: texts = {StrTable::CARD_FUSION, 1, 60, 61}; break;
    case InventoryStateKind::SellSelect:
      texts = {StrTable::CARD_SELL, 30, 0, 1};
      shows_except_mat = !is_sphere;
      break;
    case InventoryStateKind::CardMoveSelect:
      texts = {StrTable::CARD_WAREHOUSE, 10, 0, is_to_box ? 1 : 2};
      break;
    case InventoryStateKind::Disassembly:
      texts = {StrTable::CARD_SELL, 50, 0, 1};
      shows_except_mat = false;
      break;
    default: break;
  }
  const std::string_view key = batchKey();
  // The value -1 stands for no stored choice, whether the kind has no key or nothing has been
  // saved yet. SelectionDesc unpacks it like a stored value.
  const int32_t flags = key.empty() ? -1 : StoredSettings::getInt(std::string(key), -1);
  const auto kind = currentInventoryStateKind;
  // Only a sale or a dismantling offers the rarities of spheres.
  const bool is_sphere_view = is_sphere && (kind == InventoryStateKind::SellSelect ||
                                            kind == InventoryStateKind::Disassembly);
  batchSelectWindow.use([=](Ref<Window> window) {
    // Kinds without texts leave the title and the left button as they were, because the window is
    // reused between openings.
    if (texts) {
      window->SetTitleText(StrTable::format(texts->main, texts->sub, texts->title));
      window->SetLeftButtonText(StrTable::format(texts->main, texts->sub, texts->left));
    }
    window->SetRightButtonText(StrTable::format(StrTable::COMMON, 0, 10));
    window->SetToggleGroup(kind);
    window->setExceptEvoMatToggleActive(shows_except_mat);
    window->Open(Window::SelectionDesc::unpack(flags),
                 is_sphere_view ? Window::ViweType::Sphere : Window::ViweType::Card);
  });
}

// Replaces the current selection by the entries that match the choice and remembers the choice for
// next time. It is stored even when nothing matched, and listeners are told last.
void CardInventory::OnDecisionBatchSelect(SelectionDesc desc) {
  settings().ClearSelectedIDList();
  const std::string_view key = batchKey();
  switch (currentInventoryStateKind) {
    case InventoryStateKind::SellSelect: BatchSelectForCardSell(desc); break;
    case InventoryStateKind::Disassembly: BatchSelectForDisassembly(desc); break;
    case InventoryStateKind::CardMoveSelect: BatchSelectForCardMove(desc); break;
    case InventoryStateKind::ExpMaterialSelect: BatchSelectForMaterial(desc); break;
    default: break;
  }
  if (!key.empty()) StoredSettings::setInt(std::string(key), desc.pack());
  StoredSettings::save();
  UpdateInventory();
  OnDecisionBatchSelectFunc(currentInventoryStateKind);
}

// A type outside 0 to 5 means no limit on rarity. Otherwise the type is converted to the highest
// rarity allowed, on a scale that differs for spheres, and an entry at exactly that rarity still
// passes.
bool CardInventory::isRarityBySelectionDesc(const SelectionDesc& desc, RARITY rarity,
                                            bool is_sphere) {
  const int32_t type = toInt(desc.type);
  return type < 0 || type > 5 ||
         toInt(rarity) <= toInt(ui::card::BatchSelectWindow::ConvToRarity(desc.type, is_sphere));
}

bool CardInventory::isRarityBySelectionDesc(const SelectionDesc& desc, const CardCsvData& row) {
  // This is called without an object, so the view comes from the settings singleton and not
  // through settings().
  return isRarityBySelectionDesc(desc, RARITY(row.rarity),
                                 CardInventorySettings::Instance()->currentViewMode == Sphere);
}

// With the option off each level passes; with it on, level 1 passes and level 2 does not.
bool CardInventory::isLowestLvBySelectionDesc(const SelectionDesc& desc, int32_t lv) {
  return !desc.is_lowest_only || lv == 1;
}

bool CardInventory::isLowestLvBySelectionDesc(const SelectionDesc& desc,
                                              const proto::CardInfo& card) {
  return isLowestLvBySelectionDesc(desc, card.lv);
}

bool CardInventory::isExeptMatBySelectionDesc(const SelectionDesc& desc, const CardCsvData& row) {
  return !desc.is_except_mat || !CardEvoDataContainer::Instance()->isMaterial(row.id);
}

// With the option on, only stack cards pass, and of these not the ones that would raise the fame
// of the base. Without a base there is nothing to compare, so being a stack card is enough.
bool CardInventory::isFusionMatBySelectionDesc(const SelectionDesc& desc, const CardCsvData& row,
                                               const Ptr<proto::CardInfo>& base) {
  return !desc.is_fusion_mat ||
         (row.is_stack == 1 &&
          (!base || !fusion::FusionChecker::IsFameUpCard(base->cardid, row.id)));
}

bool CardInventory::isProtectedBySelectionDesc(const SelectionDesc& desc,
                                               const proto::CardInfo& card) {
  // Neither flag or both flags means no restriction. With one of them set, the card's lock
  // decides: a locked card passes the first flag and fails the other.
  if (desc.is_protected_only == desc.is_other_ptotected_only) return true;
  return desc.is_protected_only ? card.is_lock == 1 : card.is_lock != 1;
}

namespace {

// What every batch but the fusion one asks of a card.
bool passesCardRules(const CardInventory::SelectionDesc& desc, const proto::CardInfo& card,
                     const CardCsvData& row) {
  return CardInventory::isRarityBySelectionDesc(desc, row) &&
         CardInventory::isLowestLvBySelectionDesc(desc, card) &&
         CardInventory::isExeptMatBySelectionDesc(desc, row);
}

}  // namespace

void CardInventory::BatchSelectForCardSell(const SelectionDesc& desc) {
  batchSelectForSale(desc, false);
}

void CardInventory::BatchSelectForDisassembly(const SelectionDesc& desc) {
  batchSelectForSale(desc, true);
}

// Goes through the entries in their shown order, so what the filter hides is not picked. Spheres
// and cards have separate rules, but in both cases entries that are locked or in use are passed
// over.
void CardInventory::batchSelectForSale(const SelectionDesc& desc, bool is_disassembly) {
  CardInventorySettings& list = settings();
  const CardUtility::CardListInfo info = CardUtility::GetCardListInfo(list.currentViewMode);
  for (const int32_t index : info.sortedCardIndexAry) {
    if (list.currentViewMode == Sphere) {
      const auto& sphere = info.sphrInfoAry.at(index);
      const auto row = rowOf(sphere);
      if (!row || cardMgr().isUseSphereDeck(sphere->uniqid) || sphere->is_lock) continue;
      if (!isRarityBySelectionDesc(desc, RARITY(row->rarity), true) ||
          !isLowestLvBySelectionDesc(desc, sphere->lv)) {
        continue;
      }
      list.CardSelectProcess({.uniqid = sphere->uniqid, .sphrid = sphere->sphrid});
      continue;
    }
    // The index comes from a separate list, so one that points past the end of the cards is
    // skipped and not read.
    if (index >= std::ssize(info.cardInfoAry)) continue;
    const auto& card = info.cardInfoAry[index];
    const auto row = rowOf(card);
    if (!row || cardMgr().isUseCard(card->uniqid, card->cardid) || card->is_lock) continue;
    // Dismantling takes only cards that have a summon. A sale goes the other way and passes over
    // cards that have one, but only if they are also of the rarity that isRarityPlusGreenCard
    // tests for.
    if (is_disassembly ? !row->isExistSummon()
                       : CardMgr::isRarityPlusGreenCard(card->cardid) && row->isExistSummon()) {
      continue;
    }
    if (passesCardRules(desc, *card, *row)) {
      list.CardSelectProcess({.uniqid = card->uniqid, .cardid = card->cardid});
    }
  }
}

// Orders by experience, then rarity, then creation time, then card id. The times are swapped
// between the two sides, so newer cards come first: with the rest equal, a card created at 200
// precedes one created at 100. A card without a row counts as rarity 0.
int32_t CardInventory::MultiComparer::Compare(const proto::CardInfo& l_info,
                                              const proto::CardInfo& r_info) {
  const auto rarity = [](const proto::CardInfo& card) {
    const auto row = rowOf(card);
    return row ? row->rarity : 0;
  };
  // Compared rather than subtracted, so that no difference overflows.
  const auto order =
      std::tuple(l_info.add_exp, rarity(l_info), r_info.create_time, l_info.cardid) <=>
      std::tuple(r_info.add_exp, rarity(r_info), l_info.create_time, r_info.cardid);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// Fusion materials come from the whole box and the stacks, the cheapest in experience first. Locks
// are left to the fusion screen, which takes locked cards out when the list closes.
void CardInventory::BatchSelectForMaterial(const SelectionDesc& desc) {
  CardInventorySettings& list = settings();
  // Without a fusion pool the base id is 0, which means that no base has been chosen.
  const int64_t base_uniqid = [] {
    const Ref<fusion::CardFusionDataPool> pool = fusion::CardFusionDataPool::getInstance();
    return pool ? pool->expBaseUniqueID() : 0;
  }();
  const auto base = cardMgr().GetCardInfoFromUniqID(base_uniqid);
  CardInfos candidates;
  std::ranges::copy(cardMgr().cardshow_data().cards(), std::back_inserter(candidates));
  std::ranges::copy(cardMgr().cardshow_data().stack_cards(), std::back_inserter(candidates));
  // The sort is stable, so entries that compare equal keep the order of the two copies above, the
  // box before the stacks.
  std::ranges::stable_sort(
      candidates, [](const auto& a, const auto& b) { return MultiComparer::Compare(*a, *b) < 0; });
  std::vector<int64_t> chosen_first;
  // A first pass for cards that can still raise the fame of the base, and it needs a base to do
  // so. Stacks, the base itself and cards in use are left out. What it picks is noted, so that the
  // second pass does not handle it again.
  if (desc.is_same_card_priority && base) {
    for (const auto& card : candidates) {
      const auto row = rowOf(card);
      if (!row || row->is_stack == 1 || card->uniqid == base_uniqid ||
          cardMgr().isUseCard(card->uniqid, card->cardid) || list.IsBaseCardFameMax(card->cardid)) {
        continue;
      }
      list.CardSelectProcess({.uniqid = card->uniqid, .cardid = card->cardid});
      chosen_first.push_back(card->uniqid);
    }
  }
  for (const auto& card : candidates) {
    // The candidates are sorted with the cheapest first, so stopping at the limit leaves out the
    // most valuable ones.
    if (list.IsSelectedMaximum()) break;
    const auto row = rowOf(card);
    if (!row || cardMgr().isUseCard(card->uniqid, card->cardid)) continue;
    // Both tests exclude id 0. Stack cards have no unique id of their own, and without these
    // checks they would all be taken for the missing base.
    if ((base_uniqid != 0 && card->uniqid == base_uniqid) ||
        (card->uniqid != 0 && std::ranges::count(chosen_first, card->uniqid) > 0)) {
      continue;
    }
    if (!passesCardRules(desc, *card, *row) || !isFusionMatBySelectionDesc(desc, *row, base)) {
      continue;
    }
    if (row->is_stack == 1) {
      // A stack is picked by card id together with the number held, while an ordinary card is
      // picked as a single entry by its unique id.
      list.CardSelectProcess({.cardid = card->cardid}, cardMgr().GetCardNum(card->cardid));
    } else {
      list.CardSelectProcess({.uniqid = card->uniqid, .cardid = card->cardid});
    }
  }
}

void CardInventory::BatchSelectForCardMove(const SelectionDesc& desc) {
  CardInventorySettings& list = settings();
  // With no room left nothing is picked, and the decision below then tells the player why.
  if (GetCardMoveSelectableNum() > 0) {
    const CardUtility::CardListInfo info = CardUtility::GetCardListInfo(list.currentViewMode);
    for (const int32_t index : info.sortedCardIndexAry) {
      if (index >= std::ssize(info.cardInfoAry)) continue;
      const auto& card = info.cardInfoAry[index];
      const auto row = rowOf(card);
      if (!row || cardMgr().isUseCard(card->uniqid, card->cardid)) continue;
      if (passesCardRules(desc, *card, *row) && isProtectedBySelectionDesc(desc, *card)) {
        list.CardSelectProcess({.uniqid = card->uniqid, .cardid = card->cardid});
      }
    }
  }
  // A batch move goes straight on to the checks and the confirmation, without a press on the
  // decision button. It is called even for an empty selection, which is refused there with a
  // message.
  OnDecisionCardMoveSelect();
}

void CardInventory::OnDecisionButton(Ref<SceneObject>) {
  // The decision goes to whoever is bound at the moment, such as the move handler during a move. A
  // press while the list slides in or out is dropped.
  if (IsOpen) OnInventoryDecisionFunc();
}

// A press while the button still slides in or out is not yet, or no longer, meant for it.
void CardInventory::OnBackButton(Ref<SceneObject>) {
  if (m_back && m_back->is_playing()) return;
  OnInventoryBackFunc();
}

// More room bought with crystals shows in the limit at once.
void CardInventory::OnNotifyCoinUsed(const Ptr<proto::CoinUseReceiveData>& coin_data,
                                     const proto::CommonReceiveData&) {
  // The limits for the box and for the warehouse are both shown here, so either purchase updates
  // the list; other uses of coins are ignored.
  const auto type = static_cast<COIN_USE_TYPE>(coin_data->type);
  if (type == COIN_USE_TYPE::CARD_MAX_EXTEND || type == COIN_USE_TYPE::CARD_CONTAINER_MAX_EXTEND)
    UpdateInventory();
}

// Unhooks this object from what outlives it and releases what Initialize set up. The managers are
// fetched with getInstance and tested, so that closing down does not depend on their still being
// there.
void CardInventory::onDestroyed() {
  m_list_updater.onClickItem.remove(this, &CardInventory::OnClickInventoryItem);
  OnInventoryDecisionFunc.clear();
  OnInventoryBackFunc.clear();
  if (const Ref<battle::BattlePluginMgr> rules = battle::BattlePluginMgr::getInstance())
    rules->release();
  if (m_view_change_toggles)
    m_view_change_toggles->OnGroupStateChangeFunc.remove(this, &CardInventory::OnChangeViewMode);
  // The selection, the index lists and the filters in memory end with the scene.
  m_inventory_settings = nullptr;
  // The pointer is cleared just before the singleton goes, so this object does not keep a
  // reference to deleted settings. Code that runs later must not expect the old selection or
  // filters.
  CardInventorySettings::delete_();
  if (const Ref<CoinCache> coins = CoinCache::getInstance())
    coins->OnUseCoinFunc.remove(this, &CardInventory::OnNotifyCoinUsed);
  SceneBaseBehaviour::onDestroyed();
}

}  // namespace card_inve
