#include "app/input/input_mgr.h"

#include "app/core/app_host.h"

#include "app/scene/scene_base_behaviour.h"
#include "app/scene/simple_scene_mgr.h"
#include "assets/file_loader.h"
#include "assets/patch_system.h"
#include "engine/input/pointer.h"
#include "engine/templates/template.h"
#include "fx/game/effect_mgr.h"
#include "fx/game/lifetime_inspectors.h"
#include "net/http_mgr.h"
#include "ui/effects/screen_effect_mgr.h"

namespace {

float squaredLength(Vec3 vector) { return glm::dot(vector, vector); }

// A step shorter than this is no movement: it starts no trail.
constexpr float kNegligibleSquaredMove = 1e-10f;

void place(Ref<SceneObject> effect, Vec3 pos) {
  if (effect) effect->set_localPosition({pos.x, pos.y, effect->localPosition().z});
}

// Made with no lifetime of its own: the effect's auto-destroy rule decides when it ends. The
// service hands the new effect, or nothing, to `onCreated` at once.
void startEffect(const Ptr<Template>& resource, const EffectMgr::OnLoaded& onCreated) {
  EffectMgr::Instance()->create2D(resource, Global::ANCHOR::LT, Global::LAYER::TOP, 0, onCreated);
}

// A trail lasts while its finger is down, and then fades by itself.
void setTrailEnding(Ref<SceneObject> trail, bool ending) {
  if (trail) trail->getOrAddComponent<AutoDestroyInspector>()->set_enabled(ending);
}

bool isBackKeyBlocked() {
  const auto http = HttpMgr::getInstance();
  const auto loader = ServiceLocator<FileLoader>::getInstance();
  const auto patch = ServiceLocator<PatchSystem>::getInstance();
  // The waiting wall blocks the back key as it blocks touches: a window closed under it would
  // stop what is meant to take it down, such as a belt that the window holds.
  const auto effects = ScreenEffectMgr::getInstance();
  return (effects && effects->isWaitWall()) || (http && http->isBusy()) ||
         (loader && loader->isLoading()) || (patch && patch->isUpdating()) ||
         AppHost::back_key_blocked();
}

}  // namespace

void InputMgr::onInstanceMade() {
  BackGroundInput::instance = bind(this, [this]() -> BackGroundInput* { return this; });
}

bool InputMgr::initialize() {
  m_update_stamp = m_back_stamp = -1;
  m_update_time = 0;
  m_push_time = m_notinput_time = std::nullopt;
  m_touch_count = 0;
  for (InputInfo& info : m_inputinfos) {
    // A fresh record, and the trail of the old one gone.
    info.init();
    info = InputInfo();
  }
  m_deviceOrientation = DeviceOrientation::Unknown;
  m_acceleration = {};
  setEnableMultiTouch(false);
  return true;
}

void InputMgr::loadEffect() {
  fileLoader().load(EffectMgr::getAssetPath(TAP_FX_NAME),
                    bind(this, [this](const std::string&, const Ptr<Asset>& asset) {
                      resTapFx = asset.as<Template>();
                    }));
  fileLoader().load(EffectMgr::getAssetPath(SLIDE_FX_NAME),
                    bind(this, [this](const std::string&, const Ptr<Asset>& asset) {
                      resSlideFx = asset.as<Template>();
                    }));
}

void InputMgr::setEnableMultiTouch(bool enable) { Pointer::set_multiTouch(enable); }

void InputMgr::update() {
  const int64_t frame = Time::frameCount();
  if (m_update_stamp == frame) return;
  // Heard once a frame: a back-key handler that asks about the fingers comes back here.
  if (std::exchange(m_back_stamp, frame) != frame) backUpdate();
  if (m_update_stamp == frame || AppHost::web_view_gone()) return;

  m_update_stamp = frame;
  m_update_time = Time::realNow();
  m_deviceOrientation = Input::orientation();
  m_acceleration = Input::acceleration();
  for (InputInfo& info : m_inputinfos) info.is_update = false;
  m_touch_count = std::ssize(Input::touches());
  for (const Touch& touch : Input::touches()) {
    if (InputInfo* info = createInputInfo(touch.fingerId)) follow(touch, *info);
  }
  releaseInputInfo();
}

void InputMgr::follow(const Touch& touch, InputInfo& info) {
  info.is_update = true;
  info.org_pos = Vec3(touch.position, 0);
  info.pos = Global::convPosEngineScreenToWidgetsScreen(info.org_pos);
  info.move = info.pos - info.last_pos;
  if (touch.phase == TouchPhase::Ended) {
    // The trail and `last_pos` stay where the finger was in the frame before.
    info.is_end = true;
    return;
  }
  if (touch.phase == TouchPhase::Began) beginPress(info);
  if (!AppHost::page_open()) followWithSlideFx(info);
  info.last_pos = info.pos;
}

// A second finger joins the press that the first began.
void InputMgr::beginPress(InputInfo& info) {
  info.move = {};
  info.press_pos = info.pos;
  if (!m_push_time) {
    m_push_time = m_update_time;
    m_notinput_time.reset();
  }
  if (AppHost::page_open()) return;
  startEffect(resTapFx, [pos = info.pos](Ref<SceneObject> tap) {
    if (!tap) return;
    place(tap, pos);
    EffectMgr::Instance()->registProxyUpdate(tap);
  });
}

void InputMgr::followWithSlideFx(InputInfo& info) {
  if (!info.slide_fx && !info.is_slide_fx && squaredLength(info.move) >= kNegligibleSquaredMove) {
    info.is_slide_fx = true;
    startEffect(resSlideFx, bind(this, [this, index = slotIndex(info)](Ref<SceneObject> trail) {
                  if (!trail) return;
                  InputInfo& slot = m_inputinfos.at(index);
                  slot.slide_fx = trail;
                  EffectMgr::Instance()->registProxyUpdate(trail);
                  place(trail, slot.pos);
                  setTrailEnding(trail, false);
                }));
  }
  place(info.slide_fx, info.pos);
}

// A touch that ended, or that the engine no longer reports, gives its slot up.
void InputMgr::releaseInputInfo() {
  int32_t freed = 0;
  int32_t held = 0;
  for (InputInfo& info : m_inputinfos) {
    if (info.finger_id == kNoFinger) continue;
    if (info.is_update && !info.is_end) {
      ++held;
      continue;
    }
    info.last_finger_id = std::exchange(info.finger_id, kNoFinger);
    info.is_update = info.is_end = false;
    destroySlideFx(info);
    ++freed;
  }
  if (held == 0 && freed > 0) {
    m_push_time.reset();
    m_notinput_time = m_update_time;
  }
}

void InputMgr::destroySlideFx(InputInfo& slot) {
  slot.is_slide_fx = false;
  setTrailEnding(std::exchange(slot.slide_fx, nullptr), true);
}

void InputMgr::InputInfo::init() {
  finger_id = last_finger_id = kNoFinger;
  is_update = is_end = false;
  pos = last_pos = move = press_pos = {};
  destroy(std::exchange(slide_fx, nullptr));
  is_slide_fx = false;
}

void InputMgr::backUpdate() {
  if (!Input::backPressed() || isBackKeyBlocked()) return;
  if (m_notify_popup_back()) return;
  if (AppHost::menu_open()) return AppHost::close_menu();
  const auto scenes = scene::SimpleSceneMgr::getInstance();
  if (scenes && scenes->step_none() && scenes->now_scene()) scenes->now_scene()->notifyBack();
}

const InputMgr& InputMgr::current() {
  update();
  return *this;
}

InputMgr::InputInfo InputMgr::slot(int32_t index) {
  update();
  return index >= 0 && index < ENABLE_TOUCH_COUNT ? m_inputinfos[index] : InputInfo();
}

InputMgr::InputInfo* InputMgr::getInputInfo(int32_t finger_id, bool include_last) {
  auto found = std::ranges::find(m_inputinfos, finger_id, &InputInfo::finger_id);
  if (found == m_inputinfos.end() && include_last) {
    found = std::ranges::find(m_inputinfos, finger_id, &InputInfo::last_finger_id);
  }
  return found == m_inputinfos.end() ? nullptr : &*found;
}

InputMgr::InputInfo* InputMgr::createInputInfo(int32_t finger_id) {
  InputInfo* info = getInputInfo(finger_id, false);
  if (!info) info = getInputInfo(kNoFinger, false);
  if (info) info->finger_id = finger_id;
  return info;
}

Vec3 InputMgr::getOrgPosForFingerID(int32_t finger_id, bool include_last) {
  update();
  const InputInfo* info = getInputInfo(finger_id, include_last);
  return info ? info->org_pos : Vec3();
}

bool InputMgr::isClick() const { return Pointer::clickedThisFrame(); }

bool InputMgr::isInClickRect(int32_t index) {
  return squaredLength(getLastPos(index) - getPressPos(index)) <= CLICK_RECT;
}

bool InputMgr::isFlick(int32_t index) {
  return isRelease() && squaredLength(getMove(index)) >= FLICK_DISTANCE;
}

float InputMgr::getPinchPressDistance() {
  return isPinch() ? glm::distance(getPressPos(0), getPressPos(1)) : -1;
}

float InputMgr::getPinchDistance() {
  return isPinch() ? glm::distance(getLastPos(0), getLastPos(1)) : -1;
}

float InputMgr::getPinchPerDistance() {
  const float at_press = getPinchPressDistance();
  return at_press > 0 ? getPinchDistance() / at_press : 1;
}
