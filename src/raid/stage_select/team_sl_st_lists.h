#pragma once

#include "ui/lists/dynamic_picker.h"
#include "ui/sliding/ui_in_out.h"

class TeamSlStLItemPickerItem;

// The boss groups of the current tab; entry i shows the manager's entry i.
class TeamSlStLItemList : public UI_InOutObject {
 public:
  void Open(int32_t top_idx, bool is_first_page);
  // Rebuilds the entries for the current tab, also when their count stays.
  void UpdateItemCount();
  void UpdateListItems() { m_picker->updateItems(); }
  void NotifySelectItem(const Ref<TeamSlStLItemPickerItem>& item);

  const Ref<ui::common::DynamicPicker>& picker() const { return m_picker; }

 private:
  using UI_InOutObject::Open;

  Ref<ui::common::DynamicPicker> m_picker;
  Ref<TeamSlStLItemPickerItem> m_select_item;
  COMPONENT(TeamSlStLItemList, UI_InOutObject, BIND(m_picker));
};

// The bosses and stories of the chosen group, the highest id first.
class TeamSlStMItemList : public UI_InOutObject {
 public:
  // Opens the list on that boss or story; an id that is not in it leaves the list at its start.
  void Open(int32_t id);
  void UpdateItemCount();
  void UpdateListItems() { m_picker->updateItems(); }
  // 0 past the end.
  int32_t GetID(int32_t idx) const;
  bool IsStory(int32_t idx) const;
  // Scrolls there and selects the boss in the manager.
  void setItemIndex(int32_t idx);

  const Ref<ui::common::DynamicPicker>& picker() const { return m_picker; }

 private:
  using UI_InOutObject::Open;

  Ref<ui::common::DynamicPicker> m_picker;
  std::vector<int32_t> m_sort_list;
  COMPONENT(TeamSlStMItemList, UI_InOutObject, BIND(m_picker));
};
