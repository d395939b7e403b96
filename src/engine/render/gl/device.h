#pragma once

#include "engine/core/time.h"
#include "engine/render/draw_list.h"

namespace engine::gl {

struct Program;

// Where a draw list goes, and how it is seen.
struct View {
  // None: the window.
  const RenderTexture* target = nullptr;
  Rect pixels;
  Mat4 viewProjection;
  Vec3 eye;
  std::optional<Color> clearColor;
  bool clearsDepth = false;
};

// How the first quad of a call runs along two of its sides, in texture coordinates and in the
// target's pixels: whether its picture shows smaller than its own pixels.
struct QuadExtent {
  std::array<Vec2, 2> uv{};
  std::array<float, 2> pixels{};

  bool minifies(const Texture& texture) const;
};

// Turns draw lists into GL calls. Colours on the GPU are premultiplied by their alpha, so that
// filtering leaves no dark fringes and a render texture blends like any picture.
class Device {
 public:
  // Starts GL at the first call.
  static Device& get();

  void beginFrame() {
    m_drawCalls = 0;
    ++m_frames;
    // Frames paced above the game's rate, while nobody sees them, count for their share of one.
    m_gameFrames += static_cast<double>(Time::targetFrameRate()) / Time::pacedFrameRate();
  }
  // How many frames have begun.
  uint64_t frames() const { return m_frames; }
  // How many frames of the game's rate the frames begun took: what waits for a number of frames
  // to have passed counts by, as frames come faster between two scenes.
  uint64_t gameFrames() const { return static_cast<uint64_t>(m_gameFrames); }
  void clear(const View& view);
  void draw(const DrawList& list, const View& view);
  Image read(const RenderTexture& texture);
  void finish();
  int32_t drawCalls() const { return m_drawCalls; }
  // In objects.cpp. Starts nothing: a texture that was never drawn has no copy to lose.
  static bool releaseCopy(const Texture& texture);

 private:
  using Item = DrawList::Item;

  // A stretch of the bound index buffer.
  struct Indices {
    // In bytes.
    size_t offset = 0;
    size_t count = 0;
    // A GL index type.
    uint32_t type = 0;
    // The vertices they name, when known, which spares the driver a scan of the indexes.
    std::optional<std::pair<uint32_t, uint32_t>> vertexRange;
  };
  // What the quad index buffer holds.
  struct QuadIndexing {
    bool isInOrder = false;
    size_t quadCount = 0;
    uint32_t type = 0;
  };

  Device();

  // A depth clear waits until something reads or writes that depth buffer, as most frames of
  // sprites never do, and the clear costs the software renderer as much as hundreds of them.
  std::optional<Rect>& waitingDepthClearOf(const RenderTexture* target);
  void bindTarget(const View& view);
  // Whether the view's area is the whole of its target.
  static bool coversTarget(const View& view);
  void deferDepthClear(const View& view);
  void clearDepthNow(Rect pixels);
  void clearWaitingDepth();
  void uploadQuads(const DrawList& list);
  void drawPasses(const DrawList& list, const Item& item, const View& view, const Indices& indices);
  void applyState(const Shader::Pass& pass, bool isMirrored);
  void applyProperties(const Program& program, const Item& item, bool isIn3d,
                       const std::optional<QuadExtent>& extent);
  const Program& programFor(const Shader::Pass& pass, bool isClipped, bool isWhite);

  // These are in objects.cpp.
  static const TextureObject& bind(const Texture& texture, bool isIn3d = false,
                                   bool isMinified = false);
  static void uploadRows(const Texture& texture, int32_t top, int32_t bottom);
  static void bind(const Mesh& mesh);

  std::map<std::tuple<const Shader::Pass*, bool, bool>, std::unique_ptr<Program>> m_programs;
  uint32_t m_quadArray = 0;
  uint32_t m_quadVertexBuffer = 0;
  uint32_t m_quadIndexBuffer = 0;
  std::vector<uint32_t> m_quadIndices;
  std::vector<uint16_t> m_shortQuadIndices;
  QuadIndexing m_quadIndexing;
  // While the view's depth buffer is blank, testing against it is skipped.
  bool m_hasDepth = true;
  const RenderTexture* m_target = nullptr;
  std::optional<Rect> m_waitingScreenDepthClear;
  int32_t m_drawCalls = 0;
  uint64_t m_frames = 0;
  double m_gameFrames = 0;
};

}  // namespace engine::gl
