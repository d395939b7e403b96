/*
 * Fits the interface to the window. UIRoot derives a height in UI units from the window's shape
 * and scales its object by it; Anchor and Stretch ask a root above them for the resulting size and
 * set their own position or scale. The root repeats this in onFrame and the others in onLateFrame,
 * so a resized window is followed without a call.
 */
#include "engine/widgets/ui_root.h"

#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

// Placement setters mark a whole subtree as moved, which an unchanged value must not cause.
void scaleTo(SceneObject& object, Vec3 scale) {
  if (object.localScale() != scale) object.set_localScale(scale);
}

}  // namespace

REGISTER_COMPONENT(UIRoot);
REGISTER_COMPONENT(Anchor);
REGISTER_COMPONENT(Stretch);

void UIRoot::set_manualHeight(int32_t height) {
  m_manualHeight = height;
  applyScale();
}

int32_t UIRoot::activeHeight() const {
  // At 800 by 600, a manual width of 1136 needs 1136 * 600 / 800 = 852 units of height, which
  // beats 640 and makes the window 1136 units wide.
  const int32_t forWidth = m_manualWidth * Screen::height() / std::max(Screen::width(), 1);
  return std::max({m_manualHeight, forWidth, 1});
}

Vec2 UIRoot::screenSize() const {
  const float height = activeHeight();
  return {height * Screen::width() / std::max(Screen::height(), 1), height};
}

Vec2 UIRoot::anchoredSize() const {
  const Vec2 screen = screenSize();
  return {std::min(screen.x, screen.y * maxAspect), screen.y};
}

void UIRoot::applyScale() {
  // A root below another one, as a scene's is while it is merged, is in UI units already.
  const Ref<SceneObject> parent = object()->parent();
  const bool isNested = parent && parent->getComponentInParents<UIRoot>();
  // The camera sees two world units from bottom to top, so a height of 640 gives a scale of
  // 0.003125.
  scaleTo(*object(), Vec3(isNested ? 1 : 2.0f / activeHeight()));
}

void Anchor::set_side(Pivot side) {
  m_side = side;
  place();
}

void Anchor::set_camera(Ref<Camera> camera) {
  m_camera = camera;
  place();
}

void Anchor::onCloned(const Component& original) {
  m_camera = static_cast<const Anchor&>(original).m_camera;
}

void Anchor::place() {
  const Ref<SceneObject> parent = object()->parent();
  if (!parent) return;
  const Ref<UIRoot> root = parent->getComponentInParents<UIRoot>();
  const Ref<Camera> camera = m_camera ? m_camera : parent->getComponentInParents<Camera>();
  // TopLeft gives (-0.5, 0.5), which on an area of 1136 by 640 becomes (-568, 320).
  const Vec2 fromCenter = pivotFraction(m_side) - 0.5f;

  Vec2 place;
  if (root) {
    // A camera that fills half the window's width and all its height sees half as many units
    // across.
    const Vec2 zoom = camera ? camera->viewport.size() : Vec2(1);
    place = fromCenter * root->anchoredSize() * Vec2(zoom.x / zoom.y, 1) *
            (camera && camera->orthographic ? camera->orthographicSize : 1);
  } else if (camera) {
    place = Vec2(parent->worldToLocal(camera->viewportToWorld(Vec3(fromCenter + 0.5f, 0))));
  } else {
    return;
  }
  const Vec3 position(place + m_offset, object()->localPosition().z);
  if (object()->localPosition() != position) object()->set_localPosition(position);
}

void Stretch::resize() {
  const Ref<UIRoot> root = getComponentInParents<UIRoot>();
  if (!root) return;
  const Vec2 screen = root->screenSize();
  Vec3 scale = object()->localScale();
  if (m_stretch == StretchMode::Cover) {
    // Taken once, before the first enlargement; later the scale already holds the enlarged size.
    if (!m_ownSize) m_ownSize = Vec2(scale);
    // An own size of 1000 by 500 in an area of 1136 by 640 needs 1.136 and 1.28; the larger factor
    // gives 1280 by 640.
    const Vec2 needed = root->anchoredSize() / glm::max(*m_ownSize, Vec2(1));
    scale = Vec3(*m_ownSize * std::max({needed.x, needed.y, 1.0f}), scale.z);
  } else {
    if (m_stretch != StretchMode::Height) scale.x = screen.x + m_overhang.x;
    if (m_stretch != StretchMode::Width) scale.y = screen.y + m_overhang.y;
  }
  scaleTo(*object(), scale);
}

}  // namespace engine
