#pragma once

#include "engine/core/component_macros.h"
#include "engine/core/event.h"

namespace engine {

// Turns one pointer notice of its object into a message to another object, which gets the touched
// object as its argument. Silent while disabled.
class ButtonMessage : public Component {
 public:
  NAMED_ENUM(Trigger, int8_t, OnClick, OnMouseOver, OnMouseOut, OnPress, OnRelease, OnDoubleClick);

  // Adds a relay to `source`.
  static Ref<ButtonMessage> add(Ref<SceneObject> source, Trigger trigger, Ref<SceneObject> target,
                                std::string_view functionName);

  // Without one, its own object.
  Ref<SceneObject> target;
  std::string functionName;
  Trigger trigger = Trigger::OnClick;
  bool includeChildren = false;

 private:
  void OnHover(bool isOver) { relay(isOver ? Trigger::OnMouseOver : Trigger::OnMouseOut); }
  void OnPress(bool isDown) { relay(isDown ? Trigger::OnPress : Trigger::OnRelease); }
  void OnClick() { relay(Trigger::OnClick); }
  void OnDoubleClick() { relay(Trigger::OnDoubleClick); }
  void relay(Trigger notice);

  COMPONENT(ButtonMessage, Component, BIND_OPTIONAL(target),
            BIND(functionName, trigger, includeChildren),
            HANDLERS(OnHover, OnPress, OnClick, OnDoubleClick));
};

// The pointer notices of its object as events, for code that wires them itself:
//
//   PointerEvents::of(icon)->clicked += bind(this, &Shelf::OnIcon);
class PointerEvents : public Component {
 public:
  // Adds one when the object has none.
  static Ref<PointerEvents> of(Ref<SceneObject> object);

  Event<bool> hovered;
  Event<bool> pressed;
  Event<Vec2> dragged;
  Event<> clicked;
  Event<> doubleClicked;

 private:
  void OnHover(bool isOver) { hovered(isOver); }
  void OnPress(bool isDown) { pressed(isDown); }
  void OnDrag(Vec2 step) { dragged(step); }
  void OnClick() { clicked(); }
  void OnDoubleClick() { doubleClicked(); }

  COMPONENT(PointerEvents, Component, HANDLERS(OnHover, OnPress, OnDrag, OnClick, OnDoubleClick));
};

}  // namespace engine
