#pragma once

#include "raid/rooms/battlesv_mgr.h"

// What the room session hears, for the raid that it serves. The session hands each room notice,
// connection event and comeback request to the notifier of its play mode; this base hears them
// all and does nothing, and each mode's notifier takes up those that its raid answers.
class BattlesvMgr::NotifyModeBase {
 public:
  explicit NotifyModeBase(BattlesvMgr& session) : m_btlsv_mgr(session) {}
  virtual ~NotifyModeBase() = default;

  // Lets the mode take what it serves of the raid now under way.
  void Initialize() { DoInitialize(); }

  virtual void DoInitialize() {}
  // Once a frame while a battle runs, or while `IsWaitBattleEnd`.
  virtual void DoUpdate() {}
  virtual bool IsWaitBattleEnd() const { return false; }
  // Whether "Comeback" went.
  virtual bool SendComeback() { return false; }
  // A connect has ended, or the link has closed; `IsConnected` tells which.
  virtual void OnConnect() {}
  virtual void OnClose() {}
  // `except` names the kind of the link's failure.
  virtual void OnException(std::string_view /*except*/, const std::string& /*e*/) {}
  virtual void OnGameClose(const room::GameEndResult& /*end*/) {}
  virtual void OnRoomCreateRequestResult(const room::RoomCreateRequestResult& /*result*/) {}
  virtual void OnRoomEnterRequestResult(const room::RoomEnterRequestResult& /*result*/) {}
  // A race room's member carries its room id.
  virtual void OnRoomMember(const room::RoomMemberInfo& /*info*/) {}
  virtual void OnRoomMemberReserve(const room::RoomMemberReserveInfo& /*reserve*/) {}
  // A race room's stamp carries its room id.
  virtual void OnMemberChat(const room::MemberChat& /*chat*/) {}
  virtual void OnRoomDelete() {}
  virtual void OnRoomCountdownStart(const room::RoomCountdownStart& /*start*/) {}
  // A race's start data, in the form that the session keeps, with its clear points.
  virtual void OnRoomCountdownFinish(const room::RoomCountdownFinish& /*start*/) {}
  virtual void OnRoomCountdownFailed(const room::RoomCountdownFailed& /*failure*/) {}
  virtual void OnRoomCountdownCancel() {}
  virtual void OnRoomCountdownStartRequestRes(const room::RoomCountDownStartRequest& /*answer*/) {}
  virtual void OnRoomMatchingConditionReset() {}

 protected:
  // The session that owns this notifier, and so outlives it. A handle would not do: a notice may
  // drop the session, whose close still tells the screens that the link has closed.
  BattlesvMgr& m_btlsv_mgr;
};
