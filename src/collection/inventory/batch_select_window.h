/*
 * Declares the selection window together with the description it takes in and gives back. A caller
 * opens it with a SelectionDesc and a view type, and receives the confirmed choice through
 * OnDecisionBatchSelectFunc; the right button closes without reporting. The bit masks and enum
 * values serve as a storage format and as text indices, so changing their numbers changes the
 * meaning of numbers already packed.
 */
#pragma once

#include "cards/list/card_inventory_defs.h"
#include "engine/widgets/label.h"
#include "shared/masterdata/game_enums.h"
#include "ui/dialogs/cmn_text_picker_window.h"
#include "ui/toggles/toggle.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::card {

// Chooses many entries of the card list at once, by a rarity limit and a few switches:
// "Stock_Window01".
class BatchSelectWindow : public cmn::CmnWindowBase {
 public:
  // The highest rarity that is chosen.
  NAMED_ENUM(SelectType, int32_t, HNBelow, RBelow, SRBelow, URBelow, QRBelow, QQRBelow);
  // The value is added to the base of the text group in pickerTexts, so the order here decides
  // which texts a view shows.
  NAMED_ENUM(ViweType, int32_t, None, Card, Sphere);
  // How a choice is stored, as one number.
  struct SelectDescMask {
    // The low eight bits hold the type; the flags start at bit 8, so a new flag must take a free
    // bit above 8192.
    static constexpr int32_t SelectTypeMask = 255;
    static constexpr int32_t LowestFlagMask = 256;
    static constexpr int32_t MatExceptFlagMask = 512;
    static constexpr int32_t ProtectedFlagMask = 1024;
    static constexpr int32_t OtherProFlagMask = 2048;
    static constexpr int32_t SameCardFlagMask = 4096;
    static constexpr int32_t MatFusionFlagMask = 8192;
  };
  // Level 1 only, without evolution materials, up to rare.
  static constexpr int32_t kDefaultFlags = 769;

  // The .cpp fills this by position, so a field added or moved here must be matched in unpack and
  // OnLeftButton.
  struct SelectionDesc {
    SelectType type = SelectType::RBelow;
    bool is_lowest_only = false;
    bool is_except_mat = false;
    bool is_protected_only = false;
    bool is_other_ptotected_only = false;
    bool is_same_card_priority = false;
    bool is_fusion_mat = false;

    static SelectionDesc unpack(int32_t flags);
    int32_t pack() const;
  };

  using CmnWindowBase::Open;
  void Open(const SelectionDesc& desc, ViweType view_type);
  void SetTitleText(const std::string& text) { titleLabel->set_text(text); }
  void SetLeftButtonText(const std::string& text) { leftButtonLabel->set_text(text); }
  void SetRightButtonText(const std::string& text) { rightButtonLabel->set_text(text); }
  void SetToggleGroup(::card_inve::InventoryStateKind kind);
  // Changes only whether the switch's object is active. Its on or off state is left as it was, and
  // OnLeftButton still reads it.
  void setExceptEvoMatToggleActive(bool active) { exceptEvoMatToggle->object()->setActive(active); }

  static RARITY ConvToRarity(SelectType type, bool is_sphere);

 protected:
  bool DoInitialize() override;
  void DoOpen() override { showPicked(); }
  void onDestroyed() override;

 private:
  void adoptPicker(Ref<SceneObject> made);
  void OnPickerOpen();
  void OnDecisionPicker(int32_t index);
  void OnLeftButton();
  void OnRightButton() { Close(); }
  std::vector<std::string> pickerTexts() const;
  void showPicked();

  Ref<Label> titleLabel, pickerLabel;
  Ref<common::ToggleSprite> lowestLvOnlyToggle, exceptEvoMatToggle, protectedOnlyToggle,
      otherProtectedToggle, sameCardPriorityToggle, fusionMatToggle;
  Ref<SceneObject> cardMoveToggleGroup, cardExpMatToggleGroup;
  Ref<Label> leftButtonLabel, rightButtonLabel;
  Ref<cmn::CmnTextPickerWindow> batchTypeSelectPicker;
  // Matches the default type of SelectionDesc, RBelow.
  int32_t selectedBatchTypeIndex = 1;
  ViweType viewType = ViweType::Card;

 public:
  Event<SelectionDesc> OnDecisionBatchSelectFunc;

  COMPONENT(BatchSelectWindow, CmnWindowBase,
            BIND(titleLabel, pickerLabel, lowestLvOnlyToggle, exceptEvoMatToggle,
                 protectedOnlyToggle, otherProtectedToggle, sameCardPriorityToggle, fusionMatToggle,
                 cardMoveToggleGroup, cardExpMatToggleGroup, leftButtonLabel, rightButtonLabel),
            HANDLERS(OnPickerOpen, OnLeftButton, OnRightButton));
};

}  // namespace ui::card
