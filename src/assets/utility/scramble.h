#pragma once

#include "engine/core/standard.h"

namespace Utility {

// Hides the catalog, the version file and marked bundles from a casual look, by adding a repeating
// key to their bytes. The packer uses the inline part too.
class Scramble {
 public:
  // One of the secret settings.
  static std::string DEFAULT_KEY();

  // In place, `length` bytes from `start`. The key follows a byte's position in the whole data,
  // not in the range.
  static void Encode(std::string& data, size_t start, size_t length, std::string_view key) {
    shift(data, key, start, length, 1);
  }
  static void Decode(std::string& data, size_t start, size_t length, std::string_view key) {
    shift(data, key, start, length, -1);
  }
  // Each key in turn; decoding takes them last to first.
  static void Encode(std::string& data, size_t start, size_t length,
                     std::span<const std::string> keys);
  static void Decode(std::string& data, size_t start, size_t length,
                     std::span<const std::string> keys);
  // The whole data, or a range of it, with the default key.
  static void Encode(std::string& data) { Encode(data, DEFAULT_KEY()); }
  static void Decode(std::string& data) { Decode(data, DEFAULT_KEY()); }
  static void Encode(std::string& data, size_t start, size_t length) {
    Encode(data, start, length, DEFAULT_KEY());
  }
  static void Decode(std::string& data, size_t start, size_t length) {
    Decode(data, start, length, DEFAULT_KEY());
  }
  // The whole data with one key.
  static void Encode(std::string& data, std::string_view key) { Encode(data, 0, data.size(), key); }
  static void Decode(std::string& data, std::string_view key) { Decode(data, 0, data.size(), key); }

  // Rewrite a whole file with one key, with each key of a list in turn (none leave the file as it
  // was), or with the default key. False when it is missing or on any other failure.
  static bool Encode(const std::filesystem::path& path, std::string_view key);
  static bool Encode(const std::filesystem::path& path, std::span<const std::string> keys);
  static bool Encode(const std::filesystem::path& path);

 private:
  static void shift(std::string& data, std::string_view key, size_t start, size_t length,
                    int sign) {
    if (key.empty() || start >= data.size()) return;
    // The key repeated to a whole number of keys of some length, so that long runs of bytes take
    // their turns without a test at each byte.
    constexpr size_t kRun = 256;
    std::array<char, kRun + 64> pattern{};
    const size_t period = std::max(kRun / key.size(), size_t{1}) * key.size();
    if (period > pattern.size()) return shiftSlowly(data, key, start, length, sign);
    for (size_t i = 0; i < period; ++i) {
      pattern[i] = static_cast<char>(sign * key[i % key.size()]);
    }
    const std::span bytes(&data[start], std::min(length, data.size() - start));
    size_t turn = start % key.size();
    for (size_t done = 0; done < bytes.size();) {
      const size_t run = std::min(bytes.size() - done, period - turn);
      char* const out = &bytes[done];
      const char* const in = &pattern[turn];
      for (size_t i = 0; i < run; ++i) out[i] = static_cast<char>(out[i] + in[i]);
      done += run;
      turn = 0;
    }
  }

  static void shiftSlowly(std::string& data, std::string_view key, size_t start, size_t length,
                          int sign) {
    size_t turn = start % key.size();
    for (char& byte : std::span(&data[start], std::min(length, data.size() - start))) {
      byte = static_cast<char>(byte + sign * key[turn]);
      if (++turn == key.size()) turn = 0;
    }
  }
};

}  // namespace Utility
