#pragma once

#include "journeys/room_journeys.h"
#include "support/player.h"

// The ways of a player into the arena, which its journeys share.
namespace arena_journeys {

// From home, past its notices, through the Battle menu's contests to the arena's start scene.
inline void openArena(Player& player) {
  player.wait(1);
  while (player.canSee("OK")) {
    player.tap("OK");
    player.wait(1);
  }
  player.tap("Menu_Battle");
  player.wait(0.4);
  player.tap("Menu_Contests");
  player.wait(0.4);
  player.tap("Menu_Duel");
  room_journeys::waitForScene(player, SCENE_PVP_START_NPC);
}

// On to the partners with the selected deck, once `button` shows, and the first partner chosen by
// hand.
inline void choosePartners(Player& player, std::string_view button) {
  player.tap("Use deck");
  player.sees(button);
  player.wait(0.5);
  player.tap("Deck 1");
  player.wait(0.5);
}

}  // namespace arena_journeys
