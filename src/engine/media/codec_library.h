#pragma once

#include "engine/media/decoder.h"

namespace engine {

// What the codec library offers the engine. It is loaded on first use, as FFmpeg and all that it
// brings would otherwise load with the program and delay its first frame.
struct CodecLibrary {
  static constexpr std::string_view kName = "dravel_codecs";
  // An `extern "C"` function of the library that gives its table.
  static constexpr const char* kEntry = "dravel_codec_library";

  Wave (*decodeWave)(std::string_view bytes, std::string_view name);

  // All throw an `Error` that names the file.
  VideoStream* (*openVideo)(std::string_view bytes, std::string_view name);
  void (*closeVideo)(VideoStream* stream);
  glm::ivec2 (*videoSize)(const VideoStream& stream);
  bool (*advanceTo)(VideoStream& stream, double seconds);
  std::span<const uint8_t> (*takePicture)(VideoStream& stream);
};

}  // namespace engine
