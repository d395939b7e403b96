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
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
  const int size = static_cast<int>(bytes.size());
  text.resize(EVP_EncodeBlock(writableBytes(text), unsignedBytes(bytes), size));
  return text;
}

std::optional<std::string> fromBase64(std::string_view text) {
  std::string digits(text);
  std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });

  // The library skips some foreign characters, and reads "=" anywhere as zero bits.
  const auto isDigit = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
  };
  const std::string_view padding(std::to_address(std::ranges::find_if_not(digits, isDigit)),
                                 std::to_address(digits.end()));
  if (digits.size() % 4 != 0 || !std::string_view("==").starts_with(padding)) return std::nullopt;

  std::string bytes(digits.size() / 4 * 3, '\0');
  const int size = static_cast<int>(digits.size());
  if (EVP_DecodeBlock(writableBytes(bytes), unsignedBytes(digits), size) < 0) return std::nullopt;
  bytes.resize(bytes.size() - padding.size());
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
