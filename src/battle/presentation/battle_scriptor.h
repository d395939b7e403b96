#pragma once

#include "script/scriptor.h"

namespace battle {

// A script that stages a part of a battle: it gets the battle's values and signals before it
// starts, and the presentation waits for its end. Its own commands wait for the presentation's
// points (the enemies' entry and charge, the battle's end, running model actions), move the
// camera and take models off the field.
class BattleScriptor : public Scriptor {
 public:
  static constexpr std::string_view DIRECT_IS_GAMEEND_VALUE_NAME = "is_gameend";
  static constexpr std::string_view DIRECT_BATTLE_END_TYPE_VALUE_NAME = "battle_end_type";

  bool isWait() override;
  Variable getProgramValue(std::string_view val_name) override;
  RES execFunctionCommand(std::string_view cmd) override;

 private:
  // A wait of the presentation, which only a running battle may start.
  RES waitFor(bool& flag);
  bool isBattleEndWaited();

  bool m_wait_entrysetup = false;
  bool m_wait_entryend = false;
  bool m_wait_chargesetup = false;
  bool m_wait_chargeend = false;
  bool m_wait_btlend = false;
  bool m_wait_action = false;
};

}  // namespace battle
