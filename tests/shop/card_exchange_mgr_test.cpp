#include "shop/exchange/card_exchange_mgr.h"

#include "app/session/game_mgr.h"
#include "net/proto_mgr.h"
#include "support/window_test.h"

namespace {

using namespace proto;

class CardExchangeData : public WindowTest {
 protected:
  // One shop with one lineup, whose prices are the given amounts of items 1, 2 ...; the player
  // holds the other amounts of them.
  void list(std::vector<int32_t> prices, std::vector<int32_t> held, int32_t stock_remain = 0) {
    TradeShopInfo2 shop{.trade_shopid = 7};
    TradeShopLineupInfo2 lineup{.lineupid = 70, .stock_remain_num = stock_remain};
    for (size_t i = 0; i < prices.size(); ++i)
      lineup.prices.push_back(
          {.type = toInt(PAY_TYPE::ITEM), .id = int32_t(i) + 1, .num = prices[i]});
    for (size_t i = 0; i < held.size(); ++i)
      shop.owns.push_back({.type = toInt(PAY_TYPE::ITEM), .id = int32_t(i) + 1, .num = held[i]});
    shop.lineups.push_back(lineup);
    const auto reply = makePtr<TradeShopShow2ReceiveData>();
    reply->shops.push_back(shop);
    api().onTradeShopShow2(reply, success);
  }

  Ref<CardExchangeMgr> exchange = CardExchangeMgr::Instance();
  CommonReceiveData success;
};

TEST_F(CardExchangeData, TheMostAtOnceIsSetByTheScarcestPriceAndTheStock) {
  EXPECT_EQ(exchange->GetCanExchangeMaxNum(70), 0);
  struct Case {
    std::vector<int32_t> prices, held;
    int32_t stock_remain;
    int32_t most;
  };
  for (const Case& each : std::initializer_list<Case>{{{1}, {5000}, 0, 999},
                                                      {{1}, {10}, 3, 3},
                                                      {{1, 1}, {7, 2}, 0, 2},
                                                      {{1, 1}, {7, 0}, 0, 0},
                                                      {{0}, {10}, 0, 0},
                                                      {{4}, {}, 0, 0}}) {
    list(each.prices, each.held, each.stock_remain);
    EXPECT_EQ(exchange->GetCanExchangeMaxNum(70), each.most) << each.held.size();
  }
  EXPECT_EQ(exchange->GetCanExchangeMaxNum(71), 0);
}

TEST_F(CardExchangeData, AnExchangeReplacesTheShopsAndReportsItsOutcome) {
  gameMgr().setUserInfo(makePtr<UserInfo>());
  list({1}, {3});
  ASSERT_TRUE(exchange->IsShop(7));
  EXPECT_TRUE(exchange->IsStock(70));
  std::vector<bool> outcomes;
  const auto hear = [&](bool made) { outcomes.push_back(made); };

  exchange->TradeShopBuy2Send(70, std::nullopt, 1, hear);
  EXPECT_TRUE(exchange->is_busy());
  const auto reply = makePtr<TradeShopBuy2ReceiveData>();
  reply->user->card_num = 12;
  api().onTradeShopBuy2(reply, success);
  EXPECT_FALSE(exchange->is_busy());
  EXPECT_FALSE(exchange->IsShop(7));
  EXPECT_FALSE(exchange->IsStock(70));
  EXPECT_EQ(gameMgr().user_info()->card_num, 12);

  exchange->TradeShopBuy2Send(70, std::vector<int64_t>{5}, 1, hear);
  api().onTradeShopBuy2(makePtr<TradeShopBuy2ReceiveData>(), {.res_code = 1});
  // A positive code is a refusal too: nothing of its blank record is applied, and it is told.
  player.wait(0.5);
  EXPECT_FALSE(isScreenFree());
  // A reply that nobody waits for calls nothing.
  api().onTradeShopBuy2(makePtr<TradeShopBuy2ReceiveData>(), success);
  EXPECT_EQ(outcomes, (std::vector{true, false}));
}

}  // namespace
