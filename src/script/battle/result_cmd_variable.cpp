/*
 * Keeps a script's own copy of a result command and its followers, and answers the script's reads
 * by name. The constructors fill the copy through cloneResultCmd, and getValue wraps the part
 * asked for in a new variable.
 */
#include "script/battle/result_cmd_variable.h"

#include "script/variables/number_variable.h"
#include "shared/global/global.h"

ScriptorVariableResultCmd::ScriptorVariableResultCmd(const ResultCmd* res_cmd,
                                                     const std::vector<ResultCmd>& children) {
  // Without a command the children are ignored too, and the variable stays not valid.
  if (!res_cmd) return;
  m_res_cmd = cloneResultCmd(*res_cmd);
  for (const ResultCmd& child : children) addResultCmdChild(child);
}

ScriptorVariableResultCmd::ScriptorVariableResultCmd(const ScriptorVariableResultCmd* val)
    : ScriptorVariableResultCmd(val ? val->getResultCmd() : nullptr,
                                val ? val->getResultCmdChild() : std::vector<ResultCmd>{}) {}

ScriptorVariableResultCmd::ScriptorVariableResultCmd(const battle::ResultCmdGroup& res_cmd_grp) {
  if (res_cmd_grp.isEmpty()) return;
  m_res_cmd = cloneResultCmd(res_cmd_grp.res_cmd_list.front());
  for (size_t i = 1; i < res_cmd_grp.res_cmd_list.size(); ++i) {
    addResultCmdChild(res_cmd_grp.res_cmd_list[i]);
  }
}

Ptr<ScriptorVariableBase> ScriptorVariableResultCmd::getValue(std::string_view name) {
  if (!m_res_cmd) return nullptr;
  if (name == "cmd") return makePtr<ScriptorVariableInt>(toInt(m_res_cmd->cmd));
  if (name.starts_with("args")) {
    // The index counts from zero: "args2" reads args[2], and an index past the end gives null.
    const int32_t index = Global::parseInt(name.substr(4));
    if (index < 0 || index >= std::ssize(m_res_cmd->args)) return nullptr;
    return makePtr<ScriptorVariableLong>(m_res_cmd->args[index]);
  }
  if (name.starts_with("child")) {
    const int32_t index = Global::parseInt(name.substr(5));
    if (index < 0 || index >= std::ssize(m_res_cmd_child_list)) return nullptr;
    // The child is wrapped without followers, so `child0.child0` is null. For a group of three
    // commands, child0 is the second and child1 the third.
    return makePtr<ScriptorVariableResultCmd>(&m_res_cmd_child_list[index]);
  }
  return nullptr;
}
