#include "assets/utility/crc32.h"

#include "engine/io/files.h"

namespace Utility {

const CRC32::Table CRC32::ms_crc_table = CRC32::makeTable();
std::vector<char> CRC32::ms_work_buffer(DEFAULT_BUFFER_SIZE);
size_t CRC32::ms_work_buffer_size = DEFAULT_BUFFER_SIZE;

CRC32::Table CRC32::makeTable() {
  Table table{};
  for (uint32_t n = 0; n <= UCHAR_MAX_; ++n) {
    uint32_t c = n;
    for (uint32_t bit = 0; bit < CHAR_BIT_; ++bit) c = (c & 1) ? (c >> 1) ^ POLYNOMIAL : c >> 1;
    table[n] = c;
  }
  return table;
}

uint32_t CRC32::Compute(std::string_view data, size_t length, uint32_t crc) {
  for (const char byte : length == 0 ? data : data.substr(0, length)) {
    crc = ms_crc_table[(crc ^ static_cast<uint8_t>(byte)) & UCHAR_MAX_] ^ (crc >> CHAR_BIT_);
  }
  return crc;
}

// The read buffer of one file computation. It is the shared one when that is free; one that finds
// it lent to another computation, or released, reads through one of its own, so that two file
// computations never share their bytes.
class CRC32::ReadBuffer {
 public:
  ReadBuffer() : m_borrowed(!ms_work_buffer.empty()) {
    m_bytes =
        m_borrowed ? std::exchange(ms_work_buffer, {}) : std::vector<char>(ms_work_buffer_size);
  }
  ReadBuffer(const ReadBuffer&) = delete;
  ReadBuffer& operator=(const ReadBuffer&) = delete;
  ~ReadBuffer() {
    if (m_borrowed && ms_work_buffer.empty()) ms_work_buffer = std::move(m_bytes);
  }

  std::span<char> bytes() { return m_bytes; }

 private:
  bool m_borrowed;
  std::vector<char> m_bytes;
};

bool CRC32::Compute(const std::filesystem::path& path, uint32_t& crc) {
  if (!engine::fileExists(path.string())) return false;
  ReadBuffer buffer;
  const engine::FileReader file(path.string());
  uint32_t reg = ~0u;
  int64_t offset = 0;
  while (const size_t read = file.readAt(offset, buffer.bytes())) {
    reg = Compute(std::string_view(buffer.bytes().data(), read), read, reg);
    offset += static_cast<int64_t>(read);
  }
  crc = ~reg;
  return true;
}

void CRC32::AllocateWorkBuffer(size_t size) {
  ms_work_buffer_size = size == 0 ? DEFAULT_BUFFER_SIZE : size;
  ms_work_buffer.assign(ms_work_buffer_size, 0);
}

void CRC32::ReleaseWorkBuffer() { ms_work_buffer = {}; }

}  // namespace Utility
