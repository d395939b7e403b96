#include "raid/partner_select/team_sl_pl_side_btn.h"

#include "app/session/game_mgr.h"
#include "engine/widgets/controls/button.h"
#include "raid/partner_select/team_sl_pl.h"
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
  // TODO(PvPMgr): the rank label shows the show reply's `challenge` count, and the schedule hides.
  if (is_pvp) m_schedule->object()->setActive(false);
}

void TeamSlPlSideBtn::onClickBattle() {
  if (const Ref<TeamSlPl> screen = TeamSlPl::getInstance()) screen->onNext(TeamSlPl::NEXT::QUEST);
}

// TODO(PvPMgr): the reset period of the arena's show reply; until then the notice's.
bool TeamSlPlSideBtn::isArenaOpen() {
  const auto& info = gameMgr().notification_info();
  return menu::TimeDeterminationExtensions::admits(info ? std::optional(info->pvp_reset)
                                                        : std::nullopt);
}

void TeamSlPlSideBtn::onClickPvPRank() {
  const Ref<TeamSlPl> screen = TeamSlPl::getInstance();
  if (screen && isArenaOpen()) screen->onNext(TeamSlPl::NEXT::PVP_RANK);
}

void TeamSlPlSideBtn::onClickPvPFree() {
  const Ref<TeamSlPl> screen = TeamSlPl::getInstance();
  if (screen && isArenaOpen()) screen->onNext(TeamSlPl::NEXT::PVP_FREE);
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
  m_schedule->setDateTime(online_id, start_time, end_time, true);
}

// TODO(PvPMgr): publish both flags to the arena's manager, and on a change restart the start
// scene's schedule check and refresh (`PvPStNPC::startScheduleRoutine`).
void TeamSlPlSideBtn::notifyUpdateSchedule(bool is_session, bool /*is_change*/) {
  if (const Ref<Button> button = m_next_pvp_rank_btn->getComponentInChildren<Button>())
    button->set_isEnabled(is_session);
}

void TeamSlPlBackBtn::onClickBack() {
  if (const Ref<TeamSlPl> screen = TeamSlPl::getInstance()) screen->onReturn();
}

void TeamSlPlRank::Open(Action callback) {
  if (m_mode != teamslpl::SelectMode::QUEST) UI_InOutObject::Open(std::move(callback));
}

void TeamSlPlRank::Close(Action callback) {
  if (m_mode != teamslpl::SelectMode::QUEST) UI_InOutObject::Close(std::move(callback));
}
