#pragma once

#include "engine/prelude.h"

// The fixed secrets of the built-in file "settings/secrets.cfg", read at the first use. The server
// holds the same hash constants, and stored data is readable only with the same cipher values.
struct Secrets {
  std::string cipher_key;
  std::string cipher_iv;
  std::string login_hash_constant;
  std::string crash_report_salt;
  std::string gacha_hash_suffix;
  std::string item_gacha_hash_suffix;
  std::string scramble_key;
  FIELDS(cipher_key, cipher_iv, login_hash_constant, crash_report_salt, gacha_hash_suffix,
         item_gacha_hash_suffix, scramble_key);

  // Throws when the file, or one of its values, is missing. Any thread may call it.
  static const Secrets& get();
  // The Base64 form of the SHA-1 digest of the text followed by the secret.
  static std::string hash(std::string_view text, std::string_view secret);
};
