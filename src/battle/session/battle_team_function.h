#pragma once

#include "battle/session/battle_function_base.h"

namespace battle {

// A raid of several players, whose battles the battle room server drives.
class BattleTeamFunction : public BattleFunctionBase {
 public:
  bool initialize(BATTLE5_MODE mode, bool is_2d) override;
  void updateContinueMode() override;
  bool isNextBattle() const override { return !isGameEnd(); }
  bool isGameEnd() const override;
  bool isGameNextStart() const override;

 protected:
  void cbBattleSetup() override;
  void cbRoomComeback() override;
  void _battleStart() override;
  void onObjectsBuilt();

 private:
  void standModelsAsTheyAre();
};

// Races between rooms: gimmick icons, no continues, and the battle counts as running while the
// other rooms still fight.
class BattleTeamRaceFunction : public BattleTeamFunction {
 public:
  void release() override;
  void battleEnd() override;
  void updateContinueMode() override {}

 protected:
  void cbBattleSetup() override;
  void _battleStart() override;
};

}  // namespace battle
