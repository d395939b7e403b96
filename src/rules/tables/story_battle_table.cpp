/*
 * Finds a story battle by its id; an unknown id is logged and still returns null.
 */
#include "rules/tables/story_battle_table.h"

#include "shared/log/dbg.h"

Ptr<const StoryBattleCsvData> StoryBattleDataContainer::getStoryBattleCsvData(int32_t id) const {
  const Ptr<const StoryBattleCsvData> row = find(id);
  if (!row) Dbg::LogWarning(fmt::format("Not Found StoryBattleID!! {}", id));
  return row;
}
