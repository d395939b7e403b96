#pragma once

#include "battle/presentation/field_actions.h"

namespace ui::battle {
class EnemyDravel;
}

namespace battle {

// The presentation of a replayed battle against another player's decks, on the 3D field. Both
// sides are commanders: the start names the two players and their ranks, the camera is the field's
// own, and the opponent's commanders play their cards and skills on the opponent panel as the
// player's commanders do on theirs. Its model actions and bursts are staged as on every field, and
// it is busy while a model action runs. Nothing between players is skipped or cut short: the
// field's own skip belongs to a boss's fall, which no commander has.
class BattleDirectionPvP : public BattleDirectionBase {
 public:
  // The colours of a name by its side.
  static constexpr std::string_view PLAYER_TARGET_FONT_COLOR = "[f83b49]";
  static constexpr std::string_view ENEMY_TARGET_FONT_COLOR = "[00ffff]";
  static constexpr std::string_view DIRECT_3D_HEAD_PATH = FieldActions::DIRECT_3D_HEAD_PATH;
  static constexpr std::string_view DIRECT_PLAYER_NAME = "player_name";
  static constexpr std::string_view DIRECT_PLAYER_RANK_NAME = "player_rank";
  static constexpr std::string_view DIRECT_PLAYER_DRAVEL_NAME = "player_dravel";
  static constexpr std::string_view DIRECT_ENEMY_NAME = "enemy_name";
  static constexpr std::string_view DIRECT_ENEMY_RANK_NAME = "enemy_rank";
  static constexpr std::string_view DIRECT_ENEMY_DRAVEL_NAME = "enemy_dravel";
  static constexpr std::string_view DIRECT_ENEMY_DRAVEL_BURST_ENTRY_FILE_PATH =
      "enemy_dravel_burst_entry";
  static constexpr std::string_view DIRECT_ENEMY_DRAVEL_BURST_BREAK_FILE_PATH =
      "enemy_dravel_burst_break";
  static constexpr std::string_view DIRECT_MODEL_VALUE_NAME = "model";
  static constexpr std::string_view DIRECT_USER_NAME = "user_name";

  bool initialize(BATTLE5_MODE battle_mode) override;
  Ref<SceneObject> getCameraObj() const override;
  Ref<Camera> getCamera() const override;
  bool is2D() const override { return false; }
  bool isAction() const override { return m_action_num > 0 || _death_play; }
  int32_t action_num() const { return m_action_num; }
  // A script starts the model action that it registered; one that does not start is not waited
  // for, and a script that registered none starts nothing.
  void notifySignalPlayPreRegistAction(ScriptorBase& scriptor);
  // A model action has ended: the action's end is looked at again once its scripts have too.
  void cbModelActionDirectEnd();
  // The opponent's name, as the start reply gives it.
  virtual std::string getEnemyName() const;
  // The battle's end begins: the retire offer between players goes, and the battle ends where it
  // stands.
  Routine cbBattleWinDirectStart() { return notifyBattleEnd(); }

 protected:
  // The field's presentation is made ready for the players' battle; the start's script brings
  // the battle screen in.
  void battleStart() override;
  void notifyBattleStartEnd() override;
  // The turns left before the limit show from each turn's start.
  void turnphase() override;
  // The opponent's panel and its gauge come in with the turn.
  void notifySignalShowEnemyUI(ScriptorBase& scriptor) override;
  // A hit applies its target's commands; between players the script says whether it shows its
  // effect, and there are no foes to break or to send into trance, no fallen commander comes back
  // and no card is strengthened by a skill: those children are found and change nothing.
  void notifySignalExecResultCmd(ScriptorBase& scriptor) override;
  // The retire offer between players goes; the battle then ends where it stands, with no win of
  // its own.
  Routine notifyBattleEnd() override;
  // The damage staging hears that the HUD has shown the hit, as on every field.
  void notifyHudShown() override { FieldActions::notifyHudShown(); }
  // The step moves on, and the input opens to the player's touch, whatever wall the start of the
  // turn left up; the mode hears of the end. The field's camera stays where it is, also after a
  // charge; the turn ends with the attack's last presentation, for no enemy phase follows it, the
  // attack leaves every commander's panel inactive, and a turn phase that the battle outlasts
  // brings the charge, whose own end ends the action.
  bool _cbActionDirectEnd() override;
  // The kinds that every presentation stages and the field's bursts, without what only foes do and
  // what the recorded battle leaves to the hand: those kinds are not staged between players. A
  // token joins a hand without a presentation of its own, and the commanders' skills are staged by
  // their own scripts.
  void execActionDirect(std::deque<ResultCmdGroup>& list) override;
  // Each play between players is logged with its member, and its panel is told that the action
  // waits for it. An opposing commander's play goes onto its panel's row of cards with its
  // card-play script, which the action does not wait for.
  void popActionDirectCardPlay(BATTLE5_MEMBER_TYPE member, BATTLE5_CARD_TYPE card,
                               BATTLE5_SPHR_SLOT sphr_slot, int32_t handslotstate_flags,
                               int32_t state_flags, Ptr<ScriptorBase>& scriptor) override;
  // A replay shows no planned play of either side.
  void popActionDirectCardPlayPlan(BATTLE5_MEMBER_TYPE, BATTLE5_CARD_TYPE, BATTLE5_SPHR_SLOT,
                                   int32_t, int32_t) override {}
  // Every pass is shown, also one after a cancelled choice, and none is an action of its own:
  // what follows it is staged at once.
  void popActionDirectCardPass(BATTLE5_MEMBER_TYPE member, Ptr<ScriptorBase>& scriptor) override;
  // Every card play between players goes to the battle log with its member.
  static void logCardPlay(BATTLE5_MEMBER_TYPE member);
  // The panel of an opposing commander; none for another member.
  static Ref<ui::battle::EnemyDravel> opponentPanel(BATTLE5_MEMBER_TYPE member);
  // An opposing commander's card into the first free place of its panel, after a new play has
  // emptied the row. A replay stages it at once with its card-play script; a live battle only
  // places it, face hidden, and the enemy set shows the placed cards when the attack begins.
  enum class CardStaging { SCRIPT, PLACE_ONLY };
  static void placeEnemyCard(BATTLE5_MEMBER_TYPE member, BATTLE5_CARD_TYPE card,
                             BATTLE5_SPHR_SLOT sphr_slot, CardStaging staging);
  // A name wears the colour of its member's side. A skill's whole side is named by the side of the
  // member that it aims at, not by its caster's, in that side's colour.
  std::string getTargetName(BATTLE5_MEMBER_TYPE member_type) const override;
  std::string getSkillTargetName(SKILL_TARGET target,
                                 BATTLE5_MEMBER_TYPE target_member) const override;
  std::string getSkillTargetName(SKILL_TARGET target, SKILL_ROLE_TARGET role_target,
                                 BATTLE5_MEMBER_TYPE member_type,
                                 BATTLE5_MEMBER_TYPE target_member) const override;
  // The battle's start proper: the mode's screen goes, the enemies stand entered, and the start
  // script is loaded with the battle screen; none without the script, and the start is then over.
  Ptr<BattleScriptor> loadStartScriptor();
  // The two players, their ranks and leading commanders from the start reply, for the start script.
  void setStartValues(ScriptorBase& scriptor) const;

 private:
  static const ActionTable<BattleDirectionPvP>& stagedActions();
  // Nothing is staged, waiting or postponed, and no model action runs: a battle's start.
  void clearStaging();

  // The opposing commander enters and leaves its burst with presentations of its own.
  static std::string_view burstScriptName(USER_BURST_GAUGE_STATE state, bool is_user);
  // Each side's commanders enter and leave their bursts with presentations of their own. Only the
  // opposing commander's model plays its burst; the player's own is shown on its panel. A burst
  // state that has no presentation between players is dropped, and the panels stay as they are.
  void stageBurst(Staging& staging);

  // A commander's skill is one script, the role's own, which applies each target's commands at
  // its hits; the model's part is the script's. An opposing commander's script of the player's
  // side is its "enemy" twin.
  void stageCommanderSkill(Staging& staging);
  std::string commanderSkillScriptName(const staging_values::SkillHead& head) const;
  void setCommanderSkillValues(ScriptorBase& scriptor, const staging_values::SkillHead& head);
  void setSkillKindValues(ScriptorBase& scriptor, const ResultCmd& command,
                          const staging_values::SkillHead& head, const SkillCard& card);
  // The model of the commander who uses the skill, and its player's name.
  void setOwnerValues(ScriptorBase& scriptor, BATTLE5_MEMBER_TYPE owner) const;
  // A buff's effect plays beside what follows it.
  void stageBuffEffectAlongside(Staging& staging);

  FieldActions m_field;
  // The model actions that a script has started and whose end has not come.
  int32_t m_action_num = 0;
  COMPONENT(BattleDirectionPvP, BattleDirectionBase);
};

}  // namespace battle
