#pragma once

#include "packer/xml.h"

namespace packer {

// Draws the <layer>s of a <movie> and plays its <cue>, into a movie file. See docs/sound.md.
std::string shootMovie(Job& job, Node movie);

}  // namespace packer
