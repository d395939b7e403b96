#pragma once

#include "raid/rooms/notify_mode_base.h"

class TeamBtMgr;

// The notifier of a team battle's room: it keeps the room's seats and reservations, and tells the
// team battle's manager and the room's screens what the room said.
class BattlesvMgr::TeamBattleMode : public BattlesvMgr::NotifyModeBase {
 public:
  using NotifyModeBase::NotifyModeBase;
  void DoInitialize() override;
  bool SendComeback() override;
  void OnConnect() override;
  void OnClose() override;
  void OnException(std::string_view except, const std::string& e) override;
  void OnGameClose(const room::GameEndResult& end) override;
  void OnRoomCreateRequestResult(const room::RoomCreateRequestResult& result) override;
  void OnRoomEnterRequestResult(const room::RoomEnterRequestResult& result) override;
  void OnRoomMember(const room::RoomMemberInfo& info) override;
  void OnRoomMemberReserve(const room::RoomMemberReserveInfo& reserve) override;
  void OnMemberChat(const room::MemberChat& chat) override;
  void OnRoomDelete() override;
  void OnRoomCountdownStart(const room::RoomCountdownStart& start) override;
  void OnRoomCountdownFinish(const room::RoomCountdownFinish& start) override;
  void OnRoomCountdownFailed(const room::RoomCountdownFailed& failure) override;
  void OnRoomCountdownCancel() override;
  void OnRoomCountdownStartRequestRes(const room::RoomCountDownStartRequest& answer) override;
  void OnRoomMatchingConditionReset() override;

 private:
  // The room that the player is in; its id is the one that the battle's result names.
  void keepRoom(const room::RoomInfo& info);

  Ref<TeamBtMgr> m_teambt_mgr;
};
