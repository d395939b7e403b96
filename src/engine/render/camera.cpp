#include "engine/render/camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/render/screen.h"

namespace engine {
namespace {

std::vector<Ref<Camera>> liveCameras;

// Textures are drawn first, so that the screen shows them as they are in this frame.
bool drawsBefore(const Ref<Camera>& a, const Ref<Camera>& b) {
  return std::pair(!a->targetTexture, a->depth) < std::pair(!b->targetTexture, b->depth);
}

float ratioOrZero(float value, float whole) { return whole == 0 ? 0 : value / whole; }

}  // namespace

REGISTER_COMPONENT(Camera);

std::span<const Ref<Camera>> Camera::all() {
  if (!std::ranges::is_sorted(liveCameras, drawsBefore)) {
    std::ranges::stable_sort(liveCameras, drawsBefore);
  }
  return liveCameras;
}

Ref<Camera> Camera::main() {
  for (const Ref<Camera>& camera : all()) {
    if (camera->object()->tag() == kMainTag) return camera;
  }
  return nullptr;
}

Ref<Camera> Camera::forLayer(int32_t layer) {
  for (const Ref<Camera>& camera : all()) {
    if (camera->seesLayer(layer) && !camera->targetTexture) return camera;
  }
  return nullptr;
}

void Camera::onEnabled() { liveCameras.emplace_back(this); }

void Camera::onDisabled() { std::erase(liveCameras, this); }

void Camera::onTemplateLoaded() {
  if (m_layers.empty()) return;
  cullingMask = 0;
  for (const uint8_t layer : std::exchange(m_layers, {})) cullingMask |= 1u << (layer & 31);
}

void Camera::onCloned(const Component& original) {
  const auto& camera = static_cast<const Camera&>(original);
  targetTexture = camera.targetTexture;
  m_aspect = camera.m_aspect;
}

Vec2 Camera::targetSize() const { return targetTexture ? targetTexture->size() : Screen::size(); }

Rect Camera::pixelRect() const {
  const Vec2 low = glm::round(glm::clamp(viewport.min(), 0.0f, 1.0f) * targetSize());
  const Vec2 high = glm::round(glm::clamp(viewport.max(), 0.0f, 1.0f) * targetSize());
  const Vec2 size = glm::max(high - low, 0.0f);
  return {low.x, low.y, size.x, size.y};
}

void Camera::set_pixelRect(Rect pixels) {
  const Vec2 whole = targetSize();
  viewport = {pixels.x / whole.x, pixels.y / whole.y, pixels.width / whole.x,
              pixels.height / whole.y};
}

float Camera::aspect() const {
  if (m_aspect) return *m_aspect;
  const Vec2 size = glm::max(pixelRect().size(), 1.0f);
  return size.x / size.y;
}

Vec2 Camera::halfExtentAt(float distance) const {
  const float half =
      orthographic ? orthographicSize : distance * std::tan(glm::radians(fieldOfView) / 2);
  return {half * aspect(), half};
}

Mat4 Camera::viewMatrix() const {
  const Quat unturn = glm::conjugate(object()->rotation());
  return composeMatrix(unturn * -object()->position(), unturn, {1, 1, 1});
}

Mat4 Camera::projectionMatrix() const {
  const Vec2 half = halfExtentAt(nearClip);
  return orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip)
                      : glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip);
}

Vec3 Camera::worldToViewport(Vec3 point) const {
  const Vec3 seen = viewMatrix() * Vec4(point, 1);
  const Vec2 extent = halfExtentAt(seen.z) * 2.0f;
  return {ratioOrZero(seen.x, extent.x) + 0.5f, ratioOrZero(seen.y, extent.y) + 0.5f, seen.z};
}

Vec3 Camera::viewportToWorld(Vec3 point) const {
  const Vec3 seen((Vec2(point) * 2.0f - 1.0f) * halfExtentAt(point.z), point.z);
  return object()->position() + object()->rotation() * seen;
}

Vec3 Camera::screenToViewport(Vec3 point) const {
  const Rect area = pixelRect();
  return {ratioOrZero(point.x - area.x, area.width), ratioOrZero(point.y - area.y, area.height),
          point.z};
}

Vec3 Camera::viewportToScreen(Vec3 point) const {
  const Rect area = pixelRect();
  return {area.min() + Vec2(point) * area.size(), point.z};
}

Ray Camera::screenPointToRay(Vec2 point) const {
  const Vec2 offset = Vec2(screenToViewport({point, 0})) * 2.0f - 1.0f;
  const Vec3 direction(orthographic ? Vec2() : offset * halfExtentAt(1), 1);
  return {screenToWorld({point, nearClip}), object()->rotation() * normalized(direction)};
}

bool Camera::seesSphere(Vec3 center, float radius) const {
  const Vec3 seen = viewMatrix() * Vec4(center, 1);
  if (seen.z + radius < nearClip || seen.z - radius > farClip) return false;
  // The side planes of a perspective camera slant, so a sphere reaches further across them.
  const Vec2 slope = orthographic ? Vec2() : halfExtentAt(1);
  const Vec2 limit = halfExtentAt(seen.z) + radius * glm::sqrt(1.0f + slope * slope);
  return std::abs(seen.x) <= limit.x && std::abs(seen.y) <= limit.y;
}

}  // namespace engine
