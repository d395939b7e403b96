#pragma once

#include "engine/core/component_macros.h"
#include "engine/render/texture.h"

namespace engine {

// Draws what lies along its object's +Z, to the screen or into a texture. Screen points are pixels
// from the bottom left, viewport points run from 0 to 1; the z of both is the distance in front of
// the camera.
class Camera : public Component {
 public:
  static constexpr int32_t kAllLayers = -1;
  static constexpr std::string_view kMainTag = "MainCamera";
  NAMED_ENUM(Clear, uint8_t, Color, Depth, Nothing);

  // The first live camera whose object has `kMainTag`, or nothing.
  static Ref<Camera> main();
  // The live cameras in drawing order. Valid until one is enabled or disabled.
  static std::span<const Ref<Camera>> all();
  // The first of those that draws the layer to the screen, or nothing.
  static Ref<Camera> forLayer(int32_t layer);

  bool orthographic = false;
  // Half the height that it sees, when orthographic.
  float orthographicSize = 5;
  // Vertical, in degrees.
  float fieldOfView = 60;
  float nearClip = 0.3f;
  float farClip = 1000;
  // Its part of the target, from 0 to 1.
  Rect viewport{0, 0, 1, 1};
  // One bit for each layer that it draws. A template may list them instead: layers="5 8".
  int32_t cullingMask = kAllLayers;
  // Cameras with a greater depth draw later, on top.
  float depth = 0;
  Clear clear = Clear::Color;
  Color backgroundColor = kBlack;
  Ptr<RenderTexture> targetTexture;

  bool seesLayer(int32_t layer) const { return (cullingMask >> (layer & 31)) & 1; }
  Rect pixelRect() const;
  void set_pixelRect(Rect pixels);
  float pixelWidth() const { return pixelRect().width; }
  float pixelHeight() const { return pixelRect().height; }
  // Width by height: the viewport's, unless one was set.
  float aspect() const;
  void set_aspect(std::optional<float> aspect) { m_aspect = aspect; }

  // The object's scale plays no part.
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;

  Vec3 worldToViewport(Vec3 point) const;
  Vec3 viewportToWorld(Vec3 point) const;
  Vec3 screenToViewport(Vec3 point) const;
  Vec3 viewportToScreen(Vec3 point) const;
  Vec3 worldToScreen(Vec3 point) const { return viewportToScreen(worldToViewport(point)); }
  Vec3 screenToWorld(Vec3 point) const { return viewportToWorld(screenToViewport(point)); }
  // From the near plane away from the camera.
  Ray screenPointToRay(Vec2 point) const;
  // False only when the sphere lies wholly outside what the camera sees.
  bool seesSphere(Vec3 center, float radius) const;

  void onEnabled() override;
  void onDisabled() override;
  void onTemplateLoaded() override;
  void onCloned(const Component& original) override;

 private:
  Vec2 targetSize() const;
  Vec2 halfExtentAt(float distance) const;

  std::vector<uint8_t> m_layers;
  std::optional<float> m_aspect;
  COMPONENT(Camera, Component,
            BIND(orthographic, orthographicSize, fieldOfView, nearClip, farClip, viewport,
                 cullingMask, depth, clear, backgroundColor, m_layers));
};

}  // namespace engine
