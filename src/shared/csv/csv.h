#pragma once

#include "engine/core/fields.h"
#include "shared/global/global.h"

namespace engine {
class TextAsset;
}

// Text cut into lines and fields, with a cursor. Double quotes protect separators and stay in the
// field; nothing is trimmed and no line is skipped. Reading never fails: a field that is missing,
// empty or not convertible gives the default. `get` stays on the field, `pop` moves to the next.
class CSV {
 public:
  using LineCallback = std::function<void(CSV&)>;

  bool setData(std::string_view text, char separator);
  // False, and nothing changes, when there is no resource.
  bool setData(const Ptr<engine::TextAsset>& textAsset, char separator);
  // Cuts each line only at its first separator.
  bool setBisect(std::string_view text, char separator);
  // Each new line gets `indent_count` empty fields in front. The cursor is not adjusted.
  bool insertData(int32_t line_pos, std::string_view text, char separator, int32_t indent_count);
  bool addData(std::string_view text, char separator, int32_t indent_count = 0);
  void deleteLine(int32_t line_pos);
  void clear() { *this = CSV(); }
  bool isValid() const { return !m_texts.empty() || !m_params_list.empty(); }

  int32_t line_pos() const { return m_line_pos; }
  int32_t param_pos() const { return m_param_pos; }
  void resetPos() { m_line_pos = m_param_pos = 0; }
  void resetParamPos() { m_param_pos = 0; }
  void nextLine();
  void nextParam() { m_param_pos += isParamEnd() ? 0 : 1; }
  bool isLineEnd() const { return m_line_pos >= getLineCount(); }
  bool isParamEnd() const { return m_param_pos >= getParamCount(); }
  // These three stop at the last line and field, never past them.
  void setPos(int32_t line, int32_t param);
  void setParamPos(int32_t param);
  void skip(int32_t num) { setParamPos(m_param_pos + num); }

  int32_t getLineCount() const { return static_cast<int32_t>(m_params_list.size()); }
  int32_t getParamCount(int32_t line) const { return static_cast<int32_t>(fieldsOf(line).size()); }
  int32_t getParamCount() const { return getParamCount(m_line_pos); }
  // The views last until the next `setData`, `setBisect` or `clear`.
  std::string_view getParam(int32_t line, int32_t param) const;
  std::string_view getParam(int32_t param) const { return getParam(m_line_pos, param); }
  std::string_view getParam() const { return getParam(m_line_pos, m_param_pos); }
  std::string_view popParam();
  bool isParamEmpty() const { return getParam().empty(); }

  std::string getString(std::string_view def = {}) const { return textOr(getParam(), def); }
  int32_t getInt(int32_t def = 0) const { return Global::parseInt(getParam(), def); }
  uint32_t getUInt(uint32_t def = 0) const { return Global::parseUInt(getParam(), def); }
  int64_t getLong(int64_t def = 0) const { return Global::parseLong(getParam(), def); }
  float getFloat(float def = 0) const { return Global::parseFloat(getParam(), def); }
  double getDouble(double def = 0) const { return Global::parseDouble(getParam(), def); }

  std::string popString(std::string_view def = {}) { return textOr(popParam(), def); }
  int32_t popInt(int32_t def = 0) { return Global::parseInt(popParam(), def); }
  uint32_t popUInt(uint32_t def = 0) { return Global::parseUInt(popParam(), def); }
  int64_t popLong(int64_t def = 0) { return Global::parseLong(popParam(), def); }
  float popFloat(float def = 0) { return Global::parseFloat(popParam(), def); }
  double popDouble(double def = 0) { return Global::parseDouble(popParam(), def); }
  bool popBool(bool def = false) { return popInt(def) != 0; }
  // Four fields, or three, from 0 to 255.
  Color popColor();
  Color popColorRGB();

  template <NamedEnum T>
  T getEnum(T def = {}) const {
    return Global::parseEnum(getParam(), def);
  }
  template <NamedEnum T>
  T popEnum(T def = {}) {
    return Global::parseEnum(popParam(), def);
  }
  template <NamedEnum T>
  int32_t getEnum2Int(int32_t def = 0) const {
    return Global::parseEnum2Int<T>(getParam(), def);
  }
  template <NamedEnum T>
  int32_t popEnum2Int(int32_t def = 0) {
    return Global::parseEnum2Int<T>(popParam(), def);
  }

  // Pops one column into each argument, by its type; what it holds is the default. An array takes
  // a column for each element, and a record with `FIELDS` those of its fields.
  template <class... Columns>
  void read(Columns&... columns) {
    (readColumn(columns), ...);
  }
  template <Record Row>
  Row readRow() {
    Row row;
    readColumn(row);
    return row;
  }

  // Call back for every line. The callback may move the cursor; the walk goes on from there.
  static void parserFast(std::string_view text, const LineCallback& onCallback, char separator);
  static void parserBisect(std::string_view text, const LineCallback& onCallback, char separator);
  // Call back with a reader that holds only that line, and only during the call.
  static void parser(std::string_view text, const LineCallback& onCallback, char separator);
  static void parser(std::span<const std::string> lines, const LineCallback& onCallback,
                     char separator);
  // Nothing is called when there is no resource.
  static void parser(const Ptr<engine::TextAsset>& textAsset, const LineCallback& onCallback,
                     char separator);
  // `parser` for data tables: leaves out lines whose first field is empty or begins with "#".
  static void forEachRow(std::string_view text, const LineCallback& onRow);
  static void forEachRow(const Ptr<engine::TextAsset>& textAsset, const LineCallback& onRow);

 private:
  using Line = std::vector<std::string_view>;

  static std::string textOr(std::string_view text, std::string_view def) {
    return std::string(text.empty() ? def : text);
  }
  std::span<const std::string_view> fieldsOf(int32_t line) const {
    if (line < 0 || line >= getLineCount()) return {};
    return m_params_list[line];
  }
  std::string_view keep(std::string_view text);
  float popColorPart();

  template <class T>
  void readColumn(T& column) {
    if constexpr (Record<T>) {
      column.visitFields([this](auto&... fields) { this->read(fields...); });
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (const std::string_view text = popParam(); !text.empty()) column = text;
    } else if constexpr (std::is_same_v<T, bool>) {
      column = popBool(column);
    } else if constexpr (NamedEnum<T>) {
      column = popEnum(column);
    } else if constexpr (std::is_arithmetic_v<T>) {
      column = Global::tryParse<T>(popParam()).value_or(column);
    } else {
      for (auto& element : column) readColumn(element);
    }
  }

  // What the fields point into; shared, so that a reader can be copied.
  std::vector<std::shared_ptr<const std::string>> m_texts;
  std::vector<Line> m_params_list;
  int32_t m_line_pos = 0;
  int32_t m_param_pos = 0;
};

// The base of the battle room's message records: cuts at commas and line feeds alike, without
// quoting. What follows the last of them is dropped.
class SimpleCsvParser {
 public:
  virtual ~SimpleCsvParser() = default;
  virtual void CsvParse(std::string_view csvdata);

 protected:
  std::vector<std::string> m_str_list;
};
