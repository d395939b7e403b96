#pragma once

#include "engine/core/standard.h"

namespace engine {

// The program's folders: absolute, and without a closing "/".
class Paths {
 public:
  // Where the executable lies.
  static std::string program();
  // What the packer wrote: "resources" and "served".
  static std::string content();

  // The player's data: "dravel" in the XDG data folder. Made when it is missing.
  static std::string data();
  // What may be lost at any time: "dravel" in the XDG cache folder. Made when it is missing.
  static std::string cache();
  // Puts the data here, and the cache below it. An empty text restores the XDG folders.
  static void setDataFolder(const std::string& folder);
};

}  // namespace engine
