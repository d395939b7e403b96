#pragma once

#include "engine/prelude.h"

NAMED_ENUM(HOW_TO_GET_CARD_TYPE, int32_t, UNAVAILABLE, HAVE_NORMAL_EVOLUTION, HAVE_GOD_EVOLUTION,
           HAVE_KNIGHT_EVOLUTION, NORMAL_EVOLUTION, GOD_EVOLUTION, KNIGHT_EVOLUTION, GACHA,
           TRADE_SHOP, MISSION, TEAMBATTLE, HAVE_LIMIT_EVOLUTION, LIMIT_EVOLUTION, HAVE,
           HAVE_ALCHEMIST_EVOLUTION, ALCHEMIST_EVOLUTION);

NAMED_ENUM(HOW_TO_GET_CARD_SUB_TYPE, int32_t, NONE, TOWER, TOWER_IMPOSSIBLE, STAGE, ALCHEMIST);

namespace proto {

// One way to obtain a card.
struct HowToGetCard {
  HOW_TO_GET_CARD_TYPE type{};
  HOW_TO_GET_CARD_SUB_TYPE subtype{};
  int32_t contentid = 0;  // the card, gacha or boss that `type` means
  std::string text;
  FIELDS(type, subtype, contentid, text);
};

struct HowToGetCardList {
  int32_t cardid = 0;
  std::vector<HowToGetCard> get_cards;
  FIELDS(cardid, get_cards);
};

}  // namespace proto
