#include "ui/windows/window_lane.h"

#include "ui/windows/cmn_window_base.h"

namespace {

// A window that waits for its pictures is inactive too, but has not had its turn.
bool holdsLane(Ref<SceneObject> obj) {
  if (!obj) return false;
  if (obj->activeSelf()) return true;
  const auto window = obj->getComponent<ui::cmn::CmnWindowBase>();
  return window && window->isOpenPending();
}

void open(Ref<SceneObject> obj) {
  if (!obj) return;
  if (const auto window = obj->getComponent<ui::WindowBase>()) return window->Open();
  obj->setActive(true);
}

}  // namespace

void WindowLane::remove(Ref<SceneObject> obj, bool is_delete) {
  const auto found = std::ranges::find(m_waiting, obj, &PopupUI::obj);
  if (found == m_waiting.end()) return;
  m_waiting.erase(found);
  if (is_delete) destroy(obj);
}

void WindowLane::clear() {
  m_waiting.push_back(std::exchange(m_shown, {}));
  for (const PopupUI& entry : std::exchange(m_waiting, {})) {
    if (entry.is_autodelete) destroy(entry.obj);
  }
}

void WindowLane::update() {
  if (holdsLane(m_shown.obj)) return;
  if (m_shown.is_autodelete) destroy(m_shown.obj);
  m_shown = {};
  if (m_waiting.empty()) return;
  m_shown = m_waiting.front();
  m_waiting.pop_front();
  open(m_shown.obj);
}
