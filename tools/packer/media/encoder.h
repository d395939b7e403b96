#pragma once

#include "packer/media/synth.h"

namespace packer {

struct Film {
  static constexpr int kWidth = 848;
  static constexpr int kHeight = 480;
  static constexpr int kRate = 24;

  double seconds = 0;
  // The picture at a time: rows from the top, of blue, green, red and an unused byte.
  std::function<const uint8_t*(double time)> pictureAt;
};

// Music becomes Ogg Vorbis; anything else FLAC, which is much quicker to start.
std::string encodeSound(const Sound& sound);
// MPEG-4 and Vorbis in Matroska. The sound may be empty.
std::string encodeMovie(const Film& film, const Sound& sound);

}  // namespace packer
