#pragma once

#include "app/input/input_label.h"
#include "app/session/session_types.h"
#include "engine/widgets/sprite.h"
#include "ui/windows/cmn_window_base.h"

// The arena's matching settings: a room password, switched on or off and typed, then the matching
// button. The last setting is kept on the device and offered again; the arena's entry and its
// room requests take the password from the copy that the session keeps.
class TeamSlStBattleSetup : public ui::cmn::CmnWindowBase {
 public:
  static constexpr int32_t MIN_PASS_LEN = 1;
  static constexpr std::string_view IS_PASSWORD = "PvPRoomData_is_password";
  static constexpr std::string_view PASSWORD = "PvPRoomData_password";

  struct RoomData {
    // Digits only, 1 to 8 of them; anything else stored is dropped.
    static RoomPasswordData Load();
    static void Save(const RoomPasswordData& data);
  };

  const RoomPasswordData& room_data() const { return m_room_data; }

 protected:
  bool DoInitialize() override;
  void DoOpen() override { SetupLastInput(); }
  void DoNotifyBack() override;

 private:
  void SetupLastInput();
  void SwitchPassword(bool init);
  void OnClickPassword() { SwitchPassword(false); }
  void OnSubmitPassword(std::string pass);
  void openPasswordError();
  // False, with the password's error open, when the switch is on and the field holds no password.
  bool SaveRoomSettings();
  void OnClickMatching();
  void OnClickClose();

  Ref<Sprite> m_password_checker_sprite;
  Ref<InputLabel> m_password_input;
  bool m_open_init = true;
  RoomPasswordData m_room_data;
  COMPONENT(TeamSlStBattleSetup, CmnWindowBase, BIND(m_password_checker_sprite, m_password_input),
            HANDLERS(OnClickPassword, OnClickMatching, OnClickClose));
};
