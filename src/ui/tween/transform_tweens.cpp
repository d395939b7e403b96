#include "ui/tween/transform_tweens.h"

REGISTER_COMPONENT(RotateTween);
REGISTER_COMPONENT(ParamTween);

void VectorTween::swapFromTo() {
  std::swap(m_from, m_to);
  m_diff = m_to - m_from;
}

void VectorTween::onFirstFrame() {
  m_tween.setSwapFromToFunc(bind(this, &VectorTween::swapFromTo));
  m_trans = object();
  m_diff = m_to - m_from;
}

void VectorTween::onFrame() {
  m_tween.update(Time::delta());
  show(m_from + m_diff * m_animCurve.apply(m_tween.getPer()));
}

void ParamTween::onFirstFrame() {
  VectorTween::onFirstFrame();
  if (!m_is_base_trans) return;
  switch (m_target) {
    case TARGET::LOCAL_POSITION: m_base = m_trans->localPosition(); break;
    case TARGET::LOCAL_SCALE: m_base = m_trans->localScale(); break;
    case TARGET::LOCAL_ROTATION: m_base = m_trans->localEulerAngles(); break;
  }
}

void ParamTween::show(Vec3 offset) {
  switch (m_target) {
    case TARGET::LOCAL_POSITION: return m_trans->set_localPosition(m_base + offset);
    case TARGET::LOCAL_SCALE: return m_trans->set_localScale(m_base + offset);
    case TARGET::LOCAL_ROTATION: return m_trans->set_localEulerAngles(m_base + offset);
  }
}
