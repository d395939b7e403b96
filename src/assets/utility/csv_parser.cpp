#include "assets/utility/csv_parser.h"

#include "engine/core/text.h"
#include "engine/io/files.h"

#include <utf8.h>

#include <bit>
#include <climits>
#include <sstream>

namespace Utility {
namespace {

void cutAt(std::string_view text, std::string_view delimiter, std::vector<std::string_view>& out) {
  out.clear();
  while (true) {
    const size_t end =
        delimiter.size() == 1 ? text.find(delimiter[0]) : text.find_first_of(delimiter);
    out.push_back(text.substr(0, end));
    if (end == text.npos) return;
    text.remove_prefix(end + 1);
  }
}

// `fields` is the caller's, so that a long text reuses one.
template <class LineFunc>
bool parseInto(std::string_view line, int32_t lineNumber, const LineFunc& cbParseLine,
               std::string_view delimiter, bool skipComment,
               std::vector<std::string_view>& fields) {
  cutAt(trim(line), delimiter, fields);
  if (skipComment && fields[0].starts_with('#')) return true;
  return cbParseLine(fields, lineNumber);
}

template <class Unit>
std::vector<Unit> unitsOf(std::string_view bytes, std::endian order) {
  std::vector<Unit> units(bytes.size() / sizeof(Unit));
  for (size_t i = 0; i < units.size(); ++i) {
    for (size_t b = 0; b < sizeof(Unit); ++b) {
      const size_t shift = order == std::endian::little ? b : sizeof(Unit) - 1 - b;
      const auto byte = static_cast<uint8_t>(bytes[i * sizeof(Unit) + b]);
      units[i] |= static_cast<Unit>(static_cast<uint32_t>(byte) << (shift * CHAR_BIT));
    }
  }
  return units;
}

// Text of `Unit`s in the given order, as UTF-8; none when it is cut short or malformed.
template <class Unit>
std::optional<std::string> toUtf8(std::string_view bytes, std::endian order) {
  if (bytes.size() % sizeof(Unit) != 0) return std::nullopt;
  const std::vector<Unit> units = unitsOf<Unit>(bytes, order);
  std::string text;
  try {
    if constexpr (sizeof(Unit) == 2) {
      utf8::utf16to8(units.begin(), units.end(), std::back_inserter(text));
    } else {
      utf8::utf32to8(units.begin(), units.end(), std::back_inserter(text));
    }
  } catch (const utf8::exception&) {
    return std::nullopt;
  }
  return text;
}

// A byte-order mark chooses the encoding; without one the bytes are UTF-8.
std::optional<std::string> decodeText(std::string_view bytes) {
  using enum std::endian;
  // The four-byte marks first: the little-endian one begins as the two-byte one does.
  if (bytes.starts_with(std::string_view("\xff\xfe\0\0", 4))) {
    return toUtf8<char32_t>(bytes.substr(4), little);
  }
  if (bytes.starts_with(std::string_view("\0\0\xfe\xff", 4))) {
    return toUtf8<char32_t>(bytes.substr(4), big);
  }
  if (bytes.starts_with("\xff\xfe")) return toUtf8<char16_t>(bytes.substr(2), little);
  if (bytes.starts_with("\xfe\xff")) return toUtf8<char16_t>(bytes.substr(2), big);
  return std::string(withoutByteOrderMark(bytes));
}

}  // namespace

bool CSVParser::execText(std::string_view data, const LineFunc& cbParseLine,
                         const CompleteFunc& cbParseComplete, std::string_view delimiter,
                         bool skipComment) {
  if (!cbParseLine) return false;
  std::vector<std::string_view> lines;
  std::vector<std::string_view> fields;
  cutAt(data, "\n", lines);
  const auto count = static_cast<int32_t>(lines.size());
  for (int32_t number = 0; number < count; ++number) {
    if (!parseInto(lines[number], number, cbParseLine, delimiter, skipComment, fields)) {
      return false;
    }
  }
  return !cbParseComplete || cbParseComplete(count);
}

bool CSVParser::parseOne(std::string_view line, int32_t lineNumber, const LineFunc& cbParseLine,
                         std::string_view delimiter, bool skipComment) {
  std::vector<std::string_view> fields;
  return parseInto(line, lineNumber, cbParseLine, delimiter, skipComment, fields);
}

bool CSVParser::execReader(std::istream* reader, const LineFunc& cbParseLine,
                           const CompleteFunc& cbParseComplete, std::string_view delimiter,
                           bool skipComment) {
  if (!reader || !cbParseLine) return false;
  int32_t count = 0;
  std::vector<std::string_view> fields;
  for (std::string line; std::getline(*reader, line);) {
    if (!parseInto(line, ++count, cbParseLine, delimiter, skipComment, fields)) return false;
  }
  return !cbParseComplete || cbParseComplete(count);
}

bool CSVParser::loadFile(const std::string& fname, const LineFunc& cbParseLine,
                         const CompleteFunc& cbParseComplete, std::string_view delimiter,
                         bool skipComment) {
  if (!cbParseLine) return false;
  std::optional<std::string> text;
  try {
    text = decodeText(readFile(fname));
  } catch (const FileError&) {
    return false;
  }
  if (!text) return false;
  std::istringstream reader(*text);
  return execReader(&reader, cbParseLine, cbParseComplete, delimiter, skipComment);
}

}  // namespace Utility
