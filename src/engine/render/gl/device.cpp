/*
 * Draws sorted lists of quads and meshes with OpenGL ES. draw clears the view's target, uploads
 * the quads of the list into one vertex buffer, then walks the items, joining neighbouring quads
 * into one call and running each shader pass in drawPasses. Programs are built on first use and
 * kept. Depth clears are put off until a pass needs the depth test, so bindTarget, clear and
 * applyState work together through m_target, m_hasDepth and the clear that waits on each target.
 */
#include "engine/render/gl/device.h"

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/gl/context.h"
#include "engine/render/gl/objects.h"
#include "engine/render/gl/program.h"
#include "engine/render/screen.h"

namespace engine::gl {
namespace {

using Item = DrawList::Item;

constexpr size_t kIndicesPerQuad = 6;
// Stands in for a softness of zero.
constexpr float kHardEdge = 1e-7f;

size_t indexCountOf(const Item& quads) { return quads.count / 4 * kIndicesPerQuad; }

bool canShareCall(const DrawList& list, const Item& a, const Item& b) {
  if (b.mesh || a.material != b.material || a.texture != b.texture) return false;
  // Areas are compared by value, since the list may hold the same one under two indexes.
  const ClipArea* clipA = list.clipOf(a);
  const ClipArea* clipB = list.clipOf(b);
  return clipA == clipB || (clipA && clipB && *clipA == *clipB);
}

const PropertyBlock::Entry* findProperty(const Item& item, PropertyId id) {
  return item.material->findDrawn(id, item.properties);
}

void setEnabled(GLenum feature, bool enabled) { enabled ? glEnable(feature) : glDisable(feature); }

void applyBlend(Shader::Blend blend) {
  using enum Shader::Blend;
  setEnabled(GL_BLEND, blend != Opaque);
  glBlendEquation(blend == Subtract ? GL_FUNC_REVERSE_SUBTRACT : GL_FUNC_ADD);
  const auto keepingAlpha = [](GLenum source, GLenum destination) {
    glBlendFuncSeparate(source, destination, GL_ZERO, GL_ONE);
  };
  switch (blend) {
    case Opaque:
    // The source factor is one, so colours must arrive already multiplied by their alpha.
    case Alpha: return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    case Add:
    case Subtract: return keepingAlpha(GL_ONE, GL_ONE);
    case Multiply: return keepingAlpha(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
    case Screen: return keepingAlpha(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
    case AlphaChannelOnly: return glBlendFuncSeparate(GL_ZERO, GL_ONE, GL_ONE, GL_ZERO);
  }
}

void applyClip(const Program& program, const ClipArea& clip) {
  const Vec4 edges(clip.rect.min(), clip.rect.max());
  // A softness of 0.5 gives 2; zero gives about 1e7 rather than infinity.
  const Vec2 sharpness = 1.0f / glm::max(clip.softness, kHardEdge);
  glUniform4fv(program.clipRect, 1, &edges.x);
  glUniform2fv(program.clipSharpness, 1, &sharpness.x);
}

// Whether every corner in the inclusive `range` is white.
bool areWhite(const DrawList& list, std::pair<uint32_t, uint32_t> range) {
  const auto vertices = list.vertices().subspan(range.first, range.second - range.first + 1);
  return std::ranges::all_of(vertices, [](const DrawList::Vertex& vertex) {
    return vertex.color == Color32(255, 255, 255, 255);
  });
}

// Whether the vertex stage, as it computes them, makes white of a white corner and the material's
// colour.
bool keepsWhite(const Item& item) {
  const PropertyBlock::Entry* entry = findProperty(item, kColorProperty);
  // Without the property the colour is zero and the answer no. Red, green and blue must be exactly
  // 1, while an alpha of 1 or more will do.
  const Vec4 color = glm::max(entry ? entry->value : Vec4(), 0.0f);
  return Vec4(Vec3(color), 1.0f) * std::min(color.a, 1.0f) == Vec4(1);
}

void describeQuadAttribute(Attribute attribute, GLint size, GLenum type, size_t offset) {
  // The pointer captures the buffer that is bound to GL_ARRAY_BUFFER now. Bytes are normalised, so
  // 255 arrives as 1.0.
  glVertexAttribPointer(attribute, size, type, type == GL_UNSIGNED_BYTE, sizeof(DrawList::Vertex),
                        reinterpret_cast<const void*>(offset));
  glEnableVertexAttribArray(attribute);
}

// Along the sides from a quad's first corner to its two neighbours.
std::optional<QuadExtent> extentOf(const DrawList& list, const Item& quads, const View& view) {
  const auto corners = list.vertices().subspan(quads.first, 4);
  std::array<Vec2, 4> pixels;
  for (const size_t i : {0, 1, 3}) {
    const Vec4 clip = view.viewProjection * Vec4(corners[i].position, 1);
    // A corner level with the eye or behind it has no place on the screen. Without an extent the
    // texture is not taken to be minified.
    if (clip.w <= 0) return std::nullopt;
    // Measured from the middle of the view, which is enough for distances: -1 to 1 across 800
    // pixels becomes -400 to 400.
    pixels[i] = Vec2(clip) / clip.w * 0.5f * view.pixels.size();
  }
  QuadExtent extent;
  for (const size_t side : {0, 1}) {
    const size_t neighbour = side == 0 ? 1 : 3;
    extent.uv[side] = corners[neighbour].uv - corners[0].uv;
    extent.pixels[side] = glm::distance(pixels[neighbour], pixels[0]);
  }
  return extent;
}

}  // namespace

// Shown at down to half the size of its copy on the GPU, a picture is filtered well enough without
// smaller copies: so a sheet packed at twice the interface's scale, and anything that grows into
// place.
bool QuadExtent::minifies(const Texture& texture) const {
  constexpr float kTexelsPerPixel = 2.25f;
  for (const size_t side : {0, 1}) {
    // A side that spans 256 texels stays within the limit at 128 pixels, which allow 288, but not
    // at 100, which allow 225.
    const float texels = glm::length(uv[side] * texture.gpuSize());
    if (texels > kTexelsPerPixel * std::max(pixels[side], 1.0f)) return true;
  }
  return false;
}

// Never destroyed: textures and meshes may outlive every other static object.
Device& Device::get() {
  static Device& device = *new Device;
  return device;
}

Device::Device() {
  Context::require();
  // Exit handlers and static destructors run in reverse order, so this runs before the destructors
  // of statics that were complete before the device was made.
  std::atexit(abandonObjects);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_DITHER);
  // What a vertex reads when its array has no colours or normals. Quads, for one, have no normals.
  glVertexAttrib4fv(kVertexColor, &kWhite.r);
  glVertexAttrib3f(kNormal, 0, 1, 0);

  glGenVertexArrays(1, &m_quadArray);
  glGenBuffers(1, &m_quadVertexBuffer);
  glGenBuffers(1, &m_quadIndexBuffer);
  glBindVertexArray(m_quadArray);
  glBindBuffer(GL_ARRAY_BUFFER, m_quadVertexBuffer);
  // The vertex array records this binding, so binding m_quadArray later brings the index buffer
  // back too.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_quadIndexBuffer);
  describeQuadAttribute(kPosition, 3, GL_FLOAT, offsetof(DrawList::Vertex, position));
  describeQuadAttribute(kUv, 2, GL_FLOAT, offsetof(DrawList::Vertex, uv));
  describeQuadAttribute(kVertexColor, 4, GL_UNSIGNED_BYTE, offsetof(DrawList::Vertex, color));
}

bool Device::coversTarget(const View& view) {
  const Vec2 size = view.target ? view.target->size() : Screen::size();
  return view.pixels == Rect{0, 0, size.x, size.y};
}

void Device::bindTarget(const View& view) {
  // clearWaitingDepth goes by this to find the clear that belongs to the bound framebuffer.
  m_target = view.target;
  glBindFramebuffer(GL_FRAMEBUFFER, view.target ? bind(*view.target).framebuffer : 0);
  const glm::ivec4 area(view.pixels.min(), view.pixels.size());
  glViewport(area.x, area.y, area.z, area.w);
  glScissor(area.x, area.y, area.z, area.w);
}

void Device::clear(const View& view) {
  bindTarget(view);
  // After a depth clear there is nothing to test against until a pass writes depth. A view that
  // keeps the old depth must test from the start.
  m_hasDepth = !view.clearsDepth;
  // Before the depth, whose clear of an earlier area moves the scissor.
  if (view.clearColor) {
    const Color color = *view.clearColor;
    // Premultiplied, like the colours that applyBlend expects.
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    // A driver clears a whole target at once, and a part of one by drawing over it.
    const bool isPart = !coversTarget(view);
    setEnabled(GL_SCISSOR_TEST, isPart);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }
  if (view.clearsDepth) deferDepthClear(view);
}

// Without binding the texture, which would take a texture unit from the pass being drawn.
std::optional<Rect>& Device::waitingDepthClearOf(const RenderTexture* target) {
  if (!target) return m_waitingScreenDepthClear;
  const Texture& texture = *target;
  // m_object must exist by now; both callers run after bindTarget, which has bound the target.
  return texture.m_object->waitingDepthClear;
}

void Device::deferDepthClear(const View& view) {
  std::optional<Rect>& waiting = waitingDepthClearOf(view.target);
  // Only one area can wait. With the left half waiting and the right half asked for, the left is
  // cleared now; the same area asked for twice in a row costs one clear.
  if (waiting && *waiting != view.pixels) clearDepthNow(*waiting);
  waiting = view.pixels;
}

// On the bound target, which is the one that the clear is for.
void Device::clearDepthNow(Rect pixels) {
  const glm::ivec4 area(pixels.min(), pixels.size());
  glScissor(area.x, area.y, area.z, area.w);
  glEnable(GL_SCISSOR_TEST);
  // glClear obeys the depth mask, which the last pass may have left off.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

void Device::clearWaitingDepth() {
  std::optional<Rect>& waiting = waitingDepthClearOf(m_target);
  // Emptied as it is taken, so that later passes do not wipe the depth drawn since.
  if (waiting) clearDepthNow(*std::exchange(waiting, std::nullopt));
}

void Device::draw(const DrawList& list, const View& view) {
  clear(view);
  uploadQuads(list);
  const std::span<const Item> items = list.items();
  const size_t indexSize = m_quadIndexing.type == GL_UNSIGNED_SHORT ? 2 : 4;
  // Counts indexes, not quads: after a call of two quads it is 12, which is byte 24 with 16-bit
  // indexes.
  size_t quadIndex = 0;
  for (size_t next = 0; next < items.size();) {
    const Item& item = items[next++];
    if (item.mesh) {
      guarded([&] {
        bind(*item.mesh);
        drawPasses(list, item, view,
                   {static_cast<size_t>(item.first) * sizeof(uint32_t),
                    static_cast<size_t>(item.count), GL_UNSIGNED_INT});
      });
      continue;
    }
    size_t count = indexCountOf(item);
    auto lowest = static_cast<uint32_t>(item.first);
    auto highest = static_cast<uint32_t>(item.first + item.count - 1);
    // Sorted items can lie anywhere in the vertex buffer, so the range is widened both ways. It
    // may take in vertices of items outside this call, which areWhite then tests as well: they can
    // only rule the white program out.
    while (next < items.size() && canShareCall(list, item, items[next])) {
      const Item& joined = items[next++];
      count += indexCountOf(joined);
      lowest = std::min(lowest, static_cast<uint32_t>(joined.first));
      highest = std::max(highest, static_cast<uint32_t>(joined.first + joined.count - 1));
    }
    glBindVertexArray(m_quadArray);
    drawPasses(list, item, view,
               {quadIndex * indexSize, count, m_quadIndexing.type, std::pair(lowest, highest)});
    quadIndex += count;
  }
}

namespace {

// Quads that are drawn in the order they were added, as most are.
bool isInAddingOrder(const DrawList& list) {
  int32_t expected = 0;
  for (const DrawList::Item& item : list.items()) {
    if (item.mesh) continue;
    if (item.first != expected) return false;
    expected += item.count;
  }
  return true;
}

template <class Index>
void writeQuadIndices(const DrawList& list, bool isInOrder, std::vector<Index>& indices) {
  const size_t quadCount = list.vertices().size() / 4;
  indices.resize(quadCount * kIndicesPerQuad);
  auto out = indices.begin();
  const auto writeQuad = [&](size_t quad) {
    // Two triangles that share the diagonal from corner 0 to corner 2; the quad at vertex 4 gives
    // 4, 5, 6, 4, 6, 7.
    for (const size_t corner : {0, 1, 2, 0, 2, 3}) *out++ = static_cast<Index>(quad + corner);
  };
  if (isInOrder) {
    // Depends on the number of quads alone, not on the items, which is why a later frame can use
    // it.
    for (size_t quad = 0; quad < quadCount * 4; quad += 4) writeQuad(quad);
  } else {
    for (const DrawList::Item& item : list.items()) {
      if (item.mesh) continue;
      for (int32_t quad = item.first; quad < item.first + item.count; quad += 4) writeQuad(quad);
    }
  }
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(Index), indices.data(),
               GL_DYNAMIC_DRAW);
}

}  // namespace

// The vertices stay in the order they were added; the indexes put them in drawing order. While
// that order is the order of adding, the indexes of an earlier frame serve again.
void Device::uploadQuads(const DrawList& list) {
  const auto vertices = list.vertices();
  if (vertices.empty()) return;
  glBindVertexArray(m_quadArray);
  glBindBuffer(GL_ARRAY_BUFFER, m_quadVertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, vertices.size_bytes(), vertices.data(), GL_STREAM_DRAW);

  const size_t quadCount = vertices.size() / 4;
  // 65536 vertices still fit 16 bits, as the highest index is then 65535.
  const uint32_t type = vertices.size() <= std::numeric_limits<uint16_t>::max() + 1
                            ? GL_UNSIGNED_SHORT
                            : GL_UNSIGNED_INT;
  const bool isInOrder = isInAddingOrder(list);
  const QuadIndexing& held = m_quadIndexing;
  // A longer run of ordered indexes begins with the shorter one, so 100 quads held serve a frame
  // of 60.
  if (isInOrder && held.isInOrder && held.type == type && held.quadCount >= quadCount) return;

  m_quadIndexing = {isInOrder, quadCount, type};
  type == GL_UNSIGNED_SHORT ? writeQuadIndices(list, isInOrder, m_shortQuadIndices)
                            : writeQuadIndices(list, isInOrder, m_quadIndices);
}

void Device::drawPasses(const DrawList& list, const Item& item, const View& view,
                        const Indices& indices) {
  // Quad vertices are in the world already.
  const Mat4 model = item.mesh ? list.matrixOf(item) : Mat4(1);
  const ClipArea* clip = list.clipOf(item);
  const auto* offset = reinterpret_cast<const void*>(indices.offset);
  const auto count = static_cast<GLsizei>(indices.count);
  const bool isIn3d = item.mesh || (list.camera() && !list.camera()->orthographic);
  // Measured on the first quad of the first item; the whole call goes by it.
  const std::optional<QuadExtent> extent = item.mesh ? std::nullopt : extentOf(list, item, view);
  // Where every pixel's w is 1, a colour alike at all corners is that colour at every pixel.
  const bool isWhite =
      !isIn3d && indices.vertexRange && keepsWhite(item) && areWhite(list, *indices.vertexRange);
  for (const Shader::Pass& pass : item.material->shader()->passes()) {
    const Program& program = programFor(pass, clip != nullptr, isWhite);
    glUseProgram(program.name);
    glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, &view.viewProjection[0].x);
    glUniformMatrix4fv(program.model, 1, GL_FALSE, &model[0].x);
    glUniform3fv(program.eye, 1, &view.eye.x);
    glUniform1f(program.time, static_cast<float>(Time::now()));
    if (clip) applyClip(program, *clip);
    applyProperties(program, item, isIn3d, extent);
    applyState(pass, glm::determinant(glm::mat3(model)) < 0);
    if (indices.vertexRange) {
      const auto [lowest, highest] = *indices.vertexRange;
      glDrawRangeElements(GL_TRIANGLES, lowest, highest, count, indices.type, offset);
    } else {
      glDrawElements(GL_TRIANGLES, count, indices.type, offset);
    }
    ++m_drawCalls;
  }
}

void Device::applyState(const Shader::Pass& pass, bool isMirrored) {
  applyBlend(pass.blend);
  const bool writesDepth = pass.depth == Shader::Depth::TestAndWrite;
  // Updated before the test is chosen, because GL writes depth only while the depth test is
  // enabled.
  m_hasDepth |= writesDepth;
  const bool testsDepth = m_hasDepth && pass.depth != Shader::Depth::Ignore;
  // The clear turns the depth mask on, so it has to run before the mask is set for this pass.
  if (testsDepth) clearWaitingDepth();
  setEnabled(GL_DEPTH_TEST, testsDepth);
  glDepthMask(writesDepth);
  setEnabled(GL_CULL_FACE, pass.cull != Shader::Cull::None);
  glCullFace(pass.cull == Shader::Cull::Front ? GL_FRONT : GL_BACK);
  // Clockwise triangles face front. A mirrored model reverses their winding, so the front is
  // reversed with it and culling removes the same faces.
  glFrontFace(isMirrored ? GL_CCW : GL_CW);
}

void Device::applyProperties(const Program& program, const Item& item, bool isIn3d,
                             const std::optional<QuadExtent>& extent) {
  for (const Program::Value& value : program.values) {
    // A property without an entry is sent as zeros, since the program would otherwise keep what an
    // earlier item set.
    const PropertyBlock::Entry* entry = findProperty(item, value.id);
    const Vec4 numbers = entry ? entry->value : Vec4();
    value.isFloat ? glUniform1f(value.location, numbers.x)
                  : glUniform4fv(value.location, 1, &numbers.x);
  }
  GLenum unit = GL_TEXTURE0;
  for (const Program::Sampler& sampler : program.samplers) {
    const PropertyBlock::Entry* entry = findProperty(item, sampler.id);
    const Texture* texture = entry ? entry->texture.get() : nullptr;
    // The item's own texture wins over the entry's, but the tiling still comes from the entry.
    if (item.texture && sampler.id == kMainTextureProperty) texture = item.texture;
    if (!texture) texture = Texture::white().get();
    glActiveTexture(unit++);
    const bool isMain = sampler.id == kMainTextureProperty;
    bind(*texture, isIn3d, isMain && extent && extent->minifies(*texture));

    // Scale in x and y, offset in z and w. The flip below turns v into 1 - v: a scale of 8 and an
    // offset of 0.25 become -8 and 0.75, which at 0.5 give -3.25, or 1 - 4.25.
    Vec4 tiling = entry ? entry->value : Vec4(1, 1, 0, 0);
    // Pictures are uploaded top row first, which to GL is upside down.
    if (!texture->m_isTarget) tiling = {tiling.x, -tiling.y, tiling.z, 1 - tiling.w};
    glUniform4fv(sampler.tilingLocation, 1, &tiling.x);
  }
}

const Program& Device::programFor(const Shader::Pass& pass, bool isClipped, bool isWhite) {
  // Keyed by the pass's address, so a pass has to stay in place; each has up to four programs.
  std::unique_ptr<Program>& program = m_programs[{&pass, isClipped, isWhite}];
  if (!program) program = std::make_unique<Program>(pass, isClipped, isWhite);
  return *program;
}

Image Device::read(const RenderTexture& texture) {
  bindTarget({&texture});
  Image image = Image::filled(texture.width(), texture.height(), kClear);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  // GL gives the bottom row first. Rows change places from the outside in, and the middle one of
  // an odd height stays.
  for (int32_t top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(&image.at(0, top), &image.at(0, top) + image.width, &image.at(0, bottom));
  }
  return image;
}

void Device::finish() { glFinish(); }

}  // namespace engine::gl
