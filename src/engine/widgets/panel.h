#pragma once

#include "engine/core/component_macros.h"
#include "engine/render/draw_list.h"

namespace engine {

// `Hard` and `Alpha` both cut at the edge; `Soft` fades towards it.
NAMED_ENUM(Clipping, int8_t, None, Hard, Alpha, Soft);

// Fades and clips the widgets on and below its object. Panels nest; widgets need none.
class Panel : public Component {
 public:
  Panel() { ++s_count; }
  ~Panel() override { --s_count; }

  float alpha() const { return m_alpha; }
  void set_alpha(float alpha) { m_alpha = clamp01(alpha); }

  Clipping clipping() const { return m_clipping; }
  void set_clipping(Clipping clipping) { m_clipping = clipping; }
  // In its object's own space.
  Rect clipRegion() const { return m_region; }
  void set_clipRegion(Rect region) { m_region = region; }
  // The width of the soft edges.
  Vec2 clipSoftness() const { return m_softness; }
  void set_clipSoftness(Vec2 softness) { m_softness = softness; }
  // Has every widget on and below its object build its geometry afresh at its next draw.
  void refresh();

  // False when a panel on or above the object clips this point of the world away.
  static bool showsPoint(const SceneObject& object, Vec3 worldPoint);
  // What the panels on and above an object do to it.
  struct Effect {
    float alpha = 1;
    std::optional<ClipArea> clip;
  };
  static Effect effectOn(const SceneObject& object);

 private:
  void narrow(std::optional<ClipArea>& clip) const;

  // Those that exist: while there are none, no widget need look above itself for one.
  static inline int32_t s_count = 0;

  float m_alpha = 1;
  Clipping m_clipping = Clipping::None;
  Rect m_region;
  Vec2 m_softness{40, 40};
  COMPONENT(Panel, Component, BIND(m_alpha, m_clipping, m_region, m_softness));
};

// An alpha that an animation can drive, given each frame to the first panel on or below its object.
class PanelAlpha final : public Component {
 public:
  float alpha = 1;

  void onLateFrame() override;

  COMPONENT(PanelAlpha, Component, BIND(alpha));
};

}  // namespace engine
