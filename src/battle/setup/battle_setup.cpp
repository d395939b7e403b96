/*
 * Passes a battle's set-up to its session through one static slot, which a later hand-over
 * overwrites.
 */
#include "battle/setup/battle_setup.h"

namespace battle {

namespace {

std::optional<BattleSetup>& prepared() {
  static std::optional<BattleSetup> setup;
  return setup;
}

}  // namespace

void prepareBattle(BattleSetup setup) { prepared() = std::move(setup); }

BattleSetup takePreparedBattle(BATTLE5_MODE mode, bool is_2d) {
  // The slot is emptied even when the modes differ, so that set-up is gone.
  std::optional<BattleSetup> setup = std::exchange(prepared(), std::nullopt);
  if (!setup || setup->mode != mode) setup = BattleSetup{.mode = mode};
  setup->is_2d = is_2d;
  return *setup;
}

}  // namespace battle
