#pragma once

#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"

// What holds the screen's touches while a window is made for its first use: the creation wall,
// which blocks everything, or the plain wall, which leaves the windows already open to the touch.
enum class LoadingWall { Creation, Plain };

// A screen's own window: made behind a wall when it is first needed, then used again, and
// destroyed with the screen. The wall comes down when the template arrives, whether or not it
// holds the window.
//
//   LazyWindow<DiscardWindow> m_discard{"Cmn_WindowDiscard"};
//   m_discard.use(bind(this, [this](Ref<DiscardWindow> window) { window->show(m_item_name); }));
template <class T>
class LazyWindow final : public Object {
 public:
  using User = Callback<void(Ref<T>)>;

  explicit LazyWindow(std::string template_name,
                      Placement placement = {Global::ANCHOR::C, Global::LAYER::N},
                      LoadingWall wall = LoadingWall::Creation)
      : m_template_name(std::move(template_name)), m_placement(placement), m_wall(wall) {}
  LazyWindow(const LazyWindow&) = delete;
  ~LazyWindow() override {
    endLoading();
    if (m_window) destroy(m_window->object());
  }

  // Raised once for each new window, before it is first used: the place to subscribe to its events.
  Event<Ref<T>> created;

  // Calls `user` with the window, now or when it has been made; never, when that fails. A new
  // window is inactive.
  void use(User user) {
    if (m_window) return user(m_window);
    m_user = std::move(user);
    if (std::exchange(m_is_loading, true)) return;
    raiseWall();
    load();
  }
  // Starts making the window ahead of its first use, without holding the screen's touches; a use
  // that comes before it has arrived waits for it.
  void prepare() {
    if (m_window || std::exchange(m_is_loading, true)) return;
    load();
  }
  void open() {
    use([](Ref<T> window) { window->Open(); });
  }
  // Destroys the window and forgets it; a later use makes a new one.
  void reset() {
    endLoading();
    m_user = nullptr;
    if (m_window) destroy(m_window->object());
    m_window = nullptr;
  }

  // Nothing until it has been made.
  Ref<T> get() const { return m_window; }

 private:
  void adopt(Ref<SceneObject> obj) {
    endLoading();
    m_window = UIMgr::componentOf<T>(obj, m_template_name);
    if (!m_window) return;
    obj->setActive(false);
    created(m_window);
    m_user.take()(m_window);
  }

  void load() {
    UIMgr::create2DAsync(m_template_name, m_placement, bind(this, &LazyWindow::adopt), this);
  }

  void raiseWall() {
    const Ref<ScreenEffectMgr> effects = ScreenEffectMgr::Instance();
    if (m_wall == LoadingWall::Plain) {
      effects->wall();
    } else {
      effects->createWall();
    }
    m_is_walled = true;
  }

  void endLoading() {
    m_is_loading = false;
    const Ref<ScreenEffectMgr> effects = ScreenEffectMgr::getInstance();
    if (!std::exchange(m_is_walled, false) || !effects) return;
    if (m_wall == LoadingWall::Plain) {
      effects->clearWall();
    } else {
      effects->clearCreateWall();
    }
  }

  std::string m_template_name;
  Placement m_placement;
  LoadingWall m_wall;
  Ref<T> m_window;
  User m_user;
  bool m_is_loading = false;
  bool m_is_walled = false;
};
