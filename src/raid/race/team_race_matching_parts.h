#pragma once

#include "engine/widgets/controls/button.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/room/room_messages.h"
#include "ui/parts/pictures/character_images.h"
#include "ui/sliding/ui_in_out.h"

// The parts of the race matching room, which the scene drives.

// Whether the room waits for players or for the start, with the seconds left.
class TeamRaceMatchingInfoBelt : public UI_InOutObject {
 public:
  NAMED_ENUM(TYPE, int32_t, PlayerWaiting, WaitingStart);

  void setMessage(TYPE type, int32_t count);
  TYPE type() const { return m_type; }
  void onCreate() override;

 private:
  Ref<Label> m_msg_label;
  TYPE m_type = TYPE::PlayerWaiting;
  int32_t m_count = 0;
  COMPONENT(TeamRaceMatchingInfoBelt, UI_InOutObject, BIND(m_msg_label, m_type));
};

// The room's password, and the button that opens the room to anyone.
class TeamRaceMatchingPartyInfo : public UI_InOutObject {
 public:
  void SetPassword(std::string_view password) { m_password_label->set_text(password); }
  void setEnableReleaseBtn(bool is_enable) { m_release_btn->set_isEnabled(is_enable); }
  void OnClick();

 private:
  Ref<Label> m_password_label;
  Ref<Button> m_release_btn;
  COMPONENT(TeamRaceMatchingPartyInfo, UI_InOutObject, BIND(m_password_label, m_release_btn),
            HANDLERS(OnClick));
};

class TeamRaceMatchingQuitBtn : public UI_InOutObject {
 public:
  void OnClickQuit();
  COMPONENT(TeamRaceMatchingQuitBtn, UI_InOutObject, HANDLERS(OnClickQuit));
};

// One member of another race room: the commander's picture, job and name.
class TeamRaceMatchingMemberPanel : public OZMComponent {
 public:
  static constexpr std::string_view kJobIcon = "RaceJob_{0:02}";

  virtual bool initialize(BATTLE5_MEMBER_TYPE member_type, DRAVEL_TYPE dravel_type,
                          std::string_view dravel_name, int32_t costume_id);
  bool initialize(BATTLE5_MEMBER_TYPE member_type, const room::RoomMemberInfo& room_member_info);
  void release();
  // The seat's record arrived, a player's or the computer's.
  virtual void RoomIn(const room::RoomMemberInfo& room_member_info);
  BATTLE5_MEMBER_TYPE member_type() const { return m_member_type; }
  std::string_view name() const { return m_dravel_name_lbl->text(); }

 private:
  Ref<ui::common::DravelImage> m_dravel_img;
  Ref<Label> m_dravel_name_lbl;
  Ref<Sprite> m_dravel_icon;
  BATTLE5_MEMBER_TYPE m_member_type = BATTLE5_MEMBER_TYPE::NONE;
  COMPONENT(TeamRaceMatchingMemberPanel, OZMComponent,
            BIND(m_dravel_img, m_dravel_name_lbl, m_dravel_icon));
};

namespace ui::battle {

// The four members of one other race room.
class TeamRaceMatchingPanelSet : public OZMComponent {
 public:
  // The room at that place in the session's lists.
  void initialize(int32_t idx);
  void initialize(const room::RoomMemberInfo& member_info);
  void RoomIn(const room::RoomMemberInfo& member_info);
  int64_t getRoomID() const { return m_room_id; }
  const std::vector<Ref<TeamRaceMatchingMemberPanel>>& getMemberPanelList() const {
    return m_member_panel_list;
  }
  Ref<TeamRaceMatchingMemberPanel> getMemberPanel(BATTLE5_MEMBER_TYPE type) const;
  void onDestroyed() override;

 private:
  void fill(int64_t roomid);

  std::vector<Ref<TeamRaceMatchingMemberPanel>> m_member_panel_list;
  int64_t m_room_id = 0;
  COMPONENT(TeamRaceMatchingPanelSet, OZMComponent, BIND(m_member_panel_list));
};

}  // namespace ui::battle
