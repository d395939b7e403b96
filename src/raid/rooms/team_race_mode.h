#pragma once

#include "raid/rooms/notify_mode_base.h"

class TeamRaceMgr;
namespace battle {
class BattleDirectionExtendTeamRace;
}

// The notifier of a team race's room: it keeps the members of every race room on the floor, counts
// the race's points, and holds the end of a race battle back until nothing of it is being staged.
// A race room has no seats to hold and no host who asks to start: it hears neither.
class BattlesvMgr::TeamRaceMode : public BattlesvMgr::NotifyModeBase {
 public:
  using NotifyModeBase::NotifyModeBase;
  void DoInitialize() override;
  // The race's end once nothing is staged, else its next message.
  void DoUpdate() override;
  bool IsWaitBattleEnd() const override { return m_game_end.has_value(); }
  bool SendComeback() override;
  void OnConnect() override;
  void OnClose() override;
  void OnException(std::string_view except, const std::string& e) override;
  void OnGameClose(const room::GameEndResult& end) override;
  void OnRoomCreateRequestResult(const room::RoomCreateRequestResult& result) override;
  void OnRoomEnterRequestResult(const room::RoomEnterRequestResult& result) override;
  void OnRoomMember(const room::RoomMemberInfo& info) override;
  void OnMemberChat(const room::MemberChat& chat) override;
  void OnRoomDelete() override;
  void OnRoomCountdownStart(const room::RoomCountdownStart& start) override;
  void OnRoomCountdownFinish(const room::RoomCountdownFinish& start) override;
  void OnRoomCountdownFailed(const room::RoomCountdownFailed& failure) override;
  void OnRoomCountdownCancel() override;
  void OnRoomMatchingConditionReset() override;

  // A session made anew for a comeback keeps the end that the race had sent.
  void takePendingEnd(const TeamRaceMode& earlier) { m_game_end = earlier.m_game_end; }

 private:
  // The room's word came after the last leg's end was shown: the race's result is asked for.
  void endAwaitedRace(battle::BattleDirectionExtendTeamRace& race);
  void applyEnd();

  // The race's manager.
  Ref<TeamRaceMgr> m_teamrc_mgr;
  // The race battle's end as the server sent it, not yet applied.
  std::optional<room::GameEndResult> m_game_end;
};
