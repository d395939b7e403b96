/*
 * Works out the parameters of cards and summons, and the strength of skill roles, in whole numbers
 * that are cut toward zero at each division. Growth by level and by love runs through earned,
 * which limits progress to its goal and leaves the arithmetic to scaled. Since each share is cut
 * before the shares are added, merging the divisions would change results.
 */
#include "sandbox/rules/formulas.h"

namespace rules {

using namespace battle;

namespace {

constexpr int32_t kPercent = 100;
constexpr int32_t kLeaderPercent = 150;
// The fame at which the bonus table's values are reached.
constexpr int32_t kFameUnit = 100;

// A role's first parameters.
constexpr size_t kValue = 0;
constexpr size_t kGrowth = 1;
constexpr int32_t kLevelsPerGrowth = 10;

// The product is taken in 64 bits and only the quotient is clamped to 32. The denominator must not
// be 0.
int32_t scaled(int64_t value, int64_t numerator, int64_t denominator) {
  return std::clamp<int64_t>(value * numerator / denominator, INT32_MIN, INT32_MAX);
}

// The part of `value` that is earned on the way from 0 to `goal`.
int32_t earned(int32_t value, int32_t progress, int32_t goal) {
  // A goal below 1 is caught first, as it would break both the clamp and the division.
  return goal < 1 ? 0 : scaled(value, std::clamp(progress, 0, goal), goal);
}

// Level 1 gives first and lv_max gives limit. From 100 to 200 with lv_max 9, level 5 gives 100 +
// 100 * 4 / 8 = 150.
int32_t grown(int32_t first, int32_t limit, int32_t lv, int32_t lv_max) {
  return first + earned(limit - first, lv - 1, lv_max - 1);
}

}  // namespace

CardParamCalcResultData cardParams(int32_t lv, int32_t love, const CardParamBaseData& base,
                                   int32_t fame, const CardParamBonusData& fame_bonus) {
  const auto param = [&](int32_t first, int32_t limit, int32_t for_love, int32_t for_fame) {
    // Love stops counting at love_max, but fame has no upper limit: a bonus of 30 gives 15 at fame
    // 50 and 60 at fame 200.
    return grown(first, limit, lv, base.lv_max) + earned(for_love, love, base.love_max) +
           scaled(for_fame, std::max(fame, 0), kFameUnit);
  };
  return {
      .hp = param(base.hp, base.hp_limit, base.hp_love_max_bonus, fame_bonus.hp_value),
      .atkp = param(base.atkp, base.atkp_limit, base.atkp_love_max_bonus, fame_bonus.atkp_value),
      .intp = param(base.intp, base.intp_limit, base.intp_love_max_bonus, fame_bonus.intp_value),
      .mndp = param(base.mndp, base.mndp_limit, base.mndp_love_max_bonus, fame_bonus.mndp_value)};
}

SummonsParamCalcResultData summonsParams(int32_t lv, const SummonsParamBaseData& base) {
  const auto param = [&](int32_t first, int32_t limit) {
    return grown(first, limit, lv, base.lv_max);
  };
  return {.hp = param(base.hp, base.hp_limit),
          .atkp = param(base.atkp, base.atkp_limit),
          .intp = param(base.intp, base.intp_limit),
          .mndp = param(base.mndp, base.mndp_limit),
          .defp = param(base.defp, base.defp_limit),
          .mdefp = param(base.mdefp, base.mdefp_limit)};
}

int32_t leaderParam(int32_t value) { return scaled(value, kLeaderPercent, kPercent); }

CardParamCalcResultData supportParams(const CardParamCalcResultData& base,
                                      const CardParamBonusData& percent, int32_t love_rate) {
  // Half of the share is given, and love earns the other half.
  const auto param = [&](int32_t value, int32_t share) {
    // For a value of 1000 and a share of 20 percent, 200 is at stake: love rate 0 gives 100, 50
    // gives 150, and 100 or more gives 200.
    return earned(scaled(value, share, kPercent), kPercent + std::max(love_rate, 0), 2 * kPercent);
  };
  return {.hp = param(base.hp, percent.hp_value),
          .atkp = param(base.atkp, percent.atkp_value),
          .intp = param(base.intp, percent.intp_value),
          .mndp = param(base.mndp, percent.mndp_value)};
}

int32_t supportSkillIndex(const SupportSkillLvupPartitionData& levels, int32_t love_rate) {
  if (love_rate < levels.lv_one_need_love_rate) return 0;
  if (love_rate < levels.lv_two_need_love_rate) return 1;
  return love_rate < levels.lv_three_need_love_rate ? 2 : 3;
}

int32_t roleValue(const SkillRoleData& role, int32_t lv) {
  // A growth of 15 at level 5 adds 15 * 4 / 10 = 6.
  return role.role_param[kValue] +
         scaled(role.role_param[kGrowth], std::max(lv, 1) - 1, kLevelsPerGrowth);
}

std::string skillParameterText(const SkillData& skill) {
  std::string text;
  size_t used = 0;
  for (const SkillExtendData& extend : skill.skill_base.extend) {
    for (const SkillRoleData& role : extend.role) {
      auto params = role.role_param;
      params[kValue] = roleValue(role, skill.lv);
      // The text has no signs.
      for (const int32_t param : params) text += std::to_string(std::max(param, 0)) + ',';
      // Marks the end of the last real role, without its comma. NULL_ roles before it keep their
      // places in the text; those after it are cut off.
      if (role.role != SKILL_ROLE::NULL_) used = text.size() - 1;
    }
    if (extend.roleid == 0) break;
  }
  return text.substr(0, used);
}

}  // namespace rules
