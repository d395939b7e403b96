#pragma once

#include "net/api/records/envelope.h"
#include "net/api/shop/item_shop.h"
#include "shared/global/date_time.h"
#include "shared/singleton/ozm_component.h"
#include "ui/windows/lazy_window.h"

namespace ui::cmn {
class CmnBuyCheckWindow;
class CmnWindow02;
class CmnWindow06;
}  // namespace ui::cmn

// The item shop: its lineups by tab, and the buying of one entry with gold, points, items or
// crystals. It is a service that outlasts the scenes; its windows end with each scene.
class ShopMgr : public OZMComponent {
 public:
  // The requests that are out.
  enum GameSV : uint32_t { ItemShopShow = 1, ItemShopBuy_ = 2 };

  // One entry of a tab, with its end of sales.
  struct ItemShopData {
    proto::ItemShopLineupInfo info;
    bool is_sales_period = false;
    DateTime sales_period;

    void Set(const proto::ItemShopLineupInfo& record);
  };
  using ItemShopDataList = std::vector<ItemShopData>;

  ShopMgr();
  ~ShopMgr() override;

  Event<> shop_list_callback;
  Event<> item_buy_callback;

  // 0 for a pay type that is no currency.
  static int32_t GetHaveNumFromPayType(PAY_TYPE pay_type, int32_t pay_typeid);
  static int32_t GetBuyMaxNum(int32_t have_pay_num, int32_t price, int32_t buy_limit_num);
  static REWARD_TYPE ToRewardType(PAY_TYPE pay_type);
  // Empty for a currency that has no such message.
  static std::string GetShortageErrorTextFromPayType(PAY_TYPE pay_type, int32_t pay_typeid);

  void ItemShopShowSend();
  void InitializeShop() { ItemShopShowSend(); }
  const ItemShopDataList& GetItemShopDataList(ITEM_SHOP_TAB_TYPE tab) const;

  ITEM_SHOP_TAB_TYPE current_tab_type() const { return m_current_tab_type; }
  void set_current_tab_type(ITEM_SHOP_TAB_TYPE tab) { m_current_tab_type = tab; }

  // An entry of the current tab.
  void ItemShopBuy(int32_t index);
  // An entry that a server pop-up offers.
  void ItemShopBuy(const proto::ItemShopLineupInfo& entry, int32_t popupid);
  void ItemShopBuy(const ItemShopData& entry, int32_t popupid);
  void ItemShopBuySend(int32_t lineupid, int32_t count, int32_t popupid);

  bool is_gamesv_busy() const { return IsGameSvFlags(ItemShopShow | ItemShopBuy_); }
  // A window of a purchase is up, or on its way out.
  bool isShowingWindow() const;
  bool IsGameSvFlags(uint32_t flags) const { return (m_gamesv_flags & flags) != 0; }

  void onCreate() override;
  void onFirstFrame() override;

 private:
  using Envelope = proto::CommonReceiveData;

  void onItemShopShow(const Ptr<proto::ItemShopShowReceiveData>& reply, const Envelope& cmndata);
  void onItemShopBuy(const Ptr<proto::ItemShopBuyReceiveData>& reply, const Envelope& cmndata);
  void onChangeScene();
  void rebuildTabs(const std::optional<std::vector<proto::ItemShopTabInfo>>& tabs);
  void openShortageWindow();
  void openConfirmWindow(const proto::ItemShopLineupInfo& entry);
  void onConfirmBuy(int32_t count);
  void onConfirmCancel();
  void openPurchasedWindow();
  void makeWindows();

  uint32_t m_gamesv_flags = 0;
  ITEM_SHOP_TAB_TYPE m_current_tab_type = ITEM_SHOP_TAB_TYPE::ITEM;
  std::array<ItemShopDataList, toInt(ITEM_SHOP_TAB_TYPE::sizeof_ITEM_SHOP_TAB_TYPE)>
      m_item_shop_tab_list;
  std::unique_ptr<LazyWindow<ui::cmn::CmnWindow02>> m_shortage_window;
  std::unique_ptr<LazyWindow<ui::cmn::CmnBuyCheckWindow>> m_purchase_confirm_window;
  std::unique_ptr<LazyWindow<ui::cmn::CmnWindow06>> m_purchase_item_window;
  std::optional<proto::ItemShopLineupInfo> m_planning_purchase_item;
  int32_t m_popupid = 0;
  int32_t m_item_set_buy_num = 0;
};
