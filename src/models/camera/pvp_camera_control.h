#pragma once

#include "models/camera/camera_control_base.h"

// The camera of the battles between players, over the whole field from its point "target".
class PvPCameraControl : public CameraControlBase {
 public:
  static constexpr std::string_view NAME = "PvPCamera";
  static constexpr std::string_view TARGET_POINT = "target";
  static constexpr std::string_view TARGET_POINT_PATH = "text/Placement/PvP/Camera/target";
};
