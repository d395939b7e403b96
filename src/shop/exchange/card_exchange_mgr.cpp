#include "shop/exchange/card_exchange_mgr.h"

#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "net/http_mgr.h"
#include "net/proto_mgr.h"
#include "net/reply.h"
#include "ui/dialogs/dialog_mgr.h"

using proto::TradeShopInfo2;
using proto::TradeShopLineupInfo2;

CardExchangeMgr::CardExchangeMgr() {
  api().onTradeShopShow2 += bind(this, &CardExchangeMgr::onTradeShopShow2);
  api().onTradeShopBuy2 += bind(this, &CardExchangeMgr::onTradeShopBuy2);
  HttpMgr::Instance()->requests_given_up += bind(this, &CardExchangeMgr::onGivenUp);
}

// No reply comes for a request that the transport gave up, which has opened its own dialog: the
// callers hear it as they hear a refusal.
void CardExchangeMgr::onGivenUp() {
  if (!m_requests.isBusy()) return;
  m_requests.settle();
  m_callback.take()();
  m_ret_callback.take()(false);
}

// A reply with any code but 0 carries a blank record: it is a refusal, and it is told, unless the
// dispatcher's own dialog, on its way home or to the title, has told it.
void CardExchangeMgr::openRefusal(const Envelope& cmndata) {
  if (!cmndata.ok() && !isErrorShown(cmndata))
    DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE);
}

Pending<> CardExchangeMgr::TradeShopShow2Send(Action callback) {
  const Pending<> shown = m_requests.begin();
  m_callback = std::move(callback);
  api().TradeShopShow2Send({});
  return shown;
}

void CardExchangeMgr::TradeShopLineupShowSend(int32_t trade_shopid) {
  api().TradeShopLineupShowSend({.trade_shopid = trade_shopid});
}

void CardExchangeMgr::TradeShopBuy2Send(int32_t lineupid,
                                        std::optional<std::vector<int64_t>> uniqids, int32_t num,
                                        Callback<void(bool)> callback) {
  m_requests.begin();
  m_ret_callback = std::move(callback);
  api().TradeShopBuy2Send({.lineupid = lineupid,
                           .uniqids = std::move(uniqids).value_or(std::vector<int64_t>{}),
                           .num = num});
}

void CardExchangeMgr::onTradeShopShow2(const Ptr<proto::TradeShopShow2ReceiveData>& reply,
                                       const Envelope& cmndata) {
  m_requests.settle();
  // A failed reply's record is blank: the shops shown stay as they were.
  if (cmndata.ok()) m_show_data = reply;
  openRefusal(cmndata);
  m_callback.take()();
}

void CardExchangeMgr::onTradeShopBuy2(const Ptr<proto::TradeShopBuy2ReceiveData>& reply,
                                      const Envelope& cmndata) {
  m_requests.settle();
  openRefusal(cmndata);
  if (cmndata.ok()) {
    m_buy_data = reply;
    if (!m_show_data) m_show_data = makePtr<proto::TradeShopShow2ReceiveData>();
    m_show_data->shops = reply->shops;
    gameMgr().user_info()->card_num = reply->user->card_num;
    gameMgr().user_info()->card_container_num = reply->user->card_container_num;
    for (const Ptr<proto::DeckInfo>& deck : reply->decks) cardMgr().SetDeckInfo(deck);
  }
  m_ret_callback.take()(cmndata.ok());
}

std::optional<TradeShopInfo2> CardExchangeMgr::IsShop(int32_t trade_shopid) const {
  if (!m_show_data) return std::nullopt;
  const auto& shops = m_show_data->shops;
  const auto found = std::ranges::find(shops, trade_shopid, &TradeShopInfo2::trade_shopid);
  return found == shops.end() ? std::nullopt : std::optional(*found);
}

std::optional<TradeShopLineupInfo2> CardExchangeMgr::IsStock(const TradeShopInfo2& shop,
                                                             int32_t lineupid) {
  const auto found = std::ranges::find(shop.lineups, lineupid, &TradeShopLineupInfo2::lineupid);
  return found == shop.lineups.end() ? std::nullopt : std::optional(*found);
}

std::optional<TradeShopLineupInfo2> CardExchangeMgr::IsStock(int32_t lineupid) const {
  if (!m_show_data) return std::nullopt;
  for (const TradeShopInfo2& shop : m_show_data->shops) {
    if (auto found = IsStock(shop, lineupid)) return found;
  }
  return std::nullopt;
}

// The fewest times that any one of its prices can be paid from what its shop says is held.
int32_t CardExchangeMgr::GetCanExchangeMaxNum(int32_t lineupid) const {
  if (!m_show_data) return 0;
  std::optional<int32_t> most;
  for (const TradeShopInfo2& shop : m_show_data->shops) {
    for (const TradeShopLineupInfo2& lineup : shop.lineups) {
      if (lineup.lineupid != lineupid) continue;
      for (const proto::TradeShopPointInfo& price : lineup.prices) {
        if (price.num < 1) continue;
        for (const proto::TradeShopPointInfo& own : shop.owns) {
          if (own.type != price.type || own.id != price.id) continue;
          const int32_t times = own.num / price.num;
          most = std::min(most.value_or(times), times);
        }
      }
      if (most && lineup.stock_remain_num >= 1) most = std::min(*most, lineup.stock_remain_num);
    }
  }
  return std::min(most.value_or(0), kMostAtOnce);
}
