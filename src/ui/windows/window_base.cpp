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
  if (m_motion == Motion::Opening) preOpenCallback();
  if (m_motion == Motion::Opening) playClip(InAnimationName());
}

void WindowBase::Close() {
  if (!isOpen()) return;
  OnPreClose();
  m_is_open = false;
  lowerWall();
  if (begin(Motion::Closing) == Motion::Opening && m_guards_motion) postOpenCallback();
  if (m_motion == Motion::Closing) preCloseCallback();
  if (m_motion == Motion::Closing) playClip(OutAnimationName());
}

// Returns the motion that it cuts short. Any callback that follows may begin another.
WindowBase::Motion WindowBase::begin(Motion motion) {
  m_clip_wait.stop();
  return std::exchange(m_motion, motion);
}

void WindowBase::playClip(std::string_view clip) {
  const Ref<Animation> animation = getComponent<Animation>();
  if (clip.empty() || !animation || !object()->activeInHierarchy() || !animation->replay(clip)) {
    return finish();
  }
  m_clip_wait = startRoutine(finishAfterClip());
}

Routine WindowBase::finishAfterClip() {
  co_await until([&] { return !getComponent<Animation>()->isPlaying(); });
  finish();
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
  UiHost::back_key += bind(this, &WindowBase::NotifyBack);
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
