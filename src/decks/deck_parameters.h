#pragma once

#include "cards/rules/card_utility.h"

// A deck's hp, attack, intelligence and mind. `BattlePluginMgr` must be initialised, for the leader
// and the support cards.
namespace DeckUtility {

CardUtility::Params GetMainDeckParam(const proto::DeckInfo& deck_info);
CardUtility::Params GetSupportDeckParam(const proto::DeckInfo& deck_info);
// Both together, and with the user's values for the deck's job.
CardUtility::Params _GetDeckParam(const proto::DeckInfo& deck_info);
CardUtility::Params GetDeckParam(const proto::DeckInfo& deck_info);

}  // namespace DeckUtility
