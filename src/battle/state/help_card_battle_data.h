#pragma once

#include "battle/rules/records.h"

namespace battle {

// The card that acts by itself on the player's side of a story battle.
struct HelpCardBattleData {
  HelpCardData data;
  BATTLE5_HELP_CARD_TARGET_TYPE target_type = BATTLE5_HELP_CARD_TARGET_TYPE::USER_RANDOM;
};

}  // namespace battle
