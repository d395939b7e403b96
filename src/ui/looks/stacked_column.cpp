/*
 * Counts y down by `step` for each active child: with 96, three sit at 0, -96 and -192.
 */
#include "ui/looks/stacked_column.h"

REGISTER_COMPONENT(StackedColumn);

void StackedColumn::onLateFrame() {
  float y = 0;
  for (const Ref<SceneObject>& child : object()->children()) {
    if (!child->activeSelf()) continue;
    const Vec3 at = child->localPosition();
    if (at.y != y) child->set_localPosition({at.x, y, at.z});
    y -= step;
  }
}
