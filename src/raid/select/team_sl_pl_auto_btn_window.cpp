/*
 * Two controls for choosing an operate mode, both built on UI_InOutObject. The window compares the
 * press state of consecutive frames to decide when to close itself, while the button holds the
 * current mode, stores it and shows it through the number at the end of its sprite name.
 */
#include "raid/select/team_sl_pl_auto_btn_window.h"

#include "app/input/input_mgr.h"
#include "battle/defs/battle_defs.h"
#include "engine/io/stored_settings.h"

REGISTER_COMPONENT(ui::teamsl::TeamSlPlAutoBtnWindow);
REGISTER_COMPONENT(ui::teamsl::DeckSlAlchemistAutoBtn);

namespace ui::teamsl {

void TeamSlPlAutoBtnWindow::Open(Action callback) {
  // The touch that opened it is still down; only a later release closes it.
  m_was_pressed = false;
  UI_InOutObject::Open(std::move(callback));
}

void TeamSlPlAutoBtnWindow::Close(Action callback) {
  // A window that isn't open stops here, so m_on_close_callback isn't raised for it.
  if (!is_open) return;
  UI_InOutObject::Close(std::move(callback));
  m_on_close_callback();
}

void TeamSlPlAutoBtnWindow::onFrame() {
  if (!is_open) return;
  const bool pressed = inputMgr().isPress();
  // True on the frame where a press ends: pressed in the last frame, not pressed in this one.
  if (m_was_pressed && !pressed) Close();
  m_was_pressed = pressed;
}

void DeckSlAlchemistAutoBtn::onCreate() {
  UI_InOutObject::onCreate();
  constexpr const char* kKey = ::battle::BattleDefs::ALCHEMIST_OPERATE_MODE_NAME;
  const bool is_stored = StoredSettings::has(kKey);
  m_operate_mode = static_cast<DRAVEL_OPERATE_MODE>(
      StoredSettings::getInt(kKey, toInt(DRAVEL_OPERATE_MODE::ALL_MANUAL)));
  update();
  // With no stored entry the default, ALL_MANUAL, is written back, so the key exists from the
  // first creation on.
  if (!is_stored) setDravelOperateMode(m_operate_mode);
}

void DeckSlAlchemistAutoBtn::set_operate_mode(DRAVEL_OPERATE_MODE mode) {
  m_operate_mode = mode;
  update();
}

void DeckSlAlchemistAutoBtn::setDravelOperateMode(DRAVEL_OPERATE_MODE mode) {
  set_operate_mode(mode);
  StoredSettings::setInt(::battle::BattleDefs::ALCHEMIST_OPERATE_MODE_NAME, toInt(mode));
}

void DeckSlAlchemistAutoBtn::onClick() {
  setDravelOperateMode(m_operate_mode == DRAVEL_OPERATE_MODE::ALL_MANUAL
                           ? DRAVEL_OPERATE_MODE::ALL_AUTO
                           : DRAVEL_OPERATE_MODE::ALL_MANUAL);
}

void DeckSlAlchemistAutoBtn::update() {
  // The last two characters are swapped for the mode as two digits: with mode number 2, a name
  // ending in 00 ends in 02. A name shorter than two characters is dropped whole, leaving just the
  // digits.
  const std::string& name = m_btn_img->spriteName();
  m_btn_img->set_spriteName(fmt::format(
      "{}{:02d}", name.substr(0, name.size() >= 2 ? name.size() - 2 : 0), toInt(m_operate_mode)));
}

}  // namespace ui::teamsl
