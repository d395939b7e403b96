#pragma once

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"

namespace engine {

// A mesh that is drawn in this frame only.
struct MeshDraw {
  Ptr<Mesh> mesh;
  Mat4 toWorld;
  Ptr<Material> material;
  int32_t layer = 0;
  // None: every camera that sees the layer.
  Ref<Camera> camera;
  // Copied at the call.
  const PropertyBlock* properties = nullptr;
  int32_t order = 0;
};

// A texture's copy on the GPU, for an account of where the memory goes.
struct GpuCopy {
  std::string name;
  // Of the copy, which has one pixel for `reduction` of the texture's on a side.
  int32_t width = 0;
  int32_t height = 0;
  int32_t reduction = 1;
  Texture::Format format = Texture::Format::Rgba;
  // With its chain of smaller copies and, for a render texture, its depth.
  size_t bytes = 0;
  bool hasMipmaps = false;
  bool isTarget = false;
  // Whether its file can give it again when it is dropped.
  bool isReleasable = false;
  // How many drawn frames ago it was last used.
  uint64_t framesUnused = 0;
};

// Drawing outside of components. Without a window a frame calls the cameras' hooks but draws
// nothing, and GL is started only when a picture is asked for.
class Graphics {
 public:
  // From a frame hook or `onPreCull`.
  static void drawMesh(const MeshDraw& draw);
  // How many were asked for in this frame.
  static size_t meshDrawCount();

  // From `onGui`. The area is in screen pixels from the bottom left; no texture draws the colour.
  static void drawTexture(Rect area, const Ptr<Texture>& texture, Color color = kWhite);
  static DrawList& guiList();

  // Covers `destination` with `source`, through the material if there is one.
  static void blit(const Texture& source, RenderTexture& destination,
                   const Material* material = nullptr);

  // Draws the world as it stands, off screen, and waits until that is done.
  static void drawOffscreen();
  // The same, and reads the picture back.
  static Image capture();
  static Image read(RenderTexture& texture);

  // Of the last frame that was drawn.
  static int32_t drawCallCount();

  // Gathers and sorts what every camera sees, as drawing a frame would, but draws nothing and needs
  // no GL. Returns the number of batches.
  static size_t batch();

  // Lets go of the copy on the GPU of a picture that its file can give again: the next draw decodes
  // and uploads it anew. False, keeping the copy, for a picture that exists only in memory or on
  // the GPU. Drawing does this by itself for the pictures that are no longer drawn after something
  // stopped showing, such as a closed window or scene.
  static bool releaseGpuCopy(const Texture& texture);
  // Every copy that the GPU holds now, the largest first.
  static std::vector<GpuCopy> gpuCopies();
};

// On a camera's object: changes the picture that the camera has drawn.
class ImageEffect : public Component {
 public:
  virtual void apply(const RenderTexture& source, RenderTexture& destination) = 0;
};

// Lets each frame linger in the following ones.
class MotionBlur : public ImageEffect {
 public:
  // The share of the old picture, from 0 to 1.
  float blurAmount = 0.8f;

  void apply(const RenderTexture& source, RenderTexture& destination) override;
  void onDisabled() override { m_history = nullptr; }

 private:
  Ptr<RenderTexture> m_history;
  Material m_blend{"Hidden/Accumulate"};
  COMPONENT(MotionBlur, ImageEffect, BIND(blurAmount));
};

}  // namespace engine
