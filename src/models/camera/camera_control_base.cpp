/*
 * Reads camera points from text, keeps them by name, and applies them to the main camera at once
 * or as an even move over time. `setCameraPoint` is the one place that writes to the camera, and
 * it remembers the point, from which the next move starts. `moveCameraPoint` works out each
 * field's change per unit of time, and `update` then carries the move on until the end point is
 * applied. The camera is looked up afresh through its manager each time, and without one nothing
 * is applied.
 */
#include "models/camera/camera_control_base.h"

#include <charconv>

#include "assets/file_loader.h"
#include "engine/core/text.h"
#include "engine/io/asset_store.h"
#include "models/camera/camera_mgr.h"
#include "shared/log/dbg.h"

namespace {

using Point = CameraControlBase::Point;

// How far ahead of the camera the point that it looks at is taken.
constexpr float kLookAhead = 10;

// The numbers after a keyword, when there are at least `count` of them and all parse.
template <size_t count>
std::optional<std::array<float, count>> numbers(const std::vector<std::string>& fields) {
  // The keyword takes the first field, so three numbers need four fields.
  if (fields.size() < count + 1) return std::nullopt;
  std::array<float, count> values{};
  for (size_t i = 0; i < count; ++i) {
    const std::string_view field = trim(fields[i + 1]);
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), values[i]);
    // A number must fill its whole field: "40" parses, but "40x" fails and with it the line.
    if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
  }
  return values;
}

// A camera whose `mp_camera` is not set counts as none, so callers may use that member unchecked.
Ref<MainCamera> mainCamera() {
  const Ref<CameraMgr> manager = CameraMgr::getInstance();
  const Ref<MainCamera> camera = manager ? manager->mp_main_camera() : nullptr;
  return camera && camera->mp_camera ? camera : nullptr;
}

}  // namespace

void CameraControlBase::readCameraPoint(std::string_view text, Point& point) {
  // Makes "\r\n" and a lone "\r" both end a line; the empty lines this produces are dropped by the
  // split.
  const std::string lines = replaceAll(text, "\r", "\n");
  for (const std::string& line : split(lines, '\n', EmptyPieces::Drop)) {
    // Empty fields vanish too, so "cpos,,3,-8" has only two numbers left and is passed over.
    const std::vector<std::string> fields = split(line, ',', EmptyPieces::Drop);
    if (fields.empty()) continue;
    const std::string_view keyword = fields[0];
    // Stays true for an unknown keyword, which is therefore skipped without a warning.
    bool read = true;
    if (keyword == "cpos") {
      const auto xyz = numbers<3>(fields);
      // Assigned only when all three numbers parse, so a bad line leaves the field as it was.
      if ((read = xyz.has_value())) point.camera_position = {(*xyz)[0], (*xyz)[1], (*xyz)[2]};
    } else if (keyword == "tpos") {
      const auto xyz = numbers<3>(fields);
      if ((read = xyz.has_value())) point.target_position = {(*xyz)[0], (*xyz)[1], (*xyz)[2]};
    } else if (keyword == "aspect") {
      const auto wh = numbers<2>(fields);
      if ((read = wh.has_value())) point.aspect = {(*wh)[0], (*wh)[1]};
    } else if (keyword == "fov") {
      const auto degrees = numbers<1>(fields);
      if ((read = degrees.has_value())) point.field_of_view = (*degrees)[0];
    } else if (keyword == "near") {
      const auto distance = numbers<1>(fields);
      if ((read = distance.has_value())) point.near_clip = (*distance)[0];
    }
    if (!read)
      Dbg::LogWarning(fmt::format("camera point {}: passed over \"{}\"", point.name, line));
  }
}

void CameraControlBase::release() {
  // A load still under way holds a callback that uses this control, so it has to be dropped before
  // the control goes.
  if (const auto loader = ServiceLocator<FileLoader>::getInstance()) loader->removeCallback(this);
}

void CameraControlBase::update(float, float real_elapsed_time) {
  if (m_move_point) updateCameraMovePoint(real_elapsed_time);
}

void CameraControlBase::setCameraPoint(const Ptr<Point>& point) {
  const Ref<MainCamera> camera = mainCamera();
  if (!point || !camera) return;
  // A camera clip that plays keeps its place, but the point is taken all the same.
  camera->setPosition(point->camera_position);
  camera->lookAtTargetPos(point->target_position);
  camera->setAspect(point->aspect);
  camera->setNearClip(point->near_clip);
  camera->setFOV(point->field_of_view);
  // Steps of a move are remembered here as well, so a move that replaces another starts from where
  // that one had got to.
  m_point = point;
}

bool CameraControlBase::moveCameraPoint(const Ptr<Point>& point, float frame, Action end_callback) {
  if (!point || !mainCamera()) {
    // The callback runs even when the move is refused, so a caller that waits for it is not left
    // hanging. A move already running goes on.
    end_callback.take()();
    return false;
  }
  // The old move is taken out before its callback runs, so `isMoving` is already false inside it.
  if (m_move_point) std::exchange(m_move_point, std::nullopt)->end_callback.take()();
  // Handled apart because the steps below divide by `frame`.
  if (frame <= 0) {
    setCameraPoint(point);
    end_callback.take()();
    return true;
  }
  // Only before any point has been applied; after that the last applied point is the start,
  // wherever the camera stands.
  if (!m_point) m_point = createCameraPointNow();
  const Point& start = *m_point;
  Point step("move");
  // A field of view going from 80 to 40 over 2 units changes by -20 per unit, so after 0.5 units
  // it is 70.
  step.camera_position = (point->camera_position - start.camera_position) / frame;
  step.target_position = (point->target_position - start.target_position) / frame;
  step.aspect = (point->aspect - start.aspect) / frame;
  step.field_of_view = (point->field_of_view - start.field_of_view) / frame;
  step.near_clip = (point->near_clip - start.near_clip) / frame;
  m_move_point = MovePoint{.start_point = m_point,
                           .end_point = point,
                           .move_value = step,
                           .move_frame = frame,
                           .end_callback = std::move(end_callback)};
  return true;
}

void CameraControlBase::updateCameraMovePoint(float time) {
  if (!m_move_point) return;
  MovePoint& move = *m_move_point;
  move.update_frame += time;
  const bool finished = move.update_frame >= move.move_frame;
  // The last step applies the end point itself, so overshoot and rounding leave no trace.
  Ptr<Point> now = move.end_point;
  if (!finished) {
    const Point& start = *move.start_point;
    const Point& per = move.move_value;
    const float t = move.update_frame;
    // A new point for each step, because `setCameraPoint` keeps what it is given and the start
    // must stay unchanged.
    now = makePtr<Point>("now");
    now->camera_position = start.camera_position + per.camera_position * t;
    now->target_position = start.target_position + per.target_position * t;
    now->aspect = start.aspect + per.aspect * t;
    now->field_of_view = start.field_of_view + per.field_of_view * t;
    now->near_clip = start.near_clip + per.near_clip * t;
  }
  // The callback may start the next move, or release this control.
  Action ended = finished ? move.end_callback.take() : Action();
  setCameraPoint(now);
  if (!finished) return;
  // Cleared before the callback, or a move started inside it would be wiped out.
  m_move_point.reset();
  ended();
}

void CameraControlBase::loadCameraPoint(std::string name, std::string_view path,
                                        Callback<void(bool)> res_callback) {
  const auto on_loaded = [this, name = std::move(name),
                          res_callback](Ptr<engine::TextAsset> asset) {
    if (!asset) return res_callback(false);
    const auto point = makePtr<Point>(name);
    readCameraPoint(asset->text(), *point);
    addCameraPoint(point);
    res_callback(true);
  };
  // A load that cannot be started is reported at once; `on_loaded` holds its own copy of the
  // callback, so this one is still usable.
  if (!fileLoader().loadAsync<engine::TextAsset>(path, bind(this, on_loaded))) res_callback(false);
}

bool CameraControlBase::addCameraPoint(const Ptr<Point>& point) {
  if (!point || point->name.empty()) return false;
  if (const Ptr<Point> known = getCameraPoint(point->name)) {
    // Written into the shared point, so a holder such as `m_point` sees the new positions too.
    known->camera_position = point->camera_position;
    known->target_position = point->target_position;
    return true;
  }
  m_camera_point_list.push_back(point);
  return true;
}

Ptr<Point> CameraControlBase::getCameraPoint(std::string_view name) const {
  // `addCameraPoint` lets in neither null points nor a name twice, so each entry can be read and
  // the first match is the only one.
  const auto found = std::ranges::find(m_camera_point_list, name, [](const Ptr<Point>& point) {
    return std::string_view(point->name);
  });
  return found == m_camera_point_list.end() ? nullptr : *found;
}

Ptr<Point> CameraControlBase::getCameraPoint(int32_t idx) const {
  if (idx < 0 || static_cast<size_t>(idx) >= m_camera_point_list.size()) return nullptr;
  return m_camera_point_list[static_cast<size_t>(idx)];
}

Ptr<Point> CameraControlBase::createCameraPointNow() const {
  const Ref<MainCamera> camera = mainCamera();
  if (!camera) return nullptr;
  const Ref<SceneObject> eye = camera->mp_camera_trans();
  const auto point = makePtr<Point>("now");
  point->camera_position = eye->position();
  // An eye at (0, 3, -8) that looks along +z gives the target (0, 3, 2).
  point->target_position = eye->position() + eye->forward() * kLookAhead;
  // Takes the designed angle, not the converted one on the camera, as a point's angle belongs to
  // its aspect. Without a converter the point's defaults stay.
  if (camera->mp_fov_conv) {
    point->aspect = camera->mp_fov_conv->base_aspect;
    point->field_of_view = camera->mp_fov_conv->field_of_view;
  }
  point->near_clip = camera->mp_camera->nearClip;
  return point;
}
