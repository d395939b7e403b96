/*
 * Answers two questions about trade shop records: which shops belong to the tab that
 * CardExchangeMgr has current, and what voice credit a lineup shows, looked up in the card or
 * buddy table by the type of its reward.
 */
#include "shop/exchange/trade_shop_ex.h"

#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shop/exchange/card_exchange_mgr.h"

namespace {

template <class Table>
std::string voicerIn(int32_t id) {
  // An id that the table lacks reads as one without a voice.
  const auto row = Table::Instance()->find(id);
  return row ? row->voicer : "";
}

std::string voicerOf(const proto::RewardInfo& reward) {
  switch (reward.type) {
    case REWARD_TYPE::CARD:
    case REWARD_TYPE::CARD_STACK: return voicerIn<CardDataContainer>(reward.reward_typeid);
    case REWARD_TYPE::BUDDY: return voicerIn<BuddyDataContainer>(reward.reward_typeid);
    default: return "";
  }
}

}  // namespace

std::vector<proto::TradeShopInfo2> TradeShopShow2ReceiveDataEx::GetCurrentShowInfos(
    const Ptr<proto::TradeShopShow2ReceiveData>& data) {
  if (!data) return {};
  const TRADE_SHOP_TAB_TYPE current_tab = CardExchangeMgr::Instance()->tradeTabType;
  std::vector<proto::TradeShopInfo2> shops;
  for (const proto::TradeShopInfo2& shop : data->shops) {
    if (shop.tab_type == toInt(current_tab)) shops.push_back(shop);
  }
  return shops;
}

std::optional<std::string> TradeShopLineupInfo2Ex::GetCV(const proto::TradeShopLineupInfo2& info) {
  if (info.reward.size() != 1) return std::nullopt;
  const std::string voicer = voicerOf(info.reward[0]);
  // "-" in the table counts as no voice, like an empty text. A voicer "Abc" gives "CV:Abc"; the
  // empty result still holds a value, unlike the one for several rewards.
  return voicer.empty() || voicer == "-" ? "" : fmt::format("CV:{0}", voicer);
}
