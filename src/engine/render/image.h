#pragma once

#include "engine/core/math.h"

namespace engine {

// A colour in a byte per channel, not premultiplied.
using Color32 = glm::u8vec4;

inline Color32 toColor32(Color color) { return glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f; }
inline Color toColor(Color32 color) { return Color(color) / 255.0f; }

// Gives new elements no value, for a buffer that is filled whole at once, such as a decoder's.
template <class T>
struct UnsetAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UnsetAllocator<U>;
  };
  template <class U, class... Args>
  void construct(U* at, Args&&... args) {
    if constexpr (sizeof...(Args) == 0) {
      ::new (static_cast<void*>(at)) U;
    } else {
      ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
  }
};
// Bytes of pixels. `resize` leaves the new ones unset unless it is given their value.
using PixelBytes = std::vector<uint8_t, UnsetAllocator<uint8_t>>;

// Pixels in memory, row by row from the top left.
struct Image {
  static constexpr int32_t kMaxSide = 8192;

  int32_t width = 0;
  int32_t height = 0;
  std::vector<Color32> pixels;

  static Image filled(int32_t width, int32_t height, Color color);
  // From a PNG or JPEG file's bytes. Throws an error that names `path` when they are damaged.
  static Image decode(std::string_view bytes, std::string_view path);
  // The same pixels as bytes, red, green, blue and alpha, rows from the top.
  static PixelBytes decodeRgba(std::string_view bytes, std::string_view path);

  // The size of an intact PNG file, without the cost of decoding it. Nothing for any other bytes.
  static std::optional<glm::ivec2> measurePng(std::string_view bytes);

  Color32& at(int32_t x, int32_t y) { return pixels.at(static_cast<size_t>(y) * width + x); }
  Color32 at(int32_t x, int32_t y) const { return pixels.at(static_cast<size_t>(y) * width + x); }
  // Makes the folder too. Throws when the file cannot be written.
  void savePng(const std::filesystem::path& file) const;
};

// The rows that a copy on the GPU takes of rows of `width` pixels of `channels` bytes: each block
// of `reduction` on a side made one pixel of their mean, colours premultiplied by their alpha first
// so that clear pixels lend a block no colour.
PixelBytes reducedRows(std::span<const uint8_t> rows, int32_t width, size_t channels,
                       int32_t reduction);
// Premultiplies colours, red, green, blue and alpha, by their alpha.
void premultiply(std::span<uint8_t> pixels);

}  // namespace engine
