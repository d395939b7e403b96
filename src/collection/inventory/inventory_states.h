#pragma once

#include "cards/list/card_inventory_settings.h"
#include "engine/widgets/label.h"
#include "ui/sliding/ui_in_out.h"

namespace card_inve {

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
  Ref<Label> moneyTitleLabel;
  Ref<Label> moneyLabel;
  Ref<UI_InOutObject> batchSelectButton;
  Ref<UI_InOutObject> backButton;
  Ref<Label> decisionLabel;
  // Opens the choice of the automatic fusion and love-up settings.
  Ref<UI_InOutObject> autoFusionButton;
};

// What the number in the money display means.
NAMED_ENUM(PriceType, int32_t, Fusion, Sell, Disassembly);

// What the list does for one use: which parts show, what the texts say, and what it adds to the
// player's filters.
class InventoryStateBase {
 public:
  virtual ~InventoryStateBase() = default;

  void Initialize(const InventoryUI& ui, PriceType price_type, bool is_open);
  bool isOpen() const { return m_is_open; }

  virtual void OpenUI(InventoryViewMode view_mode);
  virtual void CloseUI(InventoryViewMode view_mode);
  virtual void ChangeViewMode(InventoryViewMode view_mode);
  // The count of the view, the information text, and whatever the state adds.
  virtual void UpdateInventory(InventoryViewMode view_mode);
  virtual std::vector<card_filtersort::FILTER_CONFIG> screenFilters() const { return {}; }

 protected:
  virtual void SetInformationText(InventoryViewMode view_mode);
  void showMoney(int32_t amount) const;
  // The buttons that move cards to the other place, for the view.
  virtual void showMoveButtons(InventoryViewMode view_mode);
  void showCount(int32_t count, int32_t limit, int32_t title);

  InventoryUI m_ui;
  PriceType m_price_type = PriceType::Sell;
  bool m_is_open = false;
};

// Browsing what the player owns.
class InventoryState : public InventoryStateBase {
 protected:
  void showMoveButtons(InventoryViewMode view_mode) override;
};

// Choosing cards to move between the box and the warehouse; counts the room where they go.
class CardMoveSelectState : public InventoryStateBase {
 public:
  void OpenUI(InventoryViewMode view_mode) override;
  void CloseUI(InventoryViewMode view_mode) override;
  void UpdateInventory(InventoryViewMode view_mode) override;

 protected:
  void SetInformationText(InventoryViewMode view_mode) override;
};

// Choosing what to sell; shows what it fetches.
class SellSelectState : public InventoryStateBase {
 public:
  void OpenUI(InventoryViewMode view_mode) override;
  void CloseUI(InventoryViewMode view_mode) override;
  void ChangeViewMode(InventoryViewMode view_mode) override;
  void UpdateInventory(InventoryViewMode view_mode) override;

 protected:
  void SetInformationText(InventoryViewMode view_mode) override;
  void showBatchButton(InventoryViewMode view_mode);
};

// Choosing what to dismantle; shows how many items it gives.
class DisassemblySelectState : public SellSelectState {
 public:
  void UpdateInventory(InventoryViewMode view_mode) override;

 protected:
  void SetInformationText(InventoryViewMode view_mode) override;
};

// Choosing what fills a deck's slots, in the one view of that part of the deck.
class DeckEditSelectState : public InventoryStateBase {
 public:
  void OpenUI(InventoryViewMode view_mode) override;
  void CloseUI(InventoryViewMode view_mode) override;

 protected:
  void SetInformationText(InventoryViewMode view_mode) override;

 private:
  void captionDecision(const std::string& caption) const;
};

// Choosing the base of an experience fusion: one tap takes it.
class ExpBaseSelectState : public InventoryStateBase {
 public:
  void OpenUI(InventoryViewMode view_mode) override;
  void CloseUI(InventoryViewMode view_mode) override;
  void ChangeViewMode(InventoryViewMode view_mode) override;
  void UpdateInventory(InventoryViewMode view_mode) override;

 protected:
  void SetInformationText(InventoryViewMode view_mode) override;
};

// Choosing the materials of an experience fusion; shows what the fusion costs with them.
class MaterialSelectState : public InventoryStateBase {
 public:
  void OpenUI(InventoryViewMode view_mode) override;
  void CloseUI(InventoryViewMode view_mode) override;
  void UpdateInventory(InventoryViewMode view_mode) override;
  // What raises the base's fame, and the materials of its kind, come first.
  std::vector<card_filtersort::FILTER_CONFIG> screenFilters() const override;

 protected:
  void SetInformationText(InventoryViewMode view_mode) override;
};

// Choosing what to evolve, or the card that a wanted one evolves from.
class EvoBaseSelectState : public InventoryStateBase {
 public:
  void OpenUI(InventoryViewMode view_mode) override;
  void CloseUI(InventoryViewMode view_mode) override;
  void ChangeViewMode(InventoryViewMode view_mode) override;

 protected:
  void SetInformationText(InventoryViewMode view_mode) override;
};

// Choosing the material of one slot of an evolution.
class EvoMaterialSelectState : public InventoryStateBase {
 public:
  void OpenUI(InventoryViewMode view_mode) override;
  void CloseUI(InventoryViewMode view_mode) override;

 protected:
  void SetInformationText(InventoryViewMode view_mode) override;
};

// Choosing cards to hand in at the card exchange.
class CardExchangeSelectState : public InventoryStateBase {
 public:
  void ChangeViewMode(InventoryViewMode view_mode) override { UpdateInventory(view_mode); }

 protected:
  void SetInformationText(InventoryViewMode view_mode) override;
};

// Choosing the cards that the server fuses received materials into, or spends them on the love
// of.
class AutoTargetSelectState : public InventoryStateBase {
 public:
  explicit AutoTargetSelectState(bool is_love_up) : m_is_love_up(is_love_up) {}
  void OpenUI(InventoryViewMode view_mode) override;
  void CloseUI(InventoryViewMode view_mode) override;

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

// The state object of a kind, and the number that its money display shows.
std::unique_ptr<InventoryStateBase> CreateInventoryState(const InventoryStateBase* old_state,
                                                         InventoryStateKind kind,
                                                         const InventoryUI& ui);

}  // namespace card_inve
