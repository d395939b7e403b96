#include "root/wiring.h"

#include "app/core/app.h"
#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "app/session/stored_progress.h"
#include "collection/album/card_cl_mgr.h"
#include "home/honors/honor_mgr.h"
#include "net/api/records/battle.h"
#include "quest/stage/stage_mgr.h"
#include "raid/manager/team_bt_mgr.h"
#include "shared/log/dbg.h"
#include "shared/text/str_table.h"
#include "title/intro/intro_mgr.h"
#include "title/intro/kpi_mgr.h"
#include "title/save_data_mgr.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/windows/popup_ui_mgr.h"

namespace {

void routeExistingUser() {
  Dbg::Log("UserInfo created Already!!");
  if (StoredProgress::isFirstDownloadComplete() && !StoredProgress::hasJustBridged()) {
    return gameMgr().ResourceCheck();
  }
  const Ref<IntroMgr> intro = ServiceLocator<IntroMgr>::Instance();
  intro->set_main_step(IntroMgr::STEP::BRIDGE_LOGIN);
  intro->initialize();
}

void routeNewUser() {
  Dbg::Log("Don't created UserInfo!!");
  using enum IntroMgr::STEP;
  const auto step = static_cast<IntroMgr::STEP>(StoredProgress::introStep());
  KPIMgr::report(TUTORIAL_PROGRESS::GAME_START);
  // An intro that has ended without making a user starts again.
  if (step >= INTRO_END) {
    const bool has_data = StoredProgress::isFirstDownloadComplete();
    StoredProgress::set_introStep(toInt(has_data ? INTRO_PROLOGUE : INTRO_DOWNLOAD_C0));
  }
  const Ref<App> app = App::Instance();
  if (step >= INTRO_C0 && step <= INTRO_END &&
      app->_initassets_state() != App::INITASSETS_STATE::COMPLETE) {
    app->initializeAssetsReq({.req_type = App::InitAssetsReqData::REQ_TYPE::CHANGE_SCENE});
    app->_is_patch = false;
  }
  ServiceLocator<IntroMgr>::Instance()->initialize();
}

// The refused save goes, and the player goes home.
void onErrorLoadSaveData(Ref<SceneObject> /*obj*/) {
  if (const Ref<SaveDataMgr> saves = SaveDataMgr::getInstance()) saves->deleteSaveData();
  sceneMgr().setNextSceneID(SCENE_HOME, {.page_data = GameMgr::kReLogin});
  if (const Ref<PopupUIMgr> popups = PopupUIMgr::getInstance()) popups->clearAll();
}

// Loads the save; true when it holds a battle of a kind that can be resumed. A save that cannot be
// read throws.
bool loadSaveData(SaveDataMgr::LOAD_RESULT& result) {
  using enum SaveDataMgr::LOAD_RESULT;
  result = SaveDataMgr::Instance()->load();
  return result >= S_EXPLORE && result <= S_TEAMRACE;
}

// Enters the scene that sends the saved battle's request again; false when the save is refused,
// and the dialog that deletes it has been opened.
bool loadSaveData() {
  using Result = SaveDataMgr::LOAD_RESULT;
  Result result{};
  if (loadSaveData(result)) {
    sceneMgr().setNextSceneID(SCENE_COMEBACK, {.page_id = 0, .page_data = toInt(result)});
    return true;
  }
  const int32_t text = result == Result::E_VERSION ? 1 : 0;
  DialogMgr::Instance()->openErrorDialog(
      StaticStrTable::getString(StaticStrTable::MAIN_ID::SAVEDATA, 0, text), &onErrorLoadSaveData);
  return false;
}

void gotoHomeFromStart(int32_t navi_behaviour_id) {
  HonorMgr::Instance()->HonorDeckShowSend();
  CardClMgr::Instance()->CardCollectionShowSend();
  const Ref<SaveDataMgr> saves = SaveDataMgr::getInstance();
  if (saves && saves->isExistSaveData()) {
    try {
      loadSaveData();
      return;
    } catch (const std::exception& error) {
      // A save that cannot be read goes, and the player goes home as asked.
      Dbg::LogException(error);
      saves->deleteSaveData();
    }
  }
  sceneMgr().setNextSceneID(SCENE_HOME, {.page_data = navi_behaviour_id});
}

void changeBattleScene(const proto::TeamBattleSceneTransitionInfo& st_info, bool is_deck_select) {
  if (!st_info.is_solo && !st_info.is_owner) {
    sceneMgr().setNextSceneID(SCENE_TEAM_START_SEARCH);
  } else if (st_info.stageid != 0) {
    // The boss lists come first, so that the way back from the stage quest finds its group.
    const auto show_stage = [st_info] {
      const Ref<StageMgr> stage = StageMgr::Instance();
      stage->SetReturnParam(st_info);
      stage->StageQuestShowSend(false, [](const proto::CommonReceiveData& cmndata) {
        if (cmndata.ok()) {
          sceneMgr().setNextSceneID(SCENE_STAGE_START);
          return;
        }
        TeamBtMgr::delete_();
        StageMgr::delete_();
        sceneMgr().setNextSceneID(SCENE_HOME);
      });
    };
    const auto on_bosses = [show_stage](const proto::CommonReceiveData& cmndata) {
      if (cmndata.ok()) return show_stage();
      TeamBtMgr::delete_();
      sceneMgr().setNextSceneID(SCENE_HOME);
    };
    const Ref<TeamBtMgr> teams = TeamBtMgr::Instance();
    if (st_info.is_solo) {
      teams->Initialize(TeamBtMgr::PLAY_MODE::SOLO);
      teams->TeamBattleSoloShowSend(on_bosses);
    } else {
      // The room's owner, who makes the next room from the stage.
      teams->Initialize(TeamBtMgr::PLAY_MODE::ROOM_CREATE);
      teams->TeamBattleMultiShowSend(on_bosses);
    }
  } else if (st_info.is_solo &&
             (st_info.tower_floor > 0 || st_info.stage_type == STAGE_TYPE::ALCHEMIST)) {
    gameMgr().towerid = st_info.towerid;
    sceneMgr().setNextSceneID(SCENE_TOWER_QUEST_ENTRY,
                              {.page_id = st_info.tower_floor, .page_data = is_deck_select});
  } else {
    sceneMgr().setNextSceneID(st_info.is_solo ? SCENE_TEAM_START_ONE : SCENE_TEAM_START_MAKE,
                              {.page_id = st_info.bossid, .page_data = is_deck_select});
  }
}

}  // namespace

void connectSession(App& app) {
  GameMgr::Routes& routes = GameMgr::routes;
  routes.existing_user = bind(&app, &routeExistingUser);
  routes.new_user = bind(&app, &routeNewUser);
  routes.home_from_start = bind(&app, &gotoHomeFromStart);
  routes.load_save = bind(&app, static_cast<bool (*)()>(&loadSaveData));
  routes.battle_scene = bind(&app, &changeBattleScene);
}
