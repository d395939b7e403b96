#pragma once

#include "engine/prelude.h"

// The cipher of what the client keeps on the device: Rijndael with a 256-bit block (not AES), CBC,
// zero padding, Base64. One text always gives the same result, so it serves for setting names too.
class AES2 {
 public:
  static std::string EncryptRJ256(std::string_view text);
  // Drops every NUL. Throws when the text is not the Base64 form of whole blocks.
  static std::string DecryptRJ256(std::string_view text);

  // Key and IV are 32 bytes each.
  static std::string EncryptRJ256(std::string_view key, std::string_view iv, std::string_view text);
  static std::string DecryptRJ256(std::string_view key, std::string_view iv, std::string_view text);
};
