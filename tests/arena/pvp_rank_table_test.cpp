#include "shared/masterdata/pvp_rank_table.h"
#include "support/world_test.h"

namespace {

// Ranks 1 to 3 of 2, 3 and 5 points: they start at 0, 2 and 5, and the ranks after the last one
// go on by 5 points.
Ptr<PvPRankContainer> ranks(std::string text = "# heading\n1,Low,2\n2,Mid,3\n\n3,Top,5\n") {
  const auto table = makePtr<PvPRankContainer>();
  table->loadNow([&](const std::string&) { return text; });
  return table;
}

struct Reached {
  int32_t rank;
  int32_t total;
  bool is_last;
};

std::optional<Reached> reachedOf(const Ptr<const PvPRankCsvData>& row) {
  if (!row) return std::nullopt;
  return Reached{row->rank, row->total_rank_point, row->is_last_data};
}

using testing::FieldsAre;
using testing::Optional;

class RankTable : public WorldTest {};

TEST_F(RankTable, PointsFindTheirRankAndGoOnPastTheLastRow) {
  const auto table = ranks();
  struct Case {
    int32_t points;
    std::optional<int32_t> rank;
    int32_t total;
  };
  for (const Case& c : {Case{-1, std::nullopt, 0}, Case{0, 1, 0}, Case{1, 1, 0}, Case{2, 2, 2},
                        Case{9, 3, 5}, Case{10, 4, 10}, Case{22, 6, 20}}) {
    const auto row = table->getRankDataByTotalPoint(c.points);
    ASSERT_EQ(row ? std::optional(row->rank) : std::nullopt, c.rank) << c.points << " points";
    if (row) {
      EXPECT_EQ(row->total_rank_point, c.total) << c.points << " points";
    }
  }
  EXPECT_THAT(reachedOf(table->getRankDataByTotalPoint(5)), Optional(FieldsAre(3, 5, true)));
}

TEST_F(RankTable, RanksByNumberAndByPointsAdded) {
  const auto table = ranks();
  EXPECT_THAT(reachedOf(table->getRankData(0)), Optional(FieldsAre(1, 0, false)));
  EXPECT_THAT(reachedOf(table->getRankData(2)), Optional(FieldsAre(2, 2, false)));
  EXPECT_THAT(reachedOf(table->getRankData(5)), Optional(FieldsAre(5, 15, false)));
  EXPECT_THAT(reachedOf(table->getRankData(1, 4)), Optional(FieldsAre(2, 2, false)));
  EXPECT_THAT(reachedOf(table->getRankData(2, 9)), Optional(FieldsAre(4, 10, false)));
  EXPECT_THAT(reachedOf(table->getRankData(3, -3)), Optional(FieldsAre(2, 2, false)));
  EXPECT_THAT(reachedOf(table->getRankData(2, -50)), Optional(FieldsAre(1, 0, false)));
  EXPECT_FALSE(ranks("")->getRankData(1));
  EXPECT_FALSE(ranks("")->getRankDataByTotalPoint(0));
}

// A last rank of no width holds everything above it, rather than dividing by nothing.
TEST_F(RankTable, ALastRankOfNoWidthHoldsEveryPointAboveIt) {
  const auto table = ranks("1,Low,2\n2,Top,0\n");
  EXPECT_THAT(reachedOf(table->getRankDataByTotalPoint(500)), Optional(FieldsAre(2, 2, true)));
}

// Every row stays in file order, also one whose rank repeats, and each starts where the rows before
// it end.
TEST_F(RankTable, ARepeatedRankIsKeptInFileOrder) {
  const auto table = ranks("1,Low,2\n1,Again,3\n2,Top,5\n");
  ASSERT_EQ(table->rows().size(), 3u);
  EXPECT_EQ(table->rows()[1]->rank_name, "Again");
  EXPECT_EQ(table->rows()[1]->total_rank_point, 2);
  EXPECT_THAT(reachedOf(table->getRankDataByTotalPoint(6)), Optional(FieldsAre(2, 5, true)));
  EXPECT_THAT(reachedOf(table->getRankData(2)), Optional(FieldsAre(1, 2, false)));
}

// A rank of no width inside the table is stepped over on the way up.
TEST_F(RankTable, PointsAddedStepOverARankOfNoWidth) {
  const auto table = ranks("1,Low,2\n2,Mid,0\n3,Top,5\n");
  EXPECT_THAT(reachedOf(table->getRankData(1, 2)), Optional(FieldsAre(3, 2, true)));
  EXPECT_THAT(reachedOf(table->getRankData(1, 1)), Optional(FieldsAre(1, 0, false)));
  EXPECT_THAT(reachedOf(ranks("1,Low,2\n2,Top,0\n")->getRankData(1, 40)),
              Optional(FieldsAre(2, 2, true)));
}

}  // namespace
