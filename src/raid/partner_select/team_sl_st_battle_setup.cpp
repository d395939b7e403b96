#include "raid/partner_select/team_sl_st_battle_setup.h"

#include "app/session/game_mgr.h"
#include "engine/core/text.h"
#include "engine/io/stored_settings.h"
#include "raid/partner_select/team_sl_pl.h"
#include "shared/global/const.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"

REGISTER_COMPONENT(TeamSlStBattleSetup);

namespace {

constexpr int32_t kPasswordMax = Const::PVP_ROOM_PASSWORD_MAX_LEN;
constexpr std::string_view kCheckSpriteBase = "Cmn_Check_";
constexpr int32_t kPasswordErrorText = 30;

bool isDigits(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// A password is 1 to 8 digits; anything else is none.
std::string checkedPassword(std::string_view text) {
  const auto length = std::ssize(text);
  const bool fits = length >= TeamSlStBattleSetup::MIN_PASS_LEN && length <= kPasswordMax;
  return fits && isDigits(text) ? std::string(text) : std::string();
}

}  // namespace

RoomPasswordData TeamSlStBattleSetup::RoomData::Load() {
  RoomPasswordData data;
  data.is_password = StoredSettings::getInt(IS_PASSWORD, 0);
  std::string digits = StoredSettings::getString(PASSWORD);
  std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
  data.password = checkedPassword(digits);
  return data;
}

void TeamSlStBattleSetup::RoomData::Save(const RoomPasswordData& data) {
  StoredSettings::setInt(IS_PASSWORD, data.is_password);
  StoredSettings::setString(PASSWORD, data.password);
  StoredSettings::save();
}

bool TeamSlStBattleSetup::DoInitialize() {
  m_password_input->set_max_chars(kPasswordMax);
  m_password_input->me_submit += bind(this, &TeamSlStBattleSetup::OnSubmitPassword);
  if (!gameMgr().pvp_last_room_data) {
    gameMgr().pvp_last_room_data = makePtr<RoomPasswordData>(RoomData::Load());
  }
  m_open_init = true;
  SetupLastInput();
  return CmnWindowBase::DoInitialize();
}

void TeamSlStBattleSetup::DoNotifyBack() {
  m_open_init = true;
  Close();
}

// Each open after a close starts again from what was last saved.
void TeamSlStBattleSetup::SetupLastInput() {
  if (!m_open_init) return;
  m_room_data = *gameMgr().pvp_last_room_data;
  // Inverted here, so that the switch below restores it.
  m_room_data.is_password = m_room_data.is_password != 0 ? 0 : 1;
  m_password_input->set_input_string(m_room_data.password);
  SwitchPassword(true);
  m_open_init = false;
}

void TeamSlStBattleSetup::SwitchPassword(bool init) {
  m_room_data.is_password = m_room_data.is_password != 0 ? 0 : 1;
  const bool is_on = m_room_data.is_password != 0;
  m_password_checker_sprite->set_spriteName(
      fmt::format("{}{:02}", kCheckSpriteBase, is_on ? 1 : 0));
  m_password_input->SetActive(is_on);
  const bool is_full = utf16Length(m_password_input->input_string()) == kPasswordMax;
  if (is_on && !is_full && !init) m_password_input->InputStart();
}

void TeamSlStBattleSetup::OnSubmitPassword(std::string pass) {
  std::string checked = checkedPassword(pass);
  if (checked.empty()) return openPasswordError();
  m_room_data.password = std::move(checked);
}

void TeamSlStBattleSetup::openPasswordError() {
  DialogMgr::Instance()->openErrorDialog(
      StrTable::format(StrTable::PVP, 0, kPasswordErrorText, MIN_PASS_LEN, kPasswordMax),
      bind(this, [this](Ref<SceneObject> window) {
        DialogMgr::onErrorDialogClose(window);
        m_password_input->InputStart();
      }));
}

// Only a password that passes the submit check is saved and sent.
bool TeamSlStBattleSetup::SaveRoomSettings() {
  const std::string typed = checkedPassword(m_password_input->input_string());
  if (!typed.empty()) m_room_data.password = typed;
  if (m_room_data.is_password != 0 && typed.empty()) {
    openPasswordError();
    return false;
  }
  RoomData::Save(m_room_data);
  gameMgr().pvp_last_room_data = makePtr<RoomPasswordData>(m_room_data);
  return true;
}

void TeamSlStBattleSetup::OnClickMatching() {
  if (!SaveRoomSettings()) return;
  Close();
  m_open_init = true;
  if (const Ref<TeamSlPl> partners = TeamSlPl::getInstance()) partners->notifyMatchingClick();
}

void TeamSlStBattleSetup::OnClickClose() {
  Close();
  m_open_init = true;
}
