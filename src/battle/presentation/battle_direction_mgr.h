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

  // False for a mode outside the battle modes, or a kind of battle that has no presentation.
  bool initialize(BATTLE5_MODE battle_mode, bool is_2d);
  // Takes the presentation down, and forgets the manager.
  void release();
  void update();

  bool isDirect() const { return m_direction && m_direction->isDirect(); }
  const Ref<BattleDirectionBase>& _direction() const { return m_direction; }
  bool _is_2d() const { return m_is_2d; }
  Ref<SceneObject> getCameraObj() const;

  // From the battle screen: the player's choice is made.
  void notifyInputEnd();
  // From the staging of a hit: a sub-group of the skill to show now, and the end of the hand-over,
  // which the damage staging hears back once what it was handed has been shown.
  void notifyBtlActResultCmd(const ResultCmdGroup& group);
  void notifyBtlActResultCmdEnd();
  void BeginWaitEndCallback();
  void EndWaitEndCallback();

 private:
  // Hands the interpreter's notices and batches to the presentation; the interpreter goes on once
  // each has been staged.
  void listen();
  void onPhase(const PhaseNotice& phase);
  void onBatch(const CommandBatch& batch);

  Ref<BattleDirectionBase> m_direction;
  bool m_is_2d = true;
};

}  // namespace battle
