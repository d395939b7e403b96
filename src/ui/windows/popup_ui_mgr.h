#pragma once

#include "shared/singleton/singleton.h"
#include "ui/windows/window_lane.h"

// Shows result and notice windows that screens have made ahead of time, one after another.
class PopupUIMgr : public TSingleton<PopupUIMgr>, public WindowLanes<2> {
 public:
  // The lanes; the last names their number.
  enum class KIND { NORMAL, ERROR, sizeof_KIND };

  void update() { updatepopup(); }
  // One is waiting; those that are shown do not count.
  bool isCreatedPopup() const { return hasWaiting(); }
};

static_assert(toInt(PopupUIMgr::KIND::sizeof_KIND) == 2);
