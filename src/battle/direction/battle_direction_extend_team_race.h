#pragma once

#include "battle/direction/battle_direction_extend_team.h"

namespace ui::battle {
class TeamRaceReserveGimmick;
}

namespace battle {

// The team race's battles: room battles whose members are those of the player's own race room,
// with the gimmick slots and the race points on the screen, a reconnect through the race's
// manager, and the race's result once its last battle is over.
class BattleDirectionExtendTeamRace : public BattleDirectionExtendTeam {
 public:
  bool initialize() override;
  void registHeadPath() override;
  void cbBattleEndDirectEnd() override;
  void notifyUserAttack(const Ptr<ScriptorBase>& scriptor) override;
  void notifyRoomComeback() override;
  void notifyGimmickPreview(const Ptr<ScriptorBase>& scriptor, int32_t idx) override;
  void notifyGimmickFix(const Ptr<ScriptorBase>& scriptor, int32_t idx) override;
  void notifyGimmickPhase(const Ptr<ScriptorBase>& scriptor, int32_t idx) override;
  void battleStart() override;
  void notifyUserPhase(const Ptr<ScriptorBase>& scriptor) override;
  void inputStart() override;
  void inoutUI(bool is_in) override;
  void onExecReconnect() override;
  // The retire window goes with the link.
  void notifyDisconnect() override;
  const MemberInfo& getRoomMemberInfo(BATTLE5_MEMBER_TYPE member_type) const override;
  const MemberInfo& getRoomMemberInfoPlayer() const override;

  // The slot has something of that kind to show.
  bool checkGimmickPreviewAction(int32_t idx) const;
  bool checkGimmickFixAction(int32_t idx) const;
  bool checkGimmickPhaseAction(int32_t idx) const;
  // Records the battle, saves it for a restart, and asks for the race's result once.
  void sendResult(bool is_win);
  // A leg's end has been shown and the race has gone on to await its next leg, which has not
  // started yet: a race's end that comes now ends the race from here.
  bool isNextLegAwaited() const { return m_is_next_leg_awaited; }
  void closeChatWindow();
  // The turns left in this battle, or a line when it has no limit.
  static void showTurnsLeft();

  const Ref<ui::battle::TeamRaceReserveGimmick>& _reserve_gimmick() const {
    return m_reserve_gimmick;
  }

 private:
  // The race points as the session counts them.
  static void showPoints();
  static void hideWonCards();
  // A team-mate's seat that the computer took over, as the one who raced there gave up or went
  // away, or that its racer came back to.
  void onMemberEntry(const room::RoomMemberInfo& member);

  Ref<ui::battle::TeamRaceReserveGimmick> m_reserve_gimmick;
  bool m_is_gimmick_loading = false;
  bool m_is_next_leg_awaited = false;
};

}  // namespace battle
