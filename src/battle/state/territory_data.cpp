/*
 * Keeps the cards held on a commander's field and the tokens made there. holds and remaind_holds
 * share the same Hold objects, so a turn or power set through holds also shows in the other list.
 * A hold must be added before it can be marked as remaining; the user phase then replaces holds
 * with the marked ones, and the turn end empties the marks. Holds are found by card type, sphere
 * slot and append index together, while tokens go by card type and slot alone.
 */
#include "battle/state/territory_data.h"

#include "battle/defs/battle_defs.h"
#include "battle/state/deck_data.h"
#include "battle/state/hands_data.h"

namespace battle {

namespace {

using Hold = TerritoryData::Hold;

Ptr<Hold> findHold(const TerritoryData::HoldList& list, BATTLE5_CARD_TYPE card_type,
                   BATTLE5_SPHR_SLOT sphr_slot, int32_t index) {
  for (const Ptr<Hold>& hold : list) {
    if (hold->isKey(card_type, sphr_slot, index)) return hold;
  }
  return nullptr;
}

// Erases at most one entry and does nothing when none matches, so callers need not check first.
void eraseFirst(TerritoryData::HoldList& list, BATTLE5_CARD_TYPE card_type,
                BATTLE5_SPHR_SLOT sphr_slot, int32_t index) {
  const auto found = std::ranges::find_if(
      list, [&](const Ptr<Hold>& hold) { return hold->isKey(card_type, sphr_slot, index); });
  if (found != list.end()) list.erase(found);
}

}  // namespace

void Hold::clear() { *this = {}; }

// An appended curse or blessing has a card type too, so a type other than NONE is not enough.
bool Hold::isCard() const {
  return card_type != BATTLE5_CARD_TYPE::NONE && !isCurse() && !isBless();
}

// The index is checked at both ends: a member that is not a user, or lies past the array, counts
// as not chained.
bool Hold::isChain(BATTLE5_MEMBER_TYPE member_type) const {
  const int32_t index = BattleDefs::getUserMemberTypeIndex(member_type);
  return index >= 0 && index < std::ssize(chains) && chains[index];
}

int32_t Hold::getChainNum() const { return static_cast<int32_t>(std::ranges::count(chains, true)); }

// A null deck or hand fails before anything changes. On success earlier holds are dropped, but
// tokens are kept.
bool TerritoryData::initialize(const Ptr<DeckData>& deck, const Ptr<HandsData>& hands) {
  if (!deck || !hands) return false;
  deck_data = deck;
  hands_data = hands.shared();
  clearHold();
  return true;
}

void TerritoryData::clearHold() {
  holds.clear();
  remaind_holds.clear();
  hold_max = 0;
}

bool TerritoryData::addHoldSet(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                               int32_t append_card_index, DRAVEL_TYPE dravel_type, int32_t skill_id,
                               int32_t skill_lv, int32_t power, int32_t turn) {
  // The key must stay unique in holds, since lookups and erasures stop at the first match.
  if (isExistHold(card_type, sphr_slot, append_card_index)) return false;
  auto hold = makePtr<Hold>();
  hold->initialize();
  hold->card_type = card_type;
  hold->sphr_slot = sphr_slot;
  hold->append_card_index = append_card_index;
  hold->skill_lv = skill_lv;
  hold->turn = turn;
  // An appended card takes its skill from the given skill_id and its power from the argument. A
  // deck card or sphere ignores both and looks them up in the deck and the hand.
  if (hold->isCurse() || hold->isBless()) {
    const auto skills = SkillDataContainer::getInstance();
    const auto row = skills ? skills->getSkillCsvData(skill_id) : nullptr;
    hold->skill_id = row ? row->id : 0;
    hold->power = power;
  } else {
    const auto row =
        deck_data ? deck_data->getSkillCsvData(card_type, sphr_slot, dravel_type) : nullptr;
    // The hand is held weakly, so it may be gone; slot is then null and the skill row fills in
    // below.
    const auto hands = hands_data.lock();
    const auto slot = hands ? hands->getHandSlot(card_type, sphr_slot) : nullptr;
    hold->skill_id = row ? row->id : 0;
    // These values are copied, so later changes to the hand slot do not reach the hold.
    if (slot) {
      const HandsData::HandSlot::HAND& hand = slot->hand;
      hold->cost = hand.cost;
      hold->power = hand.power;
      hold->is_arousal = hand.is_arousal;
      hold->chains = hand.chains;
      hold->is_boost = hand.is_boost;
    } else if (row) {
      // Without a hand slot the power stays 0 and no chain or boost is set. Arousal is worked out
      // instead: a card, not a sphere alone, whose skill row has the commander's own type.
      hold->cost = row->cost;
      hold->is_arousal =
          card_type != BATTLE5_CARD_TYPE::NONE && dravel_type == row->GetDravelType();
    }
  }
  holds.push_back(hold);
  return true;
}

// Pushes the pointer already in holds, not a copy, so setHoldTurn and setHoldPower keep working on
// the hold after it is marked.
bool TerritoryData::addHoldRemaind(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                                   int32_t append_card_index) {
  if (isExistHoldRemaind(card_type, sphr_slot, append_card_index)) return false;
  const Ptr<Hold> hold = getHold(card_type, sphr_slot, append_card_index);
  if (!hold) return false;
  remaind_holds.push_back(hold);
  return true;
}

// Both lists must drop the hold; one left in remaind_holds would return to holds at the next user
// phase.
void TerritoryData::removeHold(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                               int32_t append_card_index) {
  eraseFirst(holds, card_type, sphr_slot, append_card_index);
  eraseFirst(remaind_holds, card_type, sphr_slot, append_card_index);
}

// Writes through holds and ignores a key that is not held.
void TerritoryData::setHoldTurn(int32_t turn, BATTLE5_CARD_TYPE card_type,
                                BATTLE5_SPHR_SLOT sphr_slot, int32_t append_card_index) {
  if (const auto hold = getHold(card_type, sphr_slot, append_card_index)) hold->turn = turn;
}

void TerritoryData::setHoldPower(int32_t power, BATTLE5_CARD_TYPE card_type,
                                 BATTLE5_SPHR_SLOT sphr_slot, int32_t append_card_index) {
  if (const auto hold = getHold(card_type, sphr_slot, append_card_index)) hold->power = power;
}

Ptr<Hold> TerritoryData::getHold(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                                 int32_t append_card_index) const {
  return findHold(holds, card_type, sphr_slot, append_card_index);
}

Ptr<Hold> TerritoryData::getHoldRemaind(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                                        int32_t append_card_index) const {
  return findHold(remaind_holds, card_type, sphr_slot, append_card_index);
}

// Does not look for an existing token with the same card type and slot, and returns true in every
// case. getToken finds the earliest such token.
bool TerritoryData::addTokenSet(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                                int32_t token_id, int32_t skill_id, int32_t skill_lv,
                                int32_t power) {
  auto token = makePtr<Token>();
  *token = {card_type, sphr_slot, token_id, skill_id, skill_lv, power};
  tokens.push_back(token);
  // The stock shares the token with tokens; removeToken takes it off tokens but leaves the stock
  // as it is.
  stock_tokens.push_back(token);
  return true;
}

Ptr<TerritoryData::Token> TerritoryData::getToken(BATTLE5_CARD_TYPE card_type,
                                                  BATTLE5_SPHR_SLOT sphr_slot) const {
  for (const auto& token : tokens) {
    if (token->card_type == card_type && token->sphr_slot == sphr_slot) return token;
  }
  return nullptr;
}

void TerritoryData::removeToken(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot) {
  const auto found = std::ranges::find_if(tokens, [&](const Ptr<Token>& token) {
    return token->card_type == card_type && token->sphr_slot == sphr_slot;
  });
  if (found != tokens.end()) tokens.erase(found);
}

// Clears whatever stood under this key, whether a hold, a token or both; a missing one is no
// error.
void TerritoryData::execSkill(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                              int32_t append_card_index) {
  eraseFirst(remaind_holds, card_type, sphr_slot, append_card_index);
  eraseFirst(holds, card_type, sphr_slot, append_card_index);
  removeToken(card_type, sphr_slot);
}

}  // namespace battle
