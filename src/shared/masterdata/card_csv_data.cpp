/*
 * Derives answers from a card's fixed data without changing it. Attribute, kind and commander type
 * are not stored with the card but come from the rows of its skills, and the overloads without a
 * table pass on the shared one. Spoken lines and voices are chosen by skill kind through slotFor,
 * and the last two methods convert affection to a percentage and back.
 */
#include "shared/masterdata/card_csv_data.h"

#include "shared/masterdata/skill_table.h"
#include "shared/text/str_table.h"

namespace {

constexpr int32_t kRoundTableGroup = 20020001;
constexpr float kFullPercent = 100;

// A card has one line for its offensive skills and another for its helpful ones.
template <class Slot>
std::optional<Slot> slotFor(SKILL_KIND kind, Slot offensive, Slot helpful) {
  // A kind outside both lists has no slot, which the callers turn into an empty text or voice 0.
  // Being a template, the split is the same for comments and voices.
  switch (kind) {
    case SKILL_KIND::ATTACK:
    case SKILL_KIND::SORCERY:
    case SKILL_KIND::JAMMING:
    case SKILL_KIND::SPECIAL: return offensive;
    case SKILL_KIND::RECOVERY:
    case SKILL_KIND::SUPPORT:
    case SKILL_KIND::DEFENSE: return helpful;
    default: return std::nullopt;
  }
}

}  // namespace

bool CardCsvData::PROFILE::isValidGroupID(int32_t idx) const {
  return idx >= 0 && idx < std::ssize(group_ids) && group_ids[idx] != kNoGroup;
}

std::vector<int32_t> CardCsvData::PROFILE::GetValidGroupIDs() const {
  std::vector<int32_t> ids;
  // Closes the gaps and keeps the order: 7, -1, 9 becomes 7, 9. Positions in the result are
  // therefore not the indexes that isValidGroupID takes.
  std::ranges::remove_copy(group_ids, std::back_inserter(ids), kNoGroup);
  return ids;
}

int32_t CardCsvData::PROFILE::GetValidGroupIDCount() const {
  return std::ssize(group_ids) - std::ranges::count(group_ids, kNoGroup);
}

void CardCsvData::EachValidSupportSkillID(const std::function<void(int32_t)>& action) const {
  for (const int32_t skill : skill_id.support_skillids) {
    // An empty slot is skipped and does not end the loop, so a skill behind a gap is still passed
    // on.
    if (skill != 0) action(skill);
  }
}

bool CardCsvData::IsExistBonusSkill() const {
  const int32_t skill = GetBonusSkillID();
  return skill != 0 && SkillDataContainer::Instance()->getPlayerSkillCsvData(skill) != nullptr;
}

ATTR CardCsvData::GetAttr(bool is_support) const {
  return GetAttr(*SkillDataContainer::Instance(), is_support);
}

ATTR CardCsvData::GetAttr(const SkillDataContainer& skill_table, bool is_support) const {
  Ptr<const SkillCsvData> skill =
      is_support ? skill_table.getPlayerSkillCsvData(GetSupportSkillID(1)) : nullptr;
  // Also the fallback for a support card whose second support skill has no row.
  if (!skill) skill = skill_table.getPlayerSkillCsvData(GetNormalSkillID());
  return skill ? skill->attr : ATTR::NULL_;
}

SKILL_KIND CardCsvData::GetSkillKind() const {
  return GetSkillKind(*SkillDataContainer::Instance());
}

SKILL_KIND CardCsvData::GetSkillKind(const SkillDataContainer& skill_table) const {
  const auto skill = skill_table.getPlayerSkillCsvData(GetNormalSkillID());
  return skill ? skill->kind : SKILL_KIND::NULL_;
}

DRAVEL_TYPE CardCsvData::GetDravelType() const {
  return GetDravelType(*SkillDataContainer::Instance());
}

DRAVEL_TYPE CardCsvData::GetDravelType(const SkillDataContainer& skill_table) const {
  // isArousal compares with this result, so a card without a bonus skill matches NULL_.
  if (GetBonusSkillID() == 0) return DRAVEL_TYPE::NULL_;
  const auto skill = skill_table.getPlayerSkillCsvData(GetBonusSkillID());
  return skill ? skill->GetDravelType() : DRAVEL_TYPE::NULL_;
}

bool CardCsvData::isRoundTable() const {
  return std::ranges::count(profile.group_ids, kRoundTableGroup) > 0;
}

int32_t CardCsvData::GetSortRarityPlusPriority() const {
  // IsPremiumRarity takes 0 as not premium, so a new RARITYPLUS value needs a case here to count
  // as premium.
  switch (static_cast<RARITYPLUS>(rarity_plus)) {
    case RARITYPLUS::WHITE: return 1;
    case RARITYPLUS::PURPLE: return 2;
    case RARITYPLUS::RED: return 3;
    case RARITYPLUS::GREEN: return 4;
    default: return 0;
  }
}

std::string CardCsvData::GetComment(COMMENT_TYPE type) const {
  return StrTable::convTag(comments.at(toInt(type)));
}

std::string CardCsvData::GetSkillInvokeComment(SKILL_KIND kind) const {
  const auto slot = slotFor(kind, COMMENT_TYPE::SKILL_INVOKE1, COMMENT_TYPE::SKILL_INVOKE2);
  return slot ? GetComment(*slot) : "";
}

int32_t CardCsvData::GetSkillInvokeVoiceID(SKILL_KIND kind) const {
  const auto slot = slotFor(kind, VOICE_TYPE::SKILL_INVOKE1, VOICE_TYPE::SKILL_INVOKE2);
  return slot ? GetVoiceID(*slot) : 0;
}

int32_t CardCsvData::GetSummonsSkillInvokeVoiceID(SKILL_KIND kind) const {
  const auto slot =
      slotFor(kind, VOICE_TYPE::SUMMON_SKILL_INVOKE1, VOICE_TYPE::SUMMON_SKILL_INVOKE2);
  return slot ? GetVoiceID(*slot) : 0;
}

float CardCsvData::getLovePer(int32_t love) const {
  // Keeps the division below from dividing by zero; a card that can gain no affection counts as
  // full.
  if (love_max < 1) return kFullPercent;
  return clampTo(love * kFullPercent / love_max, 0, kFullPercent);
}

int32_t CardCsvData::getLove(float love_per) const {
  // Full affection is returned directly, so float rounding cannot leave it one short. Below that
  // the fraction is cut off: 55 percent of 30 is 16.5 and gives 16, which getLovePer turns into
  // about 53.3.
  if (love_per >= kFullPercent) return love_max;
  return truncateToInt(clampTo(love_per * love_max * 0.01f, 0, love_max));
}
