#pragma once

#include "battle/commands/battle_result_cmd_function_base.h"

namespace battle {

// The phase chain of a battle that a battle room server runs for several players: each phase comes
// as a message, and once it has been presented the room is told so, and sends the next.
class BattleResultCmdTeamFunction : public BattleResultCmdFunctionBase {
 public:
  void execResultCmdGrpStart() override;
  void execResultCmdGrpEnd() override;
  void execDirectionEnd() override;
  void execComeback() override;

 protected:
  void applyComeback() override;
  // Whether the battle runs and no group is open: only then does a presentation's end count.
  bool isBetweenGroups() const;
  bool offersContinue() const;
};

// A team race: a team battle with the gimmick attack phases and pictures of the race.
class BattleResultCmdTeamRaceFunction : public BattleResultCmdTeamFunction {
 public:
  void execResultCmdGrpStart() override;
  void execResultCmdGrpEnd() override;
  void execDirectionEnd() override;
};

}  // namespace battle
