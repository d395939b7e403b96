#pragma once

#include "engine/prelude.h"

namespace decksl {

// How the deck select panel was opened: what it shows, and what the player may do there.
NAMED_ENUM(OpenType, int32_t, DeckEdit, DeckSelect, DeckView, MyDeckView, ClearDeckView,
           AlchemistDeckEdit, AlchemistDeckSelect, AlchemistClearDeckView);

// The part of a deck that the deck pages show.
NAMED_ENUM(DISPLAY, int32_t, Deck, Support, Sphere, Buddy, sizeof_DISPLAY);

// For screens that adapt to a deck select panel loaded beside them. Both are false without one.
struct DeckSlDefs {
  static bool isOpenType(OpenType open_type);
  static bool isDisplay(DISPLAY display);
};

}  // namespace decksl
