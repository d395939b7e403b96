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

// A camera that looks at an object which a developer moves about the field. Each point that it
// takes moves the object to the point's target. The object is asked for each time, since the scene
// that owns it makes it later and may go first.
class CameraControlPvPText : public CameraControlBase {
 public:
  using TargetOf = Callback<Ref<SceneObject>()>;
  explicit CameraControlPvPText(TargetOf target) : m_target(std::move(target)) {}

  void initialize(std::string name) override;
  void update(float elapsed_time, float real_elapsed_time) override;
  void setCameraPoint(const Ptr<Point>& point) override;
  bool mp_target_dir() const { return m_target_dir; }
  void set_mp_target_dir(bool is_target_dir) { m_target_dir = is_target_dir; }

 private:
  TargetOf m_target;
  bool m_target_dir = false;
};
