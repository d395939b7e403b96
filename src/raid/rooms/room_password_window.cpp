/*
 * Edits a working copy of the password setting and passes it on only when matching is pressed.
 * Load reads the device's setting through the window's rule, sessionCopy keeps the result in the
 * game manager, and SetupLastInput copies that into the window. SaveRoomSettings goes the other
 * way, to the device and then to the session. Closing sets m_open_init, which makes the next open
 * drop unsaved edits.
 */
#include "raid/rooms/room_password_window.h"

#include "engine/core/text.h"
#include "engine/io/stored_settings.h"
#include "ui/dialogs/dialog_mgr.h"

namespace {

constexpr std::string_view kCheckSpriteBase = "Cmn_Check_";

bool isDigits(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Gives the text back unchanged or an empty string, so callers read empty as refused.
std::string RoomPasswordWindow::checkedPassword(std::string_view text) const {
  const auto length = std::ssize(text);
  const bool fits = length >= m_rule.min_length && length <= m_rule.max_length;
  return fits && isDigits(text) ? std::string(text) : std::string();
}

RoomPasswordData RoomPasswordWindow::Load(const RoomPasswordRule& rule) {
  RoomPasswordData data;
  data.is_password = StoredSettings::getInt(IS_PASSWORD, 0);
  std::string digits = StoredSettings::getString(PASSWORD);
  // Non-digits go before the length is measured: under a rule of exactly four digits, a stored
  // "12-34" loads as "1234", while "123" loads as no password. The stored text itself is not
  // changed.
  std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
  const auto length = std::ssize(digits);
  if (length >= rule.min_length && length <= rule.max_length) data.password = std::move(digits);
  return data;
}

void RoomPasswordWindow::Save(const RoomPasswordData& data, const RoomPasswordRule& rule) {
  StoredSettings::setInt(IS_PASSWORD, data.is_password);
  // An empty field clears the password that it showed, not another window's that it could not.
  if (!data.password.empty() || !Load(rule).password.empty()) {
    StoredSettings::setString(PASSWORD, data.password);
  }
  StoredSettings::save();
}

RoomPasswordData& RoomPasswordWindow::sessionCopy() const {
  // A reference to the manager's own pointer, chosen by the rule, so that filling it here lasts
  // beyond this window.
  Ptr<RoomPasswordData>& copy = gameMgr().*m_rule.session_copy;
  if (!copy) copy = makePtr<RoomPasswordData>(Load(m_rule));
  return *copy;
}

bool RoomPasswordWindow::DoInitialize() {
  m_password_input->set_max_chars(m_rule.max_length);
  m_password_input->me_submit += bind(this, &RoomPasswordWindow::OnSubmitPassword);
  if (m_description_label && m_rule.description)
    m_description_label->set_text(m_rule.description());
  sessionCopy();
  m_open_init = true;
  SetupLastInput();
  return CmnWindowBase::DoInitialize();
}

void RoomPasswordWindow::DoNotifyBack() {
  m_open_init = true;
  Close();
}

// Each open after a close starts again from what was last saved.
void RoomPasswordWindow::SetupLastInput() {
  // DoInitialize has already run this once and cleared the flag, so an open that follows does not
  // do it again.
  if (!m_open_init) return;
  m_room_data = sessionCopy();
  // Inverted here, so that the switch below restores it.
  m_room_data.is_password = m_room_data.is_password != 0 ? 0 : 1;
  m_password_input->set_input_string(m_room_data.password);
  SwitchPassword(true);
  m_open_init = false;
}

// Flips the switch and brings the check mark and the field in line with it. With init set, the
// keyboard input is not started, as the player has pressed nothing.
void RoomPasswordWindow::SwitchPassword(bool init) {
  m_room_data.is_password = m_room_data.is_password != 0 ? 0 : 1;
  const bool is_on = m_room_data.is_password != 0;
  // The number is padded to two digits, giving "Cmn_Check_01" for on and "Cmn_Check_00" for off.
  m_password_checker_sprite->set_spriteName(
      fmt::format("{}{:02}", kCheckSpriteBase, is_on ? 1 : 0));
  m_password_input->SetActive(is_on);
  const bool is_full = utf16Length(m_password_input->input_string()) == m_rule.max_length;
  if (is_on && !is_full && !init) m_password_input->InputStart();
}

void RoomPasswordWindow::OnSubmitPassword(std::string pass) {
  std::string checked = checkedPassword(pass);
  // A refused entry leaves the last accepted password in m_room_data, though the field may show
  // something else.
  if (checked.empty()) return openPasswordError();
  m_room_data.password = std::move(checked);
}

void RoomPasswordWindow::openPasswordError() {
  DialogMgr::Instance()->openErrorDialog(m_rule.error_text(),
                                         bind(this, [this](Ref<SceneObject> window) {
                                           DialogMgr::onErrorDialogClose(window);
                                           m_password_input->InputStart();
                                         }));
}

// Only a password that passes the rule is saved and sent.
bool RoomPasswordWindow::SaveRoomSettings() {
  // The field is read again instead of relying on the last submit, because the two can differ
  // after a refused entry.
  const std::string& field = m_password_input->input_string();
  const std::string typed = checkedPassword(field);
  // With the switch off, a bad entry does not block matching. Under a four-digit rule, "12" is
  // then passed over and the earlier password kept.
  if (m_room_data.is_password != 0 && typed.empty()) {
    openPasswordError();
    return false;
  }
  // A password that the rule refuses is not kept; a cleared field clears it.
  if (!typed.empty() || field.empty()) m_room_data.password = typed;
  Save(m_room_data, m_rule);
  gameMgr().*m_rule.session_copy = makePtr<RoomPasswordData>(m_room_data);
  return true;
}

void RoomPasswordWindow::OnClickMatching() {
  if (!SaveRoomSettings()) return;
  // A refused setting has returned by now with the window still open. The owner is told last, once
  // the setting is stored and the window closed.
  Close();
  m_open_init = true;
  notifyMatchingClick();
}

void RoomPasswordWindow::OnClickClose() {
  Close();
  m_open_init = true;
}
