#pragma once

#include "engine/widgets/sprite.h"
#include "ui/gauges/timer.h"

namespace ui::battle {

// The time that the player has left to choose cards, in battles played with other people or
// against a server's clock. It counts down in real time, so the battle's speed does not shorten
// it, and ticks each second from the warning border down.
class InputTimeCounter : public common::TimeCounter {
 public:
  static constexpr float TIME_SELECT = 30.0f;
  static constexpr float TIME_SELECT_BOADER = 10.0f;
  // While a commander of the player's side is in burst.
  static constexpr float TIME_SELECT_BURST = 40.0f;

  // The counter made last; none once it is gone. It is made hidden.
  static Ref<InputTimeCounter> instance() { return s_instance; }

  static float getInputTime();
  // Full and stopped, with the warning border set.
  bool initialize();
  // Full again, for a new user phase; a burst that began meanwhile lengthens it.
  void resetTime();
  void SetBuddy(bool is_buddy);

  void onCreate() override;

 private:
  Ref<Sprite> m_normal_base;
  Ref<Sprite> m_buddy_base;
  static inline Ref<InputTimeCounter> s_instance;
  COMPONENT(InputTimeCounter, common::TimeCounter, BIND(m_normal_base, m_buddy_base));
};

}  // namespace ui::battle
