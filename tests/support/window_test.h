#pragma once

#include "support/ui_test.h"

// A UI root with the game's texts and with what the application does for windows: it steps the
// window and effect managers, and passes on the back key.
class WindowTest : public UiTest {
 protected:
  WindowTest();

  // Makes a UI template in the middle of the screen, and waits for it.
  Ref<SceneObject> create(std::string_view name);
  template <class T>
  Ref<T> create(std::string_view name) {
    return create(name)->getComponent<T>();
  }

  // Nothing lies over the middle of the screen: no window, shade or wall.
  static bool isScreenFree();
};
