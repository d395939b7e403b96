#include "assets/utility/scramble.h"

#include "engine/io/files.h"
#include "shared/secrets/secrets.h"

namespace Utility {

std::string Scramble::DEFAULT_KEY() { return Secrets::get().scramble_key; }

void Scramble::Encode(std::string& data, std::span<const std::string> keys, size_t start,
                      size_t length) {
  for (const std::string& key : keys) Encode(data, key, start, length);
}

void Scramble::Decode(std::string& data, std::span<const std::string> keys, size_t start,
                      size_t length) {
  // Last to first, which undoes `Encode` with the same keys.
  for (auto key = keys.rbegin(); key != keys.rend(); ++key) Decode(data, *key, start, length);
}

bool Scramble::EncodeFile(const std::string& path) {
  const std::string key = DEFAULT_KEY();
  return EncodeFile(path, std::span(&key, 1));
}

bool Scramble::EncodeFile(const std::string& path, std::span<const std::string> keys) {
  if (keys.empty()) return fileExists(path);
  try {
    std::string data = readFile(path);
    Encode(data, keys);
    writeFile(path, data);
    return true;
  } catch (const FileError&) {
    return false;
  }
}

}  // namespace Utility
