#pragma once

#include "engine/anim/animation.h"
#include "ui/looks/uv_animator.h"

// Speeds up, slows down or freezes the clips and UV animations that are at and below its object on
// its first frame.
class AnimationRateControl : public OZMComponent {
 public:
  NAMED_ENUM(UPDATE_TYPE, int32_t, Change, None);

  // Takes a second when `sec` is not positive. The callback is dropped when the rate is the present
  // one, and before the first frame, when this only sets the rate to start with.
  void ChangeRate(float rate, float sec, Action callback = {});
  void ChangeUpdate(UPDATE_TYPE type) { updateType = type; }
  void UpdateRate(float rate);
  // Whether `ChangeRate(rate)` would move the rate, and so call its callback.
  bool changesTo(float rate) const { return is_start && rate != update_rate; }
  bool CheckDisable(Ref<SceneObject> obj) const {
    return std::ranges::count(disableChangeList, obj) > 0;
  }

  void onCreate() override;
  void onFirstFrame() override;
  void onFrame() override;
  void onDestroyed() override;

 private:
  using UpdateFunction = void (AnimationRateControl::*)();

  // Each with its own pace.
  struct AnimationInfo {
    Ref<AnimationState> state;
    float speed;
  };
  struct UVAnimatorInfo {
    Ref<UVAnimator::Anim> anim;
    float tween_time;
  };

  // Once a frame while a change runs. It arrives in the frame whose step reaches the target,
  // counting the step's start and not its end.
  void UpdateChange();

  UPDATE_TYPE updateType = UPDATE_TYPE::Change;
  // What runs each frame, by update type; `None` has nothing.
  std::array<UpdateFunction, 1> updateFunctions{};
  std::vector<AnimationInfo> animationList;
  std::vector<UVAnimatorInfo> uvAnimatorList;
  // Objects whose animations are left alone.
  std::vector<Ref<SceneObject>> disableChangeList;
  bool is_start = false;
  float start_rate = 1;
  float update_rate = -1;
  float change_rate = 1;
  // Signed, per second of game time.
  float rate_per_sec = 0;
  Action end_callback;
  COMPONENT(AnimationRateControl, OZMComponent, BIND(disableChangeList, start_rate));
};

// Starts the idle clip whenever its player has stopped.
class AnimationController : public OZMComponent {
 public:
  void onFrame() override;

 private:
  Ref<Animation> m_anim;
  std::string m_idle_name;

 public:
  bool isIdlePlay = true;

 private:
  COMPONENT(AnimationController, OZMComponent, BIND_OPTIONAL(m_anim), BIND(m_idle_name));
};

// Turns a model towards its target, and back to where it faced when it was made.
class ModelRotateControl : public Component {
 public:
  NAMED_ENUM(UPDATE_TYPE, int32_t, rotate, none);

  // To a rotation in the world; at once when `sec` is not positive.
  void ChangeRotate(Quat q_end, float sec);
  void ChangeRotateFront(float sec) { ChangeRotate(forward_front, sec); }
  // `none` holds a turn where it is, and `rotate` takes it up again.
  void ChangeUpdate(UPDATE_TYPE type) { update_type = type; }
  // One frame of the turn.
  void UpdateRotate();

  void onCreate() override { forward_front = lookRotation(object()->forward()); }
  void onFirstFrame() override;
  void onFrame() override;

 private:
  using UpdateFunction = void (ModelRotateControl::*)();
  using UpdateFunctions = std::array<UpdateFunction, 1>;

  UpdateFunctions& updateFunctions() { return m_updateFunctions; }

  UPDATE_TYPE update_type = UPDATE_TYPE::none;
  // The step of each update type but `none`; filled on the first frame.
  UpdateFunctions m_updateFunctions{};
  Quat forward_front;
  Quat forward_start;
  Quat forward_end;
  float rotate_sec = 0;
  float update_time = 0;
  COMPONENT(ModelRotateControl, Component);
};
