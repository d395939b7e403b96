#pragma once

#include "battle/presentation/battle_direction_base.h"

namespace battle {

// The presentation of battles without models: the enemies are panels of the battle screen, and
// every effect is a script over the screen's parts. Its scripts come from the 2D folder first.
class BattleDirection2D : public BattleDirectionBase {
 public:
  static constexpr std::string_view DIRECT_2D_HEAD_PATH = "script/battle/2d/";

  bool initialize(BATTLE5_MODE battle_mode) override;

 protected:
  // One group being staged, and the rest of the list it came from.
  struct Staging {
    ResultCmdGroup group;
    std::deque<ResultCmdGroup>& list;
    bool is_suspend = false;
  };
  using Handler = void (BattleDirection2D::*)(Staging&);

  void execActionDirect(std::deque<ResultCmdGroup>& list) override;
  void battleStart() override;
  void notifyBattleStartEnd() override;

 private:
  // What each kind of command stages; a kind that it lacks stages nothing.
  static const std::unordered_map<BATTLE5_RESULT_CMD, Handler>& actions();

  // Starts the script, and the rest of the list waits for it.
  void run(Staging& staging, const Ptr<BattleScriptor>& scriptor);

  void stageTurn(Staging& staging);
  void stageValue(Staging& staging);
  void stageMessageWait(Staging& staging);
  void stageCost(Staging& staging);
  void stageCardDeck(Staging& staging);
  void stageCardPlay(Staging& staging);
  void stageCardPass(Staging& staging);
  void stageSkill(Staging& staging);
  void stageBuffEffect(Staging& staging);
  void stageChildren(Staging& staging);
  void stageInitiative(Staging& staging);
  void stageCardPlayReset(Staging& staging);
  void stageHandDiscard(Staging& staging);
  void stageChargeStart(Staging& staging);
  void stageAttackSign(Staging& staging);
  void stageCardPlayPlan(Staging& staging);
  void stageSphrCondition(Staging& staging);
  void stageBurstCondition(Staging& staging);
  void stagePlaylog(Staging& staging);
  void stageTrance(Staging& staging);
  void stageBurst(Staging& staging);
  // A commander's panel stages these: its held cards, a token joining its hand, a continue.
  void stageHoldStore(Staging& staging);
  void stageTokenSet(Staging& staging);
  void stageContinue(Staging& staging);
  // What a burst skill's script is given beyond a skill's values: the panel and the buddies.
  void stageBurstSkillValues(ScriptorBase& scriptor, BATTLE5_MEMBER_TYPE member);

  // The skill's staging script, with what every skill script is given.
  Ptr<BattleScriptor> loadSkill(Staging& staging, std::string_view name);

  COMPONENT(BattleDirection2D, BattleDirectionBase);
};

}  // namespace battle
