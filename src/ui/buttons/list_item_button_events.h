#pragma once

#include "ui/lists/ctrl_clip.h"
#include "ui/touch/button_events.h"

namespace ui::common {

// The events of a button inside a list, which hears of the touch too and so can scroll.
class ListItemButtonEvents : public ButtonEvents {
 public:
  Ref<CtrlClip> m_parent;

  void onMouseOver() override;
  void onMouseOut() override;
  void onPress() override;
  void onRelease() override;

  COMPONENT(ListItemButtonEvents, ButtonEvents, BIND_OPTIONAL(m_parent));
};

}  // namespace ui::common
