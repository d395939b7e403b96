#pragma once

#include "engine/prelude.h"

// Whether a lane's window has still to close. One that waits for its pictures is inactive too, but
// has not had its turn.
bool holdsLane(Ref<SceneObject> obj);
// Opens the common window on the object unless it is open, and otherwise shows the object.
void openWindow(Ref<SceneObject> obj);

// What a manager with `Count` lanes offers, each lane named by the manager's own `KIND`: each lane
// shows its windows one after another, the next one when the shown one is inactive or gone. All but
// `initialize` do nothing before it.
template <size_t Count>
class WindowLanes {
 public:
  // A window waiting in a lane, or the one that a lane shows.
  struct PopupUI {
    Ref<SceneObject> obj;
    // The lane destroys the window when it is done with it, and when it is cleared.
    bool is_autodelete = false;
  };

  virtual ~WindowLanes() = default;

  bool initialize() {
    for (size_t lane = 0; lane < Count; ++lane) clearLane(lane);
    m_popupui_lists = {};
    return m_initialized = true;
  }
  template <class Kind>
  requires std::is_enum_v<Kind>
  void add(Ref<SceneObject> popupui_obj, Kind kind, bool is_autodelete) {
    if (m_initialized) m_popupui_lists.at(toInt(kind)).push_back({popupui_obj, is_autodelete});
  }
  template <class Kind>
  requires std::is_enum_v<Kind>
  void clear(Kind kind) { clearLane(toInt(kind)); }
  void clearAll() {
    for (size_t lane = 0; lane < Count; ++lane) clearLane(lane);
  }
  // Takes a waiting window out of its lane; the shown ones stay in theirs. With `is_delete` the
  // object is destroyed wherever it is.
  void deleteUI(Ref<SceneObject> obj, bool is_delete) {
    if (!m_initialized) return;
    for (std::deque<PopupUI>& waiting : m_popupui_lists) {
      const auto found = std::ranges::find(waiting, obj, &PopupUI::obj);
      if (found != waiting.end()) waiting.erase(found);
    }
    if (is_delete && obj) destroy(obj);
  }

 protected:
  void updatepopup() {
    if (!m_initialized) return;
    for (size_t lane = 0; lane < Count; ++lane) updateLane(lane);
  }
  bool hasWaiting() const {
    return std::ranges::any_of(m_popupui_lists,
                               [](const auto& waiting) { return !waiting.empty(); });
  }
  // Shows a window whose turn has come.
  virtual void _open(Ref<SceneObject> obj) { openWindow(obj); }

 private:
  void clearLane(size_t lane) {
    if (!m_initialized) return;
    for (const PopupUI& entry : std::exchange(m_popupui_lists.at(lane), {})) drop(entry);
    drop(std::exchange(m_popupuis.at(lane), {}));
  }
  static void drop(const PopupUI& entry) {
    if (entry.is_autodelete) destroy(entry.obj);
  }

  void updateLane(size_t lane) {
    PopupUI& shown = m_popupuis.at(lane);
    if (holdsLane(shown.obj)) return;
    drop(std::exchange(shown, {}));
    std::deque<PopupUI>& waiting = m_popupui_lists.at(lane);
    if (waiting.empty()) return;
    shown = waiting.front();
    waiting.pop_front();
    _open(shown.obj);
  }

  bool m_initialized = false;
  // Those waiting in each lane, in the order they came.
  std::array<std::deque<PopupUI>, Count> m_popupui_lists;
  // The one each lane shows.
  std::array<PopupUI, Count> m_popupuis;
};
