#pragma once

#include "engine/prelude.h"

// Keeps the shown children of its object one under the other from its origin, `step` apart, so
// that a hidden one leaves no gap: the side buttons of a detail view, which come and go with what
// it shows.
class StackedColumn : public Component {
 public:
  float step = 96;

  void onLateFrame() override;

  COMPONENT(StackedColumn, Component, BIND(step));
};
