#pragma once

#include "engine/core/asset.h"
#include "engine/core/named_enum.h"
#include "engine/render/image.h"

namespace engine {

namespace gl {
class Device;
struct TextureObject;
}  // namespace gl

// A picture to draw with. Texture coordinates run from (0, 0) at its bottom left to (1, 1); pixel
// positions count from its top left, as in a file. It reaches the GPU when it is first drawn. A
// PNG picture from a file is decoded on a worker thread from when it is made, into the rows that
// its copy there takes, which the first draw waits for and sends. It lets go of that copy once it
// has not been drawn for a while after something stopped showing, and is decoded on the spot and
// sent again when it is next drawn.
class Texture : public Asset {
 public:
  // `Alpha` has one byte a pixel and draws as white with that opacity: for glyphs.
  enum class Format { Rgba, Alpha };
  // `Bilinear` pictures in colour gain a chain of smaller copies when they are drawn on a mesh or
  // in the world of a perspective camera, where they show smaller than their pixels; in the
  // interface, drawn at about their own size, they need none. `Mipmapped` always has the chain.
  NAMED_ENUM(Filter, uint8_t, Point, Bilinear, Mipmapped);
  NAMED_ENUM(Wrap, uint8_t, Clamp, Repeat);

  // From a PNG or JPEG file's bytes. Throws an error that names `path` when they are damaged. A
  // PNG picture that `fileOnDisk` holds for good is read from there again when its pixels are
  // next needed, rather than kept in memory.
  static Ptr<Texture> decode(std::string bytes, std::string_view path, std::string fileOnDisk = {});
  static const Ptr<Texture>& white();
  // The bytes of pixels of all textures that exist.
  static size_t totalMemory();
  // The bytes of their copies on the GPU, with the chains of smaller ones, which a driver that
  // draws in software keeps in the process's memory.
  static size_t gpuMemory();
  // Lets go of the rows made for the first copy on the GPU of pictures that no draw took in the
  // `frames` drawn frames since they were first seen ready, up to `frame`: they decode again when
  // they are drawn.
  static void dropUnusedPreparations(uint64_t frame, uint64_t frames);
  // Whether pictures made from now on are prepared on a worker: where frames are drawn, which the
  // window's frame loop turns on. Without it a picture decodes when it is first drawn.
  static void set_arePreparedAside(bool prepared);

  // Fully clear.
  Texture(int32_t width, int32_t height, Format format = Format::Rgba);
  explicit Texture(const Image& image);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture() override;

  int32_t width() const { return m_width; }
  int32_t height() const { return m_height; }
  Vec2 size() const { return Vec2(m_width, m_height); }
  Format format() const { return m_format; }
  size_t memorySize() const;
  // The texture coordinates of an area of pixels; the area itself for a texture without pixels.
  Rect uvRect(Rect pixels) const;

  Filter filter() const { return m_filter; }
  void set_filter(Filter filter) { m_filter = filter; }
  Wrap wrap() const { return m_wrap; }
  void set_wrap(Wrap wrap) { m_wrap = wrap; }
  // How many of its pixels on a side make one of its copy on the GPU: more than 1 for a picture
  // that is drawn at that share of its size or less, as a sheet packed at twice the scale at which
  // the screen shows it. The copy then holds a quarter of the memory, or less, and draws the same
  // at that size; texture coordinates do not change. A power of two; a size that it does not
  // divide keeps every pixel. A change lets go of the copy, which the next draw makes anew.
  int32_t gpuReduction() const { return m_gpuReduction; }
  void set_gpuReduction(int32_t reduction);
  // The pixels of its copy on the GPU.
  Vec2 gpuSize() const { return size() / static_cast<float>(m_gpuReduction); }
  size_t gpuMemorySize() const { return memorySize() / (m_gpuReduction * m_gpuReduction); }
  // Whether it has a copy on the GPU now.
  bool isOnGpu() const { return m_object != nullptr; }
  // Whether its file can give its pixels again: it came from one and was not painted on since.
  bool isFromFile() const { return !m_encoded.empty(); }
  // Whether the rows of its first copy on the GPU are being made or wait to be drawn.
  bool isPrepared() const;

  Color pixel(int32_t x, int32_t y) const;
  void setPixel(int32_t x, int32_t y, Color color);
  // Replaces an area by rows in the texture's format, top row first and without padding.
  void setPixels(int32_t x, int32_t y, int32_t width, int32_t height,
                 std::span<const uint8_t> rows);
  void fill(Color color);

 protected:
  struct WithoutPixels {};
  Texture(WithoutPixels, int32_t width, int32_t height, Format format = Format::Rgba);

  bool m_isTarget = false;
  mutable std::shared_ptr<gl::TextureObject> m_object;

 private:
  friend class gl::Device;

  struct Preparation;

  size_t bytesPerPixel() const { return m_format == Format::Rgba ? 4 : 1; }
  PixelBytes& loadedPixels() const;
  // Starts making the rows of its copy on the GPU from the file's `bytes`.
  void prepare(std::string bytes);
  // Those rows for a copy of `reduction`, once they are made; nothing when there are none, or
  // they were made for another reduction. Throws what their decoding threw. Lets go of them.
  std::optional<PixelBytes> takePreparedRows(int32_t reduction) const;
  // Without waiting: a worker that makes them gives its result to nobody.
  void dropPreparation() const;

  int32_t m_width;
  int32_t m_height;
  Format m_format;
  Filter m_filter = Filter::Bilinear;
  Wrap m_wrap = Wrap::Clamp;
  int32_t m_gpuReduction = 1;
  // The file, from which the pixels are decoded only while they are needed: its bytes, or where it
  // lies on disk.
  struct Encoded {
    std::string bytes;
    std::string fileOnDisk;

    bool empty() const { return bytes.empty() && fileOnDisk.empty(); }
    void clear() { *this = {}; }
  };
  Encoded m_encoded;
  std::string m_path;
  mutable PixelBytes m_pixels;
  mutable std::unique_ptr<Preparation> m_preparation;
  // The rows that the GPU has not seen yet.
  mutable int32_t m_staleTop = 0;
  mutable int32_t m_staleBottom = 0;
};

// A texture that a camera or a blit draws into. Its pixels are on the GPU only.
class RenderTexture : public Texture {
 public:
  RenderTexture(int32_t width, int32_t height, bool hasDepth = true);

  bool hasDepth() const { return m_hasDepth; }
  // True from `create`, or from when a camera first draws into it, until `release`.
  bool isCreated() const { return m_isCreated; }
  void create() { m_isCreated = true; }
  void release();

 private:
  bool m_hasDepth;
  bool m_isCreated = false;
};

}  // namespace engine
