/*
 * Decodes numbers, arrays and strings by moving one cursor through the bytes. Multi-byte values
 * are put together from `popByte`, so they inherit its zeros past the end, while array lengths go
 * through `checkCount` before memory is reserved for them.
 */
#include "fx/runtime/mem_reader.h"

#include "engine/core/text.h"

namespace zorbe {
namespace {

constexpr int32_t kMaxDepth = 32;

}  // namespace

zobMemReader::Nesting::Nesting(zobMemReader& reader) : m_reader(reader) {
  // Tested before the increment: a constructor that throws gets no destructor call, so the depth
  // stays balanced.
  if (reader.m_depth == kMaxDepth) fail("records nest more than {} deep", kMaxDepth);
  ++reader.m_depth;
}

uint32_t zobMemReader::popUnsigned(size_t size) {
  uint32_t value = 0;
  for (size_t i = 0; i < size; ++i) value |= uint32_t{popByte()} << (8 * i);
  return value;
}

float zobMemReader::popFloat() {
  const float value = std::bit_cast<float>(popUInt());
  return std::isfinite(value) ? value : 0;
}

size_t zobMemReader::checkCount(size_t count, size_t item_size) const {
  // Dividing avoids the overflow that `count * item_size` could have. With 10 bytes left and items
  // of 4, two pass and three throw. `item_size` must not be 0.
  if (count > (m_bytes.size() - m_cur) / item_size) fail("{} items overrun the file", count);
  return count;
}

std::vector<float> zobMemReader::popFloatArray(size_t len) {
  std::vector<float> values(checkCount(len, sizeof(float)));
  read(values);
  return values;
}

std::vector<int32_t> zobMemReader::popIntArray(size_t len) {
  std::vector<int32_t> values(checkCount(len, sizeof(int32_t)));
  read(values);
  return values;
}

std::string zobMemReader::popString() {
  const size_t start = m_cur;
  // Counted from the size field itself, so the four bytes of the two fields are part of it.
  const size_t size = popUShort();
  const size_t length = popUShort();
  if (length == 0) return {};
  std::u32string characters(length, U'\0');
  for (char32_t& character : characters) character = popByte();
  // Never backwards, whatever the size says.
  SetCur(std::max(start + size, m_cur));
  return encodeUtf8(characters);
}

std::string zobMemReader::popZeroEndedString() {
  std::u32string characters;
  while (const uint8_t byte = popByte()) characters += static_cast<char32_t>(byte);
  return encodeUtf8(characters);
}

}  // namespace zorbe
