/*
 * Moves the scene's main camera between placement points or by clips, and answers each request
 * through a callback. ChangeCamera records the request; a cut or a clip begins right there, while
 * a move from point to point is left to onFrame, which glides and then answers. Both modes share
 * one callback slot, m_end_callback, so a new request takes the old one out first. SettingCamera
 * has to succeed before the camera can be moved, and a clip must already be on its Animation when
 * requested, which ReadyChangeCamera sees to.
 */
#include "battle/staging/battle_camera_manage.h"

#include "assets/file_loader.h"
#include "battle/staging/animation_battle_event_call.h"
#include "battle/staging/battle_action_mgr.h"
#include "battle/staging/battle_model_manage.h"
#include "battle/staging/static_function_battle.h"
#include "engine/anim/animation.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/render/camera.h"
#include "models/camera/camera_fov_convert_aspect.h"
#include "models/camera/camera_shake.h"

REGISTER_COMPONENT(battle::BattleCameraManage);

namespace battle {

// No member changes until the tagged object and its Camera are both found, so a false result
// leaves the manager as it was.
bool BattleCameraManage::SettingCamera() {
  const Ref<SceneObject> main = SceneObject::findWithTag("MainCamera");
  const Ref<Camera> camera = main ? main->getComponent<Camera>() : nullptr;
  if (!camera) return false;
  m_cameraObject = main;
  m_cameraScript = camera;
  m_fovConvertAspect = main->getOrAddComponent<CameraFOVConvertAspect>();
  m_cameraAnimation = main->getOrAddComponent<Animation>();
  m_cameraRoot = SceneObject::create("Camera Root");
  m_eventAnimation = m_cameraRoot->addComponent<Animation>();
  m_battleEventCall = m_cameraRoot->addComponent<AnimationBattleEventCall>();
  main->getOrAddComponent<CameraShake>();
  m_cameraRoot->setParent(object(), Keep::Local);
  m_cameraObject->setParent(m_cameraRoot, Keep::Local);
  // The camera rests exactly on the root, so reparenting the root carries the camera along without
  // a leftover offset.
  m_cameraObject->set_localPosition(Vec3(0));
  m_cameraObject->set_localRotation(Quat(1, 0, 0, 0));
  return true;
}

bool BattleCameraManage::ChangeCamera(CameraInfo info, Action callback) {
  const bool is_animation = info.type == CAMERA_TYPE::Animation;
  const CAMERA_MODE mode = is_animation ? CAMERA_MODE::Animation : CAMERA_MODE::Normal;
  cameraType = info.type;
  // A request that takes the place of one not yet answered answers that one, once this one stands:
  // whoever waits on a camera move goes on, whether or not the camera went there, and what it asks
  // for next comes after this request rather than in the middle of it.
  Action superseded = std::exchange(m_end_callback, std::move(callback));
  Action unplayed;
  if (cameraMode == CAMERA_MODE::Animation || mode != cameraMode) {
    const bool change_same = mode == cameraMode;
    // The new mode must be set before exitMode runs: StopAnimation answers the stored callback in
    // Animation mode, and the slot already holds the new request's callback. Going from a clip to
    // a point would otherwise report arrival too early.
    cameraMode = mode;
    exitMode(change_same);
    if (is_animation) {
      // Nothing plays: the request is answered now rather than at the next one.
      if (!initAnimation(info)) unplayed = std::exchange(m_end_callback, {});
    } else {
      m_info_move_time = info.move_time;
      ChangeCameraParent(CAMERA_PARENT::Root);
      if (const std::optional<Point> point = pointOf(cameraType)) {
        SetCamera(*point);
        // Marks the point as reached, so the next onFrame finds no glide to start and answers the
        // request.
        m_camera_type = cameraType;
      }
      // A clip may have cut off a glide and left this at Move; the reset keeps that old glide from
      // resuming.
      m_update_mode = UPDATE_MODE::Wait;
    }
  } else {
    // From point to point nothing moves yet. onFrame sees that cameraType differs from
    // m_camera_type and starts the glide, or first finishes the one under way and then goes on to
    // the newest type.
    m_info_move_time = info.move_time;
  }
  if (superseded) superseded();
  if (unplayed) unplayed();
  return is_animation;
}

void BattleCameraManage::exitMode(bool change_same) {
  // Leaving the clips stops them, unless a clip follows a clip, which fades across.
  if (!change_same && !m_now_anim.empty()) StopAnimation();
}

// Only the camera clip decides the result. An event clip that is unnamed or not loaded is passed
// over, and a parent that cannot be found leaves the root where it hangs.
bool BattleCameraManage::initAnimation(const CameraInfo& info) {
  ChangeCameraParent(info.parent);
  if (!ChangeAnimation(info.anim)) return false;
  if (m_eventAnimation && !info.event_anim.empty() && m_eventAnimation->clip(info.event_anim)) {
    m_eventAnimation->stop();
    m_eventAnimation->play(info.event_anim);
  }
  return true;
}

bool BattleCameraManage::ChangeAnimation(const std::string& anim_name) {
  if (!m_cameraAnimation || anim_name.empty() || !m_cameraAnimation->clip(anim_name)) return false;
  // Fades only out of a clip that is still running; after a finished or stopped one the new clip
  // simply starts. m_now_anim changes on success alone, so a refused request keeps the name of the
  // clip still playing.
  if (!m_now_anim.empty() && m_cameraAnimation->isPlaying(m_now_anim)) {
    m_cameraAnimation->crossFade(anim_name);
  } else if (!m_cameraAnimation->replay(anim_name)) {
    return false;
  }
  m_now_anim = anim_name;
  return true;
}

void BattleCameraManage::setActionTag(std::string tag) {
  if (m_battleEventCall) m_battleEventCall->set_action_tag(tag);
  m_action_tag = std::move(tag);
}

bool BattleCameraManage::IsPlayAnimation() const {
  return m_cameraAnimation && m_cameraAnimation->isPlaying();
}

void BattleCameraManage::StopAnimation() {
  if (m_eventAnimation) m_eventAnimation->stop();
  if (m_cameraAnimation) m_cameraAnimation->stop();
  m_now_anim.clear();
  // With m_now_anim cleared, onFrame would no longer answer the waiting request, so it is answered
  // here.
  if (cameraMode == CAMERA_MODE::Animation) callBack();
}

bool BattleCameraManage::ChangeCameraParent(CAMERA_PARENT parent) {
  if (!m_cameraRoot) return false;
  Ref<SceneObject> to = object();
  // Enemy and Player are resolved alike, to the model of the member now acting. Without such a
  // model the result is false and the parent stays.
  if (parent != CAMERA_PARENT::Root) {
    const auto actions = BattleActionMgr::getInstance();
    const auto models = BattleModelManage::instance();
    const auto* model =
        actions && models ? models->GetModelInfo(actions->mp_action_member_type) : nullptr;
    to = model ? model->transform() : nullptr;
  }
  if (!to) return false;
  if (m_cameraRoot->parent() == to) return true;
  m_cameraRoot->setParent(to, Keep::Local);
  m_cameraRoot->set_localPosition(Vec3(0));
  m_cameraRoot->set_localRotation(Quat(1, 0, 0, 0));
  return true;
}

// "em_0001_skill_02" splits into head "em_0001" and tail "skill_02", giving
// "01_Character_Assets/enemy/em_0001/camera/skill_02". Fewer than three parts, or an enemy key
// under seven characters such as "em_01", gives an empty path.
std::string BattleCameraManage::clipAssetPath(std::string_view clip_name, bool is_event) {
  const std::vector<std::string> parts = split(clip_name, '_');
  if (parts.size() < 3) return {};
  const std::string head = parts[0] + "_" + parts[1];
  const std::string tail = join(std::span(parts).subspan(2), "_");
  std::string folder;
  if (clip_name.find("em") != std::string_view::npos) {
    const bool is_sphere = head.find("sphere") != std::string::npos;
    std::string key = head;
    for (size_t at; (at = key.find("sphere/")) != std::string::npos;) key.erase(at, 7);
    if (key.size() < 7) return {};
    folder =
        "01_Character_Assets/enemy/" + std::string(is_sphere ? "sphere/" : "") + key.substr(0, 7);
  } else {
    folder = "01_Character_Assets/player/" + head;
  }
  // A name from a row may not leave the character's folder.
  if (!isSafeName(head) || !isSafeName(tail)) return {};
  return folder + (is_event ? "/camera_event/" : "/camera/") + tail;
}

void BattleCameraManage::readyClip(const std::string& clip_name, bool is_event, Action callback) {
  const std::string path = clipAssetPath(clip_name, is_event);
  const Ref<Animation> player = is_event ? m_eventAnimation : m_cameraAnimation;
  // A name without a path, an empty one included, counts as ready, so a request without an event
  // clip passes straight through.
  if (path.empty() || !player || player->clip(clip_name)) return callback();
  const auto on_loaded = [this, clip_name, is_event, callback](Ptr<AnimationClip> clip) {
    const Ref<Animation> to = is_event ? m_eventAnimation : m_cameraAnimation;
    // Asked again after the load, since another request may have added the same clip meanwhile. It
    // is added under its full name, the one ChangeAnimation looks up.
    if (clip && to && !to->clip(clip_name)) to->addClip(clip, clip_name);
    callback();
  };
  if (!fileLoader().loadAsync<AnimationClip>(path, bind(this, on_loaded))) callback();
}

void BattleCameraManage::ReadyChangeCamera(const CameraInfo& info, Action callback) {
  readyClip(info.anim, false, bind(this, [this, event = info.event_anim, callback] {
              readyClip(event, true, callback);
            }));
}

bool BattleCameraManage::IsDone() const {
  if (cameraMode == CAMERA_MODE::Animation) return !IsPlayAnimation();
  return cameraMode != CAMERA_MODE::Normal || m_update_mode == UPDATE_MODE::Wait;
}

std::optional<BattleCameraManage::Point> BattleCameraManage::pointOf(CAMERA_TYPE type) const {
  const Ref<BattlePlacementManage> placement = BattlePlacementManage::instance();
  const Point* point = placement ? placement->GetCamera(type) : nullptr;
  if (!point) return std::nullopt;
  return *point;
}

// Returns false when the camera already stands at the requested type or that type has no point;
// onFrame takes both as arrived.
bool BattleCameraManage::startGlide() {
  if (cameraType == m_camera_type) return false;
  const std::optional<Point> end = pointOf(cameraType);
  if (!end) return false;
  m_camera_e = *end;
  // If the old type has no point, the glide starts at its own end. The start point's move_skip
  // makes the time 0, so the first CalcMove jumps.
  m_camera_s = pointOf(m_camera_type).value_or(m_camera_e);
  m_move_time = m_update_time = m_camera_s.move_skip ? 0 : m_info_move_time;
  m_camera_type = cameraType;
  return true;
}

// Counts the remaining time down, so r falls from 1 at the start point to 0 at the end. With 0.1 s
// and frames of 0.04 s, r is 0.6, then 0.2; the third frame passes zero, sets the exact end point
// and returns false.
bool BattleCameraManage::CalcMove() {
  if (m_move_time > 0) m_update_time -= Time::delta();
  if (m_move_time <= 0 || m_update_time <= 0) {
    SetCamera(m_camera_e);
    return false;
  }
  const float r = m_update_time / m_move_time;
  const Point& s = m_camera_s;
  const Point& e = m_camera_e;
  SetCamera({.camera_position = e.camera_position + (s.camera_position - e.camera_position) * r,
             .target_position = e.target_position + (s.target_position - e.target_position) * r,
             .field_of_view = e.field_of_view + r * (s.field_of_view - e.field_of_view),
             .near_clip = e.near_clip + r * (s.near_clip - e.near_clip)});
  return true;
}

bool BattleCameraManage::SetCamera(const Point& camera) {
  const Ref<BattlePlacementManage> placement = BattlePlacementManage::instance();
  if (!m_cameraObject || !placement) return false;
  set_field_of_view(camera.field_of_view);
  set_near_clip(camera.near_clip);
  const Vec3 root = placement->GetRootPosition();
  m_cameraObject->set_position(root + camera.camera_position);
  // Must follow the move, because CalcRotate measures the direction from the camera's current
  // position.
  CalcRotate(root + camera.target_position);
  return true;
}

bool BattleCameraManage::CalcRotate(Vec3 target_position) {
  if (!m_cameraObject) return false;
  const Vec3 d = target_position - m_cameraObject->position();
  const Vec3 h(d.x, 0, d.z);
  const float length = glm::length(h);
  // A target straight above or below gives no heading, so the rotation is left unchanged.
  if (length <= 0) return false;
  const float yaw = StaticFunctionBattle::CalcVectorXZ2Angle(Vec3(0, 0, 1), h);
  const float pitch = StaticFunctionBattle::CalcAtan2Deg(d.y, length);
  // Pitch is applied before yaw, which turns about the vertical axis, so the view never rolls.
  m_cameraObject->set_rotation(glm::angleAxis(glm::radians(yaw), Vec3(0, 1, 0)) *
                               glm::angleAxis(glm::radians(pitch), Vec3(-1, 0, 0)));
  return true;
}

float BattleCameraManage::field_of_view() const {
  if (m_fovConvertAspect) return m_fovConvertAspect->field_of_view;
  return m_cameraScript ? m_cameraScript->fieldOfView : 0;
}

void BattleCameraManage::set_field_of_view(float fov) {
  if (m_fovConvertAspect) return m_fovConvertAspect->SetFieldOfView(fov);
  if (m_cameraScript) m_cameraScript->fieldOfView = fov;
}

float BattleCameraManage::near_clip() const {
  return m_cameraScript ? m_cameraScript->nearClip : 0;
}

void BattleCameraManage::set_near_clip(float clip) {
  if (m_cameraScript) m_cameraScript->nearClip = clip;
}

void BattleCameraManage::callBack() {
  // The slot is emptied before the call, so the callback may issue a new ChangeCamera without its
  // callback being wiped, and no request is answered twice.
  if (Action callback = std::exchange(m_end_callback, {})) callback();
}

// In Normal mode the answer comes only from a Wait frame with no glide to start. A glide that ends
// while a newer type is pending runs on into the next one, with no answer in between.
void BattleCameraManage::onFrame() {
  if (cameraMode == CAMERA_MODE::Animation) {
    if (!m_now_anim.empty() && !IsPlayAnimation()) callBack();
    return;
  }
  if (cameraMode != CAMERA_MODE::Normal) return;
  if (m_update_mode == UPDATE_MODE::Wait) {
    if (startGlide()) {
      m_update_mode = UPDATE_MODE::Move;
    } else {
      callBack();
    }
  } else if (m_update_mode == UPDATE_MODE::Move && !CalcMove() && !startGlide()) {
    m_update_mode = UPDATE_MODE::Wait;
  }
}

void BattleCameraManage::onDestroyed() {
  BattleManageBase::onDestroyed();
  // Whoever still waits on the camera is released before the references are dropped.
  callBack();
  m_cameraObject = m_cameraRoot = nullptr;
  m_cameraScript = nullptr;
}

// A name that matches no camera type is treated as a clip request.
CAMERA_TYPE BattleCameraManage::ConvertString2CameraType(std::string_view command) {
  const std::optional<CAMERA_TYPE> type = enumFromName<CAMERA_TYPE>(command);
  return type && *type != CAMERA_TYPE::Animation ? *type : CAMERA_TYPE::Animation;
}

CAMERA_PARENT BattleCameraManage::ConvertString2CameraParent(std::string_view command) {
  return enumFromName<CAMERA_PARENT>(command).value_or(CAMERA_PARENT::Root);
}

}  // namespace battle
