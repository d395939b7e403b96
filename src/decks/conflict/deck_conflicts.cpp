/*
 * Finds the support cards, spheres and buddies that more than one deck holds. Each kind goes
 * through collect(), which is given one function to fetch a deck's things and another to tell
 * whether two things count as the same. The describe() overload for the kind supplies the row's
 * name, attribute and type, and collect() adds the decks to it.
 */
#include "decks/conflict/deck_conflicts.h"

#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/skill_table.h"
#include "shared/masterdata/sphere_tables.h"

namespace {

using Decks = std::vector<Ptr<proto::DeckInfo>>;
using Conflicts = std::vector<CARD_CONFLICT_DATA>;

ATTR attrOfSkill(int32_t skill_id) {
  const auto skill = SkillDataContainer::Instance()->getPlayerSkillCsvData(skill_id);
  return skill ? skill->attr : ATTR::NULL_;
}

// These give the row without its decks, or nothing for a thing that the tables lack.
std::optional<CARD_CONFLICT_DATA> describe(const Ptr<proto::CardInfo>& card) {
  const auto row = CardDataContainer::Instance()->find(card->cardid);
  if (!row) return std::nullopt;
  return CARD_CONFLICT_DATA{.card_dravel_type = row->GetDravelType(),
                            .card_attr = row->GetAttr(),
                            .card_name = row->name};
}

// The attribute is that of the sphere's skill, and NULL_ if the skill has no row.
std::optional<CARD_CONFLICT_DATA> describe(const Ptr<proto::SphrInfo>& sphere) {
  const auto row = SphrContainer::Instance()->find(sphere->sphrid);
  if (!row) return std::nullopt;
  return CARD_CONFLICT_DATA{.card_attr = attrOfSkill(row->skill_id),
                            .card_name = row->name,
                            .conflict_type = CARD_CONFLICT_DATA::CONFLICT_SPHERE};
}

std::optional<CARD_CONFLICT_DATA> describe(const Ptr<proto::BuddyInfo>& buddy) {
  const auto row = BuddyDataContainer::Instance()->find(buddy->buddyid);
  if (!row) return std::nullopt;
  return CARD_CONFLICT_DATA{.card_attr = attrOfSkill(row->GetPassiveSkillID()),
                            .card_name = row->name,
                            .conflict_type = CARD_CONFLICT_DATA::CONFLICT_BUDDY};
}

// Both lists grow together here, which keeps them parallel for the reader that indexes them with
// one number.
void addDeck(CARD_CONFLICT_DATA& conflict, const proto::DeckInfo& deck) {
  conflict.deck_dravel_type_list.push_back(deck.dravel_type);
  conflict.deck_name_list.push_back(deck.name);
}

// What is found in a later deck is taken out of it, so that it is reported once.
template <class ThingsOf, class IsSame>
void collect(Conflicts& conflicts, const Decks& decks, ThingsOf thingsOf, IsSame isSame) {
  // held[i] belongs to decks[i]; things without a table row are dropped at once, so that the
  // describe() below can be dereferenced.
  std::vector<std::invoke_result_t<ThingsOf, const proto::DeckInfo&>> held;
  for (const Ptr<proto::DeckInfo>& deck : decks) {
    std::erase_if(held.emplace_back(thingsOf(*deck)),
                  [](const auto& thing) { return !describe(thing); });
  }
  // If decks A, B and C hold X, the pass over A takes X out of B and C and reports A, B, C in one
  // row; the pass over B no longer meets it. Only lists after the current one are changed, so the
  // loop over held[first] stays valid.
  for (size_t first = 0; first < decks.size(); ++first) {
    for (const auto& thing : held[first]) {
      CARD_CONFLICT_DATA conflict = *describe(thing);
      addDeck(conflict, *decks[first]);
      for (size_t later = first + 1; later < decks.size(); ++later) {
        size_t matches =
            std::erase_if(held[later], [&](const auto& other) { return isSame(thing, other); });
        while (matches-- > 0) addDeck(conflict, *decks[later]);
      }
      // A thing found in no later deck has just its own deck here and is no conflict. Things
      // within one deck are not compared with each other.
      if (conflict.deck_name_list.size() > 1) conflicts.push_back(std::move(conflict));
    }
  }
}

}  // namespace

Conflicts findDeckConflicts(Decks decks) {
  using namespace CardUtility;
  // This order decides the order of the decks within a row, and whose copy describes the thing.
  // Decks of equal type keep the order they came in, and the caller's list is untouched because
  // decks is a copy.
  std::ranges::stable_sort(decks, {}, [](const auto& deck) { return deck->dravel_type; });
  Conflicts conflicts;
  collect(
      conflicts, decks,
      [](const auto& deck) {
        // Only the support slots are compared, not the deck's main cards.
        return cardMgr().GetCardInfoArrayFromUniqIDArray(deck.support_card_uniqid);
      },
      [](const auto& a, const auto& b) {
        return IsSameCard(a, b, false, SameTarget::Support) != NOT_SAME;
      });
  collect(
      conflicts, decks,
      [](const auto& deck) { return cardMgr().GetSphrInfoArrayFromUniqIDArray(deck.sphr_uniqid); },
      [](const auto& a, const auto& b) { return IsSameSphr(a, b, false) != NOT_SAME; });
  collect(
      conflicts, decks,
      [](const auto& deck) {
        return cardMgr().GetBuddyInfoArrayFromUniqIDArray(deck.buddy_uniqid);
      },
      [](const auto& a, const auto& b) { return IsSameBuddy(a, b, false) != NOT_SAME; });
  return conflicts;
}
