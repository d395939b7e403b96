/*
 * Follows a boss group through its locks: the prologue is read, the boss opens, and the epilogue
 * stays shut while the boss stands. The fixture's helpers each send a request and await its reply,
 * and the single test calls them in story order, since each step depends on what the server kept
 * from the one before. It also checks that rewards come once, whether the end is sent again or the
 * story is read again.
 */
#include "net/api/raid/lobby.h"
#include "net/api/raid/solo_battle.h"
#include "net/api/story/story_play.h"
#include "support/sandbox_test.h"

namespace {

using namespace proto;

// The ids run against the story's order: the prologue has the highest and the epilogue the lowest.
constexpr int32_t kPrologue = 92260103;
constexpr int32_t kBoss = 92260102;
constexpr int32_t kEpilogue = 92260101;

// A boss group's stories: the one before the boss opens it, the one after waits for its fall.
class RaidStories : public SandboxTest {
 protected:
  RaidStories() { logInAsUser(); }

  // Asks the server anew at each call and returns a copy, so a group taken before a reading can be
  // compared with one taken after it.
  TeamBattleBossGroupInfo group() {
    api().TeamBattleSoloShowSend({});
    const auto shown = await(api().onTeamBattleSoloShow);
    for (const TeamBattleBossGroupInfo& each : shown.data->normal_groups) {
      if (!each.stories.empty()) return each;
    }
    ADD_FAILURE() << "no group with stories";
    return {};
  }
  Reply<StoryTeamBattleEndReceiveData> read(int32_t story) {
    api().StoryTeamBattleStartSend({.story_teambattleid = story});
    EXPECT_TRUE(await(api().onStoryTeamBattleStart).cmndata.ok()) << story;
    // The end names no story: the server goes by the one that was started last.
    api().StoryTeamBattleEndSend({});
    return await(api().onStoryTeamBattleEnd);
  }
  // A true answer leaves the battle begun, as no end is sent for it.
  bool starts(int32_t bossid) {
    api().TeamBattleSoloStartSend({.bossid = bossid, .deck_dravel_type = DRAVEL_TYPE::MERCENARY});
    return await(api().onTeamBattleSoloStart).cmndata.ok();
  }
};

TEST_F(RaidStories, TheStoryBeforeTheBossOpensItOnceAndTheStoryAfterItWaitsForItsFall) {
  const TeamBattleBossGroupInfo before = group();
  ASSERT_EQ(before.stories.size(), 2u);
  EXPECT_EQ(before.bosses.front().is_lock, 1);
  EXPECT_EQ(before.bosses.front().unlock.story_teambattle_title, "Smoke Over the Thorns");
  const auto epilogue =
      std::ranges::find(before.stories, kEpilogue, &StoryTeamBattleInfo::story_teambattleid);
  ASSERT_NE(epilogue, before.stories.end());
  EXPECT_EQ(epilogue->is_lock, 1);
  ASSERT_EQ(epilogue->unlock.boss_infos.size(), 1u);
  EXPECT_EQ(epilogue->unlock.boss_infos.front().difficulty, "Savage");
  EXPECT_FALSE(starts(kBoss));
  // A locked story does not start, and an end with no story started is refused.
  api().StoryTeamBattleStartSend({.story_teambattleid = kEpilogue});
  EXPECT_FALSE(await(api().onStoryTeamBattleStart).cmndata.ok());
  api().StoryTeamBattleEndSend({});
  // This also shows that the refused start of the epilogue left no story open.
  EXPECT_FALSE(await(api().onStoryTeamBattleEnd).cmndata.ok());

  const auto first = read(kPrologue);
  ASSERT_TRUE(first.cmndata.ok());
  EXPECT_EQ(first.data->clear_rewards.size(), 3u);
  ASSERT_EQ(first.data->unlock_notice.size(), 1u);
  ASSERT_EQ(first.data->unlock_notice.front().battle.size(), 1u);
  EXPECT_EQ(first.data->unlock_notice.front().battle.front().bossid, kBoss);
  // The answer lost and the end sent again: the same answer, nothing given twice.
  const int32_t gold = first.data->user->gold;
  api().StoryTeamBattleEndSend({});
  const auto again = await(api().onStoryTeamBattleEnd);
  ASSERT_TRUE(again.cmndata.ok());
  EXPECT_EQ(again.data->clear_rewards.size(), 3u);
  EXPECT_EQ(again.data->user->gold, gold);

  const TeamBattleBossGroupInfo after = group();
  EXPECT_EQ(after.bosses.front().is_lock, 0);
  const auto prologue =
      std::ranges::find(after.stories, kPrologue, &StoryTeamBattleInfo::story_teambattleid);
  // Tests the one bit, so other flags set in the same field do not matter.
  EXPECT_EQ(prologue->state_flag & 2, 2) << "read";
  EXPECT_TRUE(starts(kBoss));
  // Read a second time, the story brings nothing.
  const auto second = read(kPrologue);
  ASSERT_TRUE(second.cmndata.ok());
  EXPECT_TRUE(second.data->clear_rewards.empty());
  EXPECT_TRUE(second.data->unlock_notice.empty());
}

}  // namespace
