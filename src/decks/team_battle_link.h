#pragma once

#include "net/api/records/card.h"
#include "net/api/records/how_to_get.h"

// What the deck and card screens ask of the team battle that they were opened for. `app/` binds
// each member to the team battle manager; unbound, there is no team battle.
struct TeamBattleLink {
  // The card is among those of a partner's or a clear deck on view that the player lacks.
  static inline Callback<bool(int32_t card_id)> is_not_have_card;
  // Where to get each card that the clear deck on view lacks, card by card.
  static inline Callback<std::vector<proto::HowToGetCardList>()> not_have_card_lists;
  // Records where the player is in the team battle's screens, to come back there afterwards.
  static inline Action remember_scene;
  // Asks the server again for the deck limits of the bosses.
  static inline Action refresh_deck_limits;
  // The player's own decks of the commander type that the partner screen lists, in its order.
  static inline Callback<std::vector<Ptr<proto::DeckInfo>>(DRAVEL_TYPE type)> partner_own_decks;

  static bool isNotHaveCard(int32_t card_id) {
    return is_not_have_card && is_not_have_card(card_id);
  }
  static std::vector<Ptr<proto::DeckInfo>> partnerOwnDecks(DRAVEL_TYPE type) {
    return partner_own_decks ? partner_own_decks(type) : std::vector<Ptr<proto::DeckInfo>>{};
  }
  static std::vector<proto::HowToGetCardList> notHaveCardLists() {
    return not_have_card_lists ? not_have_card_lists() : std::vector<proto::HowToGetCardList>{};
  }
};
