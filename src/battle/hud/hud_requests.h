#pragma once

#include "battle/presentation/battle_direction_mgr.h"
#include "engine/core/event.h"

namespace ui::battle {

// What the HUD asks of the battle's presentation when the player acts. The presentation subscribes
// while it lives; the HUD never waits for an answer.
struct HudRequests {
  static inline Event<> input_end;             // the player's input of this turn is over
  static inline Event<> card_play;             // the decided plays may be sent
  static inline Event<> card_play_auto;        // the computer chooses the plays
  static inline Event<> card_play_plan;        // the planned plays changed
  static inline Event<> dravel_select_end;     // one commander has finished choosing
  static inline Event<> operate_mode_change;   // the operate mode was changed by the player
  static inline Event<> burst_skill_exec;      // the chosen burst skill may be sent
  static inline Event<> updown_hand_slot_set;  // the hand was raised or lowered
};

// Whether the presentation stands at the start of the player's input or in it.
inline bool isInputStep() {
  using STEP = ::battle::BattleDirectionBase::STEP;
  const STEP step = ::battle::directionStep();
  return step == STEP::USER_PHASE_INPUTSTART || step == STEP::USER_PHASE_INPUT;
}

}  // namespace ui::battle
