#include "engine/render/graphics.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/core/freed_memory.h"
#include "engine/core/lifecycle.h"
#include "engine/core/world.h"
#include "engine/render/gl/device.h"
#include "engine/render/gl/objects.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"

namespace engine {
namespace {

struct QueuedMesh {
  MeshDraw draw;
  PropertyBlock properties;
};

Rect areaOf(Vec2 size) { return {0, 0, size.x, size.y}; }

// After something stops showing, a picture from a file that has not been drawn for this many frames
// at the game's rate lets go of its copy on the GPU, where the driver may keep it in memory as
// large again as its own. Several seconds, so that what blinks or waits for its turn keeps its
// copy, also while the frames come faster between two scenes.
constexpr uint64_t kUnusedFramesBeforeRelease = 120;

// How far ahead of the drawable being asked the walk fetches the next ones, and how much of each.
constexpr size_t kPrefetchDistance = 8;
constexpr size_t kCacheLine = 64;
constexpr size_t kDrawableLines = 6;
constexpr size_t kObjectLines = 4;

// A view in which a unit is a pixel of the target.
gl::View pixelView(const RenderTexture* target) {
  const Vec2 size = target ? target->size() : Screen::size();
  return {target, areaOf(size), glm::orthoLH_NO(0.0f, size.x, 0.0f, size.y, -1e4f, 1e4f)};
}

void addRectangle(DrawList& list, Rect area, const QuadStyle& style) {
  const Vec2 low = area.min();
  const Vec2 high = area.max();
  const QuadVertex corners[] = {
      {low, {0, 0}}, {{low.x, high.y}, {0, 1}}, {high, {1, 1}}, {{high.x, low.y}, {1, 0}}};
  list.addQuads(corners, Mat4(1), style);
}

// Keeps a texture from frame to frame for as long as its size suits.
RenderTexture& resized(Ptr<RenderTexture>& texture, Vec2 size) {
  if (!texture || texture->size() != size) {
    texture = makePtr<RenderTexture>(roundToInt(size.x), roundToInt(size.y));
  }
  return *texture;
}

// Goes through the cameras once a frame. Its lists keep their room, so a frame allocates nothing.
class FrameDrawer {
 public:
  // To the window, unless a texture stands in for it.
  void drawFrame(const RenderTexture* screen) {
    m_screen = screen;
    gl::Device::get().beginFrame();
    collectDrawables();
    gl::View whole = pixelView(screen);
    whole.clearColor = kBlack;
    whole.clearsDepth = true;
    if (!isScreenClearedByCamera()) gl::Device::get().clear(whole);

    runCameras(true);
    runGui();
    whole.clearColor.reset();
    if (!m_gui.items().empty()) gl::Device::get().draw(m_gui, whole);
    releaseUnusedCopiesWhenDue();
    // Pictures decoded for the GPU and never drawn, as a screen may load some that it never shows.
    Texture::dropUnusedPreparations(gl::Device::get().gameFrames(), kUnusedFramesBeforeRelease);
  }

  void runHooksOnly() {
    runCameras(false);
    runGui();
  }

  // What a drawn frame hands to GL, made and left unsent.
  size_t batchOnly() {
    collectDrawables();
    size_t batches = 0;
    for (const Ref<Camera>& camera : Camera::all()) {
      if (!camera || !camera->isActiveAndEnabled()) continue;
      fillList(*camera);
      batches += m_list.items().size();
    }
    return batches;
  }

  const RenderTexture& drawOffscreen() {
    drawFrame(&resized(m_offscreen, Screen::size()));
    return *m_offscreen;
  }

  void queue(const MeshDraw& draw) {
    if (m_meshCount == m_meshes.size()) m_meshes.emplace_back();
    QueuedMesh& queued = m_meshes[m_meshCount++];
    queued.draw = draw;
    if (draw.properties) queued.properties = *draw.properties;
    ++m_meshesThisFrame;
  }

  void beginFrame() {
    dropMeshesFrom(0);
    m_meshesThisFrame = 0;
  }

  void blit(const Texture& source, const RenderTexture* target, Rect area,
            const Material* material) {
    m_blit.begin(nullptr);
    addRectangle(m_blit, area, {material, &source});
    gl::Device::get().draw(m_blit, pixelView(target));
  }

  size_t meshesThisFrame() const { return m_meshesThisFrame; }
  DrawList& gui() { return m_gui; }
  void keepForGui(const Ptr<Texture>& texture) { m_guiTextures.push_back(texture); }

 private:
  // The walk is kept while the scenes and the activity of their objects stay as they were.
  void collectDrawables() {
    if (m_collectedVersion == Lifecycle::treeVersion()) return;
    m_drawables.clear();
    Lifecycle::forEachRoot([this](const SceneObject& root) { collectBelow(root); });
    m_collectedVersion = Lifecycle::treeVersion();
    m_hasShowingChanged = true;
  }

  // A window or a scene that closes, or anything else that is hidden or destroyed, may leave
  // pictures that nothing draws any more. They are looked for once they have had time to fall
  // unused, and while the tree keeps changing, at most that often.
  void releaseUnusedCopiesWhenDue() {
    const uint64_t frame = gl::Device::get().gameFrames();
    if (std::exchange(m_hasShowingChanged, false)) {
      if (m_releaseFrame) {
        m_isChangedSinceDue = true;
      } else {
        m_releaseFrame = frame + kUnusedFramesBeforeRelease;
      }
    }
    if (!m_releaseFrame || frame < *m_releaseFrame) return;
    // The driver's storage of the smaller ones lies amid the heap, which keeps it until asked.
    if (gl::releaseUnusedCopies(frame, kUnusedFramesBeforeRelease) > 0) releaseFreedMemory();
    m_releaseFrame.reset();
    if (std::exchange(m_isChangedSinceDue, false)) {
      m_releaseFrame = frame + kUnusedFramesBeforeRelease;
    }
  }

  void collectBelow(const SceneObject& object) {
    if (!object.activeSelf()) return;
    for (const auto& component : object.ownedComponents()) {
      if (isDrawable(*component)) {
        m_drawables.emplace_back(static_cast<Drawable*>(component.get()), &object);
      }
    }
    for (const auto& child : object.ownedChildren()) collectBelow(*child);
  }

  // Neighbours are mostly of one class, and the cast is the dearest part of the walk.
  bool isDrawable(const Component& component) {
    if (&component.componentType() == m_lastDrawableType) return true;
    if (!dynamic_cast<const Drawable*>(&component)) return false;
    m_lastDrawableType = &component.componentType();
    return true;
  }

  static bool isScreenClearedByCamera() {
    return std::ranges::any_of(Camera::all(), [](const Ref<Camera>& camera) {
      return !camera->targetTexture && camera->clear == Camera::Clear::Color &&
             camera->pixelRect() == areaOf(Screen::size());
    });
  }

  // A hook may enable, disable or destroy cameras.
  void runCameras(bool draws) {
    m_cameras.assign(Camera::all().begin(), Camera::all().end());
    for (const Ref<Camera>& handle : m_cameras) {
      if (!handle || !handle->isActiveAndEnabled()) continue;
      Camera& camera = *handle;
      if (camera.targetTexture) camera.targetTexture->create();
      const size_t meshesBefore = m_meshCount;
      World::callCameraHooks(Hook::PreCull, camera);
      World::callCameraHooks(Hook::PreRender, camera);
      if (draws && handle) guarded([&] { drawCamera(camera); });
      World::callCameraHooks(Hook::PostRender, camera);
      dropMeshesFrom(meshesBefore);
    }
  }

  void runGui() {
    m_gui.begin(nullptr);
    m_guiTextures.clear();
    World::callGuiHooks();
  }

  void drawCamera(const Camera& camera) {
    gl::View view{camera.targetTexture ? camera.targetTexture.get() : m_screen, camera.pixelRect(),
                  camera.projectionMatrix() * camera.viewMatrix(), camera.object()->position()};
    if (view.pixels.width == 0 || view.pixels.height == 0) return;
    if (camera.clear == Camera::Clear::Color) view.clearColor = camera.backgroundColor;
    view.clearsDepth = camera.clear != Camera::Clear::Nothing;

    fillList(camera);
    collectEffects(camera);
    m_effects.empty() ? gl::Device::get().draw(m_list, view) : drawWithEffects(view);
  }

  void fillList(const Camera& camera) {
    m_list.begin(&camera);
    for (size_t i = 0; i < m_drawables.size(); ++i) {
      if (i + kPrefetchDistance < m_drawables.size()) prefetch(m_drawables[i + kPrefetchDistance]);
      const auto& [drawable, object] = m_drawables[i];
      if (!drawable->isActiveAndEnabled() || !camera.seesLayer(object->layer())) continue;
      guarded([&, drawable = drawable] { drawable->draw(m_list); });
    }
    for (size_t i = 0; i < m_meshCount; ++i) {
      const MeshDraw& draw = m_meshes[i].draw;
      const bool isForAll = draw.camera.id() == ObjectId{};
      if (!camera.seesLayer(draw.layer) || !(isForAll || draw.camera == &camera)) continue;
      m_list.addMesh(*draw.mesh, draw.toWorld,
                     {draw.material.get(), &m_meshes[i].properties, 0, draw.order});
    }
    m_list.sort();
  }

  // The drawables and their objects lie apart on the heap, and the walk would otherwise wait on
  // each in turn.
  static void prefetch(const std::pair<Drawable*, const SceneObject*>& drawable) {
    const auto fetch = [](const void* address, size_t lines) {
      for (size_t line = 0; line < lines; ++line) {
        __builtin_prefetch(static_cast<const char*>(address) + line * kCacheLine);
      }
    };
    fetch(drawable.first, kDrawableLines);
    fetch(drawable.second, kObjectLines);
  }

  void collectEffects(const Camera& camera) {
    m_effects.clear();
    for (const auto& component : camera.object()->ownedComponents()) {
      auto* effect = dynamic_cast<ImageEffect*>(component.get());
      if (effect && effect->isActiveAndEnabled()) m_effects.push_back(effect);
    }
  }

  void drawWithEffects(const gl::View& view) {
    const Vec2 size = view.pixels.size();
    RenderTexture* source = &resized(m_effectTextures[0], size);
    RenderTexture* destination = &resized(m_effectTextures[1], size);
    gl::Device::get().draw(m_list,
                           {source, areaOf(size), view.viewProjection, view.eye, kClear, true});
    for (ImageEffect* effect : m_effects) {
      effect->apply(*source, *destination);
      std::swap(source, destination);
    }
    gl::Device::get().clear(view);
    blit(*source, view.target, view.pixels, &m_overlay);
  }

  void dropMeshesFrom(size_t first) {
    for (; m_meshCount > first; --m_meshCount) {
      m_meshes[m_meshCount - 1].draw = {};
      m_meshes[m_meshCount - 1].properties.clear();
    }
  }

  const RenderTexture* m_screen = nullptr;
  Ptr<RenderTexture> m_offscreen;
  std::vector<Ref<Camera>> m_cameras;
  // Plain pointers, as nothing is freed before the frame ends.
  std::vector<std::pair<Drawable*, const SceneObject*>> m_drawables;
  const ComponentType* m_lastDrawableType = nullptr;
  std::optional<uint64_t> m_collectedVersion;
  // The drawn frame at which unused copies on the GPU are next let go of.
  std::optional<uint64_t> m_releaseFrame;
  bool m_hasShowingChanged = false;
  bool m_isChangedSinceDue = false;
  std::vector<ImageEffect*> m_effects;
  std::array<Ptr<RenderTexture>, 2> m_effectTextures;
  Material m_overlay{"Hidden/Accumulate"};

  std::deque<QueuedMesh> m_meshes;
  size_t m_meshCount = 0;
  size_t m_meshesThisFrame = 0;

  DrawList m_list;
  DrawList m_blit;
  DrawList m_gui;
  std::vector<Ptr<Texture>> m_guiTextures;
};

FrameDrawer& drawer() {
  static FrameDrawer instance;
  return instance;
}

void drawPhase() {
  const bool isSeen = GameWindow::isOpen() && !GameWindow::isMinimized();
  isSeen ? drawer().drawFrame(nullptr) : drawer().runHooksOnly();
}

const FrameSystem kBegin(Phase::Poll, [] { drawer().beginFrame(); });
const FrameSystem kDraw(Phase::Draw, drawPhase);
const FrameSystem kReset(Phase::Reset, [] { drawer() = FrameDrawer(); });

}  // namespace

void Graphics::drawMesh(const MeshDraw& draw) {
  if (draw.mesh) drawer().queue(draw);
}

size_t Graphics::meshDrawCount() { return drawer().meshesThisFrame(); }

void Graphics::drawTexture(Rect area, const Ptr<Texture>& texture, Color color) {
  drawer().keepForGui(texture);
  addRectangle(guiList(), area, {.texture = texture.get(), .tint = color});
}

DrawList& Graphics::guiList() { return drawer().gui(); }

void Graphics::blit(const Texture& source, RenderTexture& destination, const Material* material) {
  static const Material kCopy("Hidden/Copy");
  destination.create();
  drawer().blit(source, &destination, areaOf(destination.size()), material ? material : &kCopy);
}

void Graphics::drawOffscreen() {
  drawer().drawOffscreen();
  gl::Device::get().finish();
}

Image Graphics::capture() {
  Image image = gl::Device::get().read(drawer().drawOffscreen());
  for (Color32& pixel : image.pixels) pixel.a = 255;
  return image;
}

Image Graphics::read(RenderTexture& texture) {
  Image image = gl::Device::get().read(texture);
  for (Color32& pixel : image.pixels) {
    const Color color = toColor(pixel);
    if (color.a > 0) pixel = toColor32({Vec3(color) / color.a, color.a});
  }
  return image;
}

int32_t Graphics::drawCallCount() { return gl::Device::get().drawCalls(); }

size_t Graphics::batch() { return drawer().batchOnly(); }

bool Graphics::releaseGpuCopy(const Texture& texture) { return gl::Device::releaseCopy(texture); }

std::vector<GpuCopy> Graphics::gpuCopies() {
  std::vector<GpuCopy> copies;
  // Without a copy there may be no GL to ask.
  uint64_t frame = 0;
  gl::forEachObject([&](const gl::TextureObject& object) {
    if (copies.empty()) frame = gl::Device::get().gameFrames();
    const Texture& texture = object.owner;
    copies.push_back({.name = texture.name(),
                      .width = texture.width() / object.reduction,
                      .height = texture.height() / object.reduction,
                      .reduction = object.reduction,
                      .format = texture.format(),
                      .bytes = object.bytes,
                      .hasMipmaps = object.hasMipmaps,
                      .isTarget = object.framebuffer != 0,
                      .isReleasable = texture.isFromFile(),
                      .framesUnused = frame - object.lastUse});
  });
  std::ranges::stable_sort(copies, std::greater<>(), &GpuCopy::bytes);
  return copies;
}

REGISTER_COMPONENT(MotionBlur);

void MotionBlur::apply(const RenderTexture& source, RenderTexture& destination) {
  // With more, the old picture would never fade in eight bits a channel.
  constexpr float kMaxAmount = 0.92f;
  const bool hasHistory = m_history && m_history->size() == source.size();
  m_blend.set_color({1, 1, 1, 1 - clampTo(blurAmount, 0, kMaxAmount)});
  Graphics::blit(source, resized(m_history, source.size()), hasHistory ? &m_blend : nullptr);
  Graphics::blit(*m_history, destination);
}

}  // namespace engine
