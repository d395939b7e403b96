#pragma once

#include "battle/presentation/battle_direction_base.h"
#include "rules/rules_enums.h"

class ScriptorBase;
namespace ui::cmn {
class CmnWindow01;
class CmnWindow02;
}  // namespace ui::cmn
namespace ui::battle {
class InfoBelt;
class InfoBeltDravelChange;
}  // namespace ui::battle

namespace battle {

// What differs between the battle modes on the battle screen: the presentation stages every
// battle alike and hands each phase notice, input event, connection event and UI request to the
// policy of the battle's mode, which decides what the screen and the session do next. Every
// operation of this base does what a mode without its own rule does, mostly nothing.
class BattleDirectionExtendBase : public Object {
 public:
  BattleDirectionExtendBase() = default;
  virtual ~BattleDirectionExtendBase() = default;

  // The policy of a battle mode; none for a mode that has none, and every forward is then skipped.
  // It reads the step of the presentation that it belongs to, and puts its script folders in that
  // presentation's list; alone, its step is NONE.
  static Ptr<BattleDirectionExtendBase> create(BATTLE5_MODE mode,
                                               Ref<BattleDirectionBase> direction = {});

  virtual bool initialize();
  virtual void release();
  virtual void update() {}
  // A returned script is started, and waited for, before the presentation goes on.
  virtual Ptr<ScriptorBase> loadNPCEventScriptor() { return nullptr; }
  virtual void onExecContinue() {}
  virtual void onCancelContinue() {}
  virtual void onExecRetire() {}
  virtual void notifyCardPlay() {}
  virtual void notifyCardPlayAuto() {}
  virtual void notifyCardPlayPlan() {}
  virtual void notifyBurstSkillExec() {}
  virtual void notifyOperateModeChange() {}
  virtual void notifyPlayerChange() {}
  virtual void notifyUpDownHandSlotSet() {}
  virtual void cbNextBattleDirectEnd() {}
  virtual void cbBattleStartDirectEnd() {}
  virtual void cbBattleEndDirectEnd() {}
  virtual void cbActionDirectEnd() {}
  virtual void notifyTurnPhase(const Ptr<ScriptorBase>&) {}
  virtual void notifyUserPhase(const Ptr<ScriptorBase>&) {}
  virtual void notifyUserAttack(const Ptr<ScriptorBase>&) {}
  virtual void notifyEnemyPhase() {}
  virtual void notifyDisconnect() {}
  virtual void notifyComebackResult();
  virtual void notifyRoomComeback();
  virtual void notifyComebackFailed();
  virtual void notifyReadyToComeback() {}
  virtual void notifyOpenSynchroWait() { openInfoBelt(); }
  virtual void notifyCloseSynchroWait() { closeInfoBelt(); }
  virtual void notifyOpenComeback() { openComeback(); }
  virtual void notifyCloseComeback() { closeComeback(); }
  virtual void notifyDravelSelectEnd() {}
  virtual void notifyLimitTime() {}
  virtual void notifySelectDravelTimerStart() {}
  virtual void notifySelectDravelTimerEnd() {}
  virtual void notifyGimmickPreview(const Ptr<ScriptorBase>&, int32_t) {}
  virtual void notifyGimmickPhase(const Ptr<ScriptorBase>&, int32_t) {}
  virtual void notifyGimmickPhaseEnd(const Ptr<ScriptorBase>&) {}
  virtual void notifyGimmickFix(const Ptr<ScriptorBase>&, int32_t) {}
  virtual void notifyRaceMessage(const Ptr<ScriptorBase>&) {}
  virtual void battleStart() {}
  virtual void battleStartEnd() {}
  virtual void battleEnd() {}
  virtual void inputStart() {}
  virtual void inputEnd() {}
  virtual void showUI(bool) {}
  virtual void inoutUI(bool) {}
  virtual void inoutChatUI(bool) {}
  virtual void inoutSpeedUI(bool) {}
  virtual void inoutAutoUI(bool) {}
  virtual void registHeadPath() {}
  virtual void openInfoBelt();
  virtual void closeInfoBelt();

  void openComebackWait();
  void closeComebackWait();
  void openComeback();
  void closeComeback();
  void openComebackExec();
  void closeComebackExec();
  // Shows or hides the reconnect window once its running animation has ended; nothing when the
  // window has gone meanwhile.
  static Routine open8closeWait(Ref<ui::cmn::CmnWindow02> window, bool isOpen);
  // More than one of the user commanders still stands.
  static bool isMultipleMemberAlive();

  bool _is_comeback_wait() const { return m_is_comeback_wait; }
  const Ref<ui::cmn::CmnWindow02>& _comebackexec_dialog() const { return m_comebackexec_dialog; }
  const Ref<ui::cmn::CmnWindow01>& _comebackwait_dialog() const { return m_comebackwait_dialog; }
  const Ref<ui::cmn::CmnWindow01>& _comeback_dialog() const { return m_comeback_dialog; }
  const Ref<ui::battle::InfoBelt>& _infobelt() const { return m_infobelt; }

 protected:
  using STEP = BattleDirectionBase::STEP;

  // The presentation's step and its script folders.
  STEP step() const { return m_direction ? m_direction->step() : STEP::NONE; }
  // For the modes whose rules the rules bridge computes: the player's own play goes to the rules
  // at the input's end, and at any other time once the commanders' panels have shown it.
  void playCardsAfterPanels();
  // The commanders that the rules steer play once the panels' animations are over.
  void playCPUCardsAfterPanels();
  virtual void dravelAnimationEndCallback();
  virtual void dravelAnimationEndCallbackForCPUCardPlay();
  void insertHeadPath(std::string path);
  // Each made once, asynchronously, under the centre of the screen.
  void createComebackWindows(Action on_exec, Action on_cancel);
  // The synchro-wait belt, made once, asynchronously, for the policies of battles with other
  // players.
  void createInfoBelt();
  // The belt that tells, through the input, that another commander may be chosen: made once,
  // asynchronously, under the centre of the screen.
  void createDravelBelt();
  // The continue window of the battle, made once and taken down with the policy.
  void createContinueWindow(bool is_team_battle);
  void destroyContinueWindow();

  Ref<BattleDirectionBase> m_direction;
  // Shown while the session waits for the other players.
  Ref<ui::battle::InfoBelt> m_infobelt;
  Ref<ui::battle::InfoBeltDravelChange> m_infobelt_dravel;
  Ref<ui::cmn::CmnWindow02> m_comebackexec_dialog;
  Ref<ui::cmn::CmnWindow01> m_comebackwait_dialog;
  Ref<ui::cmn::CmnWindow01> m_comeback_dialog;
  bool m_is_comeback_wait = false;
  bool m_is_continue_loading = false;
};

}  // namespace battle
