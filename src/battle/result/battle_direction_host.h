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
           BATTLE_END, ROOM_COMEBACK, COMEBACK_RESULT, DISCONNECT);

// Where the result commands meet the battle presentation. Each notice that the interpreter waits
// for is answered by one `BattleResultCmdMgr::notifyDirectionEnd` when its staging is over; while
// nothing is bound there is nothing to stage, and the wait ends at once.
struct BattleDirectionHost {
  // TODO(BattleDirectionMgr): bind these to its notices, and to notifyResultCmd followed by
  // notifyResultCmdEnd, or notifyResultCmdImmediate.
  static inline Callback<void(DIRECTION_NOTICE)> notify;
  static inline Callback<void(const ResultCmdGroup& batch, bool is_immediate)> notifyResultCmd;
  // TODO(BattleDirectionMgr): these are the presentation's own: its step, the script folders it
  // searches in order, and the policy of the battle's mode, which the flow makes meanwhile.
  static inline DIRECTION_STEP step = DIRECTION_STEP::NONE;
  static inline std::vector<std::string> head_path_list;
  static inline Ptr<BattleDirectionExtendBase> extend_direction;
};

}  // namespace battle
