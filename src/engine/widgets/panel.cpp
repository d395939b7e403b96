/*
 * Works out how panels fade and clip what lies below them. effectOn climbs from the object through
 * its parents, multiplying alphas and intersecting clip areas through narrow. The result is not
 * stored, so a new alpha or region holds from the next call on.
 */
#include "engine/widgets/panel.h"

#include "engine/widgets/widget.h"

namespace engine {
namespace {

// Where the overlap of two spans starts, and its length.
std::pair<float, float> overlap(float lowA, float highA, float lowB, float highB) {
  const float low = std::max(lowA, lowB);
  return {low, std::max(0.0f, std::min(highA, highB) - low)};
}

}  // namespace

REGISTER_COMPONENT(Panel);
REGISTER_COMPONENT(PanelAlpha);

void PanelAlpha::onLateFrame() {
  // set_alpha clamps, so an animation that overshoots to 1.2 gives the panel 1.
  if (const Ref<Panel> panel = getComponentInChildren<Panel>()) panel->set_alpha(alpha);
}

Panel::Effect Panel::effectOn(const SceneObject& object) {
  // Every widget asks this in every frame, and comparing types is much cheaper than a cast.
  Effect effect;
  if (s_count == 0) return effect;
  const ComponentType* panelType = &componentTypeOf<Panel>();
  for (const SceneObject* above = &object; above; above = above->parent().get()) {
    for (const auto& component : above->ownedComponents()) {
      // The exact type match is what allows the static_cast below; a class derived from Panel
      // would be passed over.
      if (&component->componentType() != panelType || !component->enabled()) continue;
      const auto& panel = static_cast<const Panel&>(*component);
      // Nested panels of 0.5 and 0.5 leave 0.25.
      effect.alpha *= panel.m_alpha;
      if (panel.m_clipping != Clipping::None) panel.narrow(effect.clip);
    }
  }
  return effect;
}

void Panel::refresh() {
  for (const Ref<Widget>& widget : getComponentsInChildren<Widget>()) {
    widget->markChanged();
  }
}

bool Panel::showsPoint(const SceneObject& object, Vec3 worldPoint) {
  const std::optional<ClipArea> clip = effectOn(object).clip;
  return !clip || clip->rect.contains(Vec2(worldPoint));
}

// The innermost panel comes first, and its softness holds.
void Panel::narrow(std::optional<ClipArea>& clip) const {
  const Mat4& toWorld = object()->worldMatrix();
  const Vec2 first(toWorld * Vec4(m_region.min(), 0, 1));
  const Vec2 second(toWorld * Vec4(m_region.max(), 0, 1));
  // A negative scale swaps the corners, so they are sorted again.
  const Vec2 low = glm::min(first, second);
  const Vec2 high = glm::max(first, second);
  if (!clip) {
    const Vec2 softness = m_clipping == Clipping::Soft ? m_softness : Vec2();
    // The softness is a length, so it is transformed with a fourth component of 0, which leaves
    // out the panel's position.
    clip = {{low.x, low.y, high.x - low.x, high.y - low.y},
            glm::abs(Vec2(toWorld * Vec4(softness, 0, 0)))};
    return;
  }
  Rect& rect = clip->rect;
  // A span from 0 to 10 cut by 6 to 20 starts at 6 and is 4 long; cut by 12 to 20 it has length 0,
  // and the clip stays set.
  std::tie(rect.x, rect.width) = overlap(rect.x, rect.max().x, low.x, high.x);
  std::tie(rect.y, rect.height) = overlap(rect.y, rect.max().y, low.y, high.y);
}

}  // namespace engine
