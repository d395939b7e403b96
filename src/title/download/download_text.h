#pragma once

#include "shared/text/str_table.h"

// "Downloading 37%", for a progress from 0 to 1.
inline std::string downloadProgressText(float progress) {
  using Texts = StaticStrTable;
  return Texts::format(Texts::DOWNLOAD, 0, 0) +
         Texts::format(Texts::DOWNLOAD, 0, 1, truncateToInt(progress * 100));
}
