#pragma once

#include "engine/core/asset.h"
#include "engine/render/properties.h"

namespace engine {

// Lower queues draw first. Up to `kLastOpaque` near things draw first, above it far things.
struct RenderQueue {
  static constexpr int32_t kBackground = 1000;
  static constexpr int32_t kGeometry = 2000;
  static constexpr int32_t kAlphaTest = 2450;
  static constexpr int32_t kLastOpaque = 2500;
  static constexpr int32_t kTransparent = 3000;
  static constexpr int32_t kOverlay = 4000;
};

// One of the engine's ways to draw. All multiply "_MainTex", the vertex colour and "_Color", unless
// the table in shader.cpp says otherwise.
class Shader : public Asset {
 public:
  static constexpr std::string_view kTransparent = "Unlit/Transparent Colored";
  static constexpr std::string_view kAdditive = "Unlit/Additive Colored";
  static constexpr std::string_view kMultiply = "Unlit/Multiply Colored";
  static constexpr std::string_view kOpaque = "Unlit/Texture";
  static constexpr std::string_view kCutout = "Unlit/Cutout";
  // Shows only where the alpha of "_AlphaTex" lets it through.
  static constexpr std::string_view kMask = "Custom/Mask";
  // Opaque and softly lit from above: for scenery.
  static constexpr std::string_view kStage = "Custom/Stage";
  // Toon-lit, with rim light, outline, fade and scrolling layers.
  static constexpr std::string_view kCharacter = "Custom/Character";

  enum class Blend { Opaque, Alpha, Add, Subtract, Multiply, Screen, AlphaChannelOnly };
  enum class Cull { None, Back, Front };
  enum class Depth { Ignore, Test, TestAndWrite };

  // The GLSL bodies of `vec4 place()`, the world position, and `vec4 shade()`, a premultiplied
  // colour.
  struct Pass {
    std::string_view shade;
    Blend blend = Blend::Alpha;
    Depth depth = Depth::Test;
    Cull cull = Cull::None;
    std::string_view place;
  };

  // Nothing for an unknown name.
  static Ptr<Shader> find(std::string_view name);

  Shader(std::string_view name, int32_t queue, std::vector<Pass> passes);

  int32_t renderQueue() const { return m_queue; }
  std::span<const Pass> passes() const { return m_passes; }
  // The properties that it reads, with the values that a new material starts with.
  const PropertyBlock& defaults() const { return m_defaults; }
  PropertyBlock& defaults() { return m_defaults; }

 private:
  int32_t m_queue;
  std::vector<Pass> m_passes;
  PropertyBlock m_defaults;
};

}  // namespace engine
