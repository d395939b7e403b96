/*
 * Tells a lane whether its window still occupies it, and brings up the next one.
 */
#include "ui/windows/window_lane.h"

#include "ui/windows/cmn_window_base.h"

bool holdsLane(Ref<SceneObject> obj) {
  if (!obj) return false;
  if (obj->activeSelf()) return true;
  const auto window = obj->getComponent<ui::cmn::CmnWindowBase>();
  // Otherwise the lane would drop a window that is still loading.
  return window && window->isOpenPending();
}

void openWindow(Ref<SceneObject> obj) {
  if (!obj) return;
  if (const auto window = obj->getComponent<ui::cmn::CmnWindowBase>()) {
    if (!window->isOpen()) window->Open();
  } else if (!obj->activeSelf()) {
    obj->setActive(true);
  }
}
