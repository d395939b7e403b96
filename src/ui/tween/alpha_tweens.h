#pragma once

#include "engine/widgets/controls/tween.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/widget.h"
#include "shared/singleton/ozm_component.h"
#include "ui/tween/tween_base.h"

// Fades the materials, panel alphas and widgets of its object, and with `is_recursion` all below
// it.
class AlphaTween : public OZMComponent {
 public:
  TweenBase Tween;
  float From = 0;
  float To = 0;
  bool is_recursion = false;

  static void apply(Ref<SceneObject> obj, float alpha, bool recursion);
  void swapFromTo() { std::swap(From, To); }

  void onFirstFrame() override;
  void onFixedStep() override;

  COMPONENT(AlphaTween, OZMComponent, BIND(Tween, From, To, is_recursion));
};

// Copies the alpha of the tween or widget on its object to everything below it.
class AlphaRecursion : public OZMComponent {
 public:
  void apply(Ref<SceneObject> obj, float alpha);

  void onFirstFrame() override;
  void onFixedStep() override;

 private:
  Ref<TweenAlpha> m_tween;
  Ref<Widget> m_widget;
  float m_last_alpha = 0;
  COMPONENT(AlphaRecursion, OZMComponent);
};

// An alpha tween of the first widget on or below its object; without one, of the panel-alpha
// component or the panel on the object itself.
class TweenAlphaEx final : public TweenAlpha {
 public:
  // From the present alpha; at once, and then disabled, when there is no time for it.
  static Ref<TweenAlphaEx> Begin(Ref<SceneObject> go, float duration, float alpha) {
    return tweenTo<TweenAlphaEx>(go, alpha, duration);
  }

  float alpha() const;
  void set_alpha(float alpha);
  void OnUpdate(float factor, bool isFinished);

  float value() const override { return alpha(); }
  void set_value(float alpha) override { set_alpha(alpha); }
  void onCreate() override;

 private:
  void show(float fraction) override { OnUpdate(fraction, fraction >= 1); }

  Ref<Widget> _mWidget;
  Ref<Panel> _mPanel;
  Ref<PanelAlpha> _mPanelAlpha;
  COMPONENT(TweenAlphaEx, TweenAlpha);
};
