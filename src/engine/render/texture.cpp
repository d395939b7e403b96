/*
 * Keeps a picture encoded for as long as it can and decodes it when its pixels are needed.
 * decode() reads just the size of a PNG and, if preparing aside is on, gives the bytes to a worker
 * thread, whose premultiplied rows takePreparedRows() hands over once. Reading or writing single
 * pixels goes through loadedPixels(), which decodes separately. After a write the pixels in memory
 * are the only source, so the encoded form and the prepared rows are dropped.
 */
#include "engine/render/texture.h"

#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "engine/io/files.h"

namespace engine {
namespace {

size_t memoryInUse = 0;
// Off until frames are drawn: without a window nothing would take what the workers make.
bool arePreparedAside = false;

PixelBytes bytesOf(const Image& image) {
  const auto* first = reinterpret_cast<const uint8_t*>(image.pixels.data());
  return {first, first + image.pixels.size() * sizeof(Color32)};
}

// Carries the reduction that the rows were made with, so that the taker can tell whether they
// still fit the texture.
struct PreparedRows {
  int32_t reduction = 1;
  PixelBytes rows;
};

// What a worker needs to make the rows of a picture's copy on the GPU. It touches no texture: the
// texture may change its reduction meanwhile, or go.
struct PreparationJob {
  std::string bytes;
  std::string path;
  int32_t width = 0;
  // Shared with the texture's `Preparation`, so it stays valid for the worker after the texture
  // has gone.
  std::shared_ptr<const std::atomic<int32_t>> reduction;
  std::promise<PreparedRows> result;

  void run() {
    try {
      PixelBytes pixels = Image::decodeRgba(bytes, path);
      // Frees the encoded bytes before the rows are made, so that they do not add to the peak of
      // memory.
      bytes = std::string();
      // Read only now, as a sheet learns its reduction just after its picture is made.
      const int32_t by = reduction->load();
      if (by > 1) {
        result.set_value({by, reducedRows(pixels, width, 4, by)});
      } else {
        premultiply(pixels);
        result.set_value({by, std::move(pixels)});
      }
    } catch (...) {
      // An exception that left the thread would end the program. Stored here, it is thrown again
      // to whoever calls get() on the rows.
      result.set_exception(std::current_exception());
    }
  }
};

// Two threads, so that the sheets of a screen decode side by side while it is built. A job that has
// not begun when the program ends is dropped.
class PreparationWorkers {
 public:
  static constexpr size_t kThreads = 2;

  ~PreparationWorkers() {
    {
      const std::scoped_lock lock(m_mutex);
      // Set under the lock, or a worker between its check and its wait could miss the wake-up and
      // join() would hang. Clearing the jobs breaks their promises, so a get() on their rows
      // throws instead of waiting forever.
      m_isEnding = true;
      m_jobs.clear();
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads) thread.join();
  }

  void add(PreparationJob job) {
    {
      const std::scoped_lock lock(m_mutex);
      m_jobs.push_back(std::move(job));
      // The threads start with the first job, so a program that prepares nothing has none. They
      // wait for this lock before they look at the queue.
      if (m_threads.empty()) {
        for (size_t i = 0; i < kThreads; ++i) m_threads.emplace_back([this] { work(); });
      }
    }
    m_wake.notify_one();
  }

 private:
  void work() {
    for (;;) {
      std::unique_lock lock(m_mutex);
      m_wake.wait(lock, [&] { return m_isEnding || !m_jobs.empty(); });
      if (m_isEnding) return;
      PreparationJob job = std::move(m_jobs.front());
      m_jobs.pop_front();
      // Let go before the decoding, or the other worker and add() would wait for the whole job.
      lock.unlock();
      job.run();
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<PreparationJob> m_jobs;
  std::vector<std::thread> m_threads;
  bool m_isEnding = false;
};

PreparationWorkers& workers() {
  static PreparationWorkers all;
  return all;
}

}  // namespace

// Lists itself by address for dropUnusedPreparations(), hence no copies. The list has no lock:
// workers stay away from it, and preparations have to be made, walked and ended on one thread.
struct Texture::Preparation {
  Preparation() { all().push_back(this); }
  Preparation(const Preparation&) = delete;
  Preparation& operator=(const Preparation&) = delete;
  ~Preparation() { std::erase(all(), this); }

  // Never freed, as textures may end after the program's other statics.
  static std::vector<Preparation*>& all() {
    static auto* const preparations = new std::vector<Preparation*>;
    return *preparations;
  }

  bool isReady() const {
    // Asks without waiting. valid() has to come first, as waiting on a future without a state is
    // undefined.
    return rows.valid() && rows.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }

  std::shared_ptr<std::atomic<int32_t>> reduction;
  // Invalid once let go of.
  std::future<PreparedRows> rows;
  // The drawn frame when it was first seen ready.
  std::optional<uint64_t> readySince;
};

void Texture::dropUnusedPreparations(uint64_t frame, uint64_t frames) {
  for (Preparation* preparation : Preparation::all()) {
    if (!preparation->isReady()) continue;
    if (!preparation->readySince) preparation->readySince = frame;
    // Rows first seen ready in frame 100 go at frame 160 if `frames` is 60. Just the rows are let
    // go, as ending the `Preparation` would change the list during the loop. A failed job counts
    // as ready too, and its exception goes with it.
    if (frame - *preparation->readySince >= frames) preparation->rows = {};
  }
}

void Texture::set_arePreparedAside(bool prepared) { arePreparedAside = prepared; }

// True from prepare() on, even while the worker is still busy, until the rows are taken or
// dropped.
bool Texture::isPrepared() const { return m_preparation && m_preparation->rows.valid(); }

void Texture::prepare(std::string bytes) {
  m_preparation = std::make_unique<Preparation>();
  m_preparation->reduction = std::make_shared<std::atomic<int32_t>>(m_gpuReduction);
  PreparationJob job{.bytes = std::move(bytes),
                     .path = m_path,
                     .width = m_width,
                     .reduction = m_preparation->reduction};
  // The future has to be fetched before the job, and the promise in it, moves to the workers.
  m_preparation->rows = job.result.get_future();
  workers().add(std::move(job));
}

// Does not stop a worker that has begun: it finishes, and its rows are freed with the promise.
void Texture::dropPreparation() const { m_preparation.reset(); }

std::optional<PixelBytes> Texture::takePreparedRows(int32_t reduction) const {
  // Taken out first, so the rows are gone from the texture whatever happens below. get() then
  // waits for an unfinished job and throws what its decoding threw.
  const std::unique_ptr<Preparation> preparation = std::move(m_preparation);
  if (!preparation || !preparation->rows.valid()) return std::nullopt;
  PreparedRows prepared = preparation->rows.get();
  // The reduction may have changed after the worker read it: rows made at 1 are of no use to a
  // texture that is now at 2.
  if (prepared.reduction != reduction) return std::nullopt;
  return std::move(prepared.rows);
}

Ptr<Texture> Texture::decode(std::string bytes, std::string_view path, std::string fileOnDisk) {
  Ptr<Texture> texture;
  if (const auto size = Image::measurePng(bytes)) {
    texture = std::shared_ptr<Texture>(new Texture(WithoutPixels{}, size->x, size->y));
    // Needed already here, as prepare() copies the path into its job; the line near the end serves
    // the other branch.
    texture->m_path = path;
    if (!fileOnDisk.empty()) {
      texture->m_encoded.fileOnDisk = std::move(fileOnDisk);
      if (arePreparedAside) texture->prepare(std::move(bytes));
      // A file on disk can be read again, so its bytes are not kept. This also makes the
      // moved-from string surely empty for the check below.
      bytes.clear();
    } else if (arePreparedAside) {
      // Passes a copy, because the texture keeps these bytes as its only source.
      texture->prepare(bytes);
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
  // Counts the full size at one layer of pixels, whether or not they are decoded or reduced. The
  // destructor takes off the same sum, so size and format must not change in between.
  memoryInUse += memorySize();
}

Texture::Texture(int32_t width, int32_t height, Format format)
    : Texture(WithoutPixels{}, width, height, format) {}

Texture::Texture(const Image& image) : Texture(image.width, image.height) {
  m_pixels = bytesOf(image);
  m_pixels.resize(memorySize(), 0);
}

Texture::~Texture() { memoryInUse -= memorySize(); }

size_t Texture::memorySize() const { return bytesPerPixel() * m_width * m_height; }

void Texture::set_gpuReduction(int32_t reduction) {
  // A power of two shares no bit with the number below it: 4 & 3 is 0, while 6 & 5 is 4 and fails.
  if (reduction < 1 || (reduction & (reduction - 1)) != 0) {
    fail("the texture \"{}\" cannot keep one pixel in {} on the GPU", name(), reduction);
  }
  // A 100 x 50 texture can keep one in 2, but 50 does not divide by 4, so a 4 becomes 1.
  if (m_width % reduction != 0 || m_height % reduction != 0) reduction = 1;
  if (reduction == m_gpuReduction) return;
  if (m_isTarget) fail("a render texture keeps all of its pixels");
  m_gpuReduction = reduction;
  // A worker that has not read the reduction yet will use the new one; rows made with the old one
  // are turned down when taken.
  if (m_preparation) m_preparation->reduction->store(reduction);
  m_object.reset();
}

Rect Texture::uvRect(Rect pixels) const {
  if (size().x == 0 || size().y == 0) return pixels;
  const Vec2 extent = pixels.size() / size();
  // Pixels count from the top and v from the bottom. In a 100 x 50 texture the rectangle at (10,
  // 5) of 20 x 10 ends at row 15, so it gives u 0.1, v 1 - 15 / 50 = 0.7 and an extent of 0.2 x
  // 0.2.
  return {pixels.x / size().x, 1 - pixels.max().y / size().y, extent.x, extent.y};
}

// The pixels themselves, not those made for the GPU, which may be reduced and are premultiplied:
// decoded here when they are asked for, even while a worker prepares the rows.
PixelBytes& Texture::loadedPixels() const {
  if (m_isTarget) fail("the pixels of a render texture are on the GPU only");
  if (m_pixels.empty() && !m_encoded.empty()) {
    if (m_encoded.fileOnDisk.empty()) {
      m_pixels = Image::decodeRgba(m_encoded.bytes, m_path);
    } else {
      m_pixels = Image::decodeRgba(readFile(m_encoded.fileOnDisk), m_path);
    }
  }
  // Gives a texture that was made without a picture its zeroed pixels on first use. It has to
  // follow the check for empty pixels, which would otherwise never decode.
  m_pixels.resize(memorySize(), 0);
  return m_pixels;
}

Color Texture::pixel(int32_t x, int32_t y) const {
  // Coordinates outside the texture read the nearest edge pixel.
  const size_t index = clampTo(y, 0, m_height - 1) * m_width + clampTo(x, 0, m_width - 1);
  const uint8_t* bytes = &loadedPixels()[index * bytesPerPixel()];
  if (m_format == Format::Alpha) return toColor({255, 255, 255, bytes[0]});
  return toColor({bytes[0], bytes[1], bytes[2], bytes[3]});
}

void Texture::setPixel(int32_t x, int32_t y, Color color) {
  const Color32 value = toColor32(color);
  const std::array<uint8_t, 4> bytes{value.r, value.g, value.b, value.a};
  // Four bytes take the whole colour; an alpha texture takes just the last byte, which is the
  // alpha.
  setPixels(x, y, 1, 1, std::span(bytes).last(bytesPerPixel()));
}

void Texture::setPixels(int32_t x, int32_t y, int32_t width, int32_t height,
                        std::span<const uint8_t> rows) {
  if (width <= 0 || height <= 0) return;
  const size_t rowSize = width * bytesPerPixel();
  // Subtracts instead of adding, as x + width could overflow for a huge width.
  if (x < 0 || y < 0 || width > m_width - x || height > m_height - y ||
      rows.size() < rowSize * height) {
    fail("{} x {} pixels at {}, {} do not fit the texture \"{}\"", width, height, x, y, name());
  }
  // Must come before the encoded form is cleared, or the pixels around the written ones would be
  // lost.
  PixelBytes& pixels = loadedPixels();
  m_encoded.clear();
  dropPreparation();
  for (int32_t row = 0; row < height; ++row) {
    const size_t start = (static_cast<size_t>(y + row) * m_width + x) * bytesPerPixel();
    std::memcpy(&pixels[start], &rows[row * rowSize], rowSize);
  }
  // One range covers all the changed rows: 2 to 5 and then 8 to 10 become 2 to 10. Top not below
  // bottom means that nothing was stale, so the range starts at y.
  m_staleTop = m_staleTop < m_staleBottom ? std::min(m_staleTop, y) : y;
  m_staleBottom = std::max(m_staleBottom, y + height);
}

void Texture::fill(Color color) {
  setPixels(0, 0, m_width, m_height,
            m_format == Format::Alpha ? PixelBytes(memorySize(), toColor32(color).a)
                                      : bytesOf(Image::filled(m_width, m_height, color)));
}

RenderTexture::RenderTexture(int32_t width, int32_t height, bool hasDepth)
    : Texture(WithoutPixels{}, width, height), m_hasDepth(hasDepth) {
  // From here on loadedPixels() fails, and so does a change of the reduction.
  m_isTarget = true;
}

// Lets go of the GPU object but not of the size, so totalMemory() counts the texture until it is
// destroyed.
void RenderTexture::release() {
  m_object.reset();
  m_isCreated = false;
}

}  // namespace engine
