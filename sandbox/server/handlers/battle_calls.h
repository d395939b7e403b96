#pragma once

#include "net/api/records/card.h"
#include "sandbox/rules/arbiter.h"

namespace sandbox {

struct Collection;
class Realm;

// A commander as strong as its deck's cards together; one without a deck has nothing.
battle::UserSetData commanderOfDeck(const Collection& owned, const Ptr<proto::DeckInfo>& deck,
                                    int32_t userid, int32_t seed);
// What the arbiter reads of a skill, from the server's own tables: its kind, cost, aim, element,
// hold, and the conditions and roles of its sets. An unknown skill is only its level.
battle::SkillData skillOf(Realm& realm, int32_t skillid, int32_t lv);
// A card as the rules see it in a battle: its level and fame, and its skills at the card's level.
battle::CardData cardOf(Realm& realm, int32_t cardid, int32_t lv, int32_t fame);
// The deck's owned cards in the member's card slots, in the deck's order.
void setDeckCards(Realm& realm, rules::Arbiter& battle, BATTLE5_MEMBER_TYPE member,
                  const Collection& owned, const proto::DeckInfo& deck);

}  // namespace sandbox
