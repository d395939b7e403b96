#pragma once

#include "engine/prelude.h"

// The advertising partner's kit, which hears of a player's milestones: the first login, a deck
// edit, a beginner quest cleared. Absent where the platform has none, and then nobody hears.
class AdTrackingKit {
 public:
  static inline Ptr<AdTrackingKit> current;

  virtual ~AdTrackingKit() = default;
  // `event` is the milestone's name, as the quest table writes it: "BEGINNER_QUEST".
  virtual void trackEvent(std::string_view event) = 0;

  static void send(std::string_view event) {
    if (current) current->trackEvent(event);
  }
};
