#pragma once

#include "battle/hud/panels/end_btn.h"
#include "journeys/battle_journey.h"
#include "journeys/room_journeys.h"
#include "raid/rooms/battlesv_mgr.h"
#include "sandbox/server/handlers/rewards.h"
#include "support/room_guest.h"

// A host's journey into a room of their own, with guests that speak the wire joining it.
class RoomJourney : public BattleJourney {
 protected:
  explicit RoomJourney(const SandboxHost::Options& sandbox = {}) : BattleJourney(sandbox) {
    launchInto(SCENE_HOME);
    room_journeys::skipRoomTutorials();
  }

  void hostARoom(std::string_view password) {
    room_journeys::hostARoom(player, password, "Slow and steady");
  }

  RoomGuest& addGuest(std::string name, DRAVEL_TYPE type) {
    const int32_t userid = server.createUser(name, name, type);
    return *guests.emplace_back(std::make_unique<RoomGuest>(server, userid, type));
  }
  static int64_t roomid() { return BattlesvMgr::getInstance()->mp_room_info.roomid; }
  int32_t stampOf(const RoomGuest& guest) {
    return server.state<sandbox::Belongings>(guest.userid()).stampids.at(0);
  }
  // Steps through the rest of a turn, staged for every seat of the room, until the player's next
  // input or the battle's end.
  static bool waitForTurn() {
    return RoomGuest::stepUntil([] { return isInput() || isOver(); }, kTurnPatience);
  }
  // The player's next input in the room, passed with the cards that it can pay for; false once the
  // battle is over.
  bool playATurn() {
    waitForTurn();
    if (isOver()) return false;
    tapAffordableCards([&](const Ref<ui::battle::Hand>&) {
      if (const auto foe = livingFoe()) player.tap(foe->_target_fx());
    });
    if (isInput()) player.tap(ui::battle::EndBtn::getInstance());
    RoomGuest::stepUntil([] { return !isInput() || isOver(); });
    return true;
  }
  // Steps until the client's seats show this text, or no longer.
  void seatsShow(std::string_view text, bool shown = true) {
    RoomGuest::stepUntil([&] { return player.canSee(text) == shown; });
    shown ? player.sees(text) : player.doesNotSee(text);
  }

  std::vector<std::unique_ptr<RoomGuest>> guests;
};
