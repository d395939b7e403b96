/*
 * Encodes sounds and films through FFmpeg into a file held in memory, returned as a string. Writer
 * owns the container, the codecs and one frame and packet that its tracks share. Tracks must be
 * added before the header is written by begin. Each track is then written in turn and ended with a
 * null frame, and finish closes the file.
 */
#include "packer/media/encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace packer {
namespace {

constexpr int kVorbisQuality = 3;
// Smaller is better.
constexpr int kPictureQuantiser = 2;

void check(int result) {
  if (result >= 0) return;
  char reason[AV_ERROR_MAX_STRING_SIZE];
  av_strerror(result, reason, sizeof(reason));
  fail("encoding failed: {}", reason);
}

// A file in memory. Add its tracks, `begin`, write to them, and `finish`.
class Writer {
 public:
  struct Track {
    AVCodecContext* codec;
    AVStream* stream;
  };

  explicit Writer(const char* format) {
    // The log level belongs to the whole process, so a static initialiser sets it once, with the
    // first Writer.
    [[maybe_unused]] static const bool kQuiet = (av_log_set_level(AV_LOG_ERROR), true);
    check(avformat_alloc_output_context2(&m_file, nullptr, format, nullptr));
    // Keeps volatile data such as library versions out of the file, so that equal input can give
    // equal bytes.
    m_file->flags |= AVFMT_FLAG_BITEXACT;
    check(avio_open_dyn_buf(&m_file->pb));
  }
  Writer(const Writer&) = delete;

  ~Writer() {
    for (Track& track : m_tracks) avcodec_free_context(&track.codec);
    uint8_t* bytes = nullptr;
    // Freeing the format context does not free its memory buffer, so the buffer is closed and
    // released first.
    avio_close_dyn_buf(m_file->pb, &bytes);
    av_free(bytes);
    avformat_free_context(m_file);
    av_frame_free(&m_frame);
    av_packet_free(&m_packet);
  }

  Track addTrack(const char* codecName, const std::function<void(AVCodecContext&)>& configure) {
    const AVCodec* codec = avcodec_find_encoder_by_name(codecName);
    if (!codec) fail("FFmpeg has no {} encoder", codecName);
    // The returned Track is a copy of two pointers, so it stays valid when m_tracks grows, but not
    // beyond the Writer's life.
    const Track track = m_tracks.emplace_back(
        Track{avcodec_alloc_context3(codec), avformat_new_stream(m_file, nullptr)});
    track.codec->flags = AV_CODEC_FLAG_BITEXACT | AV_CODEC_FLAG_GLOBAL_HEADER;
    // Settings must be in place before the codec is opened. The flags are set just above, so
    // configure has to add to them and not assign.
    configure(*track.codec);
    check(avcodec_open2(track.codec, codec, nullptr));
    // Must follow the opening, which is when the encoder produces the global header that the
    // stream needs.
    check(avcodec_parameters_from_context(track.stream->codecpar, track.codec));
    return track;
  }

  void begin() { check(avformat_write_header(m_file, nullptr)); }

  // An empty frame for the track, to fill and `write`.
  AVFrame& newFrame(const Track& track, int64_t position, int samples = 0) {
    // There is a single frame, so it must be filled and written before the next call. Fresh
    // buffers are taken each time, because the encoder may still hold the old ones.
    av_frame_unref(m_frame);
    m_frame->format = samples ? int(track.codec->sample_fmt) : int(track.codec->pix_fmt);
    m_frame->width = track.codec->width;
    m_frame->height = track.codec->height;
    m_frame->quality = track.codec->global_quality;
    m_frame->ch_layout = track.codec->ch_layout;
    m_frame->nb_samples = samples;
    m_frame->pts = position;
    check(av_frame_get_buffer(m_frame, 0));
    return *m_frame;
  }

  // Without a frame, ends the track.
  void write(const Track& track, const AVFrame* frame) {
    check(avcodec_send_frame(track.codec, frame));
    // One frame may yield no packet or several. The loop ends when the encoder wants more input
    // or, after a null frame, has been drained.
    while (avcodec_receive_packet(track.codec, m_packet) == 0) {
      // The muxer may choose its own time base. Matroska counts milliseconds, so picture 12 at 24
      // a second becomes 500.
      av_packet_rescale_ts(m_packet, track.codec->time_base, track.stream->time_base);
      m_packet->stream_index = track.stream->index;
      // This call takes over the packet's data and leaves m_packet blank for the next round. It
      // also queues packets by time, which lets tracks be written one after another.
      check(av_interleaved_write_frame(m_file, m_packet));
    }
  }

  std::string finish() {
    check(av_write_trailer(m_file));
    uint8_t* bytes = nullptr;
    // The buffer still belongs to the file's context and is copied into the string here, so the
    // destructor can release it as usual.
    const int size = avio_get_dyn_buf(m_file->pb, &bytes);
    return {reinterpret_cast<const char*>(bytes), size_t(size)};
  }

 private:
  AVFormatContext* m_file = nullptr;
  std::vector<Track> m_tracks;
  AVFrame* m_frame = av_frame_alloc();
  AVPacket* m_packet = av_packet_alloc();
};

Writer::Track addSoundTrack(Writer& writer, bool lossless) {
  return writer.addTrack(lossless ? "flac" : "libvorbis", [&](AVCodecContext& codec) {
    av_channel_layout_default(&codec.ch_layout, 2);
    codec.sample_fmt = lossless ? AV_SAMPLE_FMT_S16 : AV_SAMPLE_FMT_FLTP;
    codec.sample_rate = Sound::kRate;
    codec.time_base = {1, Sound::kRate};
    codec.flags |= AV_CODEC_FLAG_QSCALE;
    codec.global_quality = kVorbisQuality * FF_QP2LAMBDA;
  });
}

void writeSound(Writer& writer, const Writer::Track& track, const Sound& sound) {
  // The encoder sets frame_size when opened, and the last block may be shorter: 10000 frames in
  // blocks of 4096 go out as 4096, 4096 and 1808.
  for (size_t first = 0; first < sound.frames.size(); first += track.codec->frame_size) {
    const int count = int(std::min<size_t>(track.codec->frame_size, sound.frames.size() - first));
    AVFrame& frame = writer.newFrame(track, int64_t(first), count);
    for (int i = 0; i < count * 2; ++i) {
      // Counting runs over both sides, so i = 5 is the right side of frame 2: element 5 of the
      // interleaved data, or element 2 of the second plane. Without the clamp, loud samples would
      // overflow the 16-bit conversion.
      const float sample = std::clamp(sound.frames[first + i / 2][i % 2], -1.0f, 1.0f);
      if (frame.format == AV_SAMPLE_FMT_S16) {
        reinterpret_cast<int16_t*>(frame.data[0])[i] = int16_t(sample * INT16_MAX);
      } else {
        reinterpret_cast<float*>(frame.data[i % 2])[i / 2] = sample;
      }
    }
    writer.write(track, &frame);
  }
  writer.write(track, nullptr);
}

void writePictures(Writer& writer, const Writer::Track& track, const Film& film) {
  const std::unique_ptr<SwsContext, decltype(&sws_freeContext)> converter(
      sws_getContext(Film::kWidth, Film::kHeight, AV_PIX_FMT_BGRA, Film::kWidth, Film::kHeight,
                     AV_PIX_FMT_YUV420P, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr),
      &sws_freeContext);
  // A started picture counts as a whole one: 2.5 seconds give 60 pictures, 2.51 give 61.
  for (int index = 0; index < film.seconds * Film::kRate; ++index) {
    AVFrame& frame = writer.newFrame(track, index);
    const uint8_t* const planes[4] = {film.pictureAt(double(index) / Film::kRate)};
    const int strides[4] = {Film::kWidth * 4};
    sws_scale(converter.get(), planes, strides, 0, Film::kHeight, frame.data, frame.linesize);
    writer.write(track, &frame);
  }
  writer.write(track, nullptr);
}

}  // namespace

std::string encodeSound(const Sound& sound) {
  Writer writer(sound.loops ? "ogg" : "flac");
  const Writer::Track track = addSoundTrack(writer, !sound.loops);
  writer.begin();
  writeSound(writer, track, sound);
  return writer.finish();
}

std::string encodeMovie(const Film& film, const Sound& sound) {
  Writer writer("matroska");
  const Writer::Track pictures = writer.addTrack("mpeg4", [](AVCodecContext& codec) {
    codec.width = Film::kWidth;
    codec.height = Film::kHeight;
    codec.pix_fmt = AV_PIX_FMT_YUV420P;
    codec.time_base = {1, Film::kRate};
    codec.gop_size = Film::kRate * 2;
    codec.flags |= AV_CODEC_FLAG_QSCALE;
    codec.global_quality = kPictureQuantiser * FF_QP2LAMBDA;
  });
  std::optional<Writer::Track> soundTrack;
  // An empty sound leaves the movie without a sound track, instead of with one that has no
  // packets.
  if (!sound.frames.empty()) soundTrack = addSoundTrack(writer, false);
  writer.begin();
  if (soundTrack) writeSound(writer, *soundTrack, sound);
  writePictures(writer, pictures, film);
  return writer.finish();
}

}  // namespace packer
