#pragma once

#include "script/scriptor.h"

namespace battle {

// A script that stages a part of a battle: it gets the battle's values and signals before it
// starts, and the presentation waits for its end.
class BattleScriptor : public Scriptor {};

}  // namespace battle
