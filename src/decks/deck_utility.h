#pragma once

#include "cards/box/owned_list.h"

// The deck rules that every screen with decks shares.
namespace DeckUtility {

// With empty slots and the default name.
Ptr<proto::DeckInfo> CreateNewDeckInfo(DRAVEL_TYPE dravel_type, int32_t deck_index);

// An entry for each slot, absent where it is empty or its card is not in the box.
CardInfos GetDeckCardInfoArray(const proto::DeckInfo& deck_info);
CardInfos GetDeckSupportCardInfoArray(const proto::DeckInfo& deck_info);

bool IsUseSphereFromSphererDeck(int64_t uniq_id, const proto::DeckInfo& deck_info);
bool IsUseBuddyFromBuddyDeck(int64_t uniq_id, const proto::DeckInfo& deck_info);

}  // namespace DeckUtility

namespace DeckChecker {

// In all but the rank.
bool IsEqualDeckInfo(const proto::DeckInfo& l_deck, const proto::DeckInfo& r_deck);

}  // namespace DeckChecker
