#include "battle/results/comeback.h"

#include "app/scene/simple_scene_mgr.h"
#include "battle/results/explore_run.h"
#include "battle/results/result_mgr.h"
#include "battle/session/battle_mgr.h"

REGISTER_COMPONENT(Comeback);

void Comeback::notifyUpdateDisplay() {
  const Ref<ResultMgr> results = ResultMgr::getInstance();
  const int64_t kind = sceneMgr().page_data();
  if (kind < toInt(LOAD_RESULT::S_EXPLORE) || kind > toInt(LOAD_RESULT::S_TEAMRACE)) return;
  if (static_cast<LOAD_RESULT>(kind) == LOAD_RESULT::S_EXPLORE) {
    if (battle::ExploreRun::resend_end) battle::ExploreRun::resend_end();
    return;
  }
  // The loader of every other kind restores the facts into the result manager.
  if (!results || !results->has_temp_info()) return;
  switch (static_cast<LOAD_RESULT>(kind)) {
    case LOAD_RESULT::S_SOLOBATTLE: return results->TeamBattleSoloEndSend(true);
    case LOAD_RESULT::S_TEAMBATTLE: return results->TeamBattleResultSend();
    case LOAD_RESULT::S_PVP: return results->PvPEndSend();
    case LOAD_RESULT::S_PVPONLINE: return results->PvPOnlineResultSend();
    case LOAD_RESULT::S_TEAMRACE: return results->TeamRaceResultSend();
    default: return;
  }
}

void Comeback::onDestroyed() {
  // The solo end sender makes one when it is missing.
  if (const auto battles = battle::BattleMgr::getInstance()) battles->release();
  SceneBaseBehaviour::onDestroyed();
}
