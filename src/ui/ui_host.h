#pragma once

#include "engine/prelude.h"

// The three kinds of things that a player has limited room for.
enum class BoxKind { Card, Sphere, Buddy };

// Where the common UI meets the application above it, which it cannot include.
struct UiHost {
  struct BoxUsage {
    int32_t count = 0;
    int32_t limit = 0;
  };

  // Raised by the application. Every handler hears the key and answers whether it took it.
  static inline Multicast<bool()> back_key;
  // Raised by the application before the old scene fades out.
  static inline Event<> scene_change_started;

  // Set by the application. The first restarts the title when that is the scene already; the second
  // does nothing at home, and answers whether the player was there.
  static inline Action go_to_title;
  static inline Callback<bool()> go_home;

  // Set by the application: what the dialog of a full box shows, and where it leads.
  static inline Callback<BoxUsage(BoxKind)> box_usage;
  static inline Action open_fusion;
  static inline Callback<void(BoxKind)> open_sale;
  static inline Action extend_card_box;
};
