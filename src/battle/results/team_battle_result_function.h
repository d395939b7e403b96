#pragma once

#include "battle/results/result_function_base.h"
#include "fusion/result/auto_fusion_result_executor.h"
#include "shared/global/global.h"

class StageRewardWindow;

namespace ui::cmn {
class CmnChallengeClearWindow;
}
namespace ui::common {
class TouchScreen;
}
namespace ui::result {
class ChallengeResultWindow;
class FameResultSet;
class TeamBattleMemberWindow;
}  // namespace ui::result

// The results of a solo, room or alchemist team battle: the commander's gains, the bonus and
// challenge rewards, the server's message and stage points, the bonuses of the team, the unlock
// notices and the server's pop-ups, then the screen that the server names, or home.
class TeamBattleResultFunction : public ResultFunctionBase {
 public:
  void release() override;
  bool _initialize() override;
  bool _run() override { return true; }

  void openChallengeResult();

 protected:
  Routine members();
  Routine popUps();
  void leave();
  // Shows the tap catcher beside the next button, when there is one.
  void waitForTap();
  // The member window and the tap catcher, which every team battle's result loads.
  void loadMembersAndTouch(bool has_members);

  Ptr<ResultMgr::TeamBattleResultData> m_res_data;
  std::optional<ui::TemplateLoad<ui::result::TeamBattleMemberWindow>> m_member_load;
  std::optional<ui::TemplateLoad<ui::common::TouchScreen>> m_touch_load;
  Ref<ui::result::TeamBattleMemberWindow> m_member_wnd;
  Ref<ui::common::TouchScreen> m_touch_screen;

 private:
  Routine flow() override;
  Routine challengeClears();
  Routine serverMessage();
  Routine stageBonus();
  Routine commanderResults();
  Routine fameBonus();
  Routine exBonus();
  Routine autoFusion();

  std::optional<ui::TemplateLoad<ui::cmn::CmnChallengeClearWindow>> m_challenge_clear_load;
  std::optional<ui::TemplateLoad<StageRewardWindow>> m_stage_reward_load;
  Ref<ui::cmn::CmnChallengeClearWindow> m_challenge_clear_wnd;
  // Made without being waited for: its button does nothing until it is there.
  std::optional<ui::TemplateLoad<ui::result::ChallengeResultWindow>> m_challenge_load;
  Ref<ui::result::ChallengeResultWindow> m_challenge_wnd;
  Ref<StageRewardWindow> m_stage_reward_wnd;
  int32_t m_current_challenge_idx = 0;
  // Shows what the server fused by itself with the rewards.
  std::unique_ptr<AutoFusionResultExecutor> m_auto_fusion_executor;
};
