#include "decks/deck_utility.h"

#include "cards/box/card_mgr.h"
#include "shared/global/const.h"
#include "shared/text/str_table.h"

namespace {

CardInfos cardsIn(const std::vector<int64_t>& slots) {
  CardInfos cards;
  for (const int64_t uniqid : slots) cards.push_back(cardMgr().GetCardInfoFromUniqID(uniqid));
  return cards;
}

}  // namespace

Ptr<proto::DeckInfo> DeckUtility::CreateNewDeckInfo(DRAVEL_TYPE dravel_type, int32_t deck_index) {
  using Slots = std::vector<int64_t>;
  return makePtr<proto::DeckInfo>(proto::DeckInfo{
      .dravel_type = dravel_type,
      .idx = static_cast<int8_t>(deck_index),
      .job_type = static_cast<JOB_TYPE>(dravel_type),
      .card_uniqid = Slots(Const::DECK_CARD_MAX),
      .support_card_uniqid = Slots(Const::SUPPORT_DECK_CARD_MAX),
      .sphr_uniqid = Slots(Const::DECK_SPHR_MAX),
      .buddy_uniqid = Slots(Const::DECK_BUDDY_MAX),
      .name = StrTable::format(StrTable::DECK, 0, toInt(dravel_type) - 1, deck_index + 1),
  });
}

CardInfos DeckUtility::GetDeckCardInfoArray(const proto::DeckInfo& deck_info) {
  return cardsIn(deck_info.card_uniqid);
}

CardInfos DeckUtility::GetDeckSupportCardInfoArray(const proto::DeckInfo& deck_info) {
  return cardsIn(deck_info.support_card_uniqid);
}

bool DeckUtility::IsUseSphereFromSphererDeck(int64_t uniq_id, const proto::DeckInfo& deck_info) {
  return std::ranges::count(deck_info.sphr_uniqid, uniq_id) > 0;
}

bool DeckUtility::IsUseBuddyFromBuddyDeck(int64_t uniq_id, const proto::DeckInfo& deck_info) {
  return std::ranges::count(deck_info.buddy_uniqid, uniq_id) > 0;
}

bool DeckChecker::IsEqualDeckInfo(const proto::DeckInfo& l_deck, const proto::DeckInfo& r_deck) {
  const auto contents = [](const proto::DeckInfo& deck) {
    return std::tie(deck.dravel_type, deck.idx, deck.job_type, deck.leader_card_idx,
                    deck.card_uniqid, deck.support_card_uniqid, deck.sphr_uniqid, deck.buddy_uniqid,
                    deck.name, deck.is_active, deck.is_rental);
  };
  return contents(l_deck) == contents(r_deck);
}
