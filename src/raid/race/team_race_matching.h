#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "net/room/room_messages.h"
#include "raid/race/team_race_matching_parts.h"
#include "shared/global/date_time.h"
#include "ui/dialogs/message_windows.h"
#include "ui/windows/lazy_window.h"

// The race matching room: this player's race room on the commander panels and its members on a
// small stage, every other room of the floor on a panel set, until the server's countdown ends
// and the race battle begins; or back to the race entry.
class TeamRaceMatching : public TSceneBaseBehaviourSingleton<TeamRaceMatching> {
 public:
  NAMED_ENUM(STATE, int32_t, None, Enter, Exit, Normal, Wait, Battle);
  using Member = room::Member;

  struct ModelInOut {
    NAMED_ENUM(IN_OUT, int32_t, In, Out);
    bool active = false;
    Member member_type = Member::NONE;
    IN_OUT inout = IN_OUT::In;
    double timter = 0;
  };

  STATE state() const { return m_state; }
  void SetState(STATE state);
  void notifyBack() override;
  void OnSendRoomMatchingConditionReset();
  void onClickTeamInfo(int64_t roomid);
  bool IsOpenConfirmationWindow() const;
  void OpenConfirmationWindow();
  void CloseConfirmationWindow();
  // The whole seconds that the countdown counts; none when it is off.
  std::optional<int32_t> countdown() const;

  // What the session hears from the room server.
  void OnMembersEntry(const room::RoomMemberInfo& member_info);
  void OnRoomDelete();
  void OnBattlesvClosed();
  void OnRoomCountdownStart(int32_t count);
  void OnRoomCountdownCancel();
  void OnRoomCountdownFinish();
  void OnRoomCountdownFailed(int32_t res_code, const std::string& res_str);
  void OnRoomMatchingConditionReset();

 protected:
  void onCreate() override;
  void onDestroyed() override;
  Routine PostStart() override;
  void OnUpdate() override;

 private:
  void onPlaced(bool is_placed);
  void enter();
  void leave();
  void Close();
  void SetupMember();
  void SetupMember(const room::RoomMemberInfo& member_info);
  void createModel(const room::RoomMemberInfo& member_info);
  void modelOut(const room::RoomMemberInfo& member_info);
  void modelIn(const room::RoomMemberInfo& member_info);
  void onModelPlaced(size_t ticket, Member member, bool is_placed);
  void UpdateCountdown();
  void UpdateMember();
  void Ready();
  bool isIdle() const { return m_state == STATE::Enter; }
  ModelInOut* pendingOf(size_t ticket);
  Ref<ui::battle::TeamRaceMatchingPanelSet> panelSetOf(int64_t roomid) const;

  Ref<TeamRaceMatchingQuitBtn> m_quit_btn;
  std::vector<Ref<ui::battle::TeamRaceMatchingPanelSet>> m_panel_set_list;
  Ref<TeamRaceMatchingPartyInfo> m_party_info;
  Ref<TeamRaceMatchingInfoBelt> m_info_belt;
  std::vector<std::pair<size_t, ModelInOut>> m_model_anim_list;
  size_t m_next_ticket = 0;
  STATE m_state = STATE::None;
  bool m_room_delete = false;
  int32_t m_number = 0;
  int64_t m_select_roomid = -1;
  bool m_count_active = false;
  int32_t m_count_num = 0;
  DateTime m_count_next_time;
  LazyWindow<ui::cmn::CmnWindow02> m_confirmation_window{"Cmn_Window02"};
  COMPONENT(TeamRaceMatching, SceneBaseBehaviour,
            BIND(m_quit_btn, m_panel_set_list, m_party_info, m_info_belt));
};
