/*
 * Describes one mission with its rewards, state and progress; reply envelopes carry a list of
 * these for missions whose progress changed.
 */
#pragma once

#include "engine/prelude.h"
#include "net/api/records/reward.h"

NAMED_ENUM(MISSION_TAB_TYPE, int32_t, PERMANENT, LIMITED, RECOMMEND, EVENT);

// Not yet cleared; cleared; reward received.
NAMED_ENUM(MISSION_STATE, int32_t, RECEIVE, CLEAR, REWARD);

NAMED_ENUM(MISSION_PROGRESS_SHOW_TYPE, int32_t, NONE, NUMBER);

namespace proto {

struct MissionInfo {
  int32_t missionid = 0;
  MISSION_TAB_TYPE tab_type{};
  int32_t view_prio = 0;
  std::string title;
  std::string description;
  std::vector<RewardInfo> rewards;
  // RECEIVE is the zero value and means not yet cleared, so a record without a state counts as
  // uncleared.
  MISSION_STATE state{};
  MISSION_PROGRESS_SHOW_TYPE progress_show_type{};
  int32_t progress_now = 0;
  int32_t progress_max = 0;
  int32_t clear_limit_time = 0;
  std::string open_url;
  FIELDS(missionid, tab_type, view_prio, title, description, rewards, state, progress_show_type,
         progress_now, progress_max, clear_limit_time, open_url);
};

}  // namespace proto
