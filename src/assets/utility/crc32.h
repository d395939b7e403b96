#pragma once

#include "engine/core/standard.h"

namespace Utility {

// The CRC-32 of zlib and PNG, table-driven, over memory or over a whole file.
class CRC32 {
 public:
  // The polynomial in reflected bit order.
  static constexpr uint32_t POLYNOMIAL = 0xEDB88320u;
  static constexpr uint32_t UCHAR_MAX_ = 255;
  static constexpr uint32_t CHAR_BIT_ = 8;
  static constexpr size_t DEFAULT_BUFFER_SIZE = 16384;
  using Table = std::array<uint32_t, UCHAR_MAX_ + 1>;

  static const Table& crc_table() { return ms_crc_table; }
  // Empty while a file computation has it, or after `ReleaseWorkBuffer`.
  static std::span<const char> work_buffer() { return ms_work_buffer; }

  // Runs the register on over the first `length` bytes (0: all of them), without the inversions
  // at the start and the end.
  static uint32_t Compute(std::string_view data, size_t length, uint32_t crc);
  static uint32_t Compute(std::string_view data, size_t length = 0) {
    return ~Compute(data, length, ~0u);
  }
  // False, leaving `crc` alone, when there is no such file. Throws `FileError` when it cannot be
  // read.
  static bool Compute(const std::filesystem::path& path, uint32_t& crc);

  // The read buffer of the file form; 0 asks for `DEFAULT_BUFFER_SIZE` bytes.
  static void AllocateWorkBuffer(size_t size = 0);
  static void ReleaseWorkBuffer();

 private:
  class ReadBuffer;

  static Table makeTable();

  static const Table ms_crc_table;
  static std::vector<char> ms_work_buffer;
  static size_t ms_work_buffer_size;
};

}  // namespace Utility
