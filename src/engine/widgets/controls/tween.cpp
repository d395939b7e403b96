/*
 * Moves a value between two ends over time. `onFrame` waits out the delay, advances `m_progress`
 * between 0 and 1 in the current direction, and hands the eased result to `show`. The subclasses
 * here read and write the alpha or colour of what they find on or below their object.
 */
#include "engine/widgets/controls/tween.h"

#include "engine/core/time.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/widget.h"

namespace engine {

REGISTER_COMPONENT(TweenAlpha);
REGISTER_COMPONENT(TweenColor);
REGISTER_COMPONENT(TweenPosition);
REGISTER_COMPONENT(TweenScale);

void Tween::play(bool forward) {
  m_isForward = forward;
  set_enabled(true);
}

void Tween::rewind() {
  // The start depends on the direction: a backward tween begins at 1.
  m_progress = m_isForward ? 0 : 1;
  m_waited = 0;
  show(m_progress);
}

void Tween::restart(float seconds) {
  duration = seconds;
  repeat = Repeat::Once;
  m_isForward = true;
  // With no time to run, the end is shown at once and the tween stays off, without calling
  // `finished`.
  m_progress = seconds > 0 ? 0 : 1;
  m_waited = 0;
  set_enabled(seconds > 0);
  show(m_progress);
}

void Tween::onFrame() {
  const float elapsed = realTime ? Time::realDelta() : Time::delta();
  if (m_waited < delay) {
    m_waited += elapsed;
    return;
  }
  const float step = duration > 0 ? elapsed / duration : 1;
  m_progress += m_isForward ? step : -step;

  const bool isAtEnd = m_isForward ? m_progress >= 1 : m_progress <= 0;
  // The overshoot carries over: 1.2 goes on from 0.2, and -0.2 from 0.8 when running backward.
  if (isAtEnd && repeat == Repeat::Loop) m_progress = glm::fract(m_progress);
  if (isAtEnd && repeat == Repeat::PingPong) {
    // Reflects the overshoot: 1.2 turns back to 0.8, and -0.2 to 0.2.
    m_progress = m_isForward ? 2 - m_progress : -m_progress;
    m_isForward = !m_isForward;
  }
  // A frame longer than the whole run can still land outside after reflecting: 2.5 becomes -0.5,
  // then 0.
  m_progress = clamp01(m_progress);
  show(eased(ease, m_progress));
  if (isAtEnd && repeat == Repeat::Once) {
    // Switched off before the call, so a handler may start the tween again.
    set_enabled(false);
    finished();
  }
}

Ref<Panel> TweenAlpha::fadedPanel() const { return getComponent<Panel>(); }

float TweenAlpha::value() const {
  // A panel on the object itself takes precedence over widgets, so its alpha is the one faded.
  if (const Ref<Panel> panel = fadedPanel()) return panel->alpha();
  const Ref<Widget> widget = getComponentInChildren<Widget>();
  return widget ? widget->alpha() : 1;
}

void TweenAlpha::set_value(float alpha) {
  if (const Ref<Panel> panel = fadedPanel()) return panel->set_alpha(alpha);
  if (const Ref<Widget> widget = getComponentInChildren<Widget>()) widget->set_alpha(alpha);
}

Color TweenColor::value() const {
  const Ref<Widget> widget = getComponentInChildren<Widget>();
  return widget ? widget->color() : kWhite;
}

void TweenColor::set_value(Color color) {
  if (const Ref<Widget> widget = getComponentInChildren<Widget>()) widget->set_color(color);
}

}  // namespace engine
