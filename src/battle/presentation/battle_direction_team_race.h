#pragma once

#include "battle/presentation/battle_direction_2d.h"

namespace room {
class BattlesvClient;
}

namespace battle {

class BattleDirectionExtendTeamRace;

// The team race's battles, staged flat: around them the race's gimmicks are previewed at the turn,
// fixed at the attack and set off in their own phase, the race's messages are shown one at a
// time, the end names the points won, and a continue is never offered. The room hears that a
// phase is presented only once its gimmick scripts have ended.
class BattleDirectionTeamRace : public BattleDirection2D {
 public:
  static constexpr std::string_view GIMMICK_PREVIEW_FILE_PATH = "gimmick_preview";
  static constexpr std::string_view GIMMICK_FIX_FILE_PATH = "gimmick_fix";
  static constexpr std::string_view GIMMICK_ACTION_FILE_PATH = "gimmick_action";
  static constexpr std::string_view RACE_MESSAGE_FILE_PATH = "race_message";
  static constexpr std::string_view GIMMICK_DIRECTION_IDX_VALUE_NAME = "gimmick_direction_idx";
  static constexpr std::string_view GIMMICK_DIRECTION_MAX_IDX_VALUE_NAME =
      "gimmick_direction_max_idx";
  static constexpr std::string_view RACE_MESSAGE_VALUE_NAME = "race_msg";
  static constexpr std::string_view RACE_MESSAGE_TYPE_VALUE_NAME = "race_msg_type";
  static constexpr std::string_view RACE_MESSAGE_IS_STACK_VALUE_NAME = "race_msg_is_stack";
  static constexpr std::string_view RACE_MESSAGE_SIGNAL_NAME = "RaceMessageSignal";

  // The oldest race message that the session holds, shown beside the battle: nothing waits for it.
  void notifyRaceMessage() override;
  // The reserved gimmicks are previewed at the turn, fixed at the attack and set off in their own
  // phase.
  void notifyGimmickPreview() override { stageGimmick(Gimmick::PREVIEW); }
  void notifyGimmickFix() override { stageGimmick(Gimmick::FIX); }
  void notifyGimmickPhase() override { stageGimmick(Gimmick::PHASE); }

 private:
  enum class Gimmick { PREVIEW, FIX, PHASE };

  // The turns left in the leg show before the turn begins.
  void notifyTurnPhase() override;
  void notifyContinue() override;
  void setBattleEndMsg(ScriptorBase& scriptor) override;
  // A return that names no member is the player's own commander's; no continue window is open.
  void popActionDirectContinue(BATTLE5_MEMBER_TYPE member_type, Ptr<ScriptorBase>& scriptor,
                               bool& is_suspend) override;

  // Starts a script for each slot that has something of this kind to show; the kind completes
  // once the last has ended, or at once without any.
  void stageGimmick(Gimmick kind);
  void onGimmickScriptEnd(Gimmick kind, ScriptorBase& scriptor);
  void completeGimmick(Gimmick kind);
  static void tellRoom(bool (room::BattlesvClient::*send)());
  Ptr<BattleDirectionExtendTeamRace> race() const;

  std::vector<Ptr<ScriptorBase>> m_gimmick_scripts;

  COMPONENT(BattleDirectionTeamRace, BattleDirection2D);
};

}  // namespace battle
