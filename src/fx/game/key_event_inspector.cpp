/*
 * Each update moves a clock, taken from the zobFX on the same object or else advanced by the given
 * time, and fires the events that lie between its old and new place. A clock that went back is
 * split into the stretch before the jump and the one after. Started sounds are listed by id so
 * that a stop event can find them, and leave the list once they have ended.
 */
#include "fx/game/key_event_inspector.h"

#include "fx/runtime/file_format.h"
#include "fx/runtime/zob_fx.h"
#include "shared/sound/sound.h"

using zorbe::kFramesPerSecond;

void KeyEventInspector::onFirstFrame() { m_zobfx = getComponent<zorbe::zobFX>(); }

void KeyEventInspector::onFrame() {
  if (!m_is_paused) update(Time::delta());
}

void KeyEventInspector::onDestroyed() {
  // Without auto release the list is emptied all the same, but no sound is released.
  for (const PlayingSound& playing : std::exchange(m_se_list, {})) {
    if (m_is_auto_release) Sound::release(playing.sound);
  }
  OZMComponent::onDestroyed();
}

void KeyEventInspector::autoReleaseAll(const Ref<SceneObject>& effect) {
  if (!effect) return;
  if (const Ref<KeyEventInspector> own = effect->getComponent<KeyEventInspector>())
    own->autoRelease(true);
  for (const Ref<KeyEventInspector>& below :
       effect->getComponentsInChildren<KeyEventInspector>(Search::All))
    below->autoRelease(true);
}

void KeyEventInspector::setCurrentTime(float time) {
  m_current_time = std::max(time, 0.0f);
  // The period's end stays itself and does not become 0: with a period of 2, a time of 4 gives 2
  // and 5 gives 1.
  if (m_loop_time == 0 || m_current_time <= m_loop_time) return;
  const float rest = std::fmod(m_current_time, m_loop_time);
  m_current_time = rest == 0 ? m_loop_time : rest;
}

void KeyEventInspector::update(float t) {
  const float prev = m_current_time;
  setCurrentTime(m_zobfx ? m_zobfx->GetCurFrame() / kFramesPerSecond : prev + t);
  if (m_current_time < prev) {
    fireAfterJumpBack(prev, t);
  } else {
    fire(prev, m_current_time);
  }
  std::erase_if(m_se_list, [](const PlayingSound& playing) { return Sound::isEnd(playing.sound); });
}

// Time goes back with the effect's loop, with the table's, or for no reason that fires anything.
void KeyEventInspector::fireAfterJumpBack(float prev, float t) {
  // prev + t is where the clock would stand without the jump. Short of the loop's last frame, the
  // effect did not get there by looping, so nothing fires.
  if (m_zobfx && m_zobfx->IsLoop() && prev + t < m_zobfx->GetEndFrame() / kFramesPerSecond) {
    const float loop_last_time = m_zobfx->GetLoopLastFrame() / kFramesPerSecond;
    if (prev + t < loop_last_time) return;
    fire(prev, loop_last_time);
    fire(m_zobfx->GetLoopTopFrame() / kFramesPerSecond, m_current_time);
  } else if (m_loop_time > 0) {
    fire(prev, m_loop_time);
    fire(0, m_current_time);
  }
}

void KeyEventInspector::fire(float from, float until) {
  for (const KeyEvent& event : m_keyevent_list) {
    // The end is left out because the next update starts from it; an event on the border of two
    // updates fires once.
    if (event.time >= from && event.time < until) execKeyEvent(event);
  }
}

void KeyEventInspector::execKeyEvent(const KeyEvent& keyevent) {
  if (keyevent.type == KeyEvent::TYPE::SE_PLAY) {
    m_se_list.push_back({keyevent.se_id, Sound::onShotSE(keyevent.se_id, Sound::DEFAULT_SE_VOL,
                                                         m_degress_vol_ratio_overlay)});
    return;
  }
  // Sounds are appended as they start, so the first match is the oldest, and one stop event ends
  // one start.
  const auto oldest = std::ranges::find(m_se_list, keyevent.se_id, &PlayingSound::id);
  if (oldest == m_se_list.end()) return;
  Sound::release(oldest->sound);
  m_se_list.erase(oldest);
}
