/*
 * Two timers that work on their own object: one destroys it when a time is up or its particle
 * systems are done, the other holds back its children and then disables itself.
 */
#include "fx/game/lifetime_inspectors.h"

#include "engine/anim/particle_system.h"

REGISTER_COMPONENT(AutoDestroyInspector);
REGISTER_COMPONENT(DelayInspector);

void AutoDestroyInspector::onCreate() { m_pss = getComponentsInChildren<ParticleSystem>(); }

void AutoDestroyInspector::onFrame() {
  if (!m_is_paused) update(Time::delta());
}

void AutoDestroyInspector::update(float t) {
  if (!enabled()) return;
  m_current_time += t;
  if (isDue()) destroy(object());
}

bool AutoDestroyInspector::isDue() const {
  if (time > 0) return m_current_time >= time;
  // A looping system never counts as done, while an object without systems is due at the first
  // update.
  return std::ranges::none_of(m_pss, [](const Ref<ParticleSystem>& system) {
    return system && (system->loop || system->isPlaying() || system->isPaused());
  });
}

void DelayInspector::onEnabled() {
  // Without a delay the children are never hidden.
  if (m_time <= 0) return set_enabled(false);
  m_elapsed_time = 0;
  showChildren(false);
}

void DelayInspector::onFrame() {
  m_elapsed_time += Time::delta();
  if (m_elapsed_time < m_time) return;
  showChildren(true);
  set_enabled(false);
}

void DelayInspector::showChildren(bool shown) {
  for (const Ref<SceneObject>& child : object()->children()) child->setActive(shown);
}
