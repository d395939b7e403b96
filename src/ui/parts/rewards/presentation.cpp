#include "ui/parts/rewards/presentation.h"

#include "engine/anim/animation.h"
#include "ui/factory/ui_mgr.h"
#include "ui/touch/touch_screen.h"

namespace ui::cmn {

bool Presentation::play() { return m_is_play_start = isValid(); }

void Presentation::loadTouchScreen() {
  m_step = m_touch_screen ? STEP::INIT_END : STEP::INIT;
  if (m_touch_screen) return;
  const auto adopt = [this](Ref<SceneObject> obj) {
    m_touch_screen = obj ? obj->getComponent<common::TouchScreen>() : nullptr;
    m_step = m_touch_screen ? STEP::INIT_END : STEP::END;
  };
  UIMgr::create2DAsync("Cmn_TouchScreen", Global::ANCHOR::RB, Global::LAYER::N, bind(this, adopt),
                       this);
}

void Presentation::onFrame() {
  if (m_step != STEP::INIT_END || !m_is_play_start) return;
  m_step = STEP::PLAY;
  stopAllRoutines();
  startRoutine(perform());
}

Routine Presentation::playClip(std::string_view name) {
  const Ref<Animation> animation = getComponent<Animation>();
  animation->replay(name);
  animation->sample();
  co_await until([&] { return !animation->isPlaying(); });
}

Routine Presentation::waitForTap() {
  if (m_touch_screen) m_touch_screen->show();
  co_await until([&] { return !m_touch_screen || !m_touch_screen->is_touch_screen(); });
}

void Presentation::onDestroyed() {
  if (m_touch_screen) destroy(m_touch_screen->object());
  OZMComponent::onDestroyed();
}

}  // namespace ui::cmn
