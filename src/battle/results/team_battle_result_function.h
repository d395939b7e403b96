#pragma once

#include "battle/results/result_function_base.h"
#include "fusion/result/auto_fusion_result_executor.h"
#include "shared/global/global.h"

namespace ui::cmn {
class CmnChallengeClearWindow;
}
namespace ui::common {
class TouchScreen;
}
namespace ui::result {
class TeamBattleMemberWindow;
}

// The results of a solo, room or alchemist team battle: the commander's gains, the bonus and
// challenge rewards, the server's message and stage points, the bonuses of the team, the unlock
// notices and the server's pop-ups, then the screen that the server names, or home.
class TeamBattleResultFunction : public ResultFunctionBase {
 public:
  NAMED_ENUM(STEP, int32_t, LOADING_WAIT = 1, START, BONUS, CHALLENGE_CLEAR, MESSAGE, STAGE_BONUS,
             DRAVEL, FAME_BONUS, EX_BONUS, AUTO_FUSION, FRIEND, UNLOCK, POPUP, END);

  void release() override;
  void onNext() override;
  void startAnim() override { go(STEP::LOADING_WAIT); }
  bool _initialize() override;
  bool _run() override { return true; }
  void _update() override;

  void openChallengeResult();

 private:
  void stepLoadingWait();
  void stepStart();
  void stepBonus();
  void stepChallengeClear();
  void stepMessage();
  void stepStageBonus();
  void stepDravel();
  void stepFameBonus();
  void stepExBonus();
  void stepAutoFusion();
  void stepFriend();
  void stepUnlock();
  void stepPopUp();
  void stepEnd();
  void go(STEP step) { setMainStep(toInt(step)); }
  // A template whose creation the first step waits for.
  template <class T>
  void load(std::string_view name, Global::ANCHOR anchor, Global::LAYER layer, Ref<T>& field);

  Ptr<ResultMgr::TeamBattleResultData> m_res_data;
  Ref<ui::result::TeamBattleMemberWindow> m_member_wnd;
  Ref<ui::common::TouchScreen> m_touch_screen;
  Ref<ui::cmn::CmnChallengeClearWindow> m_challenge_clear_wnd;
  int32_t m_load_item_count = 0;
  int32_t m_current_challenge_idx = 0;
  // Shows what the server fused by itself with the rewards.
  std::unique_ptr<AutoFusionResultExecutor> m_auto_fusion_executor;
};
