/*
 * Walks a message body piece by piece and parses its numbers strictly. A fixed reader finds commas
 * as it goes and leaves everything after `m_fixed` pieces to `rest()`; otherwise the pieces come
 * from `m_str_list`. Failed parses give `nullopt`.
 */
#include "net/room/room_wire.h"

#include <charconv>

namespace room::wire {

bool Reader::atEnd() const {
  if (!isFixed()) return m_taken >= m_str_list.size();
  // An empty rest still counts as unread until `rest()` moves `m_at` past the size.
  if (m_taken == m_fixed) return m_at > m_body.size();
  return m_at >= m_body.size() || m_body.find(',', m_at) == m_body.npos;
}

bool Reader::holds(size_t count) const {
  if (!isFixed()) return count <= m_str_list.size() - std::min(m_taken, m_str_list.size());
  size_t at = m_at;
  for (size_t taken = m_taken; count > 0; --count, ++taken) {
    // The rest is one last piece, perhaps empty: with `m_fixed` 1, "7," holds two pieces but "7"
    // none.
    if (taken == m_fixed) return count == 1 && at <= m_body.size();
    const size_t end = at < m_body.size() ? m_body.find(',', at) : m_body.npos;
    if (end == m_body.npos) return false;
    at = end + 1;
  }
  return true;
}

std::optional<std::string_view> Reader::rest() {
  if (m_at > m_body.size()) return std::nullopt;
  const std::string_view rest = m_body.substr(m_at);
  m_at = m_body.size() + 1;
  return rest;
}

void Reader::refuse(std::string complaint) {
  // The first complaint wins; later ones are dropped.
  if (m_error.empty()) m_error = std::move(complaint);
}

std::optional<int64_t> parseLongInteger(std::string_view digits, bool is_negative) {
  // Counted towards the negative side, which holds one more than the positive.
  int64_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    // "12" runs 0, -1, -12, so INT64_MIN fits without overflow. Empty digits give 0.
    if (__builtin_mul_overflow(value, 10, &value) ||
        __builtin_sub_overflow(value, c - '0', &value)) {
      return std::nullopt;
    }
  }
  if (is_negative) return value;
  if (value == INT64_MIN) return std::nullopt;
  return -value;
}

std::optional<double> parseReal(std::string_view piece) {
  double value = 0;
  const char* end = piece.data() + piece.size();
  const auto [stop, status] = std::from_chars(piece.data(), end, value, std::chars_format::fixed);
  // "1e5" stops at the "e" and is refused, as are "inf" and "nan".
  if (piece.empty() || status != std::errc() || stop != end || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

bool isSafeText(std::string_view text) { return text.find_first_of(",\n\r") == text.npos; }

bool isSafeLines(std::string_view text) {
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    // Only a line that is exactly "}" is refused; "a}" passes.
    if (text.substr(start, end - start) == "}") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace room::wire
