#include "ui/tween/transform_tweens.h"

REGISTER_COMPONENT(RotateTween);
REGISTER_COMPONENT(ParamTween);

void VectorTween::onFirstFrame() {
  m_tween.setSwapFromToFunc(bind(this, &VectorTween::swapFromTo));
}

void VectorTween::onFrame() {
  m_tween.update(Time::delta());
  show(m_from + (m_to - m_from) * m_animCurve.apply(m_tween.getPer()));
}

void ParamTween::onFirstFrame() {
  VectorTween::onFirstFrame();
  if (!m_is_base_trans) return;
  switch (m_target) {
    case TARGET::LOCAL_POSITION: m_base = object()->localPosition(); break;
    case TARGET::LOCAL_SCALE: m_base = object()->localScale(); break;
    case TARGET::LOCAL_ROTATION: m_base = object()->localEulerAngles(); break;
  }
}

void ParamTween::show(Vec3 offset) {
  switch (m_target) {
    case TARGET::LOCAL_POSITION: return object()->set_localPosition(m_base + offset);
    case TARGET::LOCAL_SCALE: return object()->set_localScale(m_base + offset);
    case TARGET::LOCAL_ROTATION: return object()->set_localEulerAngles(m_base + offset);
  }
}
