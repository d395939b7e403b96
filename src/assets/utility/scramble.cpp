/*
 * Scrambles whole files with the byte shift from the header: a file is read, encoded in memory and
 * written back to the same path. A missing file and a FileError both give false. The list
 * overloads run one key after another over the same bytes.
 */
#include "assets/utility/scramble.h"

#include "engine/io/files.h"
#include "shared/secrets/secrets.h"

namespace Utility {

std::string Scramble::DEFAULT_KEY() { return Secrets::get().scramble_key; }

void Scramble::Encode(std::string& data, size_t start, size_t length,
                      std::span<const std::string> keys) {
  for (const std::string& key : keys) Encode(data, start, length, key);
}

void Scramble::Decode(std::string& data, size_t start, size_t length,
                      std::span<const std::string> keys) {
  // Last to first, which undoes `Encode` with the same keys.
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) Decode(data, start, length, *key);
}

bool Scramble::Encode(const std::filesystem::path& path, std::string_view key) {
  if (!fileExists(path.string())) return false;
  try {
    std::string data = readFile(path.string());
    Encode(data, key);
    writeFile(path.string(), data);
    return true;
  } catch (const FileError&) {
    return false;
  }
}

// Each key is a separate read and rewrite, so two keys write the file twice, and all_of stops at
// the first failure.
bool Scramble::Encode(const std::filesystem::path& path, std::span<const std::string> keys) {
  if (keys.empty()) return fileExists(path.string());
  return std::ranges::all_of(keys, [&](const std::string& key) { return Encode(path, key); });
}

bool Scramble::Encode(const std::filesystem::path& path) { return Encode(path, DEFAULT_KEY()); }

}  // namespace Utility
