#pragma once

#include "battle/presentation/battle_direction_base.h"

namespace battle {

// The presentation of battles without models: the enemies are panels of the battle screen, and
// every effect is a script over the screen's parts. Its scripts come from the 2D folder first.
class BattleDirection2D : public BattleDirectionBase {
 public:
  static constexpr std::string_view DIRECT_2D_HEAD_PATH = "script/battle/2d/";
  // An enemy's skill hands its script the enemy's panel, its picture and its parent's picture,
  // each under its prefix and the enemy's index.
  static constexpr std::string_view DIRECT_ENEMY_VALUE_NAME = "enemy";
  static constexpr std::string_view DIRECT_ENEMY_ICON_VALUE_NAME = "enemy_icon";
  static constexpr std::string_view DIRECT_ENEMY_ANIMICON_VALUE_NAME = "enemy_animicon";

  bool initialize(BATTLE5_MODE battle_mode) override;
  // The explore's camera, when the battle is fought on an explore.
  Ref<SceneObject> getCameraObj() const override;

 protected:
  void execActionDirect(std::deque<ResultCmdGroup>& list) override;
  void battleStart() override;
  void notifyBattleStartEnd() override;

 private:
  static const ActionTable<BattleDirection2D>& actions();

  // The enemies' panels are made from their templates in the first frames of the battle: the
  // start, which brings them in, waits until all of them are there, for a second at most.
  Routine startWhenEnemiesStand(Ptr<BattleScriptor> scriptor);

  void stageSkill(Staging& staging);
  void stageBuffEffect(Staging& staging);
  void stageTrance(Staging& staging);
  void stageBurst(Staging& staging);
  void stageSummons(Staging& staging);

  // The skill's staging script, with what every skill script is given.
  Ptr<BattleScriptor> loadSkill(Staging& staging, std::string_view name);
  bool isStaged(const staging_values::SkillHead& head, const SkillCard& card) const;
  std::string skillScriptName(const staging_values::SkillHead& head) const;
  void setSkillValues(ScriptorBase& scriptor, const staging_values::SkillHead& head);
  void setKindValues(ScriptorBase& scriptor, const ResultCmd& command,
                     const staging_values::SkillHead& head, const SkillCard& card);

  // What an enemy's skill tells its script: the enemy's panel and its voice.
  static void setEnemySkillValues(ScriptorBase& scriptor, BATTLE5_MEMBER_TYPE member,
                                  const SkillCsvData& skill);

  COMPONENT(BattleDirection2D, BattleDirectionBase);
};

}  // namespace battle
