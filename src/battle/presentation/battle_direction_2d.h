#pragma once

#include "battle/presentation/battle_direction_base.h"

struct CardCsvData;

namespace battle {

// The presentation of battles without models: the enemies are panels of the battle screen, and
// every effect is a script over the screen's parts. Its scripts come from the 2D folder first.
class BattleDirection2D : public BattleDirectionBase {
 public:
  static constexpr std::string_view DIRECT_2D_HEAD_PATH = "script/battle/2d/";

  bool initialize(BATTLE5_MODE battle_mode) override;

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
  void stageSphrCondition(Staging& staging);
  void stageChaliceReserve(Staging& staging);
  void stageBurstCondition(Staging& staging);
  void stagePlaylog(Staging& staging);
  void stageTrance(Staging& staging);
  void stageBurst(Staging& staging);
  // A commander's panel stages these: its held cards, a token joining its hand, a continue.
  void stageHoldStore(Staging& staging);
  void stageTokenSet(Staging& staging);
  void stageContinue(Staging& staging);
  void stageSummons(Staging& staging);
  // What a burst skill's script is given beyond a skill's values: the panel and the buddies.
  void stageBurstSkillValues(ScriptorBase& scriptor, BATTLE5_MEMBER_TYPE member);

  // The skill's staging script, with what every skill script is given.
  Ptr<BattleScriptor> loadSkill(Staging& staging, std::string_view name);

  // The card whose skill a card skill plays: a deck card, a token or the help card. Without a
  // row the skill is not staged.
  struct SkillCard {
    Ptr<const CardCsvData> row;
    int32_t card_id = -1;
    bool is_token = false;
    bool is_help = false;
  };
  static SkillCard skillCardOf(BATTLE5_MEMBER_TYPE member, BATTLE5_CARD_TYPE card);
  // What each kind of skill tells its script of what uses it.
  static void setEnemySkillValues(ScriptorBase& scriptor, BATTLE5_MEMBER_TYPE member,
                                  const SkillCsvData& skill);
  static void setCardSkillValues(ScriptorBase& scriptor, const ResultCmd& command,
                                 BATTLE5_MEMBER_TYPE member, const SkillCard& card,
                                 const SkillCsvData& skill);
  static void setSphereSkillValues(ScriptorBase& scriptor, const ResultCmd& command,
                                   BATTLE5_MEMBER_TYPE member);
  static void setHoldSkillValues(ScriptorBase& scriptor, const ResultCmd& command,
                                 BATTLE5_MEMBER_TYPE holder);

  COMPONENT(BattleDirection2D, BattleDirectionBase);
};

}  // namespace battle
