#pragma once

#include "battle/commands/battle_result_cmd_function_base.h"
#include "rules/battle_plugin.h"

namespace battle {

// A battle of one commander against one foe, played by the rules library and the result-command
// interpreter alone. Nothing is staged: each step is asked for once the last one is applied.
class HeadlessBattle {
 public:
  struct Fighters {
    int32_t seed = 7;
    int32_t commander_hp = 1000;
    int32_t commander_atk = 200;
    int64_t foe_hp = 500;
    int32_t foe_atk = 30;
  };

  explicit HeadlessBattle(const Fighters& fighters);
  ~HeadlessBattle();

  // Plays whole turns until the battle ends, or until `turns` have been played; the turns played.
  int32_t play(int32_t turns);
  // The battle's state, as the interpreter wrote it.
  BattleParamMgr& state() const { return *BattleParamMgr::getInstance(); }
  const BattleResultCmdFunctionBase& interpreter() const { return m_interpreter; }
  int32_t commands() const { return m_commands; }

 private:
  // Applies every queued group, a batch at a time.
  void drain();

  BattlePlugin m_rules;
  BattleResultCmdFunctionBase m_interpreter;
  int32_t m_commands = 0;
};

}  // namespace battle
