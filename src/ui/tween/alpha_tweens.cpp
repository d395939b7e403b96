/*
 * Fades objects in three ways: from a tween of its own, by copying the alpha of a tween or widget
 * downwards, and as an engine alpha tween that picks its target on creation. The first two write
 * the alpha anew on each fixed step.
 */
#include "ui/tween/alpha_tweens.h"

#include "engine/render/renderer.h"
#include "engine/widgets/panel.h"
#include "shared/log/dbg.h"

REGISTER_COMPONENT(AlphaTween);
REGISTER_COMPONENT(AlphaRecursion);
REGISTER_COMPONENT(TweenAlphaEx);

void AlphaTween::apply(Ref<SceneObject> obj, float alpha, bool recursion) {
  if (!obj) return;
  if (const Ref<Renderer> renderer = obj->getComponent<Renderer>()) {
    for (const Ptr<Material>& material : renderer->materials()) {
      // Only the alpha is replaced; the material keeps its red, green and blue.
      if (material) material->set_color(Color(Vec3(material->color()), alpha));
    }
  }
  for (const Ref<PanelAlpha>& panel : obj->getComponents<PanelAlpha>()) panel->alpha = alpha;
  for (const Ref<Widget>& widget : obj->getComponents<Widget>()) widget->set_alpha(alpha);
  if (!recursion) return;
  for (const Ref<SceneObject>& child : obj->children()) apply(child, alpha, true);
}

void AlphaTween::onFirstFrame() { Tween.setSwapFromToFunc(bind(this, &AlphaTween::swapFromTo)); }

void AlphaTween::onFixedStep() {
  Tween.update(Time::delta());
  apply(object(), lerpClamped(From, To, Tween.getPer()), is_recursion);
}

void AlphaRecursion::apply(Ref<SceneObject> obj, float alpha) {
  if (!obj) return;
  // Whatever starts on being enabled starts over as the fade leaves zero, on every level.
  if (alpha > 0 && m_last_alpha <= 0 && obj->activeSelf()) {
    obj->setActive(false);
    obj->setActive(true);
  }
  AlphaTween::apply(obj, alpha, false);
  for (const Ref<SceneObject>& child : obj->children()) apply(child, alpha);
}

void AlphaRecursion::onFirstFrame() {
  m_tween = getComponent<TweenAlpha>();
  m_widget = getComponent<Widget>();
}

void AlphaRecursion::onFixedStep() {
  if (!m_tween && !m_widget) {
    Dbg::Log("AlphaRecursion : not found! tween or widget");
    return destroy(Ref<Component>(this));
  }
  // The tween wins when the object has both.
  const float alpha = m_tween ? m_tween->value() : m_widget->alpha();
  apply(object(), alpha);
  m_last_alpha = alpha;
}

void TweenAlphaEx::onCreate() {
  _mPanel = getComponent<Panel>();
  if (!_mPanel) _mPanelAlpha = getComponent<PanelAlpha>();
  // A panel does not end the search, and a widget found here takes precedence over it. A
  // panel-alpha component does end it.
  if (!_mPanelAlpha) _mWidget = getComponentInChildren<Widget>();
}

float TweenAlphaEx::alpha() const {
  if (_mWidget) return _mWidget->alpha();
  if (_mPanelAlpha) return _mPanelAlpha->alpha;
  if (_mPanel) return _mPanel->alpha();
  return 0;
}

void TweenAlphaEx::set_alpha(float alpha) {
  // The order has to match that of alpha(), or the tween would read one target and write another.
  if (_mWidget) return _mWidget->set_alpha(alpha);
  if (_mPanelAlpha) {
    _mPanelAlpha->alpha = alpha;
    return;
  }
  if (_mPanel) _mPanel->set_alpha(alpha);
}

void TweenAlphaEx::OnUpdate(float factor, bool /*isFinished*/) {
  // From 1 to 0, a factor of 0.25 gives 0.75; factors outside 0 to 1 stop at the ends.
  set_alpha(from + (to - from) * clamp01(factor));
}
