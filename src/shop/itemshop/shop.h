/*
 * Declares the item shop screen: the scene behaviour Shop, the sliding panels it holds, the row
 * type of its lineup, and a window for the contents of one entry with a row type of its own. The
 * stock itself lives in ShopMgr; a row keeps an optional ShopMgr::ItemShopData for the entry it
 * shows. Shop reaches the lineup's picker through ShopItem::list(). The detail window is given its
 * contents as a vector, which its rows can read by index.
 */
#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "shop/itemshop/shop_mgr.h"
#include "ui/lists/dynamic_list.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/sliding/ui_in_out.h"
#include "ui/toggles/toggle.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::common {
class ChatSelectIcon;
class ItemIcon10_00;
class ScrollBar;
}  // namespace ui::common

class Shop;

// The sliding panel of the lineup list.
class ShopItem : public UI_InOutObject {
 public:
  Ref<ui::common::DynamicPicker> list() const { return m_list; }

 private:
  Ref<ui::common::DynamicPicker> m_list;
  COMPONENT(ShopItem, UI_InOutObject, BIND(m_list));
};

// The sliding button that leads home.
class ShopHomeBtn : public UI_InOutObject {
 public:
  // Public and left out of the BIND list, so it has to be assigned in code before a click can
  // reach the shop.
  Ref<Shop> m_instance;
  void onClick();

 private:
  COMPONENT(ShopHomeBtn, UI_InOutObject, HANDLERS(onClick));
};

// The sliding panel with the player's crystals.
class ShopInfo02 : public UI_InOutObject {
 public:
  // std::to_string writes bare digits without grouping, so 12000 appears as "12000".
  void SetCrystalNum(int32_t num) { m_crystal_num->set_text(std::to_string(num)); }

 private:
  Ref<Label> m_crystal_num;
  COMPONENT(ShopInfo02, UI_InOutObject, BIND(m_crystal_num));
};

// One entry of the lineup: its picture, name, price, stock and end of sales, and its buy button.
class ShopItemListItem : public ui::common::DynamicPickerItem {
 public:
  bool updateItem() override;
  // Runs on each frame for each live row, so UpdateTimer has to stay cheap.
  void onFrame() override { UpdateTimer(); }

 private:
  void showProduct();
  void showItemIcon();
  void showChatIcon();
  void showPayItemIcon();
  void showStock();
  void showLimit();
  void UpdateTimer();
  void SetBtn(bool enabled);
  void onClick();
  void OnOpenDetailWindow();

  Ref<Sprite> m_purchase_btn;
  Ref<Label> m_price_lbl;
  Ref<Label> m_item_name;
  Ref<Label> m_limit_text;
  Ref<Label> m_limit_date;
  Ref<Label> m_limit_time;
  Ref<Label> m_stock_num;
  Ref<Label> m_explanatory_text;
  Ref<SceneObject> m_item_icon_link;
  Ref<SceneObject> m_chat_icon_link;
  Ref<SceneObject> m_detail_btn;
  Ref<ui::common::ItemIcon10_00> m_item_icon;
  Ref<ui::common::ChatSelectIcon> m_chat_icon;
  Ref<ui::common::ItemIcon10_00> m_pay_item_icon;
  // Empty until a row has been given an entry. The timer runs by frame and not by entry, so code
  // on that path must test this before reading it.
  std::optional<ShopMgr::ItemShopData> m_item_info;
  int32_t m_pict_id = 0;
  bool m_is_limit = false;
  COMPONENT(ShopItemListItem, DynamicPickerItem,
            BIND(m_purchase_btn, m_price_lbl, m_item_name, m_limit_text, m_limit_date, m_limit_time,
                 m_stock_num, m_explanatory_text, m_item_icon_link, m_chat_icon_link, m_detail_btn,
                 m_item_icon, m_chat_icon, m_pay_item_icon),
            HANDLERS(onClick, OnOpenDetailWindow));
};

// Lists what one entry of the shop holds: "Shop_WindowSetChk".
class ShopSetItemDetailWindow : public ui::cmn::CmnWindowBase {
 public:
  // None when the index is outside the contents.
  std::optional<proto::ItemShopLineupInteriorInfo> GetLineupInteriorInfo(int32_t index) const;
  // Takes the vector by value, so a caller can move its list in. It only replaces the stored
  // contents and does not touch itemList.
  void SetLineupInteriorInfos(std::vector<proto::ItemShopLineupInteriorInfo> infos) {
    interiorInfos = std::move(infos);
  }
  void SetTitleLabel(std::string_view text) { titleLabel->set_text(text); }

 private:
  void DoOpen() override;
  // The back key takes the same way out as the close button, so both end in Close().
  void DoNotifyBack() override { OnCloseButton(); }
  void OnCloseButton() { Close(); }

  Ref<Label> titleLabel;
  Ref<ui::common::DynamicList> itemList;
  std::vector<proto::ItemShopLineupInteriorInfo> interiorInfos;
  COMPONENT(ShopSetItemDetailWindow, CmnWindowBase, BIND(titleLabel, itemList),
            HANDLERS(OnCloseButton));
};

// One content of an entry.
class ShopSetItemDetailListItem : public ui::common::DynamicListItem {
 public:
  bool updateItem() override;

 private:
  // The row has no field for its window; it asks for it here when it needs the contents.
  Ref<ShopSetItemDetailWindow> windowInstance() const;

  Ref<ui::common::ItemIcon10_00> itemIcon;
  Ref<ui::common::ChatSelectIcon> chatIcon;
  COMPONENT(ShopSetItemDetailListItem, DynamicListItem, BIND(itemIcon, chatIcon));
};

// The item shop: the lineups of the server's shop in five tabs, and the player's crystals.
class Shop : public SceneBaseBehaviour {
 public:
  void Open();
  void Close();
  void ReturnHome();
  void onOpenDetailWindow(int32_t index);

  void notifyBack() override { ReturnHome(); }
  void onDestroyed() override;

 protected:
  Routine PreStart() override;
  Routine PostStart() override;

 private:
  void initialize();
  void Setup();
  void onShopList();
  // ShopMgr rebuilds its tabs before it raises item_buy_callback, so after a purchase the list can
  // be redrawn from there without a new request.
  void onItemBuy() { updateLineupList(); }
  void onTabChange(Ref<ui::common::ToggleBase> toggle, int32_t index);
  void updateLineupList();
  void OpenSetDetailWindow(int32_t index);
  void showCrystals(const Ptr<proto::UserInfo>& user);

  Ref<ShopItem> m_item_list;
  Ref<ShopHomeBtn> m_home_btn;
  Ref<ShopInfo02> m_info02;
  Ref<ui::common::ToggleGroup> m_tab_toggles;
  Ref<SceneObject> m_empty_obj;
  Ref<Label> m_empty_lbl;
  // Not in the BIND list, unlike the panels above, so it is filled by code and should be tested
  // before use.
  Ref<ShopSetItemDetailWindow> m_set_detail_window;
  bool m_open = false;
  COMPONENT(Shop, SceneBaseBehaviour,
            BIND(m_item_list, m_home_btn, m_info02, m_tab_toggles, m_empty_obj, m_empty_lbl));
};
