/*
 * Plays the result screens of an explore run and of a story chapter, each as a coroutine that
 * waits for one step after another. The _initialize of each takes the result data that ResultMgr
 * holds, as its own kind, and fills the shared panels through prepareParts; it fails when the data
 * or a required panel is missing. Each flow clears the wall around the time that its buttons come
 * in and raises it again once one is pressed. A run ends at home or in a new start, for which a
 * flag is left in the manager's temp info; a chapter ends in a hook.
 */
#include "battle/results/story_result_function.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "battle/results/explore_run.h"
#include "battle/results/parts/dravel_result_set.h"
#include "battle/results/parts/result_buttons.h"
#include "battle/session/story_battle.h"
#include "net/proto_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/menu/menu.h"
#include "ui/parts/rewards/cmn_window_bonus.h"
#include "ui/touch/touch_screen.h"

using ui::result::ClearInfoSet;
using ui::result::DravelResultSet;
using ui::result::ExploreNextBtn;
using ui::result::NextBtn;
using ui::result::RetryBtn;

namespace {

// The parts that both flows share; false while the scene lacks them.
bool prepareParts(const Ptr<ResultMgr::ResultData>& data,
                  const Ref<ui::cmn::CmnWindowBonus>& bonus) {
  if (!ClearInfoSet::getInstance() || !DravelResultSet::getInstance()) return false;
  ClearInfoSet::Instance()->initialize(data.get());
  // The bonus window is optional. It is filled while it is out of use and left inactive, so that
  // it does not come in with the panels.
  if (bonus) {
    bonus->Initialize();
    bonus->setReward(*data);
    bonus->object()->setActive(false);
  }
  DravelResultSet::Instance()->initialize(data);
  if (const Ref<menu::Menu> menu = menu::Menu::getInstance()) {
    menu->title()->SetTitle(menu::Title::ExplorePreparation_Result, true);
  }
  return true;
}

void wall() { ScreenEffectMgr::Instance()->wall(); }
void clearWall() { ScreenEffectMgr::Instance()->clearWall(); }
bool hasAp() {
  const auto& user = gameMgr().user_info();
  return user && user->ap >= 1;
}
// An unset hook counts as no. The explore flow passes the function itself, not its answer, so
// unlockNotices chooses when to ask.
bool isUnlockDisabled() {
  return battle::StoryBattle::holds_unlock_notices && battle::StoryBattle::holds_unlock_notices();
}

// A tap catcher that waits beside the next button, and goes with the first tap.
void showTapCatcher() {
  UIMgr::create<ui::common::TouchScreen>("Cmn_TouchScreen", {Global::ANCHOR::RB, Global::LAYER::N},
                                         [](Ref<ui::common::TouchScreen> touch) {
                                           touch->set_is_auto_delete(true);
                                           touch->show();
                                         });
}

}  // namespace

// Explore: the buttons come after the bonus and the notices.

bool ExploreResultFunction::_initialize() {
  const Ref<ResultMgr> results = ResultMgr::getInstance();
  m_res_data = results ? results->res_data().as<ResultMgr::ExploreResultData>() : nullptr;
  // The data is tested first, because prepareParts dereferences it.
  return m_res_data && prepareParts(m_res_data, m_bonus_wnd);
}

Routine ExploreResultFunction::flow() {
  co_await panelsInOut(true);
  co_await commanderPresentation();
  co_await bonusWindow();
  co_await unlockNotices(&isUnlockDisabled);

  // Asked once and kept, so that the retry button slides out below exactly when it slid in here,
  // even if the AP changes during the wait.
  const bool offers_retry = hasAp();
  clearWall();
  NextBtn::Instance()->uiInOut(true);
  ExploreNextBtn::Instance()->uiInOut(true);
  if (offers_retry) {
    RetryBtn::Instance()->set_btnType(RetryBtn::BtnType::Explore);
    RetryBtn::Instance()->uiInOut(true);
  }
  co_await nextPressed();

  wall();
  NextBtn::Instance()->uiInOut(false);
  ExploreNextBtn::Instance()->uiInOut(false);
  if (offers_retry) RetryBtn::Instance()->uiInOut(false);
  ResultMgr::Instance()->temp_info().is_retry = false;
  co_await panelsInOut(false);

  if (m_explore_retry) {
    // setTempInfoExplore copies this flag from the old record into the new one, so it has to be
    // set before the start is asked for.
    ResultMgr::Instance()->temp_info().is_retry = true;
    // A refused start would leave this screen without its buttons: then home.
    api().onExploreStart += bind(this, &ExploreResultFunction::onRetryStart);
    if (battle::ExploreRun::start) battle::ExploreRun::start();
    co_return;
  }
  sceneMgr().setNextSceneID(SCENE_HOME);
}

void ExploreResultFunction::onRetryStart(const Ptr<proto::ExploreStartReceiveData>&,
                                         const proto::CommonReceiveData& cmndata) {
  // Detached at the first answer, good or bad, so that later explore starts do not come back to
  // this screen.
  api().onExploreStart.removeAll(this);
  if (!cmndata.ok()) sceneMgr().setNextSceneID(SCENE_HOME);
}

// Story: the notices come after the buttons.

bool StoryResultFunction::_initialize() {
  const Ref<ResultMgr> results = ResultMgr::getInstance();
  m_res_data = results ? results->res_data().as<ResultMgr::StoryResultData>() : nullptr;
  return m_res_data && prepareParts(m_res_data, m_bonus_wnd);
}

Routine StoryResultFunction::flow() {
  co_await panelsInOut(true);
  co_await bonusWindow();
  co_await commanderPresentation();

  NextBtn::Instance()->uiInOut(true);
  clearWall();
  showTapCatcher();
  co_await nextPressed();

  wall();
  NextBtn::Instance()->uiInOut(false);
  co_await panelsInOut(false);
  // The panels are out by now, and this flow itself lifts the wall only after the notices.
  co_await unlockNotices();
  clearWall();
  if (battle::StoryBattle::back_to_story) battle::StoryBattle::back_to_story();
}
