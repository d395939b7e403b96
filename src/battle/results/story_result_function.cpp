#include "battle/results/story_result_function.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "battle/results/parts/dravel_result_set.h"
#include "battle/results/parts/result_buttons.h"
#include "battle/session/story_battle.h"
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
bool prepareParts(const Ptr<ResultMgr::ResultData>& data, ui::cmn::CmnWindowBonus& bonus) {
  if (!ClearInfoSet::getInstance() || !DravelResultSet::getInstance()) return false;
  ClearInfoSet::Instance()->initialize(data.get());
  bonus.Initialize();
  bonus.setReward(*data);
  bonus.object()->setActive(false);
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

// A tap catcher that waits beside the next button, and goes with the first tap.
void showTapCatcher() {
  UIMgr::create<ui::common::TouchScreen>("Cmn_TouchScreen", {Global::ANCHOR::RB, Global::LAYER::N},
                                         [](Ref<ui::common::TouchScreen> touch) {
                                           touch->is_auto_delete = true;
                                           touch->show();
                                         });
}

}  // namespace

// The clear and dravel panels slide in: once they are in, true.
static bool stepPanelsIn(ResultFunctionBase& function) {
  if (function.getSubStep() == 0) {
    ClearInfoSet::Instance()->uiInOut(true);
    DravelResultSet::Instance()->uiInOut(true);
    function.setSubStep(1);
    return false;
  }
  return DravelResultSet::Instance()->isAnimEnd();
}

// The bonus window: once it is done, true. `is_strict` returns a stray sub step to 0.
static bool stepBonusWindow(ResultFunctionBase& function, ui::cmn::CmnWindowBonus& bonus,
                            bool is_strict) {
  switch (function.getSubStep()) {
    case 0:
      if (!bonus.isValid()) return true;
      bonus.object()->setActive(true);
      bonus.Open();
      function.setSubStep(1);
      return false;
    case 1:
      if (!bonus.isOpen() && !bonus.object()->activeSelf()) function.setSubStep(2);
      return false;
    case 2: return true;
    default:
      if (is_strict) function.setSubStep(0);
      return false;
  }
}

// Explore.

bool ExploreResultFunction::_initialize() {
  const Ref<ResultMgr> results = ResultMgr::getInstance();
  m_res_data = results ? results->res_data().as<ResultMgr::ExploreResultData>() : nullptr;
  if (!m_res_data || !prepareParts(m_res_data, *m_bonus_wnd)) return false;
  endFlg = false;
  return true;
}

void ExploreResultFunction::_update() {
  switch (static_cast<STEP>(getMainStep())) {
    case STEP::START: return stepStart();
    case STEP::REWARD: return stepReward();
    case STEP::BONUS: return stepBonus();
    case STEP::DRAVEL: return stepDravel();
    case STEP::UNLOCK: return stepUnlock();
    case STEP::END: return stepEnd();
    default: return;
  }
}

void ExploreResultFunction::stepStart() {
  if (stepPanelsIn(*this)) go(STEP::REWARD);
}

void ExploreResultFunction::stepReward() {
  const Ref<DravelResultSet> panel = DravelResultSet::Instance();
  switch (getSubStep()) {
    case 0:
      wall();
      setSubStep(1);
      return;
    case 1:
      if (!panel->isDirectionEnd()) return panel->updateDirection();
      return go(STEP::BONUS);
    default: setSubStep(0); return;
  }
}

void ExploreResultFunction::stepBonus() {
  if (stepBonusWindow(*this, *m_bonus_wnd, true)) go(STEP::UNLOCK);
}

void ExploreResultFunction::stepUnlock() {
  if (getSubStep() == 0 && battle::StoryBattle::holds_unlock_notices &&
      battle::StoryBattle::holds_unlock_notices()) {
    return go(STEP::DRAVEL);
  }
  if (stepUnlockNotices()) go(STEP::DRAVEL);
}

void ExploreResultFunction::stepDravel() {
  switch (getSubStep()) {
    case 0:
      if (!DravelResultSet::Instance()->isDirectionEnd()) return;
      clearWall();
      NextBtn::Instance()->uiInOut(true);
      ExploreNextBtn::Instance()->uiInOut(true);
      if (hasAp()) {
        RetryBtn::Instance()->set_btnType(RetryBtn::BtnType::Explore);
        RetryBtn::Instance()->uiInOut(true);
      }
      setSubStep(1);
      return;
    case 1: return;
    case 2:
      wall();
      ClearInfoSet::Instance()->uiInOut(false);
      DravelResultSet::Instance()->uiInOut(false);
      NextBtn::Instance()->uiInOut(false);
      ExploreNextBtn::Instance()->uiInOut(false);
      if (hasAp()) RetryBtn::Instance()->uiInOut(false);
      ResultMgr::Instance()->temp_info().is_retry = false;
      setSubStep(3);
      return;
    case 3:
      if (DravelResultSet::Instance()->isAnimEnd()) go(STEP::END);
      return;
    default: setSubStep(0); return;
  }
}

void ExploreResultFunction::stepEnd() {
  if (std::exchange(endFlg, true)) return;
  if (m_explore_retry) {
    ResultMgr::Instance()->temp_info().is_retry = true;
    // TODO(ExploreMgr): ExploreStartSend with the selected deck; its success opens the stage.
    return;
  }
  sceneMgr().setNextSceneID(SCENE_HOME);
}

// Story.

bool StoryResultFunction::_initialize() {
  const Ref<ResultMgr> results = ResultMgr::getInstance();
  m_res_data = results ? results->res_data().as<ResultMgr::StoryResultData>() : nullptr;
  return m_res_data && prepareParts(m_res_data, *m_bonus_wnd);
}

void StoryResultFunction::_update() {
  switch (static_cast<STEP>(getMainStep())) {
    case STEP::START: return stepStart();
    case STEP::BONUS: return stepBonus();
    case STEP::DRAVEL: return stepDravel();
    case STEP::UNLOCK: return stepUnlock();
    case STEP::END: return stepEnd();
    default: return;
  }
}

void StoryResultFunction::stepStart() {
  if (stepPanelsIn(*this)) go(STEP::BONUS);
}

void StoryResultFunction::stepBonus() {
  if (stepBonusWindow(*this, *m_bonus_wnd, false)) go(STEP::DRAVEL);
}

void StoryResultFunction::stepDravel() {
  const Ref<DravelResultSet> panel = DravelResultSet::Instance();
  switch (getSubStep()) {
    case 0:
      wall();
      setSubStep(1);
      return;
    case 1:
      if (!panel->isDirectionEnd()) return panel->updateDirection();
      NextBtn::Instance()->uiInOut(true);
      clearWall();
      showTapCatcher();
      setSubStep(2);
      return;
    case 2: return;
    case 3:
      wall();
      ClearInfoSet::Instance()->uiInOut(false);
      panel->uiInOut(false);
      NextBtn::Instance()->uiInOut(false);
      setSubStep(4);
      return;
    case 4:
      if (panel->isAnimEnd()) go(STEP::UNLOCK);
      return;
    default: return;
  }
}

void StoryResultFunction::stepUnlock() {
  if (stepUnlockNotices()) go(STEP::END);
}

void StoryResultFunction::stepEnd() {
  if (getSubStep() != 0) return;
  clearWall();
  if (battle::StoryBattle::back_to_story) battle::StoryBattle::back_to_story();
  setSubStep(1);
}
