#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "ui/lists/dynamic_list.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::card {

// Picks one text of a list, such as a skill filter: "CardInve_FilterMenu04". Every close reports
// the chosen line; a close without a choice reports the line given at opening.
class CardInveSelectListWindow : public cmn::CmnWindowBase {
 public:
  void OpenWithTextsAndIndex(std::vector<std::string> texts, int32_t index);
  std::string GetString(int32_t index) const;
  bool isSelectedListItem(int32_t index) const { return index == m_now_selected_index; }
  void OnSelectedListItem(int32_t index, bool selected);
  void OnCloseButton() { Close(); }

 protected:
  void DoOpen() override { startRoutine(showLines()); }
  void DoClose() override;
  void DoNotifyBack() override { Close(); }

 private:
  using CmnWindowBase::Open;
  Routine showLines();

  Ref<common::DynamicList> m_list;
  std::vector<std::string> m_view_texts;
  int32_t m_now_selected_index = 0;

 public:
  Event<int32_t> me_close_callback;

 private:
  COMPONENT(CardInveSelectListWindow, CmnWindowBase, BIND(m_list), HANDLERS(OnCloseButton));
};

// A line of the select list window. One window is served at a time, so the callbacks are shared.
class CardInveSimpleListItem : public common::DynamicListItem {
 public:
  static inline Callback<std::string(int32_t)> m_update_callback;
  static inline Callback<bool(int32_t)> m_is_select_item;
  static inline Callback<void(int32_t, bool)> m_select_callback;

  bool updateItem() override;
  void notifyClick(bool is_click) override;

 private:
  Ref<Label> m_item_lbl;
  Ref<Sprite> m_base_sprite;
  std::string m_selected_sprite_name;
  std::string m_unselected_sprite_name;
  COMPONENT(CardInveSimpleListItem, DynamicListItem,
            BIND(m_item_lbl, m_base_sprite, m_selected_sprite_name, m_unselected_sprite_name));
};

}  // namespace ui::card
