#pragma once

#include <optional>

#include "cards/box/owned_list.h"
#include "cards/list/card_inventory_defs.h"
#include "cards/list/filter_sort_config.h"
#include "shared/singleton/singleton.h"
#include "ui/parts/icons/view_mode.h"

// One entry of a card list: a card, a sphere or a buddy. The ids that do not apply are 0; a stacked
// card has no unique id.
struct CardIDPair {
  int64_t uniqid = 0;
  int32_t cardid = 0;
  int32_t sphrid = 0;
  int32_t buddyid = 0;
};

// What the one card list is open for, what it shows, and how. It outlives the screens that use the
// list, and keeps the player's filters, sorting and icon values in the stored settings.
class CardInventorySettings : public TSingleton<CardInventorySettings> {
 public:
  using StateKind = card_inve::InventoryStateKind;
  using View = card_inve::InventoryViewMode;
  using IconView = ui::common::IconViewMode;
  using Config = card_filtersort::FilterSortConfig;
  using SaveMode = card_filtersort::FilterSortSaveMode;
  using Filters = std::vector<card_filtersort::FILTER_CONFIG>;
  using Indexes = std::vector<int32_t>;

  NAMED_ENUM(SerialIDType, int32_t, None, Card, Sphere, Buddy);

  // One picked entry. A deck slot holds only a unique id.
  class SelectedData {
   public:
    SelectedData() = default;
    explicit SelectedData(const CardIDPair& id_pair) { setData(id_pair); }

    int64_t uniqID = 0;
    SerialIDType idType() const { return m_type; }
    bool isCard() const { return m_type == SerialIDType::Card; }
    bool isSphere() const { return m_type == SerialIDType::Sphere; }
    bool isBuddy() const { return m_type == SerialIDType::Buddy; }
    int32_t serialID() const { return m_serial; }
    int32_t cardID() const { return isCard() ? m_serial : 0; }
    int32_t sphrID() const { return isSphere() ? m_serial : 0; }
    int32_t buddyID() const { return isBuddy() ? m_serial : 0; }
    // Each changes nothing on an entry of another kind.
    void set_cardID(int32_t id) { setSerial(SerialIDType::Card, id); }
    void set_sphrID(int32_t id) { setSerial(SerialIDType::Sphere, id); }
    void set_buddyID(int32_t id) { setSerial(SerialIDType::Buddy, id); }

    void Clear() { *this = {}; }
    void setData(const CardIDPair& id_pair);
    // An entry without a serial id matches by its unique id alone.
    bool IsEquals(const CardIDPair& id_pair) const;
    // A card for the alchemist alone, in the box or the warehouse.
    bool isAlchemist() const;
    bool operator==(const SelectedData&) const = default;

   private:
    void setSerial(SerialIDType type, int32_t id);

    int32_t m_serial = 0;
    SerialIDType m_type = SerialIDType::None;
  };

  static constexpr int32_t FILTER_TYPE_LENGTH = 2;
  static constexpr int32_t EX_FILTER_TYPE_LENGTH = 1;

  // Whether support cards are being shown, for which the card lists have settings of their own.
  // The deck select panel binds it while it lives.
  static inline Callback<bool()> is_support_display;

  StateKind inventoryStateKind = StateKind::Inventory;
  View currentViewMode = View::Normal;
  // Each list as it is shown: indexes into its records.
  Indexes currentCardIndexList, currentMaterialCardIndexList, currentCardWarehouseIndexList;
  Indexes currentShpereIndexList, currentBuddyIndexList;
  Config filterSortConfig, matFilterSortConfig, warehouseFilterSortConfig;
  Config sphrFilterSortConfig, buddyFilterSortConfig, alchmistFilterSortConfig;
  Config exFilterSortConfig, exMatFilterSortConfig, exWarehouseFilterSortConfig;
  // Of the current list, by the last filter run; none before the first.
  std::optional<Indexes> filterFitCardIndices, filterNotFitCardIndices;
  Ptr<proto::DeckInfo> nowEditingDeckInfo;
  // Whether icons show the commander types whose decks use them.
  bool exDeckEquipDravelTypeView = false;
  IconView cardViewMode = IconView::Skill;
  IconView buddyViewMode = IconView::Skill;

  // The picked entries, in the order of picking. What they are depends on the state kind.
  std::vector<SelectedData> selectedList;
  // The one picked last before the selection was emptied.
  SelectedData lastSelectData;
  // The slot of a one-slot deck edit: what it holds now and held at first, and its index.
  int64_t nowSelectedDeckCardUniqueID = 0;
  int64_t originSelectedDeckCardUniqueID = 0;
  int32_t currentSelectedDeckCardIndex = 0;
  int32_t nowSelectedDeckIndex = 0;
  int64_t keepSelectedDeckCardUniqueID = 0;

  int32_t selectableNum() const { return m_selectableNum; }
  void set_selectableNum(int32_t num) { m_selectableNum = std::max(0, num); }
  // Parallel to the selection; 0 where an entry is of another kind.
  std::vector<int64_t> selectedUniqueIDList() const;
  std::vector<int32_t> selectedCardIDList() const;
  std::vector<int32_t> selectedSphrIDList() const;
  std::vector<int32_t> selectedBuddyIDList() const;
  int32_t GetSelectedUniqueIDNum() const { return static_cast<int32_t>(selectedList.size()); }
  // The entry of the evolution material slot being chosen, when there is one.
  std::optional<SelectedData> selectedMatetialData() const;

  void ClearSelectedIDList();
  void SetCardSelectedID(const std::vector<int64_t>& uniqids, const std::vector<int32_t>& cardids);
  // An entry for each unique id or sphere id; the first of its card, sphere and buddy ids that is
  // not 0 gives its kind.
  void SetSelectedID(const std::vector<int64_t>& uniqids, const std::vector<int32_t>& cardids,
                     const std::vector<int32_t>& sphrids, const std::vector<int32_t>& buddyids);
  bool IsSelectedMaximum() const { return std::ssize(selectedList) >= m_selectableNum; }
  bool IsSelectedDeckCardMaximum() const;
  // For a stacked card, how many of it are picked; else where it is in the selection. -1 if not.
  int32_t FindCardIndex(int64_t uniq_id, int32_t card_id) const;
  int32_t FindSphereIndex(int64_t uniq_id) const;
  int32_t FindBuddyIndex(int64_t uniq_id, int32_t buddy_id) const;

  // A tap on an entry, by the rule of the state kind; the repeated form picks a stacked card up
  // to that many more times.
  void CardSelectProcess(const CardIDPair& id_pair);
  void CardSelectProcess(const CardIDPair& id_pair, int32_t add);
  bool isRemoveCard(const CardIDPair& id_pair) const;
  // Whether the experience base reaches its cap with what is picked now; each is false outside
  // the material choice of its kind.
  bool IsBaseCardLvMax() const;
  bool IsBaseCardFameMax(int32_t cardid) const;
  bool IsBaseSphrLvMax() const;
  bool IsBaseBuddyLvMax() const;
  // Whether a tap empties the evolution material slot being chosen.
  bool isRemoveCardEvoMaterial(const CardIDPair& id_pair) const;
  void removeSelectCard(const CardIDPair& id_pair);
  void AddSelectedID(const CardIDPair& id_pair);

  // One level of undo for a mode that picks for a while.
  void SaveSettingsData();
  bool RestoreSettingsData();

  // The one of the nine that this view uses now.
  Config& GetFilterSortConfig(View view_mode);
  // Empty for the views that do not list cards, and for the alchemist's.
  static CardInfos getViewModeByCardList(View view_mode);
  CardInfos getViewModeByCardList() const { return getViewModeByCardList(currentViewMode); }

  // The filters that are on at first, and those that the windows offer.
  static Filters getInitFilterList(View view_mode);
  static Filters getExInitFilterList();
  static Filters getEnableFilterList();
  static Filters getAlEnableFilterList();
  static Filters getExEnableFilterList() { return getExInitFilterList(); }

  // Both are for the current state.
  Config loadFilterSortSaveData(View view_mode) const;
  void saveFilterSortSaveData(const Config& config) const;
  static void CheckFilterVersion();

  static std::string createSaveKey(StateKind kind);
  std::string createSaveKey() const { return createSaveKey(inventoryStateKind); }
  static std::string createFilterSortSaveKey(StateKind kind, View view_mode, SaveMode save_mode,
                                             bool is_ex);
  // The stored forms. Neither keeps the filters that a screen adds by itself.
  static int64_t convFilterListToFlag(const Filters& filter_list);
  static Filters convFilterFlagToList(int64_t flag);
  static std::string convGroupFilterToSaveString(const std::vector<int32_t>& group_id_list);
  static std::vector<int32_t> convSaveStringToGroupFilter(std::string_view save_str);

  void loadViewMode();
  void saveViewMode() const;
  static IconView loadCardViewMode(StateKind kind, IconView def = IconView::Level);
  static IconView loadBuddyViewMode(StateKind kind, IconView def = IconView::Level);
  void saveCardViewMode(IconView view_mode) const;
  void saveBuddyViewMode(IconView view_mode) const;

  static bool IsSelectingSkillViewInventory(StateKind kind, bool def);
  // Calls back once the icons of that state can be drawn without a stall.
  static void CacheSkillParameterIfIsSelectingSkillView(StateKind kind, Ref<Component> caller,
                                                        Action callback);

 private:
  struct SettingsStorageData {
    int32_t selectableNum = 0;
    std::vector<SelectedData> selectedList;
    int32_t nowSelectedDeckIndex = 0;
    int64_t nowSelectedDeckCardUniqueID = 0;
    int64_t originSelectedDeckCardUniqueID = 0;
    int32_t currentSelectedDeckCardIndex = 0;
    Ptr<proto::DeckInfo> nowEditingDeckInfo;
  };

  std::string createFilterSortSaveKey(View view_mode, SaveMode save_mode) const;
  SelectedData* entryOf(int64_t uniqid);
  void deselectTap(const CardIDPair& id_pair);
  void selectTap(const CardIDPair& id_pair);
  void slotTap(int64_t tapped, const CardIDPair& id_pair);
  void evoMaterialTap(const CardIDPair& id_pair);
  void takeOutOfExpMaterials(const CardIDPair& id_pair);

  int32_t m_selectableNum = 1;
  std::optional<SettingsStorageData> m_settingsStorageData;
};
