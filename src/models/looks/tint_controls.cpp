/*
 * Controls that tint by property block or by material. The stage's control fades one colour over
 * its meshes and passes each step to the shadows registered with it, which multiply it by their
 * own base colour. Shadows register on their first frame and leave when destroyed. The other two
 * write to materials directly: one multiplies the colours it noted when collecting, and the other
 * copies a colour down the object tree at every fixed step.
 */
#include "models/looks/tint_controls.h"

#include "engine/anim/skinned_mesh_renderer.h"
#include "engine/widgets/controls/tween.h"
#include "engine/widgets/widget.h"
#include "shared/log/dbg.h"

REGISTER_COMPONENT(MapRGBControl);
REGISTER_COMPONENT(ShadowRGBControl);
REGISTER_COMPONENT(MaterialRGBControl);
REGISTER_COMPONENT(RGBRecursion);

namespace {

// Both come, `first` first; either may be empty.
Action callBoth(Action first, Action second) {
  // An empty action is never wrapped, so the combined one can call both without a check.
  if (!first) return second;
  if (!second) return first;
  return [first = std::move(first), second = std::move(second)] {
    first();
    second();
  };
}

}  // namespace

void MapRGBControl::ChangeColor(Color color, float sec, Action callback) {
  // Starts from the colour now shown, so that a change which interrupts another does not jump.
  start_color = update_color;
  end_color = color;
  // Whoever waits on a change that this interrupts hears when this one ends.
  end_callback = callBoth(end_callback.take(), std::move(callback));
  change_sec = update_sec = sec;
  // With time, the first step comes in `onFrame`. Otherwise the target is shown and the callbacks
  // run before this call returns.
  if (sec > 0) return ChangeUpdate(UPDATE_TYPE::Change);
  UpdateColor();
  CalcEndCallback();
  ChangeUpdate(UPDATE_TYPE::None);
}

void MapRGBControl::EntryShadow(Ref<ShadowRGBControl> shadow_ctrl) {
  // A shadow is listed once, however often it registers.
  if (!shadow_ctrl || std::ranges::count(shadow_list, shadow_ctrl) > 0) return;
  shadow_list.push_back(shadow_ctrl);
  // The base has to come first, because the stage's colour is multiplied by it: a base of 0.25
  // under a stage at 0.5 shows 0.125. The second call gives a shadow that joins during a change
  // the present tint at once.
  shadow_ctrl->set_base_color(shadow_color);
  shadow_ctrl->set_map_color(update_color);
}

void MapRGBControl::ReleaseShadow(Ref<ShadowRGBControl> shadow_ctrl) {
  std::erase(shadow_list, shadow_ctrl);
}

void MapRGBControl::ChangeShadowColor(Color color) {
  for (const Ref<ShadowRGBControl> shadow : shadow_list) {
    if (shadow) shadow->set_map_color(color);
  }
}

void MapRGBControl::UpdateColor() {
  if (change_sec > 0) {
    update_sec = std::max(update_sec - Time::delta(), 0.0f);
    // From 1 to 0 in 2 seconds, after half a second 1.5 are left: 0 - (0 - 1) * 0.75 = 0.75. The
    // time left stops at 0, so the last step lands exactly on the end colour.
    update_color = end_color - (end_color - start_color) * (update_sec / change_sec);
  } else {
    update_sec = 0;
    update_color = end_color;
  }
  for (const Ref<Renderer> renderer : rendererlList) {
    if (!renderer) continue;
    materialProperty.clear();
    materialProperty.setColor(kColorProperty, update_color);
    renderer->setPropertyBlock(&materialProperty);
  }
  // A stage without renderers passes no tint to its shadows, though its own colour still moves.
  if (!rendererlList.empty()) ChangeShadowColor(update_color);
}

void MapRGBControl::UpdateChange() {
  UpdateColor();
  // Callbacks wait for the step that uses up the time.
  if (update_sec > 0) return;
  CalcEndCallback();
  ChangeUpdate(UPDATE_TYPE::None);
}

void MapRGBControl::onCreate() {
  rendererlList.clear();
  shadow_list.clear();
  ChangeUpdate(UPDATE_TYPE::None);
}

template <class Kind>
void MapRGBControl::collectRenderers() {
  for (const Ref<Kind> renderer : getComponentsInChildren<Kind>()) {
    // Only the listed object itself is left out; the meshes below it are tinted unless they are
    // listed too.
    if (!CheckDisable(renderer->object()) && std::ranges::count(rendererlList, renderer) == 0)
      rendererlList.push_back(renderer);
  }
}

// Meshes only: an effect that plays on the stage keeps its own colours.
void MapRGBControl::onFirstFrame() {
  collectRenderers<MeshRenderer>();
  collectRenderers<SkinnedMeshRenderer>();
}

void MapRGBControl::onFrame() {
  const auto index = static_cast<size_t>(updateType);
  // `None` is index 1 in a table of one entry, so it must not reach `at`.
  if (updateType != UPDATE_TYPE::None) (this->*updateFunctions.at(index))();
}

void MapRGBControl::onDestroyed() {
  for (const Ref<Renderer> renderer : rendererlList) {
    if (renderer) renderer->setPropertyBlock(nullptr);
  }
  shadow_list.clear();
  OZMComponent::onDestroyed();
}

const std::vector<Ref<Renderer>>& ShadowRGBControl::renderers() {
  // A flag and not the list's size, so that a shadow without renderers is searched only once. The
  // first search comes from `onCreate`, which sets the base colour; renderers added later are not
  // included.
  if (m_has_renderers) return m_renderers;
  m_has_renderers = true;
  for (const Ref<SkinnedMeshRenderer> skinned : getComponentsInChildren<SkinnedMeshRenderer>())
    m_renderers.push_back(skinned);
  for (const Ref<MeshRenderer> plain : getComponentsInChildren<MeshRenderer>())
    m_renderers.push_back(plain);
  return m_renderers;
}

void ShadowRGBControl::SetColor(Color color) {
  for (const Ref<Renderer> renderer : renderers()) {
    if (!renderer) continue;
    materialProperty.clear();
    materialProperty.setColor(kColorProperty, color);
    renderer->setPropertyBlock(&materialProperty);
  }
}

Ref<MapRGBControl> ShadowRGBControl::map_rgb_ctrl() {
  // While no stage is found, each call searches again.
  if (!m_map_rgb_ctrl) m_map_rgb_ctrl = SceneObject::findComponent<MapRGBControl>();
  return m_map_rgb_ctrl;
}

void ShadowRGBControl::onFirstFrame() {
  if (const Ref<MapRGBControl> stage = map_rgb_ctrl()) stage->EntryShadow(this);
}

// Only a control that it registered with has it listed.
void ShadowRGBControl::onDestroyed() {
  if (m_map_rgb_ctrl) m_map_rgb_ctrl->ReleaseShadow(this);
  OZMComponent::onDestroyed();
}

// The skinned mesh is searched before the plain one.
Ptr<Material> MaterialRGBControl::GetMaterial(const MaterialInfo& info) {
  // An empty name would be the start of every name and so match the first material.
  if (!info.obj || info.name.empty()) return nullptr;
  const auto named = [&info](Ref<Renderer> renderer) -> Ptr<Material> {
    if (!renderer) return nullptr;
    for (const Ptr<Material>& material : renderer->materials()) {
      if (material && material->name().starts_with(info.name)) return material;
    }
    return nullptr;
  };
  if (Ptr<Material> skinned = named(info.obj->getComponent<SkinnedMeshRenderer>())) return skinned;
  return named(info.obj->getComponent<MeshRenderer>());
}

void MaterialRGBControl::SetLerpColor(float t, Color color) {
  const std::array<Lerp*, 4> each = lerps();
  if (t <= 0) {
    // The blends are reset, or `onFrame` would write their old course over the new colour.
    base_color = color;
    for (Lerp* lerp : each) lerp->reset();
    return;
  }
  for (int32_t i = 0; i < 4; ++i) each[i]->init(base_color[i], color[i], t, 0, Lerp::MODE::ONCE);
}

void MaterialRGBControl::SetColor(Color color) {
  // Multiplies the noted colour, not the material's present one, so repeated calls do not add up:
  // 0.8 under a multiplier of 0.5 is 0.4 in every frame.
  for (const MatCtrlInfo& info : matctrl_infos())
    info.mat->setColor(info.color_property_name, color * info.color);
}

const std::vector<MaterialRGBControl::MatCtrlInfo>& MaterialRGBControl::matctrl_infos() {
  if (!m_is_collected) CreateMatCtrlInfos();
  return m_matctrl_infos;
}

// Every frame, so that the materials hold the multiplier.
void MaterialRGBControl::onFrame() {
  const std::array<Lerp*, 4> each = lerps();
  if (!std::ranges::all_of(each, &Lerp::isEnd)) {
    for (int32_t i = 0; i < 4; ++i) {
      each[i]->update(Time::delta());
      base_color[i] = static_cast<float>(each[i]->getValue());
    }
  }
  SetColor(base_color);
}

void MaterialRGBControl::CreateMatCtrlInfos() {
  // Set even if nothing is found, so that the search is not repeated each frame.
  m_is_collected = true;
  for (const MaterialInfo& info : material_infos) addMaterial(GetMaterial(info));
  // A list replaces the object's own materials even when none of its entries is found.
  if (!material_infos.empty()) return;
  for (const Ref<Renderer> renderer : object()->getComponents<Renderer>()) {
    for (const Ptr<Material>& material : renderer->materials()) addMaterial(material);
  }
}

void MaterialRGBControl::addMaterial(const Ptr<Material>& material) {
  // A material already listed keeps the colour noted first, so collecting again does not take its
  // tinted colour for its own.
  if (!material || std::ranges::count(m_matctrl_infos, material, &MatCtrlInfo::mat) > 0) return;
  const PropertyId property = material->hasProperty(COLOR_PROPERTY_NAME)
                                  ? PropertyId(COLOR_PROPERTY_NAME)
                                  : PropertyId(MAIN_COLOR_PROPERTY_NAME);
  // A material with neither property is left out.
  if (material->hasProperty(property))
    m_matctrl_infos.push_back({material, material->getColor(property), property});
}

// Depth first, in child order; inactive objects too.
void RGBRecursion::apply(Ref<SceneObject> obj, Color color) {
  if (!obj) return;
  if (const Ref<Renderer> renderer = obj->getComponent<Renderer>()) {
    for (const Ptr<Material>& material : renderer->materials()) {
      if (material) material->set_color({Vec3(color), material->color().a});
    }
  }
  for (const Ref<Widget> widget : obj->getComponents<Widget>())
    widget->set_color({Vec3(color), widget->alpha()});
  for (const Ref<SceneObject>& child : obj->children()) apply(child, color);
}

void RGBRecursion::onFirstFrame() {
  m_tween = getComponent<TweenColor>();
  m_widget = getComponent<Widget>();
}

void RGBRecursion::onFixedStep() {
  // Checked at each step, so the control removes itself once both sources are gone.
  if (!m_tween && !m_widget) {
    Dbg::LogWarning("ColorRecursion : not found! tween or widget");
    return destroy(Ref<Component>(this));
  }
  // The tween decides when both are there. The walk starts at this object, so its own materials
  // and widgets take the colour too.
  apply(object(), m_tween ? m_tween->value() : m_widget->color());
}
