#include "ui/buttons/ui_tab_color.h"

#include "engine/input/pointer.h"
#include "engine/widgets/controls/tween.h"

REGISTER_COMPONENT(UITabColor);

void UITabColor::start() {
  if (std::exchange(mStarted, true)) return;
  defaultColor();
  // Hidden tabs too, so that none shows itself active when it comes back.
  if (const Ref<SceneObject> row = object()->parent()) {
    tab_list = row->getComponentsInChildren<UITabColor>(Search::All);
  }
}

void UITabColor::Activate(bool highlighted_chk) {
  if (!enabled() || (highlighted_chk && !Pointer::isOver(object()))) return;
  start();
  show(true);
  for (const Ref<UITabColor>& tab : tab_list) {
    if (tab && tab->object()->name() != object()->name()) tab->Inactivate();
  }
}

void UITabColor::Inactivate() {
  if (!enabled()) return;
  start();
  show(false);
}

void UITabColor::OnHover(bool /*isOver*/) {
  if (enabled()) start();
}

void UITabColor::OnPress(bool isPressed) {
  if (!isPressed && enabled()) Activate(true);
}

void UITabColor::show(bool active) {
  mActivate = active;
  const Color color = active ? defaultColor() : pressed;
  tint(color, duration);
  for (const Ref<SceneObject>& other : tweenTargetSub) {
    if (other) tweenTo<TweenColor>(other, color, duration);
  }
}
