#pragma once

#include "net/api/records/reward.h"
#include "sandbox/server/call.h"

namespace sandbox {

struct PresentBox {
  struct Parcel {
    int64_t id = 0;
    int32_t sent_time = 0;
    // 0: it keeps for ever.
    int32_t limit_time = 0;
    proto::RewardInfo reward;
    std::string message;
    FIELDS(id, sent_time, limit_time, reward, message);
  };

  int64_t last_id = 0;
  // Both have the latest first.
  std::vector<Parcel> waiting;
  std::vector<Parcel> history;
  FIELDS(last_id, waiting, history);
};

// Puts a reward aside until the player takes it. A full box loses its oldest present.
void sendPresent(Call& call, const proto::RewardInfo& reward, std::string message,
                 int32_t limit_time = 0);

// The crystals among a new commander's gifts, as the present box holds them.
proto::RewardInfo welcomeCrystals();

}  // namespace sandbox
