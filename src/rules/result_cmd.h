#pragma once

#include "rules/commands/result_commands.h"

namespace battle {

struct DecodedLine;

// One line of result text: what happened, and its numbers. Its arguments are read through the
// record of its kind, `command.as<cmd::DMG>().damage`, never by position.
class ResultCmd {
 public:
  ResultCmd() = default;
  ResultCmd(BATTLE5_RESULT_CMD cmd_, std::vector<int64_t> args_)
      : cmd(cmd_), args(std::move(args_)) {}
  template <cmd::CommandRecord R>
  static ResultCmd of(const R& record) {
    return {cmd::kindOf<R>, cmd::arguments(record)};
  }

  int32_t Count() const { return static_cast<int32_t>(args.size()); }
  template <cmd::CommandRecord R>
  bool is() const {
    return cmd == cmd::kindOf<R>;
  }
  // The command as the record of its kind. Asking for another kind, or reading a command too short
  // for its kind, is an error.
  template <cmd::CommandRecord R>
  R as() const {
    if (!is<R>()) wrongKind(cmd::kindOf<R>);
    if (args.size() < cmd::required<R>()) tooShort();
    return cmd::read<R>(args);
  }
  // The member of argument 0, as sent; none for a command without arguments.
  BATTLE5_MEMBER_TYPE firstMember() const {
    return args.empty() ? BATTLE5_MEMBER_TYPE::NONE
                        : static_cast<BATTLE5_MEMBER_TYPE>(static_cast<int32_t>(args.front()));
  }
  // Whether a directly following command of the same number joins its batch.
  bool isCombo() const;

  // A line of result text: a command; nothing for an empty line or one whose number is negative
  // or no number; or an error for a command shorter than its kind.
  static DecodedLine decode(std::string_view line);
  std::string encode() const;
  // The least number of arguments that a command of this kind carries.
  static size_t requiredArguments(BATTLE5_RESULT_CMD kind);
  // Whether the kind is one of the vocabulary, with a record of its own.
  static bool hasLayout(BATTLE5_RESULT_CMD kind);

  BATTLE5_RESULT_CMD cmd = BATTLE5_RESULT_CMD::ERR;
  std::vector<int64_t> args;

 private:
  friend class ResultCmdGroup;
  // Reads a line into an empty command; false, with `error` set for a short one, when it is none.
  static bool decodeInto(std::string_view line, ResultCmd& command, std::string& error);
  [[noreturn]] void wrongKind(BATTLE5_RESULT_CMD asked) const;
  [[noreturn]] void tooShort() const;
};

struct DecodedLine {
  std::optional<ResultCmd> command;
  std::string error;  // what was wrong with a line that is no command
};

// The commands of one reply, or of one batch that is presented at a time.
class ResultCmdGroup {
 public:
  ResultCmdGroup() = default;
  explicit ResultCmdGroup(std::string name_) : name(std::move(name_)) {}

  const ResultCmd* front() const { return res_cmd_list.empty() ? nullptr : &res_cmd_list.front(); }
  const ResultCmd* back() const { return res_cmd_list.empty() ? nullptr : &res_cmd_list.back(); }
  bool isEmpty() const { return res_cmd_list.empty(); }
  bool isExistResCmd(BATTLE5_RESULT_CMD cmd) const;
  // The commands of that number, in order; also taken out with `is_delete`.
  std::vector<ResultCmd> extract(BATTLE5_RESULT_CMD cmd, bool is_delete);
  // Depth 0: each head with its children and grandchildren, every other command alone. Depth 1:
  // within a head's commands, each child with its grandchildren. Other depths give nothing.
  std::vector<ResultCmdGroup> split(int32_t depth) const;
  // Whether the next reply of the same name joins this group.
  bool isCombo() const;
  // A group of the commands of these lines, a line that is no command left out. A line too short
  // for its kind makes the whole reply one that cannot be applied: none, with `error` naming the
  // group and the line.
  static std::optional<ResultCmdGroup> decode(std::string name, std::span<const std::string> lines,
                                              std::string& error);
  // The commands of the lines before the first that is too short for its kind, a line that is no
  // command left out; `error` names that line, and stays empty when there is none.
  static ResultCmdGroup decodeLeading(std::string name, std::span<const std::string> lines,
                                      std::string& error);

  std::string name;
  std::deque<ResultCmd> res_cmd_list;
  bool is_force_wait_direction = false;
  bool is_self_only = false;
  bool is_self = false;
};

}  // namespace battle
