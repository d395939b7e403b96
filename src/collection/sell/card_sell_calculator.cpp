/*
 * Adds up what a selection of cards, spheres or buddies would bring. Cards are resolved one id at
 * a time through CardUtility, spheres and buddies are searched for in the lists that cardMgr
 * holds, and the master rows supply the prices. An id that cannot be resolved adds nothing to the
 * total.
 */
#include "collection/sell/card_sell_calculator.h"

#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"

namespace {

// A serial list shorter than the id list is allowed: with two ids and serials {3}, the second card
// is looked up with serial 0.
int32_t serialAt(const std::vector<int32_t>& serialids, size_t i) {
  return i < serialids.size() ? serialids[i] : 0;
}

template <class Each>
int32_t sumCards(const std::vector<int64_t>& uniqids, const std::vector<int32_t>& serialids,
                 Each each) {
  int32_t total = 0;
  for (size_t i = 0; i < uniqids.size(); ++i) {
    const auto card = CardUtility::GetCardInfoFromID(uniqids[i], serialAt(serialids, i));
    if (card) total += each(*card);
  }
  return total;
}

template <class Records>
int32_t sumSells(const Records& records, const std::vector<int64_t>& uniqids) {
  int32_t total = 0;
  for (const int64_t uniqid : uniqids) {
    const auto found = std::ranges::find(records, uniqid, [](auto& each) { return each->uniqid; });
    if (found == records.end()) continue;
    if (const auto row = rowOf(*found)) {
      // One template serves rows that call their price sell_gold and rows that call it sell; the
      // choice falls at compile time, so a row type with neither does not build.
      if constexpr (requires { row->sell_gold; }) {
        total += row->sell_gold;
      } else {
        total += row->sell;
      }
    }
  }
  return total;
}

}  // namespace

int32_t CardSellCalculator::CalcSellPrice(const std::vector<int64_t>& uniqids,
                                          const std::vector<int32_t>& serialids, ListType type) {
  switch (type) {
    case ListType::Card:
      return sumCards(uniqids, serialids, [](const proto::CardInfo& card) {
        const auto row = rowOf(card);
        return row ? row->sell : 0;
      });
    case ListType::Sphere: return sumSells(cardMgr().cardshow_data().sphrs(), uniqids);
    case ListType::Buddy: return sumSells(cardMgr().cardshow_data().buddys(), uniqids);
    default: return 0;
  }
}

int32_t CardSellCalculator::CalcDisassemblyItemNum(const std::vector<int64_t>& uniqids,
                                                   const std::vector<int32_t>& serialids,
                                                   ListType type) {
  if (type != ListType::Card) return 0;
  return sumCards(uniqids, serialids, [](const proto::CardInfo& card) {
    return CardMgr::getDisassemblyItemNum(card.cardid);
  });
}
