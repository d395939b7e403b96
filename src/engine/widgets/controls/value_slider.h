#pragma once

#include "engine/core/component_macros.h"
#include "engine/core/event.h"

namespace engine {

// A value from 0 to 1, set by touching a horizontal track that is centred on its object. It needs a
// collider there.
class ValueSlider : public Component {
 public:
  // Of the track, in the object's own units.
  float length = 300;
  // A widget with a left pivot at the track's left end, stretched up to the value.
  Ref<SceneObject> fill;
  Ref<SceneObject> thumb;
  // Each change goes to this handler of `eventReceiver`, or else of its own object.
  Ref<SceneObject> eventReceiver;
  std::string functionName = "OnSliderChange";
  Event<float> changed;

  float value() const { return m_value; }
  void set_value(float value);

  void onCreate() override { showValue(); }

 private:
  void OnPress(bool isDown);
  void OnDrag() { followFinger(); }
  void followFinger();
  void showValue();

  float m_value = 1;
  COMPONENT(ValueSlider, Component, BIND_OPTIONAL(fill, thumb, eventReceiver),
            BIND(length, functionName, m_value), HANDLERS(OnPress, OnDrag));
};

}  // namespace engine
