#pragma once

#include "fx/game/key_event.h"
#include "shared/singleton/ozm_component.h"

class SoundData2D;

namespace zorbe {
class zobFX;
}

// Starts and stops sounds at fixed times of an effect, following the effect's own clock and loop.
class KeyEventInspector : public OZMComponent {
 public:
  // The events repeat with this period, when it is positive.
  void setLoopTime(float time) { m_loop_time = std::max(time, 0.0f); }
  void setDegressVolumeRatioOverlay(float ratio) { m_degress_vol_ratio_overlay = ratio; }
  // In ascending time.
  void addKeyEvent(const KeyEvent& keyevent) { m_keyevent_list.push_back(keyevent); }
  void setCurrentTime(float time);

  void update(float t);
  virtual void execKeyEvent(const KeyEvent& keyevent);

  // While paused it moves only by `update`.
  void pause(bool b) { m_is_paused = b; }
  bool isPause() const { return m_is_paused; }
  // Whether its sounds stop with it.
  void autoRelease(bool b) { m_is_auto_release = b; }
  bool isAutoRelease() const { return m_is_auto_release; }
  // Every one on and below the effect stops its sounds when it goes. Nothing without an effect.
  static void autoReleaseAll(const Ref<SceneObject>& effect);

  void onFirstFrame() override;
  void onFrame() override;
  void onDestroyed() override;

 private:
  struct PlayingSound {
    int32_t id;
    Ptr<SoundData2D> sound;
  };

  void fireAfterJumpBack(float prev, float t);
  void fire(float from, float until);

  std::vector<KeyEvent> m_keyevent_list;
  std::vector<PlayingSound> m_se_list;
  Ref<zorbe::zobFX> m_zobfx;
  float m_current_time = 0;
  float m_loop_time = 0;
  float m_degress_vol_ratio_overlay = 0;
  bool m_is_paused = false;
  bool m_is_auto_release = false;
};
