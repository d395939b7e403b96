#pragma once

#include "models/camera/camera_control_base.h"

// The camera of the battles between players, over the whole field from its point "target".
class PvPCameraControl : public CameraControlBase {
 public:
  static constexpr std::string_view NAME = "PvPCamera";
  static constexpr std::string_view TARGET_POINT = "target";
  static constexpr std::string_view TARGET_POINT_PATH =
      "Resources/text/Placement/PvP/Camera/target";
};

// A camera that keeps its place and looks at an object, which a developer moves about the field.
class CameraControlPvPText : public CameraControlBase {
 public:
  static constexpr Vec3 kEye{0, 9, -14};

  explicit CameraControlPvPText(Ref<SceneObject> target) : m_target(std::move(target)) {}

  void update(float elapsed_time, float real_elapsed_time) override;

 private:
  Ref<SceneObject> m_target;
};
