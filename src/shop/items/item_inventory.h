/*
 * Declares the inventory scene and the row of its list. The scene owns the records and the row
 * asks for them by index, while taps travel the other way, from the row to the scene's public
 * button methods. A row therefore keeps no record of its own, and the scene can replace its lists
 * freely as long as the rows are updated afterwards.
 */
#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/widgets/label.h"
#include "shop/items/item_cache.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/sliding/ui_in_out.h"
#include "ui/toggles/toggle.h"

struct ItemCsvData;

namespace proto {
struct GachaItemPlayReceiveData;
struct ItemExchangeReceiveData;
struct ItemShowReceiveData;
struct ItemUseReceiveData;
}  // namespace proto

namespace ui::cmn {
class CmnItemExchangePickerWindow;
class CmnWindowGachaCheck;
class CmnWindowGachaResult;
}  // namespace ui::cmn

namespace ui::common {
class ItemIcon10_00;
}

// The items that the player holds, in three tabs, and what can be done with them: use, exchange,
// or open as a gacha.
class ItemInventory : public SceneBaseBehaviour {
 public:
  // The values serve as indexes into m_item_tab_data_list and as the toggle positions in the tab
  // group, so all three have to keep the same order.
  NAMED_ENUM(TabType, int32_t, ITEM, BOSS_KEY, PRESENT);

  struct ItemListData {
    TabType type = TabType::ITEM;
    Ptr<proto::ItemInfo> item_info;
  };
  using ItemList = std::vector<ItemListData>;

  static ItemListData CreateItemListData(ITEM_TYPE type, const Ptr<proto::ItemInfo>& record);
  // Higher ids first, in each tab.
  static std::array<ItemList, 3> sortIntoTabs(const ItemInfos& records);

  // Reads the current tab only, so the same index means another item after a tab change.
  std::optional<ItemListData> GetItemData(int32_t index) const;
  void OnUseButton(int32_t index);
  void OnExchangeButton(int32_t index);

  void notifyBack() override { OnHomeBackButton(); }
  void onDestroyed() override;

 protected:
  Routine PreStart() override;
  Routine PostStart() override;

 private:
  // Returns a reference into the tab array, which UpdateItemListData replaces as a whole. Do not
  // hold it across an update.
  const ItemList& itemList() const { return m_item_tab_data_list.at(toInt(m_current_tab_type)); }

  void OnGetItemInfo(const Ptr<proto::ItemShowReceiveData>& reply);
  // nullopt stands for a failed request and clears all tabs.
  void UpdateItemListData(const std::optional<ItemInfos>& records);
  // Replaces only the data; UpdateDisplay has to follow for the change to be seen.
  void rebuildFromCache();
  void UpdateDisplay();
  void UpdateList();
  void OnTabChange(Ref<ui::common::ToggleBase> toggle, int32_t index);

  void OnUseDecisionButton();
  void onItemUsed(const Ptr<proto::ItemUseReceiveData>& reply);
  void OnOpenGachaWindow(const Ptr<proto::ItemInfo>& record);
  void OnGachaItemPlay(int32_t count);
  void OnGachaCancelButton();
  void onGachaPlayed(const Ptr<proto::GachaItemPlayReceiveData>& reply);
  void OnGachaResult();
  void OnGachaResultCloseButton();
  void OnExchangeDecisionButton(int32_t count);
  void OnExchangeCancelButton() { CloseExchangeWindow(); }
  void CloseExchangeWindow();
  void OnExchangeItem(const Ptr<proto::ItemExchangeReceiveData>& reply);

  void PlayInAnimation();
  void PlayOutAnimation();
  void OnHomeBackButton();

  Ref<UI_InOut> m_back_btn_anim;
  Ref<UI_InOut> m_item_list_anim;
  Ref<UI_InOut> m_crystal_view_anim;
  Ref<ui::common::ToggleGroup> m_item_tab_group;
  Ref<ui::common::DynamicPicker> m_item_list;
  Ref<Label> m_crystal_num_label;
  Ref<SceneObject> m_empty_view_obj;
  // The row last tapped for use or exchange, as an index in the current tab. The confirming steps
  // find their item through it.
  int32_t m_selected_index = 0;
  // This and the two gacha windows stay empty until their loading has finished.
  Ref<ui::cmn::CmnItemExchangePickerWindow> m_exchange_window;
  Ref<ui::cmn::CmnWindowGachaCheck> m_gacha_check_window;
  Ref<ui::cmn::CmnWindowGachaResult> m_gacha_result_window;
  // Changed by OnTabChange alone.
  TabType m_current_tab_type = TabType::ITEM;
  std::array<ItemList, 3> m_item_tab_data_list;
  COMPONENT(ItemInventory, SceneBaseBehaviour,
            BIND(m_back_btn_anim, m_item_list_anim, m_crystal_view_anim, m_item_tab_group,
                 m_item_list, m_crystal_num_label, m_empty_view_obj),
            HANDLERS(OnHomeBackButton));
};

namespace ui::item {

// One held item: its picture, name, count and description, and what can be done with it.
class ItemInventoryListItem : public common::DynamicPickerItem {
 public:
  // Gives the rows their data, by list index.
  static inline Callback<std::optional<ItemInventory::ItemListData>(int32_t)> OnGetItemDataFunc;

  // Returns false when the row has nothing to show, after hiding its labels and buttons.
  bool updateItem() override;

 protected:
  void onCreate() override;
  void onDestroyed() override;

 private:
  // Receives the icon when the layout had none; a null icon leaves the row in its error display.
  void onIconMade(Ref<common::ItemIcon10_00> icon);
  void SetErrorDisplay();
  void SetActiveLabels();
  void OnUseButton();
  void OnExchangeButton();

  // The parent under which an icon is looked for or made.
  Ref<SceneObject> m_icon_link;
  Ref<Label> m_name_label;
  Ref<Label> m_have_label;
  Ref<Label> m_have_num_label;
  Ref<Label> m_desc_label;
  Ref<SceneObject> m_use_button;
  Ref<SceneObject> m_exchange_button;
  // Null until an icon is found or made, and updateItem shows no data before then.
  Ref<common::ItemIcon10_00> m_item_icon;
  COMPONENT(ItemInventoryListItem, DynamicPickerItem,
            BIND(m_icon_link, m_name_label, m_have_label, m_have_num_label, m_desc_label,
                 m_use_button, m_exchange_button),
            HANDLERS(OnUseButton, OnExchangeButton));
};

}  // namespace ui::item
