#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>

#include "engine/core/world.h"
#include "engine/prelude.h"
#include "engine/render/graphics.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/widgets/sprite.h"
#include "frame.h"

namespace {

constexpr int kSpriteCount = 2000;
constexpr float kSpriteSide = 32;
constexpr int kAtlasSide = 256;
constexpr Color kTranslucent{1, 0.8f, 0.6f, 0.5f};

// In pixels from the middle of the screen.
Vec2 positionOf(int sprite, int frame) {
  return Vec2((sprite * 37 + frame * 3) % 1100 - 550, (sprite * 91 + frame * 2) % 600 - 300);
}

// The engine's picture: one sprite object for each tile, moved every frame.
class EngineSprites {
 public:
  EngineSprites() {
    const Ref<Camera> camera = SceneObject::create("Camera")->addComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = Screen::size().y / 2;
    camera->nearClip = -1;

    const Rect area{0, 0, kSpriteSide, kSpriteSide};
    const auto texture = makePtr<Texture>(Image::filled(kAtlasSide, kAtlasSide, kTranslucent));
    const auto atlas = makePtr<Atlas>(texture, std::vector<AtlasSprite>{{"Tile", area, area}});
    m_objects.reserve(kSpriteCount);
    for (int i = 0; i < kSpriteCount; ++i) {
      const auto sprite =
          m_objects.emplace_back(SceneObject::create("Tile"))->addComponent<Sprite>();
      sprite->set_atlas(atlas);
      sprite->set_spriteName("Tile");
      sprite->resizeToNative();
    }
  }

  void drawFrame(int frame) {
    for (int i = 0; i < kSpriteCount; ++i)
      m_objects[i]->set_localPosition({positionOf(i, frame), 0});
    World::step(1.0 / 30);
    Graphics::drawOffscreen();
  }

 private:
  std::vector<Ref<SceneObject>> m_objects;
};

// The same picture from one hand-written draw call: the yardstick for the engine's overhead.
class BareSprites {
 public:
  BareSprites() {
    m_target = makeTarget();
    m_program = makeProgram();
    m_array = makeBuffers(m_vertexBuffer);
    // Premultiplied and blended as the engine does it, so that both pictures cost the same pixels.
    Image atlas = Image::filled(kAtlasSide, kAtlasSide, kTranslucent);
    premultiply({reinterpret_cast<uint8_t*>(atlas.pixels.data()), atlas.pixels.size() * 4});
    m_texture = makeTexture(kAtlasSide, kAtlasSide, atlas.pixels.data());
  }

  void drawFrame(int frame) {
    // The engine draws in turn with this, so the state is set as the engine's draw sets it: its
    // own target, program, buffers and texture, alpha blending and no depth, scissor or culling.
    glBindFramebuffer(GL_FRAMEBUFFER, m_target);
    glViewport(0, 0, Screen::width(), Screen::height());
    glUseProgram(m_program);
    glBindVertexArray(m_array);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(0, 0, 0, 1);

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

  // Like the engine's offscreen target, with a depth buffer that goes unused.
  static GLuint makeTarget() {
    const GLuint framebuffer = generate(glGenFramebuffers);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           makeTexture(Screen::width(), Screen::height(), nullptr), 0);
    const GLuint depth = generate(glGenRenderbuffers);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, Screen::width(), Screen::height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    return framebuffer;
  }

  static GLuint makeProgram() {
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
    return program;
  }

  static GLuint makeBuffers(GLuint& vertexBuffer) {
    std::vector<uint16_t> indices;
    for (int quad = 0; quad < kSpriteCount; ++quad) {
      for (const int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(quad * 4 + corner);
    }
    const GLuint array = generate(glGenVertexArrays);
    glBindVertexArray(array);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, generate(glGenBuffers));
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * 2, indices.data(), GL_STATIC_DRAW);
    vertexBuffer = generate(glGenBuffers);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), nullptr);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex),
                          reinterpret_cast<const void*>(offsetof(QuadVertex, color)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    return array;
  }

  GLuint m_target = 0, m_program = 0, m_array = 0, m_vertexBuffer = 0, m_texture = 0;
  std::vector<QuadVertex> m_vertices;
};

// Both pictures are drawn in turns in one loop, each frame timed alone, so that the two sides
// meet the same load on the machine and the same state of the driver; which goes first alternates.
// Each benchmark reports its own side; `vs_bare` is the engine's time over the hand-written one's
// in that same loop, the figure to compare. The software renderer draws on threads of its own, so
// the drawing thread's own time of each side is given too, in milliseconds a frame.
enum class Side { Engine, Bare };

struct FrameTimes {
  double seconds = 0;
  double thread_seconds = 0;

  template <class Draw>
  double add(Draw&& draw) {
    const auto start = std::chrono::steady_clock::now();
    const double thread_start = threadSeconds();
    draw();
    thread_seconds += threadSeconds() - thread_start;
    const double frame =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    seconds += frame;
    return frame;
  }

  static double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  }
};

template <Side kTimed>
void spritePair(benchmark::State& state) {
  EngineSprites engine;
  // The engine's first frame makes the context.
  engine.drawFrame(0);
  BareSprites bare;
  bare.drawFrame(0);

  FrameTimes engine_times;
  FrameTimes bare_times;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    double engine_frame = 0;
    double bare_frame = 0;
    const auto drawEngine = [&] {
      engine_frame = engine_times.add([&] { engine.drawFrame(frame); });
    };
    const auto drawBare = [&] { bare_frame = bare_times.add([&] { bare.drawFrame(frame); }); };
    if (frame % 2 == 0) {
      drawEngine();
      drawBare();
    } else {
      drawBare();
      drawEngine();
    }
    state.SetIterationTime(kTimed == Side::Engine ? engine_frame : bare_frame);
  }
  if (frame > 0 && bare_times.seconds > 0) {
    state.counters["vs_bare"] = engine_times.seconds / bare_times.seconds;
    state.counters["engine_thread_ms"] = engine_times.thread_seconds * 1000 / frame;
    state.counters["bare_thread_ms"] = bare_times.thread_seconds * 1000 / frame;
  }
  World::reset();
}

BENCHMARK(spritePair<Side::Engine>)
    ->Name("Frame/Sprites2000")
    ->UseManualTime()
    ->Apply(steadyFrames);
BENCHMARK(spritePair<Side::Bare>)
    ->Name("Frame/Sprites2000BareGl")
    ->UseManualTime()
    ->Apply(steadyFrames);

}  // namespace
