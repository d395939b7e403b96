#pragma once

#include "shared/singleton/ozm_component.h"

namespace ui::decksl {

// Leads from the deck select screen to the palette of chat stamps, and back.
class DeckSlChatBtn : public OZMComponent {
 public:
  void onClick();

  COMPONENT(DeckSlChatBtn, OZMComponent, HANDLERS(onClick));
};

}  // namespace ui::decksl
