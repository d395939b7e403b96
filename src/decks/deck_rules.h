#pragma once

#include "net/api/records/user.h"
#include "rules/records.h"

namespace proto {
struct DeckInfo;
struct PartnerDeckInfo;
}  // namespace proto

// The rules' view of whole decks, for which the card box is asked.
namespace DeckUtility {

// The commander of a deck: its summed parameters, its types and its avatar (that of the box when
// none is given). In PvP the costume is the one that the match gives the commander type.
void cnvDeckInfo2UserData(battle::UserData& user, int32_t cost_initial, int32_t hold_max,
                          const Ptr<const proto::DeckInfo>& deck,
                          std::optional<proto::AvatarInfo> avatar, bool is_pvp);

// Makes the deck on screen that of USER1, for the answers that depend on it. The same deck is not
// handed over twice. An absent deck is one without cards.
bool UserSetForSetPlayerDeck(const Ptr<const proto::DeckInfo>& deck_info);
bool UserSetForSetPartnerDeck(const proto::PartnerDeckInfo& deck_info);

}  // namespace DeckUtility
