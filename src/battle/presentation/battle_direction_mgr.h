#pragma once

#include "battle/presentation/battle_direction_base.h"
#include "shared/singleton/singleton.h"

namespace battle {

// The one way into the presentation of the running battle: it makes the presentation of the
// battle's kind, hands it what the result commands ask to be staged, and takes it down with the
// battle. Without a presentation every notice is dropped, and nothing waits for it.
class BattleDirectionMgr : public TSingleton<BattleDirectionMgr> {
 public:
  ~BattleDirectionMgr() override;

  // False for a mode outside the battle modes, or when what it made failed to initialise. The
  // loading mark shows from here until the battle's start.
  bool initialize(BATTLE5_MODE battle_mode, bool is_2d);
  // Takes the presentation down, and forgets the manager.
  void release();
  void update();

  bool isDirect() const { return m_direction && m_direction->isDirect(); }
  const Ref<BattleDirectionBase>& _direction() const { return m_direction; }
  bool _is_2d() const { return m_is_2d; }
  Ref<SceneObject> getCameraObj() const;
  Ref<Camera> getCamera() const;

  // From the interpreter: a group of result commands to stage, the end of its batch, and a group
  // staged at once. The hold is done once the group has been shown.
  void notifyResultCmd(const ResultCmdGroup& group, Stage::Hold hold = {});
  void notifyResultCmdEnd();
  void notifyResultCmdImmediate(const ResultCmdGroup& group);

  // The phases of a battle, as the interpreter raises them; each hold is done once the phase has
  // been staged.
  void notifyBattleStart(Stage::Hold hold = {});
  void notifyBattleStartEnd(Stage::Hold hold = {});
  void notifyBattleEnd(Stage::Hold hold = {});
  void notifyTurnPhase(Stage::Hold hold = {});
  void notifyTurnPhaseEnd(Stage::Hold hold = {});
  void notifyUserPhase(Stage::Hold hold = {});
  void notifyInputStart(Stage::Hold hold = {});
  void notifyUserAttack(Stage::Hold hold = {});
  void notifyUserPhaseEnd(Stage::Hold hold = {});
  void notifyChaliceSphrExecUserPhase(Stage::Hold hold = {});
  void notifyChaliceSphrExecUserPhaseEnd(Stage::Hold hold = {});
  void notifyEnemyPhase(Stage::Hold hold = {});
  void notifyEnemyPhaseEnd(Stage::Hold hold = {});
  void notifyChaliceSphrExecEnemyPhase(Stage::Hold hold = {});
  void notifyChaliceSphrExecEnemyPhaseEnd(Stage::Hold hold = {});
  void notifyContinue(Stage::Hold hold = {});
  void notifyContinueEnd(Stage::Hold hold = {});
  void notifyGimmickPreview(Stage::Hold hold = {});
  void notifyGimmickFix(Stage::Hold hold = {});
  void notifyGimmickPhase(Stage::Hold hold = {});
  void notifyGimmickPhaseEnd(Stage::Hold hold = {});

  // From the battle screen: the player's choice is made.
  void notifyInputEnd();
  // From the hand: a commander's selection is over.
  void notifyDravelSelectEnd();
  // From the battle screen, for the mode's policy: cards are played, played automatically or
  // planned; the operate mode or the operated commander changed; a burst skill is carried out;
  // the hand was raised or lowered.
  void notifyCardPlay();
  void notifyCardPlayAuto();
  void notifyCardPlayPlan();
  void notifyOperateModeChange();
  void notifyPlayerChange();
  void notifyBurstSkillExec();
  void notifyUpDownHandSlotSet();
  // From the room of a live battle, for the mode's policy: the time limit of the user phase has
  // come, the player's commander fell and the next is to be chosen, and the end of the user attack
  // has been sent.
  void notifyLimitTime();
  void notifySelectDravelTimerStart();
  void notifySelectDravelTimerEnd();
  // From the staging of the operated commander's last play or pass.
  void notifyCardPlayDirection() {
    if (m_direction) m_direction->notifyCardPlayDirection();
  }
  // From the staging of a hit: a sub-group of the skill to show now, and the end of the hand-over,
  // which the damage staging hears back once what it was handed has been shown.
  void notifyBtlActResultCmd(const ResultCmdGroup& group);
  void notifyBtlActResultCmdEnd();
  // A presentation that can be skipped has begun: a tap skips it.
  void showSkipDirect() {
    if (m_direction) m_direction->showSkipDirect();
  }
  // The player's answer to a continue offer, for the mode's policy.
  void onExecContinue();
  void onCancelContinue();
  void BeginWaitEndCallback();
  void EndWaitEndCallback();
  // The battle state was changed by hand; the HUD shows it anew.
  void notifyBtlDebugCmd();
  // From the battle manager: the player gives the battle up.
  void onExecRetire();
  // From the rules bridge: the connection to the server's rules was lost, or comes back. These
  // and the battle flows' notices go to the presentation, which tells the policy.
  void notifyDisconnect();
  void notifyComebackResult();
  void notifyRoomComeback();
  void notifyComebackFailed();
  void notifyReadyToComeback();
  void notifyPreExecComeback();
  void notifyOpenSynchroWait();
  void notifyCloseSynchroWait();
  // The comeback wait that a staging script opens or closes.
  void notifyOpenComeback();
  void notifyCloseComeback();
  // The enemies' attack begins; the presentations raise it on themselves as the enemy phase's
  // presentation ends.
  void notifyEnemyAttack();
  // From a race's room mode: the oldest stacked race message is shown.
  void notifyRaceMessage();
  // A staged action, the battle's start or a race's gimmick phase has ended: the battle takes its
  // next step.
  static void notifyDirectionEnd();

 private:
  void drop();
  static void releaseHud();
  // Queues the phase on the presentation, in the order in which the phases come.
  void stagePhase(DIRECTION_NOTICE notice, Stage::Hold hold);
  void hideLoading();
  // Hands the interpreter's notices and batches to the presentation; the interpreter goes on once
  // each has been staged.
  void listen();
  void unlisten();
  void onPhase(const PhaseNotice& phase);
  void onBatch(const CommandBatch& batch);

  Ref<BattleDirectionBase> m_direction;
  bool m_is_loading_shown = false;
  bool m_is_2d = true;
};

// The running presentation's step; NONE when no battle is presented.
BattleDirectionBase::STEP directionStep();

}  // namespace battle
