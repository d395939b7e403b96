/*
 * Keeps the shop's lineups by tab and carries a purchase from the first press to the result
 * window. ItemShopBuy checks the entry on the client, then either shows a refusal or stores the
 * entry in m_planning_purchase_item and opens the confirm window. Confirming sends the request;
 * the reply updates the player and the item cache, opens the result window, rebuilds the tabs and
 * raises item_buy_callback. The stored entry is shared by all these steps, so it must outlive the
 * request. m_gamesv_flags has one bit for each request that is out.
 */
#include "shop/itemshop/shop_mgr.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "net/http_mgr.h"
#include "net/proto_mgr.h"
#include "shared/global/sv_time.h"
#include "shared/masterdata/item_table.h"
#include "shared/text/str_table.h"
#include "shop/items/item_cache.h"
#include "shop/windows/buy_windows.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/dialogs/message_windows.h"

using proto::ItemShopLineupInfo;
using ui::cmn::CmnBuyCheckWindow;
using ui::cmn::CmnWindow02;
using ui::cmn::CmnWindow06;

namespace {

std::string shopText(int32_t sub, int32_t id) { return StrTable::format(StrTable::SHOP, sub, id); }
std::string commonText(int32_t sub, int32_t id) {
  return StrTable::format(StrTable::COMMON, sub, id);
}

void openError(std::string text) {
  DialogMgr::Instance()->openErrorDialogDefault(std::move(text), ERROR_DIALOG_CB::CLOSE);
}

void openRefusal(std::string text) {
  DialogMgr::Instance()->openOneBtnDialog(commonText(0, 30), std::move(text), commonText(0, 12));
}

// The text of a refused purchase, by the server's code.
int32_t buyErrorTextId(const proto::CommonReceiveData& cmndata) {
  // The numbers are text ids in group 200 of the shop texts. 0 stands for any other code, and
  // onItemShopBuy shows no dialog if the chosen text is empty.
  if (cmndata.is(SV_ERR::ITEM_SHOP_LINEUP_BUY_LIMIT_OVER_FOR_TERM)) return 4;
  if (cmndata.is(SV_ERR::ITEM_SHOP_LINEUP_BUY_LIMIT_OVER_FOR_DAY)) return 3;
  if (cmndata.is(SV_ERR::ITEM_SHOP_LINEUP_NOT_APPEAR)) return 2;
  if (cmndata.is(SV_ERR::USER_NOTENOUGH_COIN)) return 1;
  return 0;
}

}  // namespace

ShopMgr::ShopMgr() = default;
ShopMgr::~ShopMgr() = default;

void ShopMgr::ItemShopData::Set(const ItemShopLineupInfo& record) {
  // An appear_end of -1 means that sales have no end. sales_period is then a default DateTime and
  // says nothing, so is_sales_period must be tested first.
  info = record;
  is_sales_period = record.appear_end != -1;
  sales_period = is_sales_period ? DateTime::fromUnix(record.appear_end) : DateTime();
}

int32_t ShopMgr::GetHaveNumFromPayType(PAY_TYPE pay_type, int32_t pay_typeid) {
  // COIN and SECURE_COIN read different balances, while ToRewardType maps both to the same reward.
  // Only ITEM uses pay_typeid.
  switch (pay_type) {
    case PAY_TYPE::GOLD: return gameMgr().user_info()->gold;
    case PAY_TYPE::FP: return gameMgr().user_info()->fp;
    case PAY_TYPE::COIN: return gameMgr().coin();
    case PAY_TYPE::SECURE_COIN: return gameMgr().user_info()->coin;
    case PAY_TYPE::ITEM: return itemCache().GetHaveItemNumFromID(pay_typeid);
    default: return 0;
  }
}

int32_t ShopMgr::GetBuyMaxNum(int32_t have_pay_num, int32_t price, int32_t buy_limit_num) {
  // Whole units that the balance covers, capped by the limit: 250 at a price of 100 with a limit
  // of 5 gives min(2, 5) = 2. The test on price comes first and also keeps the division from
  // dividing by zero.
  return have_pay_num < 1 || price < 1 ? 0 : std::min(have_pay_num / price, buy_limit_num);
}

REWARD_TYPE ShopMgr::ToRewardType(PAY_TYPE pay_type) {
  switch (pay_type) {
    case PAY_TYPE::GOLD: return REWARD_TYPE::GOLD;
    case PAY_TYPE::FP: return REWARD_TYPE::FP;
    case PAY_TYPE::COIN:
    case PAY_TYPE::SECURE_COIN: return REWARD_TYPE::COIN;
    default: return REWARD_TYPE::ITEM;
  }
}

std::string ShopMgr::GetShortageErrorTextFromPayType(PAY_TYPE pay_type, int32_t pay_typeid) {
  // Gold and points have fixed names in the common texts, while an item's name comes from the item
  // table. An id without a row there gives an empty text.
  std::string name;
  switch (pay_type) {
    case PAY_TYPE::GOLD: name = commonText(20, 2); break;
    case PAY_TYPE::FP: name = commonText(20, 1); break;
    case PAY_TYPE::ITEM: {
      const auto row = ItemDataContainer::Instance()->getItemCsvData(pay_typeid);
      if (!row) return "";
      name = row->name;
      break;
    }
    default: return "";
  }
  return StrTable::format(StrTable::SHOP, 0, 12, name);
}

void ShopMgr::onCreate() {
  // The hooks stay for the life of the service, so a reply is handled whichever scene is up.
  api().onItemShopShow += bind(this, &ShopMgr::onItemShopShow);
  api().onItemShopBuy += bind(this, &ShopMgr::onItemShopBuy);
  // A request that the transport gives up, or whose reply cannot be read, reaches no hook: without
  // this the shop would stay busy, and the back key dead, until some later shop reply.
  HttpMgr::Instance()->requests_given_up += bind(this, [this] { m_gamesv_flags = 0; });
  makeWindows();
}

void ShopMgr::onFirstFrame() {
  scene::SimpleSceneMgr::rendition_s_start_callback += bind(this, &ShopMgr::onChangeScene);
}

bool ShopMgr::isShowingWindow() const {
  // Both steps can be null: the holder before makeWindows has run, and the window before it has
  // been created. A closing window still counts as shown.
  const auto shows = [](const auto& lazy) {
    const auto window = lazy ? lazy->get() : nullptr;
    return window && (window->isOpen() || window->isClosing());
  };
  return shows(m_shortage_window) || shows(m_purchase_confirm_window) ||
         shows(m_purchase_item_window);
}

void ShopMgr::makeWindows() {
  // Assigning new holders drops the old ones, together with the handlers added to them. That is
  // why the created handlers are added here, on each pass, and not once in onCreate.
  m_shortage_window = std::make_unique<LazyWindow<CmnWindow02>>("Cmn_Window02");
  m_shortage_window->created += bind(this, [](Ref<CmnWindow02> window) {
    window->fill(
        {.title = shopText(10, 20), .text = shopText(10, 21), .right_btn_text = commonText(0, 10)});
  });
  m_purchase_confirm_window = std::make_unique<LazyWindow<CmnBuyCheckWindow>>("Cmn_WindowBuyChk02");
  m_purchase_confirm_window->created += bind(this, [this](Ref<CmnBuyCheckWindow> window) {
    window->onBuyButtonFunc += bind(this, &ShopMgr::onConfirmBuy);
    window->onCancelButtonFunc += bind(this, &ShopMgr::onConfirmCancel);
  });
  m_purchase_item_window = std::make_unique<LazyWindow<CmnWindow06>>("Cmn_Window06");
  m_purchase_item_window->created += bind(this, [this](Ref<CmnWindow06> window) {
    // Closing the result window ends the purchase, so the stored entry is dropped here and not
    // when the reply arrives.
    window->fill({.title = shopText(10, 10),
                  .btn_text = commonText(0, 12),
                  .close_event = bind(this, [this] { m_planning_purchase_item.reset(); })});
  });
}

// Every window ends with the scene, and is made again when it is next needed.
void ShopMgr::onChangeScene() { makeWindows(); }

void ShopMgr::ItemShopShowSend() {
  // Raised before the call, so is_gamesv_busy() already holds while the request is being sent.
  m_gamesv_flags |= ItemShopShow;
  api().ItemShopShowSend({});
}

const ShopMgr::ItemShopDataList& ShopMgr::GetItemShopDataList(ITEM_SHOP_TAB_TYPE tab) const {
  return m_item_shop_tab_list.at(toInt(tab));
}

void ShopMgr::onItemShopShow(const Ptr<proto::ItemShopShowReceiveData>& reply,
                             const Envelope& cmndata) {
  // Cleared before the result is looked at, so a refused request ends the busy state too.
  m_gamesv_flags &= ~ItemShopShow;
  if (!cmndata.ok()) {
    return DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE);
  }
  rebuildTabs(reply->tabs);
  gameMgr().setUserInfo(reply->user);
  // Comes last, so that listeners find the new tabs and the new player data.
  shop_list_callback();
}

// The position in the reply decides the tab.
void ShopMgr::rebuildTabs(const std::optional<std::vector<proto::ItemShopTabInfo>>& tabs) {
  // A reply without tabs leaves the lists as they are. A reply with fewer tabs than the shop has
  // empties the rest: with two tabs in it, lists 0 and 1 are filled and the others are cleared.
  // Tabs beyond the array are ignored.
  if (!tabs) return;
  for (size_t tab = 0; tab < m_item_shop_tab_list.size(); ++tab) {
    ItemShopDataList& list = m_item_shop_tab_list[tab];
    list.clear();
    if (tab >= tabs->size()) continue;
    for (const ItemShopLineupInfo& record : tabs->at(tab).lineup) list.emplace_back().Set(record);
  }
}

void ShopMgr::ItemShopBuy(int32_t index) {
  // An index outside the current tab is ignored, for instance when the list has become shorter
  // since the row was drawn. The popupid of 0 marks a purchase that comes from no pop-up.
  const int32_t tab = toInt(m_current_tab_type);
  if (tab < 0 || tab >= std::ssize(m_item_shop_tab_list)) return;
  const ItemShopDataList& list = m_item_shop_tab_list[tab];
  if (index < 0 || index >= std::ssize(list)) return;
  ItemShopBuy(ItemShopData(list[index]), 0);
}

void ShopMgr::ItemShopBuy(const ItemShopLineupInfo& entry, int32_t popupid) {
  // Only info is filled and Set is not called, so is_sales_period stays false and the check for
  // the end of sales does not apply to these entries.
  ItemShopData data;
  data.info = entry;
  ItemShopBuy(data, popupid);
}

void ShopMgr::ItemShopBuy(const ItemShopData& entry, int32_t popupid) {
  // Kept in a field because the request is sent later, from onConfirmBuy, which receives only the
  // count.
  m_popupid = popupid;
  const ItemShopLineupInfo& info = entry.info;
  // The end itself is already too late: an entry that ends at 12:00:00 is refused at 12:00:00.
  if (entry.is_sales_period && entry.sales_period <= SVTime::Instance()->GetNow())
    return openError(shopText(40, 2));
  // Stock is counted only for entries that have a stock type; for NONE the remaining number is not
  // looked at.
  if (info.stock_type != toInt(ITEM_SHOP_STOCK_TYPE::NONE) && info.stock_remain_num < 1)
    return openError(shopText(40, 3));
  // Tests the price of a single unit. Lacking gold, points or items gives a refusal by name, while
  // lacking crystals opens the shortage window instead.
  if (GetHaveNumFromPayType(info.pay_type, info.pay_typeid) < info.price) {
    switch (info.pay_type) {
      case PAY_TYPE::GOLD:
      case PAY_TYPE::FP:
      case PAY_TYPE::ITEM:
        return openRefusal(GetShortageErrorTextFromPayType(info.pay_type, info.pay_typeid));
      case PAY_TYPE::COIN:
      case PAY_TYPE::SECURE_COIN: return openShortageWindow();
      default: break;
    }
  }
  if (info.buy_num_max < 1) return openRefusal(shopText(0, 11));
  openConfirmWindow(info);
}

void ShopMgr::openShortageWindow() { m_shortage_window->open(); }

void ShopMgr::openConfirmWindow(const ItemShopLineupInfo& entry) {
  // Stored before the window is asked for, because the callback may run later, once the window
  // exists. The callback tests the entry again, since it may have been dropped by then.
  m_planning_purchase_item = entry;
  m_purchase_confirm_window->use(bind(this, [this](Ref<CmnBuyCheckWindow> window) {
    if (!m_planning_purchase_item) return;
    window->SetBuyItemInfo(*m_planning_purchase_item);
    window->Open();
  }));
}

void ShopMgr::onConfirmBuy(int32_t count) {
  // The entry is kept after sending, as openPurchasedWindow needs its name and contents when the
  // reply comes.
  if (!m_planning_purchase_item) return;
  ItemShopBuySend(m_planning_purchase_item->item_shop_lineupid, count, m_popupid);
  if (const auto window = m_purchase_confirm_window->get()) window->Close();
}

void ShopMgr::onConfirmCancel() {
  if (const auto window = m_purchase_confirm_window->get()) window->Close();
  // Nothing was sent, so the entry is dropped at once.
  m_planning_purchase_item.reset();
}

void ShopMgr::ItemShopBuySend(int32_t lineupid, int32_t count, int32_t popupid) {
  m_gamesv_flags |= ItemShopBuy_;
  // The count is remembered for the result window, which works out its text from it and not from
  // the reply.
  m_item_set_buy_num = count;
  api().ItemShopBuySend({.item_shop_lineupid = lineupid, .buy_num = count, .popupid = popupid});
}

void ShopMgr::onItemShopBuy(const Ptr<proto::ItemShopBuyReceiveData>& reply,
                            const Envelope& cmndata) {
  m_gamesv_flags &= ~ItemShopBuy_;
  if (!cmndata.ok()) {
    if (std::string text = shopText(200, buyErrorTextId(cmndata)); !text.empty())
      openError(std::move(text));
    return;
  }
  // The player data has to be set before openPurchasedWindow, which reads the raised card limits
  // from it.
  gameMgr().setUserInfo(reply->user);
  itemCache().UpdateItemInfoCacheFromArray(reply->items);
  itemCache().UpdateItemInfoCacheFromArray(reply->pay_item);
  openPurchasedWindow();
  rebuildTabs(reply->tabs);
  item_buy_callback();
}

void ShopMgr::openPurchasedWindow() {
  // Without a stored entry there is nothing to name, and no window opens.
  if (!m_planning_purchase_item) return;
  const ItemShopLineupInfo& bought = *m_planning_purchase_item;
  std::string body =
      StrTable::format(StrTable::SHOP, 10, 11, bought.lineup_name, m_item_set_buy_num);
  if (m_current_tab_type == ITEM_SHOP_TAB_TYPE::EXTEND) body += "\n\n";
  if (m_current_tab_type == ITEM_SHOP_TAB_TYPE::EXTEND && !bought.interiors.empty()) {
    const auto& first = bought.interiors.front();
    const proto::UserInfo& user = *gameMgr().user_info();
    // The player's limit already includes the purchase, so the old value is found by subtraction.
    // With 5 slots a unit, 4 units bought and a limit now at 120, added is 20 and the text shows
    // 100 and 120. Only the first content is looked at.
    const int32_t added = first.num * m_item_set_buy_num;
    if (first.buy_type == ITEM_SHOP_BUY_TYPE::CARD_CONTAINER_MAX_EXTEND) {
      body += StrTable::format(StrTable::SHOP, 64, 3, user.card_container_max - added,
                               user.card_container_max);
    } else if (first.buy_type == ITEM_SHOP_BUY_TYPE::CARD_MAX_EXTEND) {
      body += StrTable::format(StrTable::SHOP, 60, 3, user.card_max - added, user.card_max);
    }
  }
  // The text is moved into the callback, which may run after this method has returned.
  m_purchase_item_window->use([body = std::move(body)](Ref<CmnWindow06> window) {
    window->SetBodyText(body);
    window->Open();
  });
}
