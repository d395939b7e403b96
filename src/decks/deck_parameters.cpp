/*
 * Works out what a deck is worth: its summed parameters, its counts of skill attributes and kinds,
 * and its rank. The parameter functions resolve the slots to card records, ask GetCardParam about
 * each and add up main deck, support deck and the user's job values. The rank functions use the
 * cards' stored values and their skills' rank points, turn both totals into a rank through the
 * tables handed in, and keep the lower one. No result is stored here, so each call computes anew.
 */
#include "decks/deck_utility.h"

#include "app/session/game_mgr.h"
#include "cards/rules/master_rows.h"
#include "rules/tables/support_tables.h"
#include "shared/masterdata/skill_table.h"
#include "shared/types/element_or.h"

using CardUtility::GetCardParam;
using CardUtility::Params;
using CardUtility::Use;

namespace {

// The records of the slots of a deck that the caller holds by value.
CardInfos mainCards(const proto::DeckInfo& deck_info) {
  // The slot functions take a Ptr, so the deck is wrapped in a new one for the call. The list that
  // comes back has one entry per slot.
  return DeckUtility::GetDeckCardInfoArray(makePtr<const proto::DeckInfo>(deck_info));
}
CardInfos supportCards(const proto::DeckInfo& deck_info) {
  return DeckUtility::GetDeckSupportCardInfoArray(makePtr<const proto::DeckInfo>(deck_info));
}

Params sum(Params a, const Params& b) {
  std::ranges::transform(a, b, a.begin(), std::plus{});
  return a;
}

}  // namespace

Params DeckUtility::GetMainDeckParam(const proto::DeckInfo& deck_info) {
  using Type = CardUtility::GET_CARD_PARAM_TYPE;
  const Type type = deck_info.dravel_type == DRAVEL_TYPE::ALCHEMIST ? Type::ALCHEMIST : Type::CARD;
  Params total{};
  // The slot number goes up for an absent card too, so that it stays in step with leader_card_idx:
  // with a leader index of 2 and an empty slot 1, the third entry still counts as the leader.
  for (int32_t slot = 0; const auto& card : mainCards(deck_info)) {
    const Use use = slot++ == deck_info.leader_card_idx ? Use::Leader : Use::Plain;
    total = sum(total, GetCardParam(card, use, type));
  }
  return total;
}

Params DeckUtility::GetSupportDeckParam(const proto::DeckInfo& deck_info) {
  Params total{};
  for (const auto& card : supportCards(deck_info))
    total = sum(total, GetCardParam(card, Use::Support));
  return total;
}

Params DeckUtility::_GetDeckParam(const proto::DeckInfo& deck_info) {
  return sum(GetMainDeckParam(deck_info), GetSupportDeckParam(deck_info));
}

Params DeckUtility::GetDeckParam(const proto::DeckInfo& deck_info) {
  const auto& user = gameMgr().user_info();
  const proto::JobInfo job =
      user ? elementOr(user->jobs, toInt(deck_info.job_type)) : proto::JobInfo{};
  // The job's values follow the order hp, attack, intelligence, mind, which cnvDeckInfo2UserData
  // unpacks by position. Without a user a default JobInfo is added instead.
  return sum(_GetDeckParam(deck_info), {job.hp, job.atkp, job.intp, job.mndp});
}

namespace {

// The normal skills of the main cards.
template <class Count>
void eachNormalSkill(const proto::DeckInfo& deck_info, Count count) {
  const auto& skills = *SkillDataContainer::Instance();
  for (const auto& card : mainCards(deck_info)) {
    // A card without a master row or without a normal skill is passed over, so the counts can add
    // up to less than the number of cards.
    const auto row = rowOf(card);
    if (!row) continue;
    if (const auto skill = skills.getSkillCsvData(CardUtility::GetNormalSkillID(*row)))
      count(*skill);
  }
}

int32_t rankPoint(const SkillDataContainer& skill_table, int32_t skill_id) {
  const auto skill = skill_table.getPlayerSkillCsvData(skill_id);
  return skill ? toInt(skill->rank_point) : 0;
}

}  // namespace

std::array<int32_t, Const::ATTR_BASE_MAX> DeckUtility::getAttrNums(
    const Ptr<proto::DeckInfo>& deck_info) {
  std::array<int32_t, Const::ATTR_BASE_MAX> counts{};
  if (!deck_info) return counts;
  eachNormalSkill(*deck_info, [&](const SkillCsvData& skill) {
    // One bit per base attribute: bits 0b101 add one to counts[0] and one to counts[2], so a
    // single card can raise two counts.
    const int32_t bits = CardUtility::toAttrBit(skill.attr);
    for (int32_t i = 0; i < CardUtility::BASE_ATTR_NUM; ++i) counts[i] += (bits >> i) & 1;
  });
  return counts;
}

std::array<int32_t, toInt(SKILL_KIND::sizeof_SKILL_KIND)> DeckUtility::getSkillKindNums(
    const Ptr<proto::DeckInfo>& deck_info) {
  std::array<int32_t, toInt(SKILL_KIND::sizeof_SKILL_KIND)> counts{};
  if (!deck_info) return counts;
  eachNormalSkill(*deck_info, [&](const SkillCsvData& skill) {
    // The kind comes from table data and is used as an index, so a value outside the array is left
    // out instead of writing past its end.
    if (toInt(skill.kind) >= 0 && toInt(skill.kind) < std::ssize(counts))
      ++counts[toInt(skill.kind)];
  });
  return counts;
}

DECK_RANK DeckUtility::CalcDeckRank(const proto::DeckInfo& deck_info,
                                    const proto::JobInfo& job_info,
                                    const CardDataContainer& card_table,
                                    const SkillDataContainer& skill_table,
                                    const DravelStatusRankContainer& status_rank_table,
                                    const SkillRankContainer& skill_rank_table) {
  return CalcDeckRank(deck_info.dravel_type, job_info, mainCards(deck_info),
                      deck_info.leader_card_idx, card_table, skill_table, status_rank_table,
                      skill_rank_table);
}

DECK_RANK DeckUtility::CalcDeckRank(DRAVEL_TYPE dravel_type, const proto::JobInfo& job_info,
                                    const CardInfos& card_infos, int32_t leader_idx,
                                    const CardDataContainer& card_table,
                                    const SkillDataContainer& skill_table,
                                    const DravelStatusRankContainer& status_rank_table,
                                    const SkillRankContainer& skill_rank_table) {
  const DECK_RANK status =
      status_rank_table.GetStatusRank(CalcDravelStatusEvaluation(job_info, card_infos, leader_idx));
  const DECK_RANK skill = skill_rank_table.GetSkillRank(
      CalcCardSkillTotalEvaluation(dravel_type, card_infos, card_table, skill_table));
  // Relies on DECK_RANK running from low to high, as kRankNames lists it: status AA with skill C+
  // gives C+, so neither side can make up for the other.
  return std::min(status, skill);
}

int32_t DeckUtility::CalcDravelStatusEvaluation(const proto::JobInfo& job_info,
                                                const CardInfos& card_infos,
                                                int32_t /*leader_idx*/) {
  int32_t hp = job_info.hp, atk = job_info.atkp, intp = job_info.intp, mnd = job_info.mndp;
  for (const auto& card : card_infos) {
    if (!card) continue;
    hp += card->hp;
    atk += card->atkp;
    intp += card->intp;
    mnd += card->mndp;
  }
  // hp is divided after summing, so only one remainder is lost: a job with 100 and cards with 50
  // and 55 give 205 / 6 = 34, while dividing each first would give 16 + 8 + 9 = 33.
  return mnd + intp + atk + hp / 6;
}

int32_t DeckUtility::CalcCardSkillTotalEvaluation(DRAVEL_TYPE dravel_type,
                                                  const CardInfos& card_infos,
                                                  const CardDataContainer& card_table,
                                                  const SkillDataContainer& skill_table) {
  int32_t total = 0;
  for (const auto& card : card_infos)
    total += CalcCardSkillEvaluation(dravel_type, card, card_table, skill_table);
  return total;
}

int32_t DeckUtility::CalcCardSkillEvaluation(DRAVEL_TYPE dravel_type,
                                             const Ptr<proto::CardInfo>& card_info,
                                             const CardDataContainer& card_table,
                                             const SkillDataContainer& skill_table) {
  if (!card_info) return 0;
  const auto row = card_table.find(card_info->cardid);
  if (!row) return 0;
  const bool is_match = dravel_type == CardUtility::GetDravelType(*row, skill_table);
  // A card of the deck's commander type is judged by its bonus skill, another by its normal one.
  // With 30 rank points and level 50 the latter gives 80, the former DravelTypeMatchBonus + 80.
  const int32_t skill_id =
      is_match ? CardUtility::GetBonusSkillID(*row) : CardUtility::GetNormalSkillID(*row);
  const auto skill = skill_table.getPlayerSkillCsvData(skill_id);
  // Without a skill row the level and the bonus are dropped as well, so the card adds nothing.
  if (!skill) return 0;
  return (is_match ? DravelTypeMatchBonus : 0) + toInt(skill->rank_point) + card_info->lv;
}

// Same weights as CalcDravelStatusEvaluation, but the remainder of hp is cut off per card, so
// adding these up can fall short of the value for the cards together.
int32_t DeckUtility::CalcCardParameterEvaluation(const proto::CardInfo& card_info) {
  return card_info.atkp + card_info.intp + card_info.mndp + card_info.hp / 6;
}

int32_t DeckUtility::CalcSphereSkillEvaluation(const Ptr<const SphrCsvData>& sphr_csv,
                                               const SkillDataContainer& skill_table) {
  return sphr_csv ? rankPoint(skill_table, sphr_csv->skill_id) : 0;
}

int32_t DeckUtility::CalcCardSupportSkillEvaluation(const Ptr<proto::CardInfo>& card_info,
                                                    const CardDataContainer& card_table,
                                                    const SkillDataContainer& skill_table) {
  if (!card_info) return 0;
  const auto row = card_table.find(card_info->cardid);
  if (CardUtility::getActiveSupportSkill(BATTLE5_MEMBER_TYPE::USER1, row, card_info->love) != 1)
    return 0;
  return rankPoint(skill_table, CardUtility::GetSupportSkillIDForLove(*row, card_info->love));
}

namespace {

// Indexed by DECK_RANK, so the names must stay in the order of the enum; more names than ranks
// would not compile.
constexpr std::array<std::string_view, toInt(DECK_RANK::sizeof_DECK_RANK)> kRankNames = {
    "F", "F+", "E", "E+", "D", "D+", "C", "C+", "B", "B+", "A", "AA", "S", "SS"};

}  // namespace

std::string_view DeckUtility::rankName(DECK_RANK rank) {
  // The cast turns a negative rank into a huge index, so the one comparison below catches both
  // ends: -1 and 14 both give an empty name.
  const auto at = static_cast<size_t>(toInt(rank));
  return at < kRankNames.size() ? kRankNames[at] : std::string_view();
}

std::span<const std::string_view> DeckUtility::rankNames() { return kRankNames; }
