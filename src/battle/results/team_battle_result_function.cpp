#include "battle/results/team_battle_result_function.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "battle/results/parts/dravel_result_set.h"
#include "battle/results/parts/ex_bonus_result_set.h"
#include "battle/results/parts/member_windows.h"
#include "battle/results/parts/result_buttons.h"
#include "raid/challenges/challenge_clear_window.h"
#include "shared/log/dbg.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/menu/menu.h"
#include "ui/parts/popups/popup_mgr.h"
#include "ui/parts/rewards/cmn_window_bonus.h"
#include "ui/touch/touch_screen.h"

using ui::result::ChallengeResultBtn;
using ui::result::ClearInfoSet;
using ui::result::DravelResultSet;
using ui::result::ExBonusResultSet;
using ui::result::NextBtn;
using RESULT_KIND = ResultMgr::RESULT_KIND;

namespace {

void wall() { ScreenEffectMgr::Instance()->wall(); }
void clearWall() { ScreenEffectMgr::Instance()->clearWall(); }

void setTitle(menu::Title title) {
  if (const Ref<menu::Menu> menu = menu::Menu::getInstance()) menu->title()->SetTitle(title, true);
}

}  // namespace

template <class T>
void TeamBattleResultFunction::load(std::string_view name, Global::ANCHOR anchor,
                                    Global::LAYER layer, Ref<T>& field) {
  ++m_load_item_count;
  UIMgr::create2DAsync(name, anchor, layer, bind(this, [this, &field](Ref<SceneObject> made) {
                         --m_load_item_count;
                         if (made) field = made->getComponent<T>();
                       }));
}

bool TeamBattleResultFunction::_initialize() {
  const Ref<ResultMgr> results = ResultMgr::getInstance();
  m_res_data = results ? results->res_data().as<ResultMgr::TeamBattleResultData>() : nullptr;
  if (!m_res_data || !ClearInfoSet::getInstance() || !DravelResultSet::getInstance()) return false;
  if (m_res_data->kind != RESULT_KIND::ALCHEMIST) {
    load("Result_Window01", Global::ANCHOR::C, Global::LAYER::N, m_member_wnd);
  }
  load("Cmn_TouchScreen", Global::ANCHOR::RB, Global::LAYER::N_FX_TOP, m_touch_screen);
  // TODO(StageRewardWindow): count and load "Result_StageBonusWindow" when the stage data has
  // attack rewards; initialize and deactivate it.
  ++m_load_item_count;
  UIMgr::create2DAsync("Cmn_WindowChallenge", Global::ANCHOR::C, Global::LAYER::N,
                       bind(this, [this](Ref<SceneObject> made) {
                         --m_load_item_count;
                         if (!made) return;
                         m_challenge_clear_wnd =
                             made->getComponent<ui::cmn::CmnChallengeClearWindow>();
                         if (!m_challenge_clear_wnd) return;
                         m_challenge_clear_wnd->Initialize();
                         made->setActive(false);
                       }));
  // TODO(ChallengeResultWindow): load "Result_ChallengeChk" uncounted, hiding the tap catcher
  // while it is open.
  if (ChallengeResultBtn::getInstance()) {
    ChallengeResultBtn::Instance()->click_callback +=
        bind(this, &TeamBattleResultFunction::openChallengeResult);
  }
  ClearInfoSet::Instance()->initialize(m_res_data.get());
  m_bonus_wnd->Initialize();
  m_bonus_wnd->setReward(*m_res_data);
  m_bonus_wnd->object()->setActive(false);
  DravelResultSet::Instance()->initialize(m_res_data);
  // TODO(FameResultSet): initialize it with the result.
  if (ExBonusResultSet::getInstance()) ExBonusResultSet::Instance()->initialize(m_res_data);
  setTitle(menu::Title::ExplorePreparation_Result);
  return true;
}

void TeamBattleResultFunction::release() {
  if (m_member_wnd) destroy(m_member_wnd->object());
  m_member_wnd = nullptr;
  if (m_touch_screen) destroy(m_touch_screen->object());
  if (m_challenge_clear_wnd) destroy(m_challenge_clear_wnd->object());
  m_touch_screen = nullptr;
  m_challenge_clear_wnd = nullptr;
  ResultFunctionBase::release();
}

void TeamBattleResultFunction::onNext() {
  ResultFunctionBase::onNext();
  setSubStep(5);
}

void TeamBattleResultFunction::_update() {
  switch (static_cast<STEP>(getMainStep())) {
    case STEP::LOADING_WAIT: return stepLoadingWait();
    case STEP::START: return stepStart();
    case STEP::BONUS: return stepBonus();
    case STEP::CHALLENGE_CLEAR: return stepChallengeClear();
    case STEP::MESSAGE: return stepMessage();
    case STEP::STAGE_BONUS: return stepStageBonus();
    case STEP::DRAVEL: return stepDravel();
    case STEP::FAME_BONUS: return stepFameBonus();
    case STEP::EX_BONUS: return stepExBonus();
    case STEP::AUTO_FUSION: return stepAutoFusion();
    case STEP::FRIEND: return stepFriend();
    case STEP::UNLOCK: return stepUnlock();
    case STEP::POPUP: return stepPopUp();
    case STEP::END: return stepEnd();
    default: return;
  }
}

void TeamBattleResultFunction::stepLoadingWait() {
  if (m_load_item_count < 1) go(STEP::START);
}

void TeamBattleResultFunction::stepStart() {
  if (getSubStep() == 0) {
    ClearInfoSet::Instance()->uiInOut(true);
    DravelResultSet::Instance()->uiInOut(true);
    setSubStep(1);
  } else if (DravelResultSet::Instance()->isAnimEnd()) {
    go(STEP::BONUS);
  }
}

void TeamBattleResultFunction::stepBonus() {
  switch (getSubStep()) {
    case 0:
      if (!m_bonus_wnd->isValid()) return go(STEP::CHALLENGE_CLEAR);
      m_bonus_wnd->object()->setActive(true);
      m_bonus_wnd->Open();
      setSubStep(1);
      return;
    case 1:
      if (!m_bonus_wnd->isOpen() && !m_bonus_wnd->object()->activeSelf()) setSubStep(2);
      return;
    default: return go(STEP::CHALLENGE_CLEAR);
  }
}

void TeamBattleResultFunction::stepChallengeClear() {
  const Ref<ui::cmn::CmnChallengeClearWindow> window = m_challenge_clear_wnd;
  switch (getSubStep()) {
    case 0: {
      if (!window) return;
      const auto& challenge = m_res_data->challenge;
      if (!challenge || challenge->rewards.empty() ||
          m_current_challenge_idx >= std::ssize(challenge->rewards)) {
        return setSubStep(2);
      }
      const double started = Time::realNow();
      window->setReward(challenge->rewards, m_current_challenge_idx++);
      if (!window->isValid()) return;  // nothing to show for this one: on to the next
      window->object()->setActive(true);
      window->Open();
      Dbg::Log(fmt::format("ChallengeClearWindow open Time : {}", Time::realNow() - started));
      setSubStep(1);
      return;
    }
    case 1:
      if (window && !window->isOpen() && !window->object()->activeSelf()) setSubStep(0);
      return;
    default: return go(STEP::MESSAGE);
  }
}

void TeamBattleResultFunction::stepMessage() {
  switch (getSubStep()) {
    case 0:
      if (m_res_data->message.empty()) return setSubStep(2);
      setSubStep(1);
      DialogMgr::Instance()->openErrorDialog(m_res_data->message,
                                             bind(this, [this](Ref<SceneObject> dialog) {
                                               DialogMgr::onErrorDialogClose(dialog);
                                               setSubStep(2);
                                             }));
      return;
    case 2: return go(STEP::STAGE_BONUS);
    default: return;
  }
}

void TeamBattleResultFunction::stepStageBonus() {
  switch (getSubStep()) {
    case 0: {
      if (!m_res_data->stage) return go(STEP::DRAVEL);
      setSubStep(1);
      const auto& quest = m_res_data->stage->quest_reward;
      if (!quest.attack_rewards.empty()) {
        // TODO(StageRewardWindow): OpenAndSetInfo, whose close sets sub step 2.
        return setSubStep(2);
      }
      DialogMgr::Instance()->openOneBtnDialog(
          {.title = StrTable::format(StrTable::RESULT, 110, 0),
           .text = StrTable::format(StrTable::RESULT, 110, 1, quest.get_point),
           .center = {StrTable::format(StrTable::COMMON, 0, 2)},
           .close_event = bind(this, [this] { setSubStep(2); })});
      return;
    }
    case 2: return go(STEP::DRAVEL);
    default: return;
  }
}

void TeamBattleResultFunction::stepDravel() {
  setTitle(menu::Title::ExplorePreparation_Result);
  const Ref<DravelResultSet> panel = DravelResultSet::Instance();
  switch (getSubStep()) {
    case 0:
      wall();
      setSubStep(1);
      return;
    case 1:
      if (!panel->isDirectionEnd()) return panel->updateDirection();
      if (!m_touch_screen) return;
      clearWall();
      NextBtn::Instance()->uiInOut(true);
      m_touch_screen->is_self_close = false;
      m_touch_screen->show();
      if (ChallengeResultBtn::getInstance()) {
        ChallengeResultBtn::Instance()->uiInOut(static_cast<bool>(m_res_data->challenge));
      }
      setSubStep(2);
      return;
    case 5:
      wall();
      m_touch_screen->close();
      if (ChallengeResultBtn::getInstance()) ChallengeResultBtn::Instance()->uiInOut(false);
      ClearInfoSet::Instance()->uiInOut(false);
      panel->uiInOut(false);
      NextBtn::Instance()->uiInOut(false);
      setSubStep(4);
      return;
    case 4:
      if (panel->isAnimEnd()) go(STEP::FAME_BONUS);
      return;
    default: return;
  }
}

void TeamBattleResultFunction::stepFameBonus() {
  // TODO(FameResultSet): with fame rewards, its presentation under the title TeamBtFameBonus, then
  // the next button; without them this step passes.
  go(STEP::EX_BONUS);
}

void TeamBattleResultFunction::stepExBonus() {
  const Ref<ExBonusResultSet> bonus = ExBonusResultSet::getInstance();
  switch (getSubStep()) {
    case 0:
      if (m_res_data->ex_bonus.host_rewards.empty() || !bonus) return go(STEP::AUTO_FUSION);
      setTitle(menu::Title::TeamBtExBonus);
      clearWall();
      bonus->open();
      setSubStep(1);
      return;
    case 1:
      if (bonus->IsPlayEffectEnd()) setSubStep(2);
      return;
    case 2:
      NextBtn::Instance()->uiInOut(true);
      m_touch_screen->is_self_close = false;
      m_touch_screen->show();
      setSubStep(3);
      return;
    case 5:
      // The next button stays, pressed and so without effect, until the scene changes.
      m_touch_screen->close();
      bonus->close();
      return go(STEP::AUTO_FUSION);
    default: return;
  }
}

void TeamBattleResultFunction::stepAutoFusion() {
  switch (getSubStep()) {
    case 0:
      clearWall();
      m_auto_fusion_executor = std::make_unique<AutoFusionResultExecutor>();
      m_auto_fusion_executor->execAutoFusionResult(
          m_res_data ? m_res_data->auto_fusion.auto_fusion_results
                     : std::vector<proto::AutoFusionResultInfo>{},
          m_res_data ? m_res_data->auto_loveup.auto_loveup_results
                     : std::vector<proto::AutoLoveupResultInfo>{},
          true, bind(this, [this] { setSubStep(2); }));
      // An executor that had nothing to show has ended already.
      if (getSubStep() == 0) setSubStep(1);
      return;
    case 2: return go(STEP::FRIEND);
    default: return;
  }
}

void TeamBattleResultFunction::stepFriend() {
  switch (getSubStep()) {
    case 0:
      if (m_res_data->kind == RESULT_KIND::ALCHEMIST) return go(STEP::UNLOCK);
      if (!m_member_wnd) return;
      if (m_member_wnd->is_all_self()) return setSubStep(2);
      clearWall();
      m_member_wnd->Open();
      setSubStep(1);
      return;
    case 1:
      if (!m_member_wnd || !m_member_wnd->is_open()) setSubStep(2);
      return;
    default: return go(STEP::UNLOCK);
  }
}

void TeamBattleResultFunction::stepUnlock() {
  if (stepUnlockNotices()) go(STEP::POPUP);
}

void TeamBattleResultFunction::stepPopUp() {
  const Ref<PopupMgr> popups = PopupMgr::getInstance();
  if (!popups || popups->popupInfoCount() < 1) return go(STEP::END);
  if (!popups->isBusy()) popups->OpenPopUpWindow();
}

void TeamBattleResultFunction::stepEnd() {
  if (getSubStep() != 0) return;
  setSubStep(1);
  clearWall();
  const auto& transition = m_res_data->scene_transition;
  if (transition.info) {
    if (transition.user_info) gameMgr().setUserInfo(transition.user_info);
    return gameMgr().ChangeBattleScene(*transition.info, false);
  }
  sceneMgr().setNextSceneID(SCENE_HOME);
}

void TeamBattleResultFunction::openChallengeResult() {
  // TODO(ChallengeResultWindow): setResult with the result's challenge list, and open it. Until it
  // exists the screen has no challenge result button, whose press would do nothing.
}
