#pragma once

#include "engine/widgets/label.h"
#include "net/api/records/fusion_result.h"
#include "shared/masterdata/game_enums.h"
#include "ui/dialogs/cmn_text_picker_window.h"
#include "ui/toggles/toggle.h"
#include "ui/windows/lazy_window.h"

namespace ui::card_inve {

// Asks which of the two automatic uses of received cards the player wants to set up:
// "CardInve_AutoFusionSet".
class AutoSelectWindow : public cmn::CmnWindowBase {
 public:
  NAMED_ENUM(AutoSelectMode, int32_t, FUSION, LOVE_UP);

  void setTopButtonText(std::string_view text) { m_auto_fusion_btn_lbl->set_text(text); }
  void setBottomButtonText(std::string_view text) { m_auto_love_up_btn_lbl->set_text(text); }
  void onAutoFusionButton();
  void onAutoLoveUpButton();
  void onCloseButton() { Close(); }

 private:
  Ref<Label> m_auto_fusion_desc_lbl, m_auto_love_up_desc_lbl;
  Ref<Label> m_auto_fusion_btn_lbl, m_auto_love_up_btn_lbl;

 public:
  Event<AutoSelectMode> m_on_decision_auto_select_func;

 private:
  COMPONENT(AutoSelectWindow, CmnWindowBase,
            BIND(m_auto_fusion_desc_lbl, m_auto_love_up_desc_lbl, m_auto_fusion_btn_lbl,
                 m_auto_love_up_btn_lbl),
            HANDLERS(onAutoFusionButton, onAutoLoveUpButton, onCloseButton));
};

// The button that opens the choice window, which it makes on first use.
class AutoFusionSelectButton : public OZMComponent {
 public:
  void OnOpenAutoSelectWindow();
  void OnAutoFusionSetting(AutoSelectWindow::AutoSelectMode mode);

 private:
  LazyWindow<AutoSelectWindow> autoSelectWindow{"CardInve_AutoFusionSet"};
  bool m_is_prepared = false;
  COMPONENT(AutoFusionSelectButton, OZMComponent, HANDLERS(OnOpenAutoSelectWindow));
};

}  // namespace ui::card_inve

namespace ui::card {

// The rules by which the server picks the materials of an automatic fusion: "CardInve_MaterialSet".
class AutoFusionMaterialSettingWindow : public cmn::CmnWindowBase {
 public:
  // The highest rarity that a material may have.
  NAMED_ENUM(SelectType, int32_t, HNBelow, RBelow, SRBelow, URBelow, QRBelow, QQRBelow);

  struct SelectionDesc {
    RARITY rarity_less_equal = RARITY::RARE;
    bool is_lowest_only = false;
    bool is_except_mat = false;
    bool is_same_card_prio = false;
    bool is_fusion_mat_only = false;
    AUTO_FUSION_NOTIFY_TYPE notify_type = AUTO_FUSION_NOTIFY_TYPE::ON;
  };

  using CmnWindowBase::Open;
  void Open(const SelectionDesc& desc);
  void onPickerOpen(Ref<SceneObject> button);
  void OnDecisionPicker(int32_t index);
  void onDecisionButton();
  void onCloseButton() { Close(); }

  static SelectType ConvToSelectType(RARITY rarity);
  static RARITY ConvToRarity(SelectType type);

 protected:
  bool DoInitialize() override;
  void DoDestroy() override;
  void DoOpen() override { showPicked(); }

 private:
  void adoptPicker(Ref<SceneObject> made);
  void showPicked();
  // The rarity limits that have a text, in the order of the picker's lines.
  static std::vector<SelectType> pickerLines();

  Ref<Label> m_title_lbl, m_picker_lbl;
  Ref<common::ToggleSprite> m_lowest_lv_only_tgl, m_except_evo_mat_tgl, m_same_card_prio_tgl,
      m_fusion_mat_tgl;
  Ref<common::ToggleGroup> m_notify_setting_tgl_grp;
  Ref<cmn::CmnTextPickerWindow> m_mat_type_select_picker;
  int32_t m_selected_mat_type_index = toInt(SelectType::RBelow);

 public:
  Event<SelectionDesc> m_on_decision_setting_func;

 private:
  COMPONENT(AutoFusionMaterialSettingWindow, CmnWindowBase,
            BIND(m_title_lbl, m_picker_lbl, m_lowest_lv_only_tgl, m_except_evo_mat_tgl,
                 m_same_card_prio_tgl, m_fusion_mat_tgl, m_notify_setting_tgl_grp),
            HANDLERS(onPickerOpen, onDecisionButton, onCloseButton));
};

// The one rule of an automatic love-up, when its results show: "CardInve_LoveupSet".
class AutoLoveupMaterialSettingWindow : public cmn::CmnWindowBase {
 public:
  struct SelectionDesc {
    AUTO_FUSION_NOTIFY_TYPE notify_type = AUTO_FUSION_NOTIFY_TYPE::ON;
  };

  using CmnWindowBase::Open;
  void Open(const SelectionDesc& desc);
  void onDecisionButton();
  void onCloseButton() { Close(); }

 private:
  Ref<Label> m_title_lbl;
  // Shown, and always off: the server offers no such choice.
  Ref<common::ToggleSprite> m_favarite_only_tgl;
  Ref<common::ToggleGroup> m_notify_setting_tgl_grp;

 public:
  Event<SelectionDesc> m_on_decision_setting_func;

 private:
  COMPONENT(AutoLoveupMaterialSettingWindow, CmnWindowBase,
            BIND(m_title_lbl, m_favarite_only_tgl, m_notify_setting_tgl_grp),
            HANDLERS(onDecisionButton, onCloseButton));
};

}  // namespace ui::card
