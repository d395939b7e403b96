#include "engine/render/image.h"

#include <SDL_image.h>
#include <zlib.h>

#include <mutex>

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

constexpr size_t kPlainChannels = 4;

// A chunk's type and data, at `at` of the bytes after the signature.
std::pair<std::string_view, std::string_view> chunkAt(std::string_view bytes, size_t at) {
  const size_t length = bigEndian(bytes.substr(at, 4));
  return std::pair(bytes.substr(at + 4, 4), bytes.substr(at + 8, length));
}

// The width and height of a picture of 8-bit red, green, blue and alpha rows, not interlaced.
std::optional<glm::uvec2> plainPngSize(std::string_view chunks) {
  const auto [type, header] = chunkAt(chunks, 0);
  if (type != "IHDR" || header.size() < 13 ||
      header.substr(8, 5) != std::string_view("\x08\x06\0\0\0", 5)) {
    return std::nullopt;
  }
  return glm::uvec2(bigEndian(header.substr(0, 4)), bigEndian(header.substr(4, 4)));
}

// The pixels of the IDAT chunks, inflated as they are asked for.
class PixelStream {
 public:
  PixelStream(std::string_view chunks, std::string_view path) : m_chunks(chunks), m_path(path) {
    if (inflateInit(&m_stream) != Z_OK) fail("{}: damaged picture: out of memory", path);
  }
  ~PixelStream() { inflateEnd(&m_stream); }
  PixelStream(const PixelStream&) = delete;
  PixelStream& operator=(const PixelStream&) = delete;

  // Fills `size` bytes at `out`.
  void inflateInto(uint8_t* out, size_t size) {
    m_stream.next_out = out;
    m_stream.avail_out = static_cast<uInt>(size);
    while (m_stream.avail_out > 0) {
      // What the stream holds back may still fill it once the chunks are all fed.
      const bool isFed = m_stream.avail_in > 0 || feed();
      const int status = inflate(&m_stream, Z_NO_FLUSH);
      if ((status == Z_STREAM_END && m_stream.avail_out > 0) || (status == Z_BUF_ERROR && !isFed)) {
        fail("{}: damaged picture: its pixels end early", m_path);
      }
      if (status != Z_OK && status != Z_STREAM_END) damaged();
    }
  }

  // Reads the rest, which holds the checksum; more pixels than the picture has are let be.
  void finish() {
    for (std::array<uint8_t, 256> rest{};;) {
      m_stream.next_out = rest.data();
      m_stream.avail_out = rest.size();
      const bool isFed = m_stream.avail_in > 0 || feed();
      const int status = inflate(&m_stream, Z_NO_FLUSH);
      if (status == Z_STREAM_END || (status == Z_BUF_ERROR && !isFed)) return;
      if (status != Z_OK) damaged();
    }
  }

 private:
  // Hands the next chunk of pixels to the stream. False when there is none.
  bool feed() {
    while (m_next + kChunkOverhead <= m_chunks.size()) {
      const auto [name, data] = chunkAt(m_chunks, m_next);
      m_next += data.size() + kChunkOverhead;
      if (name != "IDAT" || data.empty()) continue;
      m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
      m_stream.avail_in = static_cast<uInt>(data.size());
      return true;
    }
    return false;
  }

  [[noreturn]] void damaged() {
    fail("{}: damaged picture: {}", m_path, m_stream.msg ? m_stream.msg : "its pixels are damaged");
  }

  std::string_view m_chunks;
  std::string_view m_path;
  z_stream m_stream{};
  size_t m_next = 0;
};

// Of the left, upper and upper left neighbours, the one nearest to left + up - corner.
void unfilterPaeth(uint8_t* row, const uint8_t* above, size_t rowSize) {
  // Of the first pixel, with nothing to its left, the one above is the nearest.
  for (size_t i = 0; i < kPlainChannels; ++i) row[i] += above[i];
  for (size_t i = kPlainChannels; i < rowSize; ++i) {
    const int32_t left = row[i - kPlainChannels];
    const int32_t up = above[i];
    const int32_t corner = above[i - kPlainChannels];
    const int32_t toLeft = std::abs(up - corner);
    const int32_t toUp = std::abs(left - corner);
    const int32_t toCorner = std::abs(left + up - 2 * corner);
    const int32_t nearest = toLeft <= toUp && toLeft <= toCorner ? left
                            : toUp <= toCorner                   ? up
                                                                 : corner;
    row[i] += static_cast<uint8_t>(nearest);
  }
}

// Undoes a row's filter, given the row above it.
void unfilterRow(uint8_t filter, uint8_t* row, const uint8_t* above, size_t rowSize,
                 std::string_view path) {
  switch (filter) {
    case 0: break;
    case 1:
      for (size_t i = kPlainChannels; i < rowSize; ++i) row[i] += row[i - kPlainChannels];
      break;
    case 2:
      for (size_t i = 0; i < rowSize; ++i) row[i] += above[i];
      break;
    case 3:
      for (size_t i = 0; i < kPlainChannels; ++i) row[i] += above[i] >> 1;
      for (size_t i = kPlainChannels; i < rowSize; ++i) {
        row[i] += static_cast<uint8_t>((row[i - kPlainChannels] + above[i]) >> 1);
      }
      break;
    case 4: unfilterPaeth(row, above, rowSize); break;
    default: fail("{}: damaged picture: a row has the unknown filter {}", path, filter);
  }
}

// A PNG file of 8-bit red, green, blue and alpha rows, not interlaced, as the sheets of sprites
// are: decoded straight into `into`, which has room for its pixels. False for any other kind of
// PNG file, which the general decoder reads. The chunks were checked by `measurePng`.
bool decodePlainPng(std::string_view bytes, std::string_view path, uint8_t* into) {
  bytes.remove_prefix(kPngSignature.size());
  const std::optional<glm::uvec2> size = plainPngSize(bytes);
  if (!size) return false;
  const size_t rowSize = size->x * kPlainChannels;
  PixelStream pixels(bytes, path);
  // Above the top row, as the filters see it.
  std::vector<uint8_t> none;
  for (uint32_t y = 0; y < size->y; ++y) {
    uint8_t filter = 0;
    pixels.inflateInto(&filter, 1);
    uint8_t* row = into + y * rowSize;
    pixels.inflateInto(row, rowSize);
    if (y == 0 && filter >= 2) none.resize(rowSize, 0);
    unfilterRow(filter, row, y > 0 ? row - rowSize : none.data(), rowSize, path);
  }
  pixels.finish();
  return true;
}

// The general decoder is not known to be safe on several threads at once.
std::mutex generalDecoding;

// In the layout of `Color32`: a picture that the file holds so is not converted, which would copy
// it whole once more.
Surface load(std::string_view bytes, std::string_view path) {
  if (!Image::measurePng(bytes) && !measureJpeg(bytes)) {
    fail("{}: not an intact PNG or JPEG picture of at most {} pixels a side", path,
         Image::kMaxSide);
  }
  const std::scoped_lock lock(generalDecoding);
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
  if (const auto size = measurePng(bytes)) {
    Image image{size->x, size->y, std::vector<Color32>(size_t(size->x) * size->y)};
    if (decodePlainPng(bytes, path, reinterpret_cast<uint8_t*>(image.pixels.data()))) return image;
  }
  const Surface surface = load(bytes, path);
  Image image{surface->w, surface->h, std::vector<Color32>(size_t(surface->w) * surface->h)};
  copyRows(*surface, reinterpret_cast<uint8_t*>(image.pixels.data()));
  return image;
}

PixelBytes Image::decodeRgba(std::string_view bytes, std::string_view path) {
  PixelBytes rows;
  if (const auto size = measurePng(bytes)) {
    rows.resize(size_t(size->x) * size->y * sizeof(Color32));
    if (decodePlainPng(bytes, path, rows.data())) return rows;
  }
  const Surface surface = load(bytes, path);
  rows.resize(size_t(surface->w) * surface->h * sizeof(Color32));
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

namespace {

// Premultiplied, rounded to the nearest.
uint32_t times(uint32_t value, uint32_t alpha) { return (value * alpha + 127) / 255; }

// One output row of `Reduction` on a side (0: `reduction`) from `rows` that start at its top.
template <size_t Channels, int32_t Reduction>
void reduceRow(const uint8_t* rows, size_t rowSize, int32_t outWidth, int32_t reduction,
               uint8_t* out) {
  if constexpr (Reduction != 0) reduction = Reduction;
  const uint32_t count = reduction * reduction;
  for (int32_t x = 0; x < outWidth; ++x, out += Channels) {
    std::array<uint32_t, Channels> sum{};
    for (int32_t dy = 0; dy < reduction; ++dy) {
      const uint8_t* in = rows + dy * rowSize + x * reduction * Channels;
      for (int32_t dx = 0; dx < reduction; ++dx, in += Channels) {
        if constexpr (Channels == 1) {
          sum[0] += in[0];
        } else {
          const uint32_t alpha = in[3];
          sum[0] += times(in[0], alpha);
          sum[1] += times(in[1], alpha);
          sum[2] += times(in[2], alpha);
          sum[3] += alpha;
        }
      }
    }
    for (size_t c = 0; c < Channels; ++c)
      out[c] = static_cast<uint8_t>((sum[c] + count / 2) / count);
  }
}

template <size_t Channels>
void reduceRows(std::span<const uint8_t> rows, int32_t width, int32_t reduction, uint8_t* out) {
  const size_t rowSize = width * Channels;
  const int32_t height = static_cast<int32_t>(rows.size() / rowSize);
  const int32_t outWidth = width / reduction;
  for (int32_t top = 0; top + reduction <= height; top += reduction) {
    const uint8_t* in = &rows[top * rowSize];
    if (reduction == 2) {
      reduceRow<Channels, 2>(in, rowSize, outWidth, reduction, out);
    } else {
      reduceRow<Channels, 0>(in, rowSize, outWidth, reduction, out);
    }
    out += outWidth * Channels;
  }
}

}  // namespace

PixelBytes reducedRows(std::span<const uint8_t> rows, int32_t width, size_t channels,
                       int32_t reduction) {
  const size_t rowSize = width * channels;
  const size_t height = rows.size() / rowSize;
  PixelBytes result(static_cast<size_t>(width / reduction) * (height / reduction) * channels);
  if (channels == 1) {
    reduceRows<1>(rows, width, reduction, result.data());
  } else {
    reduceRows<4>(rows, width, reduction, result.data());
  }
  return result;
}

void premultiply(std::span<uint8_t> pixels) {
  for (size_t i = 0; i + 4 <= pixels.size(); i += 4) {
    const uint32_t alpha = pixels[i + 3];
    if (alpha == 255) continue;
    for (size_t c = i; c < i + 3; ++c) pixels[c] = static_cast<uint8_t>(times(pixels[c], alpha));
  }
}

}  // namespace engine
