#pragma once

#include "engine/core/component_macros.h"
#include "engine/widgets/pivot.h"

namespace engine {

// Scales its object so that an orthographic camera of size 1 below it sees `activeHeight` UI units
// from the bottom of the window to the top.
class UIRoot : public Component {
 public:
  void set_manualWidth(int32_t width) { m_manualWidth = width; }
  int32_t manualHeight() const { return m_manualHeight; }
  void set_manualHeight(int32_t height);
  // The manual height, or more in a window that is too narrow for the manual width.
  int32_t activeHeight() const;
  // The window in UI units.
  Vec2 screenSize() const;
  // The middle part of it that the anchors span: no wider than `maxAspect` times its height.
  Vec2 anchoredSize() const;

  float maxAspect = std::numeric_limits<float>::max();

  void onEnabled() override { applyScale(); }
  void onFrame() override { applyScale(); }

 private:
  void applyScale();

  int32_t m_manualWidth = 1136;
  int32_t m_manualHeight = 640;
  COMPONENT(UIRoot, Component, BIND(m_manualWidth, m_manualHeight));
};

// Keeps its object at a corner, an edge or the centre of the window, and leaves its z alone. Below
// a UI root it takes its parent to be in the middle of the window, so that a clip may move the
// whole.
class Anchor : public Component {
 public:
  Pivot side() const { return m_side; }
  void set_side(Pivot side);
  // Without one, the camera above it.
  void set_camera(Ref<Camera> camera);

  void onEnabled() override { place(); }
  void onFirstFrame() override { place(); }
  void onLateFrame() override { place(); }
  void onCloned(const Component& original) override;

 private:
  void place();

  Pivot m_side = Pivot::Center;
  // From that point, in the parent's units.
  Vec2 m_offset;
  Ref<Camera> m_camera;
  COMPONENT(Anchor, Component, BIND(m_side, m_offset));
};

// `Cover` keeps the proportions, and is never smaller than the window.
NAMED_ENUM(StretchMode, int8_t, Both, Width, Height, Cover);

// Keeps a widget as large as the window: for backdrops, shades and belts.
class Stretch : public Component {
 public:
  void onEnabled() override { resize(); }
  void onLateFrame() override { resize(); }

  // How much larger than the window it is along each stretched side, in UI units.
  void set_overhang(Vec2 overhang) {
    m_overhang = overhang;
    resize();
  }

 private:
  void resize();

  StretchMode m_stretch = StretchMode::Both;
  Vec2 m_overhang{};
  std::optional<Vec2> m_ownSize;
  COMPONENT(Stretch, Component, BIND(m_stretch));
};

}  // namespace engine
