/*
 * Owns the main camera and a list of named controls, of which at most one is active and receives
 * the updates. Switching, removing and releasing all go through `endActiveControl`, so a control's
 * `onEnd` comes before its `release`.
 */
#include "models/camera/camera_mgr.h"

#include "engine/core/text.h"
#include "shared/log/dbg.h"

namespace {

constexpr std::string_view kMainCameraRoot = "MainCameraRoot";

}  // namespace

bool CameraMgr::initialize() {
  m_active_control = nullptr;
  return createMainCamera();
}

bool CameraMgr::createMainCamera() {
  const Ref<SceneObject> root = SceneObject::create(std::string(kMainCameraRoot));
  m_main_camera = root->addComponent<MainCamera>();
  if (m_main_camera->initialize()) return true;
  // The camera component sits on this root, so the pointer to it is cleared as well.
  destroy(root);
  m_main_camera = nullptr;
  return false;
}

void CameraMgr::release() {
  endActiveControl();
  while (!m_camera_control_list.empty()) {
    const Ptr<CameraControlBase> first = m_camera_control_list.front();
    first->release();
    m_camera_control_list.erase(m_camera_control_list.begin());
  }
  if (m_main_camera) destroy(m_main_camera);
  m_main_camera = nullptr;
  // Comes last, because the members are in use up to here.
  delete_();
}

void CameraMgr::update(float elapsed_time, float real_elapsed_time) {
  // The control may be removed while it is stepped.
  if (const Ptr<CameraControlBase> active = m_active_control)
    active->update(elapsed_time, real_elapsed_time);
}

bool CameraMgr::addCameraControl(const std::string& name, Ptr<CameraControlBase> camera_control) {
  if (!camera_control) {
    Dbg::LogError(formatText(
        "カメラ制御追加失敗!!!\n登録しようとした[{0}]のカメラ制御の中身がNULLです", name));
    return false;
  }
  if (getCameraControl(name)) {
    Dbg::LogError(
        formatText("カメラ制御追加失敗!!!\n既に同じ名前[{0}]のカメラ制御が登録されています", name));
    return false;
  }
  // Gives the control its name, by which every later lookup finds it.
  camera_control->initialize(name);
  m_camera_control_list.push_back(std::move(camera_control));
  return true;
}

Ptr<CameraControlBase> CameraMgr::getCameraControl(std::string_view name) const {
  const auto found = std::ranges::find(
      m_camera_control_list, name,
      [](const Ptr<CameraControlBase>& control) { return std::string_view(control->name()); });
  return found == m_camera_control_list.end() ? nullptr : *found;
}

void CameraMgr::removeCameraControl(std::string_view name) {
  // This pointer keeps the control alive through its release and removal, even if the list held
  // the last other one.
  const Ptr<CameraControlBase> found = getCameraControl(name);
  if (!found) return;
  if (m_active_control && m_active_control->name() == name) endActiveControl();
  found->release();
  std::erase(m_camera_control_list, found);
}

bool CameraMgr::setCameraControl(std::string_view name) {
  const Ptr<CameraControlBase> found = getCameraControl(name);
  // An unknown name leaves the active control running.
  if (!found) return false;
  // Choosing the control that is already active ends it and starts it again.
  endActiveControl();
  m_active_control = found;
  found->onStart();
  return true;
}

void CameraMgr::endActiveControl() {
  // The active control is cleared first, so a call back into the manager from `onEnd` finds none
  // and cannot end it twice.
  if (const Ptr<CameraControlBase> ended = std::exchange(m_active_control, nullptr)) ended->onEnd();
}
