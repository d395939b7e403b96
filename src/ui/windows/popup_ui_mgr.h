#pragma once

#include "shared/singleton/singleton.h"
#include "ui/windows/window_lane.h"

enum class PopupUIKind { NORMAL, ERROR };

// Shows result and notice windows that screens have made ahead of time, one after another.
class PopupUIMgr : public TSingleton<PopupUIMgr>, public WindowLanes<PopupUIKind, 2> {
 public:
  using KIND = PopupUIKind;

  void update() { updatepopup(); }
  // One is waiting; those that are shown do not count.
  bool isCreatedPopup() const { return hasWaiting(); }
};
