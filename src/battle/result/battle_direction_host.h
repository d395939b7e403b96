#pragma once

#include "battle/result/result_cmd.h"

namespace battle {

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
};

}  // namespace battle
