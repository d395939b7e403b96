#pragma once

#include "engine/prelude.h"

// The base of nearly every game component: no load completes into one that has been destroyed.
class OZMComponent : public Component {
 public:
  // An override ends by calling this.
  void onDestroyed() override;
};
