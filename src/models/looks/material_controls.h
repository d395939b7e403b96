#pragma once

#include "engine/render/renderer.h"
#include "shared/singleton/ozm_component.h"
#include "ui/tween/lerp.h"

// Gives the renderer on its object a rim light, a fade and scrolling layers of its own, so that
// models can share a material.
class RimAlphaControl : public OZMComponent {
 public:
  float alphaFactor = 1;
  Vec2 greenUVScrollSpeed;
  Vec2 blueUVScrollSpeed;
  Color rimLightColor = kWhite;
  float rimPower = 0;
  float rimWidth = 0;
  float rimFactor = 0;

  // Without time, each value is there at once and a blend of it under way stops.
  void SetLerpAlphaFactor(float t, float value) {
    setLerp(lerp_alphaFactor, alphaFactor, t, value);
  }
  void SetLerpRimLightColor(float t, Color color);
  void SetLerpRimPower(float t, float value) { setLerp(lerp_rimPower, rimPower, t, value); }
  // A new control with this one's values, on no object: it has no renderer and blends nothing.
  // `Copy` hands them to a control that has one.
  std::unique_ptr<RimAlphaControl> Clone() const;
  // The values, not the blends.
  void Copy(const RimAlphaControl& copy_obj);

  void onFirstFrame() override;
  void onFrame() override;

 private:
  static void setLerp(Lerp& lerp, float& value, float t, float target);
  std::array<Lerp*, 4> lerps_rimLightColor() {
    return {&lerp_rimLightColor_r, &lerp_rimLightColor_g, &lerp_rimLightColor_b,
            &lerp_rimLightColor_a};
  }
  void stepLerps();
  void fillPropertyBlock();

  Ref<Renderer> targetRenderer;
  PropertyBlock propertyBlock;
  Lerp lerp_alphaFactor;
  Lerp lerp_rimLightColor_r, lerp_rimLightColor_g, lerp_rimLightColor_b, lerp_rimLightColor_a;
  Lerp lerp_rimPower;
  COMPONENT(RimAlphaControl, OZMComponent,
            BIND(alphaFactor, greenUVScrollSpeed, blueUVScrollSpeed, rimLightColor, rimPower,
                 rimWidth, rimFactor));
};

// Swaps all the materials of a renderer, by default its object's, for one of several sets.
class MatSwitch : public OZMComponent {
 public:
  struct MATERIAL_SET {
    std::vector<Ptr<Material>> materials;
    FIELDS(materials);
  };

  bool isValid() const { return m_renderer && !m_materialsets.empty(); }
  void switchMat(int32_t idx);

  Ref<SceneObject> GetRenderObjName() const { return m_renderer ? m_renderer->object() : nullptr; }
  void SetComponent(Ref<SceneObject> obj) { m_renderer = obj->getComponent<Renderer>(); }
  // A new switch, on no object, with this one's renderer and material sets.
  std::unique_ptr<MatSwitch> Clone() const;
  void Copy(const MatSwitch& copy_obj);

  // One that nobody gave a renderer, in its template or when added, takes its object's.
  void onCreate() override;

 private:
  Ref<Renderer> m_renderer;
  std::vector<MATERIAL_SET> m_materialsets;
  COMPONENT(MatSwitch, OZMComponent, BIND_OPTIONAL(m_renderer), BIND(m_materialsets));
};

// Fixes when some materials of its object's renderer are drawn.
class MatRenderQueueCtrl : public OZMComponent {
 public:
  NAMED_ENUM(MatRenderQueueTag, int32_t, Default, Background, Geometry, AlphaTest, Transparent,
             Overlay);

  struct CtrlData {
    int32_t mat_idx = 0;
    MatRenderQueueTag queue_tag = MatRenderQueueTag::Default;
    // Added to the queue.
    int32_t priority = 0;
    // Changes the material for every renderer that has it.
    bool is_shared = false;
    FIELDS(mat_idx, queue_tag, priority, is_shared);
  };

  // -1 for `Default`.
  static int32_t getMatRendererQueueTagValue(MatRenderQueueTag queue_tag);
  // A new control, on no object, with this one's entries. `Copy` hands them to one that has a
  // renderer.
  std::unique_ptr<MatRenderQueueCtrl> Clone() const;
  void Copy(const MatRenderQueueCtrl& copy_obj) { ctrl_data = copy_obj.ctrl_data; }

  void onFirstFrame() override;

 private:
  static void apply(const CtrlData& entry, Renderer& renderer);

  // One empty slot until the template fills them in.
  std::vector<CtrlData> ctrl_data{CtrlData()};
  COMPONENT(MatRenderQueueCtrl, OZMComponent, BIND(ctrl_data));
};

// Hands its ratio, which a clip may move, to every renderer below it.
class MatTexRatioChange : public Component {
 public:
  float m_ratio = 0;

  void onFirstFrame() override;
  void onFrame() override;

 private:
  std::vector<Ref<Renderer>> m_renderer_ary;
  PropertyBlock m_prop_block;
  COMPONENT(MatTexRatioChange, Component, BIND(m_ratio));
};
