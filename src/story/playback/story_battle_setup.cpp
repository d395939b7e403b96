#include "battle/setup/battle_setup.h"
#include "story/playback/story_mgr.h"
#include "story/playback/story_tables.h"

namespace {

// What the start reply of a story of this mode says of its battle; none for the other modes.
const proto::StorySetupInfo* startData(const StoryMgr& stories) {
  switch (stories.mode) {
    case StoryMgr::MODE::TEAMBATTLE_STORY: return stories.teambattlestart_data.get();
    case StoryMgr::MODE::SUB_STORY: return stories.substart_data.get();
    case StoryMgr::MODE::MAIN_STORY: return stories.mainstart_data.get();
    default: return nullptr;
  }
}

bool hasStartReply(StoryMgr::MODE mode) {
  return mode == StoryMgr::MODE::TEAMBATTLE_STORY || mode == StoryMgr::MODE::SUB_STORY ||
         mode == StoryMgr::MODE::MAIN_STORY;
}

}  // namespace

battle::BattleSetup StoryMgr::battleSetup(BATTLE5_MODE battle_mode, bool is_2d) const {
  battle::BattleSetup setup{.mode = battle_mode, .is_2d = is_2d, .origin = SCENE_STORY_MENU};
  const proto::StorySetupInfo* start = startData(*this);
  // A story whose start reply carries the seed cannot fight without it.
  if (start) {
    setup.seed = start->seed;
  } else if (!hasStartReply(mode)) {
    setup.seed = 0;
  }
  const auto take = [&](int32_t cost_initial, int32_t hold_max) {
    if (cost_initial >= 0) setup.cost_initial = cost_initial;
    if (hold_max >= 0) setup.hold_max = hold_max;
  };
  if (btl_csvdata) {
    setup.waves.push_back(
        {.enemy_party_id = btl_csvdata->enemyparty_id, .enemy_type = ENEMY_TYPE::BOSS});
    setup.is_tutorial = btl_csvdata->is_tutorial;
    take(btl_csvdata->cost_initial, btl_csvdata->hold_max);
  }
  if (start) take(start->cost_initial, start->hold_max);
  return setup;
}
