#pragma once

#include "net/room/room_messages.h"
#include "sandbox/rules/arbiter.h"

namespace sandbox {

class Realm;

// Who fights a room's battle, and against what: the arbiter with a commander for each seat, made
// from the seat's deck, and the boss's battles one after another.
struct RoomLineup {
  struct Seat {
    room::Member member = room::Member::NONE;
    DRAVEL_TYPE type = DRAVEL_TYPE::NULL_;
    int32_t userid = 0;  // 0: the computer's, which fields a deck of its own
    int32_t deck_idx = 0;
  };

  // None for a boss that is not there.
  static std::optional<RoomLineup> of(Realm& realm, int32_t bossid, const std::vector<Seat>& seats,
                                      int32_t seed);
  // A race room's: the race's battles, the same for every room of the floor, and no continues.
  static RoomLineup ofRace(Realm& realm, const room::RoomCountdownFinish& battles,
                           const std::vector<Seat>& seats, int32_t seed);

  rules::Arbiter arbiter{BATTLE5_MODE::TEAMBATTLE};
  room::RoomCountdownFinish start;
  bool allows_continue = false;

  // Sets the foes of that battle of the boss, from its party.
  void setUpBattle(Realm& realm, int32_t index);
};

class Call;

// The deck that a player brings, as the others see it on the seat: its rank, its leader and
// whether it has a buddy.
void showSeatDeck(Call& call, room::RoomMemberInfo& member, int32_t deck_idx);

}  // namespace sandbox
