#pragma once

#include "shared/singleton/ozm_component.h"

class ToonOutlineControl;

// Keeps the camera on its object as wide on any screen as it is on one of `base_aspect`.
class CameraFOVConvertAspect : public OZMComponent {
 public:
  // As designed, for `base_aspect`.
  float field_of_view = 45;
  Vec2 base_aspect{4, 3};

  float convert_field_of_view() const;
  void SetFieldOfView(float fov);
  void UpdateFieldOfView();

  // These are told of the camera after every update.
  void EntryToonOutlineControl(Ref<ToonOutlineControl> control);
  void ReleaseToonOutlineControl(Ref<ToonOutlineControl> control);

  void onFirstFrame() override { UpdateFieldOfView(); }
  void onPreCull(Camera& camera) override;

 private:
  std::vector<Ref<ToonOutlineControl>> toon_control_list;
  COMPONENT(CameraFOVConvertAspect, OZMComponent, BIND(field_of_view, base_aspect));
};
