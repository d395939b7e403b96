#pragma once

#include "battle/results/result_function_base.h"

// The results of an explore run: gains and drops, bonus, unlock notices, then home or a retry.
class ExploreResultFunction : public ResultFunctionBase {
 public:
  bool _initialize() override;
  bool _run() override { return true; }

 protected:
  Routine flow() override;
  void onRetryStart(const Ptr<proto::ExploreStartReceiveData>& data,
                    const proto::CommonReceiveData& cmndata);

  Ptr<ResultMgr::ExploreResultData> m_res_data;
};

// The results of a story chapter: bonus, gains and drops, unlock notices, then back to the story.
class StoryResultFunction : public ResultFunctionBase {
 public:
  bool _initialize() override;
  bool _run() override { return true; }

 private:
  Routine flow() override;

  Ptr<ResultMgr::StoryResultData> m_res_data;
};
