#pragma once

#include "app/input/input_label.h"
#include "app/session/game_mgr.h"
#include "app/session/session_types.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "ui/windows/cmn_window_base.h"

// What sets one room password window apart from another: the digits it takes, the copy of the last
// setting that the session keeps for the entry and the room requests, and what it says.
struct RoomPasswordRule {
  int32_t min_length = 1;
  int32_t max_length = 1;
  Ptr<RoomPasswordData> GameMgr::*session_copy = nullptr;
  // The error for a password that the rule does not take.
  std::function<std::string()> error_text;
  // The window's explanation, for a template that has a label for it.
  std::function<std::string()> description;
};

// A room password, switched on or off and typed, then the matching button. Every such window keeps
// one setting on the device, so that the last password is offered again wherever it fits the rule:
// one that does not is kept there, and shown as none. Matching saves what passes the rule and tells
// the window's owner.
class RoomPasswordWindow : public ui::cmn::CmnWindowBase {
 public:
  static constexpr std::string_view IS_PASSWORD = "PvPRoomData_is_password";
  static constexpr std::string_view PASSWORD = "PvPRoomData_password";

  // The stored setting as this rule reads it: the digits of what is stored, when they are a
  // password that it takes, else none.
  static RoomPasswordData Load(const RoomPasswordRule& rule);
  // A setting without a password clears the stored one only where this rule could show it.
  static void Save(const RoomPasswordData& data, const RoomPasswordRule& rule);

  const RoomPasswordData& room_data() const { return m_room_data; }

 protected:
  explicit RoomPasswordWindow(RoomPasswordRule rule) : m_rule(std::move(rule)) {}

  bool DoInitialize() override;
  void DoOpen() override { SetupLastInput(); }
  void DoNotifyBack() override;
  // The matching button was pressed and the setting saved.
  virtual void notifyMatchingClick() = 0;

 private:
  std::string checkedPassword(std::string_view text) const;
  RoomPasswordData& sessionCopy() const;
  void SetupLastInput();
  void SwitchPassword(bool init);
  void OnClickPassword() { SwitchPassword(false); }
  void OnSubmitPassword(std::string pass);
  void openPasswordError();
  // False, with the password's error open, when the switch is on and the field holds no password.
  bool SaveRoomSettings();
  void OnClickMatching();
  void OnClickClose();

  RoomPasswordRule m_rule;
  Ref<Sprite> m_password_checker_sprite;
  Ref<InputLabel> m_password_input;
  Ref<Label> m_description_label;
  bool m_open_init = true;
  RoomPasswordData m_room_data;
  COMPONENT(RoomPasswordWindow, CmnWindowBase, BIND(m_password_checker_sprite, m_password_input),
            BIND_OPTIONAL(m_description_label),
            HANDLERS(OnClickPassword, OnClickMatching, OnClickClose));
};
