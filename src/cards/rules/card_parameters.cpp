/*
 * Works out the four values of a card, and the level, love, support skill, summon and attribute
 * facts around them. GetCardParam has two paths: an owned record supplies its stored values, while
 * a table row has them taken or computed from the master data; adjustedFor then adapts them for a
 * leader or a support. Params are told apart by position alone, so the order set by cardParams and
 * summonParams has to match what adjustedFor unpacks.
 */
#include "app/session/game_mgr.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "rules/card_rules.h"
#include "rules/tables/support_tables.h"
#include "shared/masterdata/item_table.h"
#include "shared/masterdata/skill_table.h"
#include "shared/types/element_or.h"

namespace CardUtility {
namespace {

using enum GET_CARD_PARAM_TYPE;

// A double attribute's value is this times its first plus its second.
constexpr int32_t kAttrRadix = 100;

using Rules = battle::CardRules;

template <class Values>
Params cardParams(const Values& values) {
  return {values.hp, values.atkp, values.intp, values.mndp};
}

// The second place holds the greater of attack and intelligence, and damageTypeOf tells which it
// was: atkp 300 and intp 450 give 450 and INT. A tie goes to INT.
template <class Values>
Params summonParams(const Values& values) {
  return {values.hp, std::max(values.atkp, values.intp), values.defp, values.mdefp};
}

template <class Values>
SUMMON_DAMAGE_TYPE damageTypeOf(const Values& values) {
  return values.intp >= values.atkp ? SUMMON_DAMAGE_TYPE::INT : SUMMON_DAMAGE_TYPE::ATK;
}

Ptr<const SummonsCsvData> summonOf(const CardRow& row) {
  if (!row || !row->isExistSummon()) return nullptr;
  return SummonsDataContainer::Instance()->getSummonsCsvData(row->skill_id.summon_id);
}

// A record without values of the kind asked for falls back to its ordinary card values, not to
// zeros.
Params ownedParams(const proto::CardInfo& card, GET_CARD_PARAM_TYPE kind) {
  if (kind == SUMMONS && !card.summons_param.empty()) return summonParams(card.summons_param[0]);
  if (kind == ALCHEMIST && !card.alchemist_param.empty())
    return cardParams(card.alchemist_param[0]);
  return cardParams(card);
}

Params initialParams(const CardRow& row, GET_CARD_PARAM_TYPE kind) {
  if (kind == SUMMONS) {
    const auto summon = summonOf(row);
    return summon ? summonParams(summon->param_init) : Params{};
  }
  return cardParams(kind == ALCHEMIST ? row->alchemist_param_init : row->param_init);
}

Params grownParams(const CardRow& row, int32_t lv, int32_t love, int32_t fame,
                   GET_CARD_PARAM_TYPE kind) {
  if (kind == SUMMONS) {
    battle::SummonsParamCalcResultData summon;
    Rules::CardSummonsParamCalc(row, lv, summon);
    return summonParams(summon);
  }
  battle::CardParamCalcResultData card;
  if (kind == ALCHEMIST) {
    Rules::AlchemistCardParamCalc(row, lv, love, fame, card);
  } else {
    Rules::CardParamCalc(row, lv, love, fame, card);
  }
  return cardParams(card);
}

// Leader use changes each value alone and needs no row. Support use needs the row for its love
// rate, and without one gives empty Params instead of the unadjusted values.
Params adjustedFor(Use use, Params params, const CardRow& row, int32_t love) {
  if (use == Use::Leader) {
    for (int32_t& value : params) value = Rules::LeaderCardParamCalc(value);
  } else if (use == Use::Support) {
    if (!row) return {};
    const auto [hp, atkp, intp, mndp] = params;
    battle::CardParamCalcResultData support;
    Rules::SupportCardParamCalc(row, {hp, atkp, intp, mndp}, truncateToInt(row->getLovePer(love)),
                                support);
    return cardParams(support);
  }
  return params;
}

}  // namespace

// The steps in the table are per level, not running totals. With steps 100, 200, 300 and a total
// of 250, the first leaves 150, which is short of 200, so the level is 2. A missing row gives 1
// whatever max_lv is.
int32_t GetLevelFromTotalExp(int32_t exp_table_id, int32_t total_exp, int32_t max_lv,
                             bool is_sphere, bool is_buddy) {
  const auto row = is_sphere  ? SphrExpDataContainer::Instance()->find(exp_table_id)
                   : is_buddy ? BuddyExpDataContainer::Instance()->find(exp_table_id)
                              : CardExpDataContainer::Instance()->find(exp_table_id);
  if (!row) return 1;
  int32_t level = 1;
  for (const int32_t step : row->exp_table) {
    // A 0 ends the table; taken as a step it would cost nothing and still raise the level.
    if (step == 0 || total_exp < step) break;
    total_exp -= step;
    ++level;
  }
  return std::min(level, max_lv);
}

Params GetCardParam(const Card& card_info, Use type, GET_CARD_PARAM_TYPE param_type) {
  if (!card_info) return {};
  const Params params = ownedParams(*card_info, param_type);
  return type == Use::Plain ? params : adjustedFor(type, params, rowOf(card_info), card_info->love);
}

Params GetCardParam(const CardRow& card_csvdata, int32_t card_lv, int32_t love, int32_t fame,
                    Use type, GET_CARD_PARAM_TYPE param_type) {
  if (!card_csvdata) return {};
  // While the flag is on, level, love and fame do not change the base values, yet love still
  // counts in the support adjustment below.
  const Params params =
      Global::bit_and_long(gameMgr().cl_behavior_flag, toInt(CL_BEHAVIOR::EVOLUTION_UI_CHANGE))
          ? initialParams(card_csvdata, param_type)
          : grownParams(card_csvdata, card_lv, love, fame, param_type);
  return adjustedFor(type, params, card_csvdata, love);
}

SUMMON_DAMAGE_TYPE GetSummonParamDamageType(const Card& card_info) {
  if (!card_info || card_info->summons_param.empty()) return SUMMON_DAMAGE_TYPE::ATK;
  return damageTypeOf(card_info->summons_param[0]);
}

SUMMON_DAMAGE_TYPE GetSummonParamDamageType(const CardRow& card_csv) {
  const auto summon = summonOf(card_csv);
  // Judged by the initial values, so the card's level has no influence.
  return summon ? damageTypeOf(summon->param_init) : SUMMON_DAMAGE_TYPE::ATK;
}

bool CheckSummonsCardCnt(const CardInfos& list) {
  const auto hasSummon = [](const Card& card) {
    const CardRow row = rowOf(card);
    return row && row->isExistSummon();
  };
  // Cards without a row are not counted, and a list exactly at the maximum passes.
  return std::ranges::count_if(list, hasSummon) <= Const::DECK_SUMMONS_CARD_MAX;
}

// Null and items of another kind add 0. The product is not limited to what a card can still gain.
int32_t calcAddLove(const Ptr<const ItemCsvData>& item_data, int32_t num) {
  return item_data && item_data->IsLoveUpItem() ? num * item_data->value : 0;
}

int32_t calcAddLove(int32_t itemid, int32_t num) {
  return calcAddLove(ItemDataContainer::Instance()->getItemCsvData(itemid), num);
}

int32_t GetSupportSkillID(const CardCsvData& card_data, int32_t skill_idx) {
  return elementOr(card_data.skill_id.support_skillids, skill_idx);
}

int32_t GetSupportSkillIDForLove(const CardCsvData& card_data, int32_t love) {
  // The fraction is dropped first, so a rate of 99.9 is looked up as 99.
  return GetSupportSkillIDForLoveRate(card_data, truncateToInt(card_data.getLovePer(love)));
}

int32_t GetSupportSkillIDForLoveRate(const CardCsvData& card_data, int32_t love_rate) {
  return GetSupportSkillID(card_data, Rules::SupportSkillIndexGet(love_rate));
}

// Gives 1 when the skill has a role for this member type, 0 when it has none, and -1 when a lookup
// fails. Compare with 1, since -1 also counts as true in a condition.
int32_t getActiveSupportSkill(BATTLE5_MEMBER_TYPE member_type, const CardRow& card_data,
                              int32_t love) {
  constexpr int32_t kUnknown = -1;
  const Ref<SkillDataContainer> skills = SkillDataContainer::Instance();
  const int32_t skillid = card_data ? GetSupportSkillIDForLove(*card_data, love) : 0;
  const auto skill = skillid != 0 ? skills->getPlayerSkillCsvData(skillid) : nullptr;
  if (!skill) return kUnknown;
  const auto extend = elementOr(skill->extends, Rules::GetSkillExtendIndex(member_type, skill));
  const auto row = extend ? skills->getPlayerSkillRoleCsvData(extend->roleid) : nullptr;
  if (!row) return kUnknown;
  return std::ranges::any_of(row->roles, [](const auto& slot) {
    return slot && slot->role != SKILL_ROLE::NULL_ && slot->role != SKILL_ROLE::NONE;
  });
}

Ptr<const SkillCsvData> GetSummonUseSkillCsvData(const CardRow& card_data) {
  const auto summon = summonOf(card_data);
  return summon ? SkillDataContainer::Instance()->getSkillCsvData(summon->use_skill_id) : nullptr;
}

Ptr<const SkillCsvData> GetSummonUseSkillCsvDataFromCardID(int32_t cardid) {
  return GetSummonUseSkillCsvData(cardRow(cardid));
}

DRAVEL_TYPE GetDravelType(const CardCsvData& card_data) { return card_data.GetDravelType(); }

DRAVEL_TYPE GetDravelType(const CardCsvData& card_data, const SkillDataContainer& skill_container) {
  return card_data.GetDravelType(skill_container);
}

// A double attribute sets two bits: a named value 102 splits into 1 and 2 and gives 1 | 2 = 3,
// while a single 3 gives 0 | 4 = 4. The range test keeps the empty half from shifting by -1.
int32_t toAttrBit(ATTR attr) {
  if (enumName(attr).empty()) return 0;
  const auto bitOf = [](int32_t base) {
    return base >= 1 && base <= BASE_ATTR_NUM ? 1 << (base - 1) : 0;
  };
  return bitOf(toInt(attr) / kAttrRadix) | bitOf(toInt(attr) % kAttrRadix);
}

// The relation has a direction: FIRE gives ICE but ICE gives WIND, so it cannot be read backwards.
// LIGHT and DARK point at each other. Anything not listed gives NULL_.
ATTR getWeaknessAttr(ATTR attr) {
  using enum ATTR;
  switch (attr) {
    case FIRE: return ICE;
    case ICE: return WIND;
    case WIND: return FIRE;
    case LIGHT: return DARK;
    case DARK: return LIGHT;
    case FIRE_ICE: return ICE_WIND;
    case FIRE_WIND: return FIRE_ICE;
    case FIRE_LIGHT: return ICE_DARK;
    case FIRE_DARK: return ICE_LIGHT;
    case ICE_WIND: return FIRE_WIND;
    case ICE_LIGHT: return ICE_DARK;
    case ICE_DARK: return WIND_LIGHT;
    case WIND_LIGHT: return WIND_DARK;
    case WIND_DARK: return WIND_LIGHT;
    case LIGHT_DARK: return LIGHT_DARK;
    default: return NULL_;
  }
}

}  // namespace CardUtility
