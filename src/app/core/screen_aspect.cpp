/*
 * Fits a camera to the screen's proportions, either by cutting its viewport or by scaling its
 * orthographic size. Aspect does all its work in onCreate. AutoOrthographicSize decides there
 * between scaling and belts, and leaves the belts and the screen measurement to its first frame.
 */
#include "app/core/screen_aspect.h"

#include "app/core/app.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "script/scriptor_mgr.h"
#include "ui/effects/screen_effect_mgr.h"

REGISTER_COMPONENT(Aspect);
REGISTER_COMPONENT(AutoOrthographicSize);

namespace {

constexpr float kDesignRatio = 640.0f / 1136;

}  // namespace

void Aspect::onCreate() {
  const float ratio = Screen::size().y / Screen::size().x;
  // At 2000 by 1000 the ratio is 0.5, so the width becomes about 0.89, the height stays 1 and each
  // side bar takes about 0.056.
  const float width = std::min(ratio / kDesignRatio, 1.0f);
  const float height = std::min(kDesignRatio / ratio, 1.0f);
  getComponent<Camera>()->viewport = {(1 - width) / 2, (1 - height) / 2, width, height};
  destroy(Ref<Component>(this));
}

void AutoOrthographicSize::onCreate() {
  createBlackBelt = Global::isConvUICamearaAspect();
  if (createBlackBelt) return;
  // A screen of the design's shape gives 1; 1024 by 768 gives about 1.33.
  getComponent<Camera>()->orthographicSize =
      Screen::size().y * (resolution_width / resolution_height) / Screen::size().x;
}

void AutoOrthographicSize::onFrame() {
  Global::calcScreen();
  const Ref<ScreenEffectMgr> effects = ScreenEffectMgr::getInstance();
  const Ref<App> app = App::Instance();
  if (effects && app && app->device_init_flags() & App::kAlphaFill) effects->alphaFill();
  if (const auto scripts = ScriptorMgr::getInstance()) scripts->setGlobalValues();
  if (createBlackBelt && effects) {
    // The window may have been made narrower since this was created.
    const float margin = Global::getUICamera()->pixelWidth() - Global::getConvUICamearaWidth();
    if (margin > 0) effects->blackBelt(margin);
  }
  destroy(Ref<Component>(this));
}
