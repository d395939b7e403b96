#pragma once

#include "engine/render/renderer.h"
#include "shared/singleton/ozm_component.h"
#include "ui/tween/lerp.h"

namespace engine {
class TweenColor;
class Widget;
}  // namespace engine

class ShadowRGBControl;

// Tints a whole stage and the shadows on it, leaving their materials as they are.
class MapRGBControl : public OZMComponent {
 public:
  NAMED_ENUM(UPDATE_TYPE, int32_t, Change, None);

  // From the present colour. The callback of a change that this interrupts comes first, when this
  // one ends.
  void ChangeColor(Color color, float sec, Action callback = {});
  // `None` halts a running change where it stands, without calling back.
  void ChangeUpdate(UPDATE_TYPE type) { updateType = type; }
  Color color() const { return update_color; }
  bool CheckDisable(Ref<SceneObject> obj) const {
    return std::ranges::count(disableChangeList, obj) > 0;
  }

  void EntryShadow(Ref<ShadowRGBControl> shadow_ctrl);
  void ReleaseShadow(Ref<ShadowRGBControl> shadow_ctrl);
  void ChangeShadowColor(Color color);

  // One step of the change, shown on the stage and its shadows.
  void UpdateColor();
  void UpdateChange();
  void CalcEndCallback() { end_callback.take()(); }

  void onCreate() override;
  void onFirstFrame() override;
  void onFrame() override;
  void onDestroyed() override;

 private:
  template <class Kind>
  void collectRenderers();

  UPDATE_TYPE updateType = UPDATE_TYPE::None;
  using UpdateFunction = void (MapRGBControl::*)();
  // By `updateType`; `None` has none.
  static constexpr std::array<UpdateFunction, 1> updateFunctions{&MapRGBControl::UpdateChange};
  // The base colour of every shadow that registers.
  Color shadow_color{0.25f, 0.25f, 0.25f, 1};
  std::vector<Ref<ShadowRGBControl>> shadow_list;
  std::vector<Ref<Renderer>> rendererlList;
  // What it gives every one of its renderers.
  PropertyBlock materialProperty;
  Color start_color = kWhite;
  Color update_color = kWhite;
  Color end_color = kWhite;
  float change_sec = 0;
  float update_sec = 0;
  // Objects that are never tinted.
  std::vector<Ref<SceneObject>> disableChangeList;
  Action end_callback;
  // Set by a stage's template for whoever tints it; the control itself does not read them.
  bool change_able = false;
  Color change_color = kWhite;
  float change_color_sec = 0.3f;
  COMPONENT(MapRGBControl, OZMComponent,
            BIND(disableChangeList, change_able, change_color, change_color_sec));
};

// A character's shadow, which follows the stage's tint.
class ShadowRGBControl : public OZMComponent {
 public:
  static constexpr Color kBaseColor{0.25f, 0.25f, 0.25f, 1};

  // Shows alone until the next colour of the stage comes.
  void set_base_color(Color color) { SetColor(m_base_color = color); }
  void set_map_color(Color color) { SetColor(color * m_base_color); }
  void SetColor(Color color);

  // The stage's control: the first of the scene, kept once found.
  Ref<MapRGBControl> map_rgb_ctrl();

  void onCreate() override { set_base_color(kBaseColor); }
  void onFirstFrame() override;
  void onDestroyed() override;

 private:
  const std::vector<Ref<Renderer>>& renderers();

  std::vector<Ref<Renderer>> m_renderers;
  bool m_has_renderers = false;
  PropertyBlock materialProperty;
  Ref<MapRGBControl> m_map_rgb_ctrl;
  Color m_base_color = kWhite;
  COMPONENT(ShadowRGBControl, OZMComponent);
};

// Multiplies the colours of some materials: those listed, or else those of its object.
class MaterialRGBControl : public OZMComponent {
 public:
  static constexpr std::string_view COLOR_PROPERTY_NAME = "_Color";
  static constexpr std::string_view MAIN_COLOR_PROPERTY_NAME = "_MainColor";

  struct MaterialInfo {
    Ref<SceneObject> obj;
    // The start of the material's name.
    std::string name;
    FIELDS(obj, name);
  };

  struct MatCtrlInfo {
    Ptr<Material> mat;
    // Its own, when it was collected.
    Color color;
    PropertyId color_property_name;
  };

  static Ptr<Material> GetMaterial(const MaterialInfo& info);

  // Without time, the colour reaches the materials in the next frame.
  void SetLerpColor(float t, Color color);
  void SetColor(Color color);
  // Collected on first use.
  const std::vector<MatCtrlInfo>& matctrl_infos();
  void CreateMatCtrlInfos();

  void onFrame() override;

 private:
  std::array<Lerp*, 4> lerps() {
    return {&lerp_color_r, &lerp_color_g, &lerp_color_b, &lerp_color_a};
  }
  void addMaterial(const Ptr<Material>& material);

  std::vector<MaterialInfo> material_infos;
  Color base_color = kWhite;
  Lerp lerp_color_r, lerp_color_g, lerp_color_b, lerp_color_a;
  std::vector<MatCtrlInfo> m_matctrl_infos;
  bool m_is_collected = false;
  COMPONENT(MaterialRGBControl, OZMComponent, BIND(material_infos));
};

// Copies the colour of the tween or widget on its object to all below it, which keep their alpha.
class RGBRecursion : public OZMComponent {
 public:
  static void apply(Ref<SceneObject> obj, Color color);

  void onFirstFrame() override;
  void onFixedStep() override;

 private:
  Ref<TweenColor> m_tween;
  Ref<Widget> m_widget;
  COMPONENT(RGBRecursion, OZMComponent);
};
