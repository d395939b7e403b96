#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/texture_widget.h"
#include "shared/masterdata/navi_tables.h"
#include "shop/items/item_cache.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::common {
class ItemImage;
class NaviImage;
}  // namespace ui::common

namespace ui::cmn {

// Recovers action or battle points with an item or, failing that, with crystals:
// "Cmn_WindowItemUse". It sends its requests itself.
class CmnWindowItemUse : public CmnWindowBase {
 public:
  // In a window of its own, which is destroyed when it has closed.
  static void openOnce(ITEM_TYPE item_type);

  using CmnWindowBase::Open;
  // Opens once the player's items have been fetched, or refused.
  void Open(ITEM_TYPE item_type);
  const ItemInfos& iteminfo_list() const { return m_iteminfo_list; }

 private:
  enum class State { NONE, CRYSTAL, ITEM };

  bool DoInitialize() override;
  void onItems(const Ptr<proto::ItemShowReceiveData>& reply);
  void fill();
  void offerItems();
  void offerWaiting();
  void offerCrystals();
  void say(NaviCommentCsvData::COMMENT_TYPE comment);
  void onYesClick();
  void onNoClick() { Close(); }
  bool isForAp() const { return m_item_type == ITEM_TYPE::AP_HEAL; }

  // The dimmed backdrop and the window's body.
  Ref<SceneObject> m_fade_object;
  Ref<SceneObject> m_scale_object;
  Ref<common::NaviImage> m_navi_img;
  Ref<Label> m_title_lbl;
  Ref<Label> m_comment_lbl;
  Ref<Label> m_timer_lbl;
  Ref<Label> m_btn_lbl;
  Ref<SceneObject> m_yes_btn;
  Ref<common::DynamicPicker> m_item_picker;
  State m_state = State::NONE;
  ITEM_TYPE m_item_type = ITEM_TYPE::AP_HEAL;
  ItemInfos m_iteminfo_list;
  bool m_items_asked = false;
  COMPONENT(CmnWindowItemUse, CmnWindowBase,
            BIND(m_fade_object, m_scale_object, m_navi_img, m_title_lbl, m_comment_lbl, m_timer_lbl,
                 m_btn_lbl, m_yes_btn, m_item_picker),
            HANDLERS(onYesClick, onNoClick));
};

}  // namespace ui::cmn

// One of that window's items, or the crystals when it has none.
class ItemUseListItem : public ui::common::DynamicPickerItem {
 public:
  bool updateItem() override;
  void notifyClick(bool /*hit*/) override { notifyScroll(); }
  // The item's picture; an item that the tables do not know leaves the picture as it was.
  void SetDmyItem(int32_t item_id);
  void SetLabelItemName(std::string_view text) { labelItemName->set_text(text); }
  void SetLabelHaveNum(std::string_view text) { labelHaveNum->set_text(text); }

 private:
  Ref<ui::cmn::CmnWindowItemUse> master;
  // The widget that the item picture on its object draws into.
  Ref<TextureWidget> dmyItem;
  Ref<Label> labelItemName;
  Ref<Label> labelHaveNum;
  Ref<ui::common::ItemImage> m_item_icon;
  COMPONENT(ItemUseListItem, DynamicPickerItem, BIND(master, dmyItem, labelItemName, labelHaveNum));
};
