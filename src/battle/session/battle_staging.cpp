/*
 * Reads the managers afresh on each call: a presentation or result manager that does not exist
 * counts as not staging, while without a battle manager no battle counts as running.
 */
#include "battle/session/battle_staging.h"

#include "battle/commands/battle_result_cmd_mgr.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/npc_events.h"

namespace battle {

bool BattleStaging::isOver() {
  const Ref<BattleDirectionMgr> direction = BattleDirectionMgr::getInstance();
  if (direction && direction->isDirect()) return false;
  const Ref<BattleResultCmdMgr> results = BattleResultCmdMgr::getInstance();
  if (results && results->isDirect()) return false;
  return !NpcEvents::isHeld();
}

bool BattleStaging::isBattleRunning() {
  const Ref<BattleMgr> battles = BattleMgr::getInstance();
  return battles && battles->_is_battle();
}

}  // namespace battle
