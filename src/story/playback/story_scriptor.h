#pragma once

#include "script/scriptor.h"

// One part of a story: adds the commands that lead to the next part, a battle or the end.
class StoryScriptor : public Scriptor {
 public:
  // Timed waits end at once while the player skips.
  bool isWait() override;

 protected:
  RES execFunctionCommand(std::string_view cmd) override;

 private:
  RES _allChrCmd();
  RES _changePart();
  RES _battle(bool is_alchemist);
};
