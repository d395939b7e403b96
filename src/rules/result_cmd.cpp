#include "rules/result_cmd.h"

#include <charconv>

#include "engine/core/text.h"
#include "rules/battle_host.h"
#include "rules/rules_defs.h"

namespace battle {

namespace {

using Cmd = BATTLE5_RESULT_CMD;
using Defs = RulesDefs;

std::optional<int64_t> readNumber(std::string_view field) {
  constexpr std::string_view kSpace = " \t\r\v\f";
  const size_t first = field.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return std::nullopt;
  field = field.substr(first, field.find_last_not_of(kSpace) - first + 1);
  if (field.starts_with('+')) field.remove_prefix(1);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc{} || end != field.data() + field.size()) return std::nullopt;
  return value;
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

DecodedLine ResultCmd::decode(std::string_view line) {
  DecodedLine decoded;
  const std::vector<std::string> fields = split(line, ',', EmptyPieces::Drop);
  if (fields.empty()) return decoded;
  const int64_t number = readNumber(fields.front()).value_or(-1);
  if (number < 0) return decoded;
  ResultCmd command;
  command.cmd = static_cast<Cmd>(static_cast<int32_t>(number));
  command.args.reserve(fields.size() - 1);
  for (size_t i = 1; i < fields.size(); ++i) {
    command.args.push_back(readNumber(fields[i]).value_or(0));
  }
  const size_t needed = requiredArguments(command.cmd);
  if (command.args.size() < needed) {
    decoded.error = fmt::format("the result command {} needs {} arguments: \"{}\"",
                                enumName(command.cmd), needed, line);
    return decoded;
  }
  decoded.command = std::move(command);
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

ResultCmdGroup ResultCmdGroup::decode(std::string name, std::span<const std::string> lines) {
  ResultCmdGroup group(std::move(name));
  for (const std::string& line : lines) {
    DecodedLine decoded = ResultCmd::decode(line);
    if (decoded.command) {
      group.res_cmd_list.push_back(std::move(*decoded.command));
    } else if (!decoded.error.empty()) {
      logError("{} in the reply \"{}\"; it is left out", decoded.error, group.name);
    }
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

std::vector<ResultCmdGroup> ResultCmdGroup::split(int32_t depth) const {
  std::vector<ResultCmdGroup> groups;
  const auto open = [&](const ResultCmd& command) {
    ResultCmdGroup& group = groups.emplace_back(name);
    group.res_cmd_list.push_back(command);
  };
  if (depth == 0) {
    bool in_head = false;
    for (const ResultCmd& command : res_cmd_list) {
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
      joinable = !Defs::isResultCmdGroupGrandson(command.cmd);
    }
  }
  return groups;
}

bool ResultCmdGroup::isCombo() const {
  if (name == "battle5_api_pvp_cpu_card_play") return true;
  if (name != "RecvApiCardPlayR") return false;
  const auto flow = BattleHost::running_flow ? BattleHost::running_flow() : std::nullopt;
  return flow && flow->mode == BATTLE5_MODE::PVP_ONLINE;
}

}  // namespace battle
