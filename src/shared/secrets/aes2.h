#pragma once

#include "engine/prelude.h"

// The cipher of what the client keeps on the device: Rijndael with a 256-bit block (not AES), CBC,
// zero padding, Base64. One text always gives the same result, so it serves for setting names too.
class AES2 {
 public:
  static std::string EncryptRJ256(std::string_view text);
  // Drops every NUL. Throws when the text is not the Base64 form of whole blocks.
  static std::string DecryptRJ256(std::string_view text);

  // Both give the same texts. The processor's own instructions are used where it has them, and
  // the tables elsewhere.
  enum class Engine { Tables, Processor };

  // Key and IV are 32 bytes each.
  static std::string EncryptRJ256(std::string_view key, std::string_view iv, std::string_view text,
                                  Engine engine = Engine::Processor);
  static std::string DecryptRJ256(std::string_view key, std::string_view iv, std::string_view text,
                                  Engine engine = Engine::Processor);
};
