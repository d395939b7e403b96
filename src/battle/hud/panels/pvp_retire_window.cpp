/*
 * Sets up a common two-button window as the retire confirmation and fills it in for the battle's
 * mode when it opens. initialize() must succeed first, since it finds the window, hooks its
 * animation events and records the mode. Each open() then resets the button handlers, sets the
 * texts and shows the window, and the left button passes the retire on to the battle manager.
 */
#include "battle/hud/panels/pvp_retire_window.h"

#include "battle/session/battle_mgr.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/message_windows.h"

REGISTER_COMPONENT(ui::battle::PvP_RetireWindow);

namespace ui::battle {
namespace {

using Mode = BATTLE5_MODE;

constexpr int32_t kRetireTexts = 12;
constexpr int32_t kRetireBody = 0;
constexpr int32_t kRetireTitle = 1;
constexpr int32_t kRetireCaption = 2;
constexpr int32_t kCommonButtons = 0;
constexpr int32_t kCancelCaption = 10;

}  // namespace

void PvP_RetireWindow::initialize() {
  // A second run would add the animation handlers to the window again.
  if (m_is_init) return;
  m_cmn_window = object()->getComponent<cmn::CmnWindow02>();
  // m_is_init stays false here, so later open() and close() calls only log an error.
  if (!m_cmn_window) return;
  m_cmn_window->SetBodyText("");
  m_cmn_window->SetRightButtonText(
      StrTable::getString(StrTable::COMMON, kCommonButtons, kCancelCaption));
  m_cmn_window->SetAutoClose(true);
  m_cmn_window->endedOpenAnimationFunc += bind(this, &PvP_RetireWindow::windowOpenEndEvent);
  m_cmn_window->endedCloseAnimationFunc += bind(this, &PvP_RetireWindow::windowCloseEndEvent);
  object()->setActive(false);
  const Ref<::battle::BattleMgr> battles = ::battle::BattleMgr::getInstance();
  // Read once: open() chooses its form by this stored mode, not by the manager's current one.
  m_btl_mode = battles ? battles->_battle_mode() : Mode::PVP;
  m_instance = this;
  m_is_init = true;
}

bool PvP_RetireWindow::isOpen() const { return m_cmn_window && m_cmn_window->isOpen(); }

void PvP_RetireWindow::open() {
  if (!m_is_init) return logError("PvP_RetireWindow : Initialize = {}", m_is_init);
  if (m_pvp_close) return;
  // Handlers are added with +=, so without this reset a second opening would make one press call
  // retire() twice.
  resetPvPRetireWindow();
  switch (m_btl_mode) {
    case Mode::TEAMRACE: openTeamRace(); break;
    // TODO(PvPsvMgr): the forms of the online battle and of the replay.
    default: return;
  }
  m_cmn_window->Open();
}

void PvP_RetireWindow::close() {
  if (!m_is_init) return logError("PvP_RetireWindow : Initialize = {}", m_is_init);
  // A close asked for before the opening animation has ended is dropped, not kept for later.
  if (isOpen() && m_windowOpenEnd) m_cmn_window->Close();
}

void PvP_RetireWindow::resetPvPRetireWindow() {
  m_cmn_window->onLeftButtonFunc.clear();
  m_cmn_window->onRightButtonFunc.clear();
}

void PvP_RetireWindow::openTeamRace() {
  m_cmn_window->SetTitleText(StrTable::getString(StrTable::TEAM_RACE, kRetireTexts, kRetireTitle));
  m_cmn_window->SetBodyText(StrTable::getString(StrTable::TEAM_RACE, kRetireTexts, kRetireBody));
  m_cmn_window->SetLeftButtonText(
      StrTable::getString(StrTable::TEAM_RACE, kRetireTexts, kRetireCaption));
  m_cmn_window->onLeftButtonFunc += bind(this, &PvP_RetireWindow::onTeamRaceLeftBtnEvent);
}

// The battle's retire tells the room, while the link holds, and leaves the race.
void PvP_RetireWindow::onTeamRaceLeftBtnEvent() {
  if (const Ref<::battle::BattleMgr> battles = ::battle::BattleMgr::getInstance()) {
    battles->retire();
  }
}

void PvP_RetireWindow::onDestroyed() {
  m_cmn_window = nullptr;
  // The static reference is cleared only by the window it points to, so destroying another one
  // leaves it valid.
  if (m_instance.get() == this) m_instance = nullptr;
  OZMComponent::onDestroyed();
}

}  // namespace ui::battle
