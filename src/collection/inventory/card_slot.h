#pragma once

#include "shared/singleton/ozm_component.h"

namespace ui::card {

// A touch area with an index that reports taps and long presses: a press held still for 0.3 s.
class CardSlot : public OZMComponent {
 public:
  void OnClickSlot(Ref<SceneObject> /*button*/) { m_click_callback(m_index); }
  void OnPressSlot(Ref<SceneObject> button);
  void OnReleaseSlot(Ref<SceneObject> /*button*/) { m_is_pressed = false; }
  void onFrame() override;

 private:
  int32_t m_index = 0;
  bool m_is_pressed = false;
  Vec3 m_press_pos{};

 public:
  Event<int32_t> m_click_callback;
  Event<int32_t> m_long_press_callback;

 private:
  COMPONENT(CardSlot, OZMComponent, BIND(m_index),
            HANDLERS(OnClickSlot, OnPressSlot, OnReleaseSlot));
};

}  // namespace ui::card
