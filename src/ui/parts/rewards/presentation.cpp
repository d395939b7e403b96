/*
 * Gives the celebrations their tap catcher and clip control. The catcher loads asynchronously and
 * is reported through `onTouchScreenLoaded`; it belongs to this object and is destroyed with it.
 */
#include "ui/parts/rewards/presentation.h"

#include "engine/anim/animation.h"
#include "ui/factory/ui_mgr.h"
#include "ui/touch/touch_screen.h"

namespace ui::cmn {

void Presentation::createTouchScreen() {
  const auto adopt = [this](Ref<SceneObject> obj) {
    // An object without the TouchScreen component counts as not loaded.
    m_touch_screen = obj ? obj->getComponent<common::TouchScreen>() : nullptr;
    onTouchScreenLoaded(hasTouchScreen());
  };
  UIMgr::create2DAsync("Cmn_TouchScreen", Global::ANCHOR::RB, Global::LAYER::N, bind(this, adopt),
                       this);
}

void Presentation::showTouchScreen() {
  if (m_touch_screen) m_touch_screen->show();
}

bool Presentation::isTouchScreenShown() const {
  // Also false without a catcher, so a step that waits for the tap ends instead of hanging.
  return m_touch_screen && m_touch_screen->is_touch_screen();
}

bool Presentation::playClip(std::string_view name) {
  const Ref<Animation> animation = getComponent<Animation>();
  animation->stop();
  const bool is_started = animation->replay(name);
  // Applies the clip's first pose now, so the old one does not linger until the animation is next
  // stepped.
  animation->sample();
  return is_started;
}

bool Presentation::isAnimationEnd() const { return !getComponent<Animation>()->isPlaying(); }

void Presentation::onDestroyed() {
  if (m_touch_screen) destroy(m_touch_screen->object());
  OZMComponent::onDestroyed();
}

}  // namespace ui::cmn
