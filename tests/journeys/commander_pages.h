/*
 * Tells which commander's face the deck screen's list is showing, by the sprite names on its
 * current page.
 */
#pragma once

#include <fmt/format.h>

#include <string>

#include "decks/select/deck_list.h"
#include "engine/core/scene_object.h"
#include "engine/widgets/sprite.h"

namespace journeys {

// Whether the commander page in view shows the face of `type`, burst or not.
inline bool showsCommanderFace(DRAVEL_TYPE type) {
  const auto list = SceneObject::findComponent<ui::decksl::DeckDravelList>();
  if (!list) return false;
  // The type is padded to two digits: value 3 gives `Deck_DravelFace03_00`.
  const std::string normal = fmt::format("Deck_DravelFace{:02d}_00", toInt(type));
  const std::string burst = fmt::format("Deck_T_DravelFace{:02d}_00", toInt(type));
  for (const auto& page :
       list->object()->getComponentsInChildren<ui::decksl::DeckDravelListItem>()) {
    // Other pages are skipped, so a neighbour's face does not count as the one in view.
    if (page->index() != list->item_index()) continue;
    for (const Ref<Sprite>& sprite : page->object()->getComponentsInChildren<Sprite>())
      if (sprite->spriteName() == normal || sprite->spriteName() == burst) return true;
  }
  return false;
}

}  // namespace journeys
