#include "shared/text/str_table.h"

#include "engine/core/log.h"
#include "engine/widgets/label.h"
#include "shared/csv/csv.h"
#include "shared/log/dbg.h"
#include "shared/singleton/asset_source.h"

namespace {

// One file of texts: rows of group, sub id, text id and a column for each language.
class TextFile {
 public:
  Global::LANGUAGE language = Global::LANGUAGE::JP;
  bool is_busy = false;

  void load(Ref<Object> owner, std::string_view path, Callback<void(bool)> end_callback) {
    if (std::exchange(is_busy, true)) return;
    m_table.clear();
    const auto on_loaded = [this, path, end_callback](std::optional<std::string_view> text) {
      text ? parse(*text)
           : Dbg::LogError(fmt::format("StrMgr::load: not found! file_name={}", path));
      guarded([&] { end_callback(text.has_value()); });
      is_busy = false;
    };
    try {
      AssetSource::Instance()->loadText(path, bind(owner, on_loaded));
    } catch (const std::exception& error) {
      is_busy = false;
      Dbg::LogError(fmt::format("str_tbl_load: Excpeption Occurred --- {}", error.what()));
    }
  }

  const std::string* find(TextGroup main_id, int32_t sub_id, int32_t str_id) const {
    const auto found = m_table.find(StrTableConst::genKey(main_id.id, sub_id, str_id));
    return found == m_table.end() ? nullptr : &found->second;
  }
  bool isLoaded() const { return !m_table.empty(); }

 private:
  void parse(std::string_view text) {
    CSV::forEachRow(text, [&](CSV& row) {
      int32_t main_id = 0, sub_id = 0, str_id = 0;
      row.read(main_id, sub_id, str_id);
      m_table[StrTableConst::genKey(main_id, sub_id, str_id)] =
          row.getParam(row.param_pos() + toInt(language));
    });
  }

  std::unordered_map<uint64_t, std::string> m_table;
};

struct TextFiles : TSingleton<TextFiles> {
  TextFile downloaded;
  TextFile built_in;
};

TextFile& downloaded() { return TextFiles::Instance()->downloaded; }
TextFile& builtIn() { return TextFiles::Instance()->built_in; }

struct Tag {
  std::string_view text;
  std::string_view markup;

  bool opensColor() const { return text.starts_with("<color "); }
};

constexpr std::string_view kColorEnd = "</color>";
constexpr Tag kTags[] = {{"<br>", "\n"},
                         {kColorEnd, kColorEnd},
                         {"<color red>", "[ff0000]"},
                         {"<color green>", "[00ff00]"},
                         {"<color blue>", "[0000ff]"},
                         {"<color yellow>", "[ffff00]"},
                         {"<color white>", "[-]"},
                         {"<color magenta>", "[ff00ff]"}};

constexpr Tag kAttributeColors[] = {{"火", "[ff0000]"},
                                    {"氷", "[00ffff]"},
                                    {"風", "[99cc00]"},
                                    {"光", "[ffcc00]"},
                                    {"闇", "[ff00ff]"}};
constexpr std::string_view kHintLabels[] = {"敵属性:", "弱点:"};

const Tag* tagAtStartOf(std::string_view text, std::span<const Tag> tags) {
  const auto found = std::ranges::find_if(tags, [&](const Tag& tag) {
    return equalsIgnoreCase(text.substr(0, tag.text.size()), tag.text);
  });
  return found == tags.end() ? nullptr : &*found;
}

// The bytes at the start of `text` that are attribute characters, or characters of "<br>".
size_t attributeRunLength(std::string_view text) {
  size_t length = 0;
  while (length < text.size()) {
    if (const Tag* attribute = tagAtStartOf(text.substr(length), kAttributeColors)) {
      length += attribute->text.size();
    } else if (containsText("<br>", text.substr(length, 1))) {
      ++length;
    } else {
      break;
    }
  }
  return length;
}

std::optional<int32_t> groupNamed(std::string_view name) {
  if (const auto group = enumFromName<StrTable::MAIN_ID>(name)) return toInt(*group);
  if (const auto group = enumFromName<StaticStrTable::MAIN_ID>(name)) return toInt(*group);
  return std::nullopt;
}

[[maybe_unused]] const bool kLabelsShowKeys = (Label::setTextResolver(StrTable::resolveKey), true);

}  // namespace

void StrTable::initialize(Global::LANGUAGE language, Callback<void(bool)> end_callback) {
  downloaded().language = language;
  load(end_callback);
}

void StrTable::load(Callback<void(bool)> end_callback) {
  downloaded().load(TextFiles::Instance(), STR_TABLE_CSV_FILE_PATH, end_callback);
}

void StrTable::clearBusy() { downloaded().is_busy = false; }

std::string StrTable::getString(TextGroup main_id, int32_t sub_id, int32_t str_id) {
  const std::string* text = downloaded().find(main_id, sub_id, str_id);
  return text ? *text : StaticStrTable::getString(main_id, sub_id, str_id);
}

bool StrTable::contains(TextGroup main_id, int32_t sub_id, int32_t str_id) {
  return downloaded().find(main_id, sub_id, str_id) || builtIn().find(main_id, sub_id, str_id);
}

std::optional<std::string> StrTable::resolveKey(std::string_view key) {
  const std::vector<std::string> words = split(key, ' ');
  if (words.size() != 3) return std::nullopt;
  const auto group = groupNamed(words[0]);
  const auto sub_id = Global::tryParse<int32_t>(words[1]);
  const auto str_id = Global::tryParse<int32_t>(words[2]);
  if (!group || !sub_id || !str_id) return std::nullopt;
  return format(*group, *sub_id, *str_id);
}

std::string StrTable::convTag(std::string_view fmt) {
  std::string result;
  while (!fmt.empty()) {
    const Tag* tag = fmt[0] == '<' ? tagAtStartOf(fmt, kTags) : nullptr;
    const size_t span_end = tag && tag->opensColor() ? findIgnoreCase(fmt, kColorEnd) : 0;
    if (!tag || span_end == std::string_view::npos) {
      result += fmt[0];
      fmt.remove_prefix(1);
    } else if (tag->opensColor()) {
      const std::string_view span = fmt.substr(0, span_end).substr(tag->text.size());
      result.append(tag->markup).append(span).append("[-]");
      fmt.remove_prefix(span_end + kColorEnd.size());
    } else {
      result += tag->markup;
      fmt.remove_prefix(tag->text.size());
    }
  }
  return result;
}

int32_t StrTable::getNotIncludeTagLen(std::string_view fmt) {
  int32_t length = utf16Length(fmt);
  for (size_t at = fmt.find('<'); at != std::string_view::npos; at = fmt.find('<', at + 1)) {
    if (const Tag* tag = tagAtStartOf(fmt.substr(at), kTags)) length -= std::ssize(tag->text);
  }
  return length;
}

std::string StrTable::ColoredString(std::string_view str) {
  std::string result(str);
  for (const auto& [attribute, color] : kAttributeColors) {
    result = replaceAll(result, attribute, fmt::format("{}{}[-]", color, attribute));
  }
  return result;
}

std::string StrTable::BattleHintAutoColor(std::string_view str) {
  std::string result(str);
  for (const std::string_view label : kHintLabels) {
    std::vector<std::string> pieces = split(result, label);
    for (std::string& piece : std::span(pieces).subspan(1)) {
      const size_t run = attributeRunLength(piece);
      piece = ColoredString(piece.substr(0, run)) + piece.substr(run);
    }
    result = join(pieces, label);
  }
  return result;
}

void StaticStrTable::initialize(Global::LANGUAGE language, Callback<void(bool)> end_callback) {
  builtIn().language = language;
  load(end_callback);
}

void StaticStrTable::load(Callback<void(bool)> end_callback) {
  builtIn().load(TextFiles::Instance(), CSV_FILE_PATH, end_callback);
}

void StaticStrTable::clearBusy() { builtIn().is_busy = false; }

std::string StaticStrTable::getString(TextGroup main_id, int32_t sub_id, int32_t str_id) {
  if (const std::string* text = builtIn().find(main_id, sub_id, str_id)) return *text;
  // Only once both are loaded: before the download a text may only be on its way.
  if (builtIn().isLoaded() && downloaded().isLoaded())
    logMissingName("no text {} {} {} in any string table", main_id.id, sub_id, str_id);
  StrTable::missing_text(main_id.id, sub_id, str_id);
  return {};
}
