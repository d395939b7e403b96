/*
 * Prepares a result window's parts without keeping state: createTouchScreen hands over a closed
 * catcher that armTouchScreen later opens, and null parts are skipped, though anchorToUiCamera
 * needs a real window.
 */
#include "fusion/result/result_window_parts.h"

#include "engine/input/box_collider.h"
#include "engine/widgets/ui_root.h"
#include "shared/global/global.h"
#include "ui/factory/ui_mgr.h"
#include "ui/touch/touch_screen.h"

namespace fusion {

void showPart(const Ref<SceneObject>& object, bool is_shown) {
  if (object) object->setActive(is_shown);
}

void playPart(const Ref<Animation>& animation, std::string_view clip) {
  if (!animation) return;
  // Activated first, so that a part hidden earlier is showing when its clip starts.
  animation->object()->setActive(true);
  animation->play(clip);
}

void armTouchScreen(const Ref<ui::common::TouchScreen>& touch_screen, Action on_touch) {
  if (!touch_screen) return;
  // Set before show(), so that a touch right after opening already finds this handler.
  touch_screen->cb_touch_screen = std::move(on_touch);
  touch_screen->show();
}

void quietIcon(const Ref<SceneObject>& icon) {
  if (!icon) return;
  for (const auto& collider : icon->getComponentsInChildren<BoxCollider>(Search::All)) {
    collider->set_enabled(false);
  }
  icon->setActive(false);
}

void anchorToUiCamera(const Ref<SceneObject>& window) {
  for (const auto& anchor : window->getComponentsInChildren<Anchor>(Search::All)) {
    anchor->set_camera(Global::getUICamera());
  }
}

void createTouchScreen(Callback<void(Ref<ui::common::TouchScreen>)> on_created, Ref<Object> owner) {
  const auto adopt = [on_created](Ref<SceneObject> obj) {
    const auto touch = UIMgr::componentOf<ui::common::TouchScreen>(obj, "Cmn_TouchScreen");
    if (touch) touch->close();
    // Called with null too, so that a caller counting parts is not left waiting.
    on_created(touch);
  };
  UIMgr::create2DAsync("Cmn_TouchScreen", {Global::ANCHOR::RB, Global::LAYER::N}, adopt, owner);
}

}  // namespace fusion
