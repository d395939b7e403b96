#pragma once

#include "engine/prelude.h"

// The folder of the packer's catalog and bundles, with its closing "/".
std::string localPatchFolder();

// Starts the file loader, and installs everything that the packer made straight from the disk, as a
// finished update would: for the gallery, the developer scenes, and tests that are not about
// downloads. The files are linked, not copied, so it is quick.
void installLocalContent();
