#pragma once

#include "battle/commands/battle_result_cmd_function_base.h"

namespace battle {

// The phase chain of a battle against the rules alone: each phase's group opens with its picture,
// ends with its closing picture, and once that is staged the next phase is asked for.
class BattleResultCmdSoloFunction : public BattleResultCmdFunctionBase {
 public:
  // Whether the sphere reserve window is open; the HUD binds it.
  static inline Callback<bool()> is_reserving;
  void execResultCmdGrpStart() override;
  void execResultCmdGrpEnd() override;
  void execDirectionEnd() override;
  // The comeback's group runs whether or not a comeback was awaited.
  void execComeback() override;
  // Asks for the phase that follows the one named.
  void nextPhase(const std::string& res_cmd_grp_name);

 protected:
  void applyComeback() override;
  // While the player chooses chalice spheres, a phase's group ends only once the window is
  // closed, or the battle is over.
  bool holdsGroupEnd() const override;

 private:
  std::string m_precontinue_res_cmd_grp_name;
};

}  // namespace battle
