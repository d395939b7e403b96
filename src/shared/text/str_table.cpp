/*
 * Fills the downloaded and the built-in text table from their CSV files, and turns a group, sub id
 * and text id into text. Both tables share the load, parse and lookup code of one helper, which
 * works on the static members of the table it is given. A lookup tries the downloaded table, then
 * the built-in one, and raises `missing_text` when both fail. Formatting then converts the markup
 * tags. Each table keeps one language only, so another language needs another load.
 */
#include "shared/text/str_table.h"

#include <regex>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/widgets/label.h"
#include "shared/csv/csv.h"
#include "shared/log/dbg.h"
#include "shared/singleton/asset_source.h"

// Loads either table: rows of group, sub id, text id and a column for each language.
struct TextTableLoad {
  template <class Table>
  static void load(std::string_view path, Callback<void(bool)> end_callback) {
    // Tests and sets the flag in one step. A call during a running load leaves before the table is
    // cleared, and its callback is dropped.
    if (std::exchange(Table::m_is_busy, true)) return;
    Table::m_table.clear();
    // The path is kept as a view for an answer on a later frame, so it must outlive this call;
    // both callers pass a constant.
    const auto on_loaded = [path, end_callback](std::optional<std::string_view> text) {
      text ? parse<Table>(*text)
           : Dbg::LogError(fmt::format("StrMgr::load: not found! file_name={}", path));
      // The flag is still set here, so a load of the same table that the callback asks for is
      // ignored.
      guarded([&] { end_callback(text.has_value()); });
      Table::m_is_busy = false;
    };
    // Covers an answer given before `loadText` returns; one on a later frame runs outside this
    // block. Clearing the flag lets a later load start.
    try {
      AssetSource::Instance()->loadText(path, on_loaded);
    } catch (const std::exception& error) {
      Table::m_is_busy = false;
      Dbg::LogError(fmt::format("str_tbl_load: Excpeption Occurred --- {}", error.what()));
    }
  }

  template <class Table>
  static const std::string* find(TextGroup main_id, int32_t sub_id, int32_t str_id) {
    // The key packs the three numbers 21 bits apart: 100, 0, 10 becomes 100 * 2^42 + 10. Sub id
    // and text id must stay within 0 to 2097151, or they spill into the field above and keys can
    // collide.
    const auto found = Table::m_table.find(StrTableConst::genKey(main_id.id, sub_id, str_id));
    return found == Table::m_table.end() ? nullptr : &found->second;
  }

  template <class Table>
  static bool isLoaded() {
    // A table counts as unloaded from the moment a load clears it until its first row is stored.
    return !Table::m_table.empty();
  }

  // The world's reset starts both tables afresh, as at launch.
  static void forgetAll() {
    forget<StrTable>();
    forget<StaticStrTable>();
  }

 private:
  template <class Table>
  static void parse(std::string_view text) {
    CSV::forEachRow(text, [&](CSV& row) {
      int32_t main_id = 0, sub_id = 0, str_id = 0;
      row.read(main_id, sub_id, str_id);
      // A later row with the same key replaces the earlier one. The language is read here and not
      // when the load began, so it picks the column at the time the text arrives.
      Table::m_table[StrTableConst::genKey(main_id, sub_id, str_id)] =
          row.getParam(row.param_pos() + toInt(Table::m_language));
    });
  }

  template <class Table>
  static void forget() {
    Table::m_table.clear();
    Table::m_language = Global::LANGUAGE::JP;
    // Otherwise a load whose answer never comes would block later ones.
    Table::m_is_busy = false;
  }
};

namespace {

const FrameSystem kForgetTables(Phase::Reset, TextTableLoad::forgetAll);

constexpr std::string_view kColorEnd = "</color>";

struct AttributeColor {
  std::string_view attribute;
  std::string_view color;
};

constexpr AttributeColor kAttributeColors[] = {{"火", "[ff0000]"},
                                               {"氷", "[00ffff]"},
                                               {"風", "[99cc00]"},
                                               {"光", "[ffcc00]"},
                                               {"闇", "[ff00ff]"}};

// The index of the tag that `text` begins with, in the order in which tags are tried.
std::optional<size_t> tagAtStartOf(std::string_view text) {
  for (size_t tag = 0; tag < StrTable::tags.size(); ++tag) {
    const std::string_view name = StrTable::tags[tag];
    // The index serves both `tags` and `tags_conv`, so the two arrays must keep the same order.
    if (equalsIgnoreCase(text.substr(0, name.size()), name)) return tag;
  }
  return std::nullopt;
}

bool opensColor(size_t tag) { return StrTable::tags[tag].starts_with("<color "); }

// Each match's label stays, and the attributes after it are coloured.
std::string colorAfterLabel(const std::string& text, const std::regex& label_and_run) {
  std::string result;
  // Views `text`, and stays the whole of it when nothing matches.
  std::string_view rest = text;
  for (auto match = std::sregex_iterator(text.begin(), text.end(), label_and_run);
       match != std::sregex_iterator(); ++match) {
    result.append(match->prefix().first, match->prefix().second);
    result += match->str(1);
    result += StrTable::ColoredString(match->str(2));
    rest = std::string_view(match->suffix().first, match->suffix().second);
  }
  result += rest;
  return result;
}

std::optional<int32_t> groupNamed(std::string_view name) {
  // A name found in both enums has the same number in each, such as COMMON with 100, so the order
  // of the two tests does not change the result.
  if (const auto group = enumFromName<StrTable::MAIN_ID>(name)) return toInt(*group);
  if (const auto group = enumFromName<StaticStrTable::MAIN_ID>(name)) return toInt(*group);
  return std::nullopt;
}

// A constant only so that the resolver is registered during static initialization; the comma makes
// its value true.
[[maybe_unused]] const bool kLabelsShowKeys = (Label::setTextResolver(StrTable::resolveKey), true);

}  // namespace

struct StrTable::Pattern {
  std::regex regex;
};

// The brackets list single characters, so the run may hold '<', 'b', 'r' and '>' in any order.
const StrTable::Pattern StrTable::enemyAttribute{std::regex("(敵属性:)([火氷風光闇<br>]+)")};
const StrTable::Pattern StrTable::weakPoint{std::regex("(弱点:)([火氷風光闇<br>]+)")};

void StrTable::initialize(Global::LANGUAGE language, Callback<void(bool)> end_callback) {
  m_language = language;
  load(end_callback);
}

void StrTable::load(Callback<void(bool)> end_callback) {
  TextTableLoad::load<StrTable>(STR_TABLE_CSV_FILE_PATH, end_callback);
}

void StrTable::clearBusy() { m_is_busy = false; }

std::string StrTable::getString(TextGroup main_id, int32_t sub_id, int32_t str_id) {
  const std::string* text = TextTableLoad::find<StrTable>(main_id, sub_id, str_id);
  return text ? *text : StaticStrTable::getString(main_id, sub_id, str_id);
}

bool StrTable::contains(TextGroup main_id, int32_t sub_id, int32_t str_id) {
  return TextTableLoad::find<StrTable>(main_id, sub_id, str_id) ||
         TextTableLoad::find<StaticStrTable>(main_id, sub_id, str_id);
}

std::optional<std::string> StrTable::resolveKey(std::string_view key) {
  const std::vector<std::string> words = split(key, ' ');
  if (words.size() != 3) return std::nullopt;
  const auto group = groupNamed(words[0]);
  const auto sub_id = Global::tryParse<int32_t>(words[1]);
  const auto str_id = Global::tryParse<int32_t>(words[2]);
  if (!group || !sub_id || !str_id) return std::nullopt;
  // "COMMON 0 10" arrives here as 100, 0, 10. A well-formed key that has no text gets this far
  // too, and so raises `missing_text`.
  return format(*group, *sub_id, *str_id);
}

std::string StrTable::convTag(std::string_view fmt) {
  std::string result;
  while (!fmt.empty()) {
    const std::optional<size_t> tag = fmt[0] == '<' ? tagAtStartOf(fmt) : std::nullopt;
    // A colour tag counts only if a closing tag follows; without one its '<' is copied as plain
    // text. Other tags get 0, which never equals npos.
    const size_t span_end = tag && opensColor(*tag) ? findIgnoreCase(fmt, kColorEnd) : 0;
    if (!tag || span_end == std::string_view::npos) {
      result += fmt[0];
      fmt.remove_prefix(1);
    } else if (opensColor(*tag)) {
      // For "<color red>A</color>" the closing tag is at 12 and the opening one is 11 long, which
      // leaves "A" and gives "[ff0000]A[-]".
      const std::string_view span = fmt.substr(0, span_end).substr(tags[*tag].size());
      result.append(tags_conv[*tag]).append(span).append("[-]");
      fmt.remove_prefix(span_end + kColorEnd.size());
    } else {
      result += tags_conv[*tag];
      fmt.remove_prefix(tags[*tag].size());
    }
  }
  return result;
}

int32_t StrTable::getNotIncludeTagLen(std::string_view fmt) {
  int32_t length = utf16Length(fmt);
  for (size_t at = fmt.find('<'); at != std::string_view::npos; at = fmt.find('<', at + 1)) {
    // The tags are ASCII, so their byte length equals their UTF-16 length: "a<br>b" gives 6 - 4 =
    // 2. A colour tag is taken off even when it is never closed.
    if (const auto tag = tagAtStartOf(fmt.substr(at))) length -= std::ssize(tags[*tag]);
  }
  return length;
}

std::string StrTable::ColoredString(std::string_view str) {
  std::string result(str);
  for (const auto& [attribute, color] : kAttributeColors) {
    // The inserted codes hold none of the attribute characters, so later rounds leave them alone.
    result = replaceAll(result, attribute, fmt::format("{}{}[-]", color, attribute));
  }
  return result;
}

std::string StrTable::BattleHintAutoColor(std::string_view str) {
  // The second pass works on the first one's result: "敵属性:火<br>弱点:氷" ends as
  // "敵属性:[ff0000]火[-]<br>弱点:[00ffff]氷[-]".
  return colorAfterLabel(colorAfterLabel(std::string(str), enemyAttribute.regex), weakPoint.regex);
}

void StaticStrTable::initialize(Global::LANGUAGE language, Callback<void(bool)> end_callback) {
  m_language = language;
  load(end_callback);
}

void StaticStrTable::load(Callback<void(bool)> end_callback) {
  TextTableLoad::load<StaticStrTable>(CSV_FILE_PATH, end_callback);
}

void StaticStrTable::clearBusy() { m_is_busy = false; }

std::string StaticStrTable::getString(TextGroup main_id, int32_t sub_id, int32_t str_id) {
  if (const std::string* text = TextTableLoad::find<StaticStrTable>(main_id, sub_id, str_id)) {
    return *text;
  }
  // Only once both are loaded: before the download a text may only be on its way.
  if (TextTableLoad::isLoaded<StaticStrTable>() && TextTableLoad::isLoaded<StrTable>())
    logMissingName("no text {} {} {} in any string table", main_id.id, sub_id, str_id);
  // Raised even while a table is still empty, when nothing is logged.
  StrTable::missing_text(main_id.id, sub_id, str_id);
  return {};
}
