/*
 * Checks how the server reports the stage area, the tower and the bosses' challenges to a
 * logged-in player. The tests put progress straight into the server's state, or earn it by
 * fighting, then ask for the screen's data and compare the two. Rewards, losses and challenges met
 * are kept on the server, so the order of requests within a test matters: a visit or a battle
 * changes what the next reply tells.
 */
#include "net/api/quest/stage_quest.h"
#include "net/api/quest/tower_quest.h"
#include "net/api/raid/battle_result.h"
#include "net/api/raid/boss_details.h"
#include "net/api/raid/solo_battle.h"
#include "sandbox/server/handlers/presents.h"
#include "sandbox/server/handlers/quest_maps.h"
#include "sandbox/server/handlers/rewards.h"
#include "support/sandbox_test.h"

namespace {

using namespace proto;

class QuestMaps : public SandboxTest {
 protected:
  QuestMaps() { logInAsUser(); }
};

TEST_F(QuestMaps, TheFirstVisitToTheAreaTellsOfItsFallenStageOnce) {
  // Counted before the first request, because the visit itself puts the two presents in the box.
  const size_t presents = server.state<sandbox::PresentBox>().waiting.size();
  api().StageQuestShowSend({.areaid = 0, .is_solo = 1});
  const auto first = await(api().onStageQuestShow);
  ASSERT_TRUE(first.cmndata.ok());
  EXPECT_EQ(first.data->new_clear_stage, (std::vector{101}));
  ASSERT_EQ(first.data->stage_clear.size(), 1u);
  // Its felling reward waits in the present box, as the notice says.
  EXPECT_EQ(server.state<sandbox::PresentBox>().waiting.size(), presents + 2);
  std::vector<int32_t> open;
  for (const auto& stage : first.data->stage_quest.stage_object) {
    if (stage.is_release_now) open.push_back(stage.stageid);
  }
  // The fallen stage 101 stays open beside 102 and 103; the comparison also fixes the order in
  // which they are listed.
  EXPECT_EQ(open, (std::vector{101, 102, 103}));

  // This request names area 1 where the first sent 0, and the fall of stage 101 is still not told
  // again.
  api().StageQuestShowSend({.areaid = 1, .is_solo = 1});
  const auto again = await(api().onStageQuestShow);
  EXPECT_TRUE(again.data->new_clear_stage.empty());
  EXPECT_TRUE(again.data->stage_clear.empty());

  api().StageQuestShowSend({.areaid = 7});
  EXPECT_FALSE(await(api().onStageQuestShow).cmndata.ok());
}

TEST_F(QuestMaps, TheTowerShowsTheRanksUpToTheOneBeingClimbedAndTheLastResult) {
  // Stands in for battles fought: the player is on floor 4 and has just lost there for the second
  // time.
  server.edit([](sandbox::Call& call) {
    call.state<sandbox::TowerProgress>() = {.floor = 4,
                                            .last_battle_floor = 4,
                                            .lose_count_now = 2,
                                            .last_result = sandbox::TowerProgress::LOSS};
  });
  api().TowerQuestShowSend({.towerid = 0});
  const auto reply = await(api().onTowerQuestShow);
  ASSERT_TRUE(reply.cmndata.ok());
  EXPECT_EQ(reply.data->ranks.size(), 2u);
  // Six floors for a player on the fourth: the list runs on past the floor being climbed.
  EXPECT_EQ(reply.data->floors.size(), 6u);
  ASSERT_EQ(reply.data->lose.size(), 1u);
  // The count before the last loss, so two losses so far show as 1.
  EXPECT_EQ(reply.data->lose.front().lose_count, 1);
  EXPECT_TRUE(reply.data->win.empty());
  EXPECT_EQ(reply.data->floors.at(2).item_use, 1);
}

// Only a loss on the floor being climbed strikes a mark; the count before it names that mark.
TEST_F(QuestMaps, TheTowerShowsALossOnlyWhereAMarkWasStruck) {
  constexpr int32_t kFirstFloorBoss = 9'000;
  // An empty list becomes nullopt, which keeps "no loss shown" apart from a loss shown with a
  // count of 0.
  const auto lossShown = [&]() -> std::optional<int32_t> {
    api().TowerQuestShowSend({.towerid = 0});
    const auto reply = await(api().onTowerQuestShow);
    EXPECT_TRUE(reply.cmndata.ok());
    if (reply.data->lose.empty()) return std::nullopt;
    return reply.data->lose.front().lose_count;
  };
  // Fights a whole battle: the start must be accepted before the end reports the loss. The ASSERT
  // macros return from this lambda only, so the test itself runs on after a failure here.
  const auto fightAndLose = [&](int32_t floor) {
    api().TeamBattleSoloStartSend(
        {.bossid = kFirstFloorBoss + floor, .deck_dravel_type = DRAVEL_TYPE::MERCENARY});
    ASSERT_TRUE(await(api().onTeamBattleSoloStart).cmndata.ok()) << floor;
    api().TeamBattleSoloEndSend({.is_clear = 0, .bossid = kFirstFloorBoss + floor});
    ASSERT_TRUE(await(api().onTeamBattleSoloEnd).cmndata.ok()) << floor;
  };
  server.edit([](sandbox::Call& call) {
    sandbox::grantReward(call, {.type = REWARD_TYPE::BP, .num = 30});
    // Replaces the whole record, so the fields not named take their defaults and the losses are
    // counted from there.
    call.state<sandbox::TowerProgress>() = {.floor = 2};
  });

  fightAndLose(2);
  // The first loss on floor 2 finds no earlier mark, so it shows 0 while lose_count_now becomes 1.
  EXPECT_EQ(lossShown(), 0);
  // A floor climbed before is lost without a mark.
  fightAndLose(1);
  EXPECT_EQ(lossShown(), std::nullopt);
  EXPECT_EQ(server.state<sandbox::TowerProgress>().lose_count_now, 1);

  // The last loss allowed, and then a battle that never ends: its loss was shown before it.
  fightAndLose(2);
  fightAndLose(2);
  // The third loss on floor 2 in all: the counts before them were 0, 1 and 2, and the loss on
  // floor 1 added nothing.
  EXPECT_EQ(lossShown(), 2);
  api().TeamBattleSoloStartSend(
      {.bossid = kFirstFloorBoss + 1, .deck_dravel_type = DRAVEL_TYPE::MERCENARY});
  ASSERT_TRUE(await(api().onTeamBattleSoloStart).cmndata.ok());
  // Starting a battle is enough to take the earlier loss off the screen, even with no end sent.
  EXPECT_EQ(lossShown(), std::nullopt);
}

TEST_F(QuestMaps, ABossOfTheAreaOrTheTowerHasChallengesAndClearRankings) {
  for (const int32_t bossid : {1021, 9003}) {
    api().ChallengeShowSend({.bossid = bossid});
    EXPECT_EQ(await(api().onChallengeShow).data->infos.size(), 3u) << bossid;
    api().DailyClearRankShowSend({.bossid = bossid});
    const auto ranking = await(api().onDailyClearRankShow);
    ASSERT_EQ(ranking.data->deck.size(), 4u);
    EXPECT_EQ(ranking.data->deck.front().ranks.front().name, "Maelis");
  }
  api().ChallengeShowSend({.bossid = 1029});
  EXPECT_FALSE(await(api().onChallengeShow).cmndata.ok());
}

// A boss wears a star for each challenge that the player has met, as its challenges' list says.
TEST_F(QuestMaps, ABossesStarsAreTheChallengesMet) {
  server.edit([](sandbox::Call& call) {
    // A challenge's id is its boss's id times ten plus its place from 1, so these are 10111 and
    // 10113, the first and third of boss 1011.
    call.state<sandbox::ChallengeProgress>().met = {1011 * 10 + 1, 1011 * 10 + 3};
  });
  api().StageQuestShowSend({.areaid = 0, .is_solo = 1});
  const auto shown = await(api().onStageQuestShow);
  ASSERT_TRUE(shown.cmndata.ok());
  // Stays empty if no stage lists boss 1011, which the ASSERT below catches before the value is
  // read.
  std::optional<proto::ChallengeProgress> stars;
  for (const auto& stage : shown.data->stage_quest.stage_object) {
    for (const auto& raid : stage.raid_boss) {
      for (const auto& boss : raid.boss_group.bosses) {
        if (boss.bossid == 1011) stars = boss.challenge.value().at(0);
      }
    }
  }
  ASSERT_TRUE(stars);
  // The number of challenges the boss has, not of those met, which is two here.
  EXPECT_EQ(stars->num, 3);
  // Challenge n sets bit n - 1: the first gives 1 and the third gives 4, together 0b101.
  EXPECT_EQ(stars->state_bit, 0b101);
  api().ChallengeShowSend({.bossid = 1011});
  const auto challenges = await(api().onChallengeShow);
  std::vector<int8_t> cleared;
  for (const auto& info : challenges.data->infos) cleared.push_back(info.is_clear);
  // The same two challenges as in the bits, now as one flag for each entry in the list's order.
  EXPECT_EQ(cleared, (std::vector<int8_t>{1, 0, 1}));
}

}  // namespace
