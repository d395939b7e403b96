#pragma once

#include "engine/prelude.h"

// The developers' start menu. Each of its buttons is named after the scene that it opens.
class DebugLogin : public Component {
 public:
  static std::vector<std::string> testScenes();
  static std::string sceneOf(std::string_view test_scene);
  // Starts the client on that scene. No title screen downloads anything on the way, so what the
  // packer made is installed from the disk.
  static void boot(std::string_view test_scene);

 private:
  void onOpen(Ref<SceneObject> button);
  void onPlay();

  COMPONENT(DebugLogin, Component, HANDLERS(onOpen, onPlay));
};

// A developers' first scene: shows that it is connecting, and goes on to their menu.
class BootBeginScene : public Component {
 public:
  void onCreate() override;
  void onFirstFrame() override;

 private:
  Ref<SceneObject> m_connecting;
  COMPONENT(BootBeginScene, Component, BIND_OPTIONAL(m_connecting));
};
