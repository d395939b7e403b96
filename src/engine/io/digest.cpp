/*
 * Computes checksums and digests and turns bytes into text and back, on top of zlib and OpenSSL.
 * The functions keep no state between calls; the two casts at the top bridge the strings used here
 * and the unsigned bytes that the libraries take.
 */
#include "engine/io/digest.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <zlib.h>

#include "engine/io/files.h"

namespace engine {
namespace {

const unsigned char* unsignedBytes(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.data());
}

unsigned char* writableBytes(std::string& bytes) {
  return reinterpret_cast<unsigned char*>(bytes.data());
}

}  // namespace

uint32_t crc32Of(std::string_view bytes, uint32_t previous) {
  // zlib answers a null buffer with 0, and an empty view may have one; `previous` would be lost.
  if (bytes.empty()) return previous;
  return static_cast<uint32_t>(crc32_z(previous, unsignedBytes(bytes), bytes.size()));
}

uint32_t crc32OfFile(const std::string& path) {
  uint32_t crc = 0;
  readFileInPieces(path, [&](std::string_view piece) { crc = crc32Of(piece, crc); });
  return crc;
}

std::string sha1Of(std::string_view bytes) {
  std::string digest(SHA_DIGEST_LENGTH, '\0');
  SHA1(unsignedBytes(bytes), bytes.size(), writableBytes(digest));
  return digest;
}

std::string toHex(std::string_view bytes) {
  return fmt::format("{:02x}", fmt::join(std::span(unsignedBytes(bytes), bytes.size()), ""));
}

std::string toBase64(std::string_view bytes) {
  // Every three bytes or part of them take four digits, and the encoder adds a closing null. Four
  // bytes need (4 + 2) / 3 * 4 + 1 = 9 places; the encoder returns 8, and the resize cuts the null
  // off.
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  const int size = static_cast<int>(bytes.size());
  text.resize(EVP_EncodeBlock(writableBytes(text), unsignedBytes(bytes), size));
  return text;
}

std::optional<std::string> fromBase64(std::string_view text) {
  // The value of each digit; spaces are skipped, and "=" may only end the text.
  static constexpr std::array<int8_t, 256> kValues = [] {
    std::array<int8_t, 256> values{};
    values.fill(-1);
    constexpr std::string_view kDigits =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (size_t i = 0; i < kDigits.size(); ++i)
      values[static_cast<uint8_t>(kDigits[i])] = int8_t(i);
    for (const char space : {' ', '\t', '\r', '\n'}) values[static_cast<uint8_t>(space)] = -2;
    values['='] = -3;
    return values;
  }();
  // An upper bound, as three bytes are written for four characters read; the end of the function
  // cuts it to size.
  std::string bytes(text.size() / 4 * 3, '\0');
  size_t filled = 0;
  uint32_t bits = 0;
  size_t digits = 0;
  size_t padding = 0;
  const auto valueAt = [&](size_t i) { return kValues[static_cast<uint8_t>(text[i])]; };
  size_t at = 0;
  // Whole groups of four digits, the most of a text, go at once.
  for (; at + 4 <= text.size(); at += 4) {
    const int8_t a = valueAt(at), b = valueAt(at + 1), c = valueAt(at + 2), d = valueAt(at + 3);
    // A negative value keeps its sign bit through the "or", so one test finds a space, a "=" or a
    // foreign character among the four. The slower loop below then takes over from this group.
    if ((a | b | c | d) < 0) break;
    // "TWFu" has the values 19, 22, 5 and 46, which join to 0x4D616E, the bytes of "Man".
    const uint32_t group = uint32_t(a) << 18 | uint32_t(b) << 12 | uint32_t(c) << 6 | uint32_t(d);
    bytes[filled++] = static_cast<char>(group >> 16);
    bytes[filled++] = static_cast<char>(group >> 8);
    bytes[filled++] = static_cast<char>(group);
  }
  digits = at;
  for (const char c : text.substr(at)) {
    const int8_t value = kValues[static_cast<uint8_t>(c)];
    if (value == -2) continue;
    // Once a "=" has been seen, only more padding or white space may follow.
    if (value == -1 || (value >= 0 && padding > 0)) return std::nullopt;
    if (value == -3 && ++padding > 2) return std::nullopt;
    // Padding shifts in zero bits and counts as a digit, so that the last group fills up like the
    // others.
    bits = bits << 6 | (value >= 0 ? uint32_t(value) : 0);
    if (++digits % 4 != 0) continue;
    bytes[filled++] = static_cast<char>(bits >> 16);
    bytes[filled++] = static_cast<char>(bits >> 8);
    bytes[filled++] = static_cast<char>(bits);
    bits = 0;
  }
  if (digits % 4 != 0) return std::nullopt;
  // "TQ==" decodes to "M" and two zero bytes; its padding of 2 takes those off again.
  bytes.resize(filled - padding);
  return bytes;
}

std::string secureRandomBytes(size_t count) {
  std::string bytes(count, '\0');
  if (RAND_bytes(writableBytes(bytes), static_cast<int>(count)) != 1) {
    fail("The system gave no random numbers");
  }
  return bytes;
}

}  // namespace engine
