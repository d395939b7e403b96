#pragma once

#include "engine/prelude.h"

// Moves the scene's main camera between named points, each loaded from a small text file:
//
//   cpos,0,3,-8
//   tpos,0,1,0
//   aspect,16,9
//   fov,40
//   near,0.5
//
// Moves last a time in the unit that `update` is stepped with: the application's scaled seconds.
class CameraControlBase : public Object {
 public:
  // One camera point; the list, the last applied point and a running move may share it.
  struct Point {
    explicit Point(std::string name) : name(std::move(name)) {}

    std::string name;
    Vec3 camera_position{0};
    Vec3 target_position{0};
    // The shape for which `field_of_view` is meant.
    Vec2 aspect{4, 3};
    float field_of_view = 80;
    float near_clip = 0.3f;
  };

  struct MovePoint {
    Ptr<Point> start_point;
    Ptr<Point> end_point;
    // Each field's change per unit of time.
    Point move_value{"move"};
    float move_frame = 0;
    float update_frame = 0;
    Action end_callback;
  };

  virtual ~CameraControlBase() = default;

  virtual void initialize(std::string name) { mp_name = std::move(name); }
  virtual void release();
  virtual void update(float elapsed_time, float real_elapsed_time);
  virtual void setCameraPoint(const Ptr<Point>& point);
  // Over `frame` units of time, or at once when it is not above zero. The callback comes once:
  // when the move ends or gives way to another, or at once when nothing moves.
  virtual bool moveCameraPoint(const Ptr<Point>& point, float frame, Action end_callback);
  virtual void onStart() {}
  virtual void onEnd() {}

  bool moveCameraPoint(std::string_view name, float frame, Action end_callback) {
    return moveCameraPoint(getCameraPoint(name), frame, std::move(end_callback));
  }
  // Reads the point `name` from the text at `path`; the callback says whether it could.
  void loadCameraPoint(std::string name, std::string_view path, Callback<void(bool)> res_callback);
  // A point of a name that is known only has its two positions refreshed.
  bool addCameraPoint(const Ptr<Point>& point);
  Ptr<Point> getCameraPoint(std::string_view name) const;
  Ptr<Point> getCameraPoint(int32_t idx) const;
  // Where the main camera stands and looks now, ten units ahead; absent without one.
  Ptr<Point> createCameraPointNow() const;
  void updateCameraMovePoint(float time);

  const std::string& name() const { return mp_name; }
  const std::vector<Ptr<Point>>& mp_camera_point() const { return m_camera_point_list; }
  const Ptr<Point>& point() const { return m_point; }
  bool isMoving() const { return m_move_point.has_value(); }

  // The lines of a camera point file, over a point that holds the defaults. Lines that do not
  // parse are passed over.
  static void readCameraPoint(std::string_view text, Point& point);

 private:
  std::vector<Ptr<Point>> m_camera_point_list;
  Ptr<Point> m_point;
  std::optional<MovePoint> m_move_point;
  std::string mp_name;
};
