#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "net/room/room_messages.h"
#include "raid/rooms/team_rm_parts.h"
#include "ui/dialogs/message_windows.h"
#include "ui/windows/lazy_window.h"

namespace ui::battle {
class InfoBelt;
}  // namespace ui::battle

// The team battle room: up to four members wait on the battle room server before a raid. The
// session hears the server and keeps the members; the room shows them, on a small stage and on
// the commander panels, and leaves for the battle when the countdown has run out, or back to the
// flow it came from.
class TeamRoom : public TSceneBaseBehaviourSingleton<TeamRoom> {
 public:
  NAMED_ENUM(STATE, int32_t, None, Enter, Exit, Normal, Wait, Battle);
  using Member = room::Member;

  // A model that appears or leaves a moment after its member's message.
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
  void OnClickChallengeBtn();
  bool IsOpenConfirmationWindow() const;
  void OpenConfirmationWindow();
  void CloseConfirmationWindow();
  bool IsOpenChallengeConfirmWindow() const;
  void OpenChallengeConfirmWindow();

  // What the session hears from the room server.
  void OnMembersEntry(const room::RoomMemberInfo& member_info);
  void OnMembersReserve(const room::RoomMemberReserveInfo& reserve_info);
  void OnRoomDelete();
  void OnBattlesvClosed();
  // The room counts down on the server's word alone: its start changes nothing here, the host's
  // accepted request has already put the room in its wait.
  void OnRoomCountdownStart(int32_t /*count*/) {}
  void OnRoomCountdownStartRequest(int32_t flag);
  void OnRoomCountdownCancel();
  void OnRoomCountdownFinish() { SetState(STATE::Battle); }
  void OnRoomCountdownFailed(int32_t res_code, const std::string& res_str);
  void OnRoomMatchingConditionReset();

 protected:
  void onCreate() override;
  void onDestroyed() override;
  void registAddScenes() override;
  Routine PostStart() override;
  void onFrame() override;

 private:
  void onPlaced(bool is_placed);
  void enter();
  void SetupMember();
  void SetupMember(Member user);
  void SetupMember(const room::RoomMemberInfo& info);
  void SetupMember(const room::RoomMemberReserveInfo& info);
  void modelOut(const room::RoomMemberInfo& info);
  void modelIn(const room::RoomMemberInfo& info);
  void UpdateMember();
  void Ready();
  void HostDisplaySettings();
  void openWaitMemberWindow();
  void checkReservation();
  void Close();
  void leave();
  bool isIdle() const { return m_state == STATE::Enter || m_state == STATE::Normal; }
  ModelInOut* pendingOf(size_t ticket);

  Ref<TeamRmStageInfoBelt> m_stage_info_belt;
  Ref<TeamRmComment> m_comment;
  Ref<TeamRmPartyInfo> m_party_info;
  Ref<TeamRmStartBtn> m_start_btn;
  Ref<TeamRmQuitBtn> m_quit_btn;
  Ref<TeamRmSetupBtn> m_setup_btn;
  Ref<UI_InOutBtn> m_challenge_btn;
  // Each entry has a ticket, by which its load finds it again.
  std::vector<std::pair<size_t, ModelInOut>> m_model_anim_list;
  size_t m_next_ticket = 0;
  STATE m_state = STATE::None;
  bool m_room_delete = false;
  bool m_is_member_reserve = false;
  LazyWindow<ui::cmn::CmnWindow02> m_confirmation_window{"Cmn_Window02"};
  Ref<ui::battle::InfoBelt> m_infobelt;
  bool m_is_infobelt_loading = false;
  int32_t m_number = 0;
  COMPONENT(TeamRoom, SceneBaseBehaviour,
            BIND(m_stage_info_belt, m_comment, m_party_info, m_start_btn, m_quit_btn, m_setup_btn,
                 m_challenge_btn),
            HANDLERS(OnClickChallengeBtn));
};
