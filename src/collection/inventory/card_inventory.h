#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "collection/inventory/auto_fusion_settings.h"
#include "collection/inventory/batch_select_window.h"
#include "collection/inventory/card_check_window.h"
#include "collection/inventory/card_inve_select_list_window.h"
#include "collection/inventory/card_inventory_updater.h"
#include "collection/inventory/card_sort_select_window.h"
#include "collection/inventory/filter_sort_menu_window.h"
#include "collection/inventory/inventory_states.h"
#include "net/api/cards/card_fusion.h"
#include "rules/skills/skill_parameter_cache_runner.h"
#include "ui/parts/card_icons/view_mode_button.h"
#include "ui/toggles/toggle.h"
#include "ui/windows/lazy_window.h"

namespace proto {
struct CardMoveReceiveData;
struct CoinUseReceiveData;
struct CommonReceiveData;
}  // namespace proto

namespace ui::card {
class CardInventoryItem;
}  // namespace ui::card

namespace card_inve {

// The one list of owned cards, materials, warehouse cards, spheres and buddies, as the scenes that
// pick from it load it: "CardInve". A state object per use decides what a pick means.
class CardInventory : public TSceneBaseBehaviourSingleton<CardInventory> {
 public:
  using SelectionDesc = ui::card::BatchSelectWindow::SelectionDesc;
  // The parts of the screen that every state object is handed.
  using InventoryUI = card_inve::InventoryUI;

  // The order in which a batch picks fusion materials: the least experience given first, then the
  // lower rarity, the newer card, the smaller card id. Negative when the left one comes first.
  struct MultiComparer {
    static int32_t Compare(const proto::CardInfo& l_info, const proto::CardInfo& r_info);
  };

  // Where each use of the batch selection keeps its last choice.
  static constexpr std::string_view MOVE_TO_WAREHOUSE_FLAGS_KEY = "MOVE_TO_WAREHOUSE_FLAGS";
  static constexpr std::string_view MOVE_TO_INVENTORY_FLAGS_KEY = "MOVE_TO_INVENTORY_FLAGS";
  static constexpr std::string_view FUSION_SELECT_FLAGS_KEY = "FUSION_SELECT_FLAGS";
  static constexpr std::string_view SELL_CARD_SELECT_FLAGS_KEY = "SELL_SELECT_FLAGS";
  static constexpr std::string_view SELL_SPHERE_SELECT_FLAGS_KEY = "SELL_SPHERE_SELECT_FLAGS";
  static constexpr std::string_view DISASSEMBLY_CARD_SELECT_FLAGS_KEY =
      "DISASSEMBLY_CARD_SELECT_FLAGS";
  static constexpr std::string_view DISASSEMBLY_SPHR_SELECT_FLAGS_KEY =
      "DISASSEMBLY_SPHR_SELECT_FLAGS";

  // The rules of a batch, each of which an entry must pass.
  static bool isRarityBySelectionDesc(const SelectionDesc& desc, RARITY rarity, bool is_sphere);
  static bool isRarityBySelectionDesc(const SelectionDesc& desc, const CardCsvData& row);
  static bool isLowestLvBySelectionDesc(const SelectionDesc& desc, int32_t lv);
  static bool isLowestLvBySelectionDesc(const SelectionDesc& desc, const proto::CardInfo& card);
  static bool isExeptMatBySelectionDesc(const SelectionDesc& desc, const CardCsvData& row);
  // A stacked kind that does not raise the base's fame, when the base is given.
  static bool isFusionMatBySelectionDesc(const SelectionDesc& desc, const CardCsvData& row,
                                         const Ptr<proto::CardInfo>& base);
  static bool isProtectedBySelectionDesc(const SelectionDesc& desc, const proto::CardInfo& card);

  InventoryStateKind CurrentInventoryStateKind() const { return currentInventoryStateKind; }
  // The kind shown until now becomes the previous one, when it differs.
  void set_CurrentInventoryStateKind(InventoryStateKind kind);
  InventoryStateKind PrevInventoryStateKind() const { return prevOpenMode; }
  bool HasOopenedInverntory() const { return !m_first_open; }

  // Once, when the scene that loaded the list has started.
  void Initialize();
  // Shows the list for the state kind of the settings.
  void Open(int64_t uniqid = 0, int32_t cardid = 0, int32_t sphrid = 0, int32_t buddyid = 0);
  void Close();
  void ChangeInventoryStateKind(InventoryStateKind kind);
  void UpdateInventory();
  void RecreateCardIndexList() { m_list_updater.RecreateCardList(); }
  void OpenInventoryMenu();
  void CloseInventoryMenu();
  void CloseInventory() { OnInventoryBackFunc(); }
  // The detail view of the entry at a list index, over the list.
  void OpenCardInfo(int32_t index);
  // The sphere info view of the sphere at a list index, over the list.
  void OpenSphereInfo(int32_t index);
  void OpenBuddyInfo(int32_t index);
  // Scrolls the current view to the entry of that unique id, or to the first of that card, sphere
  // or buddy id; to the top when the view does not show it.
  void SetListScrollPosFromUniqID(int64_t uniqid);
  void SetListScrollPosFromCardID(int32_t id);
  // Fill the skill texts of those records before they show, then call `then`, whether the run
  // succeeded or not. One run at a time.
  void CacheSkillParameter(const CardInfos& cards, Action then);
  void CacheSphereSkillParameter(const SphrInfos& sphrs, Action then);
  void CacheBurstSkillParameter(const BuddyInfos& buddys, Action then);

  // Moving cards between the box and the warehouse, in the direction of the view.
  bool IsHaveCardNumError();
  int32_t GetCardMoveSelectableNum() const;
  void OnDecisionCardMoveSelect();
  // Dismantling: the list picks what goes, from the view shown, until it is cancelled, which
  // brings back the kind and the selection from before.
  void OnDisassemblyChange();
  void OnDisassemblyCancel();
  // A control of the dismantling mode that has no effect of its own: the sale decides.
  void OnDisassembly() {}

  // The filter windows open the sort select window and the skill filter picker through these.
  void OpenSortSelectWindow(card_filtersort::SORT sort);
  void OpenFilterSelectWindow(std::vector<std::string> texts, int32_t index);

  // The sale's choice between the automatic fusion and love-up settings.
  void ChangeAutoFusionState(ui::card_inve::AutoSelectWindow::AutoSelectMode mode);
  // Where a screen would open a setting window; no screen offers one yet.
  void onOpenMaterialSettingWindow();
  // A decided setting is kept, and saved for the selected cards when the decision may send it.
  void onDecisionFusionMaterialSetting(
      ui::card::AutoFusionMaterialSettingWindow::SelectionDesc desc);
  void onDecisionLoveupMaterialSetting(
      ui::card::AutoLoveupMaterialSettingWindow::SelectionDesc desc);
  void OnAutoFusionSetReceive();
  void OnAutoLoveupSetReceive();
  // Offers more room in the warehouse for crystals.
  void OnWarehouseExtend();

  void onDestroyed() override;

  // The value that the icons show, for cards or for buddies by the view.
  ui::common::IconViewMode viewMode() const;
  void set_viewMode(ui::common::IconViewMode mode);

 protected:
  // The detail views that a long press opens over the list.
  void registAddScenes() override;

 private:
  using FilterWindow = LazyWindow<ui::card::FilterSortWindowBase>;
  // The view that a fusion choice opens on, by the base and the last pick.
  void chooseFusionView(int64_t uniqid, int32_t cardid, int32_t sphrid, int32_t buddyid);
  // Where an opening scrolls to: the fusion base or the last pick, as the kind remembers them.
  void scrollOnOpen(bool is_first_open);
  // Scrolls to the entry at a place among the view's records, when the view shows it.
  void scrollToRecord(int32_t record);
  // The steps of `Initialize`.
  void fillInventoryUI();
  void readViewKindOfPage();
  void fillIndexLists();
  void hookWindows();
  void hookFilterSortWindows();
  void hookFilterSortWindow(FilterWindow& lazy, void (CardInventory::*setting)());
  std::vector<card_filtersort::FILTER_CONFIG> enabledFiltersOf(const FilterWindow& lazy) const;
  void presetFilterSortWindows();
  void presetFilterSortWindow(FilterWindow& lazy, card_filtersort::FilterSortConfig config);
  static void presetFilterSort(Ref<ui::card::FilterSortWindowBase> window,
                               const card_filtersort::FilterSortConfig& config);
  static bool showsExFilter(const ui::card::FilterSortWindowBase& window);
  void prepareFilterWindowOfView();
  void ChangeStateInstance(InventoryStateKind kind);
  // A kind outside the enumeration gets the plain inventory's state.
  std::unique_ptr<InventoryStateBase> CreateInventoryState(const InventoryStateBase* old_state,
                                                           InventoryStateKind kind) const;
  // When a detail view closes: an entry that was locked there leaves the selection of the kinds
  // that would use it up.
  void OnCloseCardInfo();
  void OnCloseSphrInfo();
  void OnCloseBuddyInfo();
  void refreshAfterInfo();
  void prepareFilterSortWindows();
  void prepareWindows();
  void showEvoPrice(InventoryViewMode view_mode);
  // The money display shows `amount` as the current state's kind of price.
  void showMoney(int32_t amount) const;
  void dropLockedEntry(int64_t uniqid, CardInventorySettings::SerialIDType type,
                       std::initializer_list<InventoryStateKind> kinds);
  void OnClickInventoryItem(int32_t index);
  void OnChangeViewMode(Ref<ui::common::ToggleBase> toggle, int32_t index);
  void UpdateViewMode(InventoryViewMode old_view_mode);
  template <class Starter>
  void startCacheRun(Starter start, Action then);
  void OnDecisionFilterAndSort(const card_filtersort::FilterSortConfig& config);
  // Keeps the setting as the one of the list now shown.
  void SaveFilterSortConfig(const card_filtersort::FilterSortConfig& config);
  void OnCardViewModeChange(int32_t index);
  void OnNotifyCoinUsed(const Ptr<proto::CoinUseReceiveData>& coin_data,
                        const proto::CommonReceiveData& cmn_data);
  void showViewModeButton();
  void showViewModeOpenType();
  // Marks the toggle of the view that is shown.
  void showViewToggle();
  void InitializeFilterSortWindowSetting();
  Routine PlayAnimation(bool is_in);
  void OnDecisionButton(Ref<SceneObject> button);
  void OnBackButton(Ref<SceneObject> button);
  // The button that marks which commanders' support, sphere or buddy decks use each entry.
  void OnExDeckButton();
  void SetExDeckButtonSprite();
  void showExDeckButton();
  void OnCardMoveChange(Ref<SceneObject> button);
  void OnCancellButton();
  void OpenMoveCheckWindow();
  void OnMoveConfirmOkButton();
  void OnMoveConfirmNoButton();
  void CancelMoveConfirmButtonEvents();
  // The warehouse has moved the cards: the list shows where they are now.
  void OnCardMove(const Ptr<proto::CardMoveReceiveData>& data);
  void OnOpenBatchSelectWindow();
  void OnDecisionBatchSelect(SelectionDesc desc);
  std::string_view batchKey() const;
  void BatchSelectForCardSell(const SelectionDesc& desc);
  void BatchSelectForDisassembly(const SelectionDesc& desc);
  // Selling and dismantling differ only in which summoning cards they take.
  void batchSelectForSale(const SelectionDesc& desc, bool is_disassembly);
  void BatchSelectForCardMove(const SelectionDesc& desc);
  void BatchSelectForMaterial(const SelectionDesc& desc);
  void OnOpenFilterSortWindow(Ref<SceneObject> button);
  // The window that serves the current list.
  FilterWindow& filterWindowOfView();
  // The open filter window, in the order card, support, sphere, buddy, alchemist.
  Ref<ui::card::FilterSortWindowBase> openFilterWindow() const;
  // Fill each window from the setting in force, each time it opens.
  void OpenFilterSortWindowSetting();
  void OpenExFilterSortWindowSetting();
  void OpenSphrFilterSortWindowSetting();
  void OpenBuddyFilterSortWindowSetting();
  void OpenAlchemistFilterSortWindowSetting();
  void applyFilterSortSetting(Ref<ui::card::FilterSortWindowBase> window,
                              const std::vector<card_filtersort::FILTER_CONFIG>& enabled);
  void OnSelectSortTypeFunc(card_filtersort::SORT sort);
  void OnDecisionButtonFunc(int32_t index);

  CardInventorySettings& settings() const;

  InventoryUI inventoryUI;
  std::unique_ptr<InventoryStateBase> inventoryState;
  // The shared settings of the list: the selection, the view, the index lists, filter and sort.
  Ref<CardInventorySettings> m_inventory_settings;
  std::array<Vec3, toInt(InventoryViewMode::sizeof_ViewMode)> m_save_poss{};
  InventoryStateKind currentInventoryStateKind = InventoryStateKind::Inventory;
  InventoryStateKind prevOpenMode = InventoryStateKind::Inventory;
  LazyWindow<ui::card::CardCheckWindow> moveCheckWindow{"CardInve_SellCheck"};
  LazyWindow<ui::card::BatchSelectWindow> batchSelectWindow{"Stock_Window01"};
  LazyWindow<ui::card::CardInveSortSelectWindow> sortSelectWindow{"CardInve_FilterMenu03"};
  LazyWindow<ui::card::CardInveSortSelectWindow> buddySortSelectWindow{"CardInve_FilterMenu06"};
  LazyWindow<ui::card::CardInveSelectListWindow> filterSelectWindow{"CardInve_FilterMenu04"};
  LazyWindow<ui::card::AutoFusionMaterialSettingWindow> m_auto_fusion_mat_select_window{
      "CardInve_MaterialSet"};
  LazyWindow<ui::card::AutoLoveupMaterialSettingWindow> m_auto_loveup_mat_select_window{
      "CardInve_LoveupSet"};
  // What the last decisions chose; the targets are the selection.
  proto::AutoFusionShowReceiveData m_auto_fusion_settings;
  proto::AutoLoveupShowReceiveData m_auto_loveup_settings;
  // Whether a decision of the rules also saves them for the selected cards.
  bool m_is_from_decision = false;
  bool m_first_open = true;
  int64_t m_last_base_select_uniqid = 0;
  int32_t m_last_select_cardid = 0;
  int32_t m_last_select_sphrid = 0;
  int32_t m_last_select_buddyid = 0;
  int64_t m_last_select_uniqid = 0;
  battle::SkillParameterCacheRunner::Run cacheRunner;

 public:
  bool IsOpen = false;
  Event<> OnInventoryDecisionFunc;
  Event<> OnInventoryBackFunc;
  Event<int32_t> OnClickInventoryItemFunc;
  Event<InventoryViewMode> OnChangeInventoryViewModeFunc;
  Event<InventoryStateKind> OnChangeInventoryStateKindFunc;
  Event<InventoryStateKind> OnDecisionBatchSelectFunc;

 private:
  // The list of the screen, which `inventoryUI` hands to the state objects and the list items use.
  friend class ui::card::CardInventoryItem;
  CardInventoryUpdater m_list_updater;
  // The parts of the scene, which `inventoryUI` gathers.
  Ref<ui::common::DynamicList> m_list;
  Ref<ui::common::ToggleGroup> m_view_change_toggles;
  Ref<ui::common::CardViewImageChangeBtn> cardViewChangeBtn;
  Ref<UI_InOutObject> m_money, m_list_base, m_view_change, m_num_label, m_info_label, m_sort;
  Ref<UI_InOutObject> m_decision, toWarehouseButton, toInventoryButton, moveCancelButton, m_batch,
      m_back;
  Ref<UI_InOutObject> m_auto_fusion;
  Ref<UI_InOutObject> exDeckButtonObj, warehouseExtensionButton;
  Ref<Sprite> exDeckButtonSprite;
  FilterWindow filterSortWindow{"CardInve_FilterMenu01"};
  FilterWindow exFilterSortWindow{"CardInve_FilterMenu09"};
  FilterWindow sphrFilterSortWindow{"CardInve_FilterMenu08"};
  FilterWindow alchemistFilterSortWindow{"CardInve_FilterMenu01"};
  FilterWindow buddyFilterSortWindow{"CardInve_FilterMenu07"};
  Ref<Label> m_num_title, m_retention, m_info;
  Ref<MoneyDisplayUpdater> moneyUpdater;
  Ref<UI_InOutObject> m_level_change, m_fame_change;
  Ref<LevelDisplayUpdater> levelUpdater;
  Ref<FameDisplayUpdater> fameUpdater;
  Ref<InventorySubTitle> subTitle;
  Ref<InfoLabelColorChange> info_lbl_changer;
  COMPONENT(CardInventory, SceneBaseBehaviour,
            BIND(m_list, m_view_change_toggles, cardViewChangeBtn, m_money, m_sort, m_list_base,
                 m_view_change, m_num_label, m_info_label, m_num_title, m_retention, m_info,
                 moneyUpdater, m_decision, toWarehouseButton, toInventoryButton, moveCancelButton,
                 m_batch, m_back),
            BIND_OPTIONAL(m_auto_fusion, exDeckButtonObj, exDeckButtonSprite,
                          warehouseExtensionButton, m_level_change, m_fame_change, levelUpdater,
                          fameUpdater, subTitle, info_lbl_changer),
            HANDLERS(OnDecisionButton, OnBackButton, OnOpenFilterSortWindow, OnCardMoveChange,
                     OnCancellButton, OnOpenBatchSelectWindow, OnExDeckButton, OnWarehouseExtend,
                     OnDisassemblyChange, OnDisassemblyCancel, OnDisassembly));
};

}  // namespace card_inve
