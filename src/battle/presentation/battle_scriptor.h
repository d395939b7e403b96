#pragma once

#include "script/scriptor.h"

namespace battle {

// A script that stages a part of a battle: it gets the battle's values and signals before it
// starts, and the presentation waits for its end. Its own commands wait for the presentation's
// points (the enemies' entry and charge, the battle's end, running model actions, loads,
// comebacks and model motions), move the camera, and put models on the field or take them off.
class BattleScriptor : public Scriptor {
 public:
  static constexpr std::string_view DIRECT_IS_GAMEEND_VALUE_NAME = "is_gameend";
  static constexpr std::string_view DIRECT_BATTLE_END_TYPE_VALUE_NAME = "battle_end_type";

  bool isWait() override;
  bool createScriptValue(std::string_view type) override;
  Variable getProgramValue(std::string_view val_name) override;
  RES execFunctionCommand(std::string_view cmd) override;
  // Beside the general declarations, a battle script declares "SkillInfo" and "BurstCutin"
  // variables.
  RES execValueCommand(std::string_view cmd) override;

  // Count the model motions that this script started, which "WaitPlayTranceAnim" awaits.
  void cbStartAnimation(bool res);
  void cbEndAnimation();

 private:
  // The battle's own commands of its scripts, by name.
  using Commands = std::unordered_map<std::string_view, RES (*)(BattleScriptor&)>;
  static const Commands& commands();
  // A wait of the presentation, which only a running battle may start.
  RES waitFor(bool& flag);
  // A wait that any script may start.
  static RES suspendOn(bool& flag);
  RES endDropDirect();
  RES deleteBtlObj();
  RES btlCamera();
  bool isBattleEndWaited();
  RES loadBtlObj();
  RES loadBtlPlayer();
  RES loadBtlPlayer2D();
  RES loadBtlPvPEnemy();
  RES loadSummonsObj();
  RES comeback();
  RES playTranceAnim(bool is_break);

  bool m_wait_entrysetup = false;
  bool m_wait_entryend = false;
  bool m_wait_chargesetup = false;
  bool m_wait_chargeend = false;
  bool m_wait_btlend = false;
  bool m_loadbtlobj = false;
  bool m_wait_loadbtlobj = false;
  bool m_wait_action = false;
  int32_t m_play_buddy_num = 0;
  bool m_wait_play_buddy = false;
  bool m_comeback = false;
  bool m_wait_comeback = false;
};

}  // namespace battle
