#pragma once

#include "engine/core/standard.h"

namespace engine {

// The standard CRC-32. Give the result of the bytes so far as `previous` to go on from them.
uint32_t crc32Of(std::string_view bytes, uint32_t previous = 0);
// Throws `FileError`.
uint32_t crc32OfFile(const std::string& path);

// The 20 bytes of the digest.
std::string sha1Of(std::string_view bytes);

// Two lower-case digits a byte.
std::string toHex(std::string_view bytes);

std::string toBase64(std::string_view bytes);
// Skips white space. Nothing when the text is not Base64.
std::optional<std::string> fromBase64(std::string_view text);

// From the system's source of secure random numbers.
std::string secureRandomBytes(size_t count);

}  // namespace engine
