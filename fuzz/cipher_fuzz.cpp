/*
 * Deciphers the raw input, where only an Error may come out, then checks that the input, mended to
 * UTF-8 and stripped of null bytes, survives enciphering and deciphering unchanged.
 */
#include "engine/core/text.h"
#include "fuzz_target.h"
#include "shared/secrets/aes2.h"

void fuzz(std::string_view input) {
  constexpr std::string_view kKey = "0123456789abcdefghijklmnopqrstuv";
  constexpr std::string_view kIv = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
  try {
    AES2::DecryptRJ256(kKey, kIv, input);
  } catch (const Error&) {
    // Refusing is the right answer to most inputs.
  }

  std::string text = repairUtf8(input);
  std::erase(text, '\0');
  const std::string enciphered = AES2::EncryptRJ256(kKey, kIv, text);
  require(AES2::DecryptRJ256(kKey, kIv, enciphered) == text, "deciphering undoes enciphering");
}
