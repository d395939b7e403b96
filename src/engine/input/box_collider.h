#pragma once

#include "engine/core/component_macros.h"

namespace engine {

// Where an object can be touched: a box in its local space, so it scales with the object. As it
// starts, it covers a centred widget on the same object.
class BoxCollider : public Component {
 public:
  Vec3 center;
  Vec3 size{1, 1, 0};

  // How far along the ray it enters the box's front face; nothing when it misses.
  std::optional<double> intersect(const Ray& ray) const;

  // Those that are enabled and active, in no order.
  static std::span<BoxCollider* const> all();

  void onEnabled() override;
  void onDisabled() override;
  // Moves the box over a widget that is not centred.
  void onTemplateLoaded() override;

 private:
  size_t m_listIndex = 0;
  COMPONENT(BoxCollider, Component, BIND(center, size));
};

}  // namespace engine
