#pragma once

#include "collection/inventory/card_check_window.h"

namespace card_inve {

// How the box's own screens ask about entries that stand in decks: a deck-use window is made for
// the one question, behind the touch wall until it has opened. Its left button closes it and goes
// on, its right button and the back key close it and cancel, and it is destroyed once it has
// closed.
void AskDeckUse(ui::card::DeckCardUseCheckWindow::Request request, Ref<Object> owner);

}  // namespace card_inve
