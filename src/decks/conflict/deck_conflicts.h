#pragma once

#include "net/api/records/card.h"
#include "shared/masterdata/game_enums.h"

// One support card, sphere or buddy that several decks of a party hold.
struct CARD_CONFLICT_DATA {
  // What `conflict_type` says the thing is.
  static constexpr int32_t CONFLICT_CARD = 0;
  static constexpr int32_t CONFLICT_SPHERE = 1;
  static constexpr int32_t CONFLICT_BUDDY = 2;

  // The decks, by commander type. The two lists are parallel.
  std::vector<DRAVEL_TYPE> deck_dravel_type_list;
  std::vector<std::string> deck_name_list;
  // Of a card only.
  DRAVEL_TYPE card_dravel_type = DRAVEL_TYPE::NULL_;
  ATTR card_attr = ATTR::NULL_;
  std::string card_name;
  int32_t conflict_type = CONFLICT_CARD;
};

// Cards first, then spheres, then buddies.
std::vector<CARD_CONFLICT_DATA> findDeckConflicts(std::vector<Ptr<proto::DeckInfo>> decks);
