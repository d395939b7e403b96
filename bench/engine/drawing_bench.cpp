#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/prelude.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/widgets/sprite.h"

namespace {

constexpr int kSpriteCount = 2000;
constexpr float kSpriteSide = 32;
constexpr int kAtlasSide = 256;
constexpr Color kTranslucent{1, 0.8f, 0.6f, 0.5f};

// In pixels from the middle of the screen.
Vec2 positionOf(int sprite, int frame) {
  return Vec2((sprite * 37 + frame * 3) % 1100 - 550, (sprite * 91 + frame * 2) % 600 - 300);
}

void sprites(benchmark::State& state) {
  const Ref<Camera> camera = SceneObject::create("Camera")->addComponent<Camera>();
  camera->orthographic = true;
  camera->orthographicSize = Screen::size().y / 2;
  camera->nearClip = -1;

  const Rect area{0, 0, kSpriteSide, kSpriteSide};
  const auto texture = makePtr<Texture>(Image::filled(kAtlasSide, kAtlasSide, kTranslucent));
  const auto atlas = makePtr<Atlas>(texture, std::vector<AtlasSprite>{{"Tile", area, area}});
  std::vector<Ref<SceneObject>> objects;
  for (int i = 0; i < kSpriteCount; ++i) {
    const auto sprite = objects.emplace_back(SceneObject::create("Tile"))->addComponent<Sprite>();
    sprite->set_atlas(atlas);
    sprite->set_spriteName("Tile");
    sprite->resizeToNative();
  }

  int frame = 0;
  const auto drawFrame = [&] {
    for (int i = 0; i < kSpriteCount; ++i) objects[i]->set_localPosition({positionOf(i, frame), 0});
    World::step(1.0 / 30);
    Graphics::drawOffscreen();
    ++frame;
  };
  drawFrame();
  for (auto _ : state) drawFrame();
  World::reset();
}

// The same picture from one hand-written draw call: the yardstick for the engine's overhead.
class BareSprites {
 public:
  BareSprites() {
    makeTarget();
    makeProgram();
    makeBuffers();
    const Image atlas = Image::filled(kAtlasSide, kAtlasSide, kTranslucent);
    makeTexture(kAtlasSide, kAtlasSide, atlas.pixels.data());
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }

  void drawFrame(int frame) {
    m_vertices.clear();
    const Vec2 toClip = 2.0f / Screen::size();
    for (int i = 0; i < kSpriteCount; ++i) {
      for (const Vec2& corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        m_vertices.push_back({(positionOf(i, frame) + (corner - 0.5f) * kSpriteSide) * toClip,
                              corner * (kSpriteSide / kAtlasSide)});
      }
    }
    glBufferData(GL_ARRAY_BUFFER, m_vertices.size() * sizeof(QuadVertex), m_vertices.data(),
                 GL_STREAM_DRAW);
    glClear(GL_COLOR_BUFFER_BIT);
    glDrawElements(GL_TRIANGLES, kSpriteCount * 6, GL_UNSIGNED_SHORT, nullptr);
    glFinish();
  }

 private:
  static GLuint generate(void (*call)(GLsizei, GLuint*)) {
    GLuint name = 0;
    call(1, &name);
    return name;
  }

  static GLuint makeTexture(int width, int height, const void* pixels) {
    const GLuint texture = generate(glGenTextures);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
  }

  static void makeTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, generate(glGenFramebuffers));
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           makeTexture(Screen::width(), Screen::height(), nullptr), 0);
    glViewport(0, 0, Screen::width(), Screen::height());
  }

  static void makeProgram() {
    const GLuint program = glCreateProgram();
    const auto attach = [&](GLenum stage, const char* source) {
      const GLuint shader = glCreateShader(stage);
      glShaderSource(shader, 1, &source, nullptr);
      glCompileShader(shader);
      glAttachShader(program, shader);
    };
    attach(GL_VERTEX_SHADER, R"(#version 300 es
      layout(location = 0) in vec4 place; layout(location = 1) in vec4 tint;
      out vec2 uv; out vec4 color;
      void main() { uv = place.zw; color = tint; gl_Position = vec4(place.xy, 0.0, 1.0); })");
    attach(GL_FRAGMENT_SHADER, R"(#version 300 es
      precision highp float; uniform sampler2D atlas; in vec2 uv; in vec4 color; out vec4 result;
      void main() { result = texture(atlas, uv) * color; })");
    glLinkProgram(program);
    glUseProgram(program);
  }

  static void makeBuffers() {
    std::vector<uint16_t> indices;
    for (int quad = 0; quad < kSpriteCount; ++quad) {
      for (const int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(quad * 4 + corner);
    }
    glBindVertexArray(generate(glGenVertexArrays));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, generate(glGenBuffers));
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * 2, indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, generate(glGenBuffers));
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), nullptr);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                          reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
  }

  std::vector<QuadVertex> m_vertices;
};

void spritesBareGl(benchmark::State& state) {
  // Only to have a context.
  Graphics::drawOffscreen();
  BareSprites bare;
  int frame = 0;
  bare.drawFrame(frame++);
  for (auto _ : state) bare.drawFrame(frame++);
  World::reset();
}

BENCHMARK(sprites)->Name("Frame/Sprites2000")->Unit(benchmark::kMillisecond);
BENCHMARK(spritesBareGl)->Name("Frame/Sprites2000BareGl")->Unit(benchmark::kMillisecond);

}  // namespace
