#pragma once

#include "journeys/battle_journey.h"
#include "journeys/room_journeys.h"
#include "support/client_roles.h"

// The client roles of a journey in a battle room: each skips the rooms' tutorials, and a host
// starts the room's battle once its guest is seated.
class RoomRoles : public ClientRoles<BattleJourney> {
 protected:
  void playAsChild() {
    ClientRoles::playAsChild();
    room_journeys::skipRoomTutorials();
  }

  // Hosts a room without a password and starts its battle once the guest's seat shows; false
  // when the guest never came.
  bool hostAndStartWith(std::string_view guest_name, std::string_view comment) {
    room_journeys::hostARoom(player, "", comment);
    if (!waitReal([&] { return player.canSee(guest_name); }, "the guest's seat")) return false;
    player.wait(1);
    player.tap("Start");
    return true;
  }
};
