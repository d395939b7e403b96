#pragma once

#include <span>

#include "cards/box/owned_list.h"
#include "cards/rules/card_utility.h"
#include "net/api/records/user.h"
#include "rules/records.h"
#include "shared/global/const.h"
#include "shared/masterdata/game_enums.h"

struct CardCsvData;
struct SphrCsvData;
struct BuddyCsvData;
class CardDataContainer;
class DeckAutoEditDataContainer;
class SphrContainer;
class SkillDataContainer;
class DravelStatusRankContainer;
class SkillRankContainer;

namespace proto {
struct PartnerDeckInfo;
}

// The deck rules that every screen with decks shares. A slot holds the unique id of an owned card,
// sphere or buddy, or 0. An id that is not in the box is an empty slot for every lookup, but it
// still takes room in the counts of the slot rules.
class DeckUtility {
 public:
  DeckUtility() = delete;

  using UniqIds = std::vector<int64_t>;
  using CardRows = std::vector<Ptr<const CardCsvData>>;

  static constexpr int32_t RoundTableCardGroupID = 20020001;
  static constexpr int32_t DravelTypeMatchBonus = 100;

  // Set while a window of `OpenNotCardOfAllError` or `OpenNotBuddyDeckThereLeaderError` is up.
  static inline bool isOpenWindow = false;

  // Records.

  // With empty slots and the default name.
  static Ptr<proto::DeckInfo> CreateNewDeckInfo(DRAVEL_TYPE dravel_type, int32_t deck_index);
  // All but the rank, which the copy computes afresh; its slot lists are its own.
  static Ptr<proto::DeckInfo> CloneDeckInfo(const Ptr<proto::DeckInfo>& from);

  static bool IsEmptyDeck(const Ptr<const proto::DeckInfo>& deck_info);
  static bool IsEmptySupportDeck(const Ptr<const proto::DeckInfo>& deck_info);
  static bool IsEmptyDeckSphere(const Ptr<const proto::DeckInfo>& deck_info);
  static bool IsEmptyDeckBuddy(const Ptr<const proto::DeckInfo>& deck_info);
  static bool IsEmptyDeckBuddyLeader(const Ptr<const proto::DeckInfo>& deck_info);
  static bool IsEmptyDeck(const Ptr<const proto::PartnerDeckInfo>& deck_info);
  static bool IsEmptySupportDeck(const Ptr<const proto::PartnerDeckInfo>& deck_info);
  static bool IsEmptyDeckSphere(const Ptr<const proto::PartnerDeckInfo>& deck_info);
  static bool IsEmptyDeckBuddy(const Ptr<const proto::PartnerDeckInfo>& deck_info);
  static bool IsEmptyDeckBuddyLeader(const Ptr<const proto::PartnerDeckInfo>& deck_info);

  // Whether one card may go into the main or the support slots of the lists being edited.
  // 1: it may. 2: it is there already. 0: an argument is missing. -1: a stacked card. -2: no room.
  // -3: the same card is in that list. -4: its support twin is in the support list (main), or in
  // the main list (support). -5: the card itself is in the other list. -6: the main list has a
  // round-table card already. -7: the alchemist's main list has five summons cards.
  static int32_t IsSetMainDeck(const Ptr<proto::CardInfo>& card_info,
                               const Ptr<const CardCsvData>& card_data,
                               const UniqIds& deck_card_uniqids,
                               const UniqIds& deck_support_card_uniqids);
  static int32_t IsSetMainDeck(const Ptr<proto::CardInfo>& card_info,
                               const Ptr<const CardCsvData>& card_data,
                               const Ptr<proto::DeckInfo>& deck_info);
  static int32_t IsSetSupportDeck(const Ptr<proto::CardInfo>& card_info,
                                  const Ptr<const CardCsvData>& card_data,
                                  const UniqIds& deck_card_uniqids,
                                  const UniqIds& deck_support_card_uniqids, int8_t unlock_slot_num);
  static int32_t IsSetSupportDeck(const Ptr<proto::CardInfo>& card_info,
                                  const Ptr<const CardCsvData>& card_data,
                                  const Ptr<proto::DeckInfo>& deck_info);
  // Whether it is in those slots.
  static bool IsSetSphereDeck(const Ptr<proto::SphrInfo>& sphr_info,
                              const Ptr<const SphrCsvData>& sphr_data,
                              const UniqIds& deck_sphr_uniqids);
  static bool IsSetBuddyDeck(const Ptr<proto::BuddyInfo>& buddy_info,
                             const Ptr<const BuddyCsvData>& buddy_data,
                             const UniqIds& deck_buddy_uniqids);

  // 1 for a deck that may be used: ten main cards, none twice, support cards only in unlocked slots
  // and none twice, and no support card that is also a main card. -2 for a fault of the main slots,
  // -3 of the support slots, -1 between the two. The arrays give a record and its row for each
  // slot.
  static int32_t IsValidDeck(const CardInfos& mcard_infos, const CardRows& mcard_datas,
                             const CardInfos& scard_infos, const CardRows& scard_datas,
                             int8_t unlock_slot_num);
  static int32_t IsValidDeck(const UniqIds& deck_card_uniqids,
                             const UniqIds& deck_support_card_uniqids, int8_t unlock_slot_num);
  static int32_t IsValidDeck(const Ptr<proto::DeckInfo>& deck_info);

  // What the slots hold.
  static bool IsUseCardFromDeck(int64_t uniq_id, const Ptr<const proto::DeckInfo>& deck_info);
  static bool IsUseCardFromSupportDeck(int64_t uniq_id,
                                       const Ptr<const proto::DeckInfo>& deck_info);
  static bool IsUseSphereFromSphererDeck(int64_t uniq_id,
                                         const Ptr<const proto::DeckInfo>& deck_info);
  static bool IsUseBuddyFromBuddyDeck(int64_t uniq_id, const Ptr<const proto::DeckInfo>& deck_info);
  // Of the same family as the master row of `id`.
  static bool IsUseSameSphereFromSphererDeck(int32_t id,
                                             const Ptr<const proto::DeckInfo>& deck_info);
  static bool IsUseSameBuddyFromBuddyDeck(int32_t id, const Ptr<const proto::DeckInfo>& deck_info);
  // The record itself or one of its family.
  static bool IsUseSphererFromSphererDeck(const Ptr<proto::SphrInfo>& sphr_info,
                                          const Ptr<const proto::DeckInfo>& deck_info);
  static bool IsUseBuddyFromBuddyDeck(const Ptr<proto::BuddyInfo>& buddy_info,
                                      const Ptr<const proto::DeckInfo>& deck_info);
  static bool IsUseSupportCardFromSupportDeck(const Ptr<proto::CardInfo>& card_info,
                                              const Ptr<const proto::DeckInfo>& deck_info);
  static bool isUseChaliceSphere(const UniqIds& sphr_uniqids);

  // Whether the decks may go into one battle together; if not, the window that says why opens. A
  // deck may share main cards with another, but no support card, sphere or buddy, and hold at most
  // one round-table card.
  static bool IsCanBattleStart(const DeckInfos& deck_infos);
  // In their order.
  static DeckInfos GetDeckArrayContainUniqueID(const DeckInfos& deck_infos, int64_t uniq_id);

  // An entry for each slot, absent where it is empty or its card is not in the box.
  static CardInfos GetDeckCardInfoArray(const Ptr<const proto::DeckInfo>& deck_info);
  static CardInfos GetDeckSupportCardInfoArray(const Ptr<const proto::DeckInfo>& deck_info);
  static SphrInfos GetDeckSphereInfoArray(const Ptr<const proto::DeckInfo>& deck_info);
  static BuddyInfos GetDeckBuddyInfoArray(const Ptr<const proto::DeckInfo>& deck_info);
  // Records made from another player's deck, with the unique id 0; absent for an unknown card.
  static CardInfos GetDeckCardInfoArray(const Ptr<const proto::PartnerDeckInfo>& deck_info);
  static CardInfos GetDeckSupportCardInfoArray(const Ptr<const proto::PartnerDeckInfo>& deck_info);
  static SphrInfos GetDeckSphereInfoArray(const Ptr<const proto::PartnerDeckInfo>& deck_info);
  static BuddyInfos GetDeckBuddyInfoArray(const Ptr<const proto::PartnerDeckInfo>& deck_info);
  // Absent for the id 0. A partner's sphere comes without its level.
  static Ptr<proto::SphrInfo> CreatePartnerSphereInfo(int32_t sphereId);
  static Ptr<proto::BuddyInfo> CreatePartnerBuddyInfo(int32_t buddyId, int32_t buddyLv);

  // The messages of failed deck rules. Each opens a window of its own, but the two that are guarded
  // by `isOpenWindow` open one at a time.
  static void OpenNotCardOfAllError();
  static void OpenSameCardIDInCardsError();
  // Also takes down the creation walls once it is up.
  static void OpenLockDravelError();
  static void OpenNotCorrectRentalDeckError();
  static void OpenCopyingError();
  static void OpenNotBuddyDeckThereLeaderError();
  static void OpenNotCorrectRentalBuddyDeckError();
  static void OpenRoundKnightSetNumError();
  static void OpenAlchemistDeckDravelTypeError();
  static void OpenAlchemistDeckSammonsCheckError();
  // For the negative result of a sphere check.
  static void OpenSphereDeckError(int32_t error);
  // Lists what the decks share.
  static void OpenDeckConfrictError(const DeckInfos& deck_infos);

  // Decks filled from what the player owns.

  NAMED_ENUM(DECK_KIND, int32_t, MAIN, SUPPORT, BUDDY, SPHERE);

  // The choices of a main-card recommendation: an attribute, and an allotment row.
  struct AutoEditDesc {
    ATTR attr = ATTR::NULL_;
    int32_t important_id = 0;
  };

  struct SphereSortData {
    Ptr<proto::SphrInfo> sphr_info;
    Ptr<const SphrCsvData> sphr_csv;
    int32_t skill_point = 0;
  };

  // A candidate card with what a recommendation weighs it by.
  struct CardSortData {
    Ptr<proto::CardInfo> card_info;
    Ptr<const CardCsvData> card_data;
    DRAVEL_TYPE dravel_type = DRAVEL_TYPE::NULL_;
    SKILL_KIND skill_kind = SKILL_KIND::NULL_;
    ATTR attr = ATTR::NULL_;
    int32_t skill_eval = 0;
    int32_t status_eval = 0;
  };

  // A candidate buddy with its master row.
  struct BuddySortData {
    Ptr<proto::BuddyInfo> buddy_info;
    Ptr<const BuddyCsvData> buddy_csv;
  };

  // The main cards of the allotment row `edit_important_id`, leader first. The deck card selector
  // chooses them from the card box and the allotment table itself: the cards and tables given here
  // are not read.
  static std::vector<int64_t> CreateRecommendDeckUniqueIDArray(
      DRAVEL_TYPE dravel_type, ATTR attr, int32_t edit_important_id, const CardInfos& card_infos,
      const CardDataContainer& card_table, const SkillDataContainer& skill_table,
      const DeckAutoEditDataContainer& auto_edit_table,
      const std::vector<int64_t>& deck_support_card_uniqids);
  // The best cards for the unlocked support slots, of none that the main slots hold.
  static std::vector<int64_t> CreateRecommendSupportDeckUniqueIDArray(
      DRAVEL_TYPE dravel_type, const CardInfos& card_infos, const CardDataContainer& card_table,
      const std::vector<int64_t>& deck_card_uniqids);
  // The best chalice first, then the best other spheres that the commander may equip.
  static std::vector<int64_t> CreateRecommendSphereUniqueIDArray(
      DRAVEL_TYPE dravel_type, const SphrInfos& sphr_infos, const SphrContainer& sphr_table,
      const SkillDataContainer& skill_table);
  // Fills that part of the deck; buddies are never recommended.
  static void CreateRecommendDeck(proto::DeckInfo& deck_info, DECK_KIND deck_kind,
                                  DRAVEL_TYPE dravel_type,
                                  const std::optional<AutoEditDesc>& auto_edit_desc);

  using AutoEditDecision = Callback<void(DECK_KIND, int32_t, std::optional<AutoEditDesc>)>;
  // Asks the player to confirm, and answers through the callback.
  static void OpenDeckAutoEditWindow(DRAVEL_TYPE dravel_type, DECK_KIND deck_kind, int32_t deck_idx,
                                     AutoEditDecision decision_cb,
                                     const std::optional<AutoEditDesc>& auto_edit_desc);
  // The easy-edit window of the deck edit scene.
  static void OpenDeckEasyWindow();
  // That of the deck select scene, which copies no deck.
  static void OpenDeckEasyWindow2();

  // A deck's hp, attack, intelligence and mind, its summaries and its rank. Which support skills
  // are in force depends on the deck handed over last (`UserSetForSetPlayerDeck`).

  static CardUtility::Params GetMainDeckParam(const proto::DeckInfo& deck_info);
  static CardUtility::Params GetSupportDeckParam(const proto::DeckInfo& deck_info);
  // Both together, and with the user's values for the deck's job.
  static CardUtility::Params _GetDeckParam(const proto::DeckInfo& deck_info);
  static CardUtility::Params GetDeckParam(const proto::DeckInfo& deck_info);

  // How many main cards have a normal skill of each base attribute (a double attribute counts for
  // both), and of each skill kind. Zeros for no deck.
  static std::array<int32_t, Const::ATTR_BASE_MAX> getAttrNums(
      const Ptr<proto::DeckInfo>& deck_info);
  static std::array<int32_t, toInt(SKILL_KIND::sizeof_SKILL_KIND)> getSkillKindNums(
      const Ptr<proto::DeckInfo>& deck_info);

  // The lower of the status rank and the skill rank of the main cards.
  static DECK_RANK CalcDeckRank(const proto::DeckInfo& deck_info, const proto::JobInfo& job_info,
                                const CardDataContainer& card_table,
                                const SkillDataContainer& skill_table,
                                const DravelStatusRankContainer& status_rank_table,
                                const SkillRankContainer& skill_rank_table);
  static DECK_RANK CalcDeckRank(DRAVEL_TYPE dravel_type, const proto::JobInfo& job_info,
                                const CardInfos& card_infos, int32_t leader_idx,
                                const CardDataContainer& card_table,
                                const SkillDataContainer& skill_table,
                                const DravelStatusRankContainer& status_rank_table,
                                const SkillRankContainer& skill_rank_table);
  // The job's and the cards' own values: mind + intelligence + attack + hp / 6.
  static int32_t CalcDravelStatusEvaluation(const proto::JobInfo& job_info,
                                            const CardInfos& card_infos, int32_t leader_idx);
  static int32_t CalcCardSkillTotalEvaluation(DRAVEL_TYPE dravel_type, const CardInfos& card_infos,
                                              const CardDataContainer& card_table,
                                              const SkillDataContainer& skill_table);
  // A card's commander skill counts, with a bonus, in a deck of its own commander type; elsewhere
  // its normal skill does.
  static int32_t CalcCardSkillEvaluation(DRAVEL_TYPE dravel_type,
                                         const Ptr<proto::CardInfo>& card_info,
                                         const CardDataContainer& card_table,
                                         const SkillDataContainer& skill_table);
  static int32_t CalcCardParameterEvaluation(const proto::CardInfo& card_info);
  static int32_t CalcSphereSkillEvaluation(const Ptr<const SphrCsvData>& sphr_csv,
                                           const SkillDataContainer& skill_table);
  // Only a support skill that does something for a player counts.
  static int32_t CalcCardSupportSkillEvaluation(const Ptr<proto::CardInfo>& card_info,
                                                const CardDataContainer& card_table,
                                                const SkillDataContainer& skill_table);

  // How a rank is written: "F" to "SS"; nothing for a value out of range.
  static std::string_view rankName(DECK_RANK rank);
  // Every rank's name, from the lowest.
  static std::span<const std::string_view> rankNames();

  // The rules' view of whole decks, for which the card box is asked.

  // The commander of a deck: its summed parameters, its types and its avatar (that of the box when
  // none is given). In PvP the costume is the one that the match gives the commander type.
  static void cnvDeckInfo2UserData(battle::UserData& user, int32_t cost_initial, int32_t hold_max,
                                   const Ptr<const proto::DeckInfo>& deck,
                                   std::optional<proto::AvatarInfo> avatar, bool is_pvp);

  // Makes the deck on screen that of USER1, for the answers that depend on it. The same deck is not
  // handed over twice. An absent deck is one without cards.
  static bool UserSetForSetPlayerDeck(const Ptr<const proto::DeckInfo>& deck_info);
  static bool UserSetForSetPartnerDeck(const proto::PartnerDeckInfo& deck_info);

 private:
  // The support slots that the commander type has unlocked, by the card box.
  static int8_t UnlockSlotNum(DRAVEL_TYPE dravel_type);
};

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
