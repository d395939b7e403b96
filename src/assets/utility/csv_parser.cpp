#include "assets/utility/csv_parser.h"

#include "engine/core/text.h"
#include "engine/io/files.h"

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
bool parseInto(std::string_view line, int32_t lineNumber, const CSVParser::OnParseLine& cbParseLine,
               std::string_view delimiter, bool skipComment,
               std::vector<std::string_view>& fields) {
  cutAt(trim(line), delimiter, fields);
  if (skipComment && fields[0].starts_with('#')) return true;
  return cbParseLine(fields, lineNumber);
}

}  // namespace

bool CSVParser::exec(std::string_view data, const OnParseLine& cbParseLine,
                     const OnParseComplete& cbParseComplete, std::string_view delimiter,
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

bool CSVParser::parseLine(std::string_view line, int32_t lineNumber, const OnParseLine& cbParseLine,
                          std::string_view delimiter, bool skipComment) {
  std::vector<std::string_view> fields;
  return parseInto(line, lineNumber, cbParseLine, delimiter, skipComment, fields);
}

bool CSVParser::exec(std::istream* reader, const OnParseLine& cbParseLine,
                     const OnParseComplete& cbParseComplete, std::string_view delimiter,
                     bool skipComment) {
  if (!reader || !cbParseLine) return false;
  int32_t count = 0;
  std::vector<std::string_view> fields;
  for (std::string line; std::getline(*reader, line);) {
    if (!parseInto(line, ++count, cbParseLine, delimiter, skipComment, fields)) return false;
  }
  return !cbParseComplete || cbParseComplete(count);
}

bool CSVParser::exec(const Ptr<TextAsset>& source, const OnParseLine& cbParseLine,
                     const OnParseComplete& cbParseComplete, std::string_view delimiter,
                     bool skipComment) {
  return source && exec(source->text(), cbParseLine, cbParseComplete, delimiter, skipComment);
}

bool CSVParser::load(const std::string& fname, const OnParseLine& cbParseLine,
                     const OnParseComplete& cbParseComplete, std::string_view delimiter,
                     bool skipComment) {
  if (!cbParseLine) return false;
  std::string text;
  try {
    text = readFile(fname);
  } catch (const FileError&) {
    return false;
  }
  // Read as lines, as a reader is: an empty file has none, and a final line feed ends the last
  // line rather than opening another.
  std::string_view lines = withoutByteOrderMark(text);
  if (lines.empty()) return !cbParseComplete || cbParseComplete(0);
  if (lines.ends_with('\n')) lines.remove_suffix(1);
  const auto fromOne = [&](Fields fields, int32_t number) {
    return cbParseLine(fields, number + 1);
  };
  return exec(lines, fromOne, cbParseComplete, delimiter, skipComment);
}

}  // namespace Utility
