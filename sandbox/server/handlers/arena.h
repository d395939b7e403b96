#pragma once

#include "net/api/quest/pvp.h"
#include "sandbox/server/call.h"
#include "sandbox/server/handlers/collection.h"

namespace sandbox {

// Someone to fight in the arena: one of the server's own players, or another account that has a
// commander, with its cards and its decks.
struct ArenaOpponent {
  proto::PvpEnemyInfo info;
  // An account's own; the server's players' are made for the battle.
  Collection owned;
  std::vector<int32_t> deck_honorids;
};

// A battle that the server fought for an account, counted into its points once.
struct ArenaBattle {
  int32_t btluid = 0;
  int32_t enemy_userid = 0;
  PVP_BATTLE_TYPE type{};
  int8_t is_win = 0;
  int32_t bf_pvp_point = 0;
  int32_t af_pvp_point = 0;
  FIELDS(btluid, enemy_userid, type, is_win, bf_pvp_point, af_pvp_point);
};

// An account's standing in the arena.
struct ArenaRecord {
  int32_t pvp_point = 0;
  // The day of the last rank battle, and how many were fought on it.
  int32_t challenge_day = 0;
  int32_t challenge_used = 0;
  int32_t last_btluid = 0;
  std::vector<ArenaBattle> battles;
  FIELDS(pvp_point, challenge_day, challenge_used, last_btluid, battles);
};

// The opponents that an account may meet, its own account left out.
std::vector<ArenaOpponent> arenaOpponents(Call& call);
// The opponent whom an account meets: one of those nearest to it in points, at random among them,
// so that a new player meets the arena's newcomers first. The list must not be empty.
const ArenaOpponent& matchedOpponent(Call& call, const std::vector<ArenaOpponent>& opponents);
// Keeps the result of a battle that has just been fought: a rank battle counts into the points and
// uses a challenge of the day; a free one changes nothing.
const ArenaBattle& recordArenaBattle(Call& call, PVP_BATTLE_TYPE type, int32_t enemy_userid,
                                     bool is_win);
// The arena's next reset, or the one under way.
proto::PvpResetInfo arenaReset(int32_t now);
int32_t challengesLeft(Call& call);

}  // namespace sandbox
