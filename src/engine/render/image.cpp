#include "engine/render/image.h"

#include <SDL_image.h>
#include <zlib.h>

#include "engine/core/error.h"

namespace engine {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kJpegSignature = "\xff\xd8\xff";
// A chunk is its length, its type, its data and a checksum of type and data.
constexpr size_t kChunkOverhead = 12;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

uint32_t bigEndian(std::string_view bytes) {
  uint32_t value = 0;
  for (const char byte : bytes) value = value << 8 | static_cast<uint8_t>(byte);
  return value;
}

std::optional<glm::ivec2> acceptSize(uint32_t width, uint32_t height) {
  const auto fits = [](uint32_t side) { return side > 0 && side <= Image::kMaxSide; };
  if (!fits(width) || !fits(height)) return std::nullopt;
  return glm::ivec2(width, height);
}

// Walks the segments up to the frame header, which holds the size.
std::optional<glm::ivec2> measureJpeg(std::string_view bytes) {
  if (!bytes.starts_with(kJpegSignature)) return std::nullopt;
  for (size_t at = 2; at + 9 <= bytes.size(); at += 2 + bigEndian(bytes.substr(at + 2, 2))) {
    const uint32_t marker = bigEndian(bytes.substr(at, 2));
    if (marker < 0xffc0 || marker > 0xffc2) continue;
    return acceptSize(bigEndian(bytes.substr(at + 7, 2)), bigEndian(bytes.substr(at + 5, 2)));
  }
  return std::nullopt;
}

// In the layout of `Color32`: a picture that the file holds so is not converted, which would copy
// it whole once more.
Surface load(std::string_view bytes, std::string_view path) {
  if (!Image::measurePng(bytes) && !measureJpeg(bytes)) {
    fail("{}: not an intact PNG or JPEG picture of at most {} pixels a side", path,
         Image::kMaxSide);
  }
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Surface surface(IMG_Load_RW(stream, SDL_TRUE), SDL_FreeSurface);
  if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
  }
  if (!surface) fail("{}: damaged picture: {}", path, SDL_GetError());
  return surface;
}

void copyRows(const SDL_Surface& surface, uint8_t* into) {
  const size_t rowSize = static_cast<size_t>(surface.w) * sizeof(Color32);
  for (int32_t y = 0; y < surface.h; ++y) {
    std::memcpy(into + y * rowSize, static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch,
                rowSize);
  }
}

}  // namespace

Image Image::filled(int32_t width, int32_t height, Color color) {
  return {width, height, std::vector(static_cast<size_t>(width) * height, toColor32(color))};
}

std::optional<glm::ivec2> Image::measurePng(std::string_view bytes) {
  if (!bytes.starts_with(kPngSignature)) return std::nullopt;
  bytes.remove_prefix(kPngSignature.size());
  std::optional<glm::ivec2> size;
  while (bytes.size() >= kChunkOverhead) {
    const size_t length = bigEndian(bytes.substr(0, 4));
    if (length > bytes.size() - kChunkOverhead) break;
    const std::string_view chunk = bytes.substr(4, 4 + length);
    const auto checksum = crc32_z(0, reinterpret_cast<const Bytef*>(chunk.data()), chunk.size());
    if (checksum != bigEndian(bytes.substr(8 + length, 4))) break;
    if (chunk.starts_with("IEND")) return size;
    if (chunk.starts_with("IHDR") && length >= 8) {
      size = acceptSize(bigEndian(chunk.substr(4, 4)), bigEndian(chunk.substr(8, 4)));
      if (!size) break;
    }
    bytes.remove_prefix(length + kChunkOverhead);
  }
  return std::nullopt;
}

Image Image::decode(std::string_view bytes, std::string_view path) {
  const Surface surface = load(bytes, path);
  Image image{surface->w, surface->h, std::vector<Color32>(size_t(surface->w) * surface->h)};
  copyRows(*surface, reinterpret_cast<uint8_t*>(image.pixels.data()));
  return image;
}

std::vector<uint8_t> Image::decodeRgba(std::string_view bytes, std::string_view path) {
  const Surface surface = load(bytes, path);
  std::vector<uint8_t> rows(size_t(surface->w) * surface->h * sizeof(Color32));
  copyRows(*surface, rows.data());
  return rows;
}

void Image::savePng(const std::filesystem::path& file) const {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  const Surface surface(
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(pixels.data()), width, height, 32,
                                         width * 4, SDL_PIXELFORMAT_RGBA32),
      SDL_FreeSurface);
  if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
    fail("{}: cannot write the picture: {}", file.string(), SDL_GetError());
  }
}

}  // namespace engine
