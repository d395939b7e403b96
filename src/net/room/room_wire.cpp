#include "net/room/room_wire.h"

#include <charconv>

namespace room::wire {

Reader::Reader(std::string_view body, size_t fixed) {
  size_t start = 0;
  for (size_t at = 0; at < body.size(); ++at) {
    const bool ends = fixed > 0 ? body[at] == ',' : body[at] == ',' || body[at] == '\n';
    if (!ends) continue;
    m_pieces.push_back(body.substr(start, at - start));
    start = at + 1;
    if (fixed > 0 && m_pieces.size() == fixed) break;
  }
  if (fixed > 0 && m_pieces.size() == fixed) m_pieces.push_back(body.substr(start));
}

std::optional<std::string_view> Reader::next() {
  if (atEnd()) return std::nullopt;
  return m_pieces[m_next++];
}

void Reader::refuse(std::string complaint) {
  if (m_error.empty()) m_error = std::move(complaint);
}

std::optional<int64_t> parseInteger(std::string_view piece) {
  int64_t value = 0;
  const char* end = piece.data() + piece.size();
  const auto [stop, status] = std::from_chars(piece.data(), end, value);
  if (piece.empty() || status != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::optional<double> parseReal(std::string_view piece) {
  double value = 0;
  const char* end = piece.data() + piece.size();
  const auto [stop, status] = std::from_chars(piece.data(), end, value, std::chars_format::fixed);
  if (piece.empty() || status != std::errc() || stop != end || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

bool isSafeText(std::string_view text) { return text.find_first_of(",\n\r") == text.npos; }

}  // namespace room::wire
