#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "battle/hud/enemies/enemy.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/state/member_data.h"

// The names of the foes that the field holds. A foe is named on its plate only while a finger
// rests on it, so a journey that wants to know who stands there asks the enemy set.
inline std::vector<std::string> foeNames() {
  std::vector<std::string> names;
  for (const Ref<ui::battle::Enemy>& foe : ui::battle::EnemySet::getInstance()->_enemy_list()) {
    if (foe && foe->member_data()) names.push_back(foe->member_data()->name);
  }
  return names;
}

inline bool fieldsFoe(const std::string& name) {
  const auto names = foeNames();
  return std::ranges::find(names, name) != names.end();
}
