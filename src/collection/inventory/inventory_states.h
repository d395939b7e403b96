#pragma once

#include "cards/list/card_inventory_settings.h"
#include "collection/inventory/card_inventory_updater.h"
#include "collection/inventory/filter_sort_menu_window.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "fusion/select/display_updaters.h"
#include "ui/parts/card_icons/view_mode_button.h"
#include "ui/sliding/ui_in_out.h"
#include "ui/toggles/toggle.h"
#include "ui/windows/lazy_window.h"

class WidgetChildColorChange;

namespace card_inve {

// The heading picture of the list that is shown.
class InventorySubTitle : public OZMComponent {
 public:
  // `index` is the view mode; the alchemist view shows that of the cards.
  void ChangeTitle(int32_t index);
  static int32_t ConvToSubTitleBaseSpriteIdx(InventoryStateKind /*mode*/) { return 0; }

 private:
  Ref<Sprite> m_base_sprite, m_title_sprite;
  COMPONENT(InventorySubTitle, OZMComponent, BIND(m_base_sprite, m_title_sprite));
};

// Tints the information label by what the list is for.
class InfoLabelColorChange : public OZMComponent {
 public:
  struct ColorDesc {
    InventoryStateKind m_mode = InventoryStateKind::Inventory;
    Color m_color = kWhite;
    FIELDS(m_mode, m_color);
  };

  void updateColor(InventoryStateKind mode);

 private:
  Ref<Label> m_target_label;
  Ref<WidgetChildColorChange> m_color_change;
  Color m_default_color = kWhite;
  std::vector<ColorDesc> m_color_descs;
  COMPONENT(InfoLabelColorChange, OZMComponent,
            BIND(m_target_label, m_default_color, m_color_descs), BIND_OPTIONAL(m_color_change));
};

// The parts of the inventory that the states open, close and fill.
struct InventoryUI {
  Ref<UI_InOutObject> moneyObject;
  Ref<UI_InOutObject> cardListBaseObject;
  Ref<UI_InOutObject> viewChangeGroup;
  Ref<UI_InOutObject> numLabelObject;
  Ref<UI_InOutObject> decisionButton;
  Ref<UI_InOutObject> toWarehouseButton;
  Ref<UI_InOutObject> toInventoryButton;
  Ref<UI_InOutObject> moveCancelButton;
  Ref<Label> numTitleLabel;
  Ref<Label> retentionLabel;
  Ref<Label> infoLabel;
  Ref<UI_InOutObject> batchSelectButton;
  Ref<UI_InOutObject> backButton;
  // Opens the choice of the automatic fusion and love-up settings.
  Ref<UI_InOutObject> materialSettingButton;
  // Buys more room in the warehouse, beside the warehouse view.
  Ref<UI_InOutObject> warehouseExtensionButton;
  // One toggle per view, at the index of its view mode.
  Ref<ui::common::ToggleGroup> viewChangeToggleGroup;
  // The level and fame that the chosen fusion would bring.
  Ref<UI_InOutObject> levelChangeObject;
  Ref<UI_InOutObject> fameObject;
  // The price of what is chosen, beside what the player holds.
  Ref<MoneyDisplayUpdater> moneyUpdater;
  Ref<LevelDisplayUpdater> levelUpdater;
  Ref<FameDisplayUpdater> fameUpdater;
  Ref<InventorySubTitle> subTitle;
  Ref<InfoLabelColorChange> info_lbl_changer;
  // The filter and sort windows of the box, support, sphere, alchemist and buddy lists; each is
  // made from its template as the screen starts.
  using FilterWindow = LazyWindow<ui::card::FilterSortWindowBase>;
  Ref<FilterWindow> filterSortWindow;
  Ref<FilterWindow> exFilterSortWindow;
  Ref<FilterWindow> sphrFilterSortWindow;
  Ref<FilterWindow> alchemistFilterSortWindow;
  Ref<FilterWindow> buddyFilterSortWindow;
  Ref<UI_InOutObject> sortButton;
  // The information text, which stays in every view while the count leaves some.
  Ref<UI_InOutObject> infoLabelObject;
  // The list of the screen, its entries and the selection.
  Ref<CardInventoryUpdater> listUpdater;
  // Cycles and chooses the value that the list icons show.
  Ref<ui::common::CardViewImageChangeBtn> cardViewChangeBtn;
  // Marks which commanders' support, sphere or buddy decks use each entry.
  Ref<UI_InOutObject> exDeckButtonObj;
  Ref<Sprite> exDeckButtonSprite;
};

// What the number in the money display means.
using PriceType = MoneyDisplayUpdater::PriceType;

// What the list does for one use: which parts show, what the texts say, and what it adds to the
// player's filters.
class InventoryStateBase {
 public:
  virtual ~InventoryStateBase() = default;

  // Takes the screen's parts and sets the view toggles from the state's rules; always succeeds.
  virtual bool Initialize(const InventoryUI& ui, PriceType price_type, bool is_open);
  bool isOpen() const { return isOpenInventoryMenu; }

  virtual void OpenUI(InventoryViewMode view_mode);
  virtual void CloseUI(InventoryViewMode view_mode);
  // The parts that come and go with the menu; a second open or close moves nothing of the base.
  virtual void OpenInventoryMenu(InventoryViewMode view_mode);
  virtual void CloseInventoryMenu(InventoryViewMode view_mode);
  // Only the card list's filter window; the others are left as they are.
  virtual void CloseSortAndFilterWindow();
  // Taps on the list are the scene's: no state does anything with them.
  virtual void OnClickInventoryItem(int32_t /*index*/) {}
  // The count of the view, the information text, and whatever the state adds.
  virtual void UpdateInventory(InventoryViewMode view_mode);
  virtual void ChangeViewMode(InventoryViewMode view_mode);

 protected:
  virtual void SetInformationText(InventoryViewMode view_mode);

 public:
  // Which views the player may switch to, and which buttons belong to the state. The view toggles
  // take them once, when the state begins.
  virtual bool IsMaterialChangeable() const { return true; }
  virtual bool IsCardMoveToWarehouse() const { return true; }
  virtual bool IsCardMoveToInventory() const { return true; }
  virtual bool IsSphereSelectable() const { return true; }
  virtual bool IsBuddySelectable() const { return true; }
  virtual bool IsCardSelectable() const { return true; }
  virtual bool IsWarehouseSelectable() const { return true; }
  virtual bool IsShowWarehouseExtensionButton() const { return true; }
  virtual bool IsShowDisassemblyButton() const { return true; }

  // Slide a part in or out; one already there stays.
  static void Open(const Ref<UI_InOutObject>& part);
  static void Close(const Ref<UI_InOutObject>& part);

 protected:
  // The money display shows `amount` as the state's kind of price.
  void showMoney(int32_t amount) const;
  void showCount(int32_t count, int32_t limit, int32_t title);
  // The sub-title of the view and the colour of the information label.
  void showHeading(InventoryViewMode view_mode) const;
  // The level and fame that `base` would reach with the materials: those of the fusion, or the
  // selection of the list (`is_selection`).
  void showFusionPreview(int64_t base,
                         const std::vector<CardInventorySettings::SelectedData>& materials,
                         bool is_selection) const;

 private:
  void setViewToggles() const;

 protected:
  InventoryUI inventoryUI;
  bool isOpenInventoryMenu = false;
};

// Browsing what the player owns.
class InventoryState : public InventoryStateBase {
 public:
  void OpenInventoryMenu(InventoryViewMode view_mode) override;
  void CloseInventoryMenu(InventoryViewMode view_mode) override;
  void ChangeViewMode(InventoryViewMode view_mode) override;
  bool IsShowWarehouseExtensionButton() const override { return false; }
};

// Choosing cards to move between the box and the warehouse; counts the room where they go.
class CardMoveSelectState : public InventoryStateBase {
 public:
  void CloseUI(InventoryViewMode view_mode) override;
  void OpenInventoryMenu(InventoryViewMode view_mode) override;
  void CloseInventoryMenu(InventoryViewMode view_mode) override;
  void UpdateInventory(InventoryViewMode view_mode) override;
  bool IsCardMoveToWarehouse() const override { return false; }
  bool IsSphereSelectable() const override { return false; }
  bool IsBuddySelectable() const override { return false; }
  bool IsShowDisassemblyButton() const override { return false; }

 protected:
  void SetInformationText(InventoryViewMode view_mode) override;
};

// Choosing what to sell; shows what it fetches.
class SellSelectState : public InventoryStateBase {
 public:
  void OpenUI(InventoryViewMode view_mode) override;
  void CloseUI(InventoryViewMode view_mode) override;
  void OpenInventoryMenu(InventoryViewMode view_mode) override;
  void CloseInventoryMenu(InventoryViewMode view_mode) override;
  void ChangeViewMode(InventoryViewMode view_mode) override;
  void UpdateInventory(InventoryViewMode view_mode) override;
  bool IsCardMoveToWarehouse() const override { return false; }
  bool IsShowWarehouseExtensionButton() const override { return false; }
  bool IsShowDisassemblyButton() const override { return false; }

 protected:
  void SetInformationText(InventoryViewMode view_mode) override;
};

// Choosing what to dismantle; shows how many items it gives.
class DisassemblySelectState : public InventoryStateBase {
 public:
  // The parts come and go as in the sale.
  void OpenUI(InventoryViewMode view_mode) override;
  void CloseUI(InventoryViewMode view_mode) override;
  void OpenInventoryMenu(InventoryViewMode view_mode) override;
  void CloseInventoryMenu(InventoryViewMode view_mode) override;
  void UpdateInventory(InventoryViewMode view_mode) override;
  bool IsCardMoveToWarehouse() const override { return false; }
  bool IsShowWarehouseExtensionButton() const override { return false; }
  bool IsShowDisassemblyButton() const override { return false; }

 protected:
  void SetInformationText(InventoryViewMode view_mode) override;
};

// Choosing what fills a deck's slots; the cards' edit may look into the warehouse too.
class DeckEditState : public InventoryStateBase {
 public:
  void OpenUI(InventoryViewMode view_mode) override;
  void CloseUI(InventoryViewMode view_mode) override;
  void ChangeViewMode(InventoryViewMode view_mode) override;
  bool IsMaterialChangeable() const override { return false; }
  bool IsCardMoveToWarehouse() const override { return false; }
  bool IsSphereSelectable() const override { return false; }
  bool IsBuddySelectable() const override { return false; }
  bool IsShowDisassemblyButton() const override { return false; }

 protected:
  void SetInformationText(InventoryViewMode view_mode) override;
};

// The spheres of a deck: the list stays in their view.
class DeckEditSphereState : public DeckEditState {
 public:
  bool IsCardSelectable() const override { return false; }
  bool IsWarehouseSelectable() const override { return false; }
};

// The buddies of a deck: the list stays in their view.
class DeckEditBuddyState : public DeckEditState {
 public:
  bool IsCardSelectable() const override { return false; }
  bool IsWarehouseSelectable() const override { return false; }
};

// Choosing the base of an experience fusion: one tap takes it.
class ExpBaseSelectState : public InventoryStateBase {
 public:
  void OpenUI(InventoryViewMode view_mode) override;
  void CloseUI(InventoryViewMode view_mode) override;
  void ChangeViewMode(InventoryViewMode view_mode) override;
  void UpdateInventory(InventoryViewMode view_mode) override;
  bool IsMaterialChangeable() const override { return false; }
  bool IsCardMoveToWarehouse() const override { return false; }

 protected:
  void SetInformationText(InventoryViewMode view_mode) override;
};

// Choosing the materials of an experience fusion; shows what the fusion costs with them.
class MaterialSelectState : public InventoryStateBase {
 public:
  void OpenUI(InventoryViewMode view_mode) override;
  void CloseUI(InventoryViewMode view_mode) override;
  void UpdateInventory(InventoryViewMode view_mode) override;
  // By the base and the materials already chosen: a sphere and a buddy are never fused together,
  // nor with cards.
  bool IsMaterialChangeable() const override;
  bool IsCardMoveToWarehouse() const override { return false; }
  bool IsCardMoveToInventory() const override { return false; }
  bool IsSphereSelectable() const override;
  bool IsBuddySelectable() const override;
  bool IsCardSelectable() const override;
  bool IsWarehouseSelectable() const override { return IsCardSelectable(); }
  bool IsShowWarehouseExtensionButton() const override { return false; }
  bool IsShowDisassemblyButton() const override { return false; }

 protected:
  void SetInformationText(InventoryViewMode view_mode) override;
  // Card materials may be picked in a batch; spheres and buddies only by hand.
  virtual bool offersBatchSelect() const { return true; }
};

// The materials of a sphere or a buddy, which raise no fame.
class SphrMaterialSelectState : public MaterialSelectState {
 public:
  void OpenUI(InventoryViewMode view_mode) override;

 protected:
  bool offersBatchSelect() const override { return false; }
};

// Choosing what to evolve, or the card that a wanted one evolves from.
class EvoBaseSelectState : public InventoryStateBase {
 public:
  void OpenUI(InventoryViewMode view_mode) override;
  void CloseUI(InventoryViewMode view_mode) override;
  void ChangeViewMode(InventoryViewMode view_mode) override;
  bool IsMaterialChangeable() const override { return false; }
  bool IsCardMoveToWarehouse() const override { return false; }
  bool IsShowDisassemblyButton() const override { return false; }

 protected:
  void SetInformationText(InventoryViewMode view_mode) override;
};

// Choosing the material of one slot of an evolution: of the base's kind.
class EvoMaterialSelectState : public InventoryStateBase {
 public:
  void OpenUI(InventoryViewMode view_mode) override;
  void CloseUI(InventoryViewMode view_mode) override;
  bool IsMaterialChangeable() const override { return false; }
  bool IsCardMoveToWarehouse() const override { return false; }
  bool IsCardMoveToInventory() const override { return false; }
  bool IsSphereSelectable() const override;
  bool IsBuddySelectable() const override;
  bool IsCardSelectable() const override;
  bool IsWarehouseSelectable() const override {
    return !IsSphereSelectable() && !IsBuddySelectable();
  }
  bool IsShowWarehouseExtensionButton() const override { return false; }
  bool IsShowDisassemblyButton() const override { return false; }

 protected:
  void SetInformationText(InventoryViewMode view_mode) override;
};

// Choosing cards to hand in at the card exchange.
class CardExchangeSelectState : public InventoryStateBase {
 public:
  void ChangeViewMode(InventoryViewMode view_mode) override { UpdateInventory(view_mode); }
  bool IsMaterialChangeable() const override { return false; }
  bool IsCardMoveToWarehouse() const override { return false; }
  bool IsCardMoveToInventory() const override { return false; }
  bool IsSphereSelectable() const override { return false; }
  bool IsBuddySelectable() const override { return false; }
  bool IsShowDisassemblyButton() const override { return false; }

 protected:
  void SetInformationText(InventoryViewMode view_mode) override;
};

// Choosing the cards that the server fuses received materials into, or spends them on the love
// of.
class AutoTargetSelectState : public InventoryStateBase {
 public:
  explicit AutoTargetSelectState(bool is_love_up) : m_is_love_up(is_love_up) {}
  void OpenInventoryMenu(InventoryViewMode view_mode) override;
  void CloseInventoryMenu(InventoryViewMode view_mode) override;
  bool IsMaterialChangeable() const override { return false; }
  bool IsCardMoveToWarehouse() const override { return false; }
  bool IsCardMoveToInventory() const override { return false; }
  bool IsShowWarehouseExtensionButton() const override { return false; }

 protected:
  void SetInformationText(InventoryViewMode view_mode) override;

 private:
  bool m_is_love_up = false;
};

class AutoFusionSelectState : public AutoTargetSelectState {
 public:
  AutoFusionSelectState() : AutoTargetSelectState(false) {}
};

class AutoLoveUpSelectState : public AutoTargetSelectState {
 public:
  AutoLoveUpSelectState() : AutoTargetSelectState(true) {}
};

// What the selection sells for, or how many items dismantling it gives, read as the entries of
// that view.
int32_t SelectionPrice(InventoryViewMode view_mode, bool is_disassembly);

// The state object of a kind over the screen's parts, with the price type that its money display
// shows; it keeps the menu of `old_state` open or closed.
std::unique_ptr<InventoryStateBase> makeInventoryState(const InventoryStateBase* old_state,
                                                       InventoryStateKind kind,
                                                       const InventoryUI& ui);

}  // namespace card_inve
