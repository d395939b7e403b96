/*
 * Checks how stages become a graph linked by their requirements, and how tower floors are grouped
 * into ranks and matched to bosses. The graph tests build plain data and pass it to the builder.
 * The tower tests share two singletons, filled before a test and deleted after it; the tower
 * manager reads its show data through TeamBtMgr, so changing the data there changes its answers.
 */
#include <gtest/gtest.h>

#include "quest/stage/stage_icon_graph.h"
#include "quest/tower/tower_quest_mgr.h"
#include "raid/manager/team_bt_mgr.h"

namespace {

using stage::Route;
using stage::StageIconGraph;
using stage::StageIconGraphBuilder;

TEST(StageRoutes, LightsKeepClearOfTheIconsAndSpaceEvenly) {
  struct Case {
    float distance;
    std::vector<float> lights;
  };
  // Lights start 70 past the first icon and step by 30. At distance 250 the second icon is at 260
  // and the last light at 170. At distance 170 it is at 180, and a light at 110, just 70 short of
  // it, is left out.
  const Case cases[] = {
      {250, {80, 110, 140, 170}},
      {170, {80}},
      // Closer than two radii, the row runs backwards.
      {100, {80, 50, 20}},
      {40, {80, 50, 20, -10, -40}},
  };
  for (const Case& each : cases) {
    const std::vector<Vec3> points = Route::lightPoints({10, 20, 0}, {10 + each.distance, 20, 0});
    std::vector<float> xs;
    for (const Vec3& point : points) xs.push_back(point.x);
    EXPECT_EQ(xs, each.lights) << each.distance;
  }
}

// A stage whose boss has hp_rate 0 counts as clear, so the default leaves it uncleared.
proto::StageQuestObject stageOf(int32_t id, std::vector<int32_t> requires_,
                                int32_t hp_rate = 1000) {
  proto::StageQuestObject stage{.stageid = id, .require_stageid = std::move(requires_)};
  stage.raid_boss = {{.hp_rate = hp_rate}};
  return stage;
}

TEST(StageGraph, LinksStagesByWhatTheyRequireAndOrdersTheRoutesToPlay) {
  proto::StageQuestInfo area;
  area.stage_object = {stageOf(3, {1, 2}), stageOf(1, {}, 0), stageOf(2, {1, 77}), stageOf(4, {3})};
  StageIconGraph graph = *StageIconGraphBuilder::buildGraph(&area);
  const auto& nodes = graph._node_list();
  // The lists hold positions in stage_object, not stage ids: stage 3 is node 0 and stage 1 is node
  // 1.
  EXPECT_EQ(nodes[0].prev_list, (std::vector{1, 2}));
  EXPECT_EQ(nodes[1].next_list, (std::vector{0, 2}));
  EXPECT_EQ(nodes[2].prev_list, (std::vector{1}));  // stage 77 lies in another area
  // Depth follows the first predecessor: stage 4 to 3 to 1 is 2, though the way through stage 2
  // has three links.
  EXPECT_EQ(graph.getGraphDepth(3), 2);
  EXPECT_TRUE(nodes[1].isClear());
  EXPECT_FALSE(nodes[0].isClear());
  EXPECT_FALSE(StageIconGraphBuilder::buildGraph(nullptr));

  bool made = false;
  graph.createRouteObject([&] { made = true; });
  EXPECT_TRUE(made);  // without icons there is nothing to wait for
  for (auto& node : graph._node_list()) EXPECT_EQ(node.route_list.size(), node.next_list.size());
  // Here the numbers are stage ids. The result holds the routes leaving those stages, stage 1's
  // before stage 3's despite the order asked.
  const auto routes = graph.getDirectionRouteList({3, 1});
  ASSERT_EQ(routes.size(), 3u);
  EXPECT_EQ(routes[0], graph.getRoute(1, 3));
  EXPECT_EQ(routes[1], graph.getRoute(1, 2));
  EXPECT_EQ(routes[2], graph.getRoute(3, 4));
  EXPECT_FALSE(graph.getRoute(2, 4));
}

TEST(StageGraph, ALoopOfFirstPredecessorsEndsTheDepth) {
  proto::StageQuestInfo area;
  area.stage_object = {stageOf(1, {2}), stageOf(2, {1})};
  // Node 0 leads to node 1, which leads back to node 0; the walk stops there, having counted one
  // step.
  EXPECT_EQ(StageIconGraphBuilder::buildGraph(&area)->getGraphDepth(0), 1);
}

class TowerFloors : public ::testing::Test {
 protected:
  TowerFloors() {
    tower_quest::TowerQuestMgr::Instance()->Initialize();
    auto data = makePtr<proto::TowerQuestShowReceiveData>();
    data->ranks = {{1, "One"}, {3, "Three"}, {2, "Two"}};
    // Two floors share a rank: 1 and 2 give rank 1, 5 and 6 rank 3. Floor 5 therefore makes rank 3
    // the one being climbed.
    for (int32_t floor = 1; floor <= 6; ++floor) {
      data->floors.push_back(
          {.rank = (floor + 1) / 2, .floor = floor, .boss = {.bossid = 100 + floor}});
    }
    data->floor = 5;
    TeamBtMgr::Instance()->mp_tower_show_data = data;
    for (const auto& floor : data->floors) {
      TeamBtMgr::Instance()->mp_boss_list().emplace_back().mp_group_info.bosses = {floor.boss};
    }
    mgr->SetTowerQuestShowInfo();
  }
  ~TowerFloors() override {
    tower_quest::TowerQuestMgr::delete_();
    TeamBtMgr::delete_();
  }
  Ref<tower_quest::TowerQuestMgr> mgr = tower_quest::TowerQuestMgr::Instance();
};

TEST_F(TowerFloors, PastRanksLeaveOutTheOneBeingClimbed) {
  std::vector<int32_t> ranks;
  for (const auto& rank : mgr->GetListPastRank()) ranks.push_back(rank.rank);
  EXPECT_EQ(ranks, (std::vector{2, 1}));
  EXPECT_EQ(mgr->GetRankTopQuest(0)->floor, 4);
  EXPECT_EQ(mgr->GetRankQuest(1).front().floor, 2);
  TeamBtMgr::Instance()->mp_tower_show_data->floor = 0;
  EXPECT_EQ(mgr->GetListPastRank().size(), 3u);
  EXPECT_FALSE(mgr->GetChallengeQuest());
}

TEST_F(TowerFloors, SelectingAFloorSelectsItsBoss) {
  // No selection here yields 9, so it shows whether SelectQuest wrote the field: floor 5 is in the
  // climbed rank and leaves it alone.
  mgr->selectPastQuestRank = 9;
  mgr->SelectQuest(5);
  EXPECT_EQ(mgr->selectFloor, 5);
  EXPECT_EQ(mgr->selectPastQuestRank, 9);
  EXPECT_EQ(TeamBtMgr::Instance()->mp_select_boss_info->bossid, 105);
  mgr->SelectQuest(2);
  EXPECT_EQ(mgr->selectPastQuestRank, 1);
  // Drops the group of boss 101, so floor 1 has no boss to select and the earlier selection must
  // stand.
  TeamBtMgr::Instance()->mp_boss_list().erase(TeamBtMgr::Instance()->mp_boss_list().begin());
  mgr->SelectQuest(1);
  EXPECT_EQ(mgr->selectFloor, 2);
}

}  // namespace
