/*
 * Counts the holds still outstanding on a stage, in a state that the stage, its copies and its
 * holds share, and runs the callback given to whenOver() once none is left.
 */
#include "battle/commands/battle_events.h"

namespace battle {

struct StageState {
  int32_t outstanding = 0;
  bool over_called = false;
  Callback<void()> over;

  void release() {
    --outstanding;
    finishIfOver();
  }
  void finishIfOver() {
    if (outstanding > 0 || over_called || !over) return;
    over_called = true;
    over.take()();
  }
};

Stage::Hold::Hold(std::shared_ptr<StageState> stage) : m_stage(std::move(stage)) {
  ++m_stage->outstanding;
}

Stage::Hold& Stage::Hold::operator=(Hold&& other) noexcept {
  if (this != &other) {
    done();
    m_stage = std::move(other.m_stage);
  }
  return *this;
}

Stage::Hold::~Hold() { done(); }

void Stage::Hold::done() {
  // Emptied before the release, so a second done() or the destructor finds nothing and each hold
  // counts down once.
  if (const auto stage = std::exchange(m_stage, nullptr)) stage->release();
}

Stage::Stage() : m_state(std::make_shared<StageState>()) {}

Stage::Hold Stage::hold() const { return Hold(m_state); }

bool Stage::isOver() const { return m_state->outstanding <= 0; }

void Stage::whenOver(Callback<void()> over) const {
  m_state->over = std::move(over);
  m_state->finishIfOver();
}

}  // namespace battle
