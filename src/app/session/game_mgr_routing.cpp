#include "app/core/app.h"
#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "app/session/resource_version_checker.h"
#include "app/session/stored_progress.h"
#include "net/api/records/battle.h"
#include "shared/log/dbg.h"
#include "ui/dialogs/dialog_mgr.h"

namespace {

// Stored steps of the intro. From the first of these on it needs the downloaded data.
constexpr int32_t kFirstStepWithData = 3;
constexpr int32_t kLastIntroStep = 6;
// Where an intro starts again that ended without making a user.
constexpr int32_t kRestartWithoutData = 1;
constexpr int32_t kRestartWithData = 2;

bool isDataLoaded() {
  return App::Instance()->_initassets_state() == App::INITASSETS_STATE::COMPLETE;
}

void reloadDataAtNextScene() {
  App::Instance()->initializeAssetsReq();
  App::Instance()->_is_patch = false;
}

}  // namespace

void GameMgr::onConnect(const Ptr<proto::ConnectReceiveData>& data, const Envelope& cmndata) {
  if (!cmndata.ok()) {
    return DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::GOTO_TITLE);
  }
  _revision = cmndata.revision;
  push_option = data->push_option;
  game_option = data->game_option;
  navi_unlock_flag = data->navi_unlock_flag;
  cl_behavior_flag = data->cl_behavior_flag;
  isMultideviceShare = data->is_multidevice_share == 1;
  is_user_created = data->is_user != 0;
  is_user_created ? routeExistingUser() : routeNewUser();
}

void GameMgr::routeExistingUser() {
  Dbg::Log("UserInfo created Already!!");
  if (StoredProgress::isFirstDownloadComplete() && !StoredProgress::hasJustBridged()) {
    return ResourceCheck();
  }
  // TODO(IntroMgr): set its step to BRIDGE_LOGIN, and initialize it.
}

void GameMgr::routeNewUser() {
  Dbg::Log("Don't created UserInfo!!");
  const int32_t step = StoredProgress::introStep();
  // TODO(KPIMgr): TutorialProgressSend(GAME_START), when it exists.
  if (step >= kLastIntroStep) {
    StoredProgress::set_introStep(StoredProgress::isFirstDownloadComplete() ? kRestartWithData
                                                                            : kRestartWithoutData);
  }
  if (step >= kFirstStepWithData && step <= kLastIntroStep && !isDataLoaded()) {
    reloadDataAtNextScene();
  }
  // TODO(IntroMgr): initialize it.
}

void GameMgr::ResourceCheck() {
  ResourceVersionChecker::Instance()->checkResource(bind(this, &GameMgr::OnResourceCheckCallback));
}

void GameMgr::OnResourceCheckCallback(bool is_update, bool is_error) {
  if (is_error) return;
  if (!isDataLoaded() || App::Instance()->_is_patch) reloadDataAtNextScene();
  if (is_update) {
    sceneMgr().setNextSceneID(SCENE_DOWNLOAD);
  } else {
    gotoHomeFromStart(kReLogin);
  }
}

void GameMgr::gotoHomeFromStart(int32_t navi_behaviour_id) {
  // TODO(HonorMgr): HonorDeckShowSend.
  // TODO(CardClMgr): CardCollectionShowSend.
  // TODO(SaveDataMgr): with a battle-resume save, loadSaveData and onErrorLoadSaveData instead.
  sceneMgr().setNextSceneID(SCENE_HOME, 0, navi_behaviour_id);
}

void GameMgr::ChangeBattleScene(bool is_deck_select) {
  if (const auto pending = std::exchange(_team_battle_scean_transition_info, nullptr)) {
    ChangeBattleScene(*pending, is_deck_select);
  }
}

void GameMgr::ChangeBattleScene(const proto::TeamBattleSceneTransitionInfo& st_info,
                                bool is_deck_select) {
  if (!st_info.is_solo && !st_info.is_owner) {
    sceneMgr().setNextSceneID(SCENE_TEAM_START_SEARCH);
  } else if (st_info.stageid != 0) {
    // TODO(StageMgr): refresh the boss list and the stage map, then go to SCENE_STAGE_START.
  } else if (st_info.is_solo &&
             (st_info.tower_floor > 0 || st_info.stage_type == STAGE_TYPE::ALCHEMIST)) {
    towerid = st_info.towerid;
    sceneMgr().setNextSceneID(SCENE_TOWER_QUEST_ENTRY, st_info.tower_floor, is_deck_select);
  } else {
    sceneMgr().setNextSceneID(st_info.is_solo ? SCENE_TEAM_START_ONE : SCENE_TEAM_START_MAKE,
                              st_info.bossid, is_deck_select);
  }
}
