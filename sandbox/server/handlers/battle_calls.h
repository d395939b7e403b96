#pragma once

#include "net/api/records/card.h"
#include "sandbox/rules/arbiter.h"

namespace sandbox {

struct Collection;

// A commander as strong as its deck's cards together; one without a deck has nothing.
battle::UserSetData commanderOfDeck(const Collection& owned, const Ptr<proto::DeckInfo>& deck,
                                    int32_t userid, int32_t seed);
// The deck's owned cards in the member's card slots, in the deck's order.
void setDeckCards(rules::Arbiter& battle, BATTLE5_MEMBER_TYPE member, const Collection& owned,
                  const proto::DeckInfo& deck);

}  // namespace sandbox
