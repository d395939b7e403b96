// The codec library: the engine's decoders over FFmpeg, in a library of their own.

#include "engine/media/codec_library.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace engine {
namespace {

constexpr int kReadBufferBytes = 32 * 1024;
constexpr int kMaxPictureSide = 4096;
// About a quarter of an hour. A small file can claim any length.
constexpr size_t kMaxSamples = 80'000'000;
// Downloaded files never reach the library's other parsers, some of which open further files.
constexpr char kFormats[] = "ogg,flac,wav,matroska";

// Fits FFmpeg's free functions, which take the address of a pointer and null it, to `unique_ptr`.
// What they null here is the local copy.
template <auto Free>
struct FreeByAddress {
  template <class T>
  void operator()(T* object) const {
    Free(&object);
  }
};
template <class T, auto Free>
using Owned = std::unique_ptr<T, FreeByAddress<Free>>;

// Freeing the context does not free its buffer. The buffer is reached through the context because
// FFmpeg may have replaced the one it was given.
void freeInput(AVIOContext** input) {
  av_freep(&(*input)->buffer);
  avio_context_free(input);
}

// The frames of one stream of a file in memory.
class FrameReader {
 public:
  FrameReader(std::string_view bytes, std::string_view name, AVMediaType type)
      : m_bytes(bytes), m_name(name) {
    // The log level is global to FFmpeg, so a static sets it once, on the first reader.
    [[maybe_unused]] static const bool kQuiet = (av_log_set_level(AV_LOG_QUIET), true);
    openFile();
    // Takes the first stream of the wanted type; `hasStream` ends the loop as soon as the index is
    // set.
    for (int index = 0; index < int(m_file->nb_streams) && !hasStream(); ++index) {
      if (m_file->streams[index]->codecpar->codec_type == type) m_index = index;
    }
    if (hasStream()) openCodec();
  }

  bool hasStream() const { return m_index >= 0; }
  const AVStream& stream() const { return *m_file->streams[m_index]; }

  // False at the end of the stream.
  bool read(AVFrame& frame) {
    // Asks the decoder before feeding it, since one packet can hold several frames. `EAGAIN` means
    // that it needs more input; an error other than the end of the stream throws.
    int result = avcodec_receive_frame(m_codec.get(), &frame);
    while (result == AVERROR(EAGAIN)) {
      sendPacket();
      result = avcodec_receive_frame(m_codec.get(), &frame);
    }
    return result != AVERROR_EOF && check(result) == 0;
  }

  int check(int result) const {
    if (result >= 0) return result;
    char reason[AV_ERROR_MAX_STRING_SIZE];
    av_strerror(result, reason, sizeof(reason));
    fail("{}: {}", m_name, reason);
  }

 private:
  // FFmpeg calls this to fill its buffer. The end must be reported as `AVERROR_EOF` and not as 0,
  // and `copy` shortens the last piece to what is left.
  static int readBytes(void* self, uint8_t* into, int size) {
    auto& reader = *static_cast<FrameReader*>(self);
    if (reader.m_position >= reader.m_bytes.size()) return AVERROR_EOF;
    const size_t count =
        reader.m_bytes.copy(reinterpret_cast<char*>(into), size, reader.m_position);
    reader.m_position += count;
    return static_cast<int>(count);
  }

  void openFile() {
    // The buffer has to come from `av_malloc`, as FFmpeg may free or replace it. The context keeps
    // `this`, so the reader must stay at its address. There is no seek callback: the bytes are
    // read from front to back.
    auto* buffer = static_cast<uint8_t*>(av_malloc(kReadBufferBytes));
    m_input.reset(
        avio_alloc_context(buffer, kReadBufferBytes, 0, this, &readBytes, nullptr, nullptr));
    AVFormatContext* file = avformat_alloc_context();
    file->pb = m_input.get();
    file->format_whitelist = av_strdup(kFormats);
    // On failure this call frees the context itself, so `m_file` takes ownership only after it
    // succeeds.
    check(avformat_open_input(&file, nullptr, nullptr, nullptr));
    m_file.reset(file);
  }

  void openCodec() {
    const AVCodec* codec = avcodec_find_decoder(stream().codecpar->codec_id);
    if (!codec) check(AVERROR_DECODER_NOT_FOUND);
    m_codec.reset(avcodec_alloc_context3(codec));
    check(avcodec_parameters_to_context(m_codec.get(), stream().codecpar));
    // Limits the area, not each side: 5000 by 3000 is 15,000,000 pixels, under the limit of
    // 16,777,216, and passes. It must be set before the codec opens.
    m_codec->max_pixels = kMaxPictureSide * kMaxPictureSide;
    check(avcodec_open2(m_codec.get(), codec, nullptr));
  }

  void sendPacket() {
    int result = 0;
    do {
      // The packet is reused, so its old data is released before each read. Packets of other
      // streams are skipped.
      av_packet_unref(m_packet.get());
      result = av_read_frame(m_file.get(), m_packet.get());
    } while (result >= 0 && m_packet->stream_index != m_index);
    if (result != AVERROR_EOF) check(result);
    // A null packet tells the decoder that the input is over; it then gives the frames it still
    // holds, and after them the end of the stream.
    check(avcodec_send_packet(m_codec.get(), result == AVERROR_EOF ? nullptr : m_packet.get()));
  }

  // Only a view: the file's bytes must outlive the reader.
  std::string_view m_bytes;
  size_t m_position = 0;
  std::string m_name;
  // Declared before the file, which reads through it, so that it is destroyed after the file.
  Owned<AVIOContext, freeInput> m_input;
  Owned<AVFormatContext, avformat_close_input> m_file;
  Owned<AVCodecContext, avcodec_free_context> m_codec;
  Owned<AVPacket, av_packet_free> m_packet{av_packet_alloc()};
  int m_index = -1;
};

using Frame = Owned<AVFrame, av_frame_free>;

Wave readWave(std::string_view bytes, std::string_view name) {
  FrameReader reader(bytes, name, AVMEDIA_TYPE_AUDIO);
  if (!reader.hasStream()) return {};

  Wave wave;
  const Owned<SwrContext, swr_free> converter(swr_alloc());
  const Frame frame(av_frame_alloc()), stereo(av_frame_alloc());
  while (reader.read(*frame)) {
    // The first frame's rate becomes that of the whole wave.
    if (wave.sampleRate == 0) wave.sampleRate = frame->sample_rate;
    // Some files give only a number of channels. The converter needs to know which they are, so
    // the usual layout for that number is assumed.
    if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
      av_channel_layout_default(&frame->ch_layout, frame->ch_layout.nb_channels);
    }
    // Releasing the frame also clears its fields, so layout, format and rate are set anew each
    // time. With no buffer in it, the converter allocates one of the right size.
    av_frame_unref(stereo.get());
    av_channel_layout_default(&stereo->ch_layout, Wave::kChannels);
    stereo->format = AV_SAMPLE_FMT_S16;
    stereo->sample_rate = wave.sampleRate;
    // The converter sets itself up from the first pair of frames; a later change of input format
    // is an error.
    reader.check(swr_convert_frame(converter.get(), stereo.get(), frame.get()));

    const auto* first = reinterpret_cast<const int16_t*>(stereo->data[0]);
    // `nb_samples` counts per channel: 1024 of them are 2048 values, left and right interleaved.
    wave.samples.insert(wave.samples.end(), first, first + stereo->nb_samples * Wave::kChannels);
    if (wave.samples.size() > kMaxSamples) fail("{}: the sound is too long", name);
  }
  return wave;
}

}  // namespace

// Keeps one picture decoded ahead of the current one, as only the next one's time tells when the
// current one is over.
struct VideoStream {
  VideoStream(std::string_view bytes, std::string_view name)
      : reader(bytes, name, AVMEDIA_TYPE_VIDEO) {
    if (!reader.hasStream() || !reader.read(*current)) {
      fail("{}: the movie has no picture", name);
    }
    // The first picture fixes the output size, and later ones are scaled to it. Each side is
    // limited by itself, so 5000 by 3000 becomes 4096 by 3000.
    width = std::min(current->width, kMaxPictureSide);
    height = std::min(current->height, kMaxPictureSide);
    hasNext = reader.read(*next);
  }
  ~VideoStream() { sws_freeContext(scaler); }

  double timeOf(const AVFrame& frame) const {
    const int64_t stamp = frame.best_effort_timestamp;
    // Stamps count in units of the stream's time base: 90 at 1/1000 is 0.09 seconds. A picture
    // without one counts as time 0.
    return stamp == AV_NOPTS_VALUE ? 0 : double(stamp) * av_q2d(reader.stream().time_base);
  }

  bool advanceTo(double seconds) {
    // With pictures at 0, 0.04 and 0.08, asking for 0.05 moves to the second. At the last one the
    // interval is 0.04, so the movie is over after 0.12. Pictures passed over are decoded but not
    // converted.
    while (hasNext && timeOf(*next) <= seconds) {
      interval = timeOf(*next) - timeOf(*current);
      std::swap(current, next);
      isTaken = false;
      hasNext = reader.read(*next);
    }
    return hasNext || seconds <= timeOf(*current) + interval;
  }

  std::span<const uint8_t> takePicture() {
    // Each picture is converted at most once. The span points into `pixels`, so it holds until the
    // next picture is taken or the stream is closed.
    if (std::exchange(isTaken, true)) return {};

    const AVFrame& frame = *current;
    // Reuses the scaler while size and format stay the same, and otherwise frees it and makes
    // another; the result must therefore replace the old pointer.
    scaler =
        sws_getCachedContext(scaler, frame.width, frame.height, AVPixelFormat(frame.format), width,
                             height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler) reader.check(AVERROR_INVALIDDATA);

    // The scaler writes whole vectors, and so past the end of the last row.
    const int stride[4] = {width * 4};
    const size_t size = size_t(stride[0]) * height;
    pixels.resize(size + AV_INPUT_BUFFER_PADDING_SIZE);
    uint8_t* const planes[4] = {pixels.data()};
    sws_scale(scaler, frame.data, frame.linesize, 0, frame.height, planes, stride);
    return {pixels.data(), size};
  }

  FrameReader reader;
  Frame current{av_frame_alloc()};
  Frame next{av_frame_alloc()};
  bool hasNext = false;
  bool isTaken = false;
  // How long the picture before the current one lasted; the last one is given as long.
  double interval = 0;
  int32_t width = 0;
  int32_t height = 0;
  SwsContext* scaler = nullptr;
  std::vector<uint8_t> pixels;
};

}  // namespace engine

extern "C" __attribute__((visibility("default"))) const engine::CodecLibrary*
dravel_codec_library() {
  using engine::VideoStream;
  // Static, so the returned pointer stays valid while the library is loaded.
  static const engine::CodecLibrary library{
      .decodeWave = &engine::readWave,
      .openVideo = [](std::string_view bytes,
                      std::string_view name) { return new VideoStream(bytes, name); },
      .closeVideo = [](VideoStream* stream) { delete stream; },
      .videoSize =
          [](const VideoStream& stream) { return glm::ivec2(stream.width, stream.height); },
      .advanceTo = [](VideoStream& stream, double seconds) { return stream.advanceTo(seconds); },
      .takePicture = [](VideoStream& stream) { return stream.takePicture(); },
  };
  return &library;
}
