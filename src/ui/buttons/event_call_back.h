#pragma once

#include "engine/input/relays.h"
#include "shared/singleton/ozm_component.h"

namespace ui::common {

// Calls back with its object on one of its pointer notices, or on every press anywhere.
class EventCallBack : public OZMComponent {
 public:
  using callback = Callback<void(Ref<SceneObject>)>;

  void setCallback(callback cb) { m_cb = std::move(cb); }
  bool isValid() const { return static_cast<bool>(m_cb); }
  // A press anywhere counts, whatever covers the object.
  void setTouchScreen(bool b) { m_is_touchscreen = b; }
  void setUIButtonMessage(ButtonMessage::Trigger trigger);

  void onEventCallBack() { m_cb(object()); }

  void onFrame() override;

 private:
  callback m_cb;
  bool m_is_touchscreen = false;
  COMPONENT(EventCallBack, OZMComponent, BIND(m_is_touchscreen), HANDLERS(onEventCallBack));
};

}  // namespace ui::common
