/*
 * Lets the player choose whether another member's stamp sounds are heard. A click on either button
 * passes the choice to the owning panel, then to the battle room's manager, and closes the window.
 * OpenWindow() sets the toggle from the stored flag after opening.
 */
#include "battle/hud/belts/mute_switch_window.h"

#include "battle/hud/commanders/dravel_member_panel.h"
#include "raid/rooms/battlesv_mgr.h"
#include "ui/effects/screen_effect_mgr.h"

namespace ui::battle {

REGISTER_COMPONENT(MuteSwitchWindow);

bool MuteSwitchWindow::DoInitialize() {
  InitWait();
  m_MuteButtonGroup->SetToggleState(kToggleOn, common::ToggleState::Selected, false);
  InitWaitEnd();
  return true;
}

void MuteSwitchWindow::DoClose() {
  if (const auto effects = ScreenEffectMgr::getInstance()) effects->clearCreateWall();
}

void MuteSwitchWindow::setMuteState(bool is_stamp_sound) {
  // The room keeps the choice for the battle; it stays on this device.
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  // The room keeps the opposite sense: a stamp sound of true is stored as a mute of false. Without
  // a room or an owner only the local flag changes.
  if (rooms && m_owner) rooms->SetMuteState(m_owner->_dravel_type(), !is_stamp_sound);
  isStampSound = is_stamp_sound;
}

void MuteSwitchWindow::OpenWindow() {
  Open();
  showChoice();
}

void MuteSwitchWindow::showChoice() {
  m_MuteButtonGroup->SetToggleState(isStampSound ? kToggleOn : kToggleOff,
                                    common::ToggleState::Selected, false);
}

void MuteSwitchWindow::onClickOn() {
  if (m_owner) m_owner->setStampSoundState(true, false);
  setMuteState(true);
  Close();
}

void MuteSwitchWindow::onClickOff() {
  if (m_owner) m_owner->setStampSoundState(false, false);
  setMuteState(false);
  Close();
}

void MuteSwitchWindow::onClickClose() { Close(); }

}  // namespace ui::battle
