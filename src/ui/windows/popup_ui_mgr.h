#pragma once

#include "shared/singleton/singleton.h"
#include "ui/windows/window_lane.h"

// The lanes; the last names their number.
enum class PopupUIKind { NORMAL, ERROR, sizeof_KIND };

// Shows result and notice windows that screens have made ahead of time, one after another.
class PopupUIMgr : public TSingleton<PopupUIMgr>,
                   public WindowLanes<PopupUIKind, toInt(PopupUIKind::sizeof_KIND)> {
 public:
  using KIND = PopupUIKind;

  void update() { updatepopup(); }
  // One is waiting; those that are shown do not count.
  bool isCreatedPopup() const { return hasWaiting(); }
};
