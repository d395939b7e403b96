#pragma once

#include "rules/result_cmd.h"

namespace battle {

class BattleDirectionExtendBase;

// The presentation's steps that the mode policies look at.
enum class DIRECTION_STEP : int32_t {
  NONE = 0,
  BATTLESTART = 1,
  BATTLESTART_END = 2,
  BATTLEEND = 3,
  USER_PHASE_INPUTSTART = 9,
  USER_PHASE_INPUT = 10,
  USER_PHASE_INPUTEND = 11,
};

// What the result commands ask the battle presentation to stage.
NAMED_ENUM(DIRECTION_NOTICE, int32_t, BATTLE_START, BATTLE_START_END, TURN_PHASE, TURN_PHASE_END,
           USER_PHASE, INPUT_START, USER_ATTACK, USER_PHASE_END, CHALICE_SPHR_EXEC_USER_PHASE,
           CHALICE_SPHR_EXEC_USER_PHASE_END, ENEMY_PHASE, ENEMY_PHASE_END,
           CHALICE_SPHR_EXEC_ENEMY_PHASE, CHALICE_SPHR_EXEC_ENEMY_PHASE_END, CONTINUE, CONTINUE_END,
           BATTLE_END, ROOM_COMEBACK, COMEBACK_RESULT, DISCONNECT, CLOSE_SYNCHRO_WAIT,
           GIMMICK_PHASE, GIMMICK_PHASE_END, GIMMICK_PREVIEW, GIMMICK_FIX);

// What the battle flow and its mode's policy share with the presentation. The notices and batches
// themselves are the interpreter's events (battle_events.h).
struct BattleDirectionHost {
  // TODO(BattleDirectionMgr): these are the presentation's own: its step, the script folders it
  // searches in order, and the policy of the battle's mode, which the flow makes meanwhile.
  static inline DIRECTION_STEP step = DIRECTION_STEP::NONE;
  static inline std::vector<std::string> head_path_list;
  static inline Ptr<BattleDirectionExtendBase> extend_direction;
};

}  // namespace battle
