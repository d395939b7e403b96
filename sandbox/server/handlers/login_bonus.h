#pragma once

#include "net/api/core/home.h"
#include "net/api/records/reward.h"
#include "sandbox/server/call.h"

namespace sandbox {

struct Gains;

inline constexpr int32_t kDaySeconds = 24 * 60 * 60;

// The days on which a player has come home. A day begins at midnight, universal time.
struct Attendance {
  int32_t first_time = 0;
  int32_t last_time = 0;
  int32_t days = 0;
  // Multiplayer team battles won, for the rookie campaign.
  int32_t multi_clear_num = 0;
  FIELDS(first_time, last_time, days, multi_clear_num);
};

// On the first visit of a day, grants its bonuses and reports them.
void addLoginBonuses(Call& call, proto::HomeShowReceiveData& reply);
// For as long as the player is a rookie.
void addRookieCampaign(Call& call, proto::HomeShowReceiveData& reply);
// A room battle won counts for the rookie campaign; while the player is a rookie, the step that
// the count reaches grants its reward, which it returns.
std::vector<proto::ResultRewardInfo> countRoomVictory(Call& call, Gains& gains);

}  // namespace sandbox
