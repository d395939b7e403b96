#pragma once

#include <vector>

#include "battle/presentation/battle_direction_base.h"

// A presentation of this kind that notes each burst state that it brings the panels to.
template <class Direction>
class NotesBurstStates : public Direction {
 public:
  std::vector<USER_BURST_GAUGE_STATE> shown_bursts;

 protected:
  using typename Direction::ChildEnd;
  using typename Direction::ChildStaging;

  ChildEnd stageBurstStateChange(const battle::cmd::USER_BURST_GAUGE_STATE_CHANGE& change,
                                 ChildStaging& staging) override {
    shown_bursts.push_back(change.state);
    return Direction::stageBurstStateChange(change, staging);
  }
};
