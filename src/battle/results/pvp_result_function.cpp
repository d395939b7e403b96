/*
 * Plays the result of an arena battle and carries out the player's choice. _initialize fills the
 * rank panel if the rank table is already there; otherwise flow loads the table first. flow then
 * slides the panel in, counts the rank, brings in the buttons and waits for a press, after which
 * m_choice decides between home, a retry and a replay. The marks it leaves in PvPMgr and ResultMgr
 * tell Result::onDestroyed what to keep for the next scene.
 */
#include "battle/results/pvp_result_function.h"

#include "arena/pvp_mgr.h"
#include "battle/results/parts/pvp_rank_result_set.h"
#include "battle/results/parts/result_buttons.h"
#include "shared/masterdata/pvp_rank_table.h"
#include "ui/dialogs/cmn_input_window.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/parts/menu/menu.h"
#include "ui/parts/rewards/cmn_window_bonus.h"

using ui::result::ExploreNextBtn;
using ui::result::PvPRankResultSet;
using ui::result::RetryBtn;

namespace {

// The start scene's page for another battle with the same decks.
constexpr int32_t kRetryPage = 1;

}  // namespace

bool PvPResultFunction::_initialize() {
  const Ref<ResultMgr> results = ResultMgr::getInstance();
  m_res_data = results ? results->res_data().as<ResultMgr::PvPResultData>() : nullptr;
  if (!m_res_data || !PvPRankResultSet::getInstance()) return false;
  const Ref<PvPMgr> arena = PvPMgr::getInstance();
  // A battle watched again shows its count without playing it.
  m_is_playanim = !(arena && arena->mp_is_replay);
  if (PvPRankContainer::getInstance()) {
    PvPRankResultSet::Instance()->initialize(m_res_data, m_is_playanim);
    m_is_rank_ready = true;
  }
  if (m_bonus_wnd) m_bonus_wnd->object()->setActive(false);
  if (m_unlock_wnd) m_unlock_wnd->object()->setActive(false);
  if (const Ref<menu::Menu> menu = menu::Menu::getInstance())
    menu->title()->SetTitle(menu::Title::PvPResult, true);
  // The marks of the previous round are used up here, after m_is_playanim has read mp_is_replay.
  // Left set, they would make Result::onDestroyed keep both managers even when the player goes
  // home.
  if (results->has_temp_info()) results->temp_info().is_retry = false;
  if (arena) {
    arena->mp_is_replay = false;
    arena->mp_is_retry = false;
  }
  return true;
}

Routine PvPResultFunction::flow() {
  const Ref<PvPRankResultSet> panel = PvPRankResultSet::Instance();
  panel->startRankAnim();
  if (!m_is_rank_ready) co_await loadRanks();
  panel->uiInOut(true);
  co_await nextFrame();
  co_await until([&] { return panel->isAnimEnd(); });
  co_await countRank();
  co_await nextPressed();
  const Ref<PvPMgr> arena = PvPMgr::getInstance();
  // m_choice is still NEXT unless onRetry or onReplay has changed it. Only NEXT slides the panel
  // and the buttons out; the other two just set their marks and leave with the panel in place.
  if (m_choice == CHOICE::NEXT) {
    ScreenEffectMgr::Instance()->wall();
    panel->uiInOut(false);
    buttonsIn(false);
    co_await nextFrame();
  } else if (arena && m_choice == CHOICE::RETRY) {
    arena->mp_is_retry = true;
  } else if (arena && m_choice == CHOICE::REPLAY) {
    // A replay needs both marks: is_retry keeps the data of ResultMgr and mp_is_replay keeps
    // PvPMgr when the screen is destroyed. A retry sets mp_is_retry alone, so the arena stays and
    // the result data is released.
    ResultMgr::Instance()->temp_info().is_retry = true;
    arena->mp_is_replay = true;
  }
  co_await until([&] { return panel->isAnimEnd(); });
  ScreenEffectMgr::Instance()->clearWall();
  if (m_choice == CHOICE::RETRY) {
    leaveFor(SCENE_PVP_START_NPC, kRetryPage);
  } else if (m_choice == CHOICE::REPLAY && arena) {
    // A replay needs the arena; without it the choice falls through to the home scene.
    arena->PvPReplay();
  } else {
    leaveFor(SCENE_HOME, 0);
  }
}

Routine PvPResultFunction::loadRanks() {
  bool is_loaded = false;
  PvPRankContainer::Instance()->initialize(bind(this, [&is_loaded](bool) { is_loaded = true; }));
  co_await until([&] { return is_loaded; });
  PvPRankResultSet::Instance()->initialize(m_res_data, m_is_playanim);
  // Started again, because flow made its first call before the panel had its data.
  PvPRankResultSet::Instance()->startRankAnim();
}

// A touch does not shorten the count.
Routine PvPResultFunction::countRank() {
  const Ref<PvPRankResultSet> panel = PvPRankResultSet::Instance();
  ScreenEffectMgr::Instance()->wall();
  // The count advances by one step a frame behind the wall. The buttons come in only after the
  // last step, so no choice can be made before the rank is final.
  while (!panel->isDirectionEnd()) {
    panel->updateDirection();
    co_await nextFrame();
  }
  buttonsIn(true);
  ScreenEffectMgr::Instance()->clearWall();
}

void PvPResultFunction::buttonsIn(bool is_in) {
  ExploreNextBtn::Instance()->uiInOut(is_in);
  RetryBtn::Instance()->set_btnType(RetryBtn::BtnType::PvP);
  RetryBtn::Instance()->uiInOut(is_in);
}

void PvPResultFunction::onRetry() {
  ResultFunctionBase::onRetry();
  m_choice = CHOICE::RETRY;
}

void PvPResultFunction::onReplay() {
  ResultFunctionBase::onReplay();
  m_choice = CHOICE::REPLAY;
}

// The rank table goes with the screen: the screens that read it next load it for themselves. A
// flow stopped behind its touch wall takes the wall with it.
void PvPResultFunction::release() {
  if (isRun()) ScreenEffectMgr::Instance()->clearWall();
  if (const Ref<PvPRankContainer> table = PvPRankContainer::getInstance()) table->release();
  ResultFunctionBase::release();
}
