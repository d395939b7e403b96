#pragma once

#include "engine/prelude.h"

// Where the shell meets the features above it, which it cannot include. Start-up sets these; until
// then the shell runs as though no feature were there.
struct AppHost {
  // A feature holds the back key back while it runs something that a closed window would break.
  static inline Callback<bool()> back_key_blocked;
  // A web page over the game hides the touch feedback.
  static inline Callback<bool()> page_open;
  // Once the exit has ended the web view, a frame reads the back key and no touch.
  static inline Callback<bool()> web_view_gone;
  // The menu closes on the back key after the windows; it is kept as the scenes change.
  static inline Callback<bool()> menu_open;
  static inline Action close_menu;
  static inline Callback<bool()> menu_created;

  // Before the leaving scene hears of the change, and after it, its scripts and the screen effects
  // have; once the new scene shows; once it has faded in.
  static inline Event<> scene_changing;
  static inline Event<> scene_left;
  static inline Event<> scene_shown;
  static inline Event<> scene_entered;
};
