#pragma once

#include "packer/xml.h"

namespace packer {

struct Sound {
  static constexpr int kRate = 32000;

  double seconds() const { return double(frames.size()) / kRate; }

  // Left and right, from -1 to 1.
  std::vector<glm::vec2> frames;
  bool loops = false;
};

// Plays a <cue> on the <instrument>s that its document declares. See docs/sound.md.
Sound synthesise(Node cue);

}  // namespace packer
