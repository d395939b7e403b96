#pragma once

#include "support/player.h"
#include "support/world_test.h"

// A world with the game's UI root on a screen of 1136 x 640, and a player in front of it.
class UiTest : public WorldTest {
 protected:
  UiTest();

  // Makes a template from text, and puts an instance in the middle of the screen.
  Ref<SceneObject> show(std::string_view xml);
  template <class T>
  Ref<T> show(std::string_view xml) {
    return show(xml)->getComponentInChildren<T>(Search::All);
  }

  // The centre anchor.
  Ref<SceneObject> center;
  Player player{[] { step(); }};
};
