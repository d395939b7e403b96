#pragma once

#include "net/api/raid/battle_result.h"
#include "net/api/raid/boss_details.h"
#include "sandbox/server/handlers/rewards.h"

namespace sandbox {

// The challenges of a boss, each marked when the player has cleared it.
std::vector<proto::ChallengeInfo> bossChallenges(Call& call, int32_t bossid);
// Judges the challenges of a boss that was won in `turns` turns after `continues` continues; the
// first clear of each brings its rewards.
void judgeChallenges(Call& call, int32_t bossid, int32_t turns, int32_t continues,
                     proto::TeamBattleOutcome& reply, Gains& gains);
// The fame that a won battle brings the leader card of the player's deck, and the rewards of that
// fame, which belong to the commander type of the deck.
void grantFame(Call& call, DRAVEL_TYPE type, int32_t deck_idx, proto::TeamBattleOutcome& reply,
               Gains& gains);

}  // namespace sandbox
