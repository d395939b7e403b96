#include "shop/exchange/card_exchange.h"

#include <gtest/gtest.h>

namespace {

using namespace proto;

TradeShopLineupInfo2 lineup(int32_t id, bool old) {
  return {.lineupid = id, .is_lineup_old = static_cast<int8_t>(old)};
}

TEST(CardExchangeLineupViews, AShopWithOneKindOfLineupShowsOnlyThatView) {
  using SHOW = CardExchangeLineupList::SHOW_LINEUP;
  struct Case {
    std::vector<bool> old;
    std::optional<SHOW> fixed;
    size_t new_count, old_count;
  };
  for (const Case& each : std::initializer_list<Case>{{{false, true}, std::nullopt, 1, 1},
                                                      {{true, true}, SHOW::OLD, 0, 2},
                                                      {{false}, SHOW::NEW, 1, 0},
                                                      {{}, SHOW::NEW, 0, 0}}) {
    TradeShopInfo2 shop;
    for (size_t i = 0; i < each.old.size(); ++i)
      shop.lineups.push_back(lineup(static_cast<int32_t>(i) + 1, each.old[i]));
    CardExchangeLineupList::Lists new_lists, old_lists;
    new_lists[2].push_back(lineup(99, false));
    EXPECT_EQ(CardExchangeLineupList::Sort(shop, new_lists, old_lists), each.fixed);
    EXPECT_EQ(new_lists[0].size(), each.new_count);
    EXPECT_EQ(old_lists[0].size(), each.old_count);
    EXPECT_TRUE(new_lists[2].empty());
  }
}

TEST(CardExchangeCardPrice, TheFiltersLeaveOnlyTheAcceptedGrades) {
  const auto price = [](std::vector<RARITYPLUS> grades) {
    TradeShopPointInfo info{.type = toInt(PAY_TYPE::CARD), .num = 3};
    for (const RARITYPLUS grade : grades) info.point_card_condition.push_back({toInt(grade)});
    return info;
  };
  EXPECT_EQ(CardExchange::Lineup::FiltersOf(price({RARITYPLUS::RED})),
            (std::vector<int32_t>{31, 32, 33, 42}));
  EXPECT_EQ(CardExchange::Lineup::FiltersOf(price({RARITYPLUS::NONE, RARITYPLUS::WHITE})),
            (std::vector<int32_t>{41, 32, 42}));
  EXPECT_EQ(CardExchange::Lineup::FiltersOf(price({})), (std::vector<int32_t>{31, 41, 32, 33, 42}));
}

TEST(CardExchangeSwitchMenu, EachCommanderTypeHasItsSpriteState) {
  const std::pair<DRAVEL_TYPE, int32_t> cases[] = {
      {DRAVEL_TYPE::NULL_, 4}, {DRAVEL_TYPE::MERCENARY, 0}, {DRAVEL_TYPE::GOLDWARDEN, 1},
      {DRAVEL_TYPE::THIEF, 3}, {DRAVEL_TYPE::SINGER, 2},    {DRAVEL_TYPE::ALCHEMIST, 0}};
  for (const auto& [type, state] : cases)
    EXPECT_EQ(CardExchangeSwitchMenu::spriteStateOf(type), state) << toInt(type);
}

}  // namespace
