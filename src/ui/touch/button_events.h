#pragma once

#include "shared/singleton/ozm_component.h"

namespace ui::common {

// Plays a sound, starts an effect and sends messages when its object is touched.
class ButtonEvents : public OZMComponent {
 public:
  static constexpr int32_t kNoSound = -1;

  struct Notify {
    Ref<SceneObject> target;
    std::string func_name;
    FIELDS(target, func_name);
  };
  struct EventData {
    int32_t se_id = kNoSound;
    float se_vol = 1;
    std::string fx_name;
    std::vector<Notify> notify_list;
    FIELDS(se_id, se_vol, fx_name, notify_list);
  };

  EventData click_evt;
  EventData mouseover_evt;
  EventData mouseout_evt;
  EventData press_evt;
  EventData release_evt;
  EventData doubleclick_evt;

  // From here on the button's notices reach it, also while it is disabled.
  void onFirstFrame() override { m_is_set_up = true; }
  virtual void onClick() { onEvent(click_evt); }
  virtual void onMouseOver() { onEvent(mouseover_evt); }
  virtual void onMouseOut() { onEvent(mouseout_evt); }
  virtual void onPress() { onEvent(press_evt); }
  virtual void onRelease() { onEvent(release_evt); }
  virtual void onDoubleClick() { onEvent(doubleclick_evt); }

 protected:
  virtual void onEvent(const EventData& event);
  virtual void notifyEvent(const Notify& notify);

 private:
  // It takes the notices itself: relays would call like-named handlers of its neighbours too.
  void OnHover(bool is_over) {
    whenSetUp(is_over ? &ButtonEvents::onMouseOver : &ButtonEvents::onMouseOut);
  }
  void OnPress(bool is_down) {
    whenSetUp(is_down ? &ButtonEvents::onPress : &ButtonEvents::onRelease);
  }
  void OnClick() { whenSetUp(&ButtonEvents::onClick); }
  void OnDoubleClick() { whenSetUp(&ButtonEvents::onDoubleClick); }
  void whenSetUp(void (ButtonEvents::*notice)());

  bool m_is_set_up = false;

  COMPONENT(ButtonEvents, OZMComponent,
            BIND(click_evt, mouseover_evt, mouseout_evt, press_evt, release_evt, doubleclick_evt),
            HANDLERS(OnHover, OnPress, OnClick, OnDoubleClick));
};

}  // namespace ui::common

// Sends a message, with its own object as the argument, once that has been held for `holdtime`.
class UIHoldButtonMessage : public Component {
 public:
  // With `OnRelease` the message waits until the finger lets go.
  NAMED_ENUM(Trigger, int32_t, OnMouseOver, OnPress, OnRelease);

  // Without one, its own object.
  Ref<SceneObject> target;
  std::string functionName;
  Trigger trigger = Trigger::OnPress;
  bool includeChildren = false;
  float holdtime = 0;

  void onFirstFrame() override;
  void onFrame() override;
  void onDisabled() override { cancel(); }

 private:
  void OnHover(bool is_over);
  void OnPress(bool is_down);
  void OnDrag(Vec2 delta);
  void beginHold(bool is_armed);
  void cancel();
  void send();

  bool mIsHolding = false;
  bool mIsSend = false;
  double mPresstime = 0;
  float mHoldtime_ct = 0;
  COMPONENT(UIHoldButtonMessage, Component, BIND_OPTIONAL(target),
            BIND(functionName, trigger, includeChildren, holdtime),
            HANDLERS(OnHover, OnPress, OnDrag));
};

// Calls back when its object is destroyed.
class EventCall : public OZMComponent {
 public:
  enum EVENT : int32_t { DESTROY, sizeof_EVENT };

  // Both ignore an unknown event.
  void set(int32_t evt, Action cb);
  void call(int32_t evt);

  void onDestroyed() override;

 private:
  std::array<Action, sizeof_EVENT> callbacks;
};
