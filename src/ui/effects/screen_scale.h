#pragma once

#include "engine/widgets/ui_root.h"
#include "shared/singleton/ozm_component.h"

// Gives the UI root on its object the design size, whose whole width fits on any screen.
class UIRootScale : public OZMComponent {
 public:
  int32_t manualWidth = 1136;
  int32_t manualHeight = 640;

  // Screen pixels to a UI unit.
  float ratio() const;

  void onCreate() override { uiRoot_ = getComponent<UIRoot>(); }
  void onFrame() override;

 private:
  Ref<UIRoot> uiRoot_;
  COMPONENT(UIRootScale, OZMComponent, BIND(manualWidth, manualHeight));
};

// Scales its object by the UI camera's size, once, so that it fills the same share of any screen.
class FitScreenScale : public OZMComponent {
 public:
  // The UI root that sizes the UI camera: the first of the loaded scenes, kept once found.
  Ref<UIRoot> ui_camera();
  // The camera below that root, kept once found.
  Ref<Camera> ui_camera_camera();
  void updateScale();

  void onCreate() override { base_size = object()->localScale(); }
  void onFirstFrame() override { updateScale(); }

 private:
  Vec2 base_size;
  Ref<UIRoot> m_ui_camera;
  Ref<Camera> m_ui_camera_camera;
  COMPONENT(FitScreenScale, OZMComponent);
};
