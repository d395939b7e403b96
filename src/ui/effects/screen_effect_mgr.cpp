#include "ui/effects/screen_effect_mgr.h"

#include "assets/file_loader.h"
#include "engine/core/call_stack.h"
#include "engine/input/box_collider.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/widgets/texture_widget.h"
#include "engine/widgets/ui_root.h"
#include "shared/log/dbg.h"
#include "ui/factory/ui_mgr.h"

using ANCHOR = Global::ANCHOR;
using LAYER = Global::LAYER;

void ScreenEffectMgr::FadeEvent::advance(float seconds) {
  elapsed_time = std::min(time, elapsed_time + seconds);
  if (!tex) return;
  tex->set_color(isRunning() ? glm::mix(s, e, elapsed_time / time) : e);
  if (collider) collider->set_enabled(elapsed_time == 0 || tex->alpha() != 0);
}

struct ScreenEffectMgr::ScreenWallEvent : EventBase {
  Vec2 screen{SE_W(), SE_H()};
};

namespace {

constexpr std::string_view kCreateWallName = "CreateWall";
constexpr std::string_view kWebWallName = "WebWall";
constexpr std::string_view kAlphaFillName = "AlphaFill";
constexpr std::string_view kIndicatorTemplate = "Cmn_Connect";

std::string fadeName(LAYER layer) { return fmt::format("fade_LAYER_{}", enumName(layer)); }

std::string filterName(Color color, LAYER layer) {
  const glm::ivec4 bytes = color * 255.0f;
  return fmt::format("filter_LAYER_{}_COLOR_{:02x}{:02x}{:02x}{:02x}", enumName(layer), bytes.r,
                     bytes.g, bytes.b, bytes.a);
}

std::string wallName(Vec2 size, Vec2 pos) {
  return fmt::format("Wall_{}x{}_{}_{}", truncateToInt(size.x), truncateToInt(size.y),
                     truncateToInt(pos.x), truncateToInt(pos.y));
}

Ref<SceneObject> createAt(std::string_view name, ANCHOR anchor, LAYER layer) {
  const Ref<SceneObject> obj = SceneObject::create(name);
  SceneObjectMgr::setTransform(obj, anchor, layer);
  return obj;
}

// A scene change empties the anchors, but leaves the root's own children alone.
void moveToUiRoot(Ref<SceneObject> obj) {
  if (const Ref<SceneObject> root = Global::getUIRoot()) obj->setParent(root);
}

// A unit square a little larger than the window, also when that is resized.
Ref<SceneObject> createFullScreen(std::string_view name, LAYER layer) {
  const Ref<SceneObject> obj = createAt(name, ANCHOR::C, layer);
  moveToUiRoot(obj);
  const Vec2 overhang = Vec2(ScreenEffectMgr::SE_W(), ScreenEffectMgr::SE_H()) -
                        Vec2(Global::UISCREEN_W(), Global::UISCREEN_H());
  obj->addComponent<Stretch>()->set_overhang(overhang);
  return obj;
}

// Makes the unit square cover an area of its parent's space.
Ref<SceneObject> spreadOver(Ref<SceneObject> obj, Rect area) {
  obj->set_localPosition(Vec3(area.center(), obj->localPosition().z));
  obj->set_localScale(Vec3(area.size(), 1));
  return obj;
}

// One opaque black pixel, which the fill spreads over the screen.
Ptr<Texture> opaqueBlackPixel() {
  const Ptr<Texture> texture = makePtr<Texture>(1, 1);
  texture->setPixel(0, 0, kBlack);
  texture->set_filter(Texture::Filter::Point);
  texture->set_wrap(Texture::Wrap::Repeat);
  return texture;
}

// The fill's unit square, a picture's top left corner at its own; centred on the object, as every
// full-screen quad is, so that it stretches with the window.
Ptr<Mesh> unitPlane() {
  constexpr Vec3 kCentre{0.5f, -0.5f, 0};
  MeshData data;
  data.vertices = {Vec3(0, 0, 0) - kCentre, Vec3(1, 0, 0) - kCentre, Vec3(0, -1, 0) - kCentre,
                   Vec3(1, -1, 0) - kCentre};
  data.colors.assign(4, kWhite);
  data.triangles = {0, 1, 2, 3, 1, 2};
  data.uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  data.recalculateNormals();
  const Ptr<Mesh> mesh = makePtr<Mesh>(std::move(data));
  mesh->set_name("plane_1x1");
  return mesh;
}

Rect hangingFrom(Vec2 top_left, Vec2 size) {
  return {top_left.x, top_left.y - size.y, size.x, size.y};
}

Ref<TextureWidget> paint(Ref<SceneObject> obj, Color color) {
  const Ref<TextureWidget> widget = obj->addComponent<TextureWidget>();
  widget->set_color(color);
  return widget;
}

Ref<SceneObject> blockScreen(Ref<SceneObject> obj) {
  obj->addComponent<BoxCollider>();
  return obj;
}

Ref<SceneObject> block(Ref<SceneObject> obj, Rect area) {
  spreadOver(obj, area)->addComponent<BoxCollider>();
  return obj;
}

// It neither shows nor blocks in the rest of this frame.
void discard(Ref<SceneObject> obj) {
  if (obj) obj->setActive(false);
  destroy(obj);
}

// Where the margins lie on the device's screen, in pixels: left, top, right and bottom.
struct MarginPixels {
  Vec3 l, t, r, b;
};

MarginPixels marginPixels(Vec4 margin) {
  const auto pixel = [](std::string_view side, Vec3 at, ANCHOR anchor) {
    const Vec3 point = Global::convWidgetsScreenToEngineScreen(at, anchor);
    Dbg::Log(fmt::format("_webWall(ANCHOR.{}) : ({}, {}, {})", side, point.x, point.y, point.z));
    return point;
  };
  return {pixel("L", {margin.x, 0, 0}, ANCHOR::L), pixel("T", {0, -margin.y, 0}, ANCHOR::T),
          pixel("R", {-margin.w, 0, 0}, ANCHOR::R), pixel("B", {0, margin.z, 0}, ANCHOR::B)};
}

// The area within the margins, in UI units, and the depth that the conversion gives. The pixel
// size is measured from the screen's left-top pixel, which on a window wider than the design lies
// outside the left-top anchor, so that pixel is converted too and its place taken off.
Vec3 sizeWithinMargins(Vec4 margin) {
  const MarginPixels at = marginPixels(margin);
  const Vec3 corner{at.r.x - at.l.x, at.t.y - at.b.y + Global::SCREEN_H(), 0};
  const Vec3 size = Global::convPosEngineScreenToWidgetsScreen(corner);
  const Vec3 origin = Global::convPosEngineScreenToWidgetsScreen({0, Global::SCREEN_H(), 0});
  return {glm::max(Vec2(size - origin), Vec2()), size.z};
}

bool coversScreen(Vec2 size, Vec2 pos) {
  return pos == Vec2() && size.x >= Global::UISCREEN_W() && size.y >= Global::UISCREEN_H();
}

}  // namespace

template <class Kind>
Ptr<Kind> ScreenEffectMgr::add(EVENT_TYPE type, Ref<SceneObject> obj) {
  const Ptr<Kind> event = makePtr<Kind>();
  event->name = obj->name();
  event->type = type;
  event->obj = obj;
  m_event_list.push_back(event);
  return event;
}

void ScreenEffectMgr::removeIf(const std::function<bool(const EventBase&)>& matches) {
  std::erase_if(m_event_list, [&](const Ptr<EventBase>& event) {
    if (!matches(*event)) return false;
    discard(event->obj);
    if (const auto wall = event.as<AnimationWallEvent>()) dropIndicator(*wall);
    event->expire();
    return true;
  });
}

// An indicator that is still loading is never made.
void ScreenEffectMgr::dropIndicator(AnimationWallEvent& wall) {
  if (wall.anim_obj) return discard(wall.anim_obj);
  if (const Ref<FileLoader> loader = ServiceLocator<FileLoader>::getInstance())
    loader->removeCallback(&wall);
}

void ScreenEffectMgr::removeAll(EVENT_TYPE type) {
  removeIf([&](const EventBase& event) { return event.type == type; });
}

void ScreenEffectMgr::removeFirst(std::string_view name) {
  const Ptr<EventBase> first = findEvent(name);
  removeIf([&](const EventBase& event) { return &event == first.get(); });
}

Ptr<ScreenEffectMgr::EventBase> ScreenEffectMgr::findEvent(std::string_view name) const {
  const auto found =
      std::ranges::find_if(m_event_list, [&](const auto& event) { return event->name == name; });
  return found == m_event_list.end() ? nullptr : *found;
}

bool ScreenEffectMgr::initialize() {
  clear();
  return true;
}

void ScreenEffectMgr::release() {
  clear();
  delete_();
}

void ScreenEffectMgr::clear() {
  clearFade();
  clearFilter();
  clearHole();
  clearConnectWall();
  clearCreateWall();
  clearWebWall();
  clearWall();
  clearWaitWall();
}

void ScreenEffectMgr::update(float /*elapsed_time*/, float real_elapsed_time) {
  removeIf([](const EventBase& event) {
    const auto* fading = dynamic_cast<const FadeEvent*>(&event);
    return fading && fading->hasVanished();
  });
  for (const Ptr<EventBase>& event : m_event_list) {
    const Ptr<FadeEvent> fading = event.as<FadeEvent>();
    if (fading && fading->isRunning()) fading->advance(real_elapsed_time);
  }
}

// A plain wall over the whole screen hangs from the root, which the new scene leaves standing, so
// its object goes with the event rather than with the old scene's anchors.
void ScreenEffectMgr::notifyChangeScene() {
  removeIf([](const EventBase& event) {
    if (const auto* fading = dynamic_cast<const FadeEvent*>(&event))
      return !fading->is_dont_destroy;
    return event.type == EVENT_TYPE::WALL || event.type == EVENT_TYPE::FILTER;
  });
}

void ScreenEffectMgr::fade(Color s_color, Color e_color, float time, LAYER layer,
                           bool is_dont_destroy, bool is_collider) {
  clearFade({layer});
  const Ref<SceneObject> obj = createFullScreen(fadeName(layer), layer);
  const Ptr<FadeEvent> event = add<FadeEvent>(EVENT_TYPE::FADE, obj);
  event->time = time;
  event->s = s_color;
  event->e = e_color;
  event->is_dont_destroy = is_dont_destroy;
  event->tex = paint(obj, s_color);
  if (is_collider) event->collider = blockScreen(obj)->getComponent<BoxCollider>();
  if (is_dont_destroy) obj->surviveLoads();
}

Ptr<ScreenEffectMgr::FadeEvent> ScreenEffectMgr::fadeOn(LAYER layer) const {
  return findEvent(fadeName(layer)).as<FadeEvent>();
}

bool ScreenEffectMgr::isFade(LAYER layer) const {
  const Ptr<FadeEvent> event = fadeOn(layer);
  return event && event->isRunning();
}

bool ScreenEffectMgr::isExistFade(LAYER layer) const { return static_cast<bool>(fadeOn(layer)); }

bool ScreenEffectMgr::getFadeColor(Color& o, LAYER layer) const {
  const Ptr<FadeEvent> event = fadeOn(layer);
  o = event && event->tex ? event->tex->color() : kClear;
  return static_cast<bool>(event);
}

void ScreenEffectMgr::clearFade(const std::vector<LAYER>& layers) {
  if (layers.empty()) removeAll(EVENT_TYPE::FADE);
  for (const LAYER layer : layers) removeFirst(fadeName(layer));
}

void ScreenEffectMgr::clearFadeOther(const std::vector<LAYER>& layers) {
  for (const LAYER layer : enumValues<LAYER>()) {
    if (std::ranges::count(layers, layer) == 0) removeFirst(fadeName(layer));
  }
}

void ScreenEffectMgr::filterOn(Color color, LAYER layer) {
  const std::string name = filterName(color, layer);
  if (const Ptr<FilterEvent> filter = findEvent(name).as<FilterEvent>()) {
    ++filter->count;
  } else {
    const auto made =
        add<FilterEvent>(EVENT_TYPE::FILTER, blockScreen(createFullScreen(name, layer)));
    made->tex = paint(made->obj, color);
    made->collider = made->obj->getComponent<BoxCollider>();
  }
}

void ScreenEffectMgr::filterOff(Color color, LAYER layer, bool is_force) {
  const Ptr<FilterEvent> filter = findEvent(filterName(color, layer)).as<FilterEvent>();
  if (filter && (is_force || --filter->count < 1)) removeFirst(filter->name);
}

void ScreenEffectMgr::hole(ANCHOR anchor, Color color, Vec2 size, Vec2 pos, LAYER layer) {
  // It hangs from its anchor and reaches past every edge, so it also fits a window that is resized.
  constexpr float kReach = 4000;
  const Ref<SceneObject> frame = add(EVENT_TYPE::HOLE, createAt("Hole", anchor, layer))->obj;
  const Rect gap = hangingFrom(pos, glm::max(size, Vec2()));
  const float left = gap.x - kReach;
  const float width = gap.width + 2 * kReach;
  // The panels meet exactly: where translucent ones overlapped, a dark seam would show.
  const Rect panels[] = {{left, gap.max().y, width, kReach},
                         {left, gap.y - kReach, width, kReach},
                         {left, gap.y, kReach, gap.height},
                         {gap.max().x, gap.y, kReach, gap.height}};
  for (const Rect& area : panels) paint(block(SceneObject::create("Panel", frame), area), color);
}

void ScreenEffectMgr::alphaFill() {
  removeFirst(kAlphaFillName);
  const Ref<SceneObject> obj = createFullScreen(kAlphaFillName, LAYER::TOP);
  const Ptr<Material> material = makePtr<Material>("project/ColorOne");
  material->set_mainTexture(opaqueBlackPixel());
  const auto fill = add<AlphaFillEvent>(EVENT_TYPE::ALPHAFILL, obj);
  fill->filter = obj->addComponent<MeshFilter>();
  fill->filter->mesh = unitPlane();
  fill->render = obj->addComponent<MeshRenderer>();
  fill->render->set_material(material);
}

void ScreenEffectMgr::blackBelt(float width) {
  // The margins are measured in pixels, and a UI unit is a pixel only on a window 640 high.
  const float units = width * Global::UISCREEN_H() / std::max(Screen::height(), 1) + kOverhang;
  raiseBelt("BlackBelt_L", ANCHOR::LT, {units, SE_H()});
  raiseBelt("BlackBelt_R", ANCHOR::RT, {units, SE_H()});
}

// A belt at the bottom is centred under its anchor and drawn over the one beside it; the left one
// lies left of its anchor and any other right of it.
void ScreenEffectMgr::raiseBelt(std::string_view name, ANCHOR anchor, Vec2 size) {
  const std::string key = fmt::format("{}_LAYER_TOP_ANCHOR_{}", name, enumName(anchor));
  removeFirst(key);
  Vec2 corner{};
  if (anchor == ANCHOR::B) corner.x = -size.x * 0.5f;
  if (anchor == ANCHOR::LT) corner.x = -size.x;
  const Ref<SceneObject> obj = createAt(key, anchor, LAYER::TOP);
  const float depth = obj->localPosition().z - (anchor == ANCHOR::B ? 1 : 0);
  block(obj, hangingFrom(corner, size));
  obj->set_localPosition(Vec3(Vec2(obj->localPosition()), depth));
  const auto belt = add<BlackBeltEvent>(EVENT_TYPE::BLACKBELT, obj);
  belt->tex = paint(obj, kBlack);
  belt->tex->setShader("ConvAspect_BlackBelt");
  belt->collider = obj->getComponent<BoxCollider>();
  moveToUiRoot(obj);
  obj->surviveLoads();
}

void ScreenEffectMgr::wall(Vec2 size, Vec2 pos) {
  const std::string name = wallName(size, pos);
  if (coversScreen(size, pos)) {
    add<ScreenWallEvent>(EVENT_TYPE::WALL, blockScreen(createFullScreen(name, LAYER::N_TOP)));
  } else {
    const Ref<SceneObject> obj = createAt(name, ANCHOR::LT, LAYER::N_TOP);
    obj->set_localScale(Vec3(1));
    obj->set_localPosition(Vec3(pos, obj->localPosition().z));
    const Ref<BoxCollider> collider = obj->addComponent<BoxCollider>();
    collider->size = Vec3(size, 0);
    collider->center = {size.x / 2, -size.y / 2, 0};
    add(EVENT_TYPE::WALL, obj);
  }
}

void ScreenEffectMgr::deleteWall(Vec2 size, Vec2 pos) {
  const std::string name = wallName(size, pos);
  if (findEvent(name) || !coversScreen(size, pos)) return removeFirst(name);
  // A wall over the whole screen is named after the size that the window had then.
  const auto outgrown = std::ranges::find_if(m_event_list, [](const Ptr<EventBase>& event) {
    const Ptr<ScreenWallEvent> wall = event.as<ScreenWallEvent>();
    return wall && wall->screen != Vec2(SE_W(), SE_H());
  });
  if (outgrown != m_event_list.end()) removeFirst((*outgrown)->name);
}

void ScreenEffectMgr::createWall() {
  if (findEvent(kCreateWallName)) return;
  const Ref<SceneObject> obj = blockScreen(createFullScreen(kCreateWallName, LAYER::TOP));
  add(EVENT_TYPE::CREATEWALL, obj)->obj->surviveLoads();
  // Who raised it, for a wall that is left up.
  Dbg::Log("_createWall\n" + callStackText());
}

void ScreenEffectMgr::raiseIndicatorWall(std::string_view name, EVENT_TYPE type) {
  if (findEvent(name)) return;
  const auto event = add<AnimationWallEvent>(type, blockScreen(createFullScreen(name, LAYER::TOP)));
  event->obj->surviveLoads();
  const Ref<AnimationWallEvent> owner = event.get();
  const auto keep = [owner](Ref<SceneObject> indicator) { owner->anim_obj = indicator; };
  UIMgr::create2DAsync(kIndicatorTemplate, ANCHOR::RT, LAYER::N, keep, owner);
}

// The wall's corner lies inside the margins, at the left and top ones.
void ScreenEffectMgr::webWall(Vec4 margin) {
  if (findEvent(kWebWallName)) return;
  const Ref<SceneObject> obj = createAt(kWebWallName, ANCHOR::LT, LAYER::WEB);
  obj->set_localScale(Vec3(1));
  moveToUiRoot(obj);
  Vec3 size{SE_W(), SE_H(), 0};
  if (margin != Vec4()) {
    obj->set_localPosition(obj->localPosition() + Vec3(margin.x, -margin.y, 0));
    size = sizeWithinMargins(margin);
  }
  const Ref<BoxCollider> collider = obj->addComponent<BoxCollider>();
  collider->size = Vec3(size.x, size.y, 0);
  collider->center = {size.x / 2, -size.y / 2, size.z};
  add(EVENT_TYPE::WEBWALL, obj)->obj->surviveLoads();
  const Vec3 centre = collider->center;
  Dbg::Log(fmt::format("_webWall(collider.size) : ({}, {}, 0)", size.x, size.y));
  Dbg::Log(fmt::format("_webWall(collider.center) : ({}, {}, {})", centre.x, centre.y, centre.z));
  Dbg::Log(fmt::format("_webWall(UI_SIZE) : ({}, {})", Global::UISCREEN_W(), Global::UISCREEN_H()));
}
