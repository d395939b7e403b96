#pragma once

#include "engine/anim/animation_clip.h"
#include "engine/prelude.h"

// The time keeper of a component that tweens something. In a template:
//
//   <Set field="m_tween" tween_time="1.5" play_mode="PLAY_PINGPONG"/>
class TweenBase {
 public:
  NAMED_ENUM(PLAY_MODE, int32_t, PLAY_ONCE, PLAY_LOOP, PLAY_PINGPONG);
  NAMED_ENUM(INTERPOLATE_MODE, int32_t, INTERPOLATE_LINER, INTERPOLATE_ANIM_CURVE);
  using SwapFromToFunc = Action;

  float tween_time = 0;
  PLAY_MODE play_mode = PLAY_MODE::PLAY_ONCE;
  INTERPOLATE_MODE interpolate_mode = INTERPOLATE_MODE::INTERPOLATE_LINER;
  bool is_pause = false;

  float current_time() const { return m_current_time; }
  // Stops at the end, or wraps as often as needed.
  void set_current_time(float value);
  void update(float t);
  // Runs at every turn of a ping-pong.
  void setSwapFromToFunc(SwapFromToFunc func) { m_swapfromto_func = std::move(func); }

  float getPer() const { return isValid() ? m_current_time / tween_time : 0; }
  bool isValid() const { return tween_time > 0; }
  bool isLoop() const { return play_mode == PLAY_MODE::PLAY_LOOP || isPingPong(); }
  bool isPingPong() const { return play_mode == PLAY_MODE::PLAY_PINGPONG; }
  bool isEnd() const { return !isLoop() && m_current_time >= tween_time; }
  bool isPause() const { return is_pause; }

  FIELDS(tween_time, play_mode, interpolate_mode, is_pause, m_current_time);

 private:
  void skipWholePeriods();

  float m_current_time = 0;
  SwapFromToFunc m_swapfromto_func;
};

// Reshapes a tween's progress. A template gives the name of an ease ("Smooth"), or an <Item> with
// `time`, `value` and `ease` for each key.
struct EasingCurve {
  struct Key {
    float time = 0;
    float value = 0;
    Ease ease = Ease::Linear;
    FIELDS(time, value, ease);
  };
  std::vector<Key> keys;

  // With fewer than two keys, the progress as it is.
  float apply(float progress) const;
};

namespace engine {
ENGINE_FIELD_CODEC(EasingCurve);
}
