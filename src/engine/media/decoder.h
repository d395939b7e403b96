#pragma once

#include "engine/core/error.h"
#include "engine/core/math.h"

// Sound and movie files, through FFmpeg. A damaged file throws an error that names it.
namespace engine {

// The codec library's state of one movie.
struct VideoStream;

struct Wave {
  static constexpr int32_t kChannels = 2;

  int32_t sampleRate = 0;
  // Left and right in turn.
  std::vector<int16_t> samples;

  double seconds() const {
    return sampleRate ? double(samples.size()) / kChannels / sampleRate : 0;
  }
};

// The whole of a file's sound; empty when it has none. May be called on any thread.
Wave decodeWave(std::string_view bytes, std::string_view name);

// The pictures of a movie, in order. The bytes must outlive it.
class VideoDecoder {
 public:
  VideoDecoder(std::string_view bytes, std::string_view name);

  int32_t width() const;
  int32_t height() const;

  // Moves on to the picture that is due at that time. False when the movie is over by then.
  bool advanceTo(double seconds);
  // The current picture as RGBA rows from the top; empty when it has been taken before.
  std::span<const uint8_t> takePicture();

 private:
  struct Close {
    void operator()(VideoStream* stream) const;
  };
  std::unique_ptr<VideoStream, Close> m_stream;
};

}  // namespace engine
