#pragma once

#include "net/api/records/card.h"
#include "net/api/records/friend.h"
#include "sandbox/server/call.h"

namespace sandbox {

// Another player who plays on this server: someone to find, follow and borrow from.
struct Neighbour {
  int32_t userid;
  const char* name;
  int32_t lv;
  DRAVEL_TYPE type;
  int32_t leader;
  const char* comment;
  // The honor deck, by slot.
  std::array<int32_t, 4> honors;
  // How long ago they last played, in minutes.
  int32_t away_minutes;
  int32_t pvp_point;
  // Whether they follow every player.
  bool follows_everyone;
};

std::span<const Neighbour> neighbours();
const Neighbour* findNeighbour(int32_t userid);
// How the account of the call stands with another player.
FRIEND_STATE friendStateOf(Call& call, int32_t userid);

// A deck's hit points, attack, intelligence and mind, as its screens sum them and its commander
// fights with them: the job's, the main cards' with the leader's share raised, and what the support
// cards lend.
std::array<int32_t, 4> deckParamsOf(Call& call, int32_t userid, const proto::DeckInfo& deck);

// The players that an account follows, in the order it followed them.
struct Follows {
  std::vector<int32_t> userids;
  FIELDS(userids);
};

}  // namespace sandbox
