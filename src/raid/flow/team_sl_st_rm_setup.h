#pragma once

#include "app/input/input_label.h"
#include "app/session/session_types.h"
#include "engine/widgets/sprite.h"
#include "net/api/raid/rooms.h"
#include "ui/dialogs/cmn_text_picker_window.h"
#include "ui/windows/lazy_window.h"

// Who may join the room that the host is about to make, and what a joining deck must bring. It
// edits a copy of the last settings; matching stores them for the create request, remembers them on
// the device and presses the deck select's OK. Closing discards the edits.
class TeamSlStRmSetup : public ui::cmn::CmnWindowBase {
 public:
  // The remembered settings, as the device keeps them; values out of range are replaced.
  struct RoomData {
    static TeamRoomData Load();
    static void Save(const TeamRoomData& data);
    // Only four digits are a password; anything else is none.
    static std::string checkedPassword(std::string_view text);
  };
  static constexpr int32_t COMMENT_LEN = 40;
  static constexpr int32_t COMMENT_TRANS_LEN = 10;
  static constexpr int32_t PASSWORD_LEN = 4;

  const TeamRoomData& room_data() const { return m_room_data; }

 protected:
  bool DoInitialize() override;
  void DoOpen() override { SetupLastInput(); }
  void DoNotifyBack() override;

 private:
  void SetupLastInput();
  void OnClickAnyone() { setType(TEAMBATTLE_ROOM_TYPE::NORMAL); }
  void OnClickFriend() { setType(TEAMBATTLE_ROOM_TYPE::FRIEND); }
  void OnClickPassword() { SwitchPassword(false); }
  void OnSubmitPassword(std::string pass);
  void OnSubmitHP(std::string text);
  void OnSubmitFame(std::string text);
  void OnSubmitcomment(std::string text);
  void OnClickDeckRankLimitPicker();
  void OnClickMatching();
  void OnClickClose();
  void setType(TEAMBATTLE_ROOM_TYPE type);
  void SwitchPassword(bool init);
  void SetComment(std::string_view text);
  void SetDeckRankLimit(DECK_RANK rank);
  void openPasswordError();
  // False, with the password's error open, when the switch is on and the field holds no password.
  bool SaveRoomSettings();

  void onFrame() override;

  Ref<Sprite> m_anyone_checker_sprite;
  Ref<Sprite> m_friend_checker_sprite;
  Ref<Sprite> m_password_checker_sprite;
  Ref<InputLabel> m_password_input;
  Ref<InputLabel> m_hp_limit_input;
  Ref<InputLabel> m_fame_limit_input;
  Ref<Sprite> m_deck_rank_limit_sprite;
  Ref<Label> m_deck_rank_limit_label;
  Ref<InputLabel> m_comment_input;
  LazyWindow<ui::cmn::CmnTextPickerWindow> m_deck_rank_limit_picker{"Cmn_WindowPicker"};
  std::string m_comment_init_str;
  int32_t m_comment_init_str_len = 0;
  bool m_open_init = true;
  TeamRoomData m_room_data;
  COMPONENT(TeamSlStRmSetup, CmnWindowBase,
            BIND(m_anyone_checker_sprite, m_friend_checker_sprite, m_password_checker_sprite,
                 m_password_input, m_hp_limit_input, m_fame_limit_input, m_deck_rank_limit_sprite,
                 m_deck_rank_limit_label, m_comment_input),
            HANDLERS(OnClickAnyone, OnClickFriend, OnClickPassword, OnClickDeckRankLimitPicker,
                     OnClickMatching, OnClickClose));
};
