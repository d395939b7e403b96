/*
 * Turns the comma-separated lines of a reply into result commands and back, and sorts them into
 * groups. A line gives its kind first and then its arguments; decodeInto reads both and checks the
 * number of arguments against a table built from the layouts of the kinds. ResultCmdGroup decodes
 * a whole reply with it, stopping at the first malformed line. Its split then cuts a group at the
 * heads or, one level down, at their children.
 */
#include "rules/result_cmd.h"

#include "engine/core/text.h"
#include "rules/battle_host.h"
#include "rules/rules_defs.h"

namespace battle {

namespace {

using Cmd = BATTLE5_RESULT_CMD;
using Defs = RulesDefs;

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The field's decimal value, with an optional sign and white space around it; `fallback` for any
// other text.
int64_t readNumber(std::string_view field, int64_t fallback) {
  const char* first = field.data();
  const char* last = first + field.size();
  while (first != last && isSpace(*first)) ++first;
  while (last != first && isSpace(last[-1])) --last;
  // One sign at most.
  const bool negative = first != last && *first == '-';
  if (first != last && (*first == '+' || negative)) ++first;
  if (first == last) return fallback;
  // This is 2^63, one more than the largest int64_t, because -9223372036854775808 is valid. The
  // same digits without the minus are turned down after the loop.
  constexpr uint64_t kLargest = uint64_t{std::numeric_limits<int64_t>::max()} + 1;
  uint64_t value = 0;
  for (; first != last; ++first) {
    const uint32_t digit = static_cast<uint8_t>(*first) - uint32_t{'0'};
    // Tested before the multiplication, so value never passes kLargest: after 922337203685477580
    // the digit 8 is still taken and 9 is not.
    if (digit > 9 || value > (kLargest - digit) / 10) return fallback;
    value = value * 10 + digit;
  }
  if (!negative && value == kLargest) return fallback;
  return static_cast<int64_t>(negative ? ~value + 1 : value);
}

bool isOneOf(Cmd cmd, std::initializer_list<Cmd> members) {
  return std::ranges::find(members, cmd) != members.end();
}

bool isSkillHead(Cmd cmd) { return Defs::isResultCmdGroup(cmd) && cmd != Cmd::BUFF_EFFECT; }

}  // namespace

bool ResultCmd::isCombo() const {
  return Defs::isResultCmdGroup(cmd) ||
         isOneOf(cmd, {Cmd::WAIT_AND_SEE, Cmd::ENABLE_TARGET, Cmd::CHARM, Cmd::STAN});
}

namespace {

constexpr size_t kKinds = toInt(Cmd::sizeof_BATTLE5_RESULT_CMD);

template <int32_t Kind>
concept HasLayout = requires {
  typename cmd::Layout<static_cast<Cmd>(Kind)>::type;
};

template <int32_t... Kinds>
std::array<int16_t, kKinds> requiredTable(std::integer_sequence<int32_t, Kinds...>) {
  std::array<int16_t, kKinds> table;
  // -1 marks a kind without a layout, which 0 would confuse with a layout that needs no arguments.
  table.fill(-1);
  const auto fill = [&]<int32_t Kind>() {
    if constexpr (HasLayout<Kind>) {
      table[Kind] =
          static_cast<int16_t>(cmd::required<typename cmd::Layout<static_cast<Cmd>(Kind)>::type>());
    }
  };
  (fill.template operator()<Kinds>(), ...);
  return table;
}

const std::array<int16_t, kKinds>& requiredByKind() {
  static const std::array<int16_t, kKinds> table =
      requiredTable(std::make_integer_sequence<int32_t, kKinds>{});
  return table;
}

}  // namespace

size_t ResultCmd::requiredArguments(Cmd kind) {
  const auto index = static_cast<size_t>(toInt(kind));
  return index < kKinds ? static_cast<size_t>(std::max<int16_t>(requiredByKind()[index], 0)) : 0;
}

bool ResultCmd::hasLayout(Cmd kind) {
  const auto index = static_cast<size_t>(toInt(kind));
  return index < kKinds && requiredByKind()[index] >= 0;
}

// Returns false in two ways: with error untouched when the line has no command, as when it is
// blank or starts with a negative number or a word, and with error set when arguments are missing.
// It appends to command.args, so the command has to come in empty.
bool ResultCmd::decodeInto(std::string_view line, ResultCmd& command, std::string& error) {
  // Fields are read in place, in one pass: a reply holds hundreds of lines. An empty one is no
  // field.
  const char* const end = line.data() + line.size();
  const char* at = line.data();
  const auto next = [&](int64_t fallback) -> std::optional<int64_t> {
    while (at != end && *at == ',') ++at;
    if (at == end) return std::nullopt;
    const char* const first = at;
    // The usual field is a few digits, perhaps after a minus: too short to overflow.
    const bool is_negative = *at == '-';
    if (is_negative) ++at;
    const char* const digits = at;
    int64_t value = 0;
    for (; at != end && static_cast<uint8_t>(*at - '0') <= 9; ++at)
      value = value * 10 + (*at - '0');
    const bool is_plain = at != digits && at - digits <= std::numeric_limits<int64_t>::digits10;
    if (is_plain && (at == end || *at == ',')) return is_negative ? -value : value;
    while (at != end && *at != ',') ++at;
    // Takes what the quick path refuses, from the start of the field: "+5" and " 5" give 5, while
    // "x" gives the fallback.
    return readNumber({first, static_cast<size_t>(at - first)}, fallback);
  };
  const int64_t number = next(-1).value_or(-1);
  if (number < 0) return false;
  command.cmd = static_cast<Cmd>(static_cast<int32_t>(number));
  const size_t needed = requiredArguments(command.cmd);
  command.args.reserve(std::max<size_t>(needed, 4));
  // An unreadable argument becomes 0 instead of being dropped, so those after it keep their
  // places. Arguments beyond the needed number are kept too.
  for (std::optional<int64_t> field = next(0); field; field = next(0)) {
    command.args.push_back(*field);
  }
  if (command.args.size() >= needed) return true;
  error = fmt::format("the result command {} needs {} arguments: \"{}\"", enumName(command.cmd),
                      needed, line);
  return false;
}

DecodedLine ResultCmd::decode(std::string_view line) {
  DecodedLine decoded;
  ResultCmd command;
  if (decodeInto(line, command, decoded.error)) decoded.command = std::move(command);
  return decoded;
}

std::string ResultCmd::encode() const {
  std::string line = std::to_string(toInt(cmd));
  for (const int64_t arg : args) {
    line += ',';
    line += std::to_string(arg);
  }
  return line;
}

void ResultCmd::wrongKind(Cmd asked) const {
  fail("the result command {} was read as {}", enumName(cmd), enumName(asked));
}

void ResultCmd::tooShort() const {
  fail("the result command {} needs {} arguments: \"{}\"", enumName(cmd), requiredArguments(cmd),
       encode());
}

std::optional<ResultCmdGroup> ResultCmdGroup::decode(std::string name,
                                                     std::span<const std::string> lines,
                                                     std::string& error) {
  // A separate string, so text already in the caller's error is not taken for a failure; the
  // caller's own is written only on one.
  std::string malformed;
  ResultCmdGroup group = decodeLeading(std::move(name), lines, malformed);
  if (malformed.empty()) return group;
  error = std::move(malformed);
  return std::nullopt;
}

ResultCmdGroup ResultCmdGroup::decodeLeading(std::string name, std::span<const std::string> lines,
                                             std::string& error) {
  ResultCmdGroup group(std::move(name));
  std::string malformed;
  for (const std::string& line : lines) {
    ResultCmd& command = group.res_cmd_list.emplace_back();
    if (ResultCmd::decodeInto(line, command, malformed)) continue;
    group.res_cmd_list.pop_back();
    // No message means the line held no command, so it is skipped and the rest are still read.
    if (malformed.empty()) continue;
    error = fmt::format("{} in the reply \"{}\"", malformed, group.name);
    break;
  }
  return group;
}

bool ResultCmdGroup::isExistResCmd(Cmd cmd) const {
  return std::ranges::any_of(res_cmd_list, [&](const ResultCmd& c) { return c.cmd == cmd; });
}

std::vector<ResultCmd> ResultCmdGroup::extract(Cmd cmd, bool is_delete) {
  std::vector<ResultCmd> found;
  for (const ResultCmd& command : res_cmd_list) {
    if (command.cmd == cmd) found.push_back(command);
  }
  if (is_delete) std::erase_if(res_cmd_list, [&](const ResultCmd& c) { return c.cmd == cmd; });
  return found;
}

// Each group keeps this group's name. A depth other than 0 or 1 gives no groups.
std::vector<ResultCmdGroup> ResultCmdGroup::split(int32_t depth) const {
  std::vector<ResultCmdGroup> groups;
  const auto open = [&](const ResultCmd& command) {
    ResultCmdGroup& group = groups.emplace_back(name);
    group.res_cmd_list.push_back(command);
  };
  if (depth == 0) {
    bool in_head = false;
    for (const ResultCmd& command : res_cmd_list) {
      // A head, a child, a grandson, a plain command and another child give three groups: the
      // first three together, then the plain one and the last child alone, since the plain command
      // ended the run.
      const bool joins =
          Defs::isResultCmdGroupChild(command.cmd) || Defs::isResultCmdGroupGrandson(command.cmd);
      if (in_head && joins) {
        groups.back().res_cmd_list.push_back(command);
        continue;
      }
      open(command);
      in_head = Defs::isResultCmdGroup(command.cmd);
    }
  } else if (depth == 1) {
    bool joinable = false;
    for (const ResultCmd& command : res_cmd_list) {
      // Skill heads are left out at this depth. BUFF_EFFECT is a group but no skill head, so it
      // stays and starts a group of its own.
      if (isSkillHead(command.cmd)) {
        joinable = false;
        continue;
      }
      const bool starts =
          Defs::isResultCmdGroupChild(command.cmd) || Defs::isResultCmdGroup(command.cmd);
      if (joinable && !starts) {
        groups.back().res_cmd_list.push_back(command);
        continue;
      }
      open(command);
      // A grandson that had no group to join stands alone, and the next command cannot join it.
      joinable = !Defs::isResultCmdGroupGrandson(command.cmd);
    }
  }
  return groups;
}

bool ResultCmdGroup::isCombo() const {
  if (name == "battle5_api_pvp_cpu_card_play") return true;
  if (name != "RecvApiCardPlayR") return false;
  // The host's hook may be unset or report no running flow; both count as no combo.
  const auto flow = BattleHost::running_flow ? BattleHost::running_flow() : std::nullopt;
  return flow && flow->mode == BATTLE5_MODE::PVP_ONLINE;
}

}  // namespace battle
