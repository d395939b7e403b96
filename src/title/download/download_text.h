#pragma once

#include "platform/browser/fs.h"
#include "shared/text/str_table.h"

// "Downloading 37%", for a progress from 0 to 1.
inline std::string downloadProgressText(float progress) {
  using Texts = StaticStrTable;
  return Texts::format(Texts::DOWNLOAD, 0, 0) +
         Texts::format(Texts::DOWNLOAD, 0, 1, truncateToInt(progress * 100));
}

// "Saving..", while the stored files are written through to lasting storage.
inline std::string syncProgressText() {
  return FS::GetProcessText(StaticStrTable::format(StaticStrTable::DOWNLOAD, 3, 0));
}
