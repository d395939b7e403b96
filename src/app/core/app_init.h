#pragma once

#include "engine/prelude.h"

// The root of the boot scene: shows it for a moment, and goes on to the first real scene.
class AppInit : public Component {
 public:
  // Starts the game. Developers may name another first scene than the title.
  static void boot(std::string_view first_scene = "Title");

  void onFirstFrame() override;

 private:
  static inline std::string m_first_scene;

  Routine leave();

  // Stays for the whole run, and clears the screen behind every other camera.
  Ref<Camera> bgCamera;
  COMPONENT(AppInit, Component, BIND_OPTIONAL(bgCamera));
};
