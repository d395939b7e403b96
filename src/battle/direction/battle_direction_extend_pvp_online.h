#pragma once

#include "battle/direction/battle_direction_extend_pvp.h"
#include "battle/direction/input_timer_flow.h"

namespace ui::common {
class TimeCounter;
class Timer;
}  // namespace ui::common

namespace battle {

// A live battle against another player, which the arena's room server fights: every play goes to
// the room, the input runs against the room's limit and sends what was chosen when it runs out,
// the commanders that the player does not steer are played for, a lost link offers the reconnect,
// and the end sends the battle's result. When the commander that the player steers falls and
// another stands, the player has a while to choose the next one; then the choice passes to the
// first that stands.
class BattleDirectionExtendPvPOnline : public BattleDirectionExtendPvP {
 public:
  static constexpr float SELECT_DRAVEL_TIME = 10.0f;
  static constexpr std::string_view SELECT_TIMER_OBJECT_NAME = "Cmn_Time";
  static constexpr std::string_view BATTLE_UI_OBJECT_NAME = "BattleUI";
  static constexpr std::string_view TIMER_IN_ANIM_NAME = "Cmn_Std_In02_00";
  static constexpr std::string_view TIMER_OUT_ANIM_NAME = "Cmn_Std_Out02_00";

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
  // The commander choice: its countdown starts with it, and stops when the attack's end goes.
  void notifySelectDravelTimerStart() override;
  void notifySelectDravelTimerEnd() override;
  void battleStart() override;
  void battleEnd() override;
  void inputStart() override;
  void inputEnd() override;
  void showUI(bool is_show) override;
  void inoutUI(bool is_in) override;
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
  void setUpSelectTimer();
  void notifySelectDravelTimerEndFunc(Ref<ui::common::Timer> timer);

  Ptr<InputTimerFlow> m_input_timer_flow;
  Ref<ui::common::TimeCounter> m_select_timer;
  bool m_is_synchro_wait = false;
};

}  // namespace battle
