/*
 * Keeps the held box in step with what other requests report, by replacing, adding, patching or
 * removing records. A full box goes through set, which rebuilds cards, decks and stacks together.
 * A stacked kind lives in two places, as a record in the stack list and as an amount in
 * m_stack_cards_num, and both must change together. Whole sets of decks come in through
 * replaceDeckInfos, which keeps nulls out.
 */
#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "collection/album/card_cl_mgr.h"
#include "decks/deck_utility.h"
#include "decks/select/deck_sl.h"

using namespace proto;

void CardMgr::set(const CardBoxInfo& box) {
  m_cardshow_data.card_list.assign(box.cards);
  replaceDeckInfos(box.decks);
  m_cardshow_data.avatars = box.avatars;
  m_cardshow_data.support_slots = box.support_slots;
  m_cardshow_data.card_collection_num = box.card_collection_num;
  CardClMgr::Instance()->_card_collection_num = box.card_collection_num;

  // Both are emptied first because addCardStackInfo adds to the amount it finds: reloading a kind
  // with 5 held would otherwise count 10.
  m_cardshow_data.stack_card_list.assign({});
  m_stack_cards_num.clear();
  addCardStackInfo(box.stack_cards);

  if (select_deck_dravel_type() != DRAVEL_TYPE::NULL_) return;
  const DeckInfos& decks = m_cardshow_data.decks;
  const auto rental = std::ranges::find_if(decks, [](auto& deck) { return deck->is_rental; });
  if (rental == decks.end()) return;
  m_select_deck_dravel_type = (*rental)->dravel_type;
  select_deck_dravel_type_idx = (*rental)->idx;
}

void CardMgr::addCardStackInfo(const Ptr<CardStackInfo>& entry) {
  if (!entry) return;
  // The first entry of a kind makes its record and later ones only raise the amount: 5 and then 3
  // leave one record and the amount 8. An entry that gives no record is not counted either.
  if (!m_stack_cards_num.contains(entry->cardid)) {
    const Ptr<CardInfo> record = CardUtility::ConvCardStackInfoToCardInfo(entry);
    if (!record) return;
    m_cardshow_data.stack_card_list.add(record);
  }
  m_stack_cards_num[entry->cardid] += entry->num;
}

void CardMgr::addCardStackInfo(const std::vector<Ptr<CardStackInfo>>& entries) {
  for (const Ptr<CardStackInfo>& entry : entries) addCardStackInfo(entry);
}

bool CardMgr::updateCardInfo(const Ptr<CardInfo>& new_info) {
  return new_info && CardUtility::CopyCardInfo(new_info, GetCardInfoFromUniqID(new_info->uniqid));
}

bool CardMgr::updateSphrInfo(const Ptr<SphrInfo>& new_info) {
  return new_info && CardUtility::CopySphrInfo(new_info, GetSphereInfo(new_info->uniqid));
}

bool CardMgr::updateBuddyInfo(const Ptr<BuddyInfo>& new_info) {
  return new_info && CardUtility::CopyBuddyInfo(new_info, GetBuddyInfo(new_info->uniqid));
}

bool CardMgr::removeCardData(const Ptr<CardInfo>& card_info) {
  return card_info && removeCardData(card_info->uniqid);
}

bool CardMgr::removeCardData(int32_t cardid, int32_t num) {
  if (!isStackCard(cardid)) return false;
  // With 5 held, taking 3 leaves 2 and keeps the record; taking 5 or more drops the kind from both
  // places.
  if ((m_stack_cards_num.at(cardid) -= num) > 0) return true;

  m_stack_cards_num.erase(cardid);
  OwnedList<CardInfo>& stacks = m_cardshow_data.stack_card_list;
  // Stack records share the unique id 0, so the kind has to be filtered out by its card id.
  stacks.assign(stacks.all([&](const CardInfo& card) { return card.cardid != cardid; }));
  return true;
}

bool CardMgr::removeSphrData(int64_t uniqid) {
  m_cardshow_data.sphr_list.removeAll(uniqid);
  return uniqid != 0;
}

bool CardMgr::removeBuddyData(int64_t uniqid) {
  m_cardshow_data.buddy_list.removeAll(uniqid);
  return uniqid != 0;
}

void CardMgr::restoration(CardInfos card_infos, DeckInfos deck_infos, DRAVEL_TYPE deck_dravel_type,
                          int8_t deck_idx) {
  m_cardshow_data.card_list.assign(std::move(card_infos));
  replaceDeckInfos(std::move(deck_infos));
  m_select_deck_dravel_type = deck_dravel_type;
  select_deck_dravel_type_idx = deck_idx;
}

void CardMgr::SetDeckInfo(const Ptr<DeckInfo>& deck) {
  if (!deck) return;
  for (Ptr<DeckInfo>& held : m_cardshow_data.decks) {
    // The box takes the given record itself, so a pointer to the former deck no longer follows the
    // box.
    if (held->dravel_type == deck->dravel_type && held->idx == deck->idx) held = deck;
  }
}

void CardMgr::replaceDeckInfos(DeckInfos deck_infos) {
  // SetDeckInfo and set read the held decks without a null check.
  std::erase(deck_infos, nullptr);
  m_cardshow_data.decks = std::move(deck_infos);
}

void CardMgr::CreateDeckInfo(DRAVEL_TYPE dravel_type, int8_t idx, std::string name) {
  if (m_cardshow_data.decks.empty()) return;
  // The former active deck gives up its flag before the new one takes it, so the type does not end
  // up with two.
  if (const Ptr<DeckInfo> active = GetActiveDeckInfo(dravel_type)) active->is_active = 0;

  const Ptr<DeckInfo> deck = DeckUtility::CreateNewDeckInfo(dravel_type, idx);
  deck->name = std::move(name);
  deck->is_active = 1;
  m_cardshow_data.decks.push_back(deck);
  if (const Ref<DeckSl> deck_select = DeckSl::getInstance()) deck_select->SetActiveDeck(deck);
}
