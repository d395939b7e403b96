#pragma once

#include "cards/box/owned_list.h"
#include "shared/masterdata/game_enums.h"

struct BuddyCsvData;
struct CardCsvData;
struct SphrCsvData;
class CardDataContainer;
class DeckAutoEditDataContainer;
class SphrContainer;
class SkillDataContainer;

// Decks filled from what the player owns.
namespace DeckUtility {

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
std::vector<int64_t> CreateRecommendDeckUniqueIDArray(
    DRAVEL_TYPE dravel_type, ATTR attr, int32_t edit_important_id, const CardInfos& card_infos,
    const CardDataContainer& card_table, const SkillDataContainer& skill_table,
    const DeckAutoEditDataContainer& auto_edit_table,
    const std::vector<int64_t>& deck_support_card_uniqids);
// The best cards for the unlocked support slots, of none that the main slots hold.
std::vector<int64_t> CreateRecommendSupportDeckUniqueIDArray(
    DRAVEL_TYPE dravel_type, const CardInfos& card_infos, const CardDataContainer& card_table,
    const std::vector<int64_t>& deck_card_uniqids);
// The best chalice first, then the best other spheres that the commander may equip.
std::vector<int64_t> CreateRecommendSphereUniqueIDArray(DRAVEL_TYPE dravel_type,
                                                        const SphrInfos& sphr_infos,
                                                        const SphrContainer& sphr_table,
                                                        const SkillDataContainer& skill_table);
// Fills that part of the deck; buddies are never recommended.
void CreateRecommendDeck(proto::DeckInfo& deck_info, DECK_KIND deck_kind, DRAVEL_TYPE dravel_type,
                         const std::optional<AutoEditDesc>& auto_edit_desc);

using AutoEditDecision = Callback<void(DECK_KIND, int32_t, std::optional<AutoEditDesc>)>;
// Asks the player to confirm, and answers through the callback.
void OpenDeckAutoEditWindow(DRAVEL_TYPE dravel_type, DECK_KIND deck_kind, int32_t deck_idx,
                            AutoEditDecision decision_cb,
                            const std::optional<AutoEditDesc>& auto_edit_desc);
// The easy-edit window of the deck edit scene.
void OpenDeckEasyWindow();
// That of the deck select scene, which copies no deck.
void OpenDeckEasyWindow2();

}  // namespace DeckUtility
