#pragma once

#include "engine/prelude.h"

// What the background drag reads of the input manager and of the global menu. Both lie above the
// models, and each of them is one of these.
class BackGroundInput {
 public:
  // The input manager, once it has been made; nothing before.
  static inline Callback<BackGroundInput*()> instance;

  // From the first finger down to the last finger up.
  virtual bool isPress() = 0;
  // Of a finger since the previous frame, in UI units.
  virtual Vec3 getMove(int32_t index) = 0;

 protected:
  ~BackGroundInput() = default;
};

class BackGroundMenu {
 public:
  // Of the main menu.
  virtual bool is_open() const = 0;

 protected:
  ~BackGroundMenu() = default;
};
