#include "engine/input/box_collider.h"

#include "engine/widgets/widget.h"

namespace engine {
namespace {

// From the middle, in sides of the box; with room for rounding, so that the very edge is hit.
constexpr double kEdge = 0.5 + 1e-5;

std::vector<BoxCollider*> liveColliders;

}  // namespace

REGISTER_COMPONENT(BoxCollider);

// Works on the box's axes in the world, never on an inverse matrix: any scale may be zero.
std::optional<double> BoxCollider::intersect(const Ray& ray) const {
  const glm::dmat4 toWorld(object()->worldMatrix());
  const glm::dvec3 across = toWorld[0] * static_cast<double>(size.x);
  const glm::dvec3 up = toWorld[1] * static_cast<double>(size.y);
  const glm::dvec3 through = toWorld[2] * static_cast<double>(size.z);
  const glm::dvec3 direction(ray.direction);
  const glm::dvec3 normal = glm::cross(across, up);
  const double facing = glm::dot(normal, direction);
  if (facing == 0) return std::nullopt;

  const glm::dvec3 toMiddle = glm::dvec3(toWorld * glm::dvec4(center, 1)) - glm::dvec3(ray.origin);
  const double distance = glm::dot(normal, toMiddle) / facing;
  const glm::dvec3 offset = direction * distance - toMiddle;
  const double area = glm::dot(normal, normal);
  const double x = glm::dot(glm::cross(offset, up), normal) / area;
  const double y = glm::dot(glm::cross(across, offset), normal) / area;
  if (!(distance >= 0 && std::abs(x) <= kEdge && std::abs(y) <= kEdge)) return std::nullopt;
  return distance - std::abs(glm::dot(through, direction)) / 2;
}

std::span<BoxCollider* const> BoxCollider::all() { return liveColliders; }

void BoxCollider::onEnabled() {
  m_listIndex = liveColliders.size();
  liveColliders.push_back(this);
}

void BoxCollider::onDisabled() {
  liveColliders.at(m_listIndex) = liveColliders.back();
  liveColliders.back()->m_listIndex = m_listIndex;
  liveColliders.pop_back();
}

void BoxCollider::onTemplateLoaded() {
  const Ref<Widget> widget = getComponent<Widget>();
  if (!widget || center != Vec3()) return;
  center = Vec3((0.5f - pivotFraction(widget->pivot())) * Vec2(size), 0);
}

}  // namespace engine
