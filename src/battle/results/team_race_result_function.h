#pragma once

#include "battle/results/result_function_base.h"

namespace ui::result {
class TeamBattleMemberWindow;
}

// The result of a team race: how it ended with its rating and rewards, then the racers of the
// team, then home. No experience, bonus or unlock comes with it.
class TeamRaceResultFunction : public ResultFunctionBase {
 public:
  bool _initialize() override;
  bool _run() override { return true; }
  void release() override;

 private:
  Routine flow() override;
  Routine result();
  Routine members();

  Ptr<ResultMgr::TeamRaceResultData> m_res_data;
  // Made at once and not waited for until the racers are shown.
  std::optional<ui::TemplateLoad<ui::result::TeamBattleMemberWindow>> m_member_load;
  TouchLoad m_touch_load;
};
