#pragma once

#include <GLES3/gl3.h>

#include "engine/render/texture.h"

namespace engine::gl {

// A texture on the GPU; for a render texture, with the framebuffer that draws into it.
struct TextureObject {
  explicit TextureObject(const Texture& texture);
  TextureObject(const TextureObject&) = delete;
  TextureObject& operator=(const TextureObject&) = delete;
  ~TextureObject();

  void makeTarget(const RenderTexture& texture);
  // For the bound texture. Small: it shows smaller than its pixels, as on a mesh, in a perspective
  // camera's world, or as an icon of a large picture.
  void applySampling(const Texture& texture, bool hasChanged, bool isShownSmall);
  // Minified: it showed much smaller than its pixels in that frame.
  void noteUse(uint64_t frame, bool isMinified);
  // Shown that small in every frame for a while, not only as a window grows into place.
  bool isLastingMinified() const;

  const Texture& owner;
  GLuint name = 0;
  GLuint framebuffer = 0;
  GLuint depthBuffer = 0;
  std::optional<std::pair<GLint, Texture::Wrap>> sampling;
  bool hasMipmaps = false;
  // What it holds on the GPU.
  size_t bytes = 0;
  // Its texture's pixels on a side to one of its own.
  int32_t reduction = 1;
  // The count of drawn frames when it was last bound, and when it began and last was minified.
  uint64_t lastUse = 0;
  uint64_t minifiedSince = 0;
  uint64_t lastMinified = 0;
  // Of a target: the area whose depth is to be cleared before it is next used.
  mutable std::optional<Rect> waitingDepthClear;
};

// A mesh on the GPU.
struct MeshObject {
  MeshObject();
  MeshObject(const MeshObject&) = delete;
  MeshObject& operator=(const MeshObject&) = delete;
  ~MeshObject();

  GLuint array = 0;
  // One for each attribute, then the indexes.
  std::array<GLuint, 5> buffers{};
};

// For when the context is gone: objects that end later have nothing left to free.
void abandonObjects();
// Lets go of the copies of pictures from files that have not been used in the last `frames` drawn
// frames, up to `frame`. Returns how many went.
size_t releaseUnusedCopies(uint64_t frame, uint64_t frames);
// Calls `visit` with every texture object that exists.
void forEachObject(const std::function<void(const TextureObject&)>& visit);

}  // namespace engine::gl
