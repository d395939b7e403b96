#pragma once

#include "models/camera/camera_control_base.h"
#include "models/camera/main_camera.h"
#include "shared/singleton/singleton.h"

// Named camera controls over the scene's main camera, one of them active and stepped each frame.
class CameraMgr : public TSingleton<CameraMgr> {
 public:
  bool initialize();
  // Puts the main camera on a rig of its own. False when the scene has no main camera.
  bool createMainCamera();
  void release();
  void update(float elapsed_time, float real_elapsed_time);

  // False, changing nothing, for an absent control or a name that is taken.
  bool addCameraControl(const std::string& name, Ptr<CameraControlBase> camera_control);
  Ptr<CameraControlBase> getCameraControl(std::string_view name) const;
  void removeCameraControl(std::string_view name);
  // The active control ends, even when it is the one asked for, and the named one starts.
  bool setCameraControl(std::string_view name);

  const Ptr<CameraControlBase>& mp_active_camera_control() const { return m_active_control; }
  Ref<MainCamera> mp_main_camera() const { return m_main_camera; }

 private:
  void endActiveControl();

  std::vector<Ptr<CameraControlBase>> m_camera_control_list;
  Ref<MainCamera> m_main_camera;
  Ptr<CameraControlBase> m_active_control;
};
