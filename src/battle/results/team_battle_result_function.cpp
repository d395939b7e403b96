/*
 * Plays the result screen of a team battle as one long coroutine. First _initialize takes the
 * result data from ResultMgr, starts the loads of the windows and fills the panels that the scene
 * already has. Then flow waits for the windows it needs and plays its parts in a fixed order,
 * where a part with no data or no window is mostly left out, until leave changes the scene. The
 * parts share the wall, the next button and the tap catcher, so moving one part also changes the
 * state in which the next one finds them.
 */
#include "battle/results/team_battle_result_function.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "battle/results/parts/challenge_result_window.h"
#include "battle/results/parts/dravel_result_set.h"
#include "battle/results/parts/ex_bonus_result_set.h"
#include "battle/results/parts/fame_result_set.h"
#include "battle/results/parts/member_windows.h"
#include "battle/results/parts/result_buttons.h"
#include "quest/stage/stage_reward_window.h"
#include "raid/challenges/challenge_clear_window.h"
#include "shared/log/dbg.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/parts/menu/menu.h"
#include "ui/parts/popups/popup_mgr.h"
#include "ui/parts/rewards/cmn_window_bonus.h"
#include "ui/touch/touch_screen.h"

using ui::result::ChallengeResultBtn;
using ui::result::ClearInfoSet;
using ui::result::DravelResultSet;
using ui::result::ExBonusResultSet;
using ui::result::FameResultSet;
using ui::result::NextBtn;
using RESULT_KIND = ResultMgr::RESULT_KIND;

namespace {

void wall() { ScreenEffectMgr::Instance()->wall(); }
void clearWall() { ScreenEffectMgr::Instance()->clearWall(); }

void setTitle(menu::Title title) {
  if (const Ref<menu::Menu> menu = menu::Menu::getInstance()) menu->title()->SetTitle(title, true);
}

void slideChallengeButton(bool is_in) {
  if (ChallengeResultBtn::getInstance()) ChallengeResultBtn::Instance()->uiInOut(is_in);
}

// The window of a load, once it has been made.
template <class T>
void destroyMade(const std::optional<ui::TemplateLoad<T>>& load) {
  // Nothing to destroy when the load was never started, as for the members of an alchemist battle,
  // or when it has made no window.
  if (!load) return;
  if (const Ref<T> made = load->result()) destroy(made->object());
}

}  // namespace

bool TeamBattleResultFunction::_initialize() {
  const Ref<ResultMgr> results = ResultMgr::getInstance();
  m_res_data = results ? results->res_data().as<ResultMgr::TeamBattleResultData>() : nullptr;
  // Tested before the first load is started, so that a failure here leaves no window on its way.
  if (!m_res_data || !ClearInfoSet::getInstance() || !DravelResultSet::getInstance()) return false;
  loadMembersAndTouch(m_res_data->kind != RESULT_KIND::ALCHEMIST);
  // The same condition as in stageBonus: only attack rewards need this window, while a stage
  // without them is told in a plain dialog.
  if (m_res_data->stage && !m_res_data->stage->quest_reward.attack_rewards.empty()) {
    m_stage_reward_load = ui::loadTemplate<StageRewardWindow>(
        "Result_StageBonusWindow", {Global::ANCHOR::C, Global::LAYER::N}, this,
        [](Ref<StageRewardWindow> window) {
          window->Initialize();
          window->object()->setActive(false);
        });
  }
  m_challenge_clear_load = ui::loadTemplate<ui::cmn::CmnChallengeClearWindow>(
      "Cmn_WindowChallenge", {Global::ANCHOR::C, Global::LAYER::N}, this,
      [](Ref<ui::cmn::CmnChallengeClearWindow> window) {
        window->Initialize();
        window->object()->setActive(false);
      });
  // The flow does not wait for this window. The callback stores it once it is made, and until then
  // a click on the challenge button does nothing.
  m_challenge_load = ui::loadTemplate<ui::result::ChallengeResultWindow>(
      "Result_ChallengeChk", {Global::ANCHOR::C, Global::LAYER::N}, this,
      bind(this, [this](Ref<ui::result::ChallengeResultWindow> window) {
        window->object()->setActive(false);
        m_challenge_wnd = window;
        // The tap catcher would take the window's touches.
        window->preOpenCallback += bind(this, [this] {
          // The member is read when the window opens, not when this is bound: flow sets it only
          // after the catcher's own load, and it may be null.
          if (m_touch_screen) m_touch_screen->close();
        });
        window->preCloseCallback += bind(this, [this] {
          if (m_touch_screen) m_touch_screen->show();
        });
      }));
  if (ChallengeResultBtn::getInstance()) {
    ChallengeResultBtn::Instance()->click_callback +=
        bind(this, &TeamBattleResultFunction::openChallengeResult);
  }
  ClearInfoSet::Instance()->initialize(m_res_data.get());
  if (m_bonus_wnd) {
    m_bonus_wnd->Initialize();
    m_bonus_wnd->setReward(*m_res_data);
    m_bonus_wnd->object()->setActive(false);
  }
  DravelResultSet::Instance()->initialize(m_res_data);
  // Unlike the two panels tested at the top, these two may be absent from the scene; fameBonus and
  // exBonus look them up again and leave themselves out.
  if (FameResultSet::getInstance()) FameResultSet::Instance()->initialize(m_res_data);
  if (ExBonusResultSet::getInstance()) ExBonusResultSet::Instance()->initialize(m_res_data);
  setTitle(menu::Title::ExplorePreparation_Result);
  return true;
}

// These loads have no callback, since flow awaits both and stores the windows itself. Without
// members no load is started, m_member_wnd stays null and the members part returns at once.
void TeamBattleResultFunction::loadMembersAndTouch(bool has_members) {
  if (has_members) {
    m_member_load = ui::loadTemplate<ui::result::TeamBattleMemberWindow>(
        "Result_Window01", {Global::ANCHOR::C, Global::LAYER::N}, this);
  }
  m_touch_load = ui::loadTemplate<ui::common::TouchScreen>(
      "Cmn_TouchScreen", {Global::ANCHOR::RB, Global::LAYER::N_FX_TOP}, this);
}

// The windows are destroyed through their loads and not through the members, because flow fills
// most of the members only as each load is awaited. When the screen is left early, a window may
// exist that no member refers to yet.
void TeamBattleResultFunction::release() {
  destroyMade(m_member_load);
  destroyMade(m_touch_load);
  destroyMade(m_challenge_clear_load);
  destroyMade(m_challenge_load);
  destroyMade(m_stage_reward_load);
  m_stage_reward_wnd = nullptr;
  m_member_wnd = nullptr;
  m_challenge_wnd = nullptr;
  m_touch_screen = nullptr;
  m_challenge_clear_wnd = nullptr;
  ResultFunctionBase::release();
}

Routine TeamBattleResultFunction::flow() {
  // The windows that the flow needs; one that could not be made leaves its part out.
  if (m_member_load) m_member_wnd = co_await *m_member_load;
  // This load and the next are started by each successful _initialize, so they are dereferenced
  // without a test; flow must not run after a failed one. The member and stage loads depend on the
  // data and are tested.
  m_touch_screen = co_await *m_touch_load;
  m_challenge_clear_wnd = co_await *m_challenge_clear_load;
  if (m_stage_reward_load) m_stage_reward_wnd = co_await *m_stage_reward_load;

  co_await panelsInOut(true);
  co_await bonusWindow();
  co_await challengeClears();
  co_await serverMessage();
  co_await stageBonus();
  co_await commanderResults();
  co_await fameBonus();
  co_await exBonus();
  co_await autoFusion();
  co_await members();
  co_await unlockNotices();
  co_await popUps();
  leave();
}

// Shows the cleared challenges one window at a time, reusing a single window. With three rewards
// of which the second has nothing to show, and the index at 0, the window opens for 0 and 2, and
// the loop ends with the index at 3.
Routine TeamBattleResultFunction::challengeClears() {
  const Ref<ui::cmn::CmnChallengeClearWindow> window = m_challenge_clear_wnd;
  const auto& challenge = m_res_data->challenge;
  if (!window || !challenge) co_return;
  while (m_current_challenge_idx < std::ssize(challenge->rewards)) {
    // The time logged below covers filling and opening the window, not how long the player looks
    // at it.
    const double started = Time::realNow();
    // The index moves on here, ahead of the validity test; otherwise a reward with nothing to show
    // would be tried again for ever.
    window->setReward(*m_res_data, m_current_challenge_idx++);
    // Nothing to show for this one: on to the next.
    if (!window->isValid()) continue;
    window->object()->setActive(true);
    window->Open();
    Dbg::Log(fmt::format("ChallengeClearWindow open Time : {}", Time::realNow() - started));
    co_await ui::windowClosed(window);
  }
}

Routine TeamBattleResultFunction::serverMessage() {
  if (m_res_data->message.empty()) co_return;
  // The handler keeps its own copy of this, and resolving that copy wakes the wait below. The
  // dialog's close is handed to DialogMgr first, so that the next part does not start ahead of it.
  const Pending<> closed;
  DialogMgr::Instance()->openErrorDialog(m_res_data->message, [closed](Ref<SceneObject> dialog) {
    DialogMgr::onErrorDialogClose(dialog);
    closed.resolve();
  });
  co_await closed;
}

// Shows one of two forms, never both: the reward window when there are attack rewards, otherwise a
// dialog with the points in its text. With no attack rewards and a get_point of 50, the dialog's
// text is formatted with 50.
Routine TeamBattleResultFunction::stageBonus() {
  if (!m_res_data->stage) co_return;
  const auto& quest = m_res_data->stage->quest_reward;
  if (!quest.attack_rewards.empty()) {
    // Without its window there is nothing to wait for.
    if (!m_stage_reward_wnd) co_return;
    m_stage_reward_wnd->OpenAndSetInfo();
    co_await ui::windowClosed(m_stage_reward_wnd);
    co_return;
  }
  const Pending<> closed;
  DialogMgr::Instance()->openOneBtnDialog(
      StrTable::format(StrTable::RESULT, 110, 0),
      StrTable::format(StrTable::RESULT, 110, 1, quest.get_point),
      StrTable::format(StrTable::COMMON, 0, 2), {}, {}, closed.resolver());
  co_await closed;
}

// The catcher waits beside the next button, which is what goes on; the flow closes it.
void TeamBattleResultFunction::waitForTap() {
  // This only brings the controls in and returns at once; the caller awaits nextPressed and closes
  // the catcher afterwards. Without a catcher the next button alone is enough.
  NextBtn::Instance()->uiInOut(true);
  if (!m_touch_screen) return;
  m_touch_screen->is_self_close = false;
  m_touch_screen->show();
}

Routine TeamBattleResultFunction::commanderResults() {
  setTitle(menu::Title::ExplorePreparation_Result);
  co_await commanderPresentation(true);
  clearWall();
  waitForTap();
  // Without challenge data the button is sent out instead, since a click on it would open nothing.
  slideChallengeButton(static_cast<bool>(m_res_data->challenge));
  // The commander's title stays on the plate for the whole of this part, whatever opens meanwhile.
  const auto pressed = nextPressed();
  // The press is polled rather than awaited, so that every check can set the title again.
  co_await until([&] {
    setTitle(menu::Title::ExplorePreparation_Result);
    return pressed.isDone();
  });

  wall();
  if (m_touch_screen) m_touch_screen->close();
  slideChallengeButton(false);
  NextBtn::Instance()->uiInOut(false);
  ClearInfoSet::Instance()->uiInOut(false);
  DravelResultSet::Instance()->uiInOut(false);
  // The slide out gets a frame to begin before isAnimEnd is asked, as the answer might otherwise
  // still be that of the finished slide in.
  co_await nextFrame();
  co_await until([] {
    setTitle(menu::Title::ExplorePreparation_Result);
    return DravelResultSet::Instance()->isAnimEnd();
  });
}

Routine TeamBattleResultFunction::fameBonus() {
  // The set can go away while the flow is suspended, so the reference is tested again after the
  // waits.
  const Ref<FameResultSet> fame = FameResultSet::getInstance();
  if (!fame || !fame->isExistsBonus()) co_return;
  // A window that could not be made would never be ready.
  co_await until([&] { return !fame || fame->isInitialized() || fame->isWindowMissing(); });
  // The wait ends in three ways: the set is gone, it is ready, or its window is missing. Only a
  // ready one may be opened.
  if (!fame || !fame->isInitialized()) co_return;
  clearWall();
  setTitle(menu::Title::TeamBtFameBonus);
  fame->open();
  // Touches shorten the presentation.
  co_await until([&] { return !fame || fame->isDirectionEnd(); });
  waitForTap();
  co_await nextPressed();
  if (m_touch_screen) m_touch_screen->close();
  if (fame) fame->close();
  NextBtn::Instance()->uiInOut(false);
}

Routine TeamBattleResultFunction::exBonus() {
  const Ref<ExBonusResultSet> bonus = ExBonusResultSet::getInstance();
  // The host rewards alone decide whether this part is shown.
  if (m_res_data->ex_bonus.host_rewards.empty() || !bonus) co_return;
  setTitle(menu::Title::TeamBtExBonus);
  clearWall();
  bonus->open();
  co_await until([&] { return bonus->IsPlayEffectEnd(); });
  waitForTap();
  co_await nextPressed();
  // The next button stays, pressed and so without effect, until the scene changes.
  if (m_touch_screen) m_touch_screen->close();
  bonus->close();
}

// Runs without a condition, so the executor gets empty lists too. The flow goes on only when the
// resolver is called, which therefore has to happen even when there is nothing to present.
Routine TeamBattleResultFunction::autoFusion() {
  clearWall();
  const Pending<> shown;
  // Held in a member, so the executor lives on after this part has returned.
  m_auto_fusion_executor = std::make_unique<AutoFusionResultExecutor>();
  m_auto_fusion_executor->execAutoFusionResult(m_res_data->auto_fusion.auto_fusion_results,
                                               m_res_data->auto_loveup.auto_loveup_results, true,
                                               shown.resolver());
  co_await shown;
}

Routine TeamBattleResultFunction::members() {
  if (m_res_data->kind == RESULT_KIND::ALCHEMIST || !m_member_wnd) co_return;
  if (m_member_wnd->is_all_self()) co_return;
  clearWall();
  m_member_wnd->Open();
  // A window that has been destroyed counts as closed, or the flow would wait for it without end.
  co_await until([&] { return !m_member_wnd || !m_member_wnd->is_open(); });
}

// Opens the waiting popups one after another until none is left. The manager is looked up anew on
// each pass, as it may go away between frames, and a busy one is left alone until it is free. The
// loop ends only if the count falls as the popups are dealt with.
Routine TeamBattleResultFunction::popUps() {
  for (;;) {
    const Ref<PopupMgr> popups = ServiceLocator<PopupMgr>::getInstance();
    if (!popups || popups->popupInfoCount() < 1) co_return;
    if (!popups->isBusy()) popups->OpenPopUpWindow();
    co_await nextFrame();
  }
}

void TeamBattleResultFunction::leave() {
  clearWall();
  const auto& transition = m_res_data->scene_transition;
  if (transition.info) {
    // The user info that comes with the transition is applied before the scene changes, so that
    // the next battle starts with it.
    if (transition.user_info) gameMgr().setUserInfo(transition.user_info);
    return gameMgr().ChangeBattleScene(*transition.info, false);
  }
  sceneMgr().setNextSceneID(SCENE_HOME);
}

// Called by the challenge button, which is bound before the window has been made. The click is
// ignored while there is no window, no team battle data or no challenge result to list.
void TeamBattleResultFunction::openChallengeResult() {
  const Ref<ResultMgr> results = ResultMgr::getInstance();
  const auto data = results ? results->res_data().as<ResultMgr::TeamBattleResultData>() : nullptr;
  if (!m_challenge_wnd || !data || !data->challenge || data->challenge->results.empty()) return;
  // The load left the window inactive, so it is activated before it is opened.
  m_challenge_wnd->object()->setActive(true);
  m_challenge_wnd->Open();
  m_challenge_wnd->setResult(data->challenge->results);
}
