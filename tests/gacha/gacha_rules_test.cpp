/*
 * Checks the summon rules that need no window: sorting gachas into categories and groups, the
 * levels a reveal shows, whether a user can pay, how many draws the holdings buy, and how odds are
 * printed. The selector tests mostly build a small catalogue with the two helpers, hand it to a
 * selector and query that by index, group id or gacha id. The others mainly compare static
 * functions with tables of expected results; one also needs the shared GachaMgr to be absent at a
 * certain point.
 */
#include "gacha/draw/gacha_checker.h"
#include "gacha/gacha_mgr.h"
#include "gacha/gacha_selector.h"
#include "gacha/lineup/gacha_ratio_windows.h"

namespace {

using proto::GachaInfo;
using Error = GachaChecker::ErrorType;
using enum PAY_TYPE;

Ptr<GachaInfo> gacha(int32_t id, int32_t category, int32_t group) {
  return makePtr<GachaInfo>(GachaInfo{.gachaid = id, .category_num = category, .groupid = group});
}

Ptr<proto::GachaShowReceiveData> catalogue(std::vector<int32_t> categories,
                                           std::vector<Ptr<GachaInfo>> gachas) {
  auto data = makePtr<proto::GachaShowReceiveData>();
  for (const int32_t num : categories) data->gacha_category_list.push_back({num, num});
  data->gacha_list = std::move(gachas);
  return data;
}

TEST(GachaSelector, SortsGachasIntoCategoriesAndGroupsInTheServersOrder) {
  GachaSelector selector;
  // Category 1 receives 11 and 12 in group 100, 13 in group 101 and 22 in group 200; category 2
  // receives 21 in a group 200 of its own. The null entry is skipped without failing Initialize.
  ASSERT_TRUE(selector.Initialize(
      catalogue({1, 2, 3}, {gacha(11, 1, 100), gacha(12, 1, 100), gacha(21, 2, 200), nullptr,
                            gacha(13, 1, 101), gacha(99, 7, 900), gacha(22, 1, 200)})));
  // Category 3 has no gacha and is dropped; gacha 99 has no category.
  ASSERT_EQ(selector.GetGachaCategoryNum(), 2);
  const auto* first = selector.GetCategoryData(0);
  ASSERT_EQ(first->group_data_list.size(), 3U);
  EXPECT_EQ(first->group_data_list[0].gacha_info_list.size(), 2U);
  EXPECT_EQ(first->group_data_list[1].groupid, 101);
  EXPECT_FALSE(selector.IsExistsGachaInfo(99));
  EXPECT_EQ(selector.GetCategoryData(-1), nullptr);
  EXPECT_EQ(selector.GetCategoryData(2), nullptr);
  // A copy keeps the selector's own group as sorted. Gachas 11 and 12 differ by id alone and both
  // got in, so the id is what makes the first Add a duplicate; the second belongs to group 101.
  GachaSelector::GroupData copy = first->group_data_list[0];
  EXPECT_FALSE(copy.Add(gacha(11, 1, 100)));
  EXPECT_FALSE(copy.Add(gacha(14, 1, 101)));
  EXPECT_FALSE(copy.Add(nullptr));

  // The same group id in two categories: lookups find the earlier one.
  int32_t category = -5;
  int32_t group = -5;
  // Gacha 21 precedes 22 in the list, yet 22 is found, because the search follows the order of the
  // categories. Group 200 is the third group there, hence index 2.
  EXPECT_TRUE(selector.GetGroupDataIdx(200, category, group));
  EXPECT_EQ(category, 0);
  EXPECT_EQ(group, 2);
  EXPECT_EQ(selector.FindGachaInfoFromGroupID(200)->front()->gachaid, 22);
  // Minus five is no possible index, so finding it again shows that a failed lookup writes neither
  // output.
  category = group = -5;
  EXPECT_FALSE(selector.GetGroupDataIdx(555, category, group));
  EXPECT_EQ(category, -5);
  EXPECT_EQ(group, -5);
}

TEST(GachaSelector, RefersToTheCataloguesOwnRecords) {
  const auto data = catalogue({1}, {gacha(11, 1, 100), gacha(12, 1, 100)});
  GachaSelector selector;
  ASSERT_TRUE(selector.Initialize(data));
  EXPECT_EQ(selector.FindGachaInfoFromGachaID(12), data->gacha_list.at(1));
  EXPECT_EQ(selector.GetCategoryData(0)->GetGroupData(100)->gacha_info_list.front(),
            data->gacha_list.front());
}

TEST(GachaSelector, ABareListIsOneCategoryAndCommanderGroupsExcludeSelections) {
  const Ptr<GachaInfo> typed = gacha(1, 4, 10);
  typed->dravel_type = GACHA_DRAVEL_SELECT_TYPE::THIEF;
  typed->card_num_max = 10;
  const Ptr<GachaInfo> picked = gacha(2, 4, 20);
  picked->dravel_type = GACHA_DRAVEL_SELECT_TYPE::SINGER;
  picked->user_select_max = 2;
  GachaSelector selector;
  std::vector drawn{typed, picked};
  ASSERT_TRUE(selector.Initialize(&drawn));
  ASSERT_EQ(selector.GetGachaCategoryNum(), 1);
  EXPECT_EQ(selector.FindGachaInfoFromGachaID(1), typed);
  // The records say category 4, but a bare list names no categories, so they are filed under
  // number 0.
  EXPECT_EQ(selector.GetCategoryData(0)->category_info.category_num, 0);
  // The draw reply's records are the catalogue's too: after the result's selector has grouped
  // them, the catalogue kept from before still sorts them under their own tab.
  EXPECT_EQ(drawn.at(0)->category_num, 4);
  GachaSelector tabs;
  ASSERT_TRUE(tabs.Initialize(catalogue({4}, drawn)));
  ASSERT_EQ(tabs.GetGachaCategoryNum(), 1);
  EXPECT_EQ(tabs.GetCategoryData(0)->group_data_list.size(), 2U);
  EXPECT_TRUE(selector.IsDravelGachaGroup(10));
  // The second argument is a draw size, held against card_num_max: 10 fits, 1 does not. Group 20
  // has a commander type too, but its user_select_max of 2 rules it out.
  EXPECT_TRUE(selector.IsDravelGachaGroup(10, 10));
  EXPECT_FALSE(selector.IsDravelGachaGroup(10, 1));
  EXPECT_FALSE(selector.IsDravelGachaGroup(20));
  EXPECT_FALSE(selector.IsDravelGachaGroup(30));

  std::vector<Ptr<GachaInfo>> none;
  // An empty list is valid and keeps its one category; a null list fails and clears what was held
  // before.
  EXPECT_TRUE(selector.Initialize(&none));
  EXPECT_EQ(selector.GetGachaCategoryNum(), 1);
  EXPECT_FALSE(selector.Initialize(static_cast<std::vector<Ptr<GachaInfo>>*>(nullptr)));
  EXPECT_EQ(selector.GetGachaCategoryNum(), 0);
  EXPECT_FALSE(selector.Initialize(Ptr<proto::GachaShowReceiveData>()));
}

TEST(GachaDefs, ExpectanciesMapToTheLevelsThatTheRevealShows) {
  using enum GACHA_EXPECTANCY;
  // SUPER_LEGEND shows SUPERRARE with the flag false and LEGEND with it true, which counts as a
  // change; SPHR_RARE shows SUPERRARE both times, which does not.
  struct Case {
    GACHA_EXPECTANCY given, before, after;
  };
  for (const Case& c :
       {Case{NORMAL, NORMAL, NORMAL}, Case{LEGEND, LEGEND, LEGEND},
        Case{EXRARE, QUORVEXRARE, QUORVEXRARE}, Case{SPHR_NORMAL, NORMAL, NORMAL},
        Case{SPHR_RARE, SUPERRARE, SUPERRARE}, Case{SPHR_QUORVEXRARE, QUORVEXRARE, QUORVEXRARE},
        Case{SUPER_ULTRA, SUPERRARE, ULTRARARE}, Case{SUPER_LEGEND, SUPERRARE, LEGEND},
        Case{EX_LEGEND, QUORVEXRARE, LEGEND}}) {
    EXPECT_EQ(gacha::GachaDefs::cnvGachaExpectancy2GachaEffectExpectancy(c.given, false), c.before);
    EXPECT_EQ(gacha::GachaDefs::cnvGachaExpectancy2GachaEffectExpectancy(c.given, true), c.after);
    EXPECT_EQ(gacha::GachaDefs::isGachaEffectChange(c.given), c.before != c.after);
  }
  // Asking makes the manager; before its first draw there is no reveal.
  ASSERT_FALSE(ServiceLocator<GachaMgr>::getInstance());
  EXPECT_EQ(gacha::GachaDefs::getGachaEffectExpectancy(false),
            GACHA_EXPECTANCY::sizeof_GACHA_EXPECTANCY);
  EXPECT_TRUE(ServiceLocator<GachaMgr>::getInstance());
  EXPECT_FALSE(gacha::GachaDefs::isGachaEffectChange());
  // The manager outlives this test unless deleted, and the assertion above needs it absent at the
  // start.
  ServiceLocator<GachaMgr>::delete_();
}

TEST(GachaChecker, TheBoxComesFirstAndOnlyOnePriceIsCompared) {
  proto::UserInfo user{.card_num = 201, .card_max = 200, .fp = 100, .coin = 0, .coin_free = 3000};
  GachaInfo bonds{.gacha_type = 1, .pay_type = FP, .price = 200};
  GachaInfo premium{.gacha_type = 0, .pay_type = COIN, .price = 50};
  GachaInfo paid_only{.gacha_type = 0, .pay_type = SECURE_COIN, .price = 50};
  EXPECT_EQ(GachaChecker::IsGachaPlayPossible(nullptr, user), Error::Other);
  // With 201 cards of 200 and 100 points of 200, both checks would fail, and the box is reported.
  // The premium draw passes with the same overfull box.
  EXPECT_EQ(GachaChecker::IsGachaPlayPossible(&bonds, user), Error::CardLimit);
  EXPECT_EQ(GachaChecker::IsGachaPlayPossible(&premium, user), Error::None);
  EXPECT_EQ(GachaChecker::IsGachaPlayPossible(&paid_only, user), Error::Crystal);
  // A box filled exactly to its limit still allows a draw, and points equal to the price are
  // enough.
  user.card_num = 200;
  EXPECT_EQ(GachaChecker::IsGachaPlayPossible(&bonds, user), Error::FriendPoint);
  user.fp = 200;
  EXPECT_EQ(GachaChecker::IsGachaPlayPossible(&bonds, user), Error::None);
  for (const PAY_TYPE free : {FREE, GOLD, CARD}) {
    const GachaInfo other{.gacha_type = 1, .pay_type = free, .price = 99999};
    EXPECT_EQ(GachaChecker::IsGachaPlayPossible(&other, user), Error::None);
  }
}

TEST(GachaCalculator, CountsExecutionsByHoldingsSizeAndPlaysLeft) {
  struct Case {
    int8_t type;
    int32_t price, card_num, card_num_max, play_count, play_count_max, points;
    // The first result is points divided by price, held to the plays left; the second also obeys
    // the draw size. 2500 / 200 gives 12, then 10. With 4 of 5 plays used, 9999 / 50 = 199 drops
    // to 1. A play_count_max of 0 sets no limit.
    int32_t no_limit, possible;
  };
  for (const Case& c : {
           Case{1, 200, 1, 10, 0, 0, 1250, 6, 6},    // friend points pay for six
           Case{1, 200, 1, 10, 0, 0, 2500, 12, 10},  // capped at the largest draw
           Case{0, 50, 1, 10, 0, 0, 1000, 20, 20},   // premium: not capped
           Case{0, 500, 10, 10, 0, 0, 0, 0, 1},      // a fixed batch is one execution
           Case{0, 50, 1, 1, 4, 5, 9999, 1, 1},      // one play left
           Case{1, 200, 1, 10, 7, 5, 2500, 0, 0},    // played past the limit: none left
           Case{0, 0, 1, 10, 0, 0, 500, 0, 0},       // free: nothing to divide by
           Case{1, 200, 1, 10, 0, 0, 100, 0, 0},
       }) {
    const GachaInfo g{.gacha_type = c.type,
                      .price = c.price,
                      .card_num = c.card_num,
                      .card_num_max = c.card_num_max,
                      .play_count = c.play_count,
                      .play_count_max = c.play_count_max};
    EXPECT_EQ(GachaCalculator::NoLimitPossibleExecutionNum(g, c.points), c.no_limit) << c.points;
    // A fixed batch answers 1 even with no points, so a positive count does not prove that the
    // user can pay.
    EXPECT_EQ(GachaCalculator::PossibleExecutionNum(g, c.points), c.possible) << c.points;
  }
}

}  // namespace

namespace {

// A tenth of a percent is 10000 units: 30001 is just over three tenths and shows 0.4, while 700000
// is exactly seventy and stays 7.0.
TEST(GachaOdds, PercentagesRoundUpToATenthInWholeTenths) {
  using ui::gacha::GachaUnitRatioWindow;
  // Odds in 1/100000 of a percent, and the percentage shown.
  const std::pair<int64_t, double> cases[] = {{30000, 0.3},     {300000, 3.0}, {30001, 0.4},
                                              {354609, 3.6},    {1, 0.1},      {0, 0.0},
                                              {9999999, 100.0}, {700000, 7.0}, {10000000, 100.0}};
  for (const auto& [odds, shown] : cases)
    EXPECT_DOUBLE_EQ(GachaUnitRatioWindow::getRarityOdd(odds), shown) << odds;
}

}  // namespace
