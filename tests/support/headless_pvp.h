#pragma once

#include "battle/commands/battle_result_cmd_function_base.h"
#include "net/api/quest/pvp.h"
#include "rules/battle_plugin.h"
#include "rules/battle_plugin_impl_playback_log.h"

namespace battle {

// A whole arena battle, fought by the rules stand-in as the server fights one: four commanders a
// side with high hit points, so that it lasts the given turns.
std::vector<proto::PvpResultCmdInfo> pvpDuelLog(int32_t turns, int32_t seed = 11);

// A replay of an arena log by the playback rules and the result-command interpreter alone.
// Nothing is staged: each step is asked for once the last one is applied.
class HeadlessPvPReplay {
 public:
  explicit HeadlessPvPReplay(const std::vector<proto::PvpResultCmdInfo>& log);
  ~HeadlessPvPReplay();

  // Plays the log's turns until the battle ends or the log does; the turns played.
  int32_t play();
  BattleParamMgr& state() const { return *BattleParamMgr::getInstance(); }
  int32_t commands() const { return m_commands; }

 private:
  void drain();

  Ptr<PvPBattleLog> m_log;
  BattlePlugin m_rules{true};
  BattleResultCmdFunctionBase m_interpreter;
  int32_t m_commands = 0;
};

}  // namespace battle
