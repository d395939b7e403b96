#pragma once

#include "rules/records.h"

// The rules that depend on nothing but their arguments. See docs/rules.md.
namespace rules {

battle::CardParamCalcResultData cardParams(int32_t lv, int32_t love,
                                           const battle::CardParamBaseData& base, int32_t fame,
                                           const battle::CardParamBonusData& fame_bonus);
battle::SummonsParamCalcResultData summonsParams(int32_t lv,
                                                 const battle::SummonsParamBaseData& base);

// What a card passes on to its deck as the leader, and from a support slot.
int32_t leaderParam(int32_t value);
battle::CardParamCalcResultData supportParams(const battle::CardParamCalcResultData& base,
                                              const battle::CardParamBonusData& percent,
                                              int32_t love_rate);

// How many of the three levels the love rate has reached.
int32_t supportSkillIndex(const battle::SupportSkillLvupPartitionData& levels, int32_t love_rate);

// The strength of a role at a skill level.
int32_t roleValue(const battle::SkillRoleData& role, int32_t lv);
// The numbers for a skill's explanation; empty for a skill without roles.
std::string skillParameterText(const battle::SkillData& skill);

}  // namespace rules
