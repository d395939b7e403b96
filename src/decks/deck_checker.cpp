/*
 * Tests decks and card lists against the rules for building them, without changing anything. The
 * results do not all point the same way: the IsSame and IsChara tests return true when they find a
 * match, while the HasCardOfAll, IsCorrect and IsAlchemist tests return true when the decks pass.
 * IsSphereDeckCompatible() returns a code instead. Tests over several decks skip null ones and
 * those the rule does not concern, so an empty list passes.
 */
#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "decks/deck_utility.h"
#include "shared/global/const.h"

namespace {

Ptr<proto::CardInfo> ownedCard(int64_t uniqid) { return cardMgr().GetCardInfoFromUniqID(uniqid); }

// A uniqid of 0 marks an empty slot, so the size of the list says nothing about how full it is.
int32_t heldCount(const std::vector<int64_t>& slots) {
  return std::ranges::count_if(slots, [](int64_t uniqid) { return uniqid != 0; });
}

}  // namespace

namespace DeckChecker {
namespace {

bool isActiveAlchemist(const Ptr<proto::DeckInfo>& deck) {
  return deck && deck->is_active != 0 && deck->dravel_type == DRAVEL_TYPE::ALCHEMIST;
}

}  // namespace

bool IsSameCardIDInCards(const CardInfos& check_cards) {
  std::set<int32_t> seen;
  for (const auto& card : check_cards) {
    // insert() reports false for an id already seen: 5, 8, 5 returns true at the third card. Null
    // cards are skipped.
    if (card && !seen.insert(card->cardid).second) return true;
  }
  return false;
}

// Compares same_cardid, so two cards with different ids still match if their rows share it. Cards
// without a row are skipped.
bool IsCharaCardIDInCards(const CardInfos& check_cards) {
  std::set<int32_t> seen;
  for (const auto& card : check_cards) {
    const auto row = rowOf(card);
    if (row && !seen.insert(row->same_cardid).second) return true;
  }
  return false;
}

bool IsCharaCardIDFromCharaID(const CardInfos& check_cards, int32_t char_id) {
  return std::ranges::any_of(check_cards, [&](const auto& card) {
    const auto row = rowOf(card);
    return row && row->same_cardid == char_id;
  });
}

bool HasCardOfAll(const proto::DeckInfo& deck_info) {
  return heldCount(deck_info.card_uniqid) >= Const::DECK_CARD_MAX;
}

bool HasCardOfAllArray(const DeckInfos& check_decks) {
  return std::ranges::none_of(check_decks, [](const auto& deck) {
    return deck && deck->is_active != 0 && !HasCardOfAll(*deck);
  });
}

// Looks at rental decks whether or not they are active, unlike HasCardOfAllArray().
bool IsCorrectRentalDeck(const DeckInfos& check_decks) {
  return std::ranges::none_of(check_decks, [](const auto& deck) {
    return deck && deck->is_rental != 0 && !HasCardOfAll(*deck);
  });
}

// Fails on a rental deck only if its type needs a leader and its first buddy slot is empty.
bool IsCorrectRentalBuddyDeck(const DeckInfos& check_decks) {
  return std::ranges::none_of(check_decks, [](const auto& deck) {
    return deck && deck->is_rental != 0 && IsNeedBuddyLeader(deck->dravel_type) &&
           !IsBuddyDeckThereLeader(*deck);
  });
}

// Returns 0 for an empty list, 1 if the spheres fit, -2 for a sphere without a row or with a count
// below 1, and -3 for two of one family. Since -2 returns at once, it wins over -3. A list of
// nothing but empty slots gives 1, not 0.
int32_t IsSphereDeckCompatible(const SphrInfos& check_sphrs) {
  if (check_sphrs.empty()) return 0;
  std::vector<int32_t> families;
  for (const auto& sphere : check_sphrs) {
    if (!sphere || sphere->uniqid == 0 || sphere->sphrid == 0) continue;
    const auto row = rowOf(sphere);
    if (!row || row->count < 1) return -2;
    families.push_back(row->same_sphrid);
  }
  // Sorting brings equal families together, which adjacent_find() relies on: 11, 4, 11 becomes 4,
  // 11, 11.
  std::ranges::sort(families);
  return std::ranges::adjacent_find(families) != families.end() ? -3 : 1;
}

bool IsBuddyDeckThereLeader(const proto::DeckInfo& info) {
  return !info.buddy_uniqid.empty() && info.buddy_uniqid.front() != 0;
}

bool IsNeedBuddyLeader(DRAVEL_TYPE dravel_type) {
  const Ref<GameMgr> game = GameMgr::getInstance();
  if (!game) return false;
  const auto bursts = game->IsBurstDravelChecks();
  // Types count from 1 and the checks from 0; a type without an entry needs no leader.
  const int32_t index = toInt(dravel_type) - 1;
  return index >= 0 && index < std::ssize(bursts) && bursts[index].second();
}

bool IsAlchemistDeckDravelTypeCheck(const DeckInfos& check_decks) {
  for (const auto& deck : check_decks) {
    if (!isActiveAlchemist(deck)) continue;
    for (const int64_t uniqid : deck->card_uniqid) {
      const auto row = rowOf(ownedCard(uniqid));
      if (!row) return false;
      const DRAVEL_TYPE type = CardUtility::GetDravelType(*row);
      // A card of type NULL_ fits as well as an alchemist one.
      if (type != DRAVEL_TYPE::NULL_ && type != DRAVEL_TYPE::ALCHEMIST) return false;
    }
  }
  return true;
}

bool IsAlchemistDeckSammonsCheck(const DeckInfos& check_decks) {
  for (const auto& deck : check_decks) {
    if (!isActiveAlchemist(deck)) continue;
    // Counted anew for each deck. Five summons pass and the sixth fails.
    int32_t summons = 0;
    for (const int64_t uniqid : deck->card_uniqid) {
      const auto row = rowOf(ownedCard(uniqid));
      if (!row) return false;
      if (row->isExistSummon() && ++summons > 5) return false;
    }
  }
  return true;
}

}  // namespace DeckChecker

bool DeckChecker::IsEqualDeckInfo(const proto::DeckInfo& l_deck, const proto::DeckInfo& r_deck) {
  const auto contents = [](const proto::DeckInfo& deck) {
    // The slot lists are compared in order, so the same cards in other slots make the decks
    // unequal. A field counts only if it is named here.
    return std::tie(deck.dravel_type, deck.idx, deck.job_type, deck.leader_card_idx,
                    deck.card_uniqid, deck.support_card_uniqid, deck.sphr_uniqid, deck.buddy_uniqid,
                    deck.name, deck.is_active, deck.is_rental);
  };
  return contents(l_deck) == contents(r_deck);
}
