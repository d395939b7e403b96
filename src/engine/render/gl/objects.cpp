/*
 * Makes, fills, samples and frees the GPU copies of textures and meshes. Binding a texture creates
 * its object if needed, notes the use, sends the stale rows and then sets the sampling, in that
 * order, because mipmaps are made from the rows just sent. Textures and meshes hold their objects
 * by shared pointers, while the lists here only watch. Every change to an object's bytes must go
 * into the running total too, which is what the engine reports as GPU memory.
 */
#include "engine/render/gl/objects.h"

#include "engine/render/gl/device.h"
#include "engine/render/gl/program.h"

namespace engine::gl {
namespace {

// Once set, the destructors still keep the list and the total right but make no GL call.
bool areAbandoned = false;
// The copies of pictures that their files can give again.
std::vector<std::weak_ptr<TextureObject>> releasableCopies;
std::vector<const TextureObject*> liveObjects;
size_t bytesOnGpu = 0;

// A list that does not cover every vertex gives way to the attribute's constant value.
template <class Vector>
void uploadAttribute(const MeshObject& object, Attribute attribute,
                     const std::vector<Vector>& values, size_t vertexCount) {
  if (values.size() < vertexCount) return glDisableVertexAttribArray(attribute);
  glBindBuffer(GL_ARRAY_BUFFER, object.buffers[attribute]);
  glBufferData(GL_ARRAY_BUFFER, vertexCount * sizeof(Vector), values.data(), GL_DYNAMIC_DRAW);
  glVertexAttribPointer(attribute, Vector::length(), GL_FLOAT, GL_FALSE, 0, nullptr);
  glEnableVertexAttribArray(attribute);
}

// How many of the vertices the triangles reach; the rest need no upload.
size_t countUsedVertices(const Mesh& mesh) {
  const MeshData& data = mesh.data();
  size_t count = 0;
  for (int32_t i = 0; i < mesh.subMeshCount(); ++i) {
    const SubMesh part = mesh.subMesh(i);
    // Summed as size_t, so that a narrower index type cannot wrap and slip past the check; subspan
    // below needs the range to fit.
    if (size_t{part.firstIndex} + part.indexCount > data.triangles.size()) {
      fail("a part of the mesh \"{}\" lies outside its triangles", mesh.name());
    }
    for (const size_t index : std::span(data.triangles).subspan(part.firstIndex, part.indexCount)) {
      count = std::max(count, index + 1);
    }
  }
  if (count > data.vertices.size()) fail("the mesh \"{}\" lacks vertices", mesh.name());
  return count;
}

}  // namespace

void abandonObjects() { areAbandoned = true; }

// `visit` must not make or end a texture object, as that would change the list being walked.
void forEachObject(const std::function<void(const TextureObject&)>& visit) {
  for (const TextureObject* object : liveObjects) visit(*object);
}

// With frame 500 and frames 120, a copy last used at 380 goes and one used at 381 stays. `frame`
// must not lie before a last use, or the unsigned difference wraps to a huge age.
size_t releaseUnusedCopies(uint64_t frame, uint64_t frames) {
  size_t released = 0;
  std::erase_if(releasableCopies, [&](const std::weak_ptr<TextureObject>& each) {
    const std::shared_ptr<TextureObject> object = each.lock();
    if (!object) return true;
    if (frame - object->lastUse < frames) return false;
    // One that has been painted on since it came from its file keeps its copy for good.
    if (Device::releaseCopy(object->owner)) ++released;
    return true;
  });
  return released;
}

TextureObject::TextureObject(const Texture& texture)
    : owner(texture), bytes(texture.gpuMemorySize()), reduction(texture.gpuReduction()) {
  bytesOnGpu += bytes;
  liveObjects.push_back(this);
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  const bool isAlpha = texture.format() == Texture::Format::Alpha;
  glTexImage2D(GL_TEXTURE_2D, 0, isAlpha ? GL_R8 : GL_RGBA8, texture.width() / reduction,
               texture.height() / reduction, 0, isAlpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
               nullptr);
  if (!isAlpha) return;
  // The one channel is read as all four, so a value of 0.4 arrives as (0.4, 0.4, 0.4, 0.4), which
  // is white at that opacity, premultiplied.
  for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
    glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
  }
}

TextureObject::~TextureObject() {
  bytesOnGpu -= bytes;
  std::erase(liveObjects, this);
  if (areAbandoned) return;
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteRenderbuffers(1, &depthBuffer);
  glDeleteTextures(1, &name);
}

void TextureObject::makeTarget(const RenderTexture& texture) {
  // Put back at the end, so that a target first bound amid other drawing does not redirect it.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
  if (texture.hasDepth()) {
    constexpr size_t kDepthBytes = 4;
    bytes += kDepthBytes * texture.width() * texture.height();
    bytesOnGpu += kDepthBytes * texture.width() * texture.height();
    glGenRenderbuffers(1, &depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, texture.width(), texture.height());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
  }
  glClearBufferfv(GL_COLOR, 0, &kClear.r);
  glBindFramebuffer(GL_FRAMEBUFFER, previous);
}

void TextureObject::noteUse(uint64_t frame, bool isMinified) {
  lastUse = frame;
  if (!isMinified) return;
  // Uses at frames 10 and 11 are one run; after 10, a use at 12 starts a new one. Several uses in
  // one frame do not break it, and 0 means never.
  if (lastMinified == 0 || lastMinified + 1 < frame) minifiedSince = frame;
  lastMinified = frame;
}

bool TextureObject::isLastingMinified() const {
  constexpr uint64_t kFrames = 30;
  // A later frame at full size moves lastUse past lastMinified and ends it at once. A run begun at
  // frame 100 counts from frame 130.
  return lastMinified == lastUse && lastMinified - minifiedSince >= kFrames;
}

void TextureObject::applySampling(const Texture& texture, bool hasChanged, bool isShownSmall) {
  using Filter = Texture::Filter;
  const Filter filter = texture.filter();
  // Being shown small earns mipmaps only for full-colour pictures. An alpha texture gets them when
  // its filter asks, and a target never.
  const bool isPicture = !framebuffer && texture.format() == Texture::Format::Rgba;
  // Once made, the chain is kept: it changes nothing where the picture shows at its own size.
  const bool wantsMipmaps =
      !framebuffer && filter != Filter::Point &&
      (filter == Filter::Mipmapped || hasMipmaps || (isShownSmall && isPicture));
  // New rows change only the largest level, so the smaller ones must be made again or they would
  // show the old picture.
  if (wantsMipmaps && (hasChanged || !hasMipmaps)) glGenerateMipmap(GL_TEXTURE_2D);
  if (wantsMipmaps != hasMipmaps) {
    // Each of the smaller copies is a quarter of the one before.
    const size_t chain = texture.gpuMemorySize() / 3;
    // The quarters add up to a third: 1048576 bytes bring 349525 more.
    bytes = wantsMipmaps ? bytes + chain : bytes - chain;
    bytesOnGpu = wantsMipmaps ? bytesOnGpu + chain : bytesOnGpu - chain;
    hasMipmaps = wantsMipmaps;
  }

  const GLint magnifying = filter == Filter::Point ? GL_NEAREST : GL_LINEAR;
  const std::pair wanted(wantsMipmaps ? GL_LINEAR_MIPMAP_NEAREST : magnifying, texture.wrap());
  // Empty at first, so a new texture always gets its parameters. It needs them, as GL's default
  // minifying filter expects mipmaps and a texture without them would be incomplete.
  if (std::exchange(sampling, wanted) == wanted) return;

  const GLint wrap = texture.wrap() == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnifying);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, wanted.first);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

MeshObject::MeshObject() {
  glGenVertexArrays(1, &array);
  glGenBuffers(buffers.size(), buffers.data());
}

MeshObject::~MeshObject() {
  if (areAbandoned) return;
  glDeleteBuffers(buffers.size(), buffers.data());
  glDeleteVertexArrays(1, &array);
}

const TextureObject& Device::bind(const Texture& texture, bool isIn3d, bool isMinified) {
  if (!texture.m_object) {
    texture.m_object = std::make_shared<TextureObject>(texture);
    if (texture.m_isTarget) {
      texture.m_object->makeTarget(static_cast<const RenderTexture&>(texture));
    } else {
      texture.m_staleTop = 0;
      texture.m_staleBottom = texture.height();
      if (!texture.m_encoded.empty()) releasableCopies.push_back(texture.m_object);
    }
  }
  TextureObject& object = *texture.m_object;
  object.noteUse(get().gameFrames(), isMinified);
  glBindTexture(GL_TEXTURE_2D, object.name);
  // Emptied before the upload, so that rows that fail to upload are not tried again at each bind.
  const int32_t top = std::exchange(texture.m_staleTop, 0);
  const int32_t bottom = std::exchange(texture.m_staleBottom, 0);
  if (top < bottom) guarded([&] { uploadRows(texture, top, bottom); });
  object.applySampling(texture, top < bottom, isIn3d || object.isLastingMinified());
  return *texture.m_object;
}

bool Device::releaseCopy(const Texture& texture) {
  // A target's picture lives only in its copy, and a texture without encoded bytes cannot be
  // decoded again.
  if (texture.m_isTarget || texture.m_encoded.empty()) return false;
  texture.m_object.reset();
  return true;
}

void Device::uploadRows(const Texture& texture, int32_t top, int32_t bottom) {
  const int32_t reduction = texture.m_object->reduction;
  const GLenum layout = texture.format() == Texture::Format::Alpha ? GL_RED : GL_RGBA;
  const int32_t width = texture.width() / reduction;
  // The first copy of a picture from a file takes what a worker made of it, unless its pixels were
  // decoded here meanwhile. A copy made again after it was let go decodes here, as it is drawn
  // again only once something shows it anew, long after a worker could have begun.
  if (top == 0 && bottom == texture.height() && texture.m_pixels.empty()) {
    if (const auto prepared = texture.takePreparedRows(reduction)) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, texture.height() / reduction, layout,
                      GL_UNSIGNED_BYTE, prepared->data());
      return;
    }
  }
  texture.dropPreparation();
  // Whole blocks of the rows that make one row of the copy.
  top -= top % reduction;
  // With a reduction of 4, stale rows 5 to 9 widen to rows 4 to 11, which fill rows 1 and 2 of the
  // copy.
  bottom = std::min(texture.height(), (bottom + reduction - 1) / reduction * reduction);
  const size_t rowSize = texture.width() * texture.bytesPerPixel();
  const auto rows =
      std::span(texture.loadedPixels()).subspan(top * rowSize, (bottom - top) * rowSize);
  PixelBytes sent;
  if (reduction > 1) {
    sent = reducedRows(rows, texture.width(), texture.bytesPerPixel(), reduction);
  } else if (layout == GL_RGBA) {
    // Works on a copy, as premultiplying in place would alter the texture's own pixels.
    sent.assign(rows.begin(), rows.end());
    premultiply(sent);
  }
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top / reduction, width, (bottom - top) / reduction, layout,
                  GL_UNSIGNED_BYTE, sent.empty() ? rows.data() : sent.data());
  // Comes after the upload, which may still read these pixels. They can be decoded again from the
  // encoded bytes.
  if (!texture.m_encoded.empty()) texture.m_pixels = PixelBytes();
}

void Device::bind(const Mesh& mesh) {
  if (!mesh.m_object) mesh.m_object = std::make_shared<MeshObject>();
  const MeshObject& object = *mesh.m_object;
  // Bound before the uploads, because the attribute settings and the index buffer binding are
  // stored in the bound vertex array.
  glBindVertexArray(object.array);
  if (!mesh.m_isStale) return;

  const MeshData& data = mesh.data();
  const size_t vertexCount = countUsedVertices(mesh);
  uploadAttribute(object, kPosition, data.vertices, vertexCount);
  uploadAttribute(object, kUv, data.uvs, vertexCount);
  uploadAttribute(object, kVertexColor, data.colors, vertexCount);
  uploadAttribute(object, kNormal, data.normals, vertexCount);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, object.buffers.back());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, data.triangles.size() * sizeof(uint32_t),
               data.triangles.data(), GL_DYNAMIC_DRAW);
  // Cleared last, so that a mesh refused by the checks above stays stale and is checked again at
  // the next bind.
  mesh.m_isStale = false;
}

}  // namespace engine::gl

namespace engine {

size_t Texture::gpuMemory() { return gl::bytesOnGpu; }

}  // namespace engine
