#pragma once

#include "packer/media/synth.h"

namespace packer {

struct Note {
  // In seconds.
  double start = 0;
  double length = 0;
  // In semitones; 69 is the A of 440 Hz.
  float pitch = 0;
  // How far the pitch slides while it lasts.
  float glide = 0;
  float gain = 1;
  // From -1, left, to 1.
  float pan = 0;
};

// Sine partials and a band of noise under one envelope. Times are in seconds.
struct Instrument {
  static Instrument read(Node node);
  // Adds the note to the sound, which grows as needed.
  void play(const Note& note, Sound& sound) const;

  std::vector<float> partials;
  // The partials' multiples of the pitch; those left out are harmonics.
  std::vector<float> ratios;
  float attack = 0;
  float release = 0;
  // Per second. Each higher partial dies away faster by `damping`.
  float decay = 0;
  float damping = 0;
  // These three are in semitones. A note starts off its pitch by `bend`, as a drum does.
  float vibrato = 0;
  float chorus = 0;
  float bend = 0;
  float noise = 0;
  // The band's centre, as a multiple of the pitch.
  float noiseBand = 1;
};

inline float hertzOf(float pitch) { return 440 * std::exp2((pitch - 69) / 12); }

}  // namespace packer
