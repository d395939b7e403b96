/*
 * Builds the GLSL for one shader pass, compiles and links it, and finds where its uniforms are.
 * The pass supplies two function bodies, one that places a vertex and one that shades a pixel,
 * which are set among shared declarations and called from a fixed main. The active uniforms that
 * are properties are then sorted into samplers, each with a texture unit of its own, and plain
 * values. A stage that does not compile, or a program that does not link, ends in fail with the
 * driver's message.
 */
#include "engine/render/gl/program.h"

namespace engine::gl {
namespace {

constexpr GLsizei kMaxMessage = 1024;

// A uniform that starts with an underscore is a material's property. "_ST" is a texture's scale
// and offset. The linker drops what a pass does not use.
constexpr std::string_view kShared = R"(#version 300 es
precision highp float;
uniform mat4 uViewProjection, uModel;
uniform vec3 uEye;
uniform float uTime;
uniform vec4 uClipRect;
uniform vec2 uClipSharpness;
uniform vec4 _MainTex_ST, _SubTex_ST, _AlphaTex_ST, _Texture_ST;
uniform vec4 _Color, _RimLightColor, _OutlineColor;
uniform float _ColorMag, _Mode, _Cutoff, _TexRatio, _AlphaFactor, _LayerFactor;
uniform float _Lightness;
uniform float _RimPower, _RimWidth, _RimFactor, _OutlineWidth, _CAMERA_FOV, _CAMERA_DST;
uniform float _GreenScrollSpeedX, _GreenScrollSpeedY, _BlueScrollSpeedX, _BlueScrollSpeedY;
)";

// The locations must match the order of Attribute. vColor comes out premultiplied: (1, 0.5, 0) at
// alpha 0.5 becomes (0.5, 0.25, 0, 0.5). vTint is the vertex colour alone, not multiplied by its
// alpha.
constexpr std::string_view kVertexStage = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aNormal;
out vec2 vUv, vMainUv;
out vec4 vColor, vTint;
out vec3 vWorld, vNormal;
vec4 place();
void main() {
  vUv = aUv;
  vTint = clamp(aColor, 0.0, 1.0);
  vMainUv = aUv * _MainTex_ST.xy + _MainTex_ST.zw;
  vec4 color = max(aColor * _Color, 0.0);
  vColor = vec4(color.rgb, 1.0) * min(color.a, 1.0);
  vNormal = mat3(uModel) * aNormal;
  vec4 world = place();
  vWorld = world.xyz;
  gl_Position = uViewProjection * world;
}
)";
constexpr std::string_view kUnmoved = "return uModel * vec4(aPosition, 1.0);";

constexpr std::string_view kFragmentInputs = R"(
uniform sampler2D _MainTex, _SubTex, _AlphaTex, _Texture;
in vec2 vUv, vMainUv;
in vec3 vWorld, vNormal;
out vec4 oColor;
)";
constexpr std::string_view kTinted = "in vec4 vColor, vTint;\n";
// For quads that are white at every corner under a white material, which leave the picture's
// colours as they are. The driver draws a shader that only copies a picture much faster.
constexpr std::string_view kWhite = "const vec4 vColor = vec4(1.0), vTint = vec4(1.0);\n";

// clipFade takes the distance to the edges of a rectangle given by its low and high corners,
// scales it on each axis and keeps the smallest: with a sharpness of 0.5, a point one unit inside
// gives 0.5, and one outside gives 0. The floor in normal() avoids a division by zero where a
// normal has no length.
constexpr std::string_view kFragmentStage = R"(
vec2 tile(vec4 tiling) { return vUv * tiling.xy + tiling.zw; }
vec4 plain() { return texture(_MainTex, vMainUv) * vColor; }
vec3 normal() { return vNormal / max(length(vNormal), 1e-9); }
float sunlight() { return dot(normal(), vec3(-0.35, 0.8, -0.49)); }
float clipFade() {
  vec2 inside = min(vWorld.xy - uClipRect.xy, uClipRect.zw - vWorld.xy) * uClipSharpness;
  return clamp(min(inside.x, inside.y), 0.0, 1.0);
}
)";

void attachStage(GLuint program, GLenum stage, const std::string& source) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint isCompiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
  char message[kMaxMessage] = "";
  glGetShaderInfoLog(shader, kMaxMessage, nullptr, message);
  glAttachShader(program, shader);
  // Only marks the shader for deletion, as it is attached; it goes when link detaches it.
  glDeleteShader(shader);
  if (!isCompiled) fail("a shader does not compile: {}", message);
}

void link(GLuint program) {
  glLinkProgram(program);
  GLint isLinked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
  // The linked program keeps what it needs; the stages, already marked for deletion, go with
  // their sources and compiled forms once they are detached. A software driver holds megabytes of
  // them otherwise.
  GLuint stages[2] = {};
  GLsizei count = 0;
  glGetAttachedShaders(program, 2, &count, stages);
  for (GLsizei i = 0; i < count; ++i) glDetachShader(program, stages[i]);
  if (isLinked) return;
  char message[kMaxMessage] = "";
  glGetProgramInfoLog(program, kMaxMessage, nullptr, message);
  fail("a shader does not link: {}", message);
}

}  // namespace

Program::Program(const Shader::Pass& pass, bool isClipped, bool isWhite) : name(glCreateProgram()) {
  attachStage(name, GL_VERTEX_SHADER,
              fmt::format("{}{}vec4 place() {{ {} }}", kShared, kVertexStage,
                          pass.place.empty() ? kUnmoved : pass.place));
  // Clipping scales the whole result, alpha included, as premultiplied colours need. Doubled
  // braces are how fmt writes a single one.
  attachStage(name, GL_FRAGMENT_SHADER,
              fmt::format("{}{}{}{}vec4 shade() {{ {} }}\nvoid main() {{ oColor = shade(){}; }}",
                          kShared, kFragmentInputs, isWhite ? kWhite : kTinted, kFragmentStage,
                          pass.shade, isClipped ? " * clipFade()" : ""));
  link(name);

  // A uniform the linker dropped gives -1, and GL ignores values set there, so callers need no
  // check.
  viewProjection = glGetUniformLocation(name, "uViewProjection");
  model = glGetUniformLocation(name, "uModel");
  eye = glGetUniformLocation(name, "uEye");
  time = glGetUniformLocation(name, "uTime");
  clipRect = glGetUniformLocation(name, "uClipRect");
  clipSharpness = glGetUniformLocation(name, "uClipSharpness");
  findProperties();
}

void Program::findProperties() {
  // glUniform1i below acts on the program in use.
  glUseProgram(name);
  GLint count = 0;
  glGetProgramiv(name, GL_ACTIVE_UNIFORMS, &count);
  for (GLint index = 0; index < count; ++index) {
    char text[kMaxMessage] = "";
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(name, index, kMaxMessage, nullptr, &size, &type, text);
    const std::string uniform = text;
    // A texture's scale and offset are found along with its sampler instead.
    if (!uniform.starts_with('_') || uniform.ends_with("_ST")) continue;

    const GLint location = glGetUniformLocation(name, text);
    if (type == GL_SAMPLER_2D) {
      // The unit is the sampler's place in the list, so the size must be read before the push: the
      // first gets 0, the second 1.
      glUniform1i(location, static_cast<GLint>(samplers.size()));
      samplers.push_back({uniform, glGetUniformLocation(name, (uniform + "_ST").c_str())});
    } else {
      values.push_back({uniform, location, type == GL_FLOAT});
    }
  }
}

}  // namespace engine::gl
