#include "ui/windows/window_base.h"

#include "engine/anim/animation.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/ui_host.h"

REGISTER_COMPONENT(ui::WindowBase);
REGISTER_COMPONENT(::WindowBase);

namespace ui {

bool WindowBase::Initialize() {
  if (isInitialized) return true;
  m_is_open = false;
  isInitialized = DoInitialize();
  return isInitialized;
}

void WindowBase::Open() {
  if (isOpen()) return;
  OnPreOpen();
  // First, as a window that has never been active initialises now.
  object()->setActive(true);
  m_is_open = true;
  if (m_guards_motion) ScreenEffectMgr::Instance()->createWall();
  if (begin(Motion::Opening) == Motion::Closing && m_guards_motion) postCloseCallback();
  if (m_motion != Motion::Opening) return;
  preOpenCallback();
  if (m_motion == Motion::Opening) playClip(InAnimationName(), PlayOpenAnimation(), OPEN_ROUTINE);
}

void WindowBase::Close() {
  if (!isOpen()) return;
  OnPreClose();
  m_is_open = false;
  if (begin(Motion::Closing) == Motion::Opening && m_guards_motion) postOpenCallback();
  // Not when that callback has opened it again.
  if (m_motion != Motion::Closing) return;
  lowerWall();
  preCloseCallback();
  if (m_motion == Motion::Closing) {
    playClip(OutAnimationName(), PlayCloseAnimation(), CLOSE_ROUTINE);
  }
}

// Stops the routine of the motion that it cuts short, and returns that motion. Any callback that
// follows may begin another.
WindowBase::Motion WindowBase::begin(Motion motion) {
  stopRoutine(OPEN_ROUTINE);
  stopRoutine(CLOSE_ROUTINE);
  return std::exchange(m_motion, motion);
}

// Without the clip, or where no routine would be stepped, it ends within the call.
void WindowBase::playClip(std::string_view clip, Routine wait, std::string_view name) {
  const Ref<Animation> animation = getComponent<Animation>();
  if (clip.empty() || !animation || !object()->activeInHierarchy() || !animation->replay(clip)) {
    return finish();
  }
  startRoutine(std::move(wait), name);
}

Routine WindowBase::PlayOpenAnimation() {
  co_await clipEnded();
  finish();
}

Routine WindowBase::PlayCloseAnimation() {
  co_await clipEnded();
  finish();
}

// The window without a wall looks at once whether its clip still plays.
Routine WindowBase::clipEnded() {
  if (m_guards_motion) co_await nextFrame();
  co_await until([&] { return !getComponent<Animation>()->isPlaying(); });
}

void WindowBase::finish() {
  if (std::exchange(m_motion, Motion::None) == Motion::Opening) {
    lowerWall();
    postOpenCallback();
    OnOpened();
  } else {
    object()->setActive(false);
    postCloseCallback();
    OnClosed();
  }
}

void WindowBase::lowerWall() const {
  const Ref<ScreenEffectMgr> effects = ScreenEffectMgr::getInstance();
  if (effects && m_guards_motion) effects->clearCreateWall();
}

bool WindowBase::OnNotifyBack() {
  if (!isOpen()) return false;
  DoNotifyBack();
  backKeyCallback();
  // Not a subclass's `Close`: one that wants its own hooks calls it from `DoNotifyBack`.
  if (isBackButtonAutoClose) WindowBase::Close();
  return true;
}

void WindowBase::OnSceneChange() {
  destroy(object());
  lowerWall();
}

void WindowBase::onCreate() {
  UiHost::back_key += bind(this, &WindowBase::OnNotifyBack);
  UiHost::scene_change_started += bind(this, &WindowBase::OnSceneChange);
  Initialize();
}

// Hidden or destroyed while it opens, it would leave its wall up for good.
void WindowBase::onDisabled() {
  if (std::exchange(m_motion, Motion::None) == Motion::Opening) lowerWall();
}

void WindowBase::onDestroyed() {
  UiHost::back_key.removeAll(this);
  UiHost::scene_change_started.removeAll(this);
  DoDestroy();
  destoroyCallback();
  OZMComponent::onDestroyed();
}

}  // namespace ui
