#pragma once

#include "battle/commands/battle_result_cmd_function_base.h"

namespace battle {

// A PvP battle replayed from the server's log by the local rules, chained much as a solo battle.
class BattleResultCmdPvPFunction : public BattleResultCmdFunctionBase {
 public:
  bool initialize() override;
  void execResultCmd(const ResultCmd& res_cmd) override;
  void execResultCmdGrpStart() override;
  void execResultCmdGrpEnd() override;
  void execDirectionEnd() override;
  void nextPhase(const std::string& res_cmd_grp_name);
  // The log was recorded whole: a line cut short loses what follows it in its step, and the replay
  // goes on.
  bool keepsCommandsBeforeAShortLine() const override { return true; }

 private:
  std::vector<BATTLE5_MEMBER_TYPE> gameOverWaitList() const;

  std::string m_precontinue_res_cmd_grp_name;
};

// A live PvP battle that a battle room server runs, in which this side may be the second player.
class BattleResultCmdPvPOnlineFunction : public BattleResultCmdFunctionBase {
 public:
  void execResultCmd(const ResultCmd& res_cmd) override;
  void execResultCmdGrpStart() override;
  void execResultCmdGrpEnd() override;
  void execDirectionEnd() override;
  BATTLE_END convBattleEndType(BATTLE_END type) const override;

 protected:
  void applyComeback() override;
};

}  // namespace battle
