/*
 * Scales the designed field of view by the ratio of the base aspect to the actual one, writes it
 * to the camera on the same object, and then passes that camera to the entered outline controls.
 */
#include "models/camera/camera_fov_convert_aspect.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "models/looks/outline_controls.h"
#include "shared/global/global.h"

REGISTER_COMPONENT(CameraFOVConvertAspect);

float CameraFOVConvertAspect::convert_field_of_view() const {
  const float width =
      Global::isConvUICamearaAspect() ? Global::getConvUICamearaWidth() : Screen::size().x;
  const float actual = width * base_aspect.y;
  const float designed = Screen::size().y * base_aspect.x;
  // On 1600 by 900 with a base of 4:3, 45 becomes 45 * 3600 / 4800 = 33.75. A zero size or aspect
  // would spoil the division, so the angle then stays as designed.
  return actual * designed > 0 ? field_of_view * designed / actual : field_of_view;
}

void CameraFOVConvertAspect::SetFieldOfView(float fov) {
  field_of_view = fov;
  UpdateFieldOfView();
}

void CameraFOVConvertAspect::UpdateFieldOfView() {
  const Ref<Camera> camera = getComponent<Camera>();
  if (!camera) return;
  camera->fieldOfView = convert_field_of_view();
  for (const Ref<ToonOutlineControl> control : toon_control_list) {
    if (control) control->SetOutline(*camera);
  }
}

void CameraFOVConvertAspect::EntryToonOutlineControl(Ref<ToonOutlineControl> control) {
  if (control && std::ranges::count(toon_control_list, control) == 0)
    toon_control_list.push_back(control);
}

void CameraFOVConvertAspect::ReleaseToonOutlineControl(Ref<ToonOutlineControl> control) {
  std::erase(toon_control_list, control);
}

void CameraFOVConvertAspect::onPreCull(Camera& camera) {
  // Other cameras are ignored; for its own, the angle is worked out anew before culling, so a
  // changed screen size is picked up.
  if (camera.object() == object()) UpdateFieldOfView();
}
