#pragma once

#include "net/api/records/card.h"
#include "shared/masterdata/game_enums.h"

// One support card, sphere or buddy that several decks of a party hold.
struct CARD_CONFLICT_DATA {
  enum class Kind { Card, Sphere, Buddy };

  // The decks, by commander type. The two lists are parallel.
  std::vector<DRAVEL_TYPE> deck_dravel_type_list;
  std::vector<std::string> deck_name_list;
  // Of a card only.
  DRAVEL_TYPE card_dravel_type = DRAVEL_TYPE::NULL_;
  ATTR card_attr = ATTR::NULL_;
  std::string card_name;
  Kind conflict_type = Kind::Card;
};

// Cards first, then spheres, then buddies.
std::vector<CARD_CONFLICT_DATA> findDeckConflicts(std::vector<Ptr<proto::DeckInfo>> decks);
