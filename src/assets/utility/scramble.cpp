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
  // Additions commute, so the order of the keys does not matter.
  for (const std::string& key : keys) Decode(data, key, start, length);
}

bool Scramble::EncodeFile(const std::string& path, std::span<const std::string> keys) {
  try {
    std::string data = readFile(path);
    keys.empty() ? Encode(data) : Encode(data, keys);
    writeFile(path, data);
    return true;
  } catch (const FileError&) {
    return false;
  }
}

}  // namespace Utility
