#pragma once

#include "battle/presentation/field_actions.h"

namespace battle {

// The presentation of battles on the 3D field. Besides its scripts, an action starts the model
// actions of the staging: a skill's motion, camera and hits, a buff's or a trance's reaction, a
// burst, a summon. An action ends once both its scripts and its model actions have. Its scripts
// come from the 3D folder first.
class BattleDirection3D : public BattleDirectionBase {
 public:
  static constexpr std::string_view DIRECT_3D_HEAD_PATH = FieldActions::DIRECT_3D_HEAD_PATH;
  static constexpr std::string_view DIRECT_PLAYER_SKILLCUTIN_FILE_PATH = "player_skillcutin";
  static constexpr std::string_view DIRECT_ENEMY_SKILLCUTIN_FILE_PATH = "enemy_skillcutin";
  static constexpr std::string_view DIRECT_CAMEAR_SET_FILE_PATH = "camera_set";

  bool initialize(BATTLE5_MODE battle_mode) override;
  Ref<SceneObject> getCameraObj() const override;
  Ref<Camera> getCamera() const override;
  bool is2D() const override { return false; }
  bool isAction() const override { return m_action_num > 0 || _death_play; }
  int32_t action_num() const { return m_action_num; }

  // Starts the oldest model action that the script registered; one that does not start is not
  // waited for, and a script that registered none starts nothing.
  void notifySignalPlayPreRegistAction(ScriptorBase& scriptor);
  // A model action has ended: the action's end is looked at again once its scripts have too.
  void cbModelActionDirectEnd();
  // The player's tap on a skippable presentation: what runs ends, and the HUD shows the end.
  void skipDirect() override;
  // Stops whatever runs, and brings the HUD to the final state.
  void forceExitDirect() override;

 protected:
  void execActionDirect(std::deque<ResultCmdGroup>& list) override;
  void battleStart() override;
  void notifyBattleStartEnd() override;
  void notifyChargeDirection() override;
  void cbChargeDirectEnd(ScriptorBase* scriptor) override;
  bool isEndCheckHeld() const override { return m_is_camera_turning; }
  void notifyHudShown() override;
  bool _cbActionDirectEnd() override;
  Routine stageStepEnd() override;
  Routine cbBattleStartDirectEnd() override;
  Routine notifyBattleEnd() override;
  // The win begins once the first enemy has fallen.
  Routine cbBattleWinDirectStart();
  Routine battleEnd();

 private:
  // Nothing is staged, waiting or postponed, and no model action runs: a battle's start.
  void clearStaging();
  // The table that stages the groups: command kind to stager.
  static const ActionTable<BattleDirection3D>& actions();
  // The group's model action, which starts with the script's signal or at once without one.
  void registerAction(int32_t action_type, const ResultCmdGroup& group,
                      const Ptr<ScriptorBase>& scriptor = nullptr);
  void notifySignalFastEnemyEntry(ScriptorBase& scriptor) override;
  void endEntryWithoutEntrant();
  void endAllScripts();
  void refreshHud();
  void closeSkip();

  void stageSkill(Staging& staging);
  bool isStaged(const staging_values::SkillHead& head, const SkillCard& card) const;
  static std::string_view skillScriptName(const staging_values::SkillHead& head);
  void setSkillValues(ScriptorBase& scriptor, const staging_values::SkillHead& head);
  void setKindValues(ScriptorBase& scriptor, const Staging& staging,
                     const staging_values::SkillHead& head, const SkillCard& card);
  void setBurstScriptValues(ScriptorBase& scriptor, const ResultCmdGroup& group,
                            BATTLE5_MEMBER_TYPE member);
  void playSkillAction(Staging& staging, const staging_values::SkillHead& head,
                       const Ptr<BattleScriptor>& scriptor);
  void stageBuffEffect(Staging& staging);
  void stageHoldSkillEnd(Staging& staging);
  void stageChildrenAndWait(Staging& staging);
  void stageTrance(Staging& staging);
  void stageBurst(Staging& staging);
  void stageSummons(Staging& staging);

  // The model actions and bursts, as every field presentation stages them.
  FieldActions m_field;
  // The model actions that have started and whose end has not come.
  int32_t m_action_num = 0;
  // A camera move that the action's end waits for: to the one who acts next after the enemy's
  // charge, or over the whole field at the turn's end.
  bool m_is_camera_turning = false;
  // The last entry staged before the battle's start began.
  int32_t m_start_entry_number = 0;
  COMPONENT(BattleDirection3D, BattleDirectionBase);
};

}  // namespace battle
