/*
 * Runs the commands that act on the whole screen: fades, filters, walls, holes and waiting for a
 * touch. A command goes to the base interpreter first, then to the screen effects and touches, and
 * last to the application's commands; RES::NONE passes it on. Handlers take their arguments from
 * the line in written order, so moving a pop changes what scripts mean.
 */
#include "script/scriptor.h"

#include "script/display/touch_screen_variable.h"
#include "ui/effects/screen_effect_mgr.h"

using RES = ScriptorBase::RES;
using ANCHOR = Global::ANCHOR;
using LAYER = Global::LAYER;

void Scriptor::clear() {
  ScriptorBase::clear();
  m_touch_area.reset();
}

void Scriptor::update(float time) {
  ScriptorBase::update(time);
  forgetEndedSounds();
}

bool Scriptor::isWait() {
  // Other waits come first, so a click made during them is not tested against the touch area.
  if (ScriptorBase::isWait()) return true;
  if (!m_touch_area) return false;
  const std::optional<Vec2> point = clickedPoint();
  // Clamping leaves a point unchanged only when it lies inside the area, edges included. The frame
  // of the hit still reports a wait, and lines go on in the next update.
  if (point && *point == glm::clamp(*point, m_touch_area->min(), m_touch_area->max())) {
    m_touch_area.reset();
  }
  return true;
}

bool Scriptor::holdsWhileSkipping() const {
  // Without this, a skipping script would run on past a "Touch" in the same step.
  return m_touch_area || ScriptorBase::holdsWhileSkipping();
}

RES Scriptor::execFunctionCommand(std::string_view cmd) {
  if (const RES result = ScriptorBase::execFunctionCommand(cmd); result != RES::NONE) return result;
  if (const RES result = execScreenEffect(cmd); result != RES::NONE) return result;
  if (cmd == "Touch") return _touch();
  if (cmd == "TouchScreen") return _touchScreen();
  return execAppCommand(cmd);
}

RES Scriptor::execScreenEffect(std::string_view cmd) {
  if (cmd == "Fade") {
    // The start colour must be taken before _fade takes the end colour from the same line.
    const std::optional<Color> start = popColor();
    return start ? _fade(start) : RES::FAILURE;
  }
  if (cmd == "FadeTo") return _fade(std::nullopt);
  if (cmd == "Filter" || cmd == "FilterOff") return _filter(cmd == "Filter");
  if (cmd == "Wall" || cmd == "DeleteWall") return _wall(cmd == "Wall");
  if (cmd == "Hole") return _hole();

  if (cmd == "ClearHole") {
    ScreenEffectMgr::Instance()->clearHole();
  } else if (cmd == "ClearWall") {
    ScreenEffectMgr::Instance()->clearWall();
  } else if (cmd == "ClearCreateWall") {
    ScreenEffectMgr::Instance()->clearCreateWall();
  } else {
    return RES::NONE;
  }
  return RES::SUCCESS;
}

// Without a start, from the colour that the layer shows now.
RES Scriptor::_fade(std::optional<Color> start) {
  const std::optional<Color> end = popColor();
  if (!end) return RES::FAILURE;
  const float time = popFloat().value_or(ScreenEffectMgr::DEFAULT_FADE_TIME);
  const LAYER layer = popEnum(LAYER::FADE);
  const Ref<ScreenEffectMgr> effects = ScreenEffectMgr::Instance();
  Color shown;
  effects->getFadeColor(shown, layer);
  effects->fade(start.value_or(shown), *end, time, layer);
  return RES::SUCCESS;
}

RES Scriptor::_filter(bool is_on) {
  const std::optional<Color> color = popColor();
  if (!color) return RES::FAILURE;
  const LAYER layer = popEnum(LAYER::FADE);
  const Ref<ScreenEffectMgr> effects = ScreenEffectMgr::Instance();
  // Only "FilterOff" reads a further flag, which is false when left out.
  is_on ? effects->filterOn(*color, layer)
        : effects->filterOff(*color, layer, popFlag().value_or(false));
  return RES::SUCCESS;
}

RES Scriptor::_hole() {
  const std::optional<Color> color = popColor();
  if (!color) return RES::FAILURE;
  const ANCHOR anchor = popEnum(ANCHOR::LT);
  const Area area = popArea();
  ScreenEffectMgr::Instance()->hole(anchor, *color, area.size, area.top_left,
                                    popEnum(LAYER::N_TOP));
  return RES::SUCCESS;
}

RES Scriptor::_wall(bool is_up) {
  const auto [size, top_left] = popArea();
  const Ref<ScreenEffectMgr> effects = ScreenEffectMgr::Instance();
  is_up ? effects->wall(size, top_left) : effects->deleteWall(size, top_left);
  return RES::SUCCESS;
}

RES Scriptor::_touch() {
  const Ref<SceneObject> anchor = Global::getAnchor(popEnum(ANCHOR::LT));
  const Area area = popArea();
  if (!anchor || area.size == Vec2(0)) return RES::FAILURE;
  const Vec2 corner = Vec2(Global::convPos3DToRoot2DAnchor(anchor->position())) + area.top_left;
  // The area hangs down from its top left corner, while the Rect starts at the lower edge. A
  // corner of (100, -50) with size (200, 80) gives y = -130, so the area spans -130 to -50.
  m_touch_area = Rect{corner.x, corner.y - area.size.y, area.size.x, area.size.y};
  return RES::SUSPENSION;
}

RES Scriptor::_touchScreen() {
  // Copied, because the callback needs the name after the step has moved on from this line.
  const std::string name(popToken());
  create2DObject(popText().value_or("Cmn_TouchScreen"), Global::getAnchor(ANCHOR::RB),
                 bind(this, [this, name](Ref<SceneObject> obj) {
                   const auto variable = makePtr<ScriptorVariableTouchScreen>(obj, true);
                   // The variable owns the new object, so when it cannot be stored it is released
                   // here to destroy the object.
                   if (!setValue(name, variable)) variable->release();
                 }));
  return RES::SUSPENSION;
}

// Scripts write colours from 0 to 255.
std::optional<Color> Scriptor::popColor() {
  const std::optional<Vec4> channels = popVector<4>();
  // For example, 255 128 0 255 becomes 1, 0.502, 0, 1.
  return channels ? std::optional(*channels / 255.0f) : std::nullopt;
}

Scriptor::Area Scriptor::popArea() {
  // The size comes before the position. Left out, they mean the whole UI screen and no offset; a
  // token of another kind is used up all the same.
  const Vec2 size = popVector<2>().value_or(Vec2(Global::UISCREEN_W(), Global::UISCREEN_H()));
  return {size, popVector<2>().value_or(Vec2(0))};
}
