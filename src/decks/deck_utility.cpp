/*
 * Answers what a deck holds and what may go into it. A deck stores a unique id per slot, 0 for an
 * empty one, and the slot functions turn these into records through the card box; partner decks
 * carry master ids, from which records are made directly. On these records rest the checks:
 * whether a card may be added, whether a deck is valid, whether something is in use and whether
 * several decks can go to battle together. The first two answer with a code, and the order of
 * their steps decides which code wins when several apply.
 */
#include "decks/deck_utility.h"

#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "decks/select/deck_sl.h"
#include "net/api/raid/partners.h"
#include "shared/global/const.h"
#include "shared/text/str_table.h"

namespace {

Ptr<proto::CardInfo> ownedCard(int64_t uniqid) { return cardMgr().GetCardInfoFromUniqID(uniqid); }

int32_t heldCount(const std::vector<int64_t>& slots) {
  return std::ranges::count_if(slots, [](int64_t uniqid) { return uniqid != 0; });
}

using CardUtility::NOT_SAME;
using CardUtility::SAME_RECORD;
using CardUtility::Sameness;
using CardUtility::SameTarget;
using UniqIds = DeckUtility::UniqIds;

template <class Info>
std::vector<Ptr<Info>> slotRecords(const UniqIds& slots, Ptr<Info> (*find)(int64_t)) {
  // Pushes an entry for each id, found or not, so entry i belongs to slot i; the leader index and
  // the locked support slots are read by that position.
  std::vector<Ptr<Info>> records;
  for (const int64_t uniqid : slots) records.push_back(find(uniqid));
  return records;
}

Ptr<proto::SphrInfo> ownedSphere(int64_t uniqid) { return cardMgr().GetSphereInfo(uniqid); }
Ptr<proto::BuddyInfo> ownedBuddy(int64_t uniqid) { return cardMgr().GetBuddyInfo(uniqid); }

bool noneHeld(const UniqIds& slots) {
  return std::ranges::none_of(slots, [](int64_t uniqid) { return uniqid != 0; });
}

template <class Entry, class Id>
bool noneHeld(const std::vector<Entry>& entries, Id Entry::*id) {
  return std::ranges::none_of(entries, [&](const Entry& entry) { return entry.*id != 0; });
}

bool isRoundTable(const CardCsvData& row) {
  return std::ranges::count(row.profile.group_ids, DeckUtility::RoundTableCardGroupID) > 0;
}

// The deck select scene's choice, which decides whether the alchemist's summons limit applies.
DRAVEL_TYPE selectedDravelType() {
  // While the scene does not exist, the type that the card manager holds decides.
  const Ref<DeckSl> deck_select = DeckSl::getInstance();
  return deck_select ? deck_select->selectedDravelType() : cardMgr().select_deck_dravel_type();
}

// A verdict from the first entry of the list that is the card itself or one like it.
int32_t verdict(Sameness found, int32_t is_self, int32_t is_like) {
  // 0 tells the caller to go on with its next check, so both verdicts must be non-zero. With (2,
  // -3) the card itself gives 2 and one like it -3.
  if (found == NOT_SAME) return 0;
  return found == SAME_RECORD ? is_self : is_like;
}

}  // namespace

// Builds a deck whose slots are all present but empty, since UniqIds(n) is n zeros. The job starts
// with the same number as the commander type. For the name, type 1 is passed as 0 and deck index 0
// as 1. The index is stored in eight bits, so it has to stay within 127.
Ptr<proto::DeckInfo> DeckUtility::CreateNewDeckInfo(DRAVEL_TYPE dravel_type, int32_t deck_index) {
  return makePtr<proto::DeckInfo>(proto::DeckInfo{
      .dravel_type = dravel_type,
      .idx = static_cast<int8_t>(deck_index),
      .job_type = static_cast<JOB_TYPE>(dravel_type),
      .card_uniqid = UniqIds(Const::DECK_CARD_MAX),
      .support_card_uniqid = UniqIds(Const::SUPPORT_DECK_CARD_MAX),
      .sphr_uniqid = UniqIds(Const::DECK_SPHR_MAX),
      .buddy_uniqid = UniqIds(Const::DECK_BUDDY_MAX),
      .name = StrTable::format(StrTable::DECK, 0, toInt(dravel_type) - 1, deck_index + 1),
  });
}

Ptr<proto::DeckInfo> DeckUtility::CloneDeckInfo(const Ptr<proto::DeckInfo>& from) {
  if (!from) return nullptr;
  proto::DeckInfo copy = *from;
  // The slot lists are copied with the struct, so editing the clone's slots leaves the source
  // alone; the rank does not carry over.
  copy.deck_rank = 0;
  return makePtr<proto::DeckInfo>(std::move(copy));
}

// False for an absent deck too, so false does not prove that there are cards; a caller that treats
// no deck as empty must test for it. The other emptiness checks keep the same rule.
bool DeckUtility::IsEmptyDeck(const Ptr<const proto::DeckInfo>& deck_info) {
  return deck_info && noneHeld(deck_info->card_uniqid);
}
bool DeckUtility::IsEmptySupportDeck(const Ptr<const proto::DeckInfo>& deck_info) {
  return deck_info && noneHeld(deck_info->support_card_uniqid);
}
bool DeckUtility::IsEmptyDeckSphere(const Ptr<const proto::DeckInfo>& deck_info) {
  return deck_info && noneHeld(deck_info->sphr_uniqid);
}
bool DeckUtility::IsEmptyDeckBuddy(const Ptr<const proto::DeckInfo>& deck_info) {
  return deck_info && noneHeld(deck_info->buddy_uniqid);
}
bool DeckUtility::IsEmptyDeckBuddyLeader(const Ptr<const proto::DeckInfo>& deck_info) {
  // The first slot is the leader's. The size is tested first because front() on an empty list is
  // undefined.
  return deck_info && (deck_info->buddy_uniqid.empty() || deck_info->buddy_uniqid.front() == 0);
}

bool DeckUtility::IsEmptyDeck(const Ptr<const proto::PartnerDeckInfo>& deck_info) {
  return deck_info && noneHeld(deck_info->deck, &proto::PartnerCardInfo::cardid);
}
bool DeckUtility::IsEmptySupportDeck(const Ptr<const proto::PartnerDeckInfo>& deck_info) {
  return deck_info && noneHeld(deck_info->support_deck, &proto::PartnerCardInfo::cardid);
}
bool DeckUtility::IsEmptyDeckSphere(const Ptr<const proto::PartnerDeckInfo>& deck_info) {
  return deck_info && noneHeld(deck_info->sphrs, &proto::DeckSphrInfo::sphrid);
}
bool DeckUtility::IsEmptyDeckBuddy(const Ptr<const proto::PartnerDeckInfo>& deck_info) {
  return deck_info && noneHeld(deck_info->buddys, &proto::DeckBuddyInfo::buddyid);
}
bool DeckUtility::IsEmptyDeckBuddyLeader(const Ptr<const proto::PartnerDeckInfo>& deck_info) {
  return deck_info && (deck_info->buddys.empty() || deck_info->buddys.front().buddyid == 0);
}

// The first check that applies gives the answer: 0 for missing input, -1 for a stack card, -6 when
// a round table card would join another, -7 for a summon beyond the alchemist's limit, 2 for the
// card itself in the main deck, -3 for one like it there, -5 and -4 for the same two cases in the
// support deck, 1 when there is room and -2 when there is none.
int32_t DeckUtility::IsSetMainDeck(const Ptr<proto::CardInfo>& card_info,
                                   const Ptr<const CardCsvData>& card_data,
                                   const UniqIds& deck_card_uniqids,
                                   const UniqIds& deck_support_card_uniqids) {
  using CardUtility::IsSameCardFromGroup;
  if (!card_info || !card_data) return 0;
  if (cardMgr().isStackCard(card_data)) return -1;
  const CardInfos main = cardMgr().GetCardInfoArrayFromUniqIDArray(deck_card_uniqids);
  const CardRows main_rows = CardDataContainer::Instance()->getCardCsvDataArray(main);
  const auto is_round_table = [](const Ptr<const CardCsvData>& row) {
    return row && isRoundTable(*row);
  };
  if (isRoundTable(*card_data) && std::ranges::any_of(main_rows, is_round_table)) return -6;
  if (selectedDravelType() == DRAVEL_TYPE::ALCHEMIST && card_data->isExistSummon()) {
    const auto summons = std::ranges::count_if(
        main_rows, [](const auto& row) { return row && row->isExistSummon(); });
    // Counts the cards already in: with four summons the new one is still let in as the fifth,
    // with five it is refused.
    if (summons >= 5) return -7;
  }
  const Sameness in_main =
      IsSameCardFromGroup(card_info, card_data, main, main_rows, false, SameTarget::Main);
  if (const int32_t found = verdict(in_main, 2, -3)) return found;
  const Sameness in_support = IsSameCardFromGroup(card_info, card_data, deck_support_card_uniqids,
                                                  false, SameTarget::Support);
  if (const int32_t found = verdict(in_support, -5, -4)) return found;
  // Room is asked for last, so that a card already in a full deck gets 2 and not -2. Only ids
  // other than 0 count, so a gap anywhere in the list is room.
  return heldCount(deck_card_uniqids) < Const::DECK_CARD_MAX ? 1 : -2;
}

int32_t DeckUtility::IsSetMainDeck(const Ptr<proto::CardInfo>& card_info,
                                   const Ptr<const CardCsvData>& card_data,
                                   const Ptr<proto::DeckInfo>& deck_info) {
  if (!deck_info) return 0;
  return IsSetMainDeck(card_info, card_data, deck_info->card_uniqid,
                       deck_info->support_card_uniqid);
}

// The codes are those of IsSetMainDeck with the sides swapped: 2 and -3 speak of the support deck,
// -5 and -4 of the main deck. Round table cards and summons have no limit of their own here.
int32_t DeckUtility::IsSetSupportDeck(const Ptr<proto::CardInfo>& card_info,
                                      const Ptr<const CardCsvData>& card_data,
                                      const UniqIds& deck_card_uniqids,
                                      const UniqIds& deck_support_card_uniqids,
                                      int8_t unlock_slot_num) {
  using CardUtility::IsSameCardFromGroup;
  if (!card_info || !card_data) return 0;
  if (cardMgr().isStackCard(card_data)) return -1;
  const Sameness in_support = IsSameCardFromGroup(card_info, card_data, deck_support_card_uniqids,
                                                  false, SameTarget::Support);
  if (const int32_t found = verdict(in_support, 2, -3)) return found;
  const Sameness in_main =
      IsSameCardFromGroup(card_info, card_data, deck_card_uniqids, false, SameTarget::Support);
  if (const int32_t found = verdict(in_main, -5, -4)) return found;
  // The limit is the number of unlocked slots, not the length of the list: with 3 unlocked and 3
  // held the answer is -2 even if the list has more slots.
  return heldCount(deck_support_card_uniqids) < unlock_slot_num ? 1 : -2;
}

int32_t DeckUtility::IsSetSupportDeck(const Ptr<proto::CardInfo>& card_info,
                                      const Ptr<const CardCsvData>& card_data,
                                      const Ptr<proto::DeckInfo>& deck_info) {
  if (!deck_info) return 0;
  return IsSetSupportDeck(card_info, card_data, deck_info->card_uniqid,
                          deck_info->support_card_uniqid, UnlockSlotNum(deck_info->dravel_type));
}

bool DeckUtility::IsSetSphereDeck(const Ptr<proto::SphrInfo>& sphr_info,
                                  const Ptr<const SphrCsvData>& sphr_data,
                                  const UniqIds& deck_sphr_uniqids) {
  return sphr_info && sphr_data && std::ranges::count(deck_sphr_uniqids, sphr_info->uniqid) > 0;
}

bool DeckUtility::IsSetBuddyDeck(const Ptr<proto::BuddyInfo>& buddy_info,
                                 const Ptr<const BuddyCsvData>& buddy_data,
                                 const UniqIds& deck_buddy_uniqids) {
  return buddy_info && buddy_data && std::ranges::count(deck_buddy_uniqids, buddy_info->uniqid) > 0;
}

int8_t DeckUtility::UnlockSlotNum(DRAVEL_TYPE dravel_type) {
  const auto slots = cardMgr().cardshow_data().getSupportCardSlotInfo(dravel_type);
  // Without slot information no support slot is open: IsSetSupportDeck then finds no room for a
  // new card, and IsValidDeck wants the support slots empty.
  return slots ? slots->unlock_slot_num : 0;
}

// Gives 1 for a valid deck, -2 when the main deck breaks a rule, -3 when the support deck does and
// -1 for a clash between them. The rows stand for the slots: their lists set the lengths and the
// loops, with null for an empty slot.
int32_t DeckUtility::IsValidDeck(const CardInfos& mcard_infos, const CardRows& mcard_datas,
                                 const CardInfos& scard_infos, const CardRows& scard_datas,
                                 int8_t unlock_slot_num) {
  using CardUtility::IsSameCard;
  const auto record = [](const CardInfos& infos, size_t i) {
    // The record list may be shorter than the rows; a missing record is passed on as null rather
    // than read past the end.
    return i < infos.size() ? infos[i] : nullptr;
  };
  const auto same = [&](const CardInfos& a_infos, const CardRows& a_rows, size_t i,
                        const CardInfos& b_infos, const CardRows& b_rows, size_t j,
                        SameTarget target) {
    return IsSameCard(record(a_infos, i), a_rows[i], record(b_infos, j), b_rows[j], false,
                      target) != NOT_SAME;
  };
  if (std::ssize(mcard_datas) != Const::DECK_CARD_MAX) return -2;
  for (size_t i = 0; i < mcard_datas.size(); ++i) {
    // Starting at i + 1 compares each pair once and no slot with itself: four slots make six
    // comparisons.
    for (size_t j = i + 1; j < mcard_datas.size(); ++j) {
      if (same(mcard_infos, mcard_datas, i, mcard_infos, mcard_datas, j, SameTarget::Main))
        return -2;
    }
  }
  if (std::ssize(scard_datas) != Const::SUPPORT_DECK_CARD_MAX) return -3;
  // A negative number is cut off before the conversion to size_t, which would make it huge and
  // open every slot. With 10 rows, -1 gives 0, 4 gives 4 and 12 gives 10.
  const size_t unlocked =
      std::clamp<size_t>(std::max<int>(unlock_slot_num, 0), 0, scard_datas.size());
  // A card in a locked slot makes the deck invalid, even if it clashes with no other.
  for (size_t i = unlocked; i < scard_datas.size(); ++i) {
    if (scard_datas[i]) return -3;
  }
  for (size_t i = 0; i < unlocked; ++i) {
    for (size_t j = i + 1; j < scard_datas.size(); ++j) {
      if (same(scard_infos, scard_datas, i, scard_infos, scard_datas, j, SameTarget::Support))
        return -3;
    }
  }
  // Comes last, so -1 tells that both decks passed alone and only clash with each other.
  for (size_t s = 0; s < scard_datas.size(); ++s) {
    for (size_t m = 0; m < mcard_datas.size(); ++m) {
      if (same(scard_infos, scard_datas, s, mcard_infos, mcard_datas, m, SameTarget::Both))
        return -1;
    }
  }
  return 1;
}

// Each id keeps its slot, so that a deck with empty slots can pass.
int32_t DeckUtility::IsValidDeck(const UniqIds& deck_card_uniqids,
                                 const UniqIds& deck_support_card_uniqids, int8_t unlock_slot_num) {
  const CardInfos main = slotRecords(deck_card_uniqids, ownedCard);
  const CardInfos support = slotRecords(deck_support_card_uniqids, ownedCard);
  const auto& cards = *CardDataContainer::Instance();
  return IsValidDeck(main, cards.getCardCsvDataArray(main), support,
                     cards.getCardCsvDataArray(support), unlock_slot_num);
}

int32_t DeckUtility::IsValidDeck(const Ptr<proto::DeckInfo>& deck_info) {
  if (!deck_info) return 0;
  return IsValidDeck(deck_info->card_uniqid, deck_info->support_card_uniqid,
                     UnlockSlotNum(deck_info->dravel_type));
}

bool DeckUtility::IsUseCardFromDeck(int64_t uniq_id, const Ptr<const proto::DeckInfo>& deck_info) {
  // Asks for this very copy by its unique id; the functions further down that take a record or a
  // master id compare by likeness or family.
  return deck_info && std::ranges::count(deck_info->card_uniqid, uniq_id) > 0;
}

bool DeckUtility::IsUseCardFromSupportDeck(int64_t uniq_id,
                                           const Ptr<const proto::DeckInfo>& deck_info) {
  return deck_info && std::ranges::count(deck_info->support_card_uniqid, uniq_id) > 0;
}

bool DeckUtility::IsUseSphereFromSphererDeck(int64_t uniq_id,
                                             const Ptr<const proto::DeckInfo>& deck_info) {
  return deck_info && std::ranges::count(deck_info->sphr_uniqid, uniq_id) > 0;
}

bool DeckUtility::IsUseBuddyFromBuddyDeck(int64_t uniq_id,
                                          const Ptr<const proto::DeckInfo>& deck_info) {
  return deck_info && std::ranges::count(deck_info->buddy_uniqid, uniq_id) > 0;
}

bool DeckUtility::IsUseSameSphereFromSphererDeck(int32_t id,
                                                 const Ptr<const proto::DeckInfo>& deck_info) {
  const auto row = sphrRow(id);
  // Compares families, so a sphere of the same family counts even if its master id differs. An id
  // without a row gives false, and so does an absent deck, whose list is empty.
  return row && std::ranges::any_of(GetDeckSphereInfoArray(deck_info), [&](const auto& sphere) {
           return sphere && isSameFamily(rowOf(sphere), row);
         });
}

bool DeckUtility::IsUseSameBuddyFromBuddyDeck(int32_t id,
                                              const Ptr<const proto::DeckInfo>& deck_info) {
  const auto row = buddyRow(id);
  return row && std::ranges::any_of(GetDeckBuddyInfoArray(deck_info), [&](const auto& buddy) {
           return buddy && isSameFamily(rowOf(buddy), row);
         });
}

bool DeckUtility::IsUseSphererFromSphererDeck(const Ptr<proto::SphrInfo>& sphr_info,
                                              const Ptr<const proto::DeckInfo>& deck_info) {
  if (!sphr_info) return false;
  return std::ranges::any_of(GetDeckSphereInfoArray(deck_info), [&](const auto& sphere) {
    return sphere && CardUtility::IsSameSphr(sphr_info, sphere, false) != NOT_SAME;
  });
}

bool DeckUtility::IsUseBuddyFromBuddyDeck(const Ptr<proto::BuddyInfo>& buddy_info,
                                          const Ptr<const proto::DeckInfo>& deck_info) {
  if (!buddy_info) return false;
  return std::ranges::any_of(GetDeckBuddyInfoArray(deck_info), [&](const auto& buddy) {
    return buddy && CardUtility::IsSameBuddy(buddy_info, buddy, false) != NOT_SAME;
  });
}

bool DeckUtility::IsUseSupportCardFromSupportDeck(const Ptr<proto::CardInfo>& card_info,
                                                  const Ptr<const proto::DeckInfo>& deck_info) {
  if (!card_info) return false;
  return std::ranges::any_of(GetDeckSupportCardInfoArray(deck_info), [&](const auto& card) {
    return card && CardUtility::IsSameCard(card_info, card, false, SameTarget::Support) != NOT_SAME;
  });
}

bool DeckUtility::isUseChaliceSphere(const UniqIds& sphr_uniqids) {
  return std::ranges::any_of(sphr_uniqids, [](int64_t uniqid) {
    // The ids are resolved through the box because isChalice belongs to the master row; an id that
    // leads to no row is passed over.
    const auto row = rowOf(ownedSphere(uniqid));
    return row && row->isChalice();
  });
}

// Collects one list per deck so that the comparisons run across decks. Support cards, spheres and
// buddies must not clash, while main cards are only held to the round table limit of 1. A refusal
// also opens its error, so this is more than a query.
bool DeckUtility::IsCanBattleStart(const DeckInfos& deck_infos) {
  using namespace CardUtility;
  std::vector<CardInfos> mains;
  std::vector<CardInfos> supports;
  std::vector<SphrInfos> spheres;
  std::vector<BuddyInfos> buddies;
  for (const Ptr<proto::DeckInfo>& deck : deck_infos) {
    mains.push_back(GetDeckCardInfoArray(deck));
    supports.push_back(GetDeckSupportCardInfoArray(deck));
    spheres.push_back(GetDeckSphereInfoArray(deck));
    buddies.push_back(GetDeckBuddyInfoArray(deck));
  }
  const bool is_conflict = IsSameCardFromGroups(supports, SameTarget::Support, true) != NOT_SAME ||
                           IsSameSphrFromGroups(spheres, true) != NOT_SAME ||
                           IsSameBuddyFromGroups(buddies, true) != NOT_SAME;
  const bool is_round_table_over = IsSameGroupIDCardFromGroup(mains, RoundTableCardGroupID, 1) >= 0;
  // When both rules are broken, only the conflict error is opened; the round table error has its
  // turn once the conflict is gone.
  if (is_conflict) {
    OpenDeckConfrictError(deck_infos);
    return false;
  }
  if (!is_round_table_over) return true;
  OpenRoundKnightSetNumError();
  return false;
}

DeckInfos DeckUtility::GetDeckArrayContainUniqueID(const DeckInfos& deck_infos, int64_t uniq_id) {
  DeckInfos found;
  for (const Ptr<proto::DeckInfo>& deck : deck_infos) {
    // One condition for both lists, so a deck is added once even if each holds the id. The result
    // points to the same decks as the input, in the same order.
    if (IsUseCardFromDeck(uniq_id, deck) || IsUseCardFromSupportDeck(uniq_id, deck))
      found.push_back(deck);
  }
  return found;
}

CardInfos DeckUtility::GetDeckCardInfoArray(const Ptr<const proto::DeckInfo>& deck_info) {
  // No deck gives an empty list, while a deck without cards still gives one entry per slot.
  return deck_info ? slotRecords(deck_info->card_uniqid, ownedCard) : CardInfos{};
}

CardInfos DeckUtility::GetDeckSupportCardInfoArray(const Ptr<const proto::DeckInfo>& deck_info) {
  return deck_info ? slotRecords(deck_info->support_card_uniqid, ownedCard) : CardInfos{};
}

SphrInfos DeckUtility::GetDeckSphereInfoArray(const Ptr<const proto::DeckInfo>& deck_info) {
  return deck_info ? slotRecords(deck_info->sphr_uniqid, ownedSphere) : SphrInfos{};
}

BuddyInfos DeckUtility::GetDeckBuddyInfoArray(const Ptr<const proto::DeckInfo>& deck_info) {
  return deck_info ? slotRecords(deck_info->buddy_uniqid, ownedBuddy) : BuddyInfos{};
}

// Converts what the partner's data carries instead of asking the box, and keeps the order of the
// entries.
CardInfos DeckUtility::GetDeckCardInfoArray(const Ptr<const proto::PartnerDeckInfo>& deck_info) {
  CardInfos cards;
  if (!deck_info) return cards;
  for (const auto& card : deck_info->deck)
    cards.push_back(CardUtility::ConvPartnerCardInfoToCardInfo(card));
  return cards;
}

CardInfos DeckUtility::GetDeckSupportCardInfoArray(
    const Ptr<const proto::PartnerDeckInfo>& deck_info) {
  CardInfos cards;
  if (!deck_info) return cards;
  for (const auto& card : deck_info->support_deck)
    cards.push_back(CardUtility::ConvPartnerCardInfoToCardInfo(card));
  return cards;
}

SphrInfos DeckUtility::GetDeckSphereInfoArray(const Ptr<const proto::PartnerDeckInfo>& deck_info) {
  SphrInfos spheres;
  if (!deck_info) return spheres;
  // An empty slot becomes a null entry instead of being left out, as CreatePartnerSphereInfo
  // returns null for id 0, so positions hold.
  for (const auto& sphere : deck_info->sphrs)
    spheres.push_back(CreatePartnerSphereInfo(sphere.sphrid));
  return spheres;
}

BuddyInfos DeckUtility::GetDeckBuddyInfoArray(const Ptr<const proto::PartnerDeckInfo>& deck_info) {
  BuddyInfos buddies;
  if (!deck_info) return buddies;
  for (const auto& buddy : deck_info->buddys)
    buddies.push_back(CreatePartnerBuddyInfo(buddy.buddyid, buddy.lv));
  return buddies;
}

Ptr<proto::SphrInfo> DeckUtility::CreatePartnerSphereInfo(int32_t sphereId) {
  if (sphereId == 0) return nullptr;
  // Only the master id is filled in, so a test by unique id, such as IsUseSphereFromSphererDeck,
  // cannot identify such a record.
  return makePtr<proto::SphrInfo>(proto::SphrInfo{.sphrid = sphereId});
}

Ptr<proto::BuddyInfo> DeckUtility::CreatePartnerBuddyInfo(int32_t buddyId, int32_t buddyLv) {
  if (buddyId == 0) return nullptr;
  // The level is kept beside the master id, as the partner's entry supplies both; the other fields
  // stay at their defaults.
  return makePtr<proto::BuddyInfo>(proto::BuddyInfo{.buddyid = buddyId, .lv = buddyLv});
}
