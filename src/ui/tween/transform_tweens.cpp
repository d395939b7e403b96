/*
 * Drives an object's transform from a tween: each frame steps the time keeper, shapes its progress
 * with the curve, and writes the start plus that share of the difference. The first frame comes
 * before, as it takes the object and the difference.
 */
#include "ui/tween/transform_tweens.h"

REGISTER_COMPONENT(RotateTween);
REGISTER_COMPONENT(ParamTween);

void RotateTween::swapFromTo() {
  std::swap(m_from, m_to);
  // `onFrame` reads the difference, not `m_to`, so it must follow each swap.
  m_diff = m_to - m_from;
}

void RotateTween::onFirstFrame() {
  m_tween.setSwapFromToFunc(bind(this, &RotateTween::swapFromTo));
  m_trans = object();
  m_diff = m_to - m_from;
}

void RotateTween::onFrame() {
  m_tween.update(Time::delta());
  m_trans->set_localEulerAngles(m_from + m_diff * m_animCurve.apply(m_tween.getPer()));
}

void ParamTween::swapFromTo() {
  std::swap(m_from, m_to);
  m_diff = m_to - m_from;
}

void ParamTween::onFirstFrame() {
  m_tween.setSwapFromToFunc(bind(this, &ParamTween::swapFromTo));
  m_trans = object();
  m_diff = m_to - m_from;
  if (!m_is_base_trans) return;
  switch (m_target) {
    case TARGET::LOCAL_POSITION: m_base = m_trans->localPosition(); break;
    case TARGET::LOCAL_SCALE: m_base = m_trans->localScale(); break;
    case TARGET::LOCAL_ROTATION: m_base = m_trans->localEulerAngles(); break;
  }
}

void ParamTween::onFrame() {
  // May swap the ends at a ping-pong's turn, so the value is worked out afterwards.
  m_tween.update(Time::delta());
  // From 2 to 6 on a base of 10, a shaped progress of 0.25 gives 10 + 2 + 4 * 0.25 = 13.
  const Vec3 value = m_base + m_from + m_diff * m_animCurve.apply(m_tween.getPer());
  switch (m_target) {
    case TARGET::LOCAL_POSITION: return m_trans->set_localPosition(value);
    case TARGET::LOCAL_SCALE: return m_trans->set_localScale(value);
    case TARGET::LOCAL_ROTATION: return m_trans->set_localEulerAngles(value);
  }
}
