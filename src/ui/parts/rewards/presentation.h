#pragma once

#include "shared/singleton/ozm_component.h"

namespace ui::common {
class TouchScreen;
}

namespace ui::cmn {

// A full-screen celebration that waits for a tap. Its owner prepares it, calls `play`, and polls
// `isPlayEnd`. One whose parts fail to load ends without showing anything.
class Presentation : public OZMComponent {
 public:
  // False when nothing is prepared. It starts as soon as everything has loaded.
  bool play();
  bool isValid() const { return m_step != STEP::NONE; }
  bool isPlay() const { return m_step == STEP::PLAY; }
  bool isPlayEnd() const { return m_step == STEP::NONE || m_step == STEP::END; }

  void onFrame() override;
  void onDestroyed() override;

 protected:
  enum class STEP { NONE, INIT, INIT_END, PLAY, END };

  // Moves on to `INIT_END` once the tap catcher is there.
  void loadTouchScreen();
  virtual Routine perform() = 0;
  Routine playClip(std::string_view name);
  Routine waitForTap();

  STEP m_step = STEP::NONE;
  bool m_is_play_start = false;

 private:
  Ref<common::TouchScreen> m_touch_screen;
};

}  // namespace ui::cmn
