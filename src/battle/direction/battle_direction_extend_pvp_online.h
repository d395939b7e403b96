#pragma once

#include "battle/direction/battle_direction_extend_pvp.h"
#include "battle/direction/input_timer_flow.h"

namespace battle {

// A live battle against another player, which the arena's room server fights: every play goes to
// the room, the input runs against the room's limit and sends what was chosen when it runs out,
// the commanders that the player does not steer are played for, a lost link offers the reconnect,
// and the end sends the battle's result.
class BattleDirectionExtendPvPOnline : public BattleDirectionExtendPvP {
 public:
  bool initialize() override;
  void registHeadPath() override;
  void update() override;
  void notifyCardPlay() override;
  void notifyCardPlayAuto() override;
  void notifyCardPlayPlan() override;
  void notifyOperateModeChange() override;
  void dravelAnimationEndCallback() override;
  void dravelAnimationEndCallbackForCPUCardPlay() override;
  void cbBattleStartDirectEnd() override;
  void cbBattleEndDirectEnd() override;
  void cbActionDirectEnd() override {}
  void notifyUserPhase(const Ptr<ScriptorBase>& scriptor) override;
  void notifyUserAttack(const Ptr<ScriptorBase>& scriptor) override;
  void notifyDisconnect() override;
  void notifyComebackResult() override;
  void notifyRoomComeback() override;
  void notifyReadyToComeback() override;
  void notifyOpenSynchroWait() override;
  void notifyLimitTime() override;
  void battleStart() override;
  void battleEnd() override;
  void inputStart() override;
  void inputEnd() override;
  void showUI(bool is_show) override;
  void openInfoBelt(bool is_dravel, bool is_wait) override;
  void closeInfoBelt() override;

  void onExecReconnect();
  void onConnect(bool res);
  void onCancelReconnect();

 private:
  // The commanders that the player does not steer: played, or asked of the room.
  void playCPUCard();
  void playTimeupCPUCardPlay();
  void dravelAnimationEndCallbackForTimeupCPUCardPlay() { playTimeupCPUCardPlay(); }
  void onInputTimeUp();
  void setUpOnlineDravelPanels();

  Ptr<InputTimerFlow> m_input_timer_flow;
  bool m_is_synchro_wait = false;
};

}  // namespace battle
