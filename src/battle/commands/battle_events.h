#pragma once

#include "rules/result_cmd.h"
#include "shared/masterdata/game_enums.h"

namespace battle {

// What the result commands ask the battle presentation to stage.
NAMED_ENUM(DIRECTION_NOTICE, int32_t, BATTLE_START, BATTLE_START_END, TURN_PHASE, TURN_PHASE_END,
           USER_PHASE, INPUT_START, USER_ATTACK, USER_PHASE_END, CHALICE_SPHR_EXEC_USER_PHASE,
           CHALICE_SPHR_EXEC_USER_PHASE_END, ENEMY_PHASE, ENEMY_PHASE_END,
           CHALICE_SPHR_EXEC_ENEMY_PHASE, CHALICE_SPHR_EXEC_ENEMY_PHASE_END, CONTINUE, CONTINUE_END,
           BATTLE_END, ROOM_COMEBACK, COMEBACK_RESULT, DISCONNECT, CLOSE_SYNCHRO_WAIT,
           GIMMICK_PHASE, GIMMICK_PHASE_END, GIMMICK_PREVIEW, GIMMICK_FIX);

// Something that the interpreter waits on while it is staged: a phase notice, or a group of result
// commands. Each subscriber that stages it takes a `hold()` and calls `done()` on it once, when
// its staging is over; the interpreter goes on when every hold is done. A stage that nobody
// holds is over as soon as its event returns, and a hold destroyed without `done()` counts as
// done, so no wait can last for ever.
class Stage {
 public:
  class Hold {
   public:
    Hold() = default;
    Hold(Hold&&) noexcept = default;
    Hold& operator=(Hold&&) noexcept;
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold();

    // Only the first call counts.
    void done();
    bool isDone() const { return !m_stage; }

   private:
    friend class Stage;
    explicit Hold(std::shared_ptr<struct StageState> stage);
    std::shared_ptr<struct StageState> m_stage;
  };

  Stage();
  Hold hold() const;
  // True once no hold is outstanding.
  bool isOver() const;
  // Called once, when the last hold is done, or at once when none is outstanding.
  void whenOver(Callback<void()> over) const;

 private:
  std::shared_ptr<struct StageState> m_state;
};

// A phase that the interpreter asks the presentation to stage.
struct PhaseNotice {
  DIRECTION_NOTICE notice = DIRECTION_NOTICE::BATTLE_START;
  Stage stage;
};

// A batch of result commands, already applied to the battle state, for the presentation to show.
struct CommandBatch {
  const ResultCmdGroup* group = nullptr;
  bool immediate = false;  // shown without waiting for what is being staged
  Stage stage;
};

// What the result-command interpreter tells the presentation and the HUD of a running battle.
// The interpreter owns one while it lives; subscribers join when the battle scene is made. Nothing
// in the interpreter calls the HUD: the HUD redraws from the battle state when these are raised.
struct BattleEvents {
  Event<const PhaseNotice&> phase;
  Event<const CommandBatch&> batch;

  Event<BATTLE5_MEMBER_TYPE> hand_changed;
  Event<BATTLE5_MEMBER_TYPE> buddy_changed;
  Event<BATTLE5_MEMBER_TYPE> other_buddy_set;  // another player's buddy is known now
  Event<BATTLE5_MEMBER_TYPE> burst_changed;
  Event<BATTLE5_MEMBER_TYPE> member_changed;  // HP, cost, conditions, buffs
  Event<BATTLE5_MEMBER_TYPE> enemy_charge_changed;
  Event<bool> web_wait_changed;  // true while a reply of the server's rules is awaited
  Event<> disconnected;
  Event<> comeback;
  // A game over has been applied: if it was the operated commander's, a living one takes over.
  Event<> player_fell;
};

}  // namespace battle
