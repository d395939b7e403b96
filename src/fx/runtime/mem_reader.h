#pragma once

#include "engine/prelude.h"

namespace zorbe {

// Reads little-endian values from bytes that it does not own. Past their end it reads zeros. A
// count or a nesting that cannot be honest throws.
class zobMemReader {
 public:
  // Counts one level of nesting for as long as it lives.
  class Nesting {
   public:
    explicit Nesting(zobMemReader& reader);
    Nesting(const Nesting&) = delete;
    ~Nesting() { --m_reader.m_depth; }

   private:
    zobMemReader& m_reader;
  };

  explicit zobMemReader(std::string_view bytes) : m_bytes(bytes) {}

  uint8_t popByte() { return IsEnd() ? 0 : m_bytes[m_cur++]; }
  uint16_t popUShort() { return popUnsigned(2); }
  uint32_t popUInt() { return popUnsigned(4); }
  int32_t popInt() { return static_cast<int32_t>(popUInt()); }
  // Zero in place of an infinity or a NaN.
  float popFloat();
  std::vector<float> popFloatArray(size_t len);
  std::vector<int32_t> popIntArray(size_t len);
  // With its size and length in front.
  std::string popString();
  // Up to a zero byte or the end. Each byte is one character, whose code is the byte's value.
  std::string popZeroEndedString();

  // Pops a value into each argument, by its type.
  template <class... Values>
  void read(Values&... values) {
    (readValue(values), ...);
  }
  // Throws unless that many items of at least that size can still come.
  size_t checkCount(size_t count, size_t item_size) const;

  void Skip(size_t n) { SetCur(m_cur + n); }
  size_t GetCur() const { return m_cur; }
  void SetCur(size_t cur) { m_cur = std::min(cur, m_bytes.size()); }
  bool IsEnd() const { return m_cur >= m_bytes.size(); }

 private:
  uint32_t popUnsigned(size_t size);

  template <class T>
  void readValue(T& value) {
    if constexpr (std::is_same_v<T, float>) {
      value = popFloat();
    } else if constexpr (std::is_scalar_v<T>) {
      value = static_cast<T>(popUnsigned(sizeof(T)));
    } else if constexpr (std::ranges::range<T>) {
      for (auto& element : value) readValue(element);
    } else if constexpr (std::is_same_v<T, Rect>) {
      read(value.x, value.y, value.width, value.height);
    } else {
      for (int i = 0; i < T::length(); ++i) readValue(value[i]);
    }
  }

  std::string_view m_bytes;
  size_t m_cur = 0;
  int32_t m_depth = 0;
};

}  // namespace zorbe
