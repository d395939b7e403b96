#pragma once

#include "engine/anim/animation_clip.h"
#include "engine/core/component_macros.h"
#include "engine/core/event.h"

namespace engine {

class Panel;

// Moves one value of its object from `from` to `to`. It runs while it is enabled, and disables
// itself when a single run ends.
class Tween : public Component {
 public:
  NAMED_ENUM(Repeat, int8_t, Once, Loop, PingPong);

  float duration = 1;
  float delay = 0;
  Repeat repeat = Repeat::Once;
  Ease ease = Ease::Linear;
  // Otherwise it follows the time scale.
  bool realTime = true;
  Event<> finished;

  // Runs on from where it is, in that direction.
  void play(bool forward = true);
  // Shows the start value, and has the next run begin there.
  void rewind();

  void onFrame() override;

 protected:
  // Shows the value that lies this far from the start to the end.
  virtual void show(float fraction) = 0;
  // A single run from the start; at once when there is no time for it.
  void restart(float seconds);

 private:
  float m_progress = 0;
  float m_waited = 0;
  bool m_isForward = true;
  COMPONENT(Tween, Component, BIND(duration, delay, repeat, ease, realTime));
};

template <class Value>
class ValueTween : public Tween {
 public:
  Value from{};
  Value to{};

  // What the object shows now.
  virtual Value value() const = 0;
  virtual void set_value(Value value) = 0;

  // From the present value.
  void runTo(Value target, float seconds) {
    from = value();
    to = target;
    restart(seconds);
  }

 private:
  void show(float fraction) override {
    set_value(fraction == 1 ? to : from + (to - from) * fraction);
  }

  COMPONENT(ValueTween, Tween, BIND(from, to));
};

// Runs the object's tween of that type, added when it has none, to `target`.
template <class T>
Ref<T> tweenTo(Ref<SceneObject> object, decltype(T::to) target, float seconds) {
  const Ref<T> tween = object->getOrAddComponent<T>();
  tween->runTo(target, seconds);
  return tween;
}

// Of the panel on its object, or else of the first widget on or below it.
class TweenAlpha : public ValueTween<float> {
 public:
  TweenAlpha() { from = to = 1; }
  float value() const override;
  void set_value(float alpha) override;

 private:
  Ref<Panel> fadedPanel() const;
  COMPONENT(TweenAlpha, ValueTween<float>);
};

// Of the first widget on or below its object.
class TweenColor final : public ValueTween<Color> {
 public:
  TweenColor() { from = to = kWhite; }
  Color value() const override;
  void set_value(Color color) override;
  COMPONENT(TweenColor, ValueTween<Color>);
};

class TweenPosition final : public ValueTween<Vec3> {
 public:
  Vec3 value() const override { return object()->localPosition(); }
  void set_value(Vec3 position) override { object()->set_localPosition(position); }
  COMPONENT(TweenPosition, ValueTween<Vec3>);
};

class TweenScale final : public ValueTween<Vec3> {
 public:
  TweenScale() { from = to = Vec3(1); }
  Vec3 value() const override { return object()->localScale(); }
  void set_value(Vec3 scale) override { object()->set_localScale(scale); }
  COMPONENT(TweenScale, ValueTween<Vec3>);
};

}  // namespace engine
