#pragma once

#include "engine/prelude.h"

namespace sandbox {

// How a player's race on a floor ended, as the room server saw it.
struct RaceFinish {
  int64_t floorid = 0;
  bool is_win = false;
  FIELDS(floorid, is_win);
};

// A player's standing in the team races. A closed season holds no race until it reopens.
struct RaceStanding {
  int8_t rating = 1;
  bool is_season_closed = false;
  std::vector<int64_t> raced_floorids;
  std::vector<RaceFinish> finishes;  // those not yet asked for
  FIELDS(rating, is_season_closed, raced_floorids, finishes);
};

class Call;
class Store;

// The player gave up the race on that floor: a lost race, settled without its result, which the
// player does not ask for.
void forfeitRace(Call& call, int64_t floorid);

// Inside a transaction: the highest floor id that a standing of this store holds. Standings keep
// floors by id until their end is asked for, so a later launch starts its floors past it.
int64_t lastFloorIdHeld(Store& store);

}  // namespace sandbox
