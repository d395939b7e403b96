#pragma once

#include "cards/box/owned_list.h"
#include "shared/masterdata/game_enums.h"

struct CardCsvData;
struct SphrCsvData;
struct BuddyCsvData;

namespace proto {
struct PartnerDeckInfo;
}

// The deck rules that every screen with decks shares. A slot holds the unique id of an owned card,
// sphere or buddy, or 0. An id that is not in the box is an empty slot for every lookup, but it
// still takes room in the counts of the slot rules.
namespace DeckUtility {

using UniqIds = std::vector<int64_t>;
using CardRows = std::vector<Ptr<const CardCsvData>>;

inline constexpr int32_t RoundTableCardGroupID = 20020001;
inline constexpr int32_t DravelTypeMatchBonus = 100;

// Set while a window of `OpenNotCardOfAllError` or `OpenNotBuddyDeckThereLeaderError` is up.
extern bool isOpenWindow;

// Records.

// With empty slots and the default name.
Ptr<proto::DeckInfo> CreateNewDeckInfo(DRAVEL_TYPE dravel_type, int32_t deck_index);
// All but the rank, which the copy computes afresh; its slot lists are its own.
Ptr<proto::DeckInfo> CloneDeckInfo(const Ptr<proto::DeckInfo>& from);

bool IsEmptyDeck(const proto::DeckInfo& deck_info);
bool IsEmptySupportDeck(const proto::DeckInfo& deck_info);
bool IsEmptyDeckSphere(const proto::DeckInfo& deck_info);
bool IsEmptyDeckBuddy(const proto::DeckInfo& deck_info);
bool IsEmptyDeckBuddyLeader(const proto::DeckInfo& deck_info);
bool IsEmptyDeck(const proto::PartnerDeckInfo& deck_info);
bool IsEmptySupportDeck(const proto::PartnerDeckInfo& deck_info);
bool IsEmptyDeckSphere(const proto::PartnerDeckInfo& deck_info);
bool IsEmptyDeckBuddy(const proto::PartnerDeckInfo& deck_info);
bool IsEmptyDeckBuddyLeader(const proto::PartnerDeckInfo& deck_info);

// Whether one card may go into the main or the support slots of the lists being edited.
// 1: it may. 2: it is there already. 0: an argument is missing. -1: a stacked card. -2: no room.
// -3: the same card is in that list. -4: its support twin is in the support list (main), or in the
// main list (support). -5: the card itself is in the other list. -6: the main list has a
// round-table card already. -7: the alchemist's main list has five summons cards.
int32_t IsSetMainDeck(const Ptr<proto::CardInfo>& card_info,
                      const Ptr<const CardCsvData>& card_data, const UniqIds& deck_card_uniqids,
                      const UniqIds& deck_support_card_uniqids);
int32_t IsSetMainDeck(const Ptr<proto::CardInfo>& card_info,
                      const Ptr<const CardCsvData>& card_data,
                      const Ptr<proto::DeckInfo>& deck_info);
int32_t IsSetSupportDeck(const Ptr<proto::CardInfo>& card_info,
                         const Ptr<const CardCsvData>& card_data, const UniqIds& deck_card_uniqids,
                         const UniqIds& deck_support_card_uniqids, int8_t unlock_slot_num);
int32_t IsSetSupportDeck(const Ptr<proto::CardInfo>& card_info,
                         const Ptr<const CardCsvData>& card_data,
                         const Ptr<proto::DeckInfo>& deck_info);
// Whether it is in those slots.
bool IsSetSphereDeck(const Ptr<proto::SphrInfo>& sphr_info, const Ptr<const SphrCsvData>& sphr_data,
                     const UniqIds& deck_sphr_uniqids);
bool IsSetBuddyDeck(const Ptr<proto::BuddyInfo>& buddy_info,
                    const Ptr<const BuddyCsvData>& buddy_data, const UniqIds& deck_buddy_uniqids);

// The support slots that the commander type has unlocked.
int8_t UnlockSlotNum(DRAVEL_TYPE dravel_type);

// 1 for a deck that may be used: ten main cards, none twice, support cards only in unlocked slots
// and none twice, and no support card that is also a main card. -2 for a fault of the main slots,
// -3 of the support slots, -1 between the two. The arrays give a record and its row for each slot.
int32_t IsValidDeck(const CardInfos& mcard_infos, const CardRows& mcard_datas,
                    const CardInfos& scard_infos, const CardRows& scard_datas,
                    int8_t unlock_slot_num);
int32_t IsValidDeck(const UniqIds& deck_card_uniqids, const UniqIds& deck_support_card_uniqids,
                    int8_t unlock_slot_num);
int32_t IsValidDeck(const Ptr<proto::DeckInfo>& deck_info);
// `IsValidDeck` of the deck as it would be with the card `uniq_id` shown by another row, as after
// an evolution: in the main and in the support slots, the first that holds it takes the row.
int32_t IsValidDeckWith(const proto::DeckInfo& deck_info, int64_t uniq_id,
                        const Ptr<const CardCsvData>& row);

// What the slots hold.
bool IsUseCardFromDeck(int64_t uniq_id, const proto::DeckInfo& deck_info);
bool IsUseCardFromSupportDeck(int64_t uniq_id, const proto::DeckInfo& deck_info);
bool IsUseSphereFromSphererDeck(int64_t uniq_id, const proto::DeckInfo& deck_info);
bool IsUseBuddyFromBuddyDeck(int64_t uniq_id, const proto::DeckInfo& deck_info);
// Of the same family as the master row of `id`.
bool IsUseSameSphereFromSphererDeck(int32_t id, const proto::DeckInfo& deck_info);
bool IsUseSameBuddyFromBuddyDeck(int32_t id, const proto::DeckInfo& deck_info);
// The record itself or one of its family.
bool IsUseSphererFromSphererDeck(const Ptr<proto::SphrInfo>& sphr_info,
                                 const proto::DeckInfo& deck_info);
bool IsUseBuddyFromBuddyDeck(const Ptr<proto::BuddyInfo>& buddy_info,
                             const proto::DeckInfo& deck_info);
bool IsUseSupportCardFromSupportDeck(const Ptr<proto::CardInfo>& card_info,
                                     const proto::DeckInfo& deck_info);
bool isUseChaliceSphere(const UniqIds& sphr_uniqids);

// Whether the decks may go into one battle together; if not, the window that says why opens. A
// deck may share main cards with another, but no support card, sphere or buddy, and hold at most
// one round-table card.
bool IsCanBattleStart(const DeckInfos& deck_infos);
// In their order.
DeckInfos GetDeckArrayContainUniqueID(const DeckInfos& deck_infos, int64_t uniq_id);

// An entry for each slot, absent where it is empty or its card is not in the box.
CardInfos GetDeckCardInfoArray(const proto::DeckInfo& deck_info);
CardInfos GetDeckSupportCardInfoArray(const proto::DeckInfo& deck_info);
SphrInfos GetDeckSphereInfoArray(const proto::DeckInfo& deck_info);
BuddyInfos GetDeckBuddyInfoArray(const proto::DeckInfo& deck_info);
// Records made from another player's deck, with the unique id 0; absent for an unknown card.
CardInfos GetDeckCardInfoArray(const proto::PartnerDeckInfo& deck_info);
CardInfos GetDeckSupportCardInfoArray(const proto::PartnerDeckInfo& deck_info);
SphrInfos GetDeckSphereInfoArray(const proto::PartnerDeckInfo& deck_info);
BuddyInfos GetDeckBuddyInfoArray(const proto::PartnerDeckInfo& deck_info);
// Absent for the id 0. A partner's sphere comes without its level.
Ptr<proto::SphrInfo> CreatePartnerSphereInfo(int32_t sphereId);
Ptr<proto::BuddyInfo> CreatePartnerBuddyInfo(int32_t buddyId, int32_t buddyLv);

// The messages of failed deck rules. Each opens a window of its own, but the two that are guarded
// by `isOpenWindow` open one at a time.
void OpenNotCardOfAllError();
void OpenSameCardIDInCardsError();
// Also takes down the creation walls once it is up.
void OpenLockDravelError();
void OpenNotCorrectRentalDeckError();
void OpenCopyingError();
void OpenNotBuddyDeckThereLeaderError();
void OpenNotCorrectRentalBuddyDeckError();
void OpenRoundKnightSetNumError();
void OpenAlchemistDeckDravelTypeError();
void OpenAlchemistDeckSammonsCheckError();
// For the negative result of a sphere check.
void OpenSphereDeckError(int32_t error);
// Lists what the decks share.
void OpenDeckConfrictError(const DeckInfos& deck_infos);

}  // namespace DeckUtility

// What a deck must be before it may be kept. Absent cards are skipped everywhere.
namespace DeckChecker {

bool IsSameCardIDInCards(const CardInfos& check_cards);
// Two cards of one character.
bool IsCharaCardIDInCards(const CardInfos& check_cards);
bool IsCharaCardIDFromCharaID(const CardInfos& check_cards, int32_t char_id);
// Ten main cards.
bool HasCardOfAll(const proto::DeckInfo& deck_info);
// Every active deck has ten main cards.
bool HasCardOfAllArray(const DeckInfos& check_decks);
// The deck that others borrow has ten main cards, and its buddy leader where one is needed.
bool IsCorrectRentalDeck(const DeckInfos& check_decks);
bool IsCorrectRentalBuddyDeck(const DeckInfos& check_decks);
// In all but the rank.
bool IsEqualDeckInfo(const proto::DeckInfo& l_deck, const proto::DeckInfo& r_deck);
// 1 for spheres that may stand together; -2 for a sphere that may not be set at all, -3 for two of
// one family; 0 for no sphere list at all (empty slots still make a list).
int32_t IsSphereDeckCompatible(const SphrInfos& check_sphrs);
bool IsBuddyDeckThereLeader(const proto::DeckInfo& info);
// A commander type whose burst is unlocked needs a buddy leader.
bool IsNeedBuddyLeader(DRAVEL_TYPE dravel_type);
// Active alchemist decks hold only owned cards of no other commander, and at most five summons.
bool IsAlchemistDeckDravelTypeCheck(const DeckInfos& check_decks);
bool IsAlchemistDeckSammonsCheck(const DeckInfos& check_decks);

}  // namespace DeckChecker
