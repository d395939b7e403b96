#pragma once

#include "engine/prelude.h"
#include "net/api/records/mission.h"

namespace proto {

struct MissionShowSendData {
  int32_t is_reward = 0;  // 1: also those already rewarded
  FIELDS(is_reward);
};

struct MissionShowReceiveData {
  std::vector<MissionInfo> missions;
  FIELDS(missions);
};

struct MissionRewardSendData {
  std::vector<int32_t> missionids;
  FIELDS(missionids);
};

struct MissionRewardReceiveData {
  std::vector<MissionInfo> reward_missions;   // rewarded by this request
  std::vector<MissionInfo> receive_missions;  // the missions afterwards
  FIELDS(reward_missions, receive_missions);
};

struct MissionURLOpenSendData {
  std::string open_url;
  FIELDS(open_url);
};

struct MissionURLOpenReceiveData {
  std::vector<MissionInfo> upd_missions;
  FIELDS(upd_missions);
};

}  // namespace proto
