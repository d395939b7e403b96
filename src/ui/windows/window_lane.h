#pragma once

#include "engine/prelude.h"

// Shows windows one after another: the next opens when the shown one is inactive or gone.
class WindowLane {
 public:
  // With `is_autodelete` the lane destroys the window when it is done with it.
  void add(Ref<SceneObject> obj, bool is_autodelete) { m_waiting.push_back({obj, is_autodelete}); }
  // Only from among the waiting ones.
  void remove(Ref<SceneObject> obj, bool is_delete);
  void clear();
  void update();
  bool hasWaiting() const { return !m_waiting.empty(); }

 private:
  struct PopupUI {
    Ref<SceneObject> obj;
    bool is_autodelete = false;
  };

  std::deque<PopupUI> m_waiting;
  PopupUI m_shown;
};

// What a manager with a lane for each `Kind` offers. All but `initialize` do nothing before it.
template <class Kind, size_t Count>
class WindowLanes {
 public:
  bool initialize() {
    for (WindowLane& lane : m_lanes) lane.clear();
    return m_initialized = true;
  }
  void add(Ref<SceneObject> popupui_obj, Kind kind, bool is_autodelete) {
    if (m_initialized) m_lanes.at(toInt(kind)).add(popupui_obj, is_autodelete);
  }
  void clear(Kind kind) { m_lanes.at(toInt(kind)).clear(); }
  void clearAll() { std::ranges::for_each(m_lanes, &WindowLane::clear); }
  // Takes a waiting window out of its lane.
  void deleteUI(Ref<SceneObject> obj, bool is_delete) {
    for (WindowLane& lane : m_lanes) lane.remove(obj, is_delete);
  }

 protected:
  void updatepopup() { std::ranges::for_each(m_lanes, &WindowLane::update); }
  bool hasWaiting() const { return std::ranges::any_of(m_lanes, &WindowLane::hasWaiting); }

 private:
  std::array<WindowLane, Count> m_lanes;
  bool m_initialized = false;
};
