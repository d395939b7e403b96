#pragma once

#include "battle/direction/battle_direction_extend_base.h"
#include "battle/direction/input_timer_flow.h"
#include "net/room/room_messages.h"

namespace battle {

// Raid battles in a room, which the battle room server fights for every player: the player's plays
// and answers go to the room, the input runs against a clock whose end plays what was planned, a
// lost link offers the reconnect, and the battle's end sends the result once, starts the stage's
// next battle or goes home.
class BattleDirectionExtendTeam : public BattleDirectionExtendBase {
 public:
  using MemberInfo = std::optional<room::RoomMemberInfo>;

  bool initialize() override;
  void registHeadPath() override;
  void update() override;
  Ptr<ScriptorBase> loadNPCEventScriptor() override;
  void onExecContinue() override;
  void onCancelContinue() override;
  void notifyCardPlay() override;
  void notifyCardPlayPlan() override;
  void notifyBurstSkillExec() override;
  void cbNextBattleDirectEnd() override;
  void cbBattleStartDirectEnd() override;
  void cbBattleEndDirectEnd() override;
  void notifyUserPhase(const Ptr<ScriptorBase>& scriptor) override;
  void notifyUserAttack(const Ptr<ScriptorBase>& scriptor) override;
  void notifyDisconnect() override;
  void notifyComebackResult() override;
  void notifyRoomComeback() override;
  void notifyReadyToComeback() override;
  void battleStart() override;
  void battleStartEnd() override;
  void inputStart() override;
  void inputEnd() override;
  void showUI(bool is_show) override;
  void inoutUI(bool is_in) override;
  void inoutChatUI(bool is_in) override;

  virtual void onExecReconnect();
  virtual const MemberInfo& getRoomMemberInfo(BATTLE5_MEMBER_TYPE member_type) const;
  virtual const MemberInfo& getRoomMemberInfoPlayer() const;
  void onCancelReconnect();

  const Ptr<InputTimerFlow>& _input_timer_flow() const { return m_input_timer_flow; }
  bool _is_result_sent() const { return m_is_result_sent; }

 protected:
  // The player's panel first, then the team-mates' in seat order; once a battle.
  void setUpDravelPanels();
  void onReconnected(bool is_connected);
  // The input ran out: it ends as though the player had finished, and what was planned is played.
  void onInputTimeUp();
  // The room's session is ended and forgotten, and the player goes home.
  static void leaveRoomBattle();
  static void lowerChat(const Ref<SceneObject>& chat);

  Ref<SceneObject> m_chat_ui;
  Ptr<InputTimerFlow> m_input_timer_flow;
  bool m_is_result_sent = false;
  bool m_is_reconnect_pending = false;
};

}  // namespace battle
