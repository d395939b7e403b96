#pragma once

#include "collection/inventory/card_check_window.h"

namespace card_inve {

// One question about entries that stand in decks: what the window lists, the mode it opens in, and
// what the asker does on either answer.
struct DeckUseQuestion {
  ui::card::DeckCardUseCheckWindow::OpenMode mode =
      ui::card::DeckCardUseCheckWindow::OpenMode::Sell;
  std::vector<int64_t> cards, spheres, buddies;
  Action on_go;
  Action on_cancel;
  // Empty for the caution title.
  std::string title;
  // Whether the right button is given the cancel caption; otherwise it keeps the template's.
  bool captions_right = true;

  bool empty() const { return cards.empty() && spheres.empty() && buddies.empty(); }
};

// The entries of these unique ids that stand in a deck, by their kind.
DeckUseQuestion standingInDecks(const std::vector<int64_t>& uniqids,
                                ui::card::DeckCardUseCheckWindow::OpenMode mode);

// Gives the window the question's title and the go and cancel captions, lists the question's
// entries and opens it; its buttons are the asker's to hear.
void showDeckUse(ui::card::DeckCardUseCheckWindow& window, const DeckUseQuestion& question);

// How the box's own screens ask about entries that stand in decks: a deck-use window is made for
// the one question, behind the touch wall until it has opened. Its left button closes it and goes
// on, its right button and the back key close it and cancel, and it is destroyed once it has
// closed.
void AskDeckUse(DeckUseQuestion question, Ref<Object> owner);

}  // namespace card_inve
