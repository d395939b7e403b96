/*
 * Fills a two-button window with the texts and handlers of the battle's mode, and carries out the
 * player's choice. Each opening first unhooks the handlers of the last one, then hooks those of
 * the mode that was read at initialisation. In a replay the speeds are saved before the window
 * opens, stopped once it is open, and given back on closing or set to normal on a skip. Live
 * battles and races keep running, and their left button only retires.
 */
#include "arena/pvp_retire_window.h"

#include "arena/pvpsv_mgr.h"

#include "app/core/app.h"
#include "arena/pvp_mgr.h"
#include "battle/session/battle_mgr.h"
#include "script/scriptor_mgr.h"
#include "shared/log/dbg.h"
#include "shared/text/str_table.h"

REGISTER_COMPONENT(PvP_RetireWindow);

namespace {

// Text ids count within their group: the race pair belongs to the team race texts, the others to
// this group of the arena texts, so equal numbers do not clash.
constexpr int32_t kRetireTexts = 30;
constexpr int32_t kFreeNote = 2;
constexpr int32_t kSkipTitle = 20;
constexpr int32_t kSkipBody = 21;
constexpr int32_t kRankNote = 22;
constexpr int32_t kSkipButton = 23;
constexpr int32_t kRaceRetireTexts = 12;
constexpr int32_t kRaceRetireBody = 0;
constexpr int32_t kLiveTitle = 0;
constexpr int32_t kLiveBody = 1;
constexpr int32_t kLiveRankNote = 3;
constexpr int32_t kLiveButton = 10;

void pauseScripts(bool is_pause) {
  if (const Ref<ScriptorMgr> scripts = ScriptorMgr::getInstance()) scripts->pause(is_pause);
}

// Without a script manager this reads as not paused.
bool isScriptPaused() {
  const Ref<ScriptorMgr> scripts = ScriptorMgr::getInstance();
  return scripts && scripts->isPause();
}

std::string pvpText(int32_t id) { return StrTable::getString(StrTable::PVP, kRetireTexts, id); }

}  // namespace

void PvP_RetireWindow::initialize() {
  // A second run would hook the open and close events again.
  if (m_is_init) return;
  m_cmn_window = object()->getComponent<ui::cmn::CmnWindow02>();
  // Leaving here keeps the window uninitialised, so later calls to open and close only log an
  // error.
  if (!m_cmn_window) return;
  m_cmn_window->SetBodyText("");
  m_cmn_window->SetRightButtonText(StrTable::getString(StrTable::COMMON, 0, 10));
  m_cmn_window->SetAutoClose(true);
  m_cmn_window->postOpenCallback += bind(this, &PvP_RetireWindow::WindowOpenEndEvent);
  m_cmn_window->postCloseCallback += bind(this, &PvP_RetireWindow::WindowCloseEndEvent);
  object()->setActive(false);
  // The mode is read once, so the battle manager must already know it; without a manager the
  // replay mode stays.
  if (const Ref<battle::BattleMgr> battles = battle::BattleMgr::getInstance())
    m_btl_mode = battles->_battle_mode();
  m_instance = this;
  m_is_init = true;
}

bool PvP_RetireWindow::reportUninitialized() const {
  if (m_is_init) return false;
  Dbg::LogError(fmt::format("PvP_RetireWindow : Initialize = {}", m_is_init));
  return true;
}

void PvP_RetireWindow::open() {
  if (reportUninitialized() || m_pvp_close) return;
  resetPvPRetireWindow();
  switch (m_btl_mode) {
    case BATTLE5_MODE::PVP: openPvP(); break;
    case BATTLE5_MODE::PVP_ONLINE: openPvPOnline(); break;
    case BATTLE5_MODE::TEAMRACE: openTeamRace(); break;
    default: break;
  }
  m_cmn_window->Open();
}

void PvP_RetireWindow::close() {
  if (reportUninitialized()) return;
  if (m_btl_mode == BATTLE5_MODE::PVP) {
    // Set before the event, because it lets the speeds be restored even if the window is still
    // moving or the scripts are not paused.
    m_pvp_close = true;
    onPvPCloseEvent();
  }
  // A window still in its opening movement is not closed here: the flag rises only with the open
  // event.
  if (m_cmn_window->isOpen() && m_windowOpenEnd) m_cmn_window->Close();
}

// So that one press runs each handler once, whatever the number of openings.
void PvP_RetireWindow::resetPvPRetireWindow() {
  m_cmn_window->onLeftButtonFunc -= bind(this, &PvP_RetireWindow::onPvPLeftBtnEvent);
  m_cmn_window->onRightButtonFunc -= bind(this, &PvP_RetireWindow::onPvPCloseEvent);
  // Only the replay's pause handler goes; the handler that tracks the end of the opening stays
  // hooked from initialisation.
  m_cmn_window->postOpenCallback -= bind(this, &PvP_RetireWindow::onPvPOpenEvent);
  m_cmn_window->backKeyCallback -= bind(this, &PvP_RetireWindow::onPvPCloseEvent);
  m_cmn_window->onLeftButtonFunc -= bind(this, &PvP_RetireWindow::onPvPOnlineLeftBtnEvent);
  m_cmn_window->onLeftButtonFunc -= bind(this, &PvP_RetireWindow::onTeamRaceLeftBtnEvent);
}

// The title and the left caption are the window's own.
void PvP_RetireWindow::openTeamRace() {
  m_cmn_window->SetBodyText(
      StrTable::getString(StrTable::TEAM_RACE, kRaceRetireTexts, kRaceRetireBody));
  m_cmn_window->onLeftButtonFunc += bind(this, &PvP_RetireWindow::onTeamRaceLeftBtnEvent);
}

// The battle's retire tells the room, while the link holds, and leaves the race: telling the
// room here as well would retire twice.
void PvP_RetireWindow::onTeamRaceLeftBtnEvent() {
  if (const Ref<battle::BattleMgr> battles = battle::BattleMgr::getInstance()) battles->retire();
}

// The live battle goes on while the window is open; its right button only closes it.
void PvP_RetireWindow::openPvPOnline() {
  const Ref<PvPsvMgr> arena_room = PvPsvMgr::getInstance();
  // Without a room the member info is empty, and the text below then shows a blank name.
  const auto& rival =
      arena_room ? arena_room->getRoomMemberInfo(room::Member::ENEMY1) : PvPsvMgr::MemberInfo{};
  const Ref<PvPMgr> arena = PvPMgr::getInstance();
  const bool is_rank = arena && arena->mp_pvp_battle_mode == PVP_BATTLE_TYPE::RANK;
  m_cmn_window->SetTitleText(pvpText(kLiveTitle));
  m_cmn_window->SetBodyText(
      StrTable::format(StrTable::PVP, kRetireTexts, kLiveBody, rival ? rival->name : "") + "\n" +
      StrTable::format(StrTable::PVP, kRetireTexts, is_rank ? kLiveRankNote : kFreeNote));
  m_cmn_window->SetLeftButtonText(pvpText(kLiveButton));
  m_cmn_window->onLeftButtonFunc += bind(this, &PvP_RetireWindow::onPvPOnlineLeftBtnEvent);
}

void PvP_RetireWindow::onPvPOnlineLeftBtnEvent() {
  const Ref<PvPMgr> arena = PvPMgr::getInstance();
  // A ranked battle only sends the retire to the room and leaves at that; a free one, or one
  // without an arena manager, retires through the battle manager.
  if (arena && arena->mp_pvp_battle_mode == PVP_BATTLE_TYPE::RANK) {
    if (const Ref<PvPsvMgr> arena_room = PvPsvMgr::getInstance()) arena_room->SendRetire();
    return;
  }
  if (const Ref<battle::BattleMgr> battles = battle::BattleMgr::getInstance()) battles->retire();
}

void PvP_RetireWindow::openPvP() {
  const Ref<PvPMgr> arena = PvPMgr::getInstance();
  const std::string rival = arena ? arena->mp_pvp_start_data.enemy_info.name : "";
  const bool is_rank = arena && arena->mp_pvp_battle_mode == PVP_BATTLE_TYPE::RANK;
  m_cmn_window->SetTitleText(pvpText(kSkipTitle));
  m_cmn_window->SetBodyText(
      StrTable::format(StrTable::PVP, kRetireTexts, kSkipBody, rival) + "\n" +
      StrTable::format(StrTable::PVP, kRetireTexts, is_rank ? kRankNote : kFreeNote));
  m_cmn_window->SetLeftButtonText(pvpText(kSkipButton));
  // Both speeds must be saved now, since the open event overwrites them. A replay running at scale
  // 2 is stopped at 0 and gets 2 back when the window closes.
  m_timescale_system = Time::scale();
  m_timescale_game = App::Instance()->base_timescale_game();
  m_cmn_window->onLeftButtonFunc += bind(this, &PvP_RetireWindow::onPvPLeftBtnEvent);
  m_cmn_window->onRightButtonFunc += bind(this, &PvP_RetireWindow::onPvPCloseEvent);
  m_cmn_window->postOpenCallback += bind(this, &PvP_RetireWindow::onPvPOpenEvent);
  m_cmn_window->backKeyCallback += bind(this, &PvP_RetireWindow::onPvPCloseEvent);
}

// The replay stands still while the player decides.
void PvP_RetireWindow::onPvPOpenEvent() {
  // This runs from the window's post-open callback, not when the opening is asked for, so the
  // replay still moves during the opening.
  Time::set_scale(0);
  App::Instance()->set_timescale_game(1);
  pauseScripts(true);
}

void PvP_RetireWindow::onPvPLeftBtnEvent() {
  // A skip goes on at normal speed, not at the saved one. Time and scripts must run again before
  // the battle is told to skip, or it would be skipped in a stopped state.
  Time::set_scale(1);
  App::Instance()->set_timescale_game(1);
  pauseScripts(false);
  if (const Ref<battle::BattleMgr> battles = battle::BattleMgr::getInstance()) battles->skipPvP();
}

// While the window is still opening, the back key may not close it: the replay has not stopped
// yet, and there would be nothing to give back.
void PvP_RetireWindow::onPvPCloseEvent() {
  // Paused scripts are the sign that the open event has run and that there are saved speeds to
  // restore. An ending battle does not need that sign, but the window must still be open.
  const bool is_settled =
      m_cmn_window->isOpen() && (m_pvp_close || (!m_cmn_window->isMoving() && isScriptPaused()));
  if (!is_settled) {
    m_cmn_window->NotifyBackCloseFlgChange(false);
    return;
  }
  // Lifts the refusal that an earlier, too early press may have left on the window.
  m_cmn_window->NotifyBackCloseFlgChange(true);
  Time::set_scale(m_timescale_system);
  App::Instance()->set_timescale_game(m_timescale_game);
  pauseScripts(false);
}

void PvP_RetireWindow::onDestroyed() {
  m_cmn_window = nullptr;
  // Another window may have registered itself since, and its entry must stay.
  if (m_instance.get() == this) m_instance = nullptr;
  OZMComponent::onDestroyed();
}
