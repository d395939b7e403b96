#pragma once

#include "shared/singleton/ozm_component.h"

// Each of these fits the camera on its object to the screen once, and then removes itself.

// Shrinks the viewport to the shape of the design, with bars at the sides or above and below.
class Aspect : public OZMComponent {
 public:
  void onCreate() override;
};

// Makes the design's width fill a narrow screen, and has side belts drawn on a wide one. It also
// has the screen measured anew.
class AutoOrthographicSize : public OZMComponent {
 public:
  void onCreate() override;
  void onFrame() override;

 private:
  float resolution_width = 1136;
  float resolution_height = 640;
  bool createBlackBelt = false;
  COMPONENT(AutoOrthographicSize, OZMComponent, BIND(resolution_width, resolution_height));
};
