/*
 * Shows the side buttons that fit the mode and passes their presses to the partner select, where
 * the work is done. Presses for ranked, free and matching battles must first get past isArenaOpen.
 * The schedule's refreshes arrive in notifyUpdateSchedule, which stores the state in the arena
 * manager, tells the screen's host and switches the ranked button. All of it looks up the screen
 * and the manager at the time of use and does nothing when they are absent.
 */
#include "raid/partner_select/team_sl_pl_side_btn.h"

#include "app/session/game_mgr.h"
#include "arena/pvp_mgr.h"
#include "engine/widgets/controls/button.h"
#include "raid/partner_select/team_sl_pl.h"
#include "shared/text/str_table.h"
#include "ui/looks/color_change.h"
#include "ui/parts/menu/locks.h"

REGISTER_COMPONENT(TeamSlPlSideBtn);
REGISTER_COMPONENT(TeamSlPlBackBtn);
REGISTER_COMPONENT(TeamSlPlRank);

void TeamSlPlSideBtn::setMode(teamslpl::SelectMode mode) {
  m_next_offline_btn->setActive(false);
  const bool is_pvp = mode == teamslpl::SelectMode::PVP;
  m_next_battle_btn->setActive(!is_pvp);
  m_next_recommended_btn->setActive(!is_pvp);
  m_next_pvp_rank_btn->setActive(is_pvp);
  m_next_pvp_free_btn->setActive(is_pvp);
  m_next_pvp_matching_btn->setActive(is_pvp);
  m_next_pvp_rank_label->object()->setActive(is_pvp);
  const Ref<PvPMgr> arena = PvPMgr::getInstance();
  // The label's challenge count comes from the arena's show data, so a quest or an arena without
  // that data ends here.
  if (!is_pvp || !arena || !arena->has_show_data()) return;
  m_next_pvp_rank_label->set_text(
      StrTable::format(StrTable::PVP, 0, 0, arena->mp_pvp_show_data().challenge));
  m_schedule->object()->setActive(false);
}

void TeamSlPlSideBtn::onClickBattle() {
  if (const Ref<TeamSlPl> screen = TeamSlPl::getInstance()) screen->onNext(TeamSlPl::NEXT::QUEST);
}

bool TeamSlPlSideBtn::isArenaOpen() {
  const Ref<PvPMgr> arena = PvPMgr::getInstance();
  const bool is_known = arena && arena->has_show_data();
  using menu::TimeDeterminationExtensions;
  // The reset time is read only when the show data is there. An empty optional stands for an
  // unknown schedule, so the same check answers both cases.
  return TimeDeterminationExtensions::admits(
      is_known ? std::optional(arena->mp_pvp_show_data().pvp_reset) : std::nullopt,
      TimeDeterminationExtensions::AfterReset::HOME);
}

void TeamSlPlSideBtn::onClickPvPRank() {
  const Ref<TeamSlPl> screen = TeamSlPl::getInstance();
  if (screen && isArenaOpen()) screen->onNext(TeamSlPl::NEXT::PVP_RANK);
}

void TeamSlPlSideBtn::onClickPvPFree() {
  const Ref<TeamSlPl> screen = TeamSlPl::getInstance();
  if (screen && isArenaOpen()) screen->onNext(TeamSlPl::NEXT::PVP_FREE);
}

void TeamSlPlSideBtn::onClickMatching() {
  const Ref<TeamSlPl> screen = TeamSlPl::getInstance();
  if (screen && isArenaOpen()) screen->openMatchingSettings();
}

void TeamSlPlSideBtn::onClickOffline() {
  if (const Ref<TeamSlPl> screen = TeamSlPl::getInstance())
    screen->onNext(TeamSlPl::NEXT::PVP_OFFLINE);
}

void TeamSlPlSideBtn::onClickRecommended() {
  if (const Ref<TeamSlPl> screen = TeamSlPl::getInstance()) screen->onRecommended();
}

void TeamSlPlSideBtn::onClickSwitch() {
  if (const Ref<TeamSlPl> screen = TeamSlPl::getInstance()) screen->onDisplaySwitch();
}

void TeamSlPlSideBtn::setSchedule(int32_t online_id, int32_t start_time, int32_t end_time) {
  // The last argument makes the display refresh at once, which also notifies its listener.
  m_schedule->setDateTime(online_id, start_time, end_time, true);
}

void TeamSlPlSideBtn::notifyUpdateSchedule(bool is_session, bool is_change) {
  const Ref<PvPMgr> arena = PvPMgr::getInstance();
  const Ref<TeamSlPl> screen = TeamSlPl::getInstance();
  // Only the arena's start follows the schedule.
  if (!arena || !screen || !screen->host().schedule_update) return;
  // Both flags are stored before the host's callbacks run, so code called from there finds the new
  // state in the manager.
  arena->mp_is_rank_btl_session = is_session;
  arena->mp_is_change_schedule = is_change;
  if (is_change) {
    // An open matching window was opened under the old state, so the host checks the current
    // battle mode before it handles the update.
    if (screen->isOpenMatchingWindow())
      screen->host().schedule_check(arena->mp_pvp_battle_mode, false);
    screen->host().schedule_update();
  } else {
    arena->mp_show_cnt = 0;
  }
  const Ref<Button> button = m_next_pvp_rank_btn->getComponentInChildren<Button>();
  if (!button) return;
  button->set_isEnabled(is_session);
  const Ref<WidgetChildColorChange> tint = getComponent<WidgetChildColorChange>();
  if (!tint) return;
  // The tint holds the colours that the buttons show now, so an off session's grey stays its own.
  if (is_session) tint->updateWidgetList(true, true);
  // Switched on after the colours are recorded and off without recording any.
  tint->set_enabled(is_session);
}

void TeamSlPlBackBtn::onClickBack() {
  if (const Ref<TeamSlPl> screen = TeamSlPl::getInstance()) screen->onReturn();
}

void TeamSlPlRank::Open(Action callback) {
  // In quest mode the callback is dropped without being run, so a caller must not wait for it
  // there. The mode has to be set before opening for this to hold.
  if (m_mode != teamslpl::SelectMode::QUEST) UI_InOutObject::Open(std::move(callback));
}

void TeamSlPlRank::Close(Action callback) {
  // As with opening, a quest's callback is not run.
  if (m_mode != teamslpl::SelectMode::QUEST) UI_InOutObject::Close(std::move(callback));
}

void TeamSlPlRank::setRank(int32_t pvp_point) {
  if (m_star) m_star->showPoint(pvp_point, false);
}
