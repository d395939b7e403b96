#pragma once

#include "engine/io/digest.h"
#include "engine/io/files.h"

namespace Utility {

struct CRC32 {
  // Of the first `length` bytes; 0 means all of them.
  static uint32_t Compute(std::string_view data, size_t length = 0) {
    return ~Compute(data, length, ~0u);
  }
  // Runs the register on, without the inversions at the start and the end.
  static uint32_t Compute(std::string_view data, size_t length, uint32_t crc) {
    return ~engine::crc32Of(length == 0 ? data : data.substr(0, length), ~crc);
  }
  // Nothing when there is no such file. Throws `FileError` when it cannot be read.
  static std::optional<uint32_t> ComputeFile(const std::string& path) {
    return engine::fileExists(path) ? std::optional(engine::crc32OfFile(path)) : std::nullopt;
  }
};

}  // namespace Utility
