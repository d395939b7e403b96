/*
 * Remembers the base colour each effect had when collected and writes that colour times the tint
 * every frame. Starting from the remembered colour keeps the tint from multiplying into itself.
 */
#include "fx/game/zob_fx_child_color_change.h"

#include "fx/runtime/zob_fx.h"
#include "ui/looks/color_change.h"

using zorbe::zobFX;

REGISTER_COMPONENT(ZobFxChildColorChange);

void ZobFxChildColorChange::updateFxList(bool is_force, bool is_update_in_current_color) {
  if (m_is_update_list && !is_force) return;
  // Must come before the list is cleared, which holds the only record of the own colours.
  // Otherwise an effect of 0.8 under a tint of 0.5 would be collected as 0.4 and shown as 0.2.
  if (!is_update_in_current_color) tint(kWhite);
  m_list.clear();
  collectBelow(object());
  m_is_update_list = true;
  tint(color);
}

void ZobFxChildColorChange::collectBelow(Ref<SceneObject> obj) {
  for (const Ref<SceneObject>& child : obj->children()) {
    // Skips the whole branch, not just this child; a branch inactive now is missing until a forced
    // update.
    if (!child->activeInHierarchy() || child->getComponent<WidgetChildColorChange>()) continue;
    if (const Ref<zobFX> fx = child->getComponent<zobFX>()) m_list.push_back({fx, fx->BaseColor});
    collectBelow(child);
  }
}

void ZobFxChildColorChange::tint(Color factor) {
  std::erase_if(m_list, [](const ZORBE_FX_INFO& info) { return !info.fx; });
  for (const ZORBE_FX_INFO& info : m_list) {
    const Color target = info.color * factor;
    if (!isEquals(info.fx->BaseColor, target)) info.fx->BaseColor = target;
  }
}

bool ZobFxChildColorChange::isEquals(Color lhs, Color rhs) {
  return lhs.r == rhs.r && lhs.g == rhs.g && lhs.b == rhs.b && lhs.a == rhs.a;
}

void ZobFxChildColorChange::removeFxList(Ref<SceneObject> obj) {
  if (obj) removeWidgetList(obj->getComponentsInChildren<zobFX>());
}

void ZobFxChildColorChange::removeWidgetList(std::span<const Ref<zobFX>> fxs) {
  std::erase_if(m_list,
                [&](const ZORBE_FX_INFO& info) { return std::ranges::count(fxs, info.fx) > 0; });
}
