#pragma once

#include "decks/deck_utility.h"
#include "engine/widgets/label.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::cmn {
class CmnTextPickerWindow;
}

namespace ui::deck {

// A picker that asks its owner for the text of each row.
class DeckAutoEditSelectPicker : public common::DynamicPicker {
 public:
  Multicast<std::string(int32_t)> m_on_get_item_string;
  // The text of its last handler; empty without one.
  std::string getItemText(int32_t index) const;

  COMPONENT(DeckAutoEditSelectPicker, DynamicPicker);
};

class DeckAutoEditSelectPickerItem : public common::DynamicPickerItem {
 public:
  bool updateItem() override;
  void onCreate() override;

 private:
  // The picker whose row it is.
  Ref<DeckAutoEditSelectPicker> m_root_picker;
  Ref<Label> m_item_label;
  COMPONENT(DeckAutoEditSelectPickerItem, DynamicPickerItem, BIND(m_item_label));
};

// Asks what the recommended main cards are built for: an attribute and what matters most. A boss
// that the server recommends for turns both pickers to its advice.
class DeckAutoEditSelectWindow : public cmn::CmnWindowBase {
 public:
  Event<DeckUtility::AutoEditDesc> m_on_decision_callback;

  void open(DRAVEL_TYPE dravel_type, ATTR attr, int32_t important_picker_id);

  int32_t selectEnemyIndex() const { return m_select_enemy_index; }
  void set_selectEnemyIndex(int32_t index);
  // The allotment rows that the importance picker offers, the extra one last.
  const std::vector<int32_t>& important_id_list() const { return m_important_id_list; }
  int32_t importantCount() const { return m_important_count; }
  Ref<DeckAutoEditSelectPicker> attrPicker() const { return m_attr_select_picker; }
  Ref<DeckAutoEditSelectPicker> importantPicker() const { return m_important_select_picker; }

  void onDecisionButton();
  void onClickType();
  void onCloseButton() { Close(); }
  void updateImportantTypeFromEnemy();

  void onDestroyed() override;

 protected:
  bool DoInitialize() override;

 private:
  void DoNotifyBack() override { Close(); }
  void OnDecisionButtonFunc(int32_t idx);
  std::string onGetAttrText(int32_t index) const;
  std::string onGetImportantText(int32_t index) const;
  // Shows that many rows of the importance picker and selects one, without scrolling.
  void showImportant(int32_t count, int32_t index);
  void setEnemyButtonUsable(bool usable);

  Ref<DeckAutoEditSelectPicker> m_attr_select_picker, m_important_select_picker;
  Ref<Label> m_descript_label, m_decision_label, m_enemy_list_label, m_enemy_label;
  Ref<SceneObject> m_enemy_button, m_anim_scale_obj;

  std::vector<std::string> m_attr_str_ary;
  std::vector<std::string> m_important_str_ary;
  std::vector<int32_t> m_important_id_list;
  int32_t m_important_count = 0;
  Ref<cmn::CmnTextPickerWindow> m_picker;
  Ref<SceneObject> m_picker_object;
  int32_t m_select_enemy_index = -1;
  DRAVEL_TYPE dravelType = DRAVEL_TYPE::NULL_;

  COMPONENT(DeckAutoEditSelectWindow, CmnWindowBase,
            BIND(m_attr_select_picker, m_important_select_picker, m_descript_label,
                 m_decision_label, m_enemy_list_label, m_enemy_label, m_enemy_button,
                 m_anim_scale_obj),
            HANDLERS(onDecisionButton, onClickType, onCloseButton));
};

}  // namespace ui::deck
