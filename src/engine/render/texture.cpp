#include "engine/render/texture.h"

#include "engine/io/files.h"

namespace engine {
namespace {

size_t memoryInUse = 0;

std::vector<uint8_t> bytesOf(const Image& image) {
  const auto* first = reinterpret_cast<const uint8_t*>(image.pixels.data());
  return {first, first + image.pixels.size() * sizeof(Color32)};
}

}  // namespace

Ptr<Texture> Texture::decode(std::string bytes, std::string_view path, std::string fileOnDisk) {
  Ptr<Texture> texture;
  if (const auto size = Image::measurePng(bytes)) {
    texture = std::shared_ptr<Texture>(new Texture(WithoutPixels{}, size->x, size->y));
    if (!fileOnDisk.empty()) {
      texture->m_encoded.fileOnDisk = std::move(fileOnDisk);
      bytes.clear();
    }
  } else {
    texture = makePtr<Texture>(Image::decode(bytes, path));
  }
  if (!bytes.empty()) texture->m_encoded.bytes = std::move(bytes);
  texture->m_path = path;
  texture->set_name(std::filesystem::path(path).stem());
  return texture;
}

const Ptr<Texture>& Texture::white() {
  static const Ptr<Texture> texture = makePtr<Texture>(Image::filled(1, 1, kWhite));
  return texture;
}

size_t Texture::totalMemory() { return memoryInUse; }

Texture::Texture(WithoutPixels, int32_t width, int32_t height, Format format)
    : m_width(width), m_height(height), m_format(format) {
  if (std::min(width, height) < 1 || std::max(width, height) > Image::kMaxSide) {
    fail("a texture cannot be {} x {} pixels", width, height);
  }
  memoryInUse += memorySize();
}

Texture::Texture(int32_t width, int32_t height, Format format)
    : Texture(WithoutPixels{}, width, height, format) {}

Texture::Texture(const Image& image) : Texture(image.width, image.height) {
  m_pixels = bytesOf(image);
  m_pixels.resize(memorySize());
}

Texture::~Texture() { memoryInUse -= memorySize(); }

size_t Texture::memorySize() const { return bytesPerPixel() * m_width * m_height; }

void Texture::set_gpuReduction(int32_t reduction) {
  if (reduction < 1 || (reduction & (reduction - 1)) != 0) {
    fail("the texture \"{}\" cannot keep one pixel in {} on the GPU", name(), reduction);
  }
  if (m_width % reduction != 0 || m_height % reduction != 0) reduction = 1;
  if (reduction == m_gpuReduction) return;
  if (m_isTarget) fail("a render texture keeps all of its pixels");
  m_gpuReduction = reduction;
  m_object.reset();
}

Rect Texture::uvRect(Rect pixels) const {
  const Vec2 extent = pixels.size() / size();
  return {pixels.x / size().x, 1 - pixels.max().y / size().y, extent.x, extent.y};
}

std::vector<uint8_t>& Texture::loadedPixels() const {
  if (m_isTarget) fail("the pixels of a render texture are on the GPU only");
  if (m_pixels.empty() && !m_encoded.empty()) {
    if (m_encoded.fileOnDisk.empty()) {
      m_pixels = Image::decodeRgba(m_encoded.bytes, m_path);
    } else {
      m_pixels = Image::decodeRgba(readFile(m_encoded.fileOnDisk), m_path);
    }
  }
  m_pixels.resize(memorySize());
  return m_pixels;
}

Color Texture::pixel(int32_t x, int32_t y) const {
  const size_t index = clampTo(y, 0, m_height - 1) * m_width + clampTo(x, 0, m_width - 1);
  const uint8_t* bytes = &loadedPixels()[index * bytesPerPixel()];
  if (m_format == Format::Alpha) return toColor({255, 255, 255, bytes[0]});
  return toColor({bytes[0], bytes[1], bytes[2], bytes[3]});
}

void Texture::setPixel(int32_t x, int32_t y, Color color) {
  const Color32 value = toColor32(color);
  const std::array<uint8_t, 4> bytes{value.r, value.g, value.b, value.a};
  setPixels(x, y, 1, 1, std::span(bytes).last(bytesPerPixel()));
}

void Texture::setPixels(int32_t x, int32_t y, int32_t width, int32_t height,
                        std::span<const uint8_t> rows) {
  if (width <= 0 || height <= 0) return;
  const size_t rowSize = width * bytesPerPixel();
  if (x < 0 || y < 0 || width > m_width - x || height > m_height - y ||
      rows.size() < rowSize * height) {
    fail("{} x {} pixels at {}, {} do not fit the texture \"{}\"", width, height, x, y, name());
  }
  std::vector<uint8_t>& pixels = loadedPixels();
  m_encoded.clear();
  for (int32_t row = 0; row < height; ++row) {
    const size_t start = (static_cast<size_t>(y + row) * m_width + x) * bytesPerPixel();
    std::memcpy(&pixels[start], &rows[row * rowSize], rowSize);
  }
  m_staleTop = m_staleTop < m_staleBottom ? std::min(m_staleTop, y) : y;
  m_staleBottom = std::max(m_staleBottom, y + height);
}

void Texture::fill(Color color) {
  setPixels(0, 0, m_width, m_height,
            m_format == Format::Alpha ? std::vector(memorySize(), toColor32(color).a)
                                      : bytesOf(Image::filled(m_width, m_height, color)));
}

RenderTexture::RenderTexture(int32_t width, int32_t height, bool hasDepth)
    : Texture(WithoutPixels{}, width, height), m_hasDepth(hasDepth) {
  m_isTarget = true;
}

void RenderTexture::release() {
  m_object.reset();
  m_isCreated = false;
}

}  // namespace engine
