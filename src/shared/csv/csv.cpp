#include "shared/csv/csv.h"

#include "engine/io/asset_store.h"

namespace {

constexpr char kQuote = '"';
constexpr char kComma = ',';
constexpr float kColorRange = 255;

std::string_view withoutReturns(std::string_view line) {
  return line.substr(0, line.find_last_not_of('\r') + 1);
}

template <class Visit>
void forEachLine(std::string_view text, Visit visit) {
  while (true) {
    const size_t end = text.find('\n');
    visit(withoutReturns(text.substr(0, end)));
    if (end == std::string_view::npos) return;
    text.remove_prefix(end + 1);
  }
}

void walk(CSV& reader, const CSV::LineCallback& onCallback) {
  for (; !reader.isLineEnd(); reader.nextLine()) onCallback(reader);
}

// Leaves out the lines of a data table whose first field is empty or begins with "#".
CSV::LineCallback rowsOnly(const CSV::LineCallback& onRow) {
  return [&onRow](CSV& line) {
    if (!line.isParamEmpty() && !line.getParam().starts_with('#')) onRow(line);
  };
}

}  // namespace

bool CSV::setData(std::string_view text, char separator) {
  CSV loaded;
  loaded.addData(text, separator);
  *this = std::move(loaded);
  return true;
}

bool CSV::setData(const Ptr<engine::TextAsset>& textAsset, char separator) {
  return textAsset && setData(textAsset->text(), separator);
}

bool CSV::setBisect(std::string_view text, char separator) {
  CSV loaded;
  forEachLine(loaded.keep(text), [&](std::string_view line) {
    Global::cutFields(line, separator, kQuote, loaded.m_params_list.emplace_back(), 1);
  });
  *this = std::move(loaded);
  return true;
}

bool CSV::insertData(int32_t line_pos, std::string_view text, char separator,
                     int32_t indent_count) {
  std::vector<Line> lines;
  forEachLine(keep(text), [&](std::string_view line) {
    Global::cutFields(line, separator, kQuote, lines.emplace_back(std::max(indent_count, 0)));
  });
  m_params_list.insert(m_params_list.begin() + clampTo(line_pos, 0, getLineCount()),
                       std::move_iterator(lines.begin()), std::move_iterator(lines.end()));
  return true;
}

bool CSV::addData(std::string_view text, char separator, int32_t indent_count) {
  return insertData(getLineCount(), text, separator, indent_count);
}

void CSV::deleteLine(int32_t line_pos) {
  if (line_pos >= 0 && line_pos < getLineCount()) {
    m_params_list.erase(m_params_list.begin() + line_pos);
  }
}

std::string_view CSV::keep(std::string_view text) {
  return *m_texts.emplace_back(std::make_shared<const std::string>(text));
}

void CSV::nextLine() {
  if (isLineEnd()) return;
  ++m_line_pos;
  m_param_pos = 0;
}

void CSV::setPos(int32_t line, int32_t param) {
  m_line_pos = std::max(std::min(line, getLineCount() - 1), 0);
  setParamPos(param);
}

void CSV::setParamPos(int32_t param) {
  m_param_pos = std::max(std::min(param, getParamCount() - 1), 0);
}

std::string_view CSV::getParam(int32_t line, int32_t param) const {
  const auto fields = fieldsOf(line);
  return param >= 0 && param < std::ssize(fields) ? fields[param] : std::string_view();
}

std::string_view CSV::popParam() {
  const auto fields = fieldsOf(m_line_pos);
  return m_param_pos < std::ssize(fields) ? fields[m_param_pos++] : std::string_view();
}

float CSV::popColorPart() { return clamp01(popFloat() / kColorRange); }

Color CSV::popColor() {
  Color color = popColorRGB();
  color.a = popColorPart();
  return color;
}

Color CSV::popColorRGB() { return {popColorPart(), popColorPart(), popColorPart(), 1}; }

void CSV::parserFast(std::string_view text, const LineCallback& onCallback, char separator) {
  CSV reader;
  reader.setData(text, separator);
  walk(reader, onCallback);
}

void CSV::parserBisect(std::string_view text, const LineCallback& onCallback, char separator) {
  CSV reader;
  reader.setBisect(text, separator);
  walk(reader, onCallback);
}

void CSV::parser(std::string_view text, const LineCallback& onCallback, char separator) {
  CSV reader;
  forEachLine(text, [&](std::string_view line) {
    reader.m_params_list.resize(1);
    reader.m_params_list[0].clear();
    Global::cutFields(line, separator, kQuote, reader.m_params_list[0]);
    reader.resetPos();
    onCallback(reader);
  });
}

void CSV::parser(std::span<const std::string> lines, const LineCallback& onCallback,
                 char separator) {
  CSV reader;
  for (const std::string& line : lines) {
    reader.clear();
    reader.addData(withoutReturns(line), separator);
    onCallback(reader);
  }
}

void CSV::parser(const Ptr<engine::TextAsset>& textAsset, const LineCallback& onCallback,
                 char separator) {
  if (textAsset) parser(textAsset->text(), onCallback, separator);
}

void CSV::forEachRow(std::string_view text, const LineCallback& onRow) {
  parser(text, rowsOnly(onRow), kComma);
}

void CSV::forEachRow(const Ptr<engine::TextAsset>& textAsset, const LineCallback& onRow) {
  parser(textAsset, rowsOnly(onRow), kComma);
}

void SimpleCsvParser::CsvParse(std::string_view csvdata) {
  m_str_list.clear();
  for (size_t end; (end = csvdata.find_first_of(",\n")) != std::string_view::npos;) {
    m_str_list.emplace_back(csvdata.substr(0, end));
    csvdata.remove_prefix(end + 1);
  }
}
