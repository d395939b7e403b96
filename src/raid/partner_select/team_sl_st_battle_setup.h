#pragma once

#include "raid/rooms/room_password_window.h"

// The arena's matching settings: a room password of 1 to 8 digits, switched on or off and typed,
// then the matching button. The arena's entry and its room requests take the password from the
// copy that the session keeps.
class TeamSlStBattleSetup : public RoomPasswordWindow {
 public:
  static constexpr int32_t MIN_PASS_LEN = 1;
  static RoomPasswordRule passwordRule();

  struct RoomData {
    // Digits only, 1 to 8 of them; anything else stored is none.
    static RoomPasswordData Load() { return RoomPasswordWindow::Load(passwordRule()); }
    static void Save(const RoomPasswordData& data) {
      RoomPasswordWindow::Save(data, passwordRule());
    }
  };

  TeamSlStBattleSetup() : RoomPasswordWindow(passwordRule()) {}

 protected:
  void notifyMatchingClick() override;

  COMPONENT(TeamSlStBattleSetup, RoomPasswordWindow);
};
