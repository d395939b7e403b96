/*
 * Hosts the flow that fits the kind of the battle's result. PreStart creates the flow and hooks
 * startAnim to the end of the scene's rendition, and PostStart prepares the background, the plugin
 * manager and the cards. OnUpdate then tries to initialize the flow until it succeeds, and the
 * buttons reach it through onNext, onRetry and onReplay. onDestroyed releases the flow and
 * afterwards the managers, except those that a retry or replay marked for keeping.
 */
#include "battle/results/result.h"

#include "app/scene/simple_scene_mgr.h"
#include "arena/pvp_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "battle/results/petit_raid_result_function.h"
#include "battle/results/pvp_result_function.h"
#include "battle/results/story_result_function.h"
#include "battle/results/team_battle_result_function.h"
#include "battle/results/team_race_result_function.h"
#include "battle/session/battle_mgr.h"
#include "cards/box/card_mgr.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "collection/cardinfo/card_info_window.h"
#include "engine/widgets/texture_widget.h"
#include "quest/missions/mission_mgr.h"
#include "rules/battle_plugin_mgr.h"
#include "shared/log/dbg.h"
#include "shop/windows/cmn_window_item_use.h"

REGISTER_COMPONENT(Result);

using RESULT_KIND = ResultMgr::RESULT_KIND;

std::unique_ptr<ResultFunctionBase> Result::makeFunction(RESULT_KIND kind) {
  switch (kind) {
    case RESULT_KIND::EXPLORE:
      Dbg::Log("ExploreResult!");
      return std::make_unique<ExploreResultFunction>();
    case RESULT_KIND::SOLOBATTLE:
    case RESULT_KIND::TEAMBATTLE:
    case RESULT_KIND::ALCHEMIST:
      Dbg::Log("TeamBattleResult!");
      return std::make_unique<TeamBattleResultFunction>();
    case RESULT_KIND::PVP: Dbg::Log("PvPResult!"); return std::make_unique<PvPResultFunction>();
    case RESULT_KIND::TEAMRACE:
      Dbg::Log("TeamRaceResult!");
      return std::make_unique<TeamRaceResultFunction>();
    case RESULT_KIND::PETIT_RAID:
      Dbg::Log("PetitRaidResult!");
      return std::make_unique<PetitRaidResultFunction>();
    case RESULT_KIND::STORY_MAIN:
    case RESULT_KIND::STORY_SUB:
    case RESULT_KIND::SOLO_STORY_TEAMBATTLE:
    case RESULT_KIND::STORY_TEAMBATTLE:
      Dbg::Log("StoryResult!");
      return std::make_unique<StoryResultFunction>();
    // Without a flow the screen stays idle: OnUpdate, startAnim and the button handlers all check
    // m_function first.
    default: return nullptr;
  }
}

void Result::registAddScenes() {
  SceneBaseBehaviour::registAddScenes();
  m_addscene_list.emplace_back(ui::cardinfo::CardInfoWindow::kScene);
  m_addscene_list.emplace_back(ui::buddyinfo::BuddyInfoScene::kScene);
}

Routine Result::PreStart() {
  const Ref<ResultMgr> results = ResultMgr::getInstance();
  const Ptr<ResultMgr::ResultData> data = results ? results->res_data() : nullptr;
  if (const Ref<MissionMgr> missions = MissionMgr::getInstance()) {
    missions->ShowProgressMissionMessage();
  }
  if (data) m_function = makeFunction(data->kind);
  sceneMgr().rendition_end_callback += bind(this, &Result::startAnim);
  co_await nextFrame();
}

Routine Result::PostStart() {
  m_step = STEP::INIT;
  if (!m_bg_img.empty()) {
    TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_Result00", m_bg_img.front(), this);
  }
  // The manager is set up here only when nobody else has done so, and the flag remembers it, so
  // that onDestroyed releases only what this screen created.
  if (!battle::BattlePluginMgr::getInstance()) {
    battle::BattlePluginMgr::Instance()->initialize(BATTLE5_MODE::TEAMBATTLE, true);
    m_is_battleplugin_init = true;
  }
  placeAddScene(ui::cardinfo::CardInfoWindow::kScene, {0, 0, -50});
  co_await cardMgr().CardCategoryGetSend();
  co_await nextFrame();
}

void Result::OnUpdate() {
  if (!m_function) return;
  if (m_step == STEP::INIT) {
    // A flow that is not ready returns false and the step stays INIT, so the next update tries
    // again. Once it succeeds, _run is called a single time.
    if (!m_function->initialize()) return;
    m_function->_run();
    m_step = STEP::RUN;
  }
}

void Result::onNext() {
  if (m_function) m_function->onNext();
}

void Result::onRetry() {
  if (!m_function) return;
  // onNext ends the flow's wait for a press, which a retry needs as much as a plain next; onRetry
  // then records which button it was. onReplay works the same way.
  m_function->onNext();
  m_function->onRetry();
}

void Result::onReplay() {
  if (!m_function) return;
  m_function->onNext();
  m_function->onReplay();
}

void Result::startAnim() {
  if (m_function) m_function->startAnim(*this);
}

void Result::onDestroyed() {
  // The flow goes first, while the managers released below are still there for it.
  if (m_function) m_function->release();
  m_function.reset();
  if (const Ref<ResultMgr> results = ResultMgr::getInstance();
      results && !(results->has_temp_info() && results->temp_info().is_retry)) {
    results->release();
  }
  if (const Ref<PvPMgr> arena = PvPMgr::getInstance();
      arena && !arena->mp_is_retry && !arena->mp_is_replay) {
    PvPMgr::release();
  }
  if (std::exchange(m_is_battleplugin_init, false)) {
    if (const Ref<battle::BattlePluginMgr> plugin = battle::BattlePluginMgr::getInstance())
      plugin->release();
  }
  if (m_item_use_window) destroy(m_item_use_window->object());
  if (const auto battles = battle::BattleMgr::getInstance()) battles->release();
  // Undoes the binding made in PreStart, so that the scene manager does not call startAnim on a
  // destroyed screen.
  sceneMgr().rendition_end_callback.removeAll(this);
  TPlacedSingleton::onDestroyed();
}
