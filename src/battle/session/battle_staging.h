#pragma once

namespace battle {

// What a room client asks of the running battle before it offers a reconnect.
struct BattleStaging {
  // Neither the presentation nor the result commands are staging, and no scripted event holds the
  // battle.
  static bool isOver();
  // A battle scene is up and its battle has begun.
  static bool isBattleRunning();
};

}  // namespace battle
