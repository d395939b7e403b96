#pragma once

#include "rules/result_cmd.h"
#include "script/variables/variable.h"

// A read-only copy of one result command and the commands that follow it, which the battle
// presentation hands to a staging script and reads back when the script signals. A script reads
// `resultcmd0.cmd`, `resultcmd0.args2` and `resultcmd0.child1.cmd`.
class ScriptorVariableResultCmd final : public ScriptorVariableBase {
 public:
  using ResultCmd = battle::ResultCmd;

  ScriptorVariableResultCmd() = default;
  explicit ScriptorVariableResultCmd(const ResultCmd* res_cmd,
                                     const std::vector<ResultCmd>& res_cmd_child_list = {});
  // The group's first command, and the others as its children.
  explicit ScriptorVariableResultCmd(const battle::ResultCmdGroup& res_cmd_grp);

  // Another variable's command and children, copied.
  explicit ScriptorVariableResultCmd(const ScriptorVariableResultCmd* val);

  // A command of its own, of the same kind and with the same arguments: later changes to the
  // command or group it was made from do not reach it.
  static ResultCmd cloneResultCmd(const ResultCmd& res_cmd) {
    return ResultCmd(res_cmd.cmd, res_cmd.args);
  }
  void addResultCmdChild(const ResultCmd& res_cmd) {
    m_res_cmd_child_list.push_back(cloneResultCmd(res_cmd));
  }
  // None while it is not valid.
  const ResultCmd* getResultCmd() const { return m_res_cmd ? &*m_res_cmd : nullptr; }
  const std::vector<ResultCmd>& getResultCmdChild() const { return m_res_cmd_child_list; }

  bool isValid() const override { return m_res_cmd.has_value(); }
  TYPE getType() const override { return TYPE::RESULTCMD; }
  Ptr<ScriptorVariableBase> getValue(std::string_view name) override;

 private:
  std::optional<ResultCmd> m_res_cmd;
  std::vector<ResultCmd> m_res_cmd_child_list;
};
