#pragma once

#include "shared/singleton/ozm_component.h"

class LAppModel;

// Catches the touches that hit nothing in front of it, over the whole screen. Its object needs a
// box collider. Positions are screen pixels.
class LAppInputForWidgets : public OZMComponent {
 public:
  Event<Vec3> OnPressTouch;
  Event<Vec3> OnReleaseTouch;
  Event<Vec3> OnMoveTouch;

  void Clear();
  void onFirstFrame() override;

 private:
  void OnPress(bool is_pressed);
  void OnDrag();

  COMPONENT(LAppInputForWidgets, OZMComponent, HANDLERS(OnPress, OnDrag));
};

// Turns touches into a puppet's gaze, taps and flicks, and the device's motion into its tilt and
// shakes. Positions are screen pixels.
class LAppView {
 public:
  explicit LAppView(Ref<LAppModel> model) : m_model(model) {}

  void touchDown(Vec2 position, size_t touch_count);
  void drag(Vec2 position, size_t touch_count);
  void touchUp(Vec2 position);
  void update(Vec3 acceleration);

 private:
  void lookAt(Vec2 position);

  Ref<LAppModel> m_model;
  // Where the finger landed, while it may still make a tap or a flick.
  std::optional<Vec2> m_touch_start;
  Vec2 m_gaze_target;
  Vec2 m_gaze;
  std::optional<Vec3> m_last_acceleration;
  Vec3 m_tilt;
  float m_shaking = 0;
};
