#pragma once

#include "packer/xml.h"

namespace packer {

// The binary effect file for an <Effect> element. docs/effects.md describes what it may hold.
std::string encodeEffect(Node effect);

}  // namespace packer
