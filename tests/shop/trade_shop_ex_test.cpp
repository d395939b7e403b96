/*
 * Checks two helpers of the exchange screen: one picks the shops of the current tab from a reply,
 * the other writes the voice credit for an entry's reward. Both depend on singletons, which the
 * tests fill before calling.
 */
#include "shop/exchange/trade_shop_ex.h"

#include "shared/masterdata/buddy_tables.h"
#include "shop/exchange/card_exchange_mgr.h"
#include "support/world_test.h"

namespace {

using TradeShopEx = WorldTest;

TEST_F(TradeShopEx, ATabShowsItsOwnShops) {
  using enum TRADE_SHOP_TAB_TYPE;
  const auto data = makePtr<proto::TradeShopShow2ReceiveData>();
  data->shops = {{.trade_shopid = 1, .tab_type = toInt(NORMAL)},
                 {.trade_shopid = 2, .tab_type = toInt(EVENT)}};
  // The tab is not an argument; the filter reads it here, so it must be set first.
  CardExchangeMgr::Instance()->tradeTabType = EVENT;
  const auto shops = TradeShopShow2ReceiveDataEx::GetCurrentShowInfos(data);
  ASSERT_EQ(shops.size(), 1u);
  EXPECT_EQ(shops[0].trade_shopid, 2);
  EXPECT_TRUE(TradeShopShow2ReceiveDataEx::GetCurrentShowInfos(nullptr).empty());
  data->shops.resize(1);
  EXPECT_TRUE(TradeShopShow2ReceiveDataEx::GetCurrentShowInfos(data).empty());
  CardExchangeMgr::Instance()->tradeTabType = NORMAL;
  EXPECT_EQ(TradeShopShow2ReceiveDataEx::GetCurrentShowInfos(data).size(), 1u);
}

TEST_F(TradeShopEx, OnlyASingleVoicedRewardIsCredited) {
  // Whatever file is asked for gets the same text, giving rows 7 and 8.
  BuddyDataContainer::Instance()->loadNow([](const std::string&) { return "7\n8\n"; });
  BuddyDataContainer::Instance()->datacontainer().at(7)->voicer = "Ila Morwen";
  BuddyDataContainer::Instance()->datacontainer().at(8)->voicer = "-";
  const auto credit = [](std::vector<proto::RewardInfo> rewards) {
    return TradeShopLineupInfo2Ex::GetCV({.reward = std::move(rewards)});
  };
  const proto::RewardInfo voiced{REWARD_TYPE::BUDDY, 1, 7};
  EXPECT_EQ(credit({voiced}), "CV:Ila Morwen");
  EXPECT_EQ(credit({voiced, voiced}), std::nullopt);
  EXPECT_EQ(credit({}), std::nullopt);
  // An empty credit differs from none: a single reward without a voice gives "", while zero or two
  // rewards give nullopt.
  EXPECT_EQ(credit({{REWARD_TYPE::BUDDY, 1, 8}}), "");
  EXPECT_EQ(credit({{REWARD_TYPE::CARD, 1, 7}}), "");
  EXPECT_EQ(credit({{REWARD_TYPE::ITEM, 1, 7}}), "");
}

}  // namespace
