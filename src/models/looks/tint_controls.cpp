#include "models/looks/tint_controls.h"

#include "engine/anim/skinned_mesh_renderer.h"
#include "engine/widgets/controls/tween.h"
#include "engine/widgets/widget.h"
#include "shared/log/dbg.h"

REGISTER_COMPONENT(MapRGBControl);
REGISTER_COMPONENT(ShadowRGBControl);
REGISTER_COMPONENT(MaterialRGBControl);
REGISTER_COMPONENT(RGBRecursion);

void MapRGBControl::ChangeColor(Color color, float sec, Action callback) {
  m_blend.start(update_color, color, sec);
  end_callback = std::move(callback);
  if (m_blend.isRunning()) return;
  UpdateColor();
  end_callback.take()();
}

void MapRGBControl::EntryShadow(Ref<ShadowRGBControl> shadow_ctrl) {
  if (!shadow_ctrl || std::ranges::count(shadow_list, shadow_ctrl) > 0) return;
  shadow_list.push_back(shadow_ctrl);
  shadow_ctrl->set_base_color(ShadowRGBControl::kBaseColor);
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

void MapRGBControl::onFirstFrame() {
  rendererlList = getComponentsInChildren<Renderer>();
  std::erase_if(rendererlList,
                [this](Ref<Renderer> renderer) { return CheckDisable(renderer->object()); });
}

void MapRGBControl::onFrame() {
  if (!m_blend.isRunning()) return;
  const bool has_arrived = m_blend.step(update_color);
  UpdateColor();
  if (has_arrived) end_callback.take()();
}

void MapRGBControl::onDestroyed() {
  for (const Ref<Renderer> renderer : rendererlList) {
    if (renderer) renderer->properties.clear();
  }
  shadow_list.clear();
  OZMComponent::onDestroyed();
}

void MapRGBControl::UpdateColor() {
  for (const Ref<Renderer> renderer : rendererlList) {
    if (renderer) renderer->properties.setColor(kColorProperty, update_color);
  }
  if (!rendererlList.empty()) ChangeShadowColor(update_color);
}

void ShadowRGBControl::SetColor(Color color) {
  for (const Ref<Renderer> renderer : getComponentsInChildren<Renderer>())
    renderer->properties.setColor(kColorProperty, color);
}

void ShadowRGBControl::onFirstFrame() {
  m_map_rgb_ctrl = SceneObject::findComponent<MapRGBControl>();
  if (m_map_rgb_ctrl) m_map_rgb_ctrl->EntryShadow(this);
}

void ShadowRGBControl::onDestroyed() {
  if (m_map_rgb_ctrl) m_map_rgb_ctrl->ReleaseShadow(this);
  OZMComponent::onDestroyed();
}

// The skinned mesh is searched before the plain one.
Ptr<Material> MaterialRGBControl::GetMaterial(const MaterialInfo& info) {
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

void MaterialRGBControl::SetColor(Color color) {
  if (m_matctrl_infos.empty()) CreateMatCtrlInfos();
  for (const MatCtrlInfo& info : m_matctrl_infos)
    info.mat->setColor(info.color_property_name, color * info.color);
}

void MaterialRGBControl::onFrame() {
  m_blend.step(base_color);
  SetColor(base_color);
}

void MaterialRGBControl::CreateMatCtrlInfos() {
  for (const MaterialInfo& info : material_infos) addMaterial(GetMaterial(info));
  if (!material_infos.empty()) return;
  for (const Ref<Renderer> renderer : object()->getComponents<Renderer>()) {
    for (const Ptr<Material>& material : renderer->materials()) addMaterial(material);
  }
}

void MaterialRGBControl::addMaterial(const Ptr<Material>& material) {
  if (!material || std::ranges::count(m_matctrl_infos, material, &MatCtrlInfo::mat) > 0) return;
  const PropertyId property = material->hasProperty(COLOR_PROPERTY_NAME)
                                  ? PropertyId(COLOR_PROPERTY_NAME)
                                  : PropertyId(MAIN_COLOR_PROPERTY_NAME);
  if (material->hasProperty(property))
    m_matctrl_infos.push_back({material, property, material->getColor(property)});
}

void RGBRecursion::apply(Ref<SceneObject> obj, Color color) {
  if (!obj) return;
  for (const Ref<Renderer> renderer : obj->getComponentsInChildren<Renderer>(Search::All)) {
    for (const Ptr<Material>& material : renderer->materials()) {
      if (material) material->set_color({Vec3(color), material->color().a});
    }
  }
  for (const Ref<Widget> widget : obj->getComponentsInChildren<Widget>(Search::All)) {
    widget->set_color({Vec3(color), widget->alpha()});
  }
}

void RGBRecursion::onFixedStep() {
  if (const Ref<TweenColor> tween = getComponent<TweenColor>())
    return apply(object(), tween->value());
  if (const Ref<Widget> widget = getComponent<Widget>()) return apply(object(), widget->color());
  Dbg::LogWarning("ColorRecursion : not found! tween or widget");
  destroy(Ref<Component>(this));
}
