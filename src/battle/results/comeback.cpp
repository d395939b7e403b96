#include "battle/results/comeback.h"

#include "app/scene/simple_scene_mgr.h"
#include "battle/results/explore_run.h"
#include "battle/results/result_mgr.h"
#include "battle/session/battle_mgr.h"

REGISTER_COMPONENT(Comeback);

namespace {

// Sends the end that the save kind names; false when there is nothing that could be sent.
bool sendAgain(int64_t kind) {
  using LOAD_RESULT = Comeback::LOAD_RESULT;
  if (kind < toInt(LOAD_RESULT::S_EXPLORE) || kind > toInt(LOAD_RESULT::S_TEAMRACE)) return false;
  if (static_cast<LOAD_RESULT>(kind) == LOAD_RESULT::S_EXPLORE) {
    if (!battle::ExploreRun::resend_end) return false;
    battle::ExploreRun::resend_end();
    return true;
  }
  // The loader of every other kind restores the facts into the result manager.
  const Ref<ResultMgr> results = ResultMgr::getInstance();
  if (!results || !results->has_temp_info()) return false;
  switch (static_cast<LOAD_RESULT>(kind)) {
    case LOAD_RESULT::S_SOLOBATTLE: results->TeamBattleSoloEndSend(true); break;
    case LOAD_RESULT::S_TEAMBATTLE: results->TeamBattleResultSend(); break;
    case LOAD_RESULT::S_PVP: results->PvPEndSend(); break;
    case LOAD_RESULT::S_PVPONLINE: results->PvPOnlineResultSend(); break;
    case LOAD_RESULT::S_TEAMRACE: results->TeamRaceResultSend(); break;
    default: return false;
  }
  return true;
}

}  // namespace

void Comeback::notifyUpdateDisplay() {
  // No reply would ever come to move the player on: home, and the save stays for a later start.
  if (!sendAgain(sceneMgr().page_data())) sceneMgr().setNextSceneID(SCENE_HOME);
}

void Comeback::onDestroyed() {
  // The solo end sender makes one when it is missing.
  if (const auto battles = battle::BattleMgr::getInstance()) battles->release();
  SceneBaseBehaviour::onDestroyed();
}
