#pragma once

#include "rules/result_cmd_enum.h"

namespace battle {

// One line of result text: what happened, and its numbers.
class ResultCmd {
 public:
  ResultCmd() = default;
  ResultCmd(BATTLE5_RESULT_CMD cmd_, std::vector<int64_t> args_)
      : cmd(cmd_), args(std::move(args_)) {}

  int32_t Count() const { return static_cast<int32_t>(args.size()); }
  // An argument's low 32 bits, or the whole of it. Past the last argument they throw.
  int32_t operator[](int32_t index) const { return static_cast<int32_t>(args.at(index)); }
  int64_t operator[](int64_t index) const { return args.at(index); }
  // Whether a directly following command of the same number joins its batch.
  bool isCombo() const;

  // A line of result text; none for an empty line or one whose number is negative or no number.
  static std::optional<ResultCmd> parse(std::string_view line);

  BATTLE5_RESULT_CMD cmd = BATTLE5_RESULT_CMD::ERR;
  std::vector<int64_t> args;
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

  std::string name;
  std::deque<ResultCmd> res_cmd_list;
  bool is_force_wait_direction = false;
  bool is_self_only = false;
  bool is_self = false;
};

}  // namespace battle
