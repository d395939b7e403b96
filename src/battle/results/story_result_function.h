#pragma once

#include "battle/results/result_function_base.h"

// The results of an explore run: gains and drops, bonus, unlock notices, then home or a retry.
class ExploreResultFunction : public ResultFunctionBase {
 public:
  NAMED_ENUM(STEP, int32_t, START = 1, REWARD, BONUS, DRAVEL, UNLOCK, END);

  void startAnim() override { setMainStep(toInt(STEP::START)); }
  bool _initialize() override;
  bool _run() override { return true; }
  void _update() override;

 protected:
  void stepStart();
  void stepReward();
  void stepBonus();
  void stepDravel();
  void stepUnlock();
  void stepEnd();
  void go(STEP step) { setMainStep(toInt(step)); }
  void onRetryStart(const Ptr<proto::ExploreStartReceiveData>& data,
                    const proto::CommonReceiveData& cmndata);

  Ptr<ResultMgr::ExploreResultData> m_res_data;
  bool endFlg = false;
};

// The results of a story chapter: bonus, gains and drops, unlock notices, then back to the story.
class StoryResultFunction : public ResultFunctionBase {
 public:
  NAMED_ENUM(STEP, int32_t, START = 1, BONUS, DRAVEL, UNLOCK, END);

  void startAnim() override { setMainStep(toInt(STEP::START)); }
  bool _initialize() override;
  bool _run() override { return true; }
  void _update() override;

 private:
  void stepStart();
  void stepBonus();
  void stepDravel();
  void stepUnlock();
  void stepEnd();
  void go(STEP step) { setMainStep(toInt(step)); }

  Ptr<ResultMgr::StoryResultData> m_res_data;
};
