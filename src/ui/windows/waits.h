#pragma once

#include "ui/factory/ui_mgr.h"
#include "ui/windows/cmn_window_base.h"

// What a routine of the screens waits for.
//
//   co_await windowClosed(m_bonus_wnd);
//   const Ref<MemberWindow> members = co_await loadTemplate<MemberWindow>("Result_Window01");
namespace ui {

// Done once the window has closed and its clip has ended, or once it is gone. Made after `Open`, it
// also waits out an opening that a common window has put off.
class WindowClosed {
 public:
  explicit WindowClosed(Ref<WindowBase> window) : m_window(std::move(window)) {}
  bool isDone() const {
    if (!m_window) return true;
    const auto common = m_window.as<cmn::CmnWindowBase>();
    return !m_window->isOpen() && !m_window->isMoving() && !(common && common->isOpenPending());
  }
  void result() const {}

 private:
  Ref<WindowBase> m_window;
};

inline WindowClosed windowClosed(Ref<WindowBase> window) { return WindowClosed(std::move(window)); }

// A template being made: `co_await` gives its component, or nothing when the template could not be
// made or lacks the component (which destroys the instance). `prepare` sees the component as soon
// as it is made, before any frame shows it.
template <class T>
class TemplateLoad {
  struct State {
    bool done = false;
    Ref<T> made;
  };

 public:
  using Prepare = Callback<void(Ref<T>)>;

  TemplateLoad(std::string_view asset_name, const Placement& placement, Ref<Object> owner,
               Prepare prepare = {})
      : m_state(std::make_shared<State>()) {
    UIMgr::create2DAsync(
        asset_name, placement,
        [state = m_state, name = std::string(asset_name), prepare](Ref<SceneObject> obj) {
          state->made = UIMgr::componentOf<T>(obj, name);
          state->done = true;
          if (state->made) prepare(state->made);
        },
        owner);
  }

  bool isDone() const { return m_state->done; }
  Ref<T> result() const { return m_state->made; }

 private:
  std::shared_ptr<State> m_state;
};

// Begins now. With an owner, nothing is made once the owner is gone.
template <class T>
TemplateLoad<T> loadTemplate(std::string_view asset_name,
                             Placement placement = {Global::ANCHOR::C, Global::LAYER::N},
                             Ref<Object> owner = {},
                             typename TemplateLoad<T>::Prepare prepare = {}) {
  return TemplateLoad<T>(asset_name, placement, std::move(owner), std::move(prepare));
}

}  // namespace ui
