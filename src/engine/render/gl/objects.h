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
  // For the bound texture.
  void applySampling(const Texture& texture, bool hasChanged);

  GLuint name = 0;
  GLuint framebuffer = 0;
  GLuint depthBuffer = 0;
  std::optional<std::pair<Texture::Filter, Texture::Wrap>> sampling;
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

}  // namespace engine::gl
