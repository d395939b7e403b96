#include "ui/buttons/ui_tab_color.h"

#include "engine/input/pointer.h"
#include "engine/widgets/controls/tween.h"

REGISTER_COMPONENT(UITabColor);

void UITabColor::Activate(bool highlighted_chk) {
  if (!enabled() || (highlighted_chk && !Pointer::isOver(object()))) return;
  show(true);
  // Hidden tabs of the row too, so that none shows itself active when it comes back.
  const Ref<SceneObject> row = object()->parent();
  for (const Ref<UITabColor>& tab : row->getComponentsInChildren<UITabColor>(Search::All)) {
    if (tab->object()->name() != object()->name()) tab->Inactivate();
  }
}

void UITabColor::Inactivate() {
  if (enabled()) show(false);
}

void UITabColor::OnPress(bool isPressed) {
  if (!isPressed) Activate(true);
}

void UITabColor::show(bool active) {
  mActivate = active;
  const Color color = active ? defaultColor() : pressed;
  tint(color, duration);
  for (const Ref<SceneObject>& other : tweenTargetSub) {
    if (other) tweenTo<TweenColor>(other, color, duration);
  }
}
