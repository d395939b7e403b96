/*
 * Measures the screen and converts points between screen pixels, world space and the local space
 * of the UI's anchors. A point in pixels goes through the UI camera into world space and from
 * there into an anchor's space; a step whose camera or anchor is missing passes the point on
 * unchanged. The measures are cached behind one flag, filled on the first read and forgotten in
 * the reset phase, and filling them uses these same conversions. The UI root and UI camera have
 * caches of their own, looked up by name while they are empty.
 */
#include "engine/core/world.h"
#include "engine/input/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "shared/global/global.h"

namespace {

// Indexed by the number of an `ANCHOR`, so the order of the names must follow that enum.
constexpr std::array kAnchorNames = {
    Global::UI_ANCHOR_LT_NAME, Global::UI_ANCHOR_T_NAME, Global::UI_ANCHOR_RT_NAME,
    Global::UI_ANCHOR_L_NAME,  Global::UI_ANCHOR_C_NAME, Global::UI_ANCHOR_R_NAME,
    Global::UI_ANCHOR_LB_NAME, Global::UI_ANCHOR_B_NAME, Global::UI_ANCHOR_RB_NAME};

// 4:3, 16:10 and 16:9, in thousandths.
constexpr std::array kFullScreenAspects = {1333, 1600, 1777};
constexpr float kCharaSlotWidth = 150;

Vec2 uiCameraPixels() {
  const Ref<Camera> camera = Global::getUICamera();
  return camera ? camera->pixelRect().size() : Screen::size();
}

// The shift that brings a span inside 0 to `limit`; its start wins when it is too long.
float shiftInside(float start, float length, float limit) {
  // With a limit of 1000, a span of 200 from 900 gives -100, and a span of 100 from -30 gives 30.
  // A span of 1200 from 50 would need -250, which puts its start below 0, so the result is -50 and
  // the start lands on 0.
  const float shift = std::min(limit - (start + length), 0.0f);
  return start + shift < 0 ? -start : shift;
}

}  // namespace

Ref<SceneObject> Global::m_uiroot_obj;
Ref<Camera> Global::m_ui_cam;
bool Global::m_calced_screen = false;
float Global::m_screen_w = 0, Global::m_screen_h = 0, Global::m_screen_wh = 0,
      Global::m_screen_hh = 0;
float Global::m_uiscreen_w = 0, Global::m_uiscreen_h = 0, Global::m_uiscreen_wh = 0,
      Global::m_uiscreen_hh = 0;

void forgetGlobalScreen() { Global::m_calced_screen = false; }

namespace {
// Constructing this object registers the function. It only drops the flag; the next read of a
// measure does the work.
const FrameSystem kForgetMeasures(Phase::Reset, forgetGlobalScreen);
}  // namespace

// Takes a reference because the argument is bound before `_calcScreen` runs: a float passed by
// value would still hold the old measure.
float Global::measured(const float& measure) {
  _calcScreen();
  return measure;
}

float Global::SCREEN_W() { return measured(m_screen_w); }

float Global::SCREEN_H() { return measured(m_screen_h); }

float Global::UISCREEN_W() { return measured(m_uiscreen_w); }

float Global::UISCREEN_H() { return measured(m_uiscreen_h); }

float Global::SCREEN_W_HALF() { return measured(m_screen_wh); }

float Global::SCREEN_H_HALF() { return measured(m_screen_hh); }

float Global::UISCREEN_W_HALF() { return measured(m_uiscreen_wh); }

float Global::UISCREEN_H_HALF() { return measured(m_uiscreen_hh); }

void Global::calcScreen() {
  // Without this the cached flag would make `_calcScreen` return at once.
  m_calced_screen = false;
  _calcScreen();
}

// The flag is set before measuring, so a measure read while measuring does not measure again.
void Global::_calcScreen() {
  if (m_calced_screen) return;
  m_calced_screen = true;
  m_screen_w = Screen::size().x;
  m_screen_h = Screen::size().y;
  m_screen_wh = m_screen_w * 0.5f;
  m_screen_hh = m_screen_h * 0.5f;
  // The pixel point (width, 0) is the bottom right corner. In the anchor's space y falls towards
  // the bottom, so the height is the negated y.
  const Vec3 bottom_right = convPosEngineScreenToWidgetsScreen({m_screen_w, 0, 0});
  m_uiscreen_w = bottom_right.x;
  m_uiscreen_h = -bottom_right.y;
  m_uiscreen_wh = m_uiscreen_w * 0.5f;
  m_uiscreen_hh = m_uiscreen_h * 0.5f;
}

Ref<Camera> Global::getMainCamera() {
  const Ref<SceneObject> object = SceneObject::find(MAIN_CAMERA_NAME);
  return object ? object->getComponent<Camera>() : nullptr;
}

Ref<SceneObject> Global::getUIRoot() {
  if (!m_uiroot_obj) m_uiroot_obj = SceneObject::find(UI_ROOT_NAME);
  return m_uiroot_obj;
}

Ref<Camera> Global::getUICamera() {
  // `getUIRoot` is called for its effect too: it fills `m_uiroot_obj`, which the next line uses
  // directly.
  if (!m_ui_cam && getUIRoot()) {
    if (const auto child = m_uiroot_obj->tryFindChild(UI_CAMERA_NAME)) {
      m_ui_cam = child->getComponent<Camera>();
    }
  }
  return m_ui_cam;
}

std::string_view Global::getAnchorName(ANCHOR anchor) {
  // A negative value turns into a huge index here, so one comparison rejects both ends of the
  // range.
  const auto index = static_cast<size_t>(anchor);
  return index < kAnchorNames.size() ? kAnchorNames[index] : "";
}

Ref<SceneObject> Global::getAnchor(ANCHOR anchor) {
  const std::string_view name = getAnchorName(anchor);
  // `m_ui_cam` may be read only after `getUICamera` has filled it and returned non-null, so the
  // order of this condition matters.
  return !name.empty() && getUICamera() ? m_ui_cam->object()->tryFindChild(name) : nullptr;
}

Ref<SceneObject> Global::getAnchorInverse(Ref<SceneObject> start_trans, ANCHOR anchor) {
  const std::string_view name = getAnchorName(anchor);
  if (name.empty() || !start_trans) return nullptr;
  // Looks among the children of each ancestor, the nearest first. The topmost ancestor, which has
  // no parent, ends the climb without being searched.
  for (auto above = start_trans->parent(); above && above->parent(); above = above->parent()) {
    if (const Ref<SceneObject> found = above->tryFindChild(name)) return found;
  }
  return nullptr;
}

float Global::getLayerZ(LAYER layer) {
  using enum LAYER;
  // Backgrounds have the largest depths and `TOP` the lowest. The cases are not sorted by depth:
  // `BTL_FADE` at 250 falls between `BTL_N3` at 260 and `BTL_DECK` at 230. A layer without a case
  // shares 0 with `N`.
  switch (layer) {
    case N_BG: return 300;
    case N_FX: return 99;
    case N_FX_TOP: return 50;
    case N: return 0;
    case N_LBL: return -5;
    case N_NUM: return -25;
    case N_TOP: return -99;
    case BTL_BG: return 650;
    case BTL_FX4: return 600;
    case BTL_FX4_TOP: return 500;
    case BTL_ENEMY: return 450;
    case BTL_FX3: return 400;
    case BTL_FX3_TOP: return 300;
    case BTL_N3: return 260;
    case BTL_N3_LBL: return 260;
    case BTL_DECK: return 230;
    case BTL_FX2: return 200;
    case BTL_FX2_TOP: return 100;
    case BTL_N2_NUM: return 90;
    case BTL_N: return 50;
    case BTL_N_NUM: return 10;
    case BTL_N_LBL: return 10;
    case BTL_FX: return 0;
    case BTL_FX_TOP: return -99;
    case BTL_FADE: return 250;
    case A0: return -100;
    case A0_LBL: return -105;
    case B0: return -200;
    case B0_LBL: return -205;
    case FX2: return -250;
    case FX2_TOP: return -299;
    case FX: return -310;
    case FX_TOP: return -329;
    case FADE: return -390;
    case C0: return -400;
    case C0_LBL: return -405;
    case WEB: return -405;
    case TOP: return -500;
    case STAGE_ICON: return 25;
    case MOVIE: return -200;
    case EV_FILTER_FRONT: return -35;
    case EV_FILTER_BACK: return 295;
    case N_FX_TUTORIAL: return 250;
    default: return 0;
  }
}

Rect Global::getSafeArea() { return {0, 0, Screen::size().x, Screen::size().y}; }

// The width that a 16:9 picture has at the camera's height: 1080 pixels high gives 1920.
float Global::getConvUICamearaWidth() { return uiCameraPixels().y / 9 * 16; }

bool Global::isConvUICamearaAspect() {
  if (!getUICamera()) return false;
  // Truncation has to match the table: 16:9 is 1.7777..., which gives 1777, while rounding would
  // give 1778 and miss its entry.
  const int32_t aspect = truncateToInt(m_ui_cam->aspect() * 1000);
  // True only for a view wider than 16:9. At 2340 by 1080 the aspect is 2166 and 1920 is below
  // 2340; at 3:2 the 16:9 width exceeds the real one, so the answer is false.
  return std::ranges::count(kFullScreenAspects, aspect) == 0 &&
         getConvUICamearaWidth() < m_ui_cam->pixelWidth();
}

Vec3 Global::convPosEngineScreenTo3D(Vec3 pos) {
  return getUICamera() ? m_ui_cam->screenToWorld(pos) : pos;
}

Vec3 Global::convPosEngineScreenToWidgetsScreen(Vec3 pos) {
  return convPos3DToRoot2DAnchor(convPosEngineScreenTo3D(pos));
}

Vec3 Global::convPos3DToRoot2DAnchor(Vec3 pos, ANCHOR anchor) {
  const Ref<SceneObject> object = getAnchor(anchor);
  return object ? object->worldToLocal(pos) : pos;
}

Vec3 Global::convPos3DToEngineScreen(Ref<Camera> cam, Vec3 pos) {
  if (!cam) cam = getMainCamera();
  return cam ? cam->worldToScreen(pos) : pos;
}

Vec3 Global::convPos3DToWidgetsScreen(Ref<Camera> cam, Vec3 pos) {
  // A null camera is caught here, so the fall back to the main camera in `convPos3DToEngineScreen`
  // is not reached from this method.
  return cam ? convPosEngineScreenToWidgetsScreen(convPos3DToEngineScreen(cam, pos)) : pos;
}

Vec3 Global::convWidgetsScreenToEngineScreen(Vec3 pos, ANCHOR anchor) {
  const Ref<SceneObject> object = getAnchor(anchor);
  return object ? convPos3DToEngineScreen(getUICamera(), object->localToWorld(pos)) : pos;
}

Vec3 Global::convWidgetsScreenToUIScreen(Vec3 pos) {
  if (!getUICamera()) return pos;
  const Vec3 view = m_ui_cam->worldToViewport(pos);
  // The viewport gives fractions of the view. Its y is flipped so that the result counts down from
  // the top: 1 becomes 0, and 0.25 becomes three quarters of the height.
  return {view.x * UISCREEN_W(), UISCREEN_H() - view.y * UISCREEN_H(), view.z};
}

Vec3 Global::calcUIScreenToInUIScreenRevise(Vec3 pos, Vec3 size) {
  float right = UISCREEN_W();
  if (isConvUICamearaAspect()) {
    const float width = getConvUICamearaWidth();
    right = convPosEngineScreenToWidgetsScreen({width, 0, 0}).x;
    pos.x -= (uiCameraPixels().x - width) / 2;
  }
  // The result is a shift to add, not a position; `pos` is a copy, so the caller's point keeps its
  // value.
  return {shiftInside(pos.x, size.x, right), shiftInside(pos.y, size.y, UISCREEN_H()), 0};
}

Vec3 Global::convUIScreenToInUIScreen(Vec3 pos, Vec3 size) {
  return pos + calcUIScreenToInUIScreenRevise(pos, size);
}

bool Global::checkInBoxColliderToWidgetsScreen(Ref<BoxCollider> box, Vec3 pos) {
  if (!box) return false;
  const Vec3 centre = convPos3DToRoot2DAnchor(box->object()->position());
  const auto within = [](float value, float middle, float reach) {
    // Both edges count as inside.
    return middle - reach <= value && value <= middle + reach;
  };
  return within(pos.x, centre.x, box->size.x) && within(pos.y, centre.y, box->size.y);
}

Vec3 Global::getCharaPosition(std::string_view position) {
  // The length test is needed beside the comparisons, since "C11" also sorts between "C1" and
  // "C5". Together they leave a digit from 1 to 5, so "C3" gives an x of 300.
  if (position.size() != 2 || position < "C1" || position > "C5") return {};
  return {static_cast<float>(position[1] - '1') * kCharaSlotWidth, 0, 0};
}
