#include "engine/render/shader.h"

namespace engine {
namespace {

using Blend = Shader::Blend;
using Cull = Shader::Cull;
using Depth = Shader::Depth;

// The uniforms and functions that these bodies use are declared in gl/program.cpp.

constexpr std::string_view kPlain = "return plain();";
constexpr std::string_view kSolid = "return vec4(plain().rgb, 1.0);";
constexpr std::string_view kMasked = "return plain() * texture(_AlphaTex, tile(_AlphaTex_ST)).a;";
constexpr std::string_view kPicture = "return texture(_Texture, tile(_Texture_ST)) * vColor;";

constexpr std::string_view kCutOut = R"(
  vec4 color = plain();
  if (color.a < _Cutoff) discard;
  return vec4(color.rgb / color.a, 1.0);)";

constexpr std::string_view kCrossFaded = R"(
  return mix(plain(), texture(_SubTex, tile(_SubTex_ST)) * vColor, _TexRatio);)";

// "_Color" counts only with a "_ColorMag": then the texture's light parts take the vertex colour
// and its dark parts "_Color", or with "_Mode" 1 the reverse. The alpha of "_Color" sharpens the
// border.
constexpr std::string_view kTwoColored = R"(
  vec4 texel = texture(_MainTex, vMainUv);
  vec3 color = texel.rgb * vTint.rgb;
  if (_ColorMag != 0.0) {
    float light = clamp(texel.g * texel.g * abs(_ColorMag), 0.0, 1.0);
    light = mix(light, smoothstep(0.3, 0.7, light), _Color.a);
    color = mix(_Color.rgb, vTint.rgb, abs(_Mode - light)) * texel.a;
  }
  return vec4(color, texel.a) * vTint.a;)";

constexpr std::string_view kSoftlyLit = R"(
  return vec4(plain().rgb * (0.8 + 0.25 * sunlight()), 1.0);)";

// Lit partly from the camera; "_Lightness" keeps more of a surface, such as a face, out of the
// shade. The green and blue channels of "_SubTex" are two glowing layers that scroll at their own
// speeds.
constexpr std::string_view kToonLit = R"(
  vec4 color = plain();
  if (color.a * _AlphaFactor < 0.004) discard;
  float light = sunlight() * 0.45 + dot(normal(), normalize(uEye - vWorld)) * 0.7 + _Lightness;
  color.rgb *= mix(vec3(0.72, 0.66, 0.8), vec3(1.0), smoothstep(0.08, 0.24, light));

  vec2 layerUv = tile(_SubTex_ST);
  float layers = texture(_SubTex, layerUv + vec2(_GreenScrollSpeedX, _GreenScrollSpeedY) * uTime).g
               + texture(_SubTex, layerUv + vec2(_BlueScrollSpeedX, _BlueScrollSpeedY) * uTime).b;
  float edge = 1.0 - abs(dot(normal(), normalize(uEye - vWorld)));
  float rim = pow(clamp(edge + _RimWidth, 0.001, 1.0), max(_RimPower, 0.001)) * _RimFactor;
  color.rgb += _RimLightColor.rgb * _RimLightColor.a * (rim + layers * _LayerFactor) * color.a;
  return color * _AlphaFactor;)";

// A hull that is as thick on the screen whatever the camera's distance and field of view.
constexpr std::string_view kOutlineHull = R"(
  float width = _OutlineWidth * _CAMERA_DST * tan(radians(_CAMERA_FOV) * 0.5);
  return uModel * vec4(aPosition, 1.0) + vec4(vNormal / max(length(vNormal), 1e-9) * width, 0.0);)";
constexpr std::string_view kOutline = R"(
  float alpha = _OutlineColor.a * _AlphaFactor * _AlphaFactor * vColor.a;
  if (alpha < 0.004) discard;
  return vec4(_OutlineColor.rgb, 1.0) * alpha;)";

// Every shader there is, with its own properties beside "_MainTex" and "_Color".
class Library {
 public:
  Library() {
    addTranslucent(Shader::kTransparent, kPlain);
    addTranslucent(Shader::kAdditive, kPlain, Blend::Add);
    addTranslucent(Shader::kMultiply, kPlain, Blend::Multiply);
    addTranslucent(Shader::kMask, kMasked).setTexture("_AlphaTex", nullptr);
    addTranslucent("Custom/Picture", kPicture).setTexture("_Texture", nullptr);
    addCrossFade();
    addEffectShaders();

    addSolid(Shader::kOpaque, kSolid);
    addSolid(Shader::kStage, kSoftlyLit);
    add(Shader::kCutout, RenderQueue::kAlphaTest, {{kCutOut, Blend::Opaque, Depth::TestAndWrite}})
        .setFloat("_Cutoff", 0.5f);
    addCharacter();

    addOverlay("ConvAspect_BlackBelt", kSolid, Blend::Opaque);
    // Makes the frame opaque where translucent drawing has thinned it, and leaves its colours.
    addOverlay("project/ColorOne", kPlain, Blend::AlphaChannelOnly);
    addOverlay("Hidden/Copy", kPlain, Blend::Opaque);
    addOverlay("Hidden/Accumulate", kPlain, Blend::Alpha);
  }

  Ptr<Shader> find(std::string_view name) const {
    const auto found = m_shaders.find(name);
    return found == m_shaders.end() ? nullptr : found->second;
  }

 private:
  PropertyBlock& add(std::string_view name, int32_t queue, std::vector<Shader::Pass> passes) {
    const Ptr<Shader> shader = makePtr<Shader>(name, queue, std::move(passes));
    m_shaders.emplace(name, shader);
    return shader->defaults();
  }

  PropertyBlock& addTranslucent(std::string_view name, std::string_view shade,
                                Blend blend = Blend::Alpha) {
    return add(name, RenderQueue::kTransparent, {{shade, blend}});
  }

  void addSolid(std::string_view name, std::string_view shade) {
    add(name, RenderQueue::kGeometry, {{shade, Blend::Opaque, Depth::TestAndWrite, Cull::Back}});
  }

  void addOverlay(std::string_view name, std::string_view shade, Blend blend) {
    add(name, RenderQueue::kOverlay, {{shade, blend, Depth::Ignore}});
  }

  void addCrossFade() {
    PropertyBlock& values = addTranslucent("Custom/CrossFade", kCrossFaded);
    values.setTexture("_SubTex", nullptr);
    values.setFloat("_TexRatio", 0);
  }

  void addEffectShaders() {
    constexpr std::pair<std::string_view, Blend> kVariants[] = {{"Effect/Blend", Blend::Alpha},
                                                                {"Effect/Add", Blend::Add},
                                                                {"Effect/Sub", Blend::Subtract},
                                                                {"Effect/Mul", Blend::Multiply},
                                                                {"Effect/Screen", Blend::Screen}};
    for (const auto& [name, blend] : kVariants) {
      PropertyBlock& values = addTranslucent(name, kTwoColored, blend);
      values.setFloat("_ColorMag", 0);
      values.setFloat("_Mode", 0);
    }
  }

  // After the scenery, so that a fading character shows what is behind it.
  void addCharacter() {
    PropertyBlock& values =
        add(Shader::kCharacter, RenderQueue::kAlphaTest,
            {{kToonLit, Blend::Alpha, Depth::TestAndWrite, Cull::Back},
             {kOutline, Blend::Alpha, Depth::TestAndWrite, Cull::Front, kOutlineHull}});
    values.setFloat("_AlphaFactor", 1);
    values.setColor("_RimLightColor", kWhite);
    values.setFloat("_RimPower", 3);
    values.setFloat("_RimFactor", 0.3f);
    values.setFloat("_Lightness", 0);
    values.setColor("_OutlineColor", {0.08f, 0.06f, 0.12f, 1});
    values.setFloat("_OutlineWidth", 0.005f);
    values.setFloat("_CAMERA_FOV", 40);
    values.setFloat("_CAMERA_DST", 6);
    values.setTexture("_SubTex", nullptr);
    for (const char* name : {"_RimWidth", "_LayerFactor", "_GreenScrollSpeedX",
                             "_GreenScrollSpeedY", "_BlueScrollSpeedX", "_BlueScrollSpeedY"}) {
      values.setFloat(name, 0);
    }
  }

  std::map<std::string, Ptr<Shader>, std::less<>> m_shaders;
};

}  // namespace

Ptr<Shader> Shader::find(std::string_view name) {
  static const Library library;
  return library.find(name);
}

Shader::Shader(std::string_view name, int32_t queue, std::vector<Pass> passes)
    : m_queue(queue), m_passes(std::move(passes)) {
  set_name(std::string(name));
  m_defaults.setColor(kColorProperty, kWhite);
  m_defaults.setTexture(kMainTextureProperty, nullptr);
}

}  // namespace engine
