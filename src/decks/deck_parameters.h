#pragma once

#include <span>

#include "cards/rules/card_utility.h"
#include "net/api/records/user.h"
#include "shared/global/const.h"

class CardDataContainer;
class SkillDataContainer;
class DravelStatusRankContainer;
class SkillRankContainer;

// A deck's hp, attack, intelligence and mind, its summaries and its rank. Which support skills are
// in force depends on the deck handed over last (`UserSetForSetPlayerDeck`).
namespace DeckUtility {

CardUtility::Params GetMainDeckParam(const proto::DeckInfo& deck_info);
CardUtility::Params GetSupportDeckParam(const proto::DeckInfo& deck_info);
// Both together, and with the user's values for the deck's job.
CardUtility::Params _GetDeckParam(const proto::DeckInfo& deck_info);
CardUtility::Params GetDeckParam(const proto::DeckInfo& deck_info);

// How many main cards have a normal skill of each base attribute (a double attribute counts for
// both), and of each skill kind. Zeros for no deck.
std::array<int32_t, Const::ATTR_BASE_MAX> getAttrNums(const Ptr<proto::DeckInfo>& deck_info);
std::array<int32_t, toInt(SKILL_KIND::sizeof_SKILL_KIND)> getSkillKindNums(
    const Ptr<proto::DeckInfo>& deck_info);

// The lower of the status rank and the skill rank of the main cards.
DECK_RANK CalcDeckRank(const proto::DeckInfo& deck_info, const proto::JobInfo& job_info,
                       const CardDataContainer& card_table, const SkillDataContainer& skill_table,
                       const DravelStatusRankContainer& status_rank_table,
                       const SkillRankContainer& skill_rank_table);
DECK_RANK CalcDeckRank(DRAVEL_TYPE dravel_type, const proto::JobInfo& job_info,
                       const CardInfos& card_infos, int32_t leader_idx,
                       const CardDataContainer& card_table, const SkillDataContainer& skill_table,
                       const DravelStatusRankContainer& status_rank_table,
                       const SkillRankContainer& skill_rank_table);
// The job's and the cards' own values: mind + intelligence + attack + hp / 6.
int32_t CalcDravelStatusEvaluation(const proto::JobInfo& job_info, const CardInfos& card_infos,
                                   int32_t leader_idx);
int32_t CalcCardSkillTotalEvaluation(DRAVEL_TYPE dravel_type, const CardInfos& card_infos,
                                     const CardDataContainer& card_table,
                                     const SkillDataContainer& skill_table);
// A card's commander skill counts, with a bonus, in a deck of its own commander type; elsewhere its
// normal skill does.
int32_t CalcCardSkillEvaluation(DRAVEL_TYPE dravel_type, const Ptr<proto::CardInfo>& card_info,
                                const CardDataContainer& card_table,
                                const SkillDataContainer& skill_table);
int32_t CalcCardParameterEvaluation(const proto::CardInfo& card_info);
int32_t CalcSphereSkillEvaluation(const Ptr<const SphrCsvData>& sphr_csv,
                                  const SkillDataContainer& skill_table);
// Only a support skill that does something for a player counts.
int32_t CalcCardSupportSkillEvaluation(const Ptr<proto::CardInfo>& card_info,
                                       const CardDataContainer& card_table,
                                       const SkillDataContainer& skill_table);

// How a rank is written: "F" to "SS"; nothing for a value out of range.
std::string_view rankName(DECK_RANK rank);
// Every rank's name, from the lowest.
std::span<const std::string_view> rankNames();

}  // namespace DeckUtility
