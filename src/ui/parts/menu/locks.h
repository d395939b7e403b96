#pragma once

#include "app/session/session_types.h"
#include "net/api/records/envelope.h"
#include "shared/global/date_time.h"
#include "shared/global/scene_id.h"

// What keeps a player out of a screen, and the messages that say so.
namespace menu {

// A sub-button, or a whole item of the menu.
enum class Locked { Entry = 10, Item = 11 };

void tellLocked(Locked what);
// Whether this build has the scene, without a word: a button to a missing one shows its lock.
bool hasScene(SCENE_ID scene_id);
// A scene that this build does not have counts as locked. False when it has said so.
bool checkScene(SCENE_ID scene_id);

// The arena is shut while the server resets it.
struct TimeDeterminationExtensions {
  using Info = proto::PvpResetInfo;

  // The Unix epoch in the device's zone, from which the server's seconds are counted.
  static inline const DateTime local = DateTime::fromUnix(0).ToLocalTime();

  // Without any, it opens a message that leads home.
  static bool checkInfo(const std::optional<Info>& info);
  // The reset is under way.
  static bool timeDetermination(const Info& info);
  // The time left, counted from `local`.
  static DateTime remainingTime(const Info& info);
  // Where the reset's message leaves the player once it is closed.
  enum class AfterReset { STAY, HOME };
  // All three, as every way into the arena asks them. False when it has opened a message.
  static bool admits(const std::optional<Info>& info, AfterReset after = AfterReset::STAY);
};

}  // namespace menu
