/*
 * Scrolls a clipped area by moving one inner object that holds the content. Touches, flicks and
 * the scroll bar set `m_target`; `updateScroll` then moves the content towards it, in a glide, or
 * at once during a press or a jump, and tells the items. `onFrame` drives this while the area
 * scrolls. Touches arrive at the area's own object, and a raycast finds the item under them.
 * `setTarget`, `setChild` and `findChild` first run `initialize`, which builds the inner object.
 */
#include "ui/lists/ctrl_clip.h"

#include "engine/input/pointer.h"
#include "engine/input/relays.h"
#include "shared/global/global.h"
#include "ui/looks/atlas_settings.h"
#include "ui/touch/finger.h"

namespace ui::common {
namespace {

constexpr float kRestingDistanceSquared = 1e-10f;

float squaredLength(Vec3 vector) { return glm::dot(vector, vector); }

// How far a flick carries the content.
Vec3 throwOf(Vec3 speed) {
  Vec3 distance = speed;
  // Sums the decaying steps until one is no longer than 1. A speed of 10 shrinks over 22 steps to
  // about 0.98 and carries the content about 91; a speed of 1 or less carries it only its own
  // length.
  while (squaredLength(speed) > CtrlClip::MOVE_ZEROLINE) {
    speed *= CtrlClip::DECAY_SCALE;
    distance += speed;
  }
  return distance;
}

}  // namespace

REGISTER_COMPONENT(CtrlClipItem);
REGISTER_COMPONENT(CtrlClip);

void CtrlClipItem::onCreate() {
  m_transform = object();
  if (!m_boxcolider) m_boxcolider = object()->getOrAddComponent<BoxCollider>();
  set_hit_size(m_hit_size);
}

void CtrlClipItem::set_hit_size(Vec2 size) {
  m_hit_size = size;
  if (!m_boxcolider) return;
  m_boxcolider->center = calcCenter(size);
  m_boxcolider->size = Vec3(size, 0);
}

bool CtrlClip::initialize() {
  if (m_initialized) return true;
  // The flag is still false while `_initialize` runs, so a step in there must not call
  // `setTarget`, `setChild` or `findChild`: they would come back here and run it again. After a
  // false result the next call tries again.
  if (!_initialize()) return false;
  m_initialized = true;
  updateScroll();
  return true;
}

bool CtrlClip::_initialize() {
  // The height is settled first, because the collider, a new panel and the scroll length are all
  // computed from `m_size`.
  if (m_full_height) stretchToScreenBottom();
  gatherContent();
  listenToTouches();
  if (!m_clip_omit) setUpPanel();
  if (m_scrollbar) m_scrollbar->setNotifyEventFunc(bind(this, &CtrlClip::notifyScrollBarEventFunc));
  calcLength();
  m_target = m_connect_obj->localPosition();
  return true;
}

void CtrlClip::stretchToScreenBottom() {
  const Ref<SceneObject> corner = Global::getAnchorInverse(object(), Global::ANCHOR::LT);
  const float top = corner ? corner->worldToLocal(object()->position()).y : 0;
  // With a screen height of 1000, the area at y -200 in the corner's space and no offset, the
  // height is 800. The bar grows by the difference, so it must be resized before `m_size.y` is
  // overwritten.
  const float height = Global::UISCREEN_H() + top + m_full_height_offset;
  if (m_scrollbar) m_scrollbar->addSize({0, height - m_size.y});
  m_size.y = height;
}

void CtrlClip::gatherContent() {
  // The list is taken before the inner object is created, which would otherwise be in it and
  // become its own child.
  const std::vector<Ref<SceneObject>> content = object()->children();
  m_connect_obj = SceneObject::create(CONNECT_OBJ_NAME, object());
  for (const Ref<SceneObject>& child : content) child->setParent(m_connect_obj, Keep::Local);
}

void CtrlClip::listenToTouches() {
  using Trigger = ButtonMessage::Trigger;
  constexpr std::pair<Trigger, std::string_view> kRelays[] = {
      {Trigger::OnClick, "onClick"},       {Trigger::OnMouseOver, "onMouseOver"},
      {Trigger::OnMouseOut, "onMouseOut"}, {Trigger::OnPress, "onPress"},
      {Trigger::OnRelease, "onRelease"},   {Trigger::OnDoubleClick, "onDoubleClick"}};
  for (const auto& [trigger, handler] : kRelays)
    ButtonMessage::add(object(), trigger, object(), handler);

  m_boxcollider = object()->addComponent<BoxCollider>();
  m_boxcollider->center = {m_size.x / 2, -m_size.y / 2, 0};
  m_boxcollider->size = {m_size, 1};
  m_boxcollider->set_enabled(!m_collider_disable);
}

void CtrlClip::setUpPanel() {
  m_panel = getComponent<Panel>();
  if (m_panel) {
    // A panel that is already there wins, and its settings replace the fields. Otherwise the
    // fields set up a new one.
    m_clip = static_cast<CLIP>(m_panel->clipping());
    m_clipSoftness = m_panel->clipSoftness();
    return;
  }
  m_panel = object()->addComponent<Panel>();
  m_panel->set_clipRegion({0, -m_size.y, m_size.x, m_size.y});
  set_clip(m_clip);
  set_clipSoftness(m_clipSoftness);
}

void CtrlClip::set_scroll(SCROLL scroll) {
  m_scroll = scroll;
  setTarget(m_target, true);
  if (m_initialized) updateScroll();
}

void CtrlClip::set_clip(CLIP clip) {
  m_clip = clip;
  if (m_panel) m_panel->set_clipping(static_cast<Clipping>(clip));
}

void CtrlClip::set_clipSoftness(Vec2 softness) {
  m_clipSoftness = softness;
  if (m_panel) m_panel->set_clipSoftness(softness);
}

void CtrlClip::setChild(Ref<SceneObject> child) {
  if (!initialize()) return;
  child->setParent(m_connect_obj, Keep::Local);
  calcLength();
}

Ref<SceneObject> CtrlClip::findChild(std::string_view name) {
  return initialize() ? m_connect_obj->findChild(name) : nullptr;
}

void CtrlClip::calcLength() {
  m_items = getComponentsInChildren<CtrlClipItem>();
  setExtent(measureItems());
}

Vec2 CtrlClip::measureItems() const {
  Vec2 extent;
  for (const Ref<CtrlClipItem>& item : m_items) {
    // Items further down have a lower y, so y is flipped: one of 100 by 50 at (200, -300) reaches
    // to (300, 350).
    extent = glm::max(extent, Vec2(item->size()) + Vec2(item->pos().x, -item->pos().y));
  }
  return extent;
}

void CtrlClip::setExtent(Vec2 extent) {
  m_item_range = extent;
  // The range is at least the view, so the length is never negative: content of 300 by 1000 in a
  // view of 400 by 600 gives a range of 400 by 1000 and a length of 0 by 400.
  m_range = glm::max(extent, m_size);
  m_length = m_range - m_size;
  fitScrollBar(m_range, m_size);
}

void CtrlClip::fitScrollBar(Vec2 range, Vec2 page) {
  if (!m_scrollbar) return;
  const int axis = m_scrollbar->isDirH() ? 0 : 1;
  m_scrollbar->setRange(0, range[axis], false);
  m_scrollbar->setPage(page[axis], false);
  m_scrollbar->object()->setActive(m_scrollbar->scroll_range() > 0);
}

void CtrlClip::updateAllItems(bool is_load_atlas) {
  if (!initialize() || !is_load_atlas) return;
  // Runs over a copy, because an update may measure the content again and replace `m_items`.
  for (const Ref<CtrlClipItem>& item : std::vector(m_items)) {
    if (item) item->update();
  }
}

Ref<SceneObject> CtrlClip::cloneItem(Ref<CtrlClipItem> original) {
  const Ref<SceneObject> copy = instantiate(original->object(), m_connect_obj);
  copy->setActive(true);
  return copy;
}

void CtrlClip::discardItem(Ref<CtrlClipItem> item) {
  if (!item) return;
  item->object()->setActive(false);
  destroy(item->object());
}

void CtrlClip::awaitAtlases(bool& is_load_atlas, Action build) {
  const Action arrived = bind(this, [&is_load_atlas, build] {
    // The flag is set before `build` runs, so that `build` can already update the items, and a
    // second arrival does not build again. The flag is held by reference and must outlive the
    // wait.
    if (!std::exchange(is_load_atlas, true)) build();
  });
  const Ref<AtlasSettings> atlases = getComponentInParents<AtlasSettings>();
  atlases ? atlases->setAtlas(arrived) : arrived();
}

bool CtrlClip::isScrollStop() const {
  return squaredLength(m_target - getScrollPos()) < kRestingDistanceSquared;
}

bool CtrlClip::isScrollEnd() const {
  const Vec3 pos = getScrollPos();
  // An axis that does not scroll counts as being at its end.
  return (!isScrollH() || -pos.x >= m_length.x) && (!isScrollV() || pos.y >= m_length.y);
}

bool CtrlClip::isThumbHeld() const {
  return m_scrollbar && m_scrollbar->thumb() && m_scrollbar->thumb()->is_press();
}

Vec3 CtrlClip::getScrollPos() const {
  return m_connect_obj ? m_connect_obj->localPosition() : Vec3();
}

void CtrlClip::setScrollPos(Vec3 pos) { m_connect_obj->set_localPosition(pos); }

Vec3 CtrlClip::mirroredScrollPos() const {
  const Vec3 pos = getScrollPos();
  if (!m_scrollbar) return pos;
  return m_scrollbar->isDirV() ? Vec3(pos.x, m_length.y - pos.y, pos.z)
                               : Vec3(m_length.x - pos.x, pos.y, pos.z);
}

void CtrlClip::setTarget(Vec3 target, bool is_clamp, bool is_scroll) {
  if (!initialize()) return;
  if (isScroll()) {
    // With a length of 500, an x of -700 becomes -500 and an x of 30 becomes 0.
    if (is_clamp)
      target = {-clampTo(-target.x, 0, m_length.x), clampTo(target.y, 0, m_length.y), 0};
    target = {isScrollH() ? target.x : 0, isScrollV() ? target.y : 0, 0};
  }
  m_target = target;
  if (!is_scroll) jumpToTarget();
}

void CtrlClip::jumpToTarget() {
  m_is_skip = true;
  updateScroll();
  m_is_skip = false;
}

void CtrlClip::onFrame() {
  if (!isScroll()) return;
  // Once no finger is down: the release does not reach an area that was hidden under the finger.
  if (m_is_press && !Finger::isDown()) endPress();
  updateTarget();
  const bool overflows = (isScrollH() && m_length.x > 0) || (isScrollV() && m_length.y > 0);
  if ((m_is_always_scroll || overflows) && !isScrollStop()) updateScroll();
}

void CtrlClip::updateTarget() {
  if (!isScroll()) return;
  // Without a press the target is clamped again each frame, which draws content back that was
  // dragged past an edge or whose range has shrunk.
  m_is_press ? updateTargetPress() : setTarget(m_target, true);
}

void CtrlClip::updateTargetPress() { setTarget(getScrollPos() + Finger::move(), false); }

void CtrlClip::updateScroll() {
  runScroll();
  applyScroll();
}

std::optional<Vec3> CtrlClip::glideStep() const {
  if (m_is_press || m_is_skip) return std::nullopt;
  // Without a limit, a step from 100 away is 15 and the next 12.75. From about 6.7 or less the
  // step is too short, and `runScroll` puts the content right on the target.
  Vec3 step = (m_target - getScrollPos()) * MOVE_SCALE;
  if (m_speed_limit != 0 && squaredLength(step) > m_speed_limit * m_speed_limit) {
    step = normalized(step) * m_speed_limit;
  }
  return squaredLength(step) > MOVE_ZEROLINE ? std::optional(step) : std::nullopt;
}

void CtrlClip::runScroll() {
  const std::optional<Vec3> step = glideStep();
  setScrollPos(step ? getScrollPos() + *step : m_target);
}

void CtrlClip::applyScroll() {
  updateScrollBar();
  // By index, as an item may change the content.
  for (size_t i = 0; i < m_items.size(); ++i) {
    if (m_items[i]) m_items[i]->notifyScroll();
  }
}

void CtrlClip::updateScrollBar() {
  if (!m_scrollbar || !m_scrollbar->object()->activeSelf()) return;
  m_scrollbar->setValue(m_scrollbar->isDirH() ? -getScrollPos().x : getScrollPos().y, false);
}

void CtrlClip::notifyScrollBarEventFunc(Ref<ScrollBar> scrollbar) {
  if (scrollbar != m_scrollbar || !isScroll()) return;
  Vec3 target = m_target;
  if (scrollbar->isDirH()) {
    target.x = -scrollbar->val();
  } else {
    target.y = scrollbar->val();
  }
  setTarget(target, true);
  // The content follows the thumb without a glide, while the other axis keeps its target.
  if (!isScrollStop()) jumpToTarget();
}

Ref<CtrlClipItem> CtrlClip::findItem(Vec2 pos, ItemType type) {
  const Ref<SceneObject> hit = objectAt(pos);
  if (!hit) return nullptr;
  for (const Ref<CtrlClipItem>& item : hit->getComponents<CtrlClipItem>()) {
    if (type(*item)) return item;
  }
  return nullptr;
}

void CtrlClip::onClick(ItemType type) {
  if (isScroll() && !isInClickRect()) return;
  notifyItems(type, &CtrlClipItem::notifyClick);
}

void CtrlClip::onMouseOver(ItemType type) {
  if (const Ref<CtrlClipItem> hit = touchedItem(type)) hit->notifyMouseOver();
}

void CtrlClip::onMouseOut(ItemType type) {
  if (const Ref<CtrlClipItem> hit = touchedItem(type)) hit->notifyMouseOut();
}

void CtrlClip::onPress(ItemType type) {
  beginPress();
  notifyItems(type, &CtrlClipItem::notifyPress);
}

void CtrlClip::onRelease(ItemType type) {
  // A press that `onFrame` has already ended is not ended twice, and its items hear of no release.
  if (!m_is_press) return;
  endPress();
  notifyItems(type, &CtrlClipItem::notifyRelease);
}

void CtrlClip::onDoubleClick(ItemType type) { notifyItems(type, &CtrlClipItem::notifyDoubleClick); }

void CtrlClip::notifyItems(ItemType type, void (CtrlClipItem::*notice)(bool)) {
  const Ref<CtrlClipItem> hit = touchedItem(type);
  if (!hit) return;
  std::invoke(notice, *hit, true);
  for (const Ref<CtrlClipItem>& item : std::vector(m_items)) {
    if (item && item != hit && type(*item)) std::invoke(notice, *item, false);
  }
}

Ref<SceneObject> CtrlClip::objectAt(Vec2 screen_pos) {
  if (m_items.empty()) return nullptr;
  // What covers the area (a window opened during the touch) keeps the touch from the items.
  const Ref<BoxCollider> front = Pointer::raycast(screen_pos);
  if (front && front != m_boxcollider && !front->object()->isChildOf(m_connect_obj)) {
    return nullptr;
  }
  // Behind the area only its content counts: a screen slid away under this one keeps its
  // colliders, and one of them lying nearer than the items would swallow every touch on them.
  const bool was_enabled = m_boxcollider->enabled();
  m_boxcollider->set_enabled(false);
  const Ref<BoxCollider> hit = Pointer::raycastWithin(screen_pos, m_connect_obj);
  // Put back as it was, since `m_collider_disable` may keep it off.
  m_boxcollider->set_enabled(was_enabled);
  return hit ? hit->object() : nullptr;
}

Vec2 CtrlClip::touchPos() { return Pointer::currentPosition(); }

bool CtrlClip::isInClickRect() const { return Finger::isClickNear(m_press_pos); }

void CtrlClip::beginPress() {
  m_is_press = true;
  m_press_pos = touchPos();
}

void CtrlClip::endPress() {
  disablePressFlag();
  // A throw of 91 from 300 aims at 391, which a length of 350 cuts to 350. Without a flick the
  // target stays where the drag left it, and the next frame clamps it.
  const std::optional<Vec3> flick = Finger::flick();
  // An area that does not scroll keeps its target: taken up later, when the area is given axes to
  // scroll on, a throw from long before would carry the content off by itself.
  if (isScroll() && flick) setTarget(getScrollPos() + throwOf(*flick), true);
}

}  // namespace ui::common
