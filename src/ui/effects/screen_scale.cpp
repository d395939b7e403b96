#include "ui/effects/screen_scale.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "shared/global/global.h"

REGISTER_COMPONENT(UIRootScale);
REGISTER_COMPONENT(FitScreenScale);

float UIRootScale::ratio() const {
  return uiRoot_ ? Screen::size().y / static_cast<float>(uiRoot_->activeHeight()) : 1;
}

void UIRootScale::onFrame() {
  if (!uiRoot_ || manualWidth < 1 || manualHeight < 1) return;
  uiRoot_->set_manualWidth(manualWidth);
  uiRoot_->set_manualHeight(manualHeight);
}

void FitScreenScale::updateScale() {
  const Ref<Camera> camera = Global::getUICamera();
  if (!camera) return;
  object()->set_localScale(Vec3(base_size * camera->orthographicSize, object()->localScale().z));
}
