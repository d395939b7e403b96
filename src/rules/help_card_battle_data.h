#pragma once

#include "rules/records.h"

namespace battle {

// The card that acts by itself on the player's side of a story battle.
class HelpCardBattleData {
 public:
  bool initialize() {
    clear();
    return true;
  }
  // Keeps the target type.
  void clear() { data = {}; }
  bool isValid() const { return data.card.cardid != 0; }

  HelpCardData data;
  BATTLE5_HELP_CARD_TARGET_TYPE target_type = BATTLE5_HELP_CARD_TARGET_TYPE::USER_RANDOM;
};

}  // namespace battle
