/*
 * Lets the player choose between automatic fusion and love-up, and edit the settings of either. A
 * settings window copies a description into its toggles when opened, and builds a new one from
 * them when the player confirms, which it sends through its event. The fusion window keeps its
 * rarity limit as a `SelectType` number and converts it from and to `RARITY` at those two points.
 * Its text picker is a separate window, loaded during initialization.
 */
#include "collection/inventory/auto_fusion_settings.h"

#include "app/scene/simple_scene_mgr.h"
#include "collection/inventory/card_inventory.h"
#include "shared/text/str_table.h"
#include "ui/factory/ui_mgr.h"

namespace ui::card_inve {

REGISTER_COMPONENT(AutoSelectWindow);
REGISTER_COMPONENT(AutoFusionSelectButton);

void AutoSelectWindow::onAutoFusionButton() {
  m_on_decision_auto_select_func(AutoSelectMode::FUSION);
  Close();
}

void AutoSelectWindow::onAutoLoveUpButton() {
  m_on_decision_auto_select_func(AutoSelectMode::LOVE_UP);
  Close();
}

void AutoFusionSelectButton::OnOpenAutoSelectWindow() {
  // The flag keeps repeated presses from adding the `created` handler again. It is added before
  // `open`, which makes the window on first use, so the new window gets its listener and texts in
  // time.
  if (!m_is_prepared) {
    m_is_prepared = true;
    autoSelectWindow.created += bind(this, [this](Ref<AutoSelectWindow> window) {
      window->m_on_decision_auto_select_func +=
          bind(this, &AutoFusionSelectButton::OnAutoFusionSetting);
      // On the sale screen the buttons keep the texts they came with.
      if (sceneMgr().now_scene_id() != SCENE_CARDSELL) {
        window->setTopButtonText(StrTable::format(StrTable::AUTO_FUSION, 0, 10));
        window->setBottomButtonText(StrTable::format(StrTable::AUTO_FUSION, 0, 11));
      }
    });
  }
  autoSelectWindow.open();
}

// Only the sale screen chooses targets from its list.
void AutoFusionSelectButton::OnAutoFusionSetting(AutoSelectWindow::AutoSelectMode mode) {
  if (sceneMgr().now_scene_id() != SCENE_CARDSELL) return;
  if (const auto inventory = ::card_inve::CardInventory::getInstance()) {
    inventory->ChangeAutoFusionState(mode);
  }
}

}  // namespace ui::card_inve

namespace ui::card {

REGISTER_COMPONENT(AutoFusionMaterialSettingWindow);
REGISTER_COMPONENT(AutoLoveupMaterialSettingWindow);

namespace {

using common::ToggleState;

// Any state other than `Selected` reads as off.
bool isOn(const Ref<common::ToggleBase>& toggle) {
  return toggle->toggleState() == ToggleState::Selected;
}

void setOn(const Ref<common::ToggleBase>& toggle, bool is_on) {
  toggle->SetSelectedFlagNotEvents(is_on ? ToggleState::Selected : ToggleState::Unselected);
}

// The enum value serves directly as the toggle's index, so the toggles in the group must stand in
// the order of the enum. `notifyOf` relies on the same match in reverse.
void showNotify(const Ref<common::ToggleGroup>& group, AUTO_FUSION_NOTIFY_TYPE type) {
  group->SetToggleState(toInt(type), ToggleState::Selected, false);
}

AUTO_FUSION_NOTIFY_TYPE notifyOf(const Ref<common::ToggleGroup>& group) {
  return static_cast<AUTO_FUSION_NOTIFY_TYPE>(group->GetSelectedToggleIndex());
}

// The limit texts share this number, and the `SelectType` value that follows it picks one of them.
constexpr int32_t kRarityTexts = 21;
constexpr std::string_view kPickerTemplate = "Cmn_WindowPicker";

}  // namespace

// The two enums run in step, 2 apart. A rarity outside the range becomes `HNBelow`, so a lower one
// does not survive a round trip: it comes back from `ConvToRarity` as value 2.
AutoFusionMaterialSettingWindow::SelectType AutoFusionMaterialSettingWindow::ConvToSelectType(
    RARITY rarity) {
  const int32_t value = toInt(rarity);
  return value >= toInt(RARITY::HIGHNORMAL) && value <= toInt(RARITY::EXRARE)
             ? static_cast<SelectType>(value - 2)
             : SelectType::HNBelow;
}

// The reverse shift: `SRBelow` is 2 and gives the rarity of value 4. A number outside the enum
// gives `NORMAL`.
RARITY AutoFusionMaterialSettingWindow::ConvToRarity(SelectType type) {
  const int32_t value = toInt(type);
  return value >= 0 && value <= toInt(SelectType::QQRBelow) ? static_cast<RARITY>(value + 2)
                                                            : RARITY::NORMAL;
}

// The window opens once its picker is there, or known to be missing.
bool AutoFusionMaterialSettingWindow::DoInitialize() {
  // The wait begins before the request, so that the `InitWaitEnd` in the callback has a wait to
  // end however soon it runs.
  InitWait();
  UIMgr::create2DAsync(kPickerTemplate, Global::ANCHOR::C, Global::LAYER::N_TOP,
                       bind(this, &AutoFusionMaterialSettingWindow::adoptPicker), this);
  return true;
}

void AutoFusionMaterialSettingWindow::adoptPicker(Ref<SceneObject> made) {
  m_mat_type_select_picker = UIMgr::componentOf<cmn::CmnTextPickerWindow>(made, kPickerTemplate);
  if (m_mat_type_select_picker) {
    m_mat_type_select_picker->OnDecisionButtonFunc +=
        bind(this, &AutoFusionMaterialSettingWindow::OnDecisionPicker);
    made->setActive(false);
  }
  // Outside the check on purpose: without a picker the wait must end too, or the window would
  // never finish initializing.
  InitWaitEnd();
}

void AutoFusionMaterialSettingWindow::DoDestroy() {
  // The picker was created on a layer of its own rather than under this window, so it is destroyed
  // here explicitly.
  if (m_mat_type_select_picker) destroy(m_mat_type_select_picker->object());
  CmnWindowBase::DoDestroy();
}

void AutoFusionMaterialSettingWindow::Open(const SelectionDesc& desc) {
  setOn(m_lowest_lv_only_tgl, desc.is_lowest_only);
  setOn(m_except_evo_mat_tgl, desc.is_except_mat);
  setOn(m_same_card_prio_tgl, desc.is_same_card_prio);
  setOn(m_fusion_mat_tgl, desc.is_fusion_mat_only);
  // Must be set before `Open()`, as `DoOpen` writes the picker label from this index.
  m_selected_mat_type_index = toInt(ConvToSelectType(desc.rarity_less_equal));
  showNotify(m_notify_setting_tgl_grp, desc.notify_type);
  Open();
}

void AutoFusionMaterialSettingWindow::showPicked() {
  m_picker_lbl->set_text(
      StrTable::format(StrTable::CARD_COMMON, kRarityTexts, m_selected_mat_type_index));
}

std::vector<AutoFusionMaterialSettingWindow::SelectType>
AutoFusionMaterialSettingWindow::pickerLines() {
  std::vector<SelectType> lines;
  for (int32_t i = 0; i <= toInt(SelectType::QQRBelow); ++i) {
    if (!StrTable::format(StrTable::CARD_COMMON, kRarityTexts, i).empty()) {
      lines.push_back(static_cast<SelectType>(i));
    }
  }
  return lines;
}

// Limits without a text get no line; each line still stands for its own limit, so a line below
// a missing one names the limit written on it.
void AutoFusionMaterialSettingWindow::onPickerOpen(Ref<SceneObject> /*button*/) {
  const std::vector<SelectType> lines = pickerLines();
  std::vector<std::string> texts;
  // Stays at the first line when the selected limit has no text and therefore no line.
  int32_t current = 0;
  for (const SelectType type : lines) {
    // The size before the push is the position this line is about to take.
    if (toInt(type) == m_selected_mat_type_index) current = static_cast<int32_t>(texts.size());
    texts.push_back(StrTable::format(StrTable::CARD_COMMON, kRarityTexts, toInt(type)));
  }
  if (m_mat_type_select_picker) m_mat_type_select_picker->OpenWithTextsAndIndex(texts, current);
}

void AutoFusionMaterialSettingWindow::OnDecisionPicker(int32_t index) {
  // The lines are built again by the same rule as when the picker opened, so `index` finds the
  // limit that was shown there. An index outside them leaves the selection alone.
  const std::vector<SelectType> lines = pickerLines();
  if (index < 0 || index >= std::ssize(lines)) return;
  m_selected_mat_type_index = toInt(lines[index]);
  showPicked();
}

// The toggles are read only here, so closing with the other button reports nothing.
void AutoFusionMaterialSettingWindow::onDecisionButton() {
  if (m_on_decision_setting_func) {
    m_on_decision_setting_func(
        {.rarity_less_equal = ConvToRarity(static_cast<SelectType>(m_selected_mat_type_index)),
         .is_lowest_only = isOn(m_lowest_lv_only_tgl),
         .is_except_mat = isOn(m_except_evo_mat_tgl),
         .is_same_card_prio = isOn(m_same_card_prio_tgl),
         .is_fusion_mat_only = isOn(m_fusion_mat_tgl),
         .notify_type = notifyOf(m_notify_setting_tgl_grp)});
  }
  Close();
}

void AutoLoveupMaterialSettingWindow::Open(const SelectionDesc& desc) {
  // The description has no field for this toggle, so it is reset at each opening and is not read
  // on confirming.
  setOn(m_favarite_only_tgl, false);
  showNotify(m_notify_setting_tgl_grp, desc.notify_type);
  Open();
}

void AutoLoveupMaterialSettingWindow::onDecisionButton() {
  if (m_on_decision_setting_func) {
    m_on_decision_setting_func({.notify_type = notifyOf(m_notify_setting_tgl_grp)});
  }
  Close();
}

}  // namespace ui::card
