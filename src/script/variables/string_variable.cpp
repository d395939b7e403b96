#include "script/variables/string_variable.h"

#include "engine/core/text.h"
#include "script/scriptor_base.h"
#include "shared/text/str_table.h"

namespace {

// Far above any real text: keeps a loop that doubles one from taking all memory.
constexpr size_t kLongestText = 1 << 20;

std::optional<std::string> joinOperands(ScriptorBase& scriptor) {
  std::string joined;
  while (const Ptr<ScriptorVariableBase> operand = scriptor.popScriptValue()) {
    joined += operand->getString();
    if (scriptor.script().isParamEnd()) return joined;
    if (scriptor.popToken() != "+") break;
  }
  return std::nullopt;
}

std::vector<FormatArg> popArguments(ScriptorBase& scriptor) {
  std::vector<FormatArg> arguments;
  while (const Ptr<ScriptorVariableBase> value = scriptor.popScriptValue()) {
    const auto number = value.as<ScriptorVariableNumber>();
    if (!number) {
      arguments.emplace_back(value->getString());
    } else if (number->getType() <= ScriptorVariableBase::TYPE::LONG) {
      arguments.emplace_back(number->getLong());
    } else {
      arguments.emplace_back(number->getDouble());
    }
  }
  return arguments;
}

// Unlike the game's own texts, a script's may not keep a placeholder that cannot be filled.
std::string fillStrictly(std::string_view pattern, const std::vector<FormatArg>& arguments) {
  constexpr std::string_view kBraces = "{}";
  const std::vector<FormatArg> blanks(arguments.size(), "");
  std::string_view rest = pattern;
  for (size_t brace; (brace = rest.find_first_of(kBraces)) != rest.npos;) {
    rest.remove_prefix(brace);
    const bool is_escape = rest.starts_with("{{") || rest.starts_with("}}");
    const std::string_view field =
        rest.substr(0, is_escape ? 2 : std::min(rest.find('}'), rest.size()) + 1);
    if (!is_escape && formatTextList(field, blanks).find_first_of(kBraces) != rest.npos)
      fail("The format \"{}\" cannot be filled at \"{}\"", pattern, field);
    rest.remove_prefix(field.size());
  }
  return formatTextList(pattern, arguments);
}

// Alphabetical whatever the case; between otherwise equal texts, lower case comes first.
std::partial_ordering collate(const std::string& left, const std::string& right) {
  const auto alphabetical = toLower(left) <=> toLower(right);
  return std::is_eq(alphabetical) ? right <=> left : alphabetical;
}

}  // namespace

std::optional<std::string> ScriptorVariableString::format(ScriptorBase& scriptor,
                                                          std::string_view cmd) {
  if (cmd == "Fmt") {
    const std::optional<std::string> pattern = scriptor.popText();
    if (pattern) return fillStrictly(*pattern, popArguments(scriptor));
  } else if (cmd == "Table") {
    const std::optional<int32_t> main_id = scriptor.popInt();
    const std::optional<int32_t> sub_id = scriptor.popInt();
    const std::optional<int32_t> str_id = scriptor.popInt();
    if (main_id && sub_id && str_id) {
      const std::string pattern =
          StrTable::convTag(StrTable::getString(*main_id, *sub_id, *str_id));
      return fillStrictly(pattern, popArguments(scriptor));
    }
  }
  return std::nullopt;
}

bool ScriptorVariableString::getBool() const {
  const std::string word = toLower(trim(m_val));
  if (word != "true" && word != "false") fail("The text \"{}\" is neither true nor false", m_val);
  return word == "true";
}

bool ScriptorVariableString::execCommand(ScriptorBase& scriptor, std::string_view cmd) {
  std::optional<std::string> text = cmd == "=" ? joinOperands(scriptor) : format(scriptor, cmd);
  if (!text || text->size() > kLongestText) return false;
  m_val = std::move(*text);
  return true;
}

std::optional<bool> ScriptorVariableString::compare(OPERATOR op,
                                                    const ScriptorVariableBase& right) const {
  if (right.getType() != TYPE::STRING) return compareByOrder(op, std::nullopt);
  return compareByOrder(op, collate(m_val, right.getString()));
}
