// The C functions of the rules library. Those that only a battle calls are not here: the client
// looks each one up at its first call.

#include "battle/rules/entry_points.h"
#include "sandbox/rules/arbiter.h"
#include "sandbox/rules/formulas.h"

namespace battle {

namespace {

std::optional<rules::Arbiter> arbiter;
std::string result_text;

// A set-up call has nothing to report, unless it is refused: that is the command ERR.
ResultText setUpResult(bool accepted) { return accepted ? "" : "0\n"; }

}  // namespace

extern "C" {

// Declared from the client's own list, so a definition that differs from it does not compile.
#define BATTLE5_EXPORT(Result, wrapper, function, ...) \
  [[gnu::visibility("default")]] Result function(__VA_ARGS__);
BATTLE5_ENTRY_POINTS(BATTLE5_EXPORT)

// Texts grow as they need, so the sizes of the buffers do not matter.
void battle5_api_init(int32_t, int32_t, BATTLE5_MODE mode) { arbiter.emplace(mode); }

void battle5_api_final() { arbiter.reset(); }

ResultText battle5_api_user_set(BATTLE5_MEMBER_TYPE member, const UserSetData& data) {
  return setUpResult(arbiter && arbiter->setUser(member, data));
}

ResultText battle5_api_user_card_set(BATTLE5_MEMBER_TYPE member, BATTLE5_CARD_TYPE slot,
                                     const CardData& card) {
  return setUpResult(arbiter && arbiter->setCard(member, slot, card));
}

ResultText battle5_api_get_skill_info_param(const SkillData& skill) {
  result_text = rules::skillParameterText(skill);
  return result_text.c_str();
}

int32_t battle5_api_get_skill_extend_index(BATTLE5_MEMBER_TYPE member, const SkillData& skill) {
  return arbiter ? arbiter->extendIndex(member, skill) : -1;
}

int32_t battle5_api_support_skill_index_get(const SupportSkillLvupPartitionData& levels,
                                            int32_t love_rate) {
  return rules::supportSkillIndex(levels, love_rate);
}

void battle5_api_card_param_calc(int32_t lv, int32_t love, const CardParamBaseData& base,
                                 int32_t fame, const CardParamBonusData& bonus,
                                 CardParamCalcResultData& result) {
  result = rules::cardParams(lv, love, base, fame, bonus);
}

int32_t battle5_api_leader_card_param_calc(int32_t value) { return rules::leaderParam(value); }

void battle5_api_support_card_param_calc(const CardParamCalcResultData& base,
                                         const CardParamBonusData& bonus, int32_t love_rate,
                                         CardParamCalcResultData& result) {
  result = rules::supportParams(base, bonus, love_rate);
}

void battle5_api_summons_param_calc(int32_t lv, const SummonsParamBaseData& base,
                                    SummonsParamCalcResultData& result) {
  result = rules::summonsParams(lv, base);
}

}  // extern "C"

}  // namespace battle
