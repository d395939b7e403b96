/*
 * Keeps a UI root at a set design size each frame, and scales an object by the orthographic size
 * of the UI camera.
 */
#include "ui/effects/screen_scale.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "shared/global/global.h"

REGISTER_COMPONENT(UIRootScale);
REGISTER_COMPONENT(FitScreenScale);

float UIRootScale::ratio() const {
  // A screen 1280 high over an active height of 640 gives 2.
  return uiRoot_ ? Screen::size().y / static_cast<float>(uiRoot_->activeHeight()) : 1;
}

void UIRootScale::onFrame() {
  if (!uiRoot_ || manualWidth < 1 || manualHeight < 1) return;
  uiRoot_->set_manualWidth(manualWidth);
  uiRoot_->set_manualHeight(manualHeight);
}

Ref<UIRoot> FitScreenScale::ui_camera() {
  if (!m_ui_camera) m_ui_camera = SceneObject::findComponent<UIRoot>();
  return m_ui_camera;
}

Ref<Camera> FitScreenScale::ui_camera_camera() {
  // `ui_camera()` also fills `m_ui_camera`, which the search below dereferences.
  if (m_ui_camera_camera || !ui_camera()) return m_ui_camera_camera;
  if (const Ref<SceneObject> holder = m_ui_camera->object()->tryFindChild(Global::UI_CAMERA_NAME))
    m_ui_camera_camera = holder->getComponent<Camera>();
  return m_ui_camera_camera;
}

void FitScreenScale::updateScale() {
  const Ref<Camera> camera = ui_camera_camera();
  if (!camera) return;
  // Starting from `base_size` keeps repeated calls from compounding: 2 at size 1.5 is 3 each time.
  object()->set_localScale(Vec3(base_size * camera->orthographicSize, object()->localScale().z));
}
