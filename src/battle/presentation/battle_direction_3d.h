#pragma once

#include "battle/presentation/battle_direction_base.h"

namespace battle {

// The presentation of battles on the 3D field. Besides its scripts, an action starts the model
// actions of the staging: a skill's motion, camera and hits, a buff's or a trance's reaction, a
// burst, a summon. An action ends once both its scripts and its model actions have. Its scripts
// come from the 3D folder first.
class BattleDirection3D : public BattleDirectionBase {
 public:
  static constexpr std::string_view DIRECT_3D_HEAD_PATH = "script/battle/3d/";
  static constexpr std::string_view DIRECT_PLAYER_SKILLCUTIN_FILE_PATH = "player_skillcutin";
  static constexpr std::string_view DIRECT_ENEMY_SKILLCUTIN_FILE_PATH = "enemy_skillcutin";
  static constexpr std::string_view DIRECT_CAMEAR_SET_FILE_PATH = "camera_set";

  bool initialize(BATTLE5_MODE battle_mode) override;
  Ref<SceneObject> getCameraObj() const override;
  Ref<Camera> getCamera() const override;
  bool is2D() const override { return false; }
  bool isAction() const override { return m_action_num > 0 || m_death_play || _death_play; }
  bool isEntrySetup() const override;
  bool isEntryEnd() const override;
  int32_t action_num() const { return m_action_num; }

  // Starts the oldest registered model action; one that does not start is not waited for.
  void notifySignalPlayPreRegistAction(ScriptorBase& scriptor);
  // The player's tap on a skippable presentation: what runs ends, and the HUD shows the end.
  void skipDirect() override;
  // Stops whatever runs, and brings the HUD to the final state.
  void forceExitDirect() override;
  void set_death_play(bool playing) { m_death_play = playing; }

 protected:
  void execActionDirect(std::deque<ResultCmdGroup>& list) override;
  void battleStart() override;
  void notifyBattleStartEnd() override;
  bool stageActionEnd() override;
  Routine stageBattleEnd() override;

 private:
  static const ActionTable<BattleDirection3D>& actions();

  // Registers the group's model action, to start with the script's signal or at once.
  void registerAction(int32_t action_type, const ResultCmdGroup& group, bool play_now);
  // Counts a staging action of the manager as a model action of this presentation.
  Action countAction();
  void cbModelActionDirectEnd();
  void playRegistered();
  void notifySignalFastEnemyEntry(ScriptorBase& scriptor);
  void endAllScripts();
  void refreshHud();

  void stageSkill(Staging& staging);
  void stageBuffEffect(Staging& staging);
  void stageHoldSkillEnd(Staging& staging);
  void stageChildrenAndWait(Staging& staging);
  void stageTrance(Staging& staging);
  void stageBurst(Staging& staging);
  void stageSummons(Staging& staging);

  int32_t m_action_num = 0;
  bool m_death_play = false;
  // What the end of the present action has staged already.
  bool m_end_staged = false;
  COMPONENT(BattleDirection3D, BattleDirectionBase);
};

}  // namespace battle
