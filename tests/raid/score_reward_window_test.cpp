#include "engine/widgets/label.h"
#include "raid/stage_select/team_sl_st_windows.h"
#include "support/window_test.h"
#include "ui/lists/dynamic_list.h"

namespace {

// The score rewards of a boss whose top grade gives three rewards and whose next grade none.
class ScoreRewardWindow : public WindowTest {
 protected:
  ScoreRewardWindow() {
    const auto lineup = makePtr<proto::TeamBattleScoreRewardLineupReceiveData>();
    lineup->rewards.resize(9);
    for (int32_t grade = 0; grade < 9; ++grade) lineup->rewards[grade].score = 1'000 * grade;
    lineup->rewards[8].score = 1'234'567;
    lineup->rewards[8].reward.resize(3);
    lineup->rewards[7].score = 5'000;
    window = create<TeamSlStPetitRaidRewardWindow>("TeamSlSt_RewardWindow");
    window->linupData = lineup;
    window->bossInfo = proto::TeamBattleBossInfo{.bossid = 11};
    window->bossGroupInfo = proto::TeamBattleBossGroupInfo{.boss_groupid = 1};
    window->Open();
    player.wait(1);
  }

  int32_t rewardCount() const {
    return window->object()->getComponentInChildren<ui::common::DynamicList>()->item_count();
  }
  std::string condition() const {
    return SceneObject::find("m_cond_point_label")->getComponent<Label>()->text();
  }

  Ref<TeamSlStPetitRaidRewardWindow> window;
};

TEST_F(ScoreRewardWindow, AGradeWithoutRewardsOrOutsideTheLineupEmptiesTheList) {
  struct Case {
    int32_t row;
    int32_t rewards;
    std::string condition;
  };
  const Case cases[] = {
      {0, 3, "1,234,567 or more"},  // what it opens on: the top grade
      {1, 0, "5,000 or more"},      // a grade that gives nothing
      {0, 3, "1,234,567 or more"},
      {9, 0, ""},  // a row past the lineup's grades
  };
  for (const Case& c : cases) {
    window->OnSelectScoreRank(c.row);
    step();
    EXPECT_EQ(rewardCount(), c.rewards) << "row " << c.row;
    EXPECT_EQ(condition(), c.condition) << "row " << c.row;
  }
}

}  // namespace
