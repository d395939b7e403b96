/*
 * Lays out the plain structs that pass between the game and the rules library. Small records nest
 * in larger ones: roles and conditions make up a skill, and skills go into cards, sphrs, buddies
 * and enemy skills. Because the memory itself is the format, the order, width and count of members
 * are all part of the contract. The assertions at the end check size, alignment and the absence of
 * gaps for each record, so a changed array length shows up there, but two members of equal width
 * that change places mostly do not.
 */
#pragma once

#include <cstddef>
#include <utility>

#include "engine/core/fields.h"
#include "rules/rules_enums.h"
#include "rules/tables/ai_enums.h"
#include "shared/global/const.h"

// What the rules library reads and writes, byte for byte, so records are passed as they are. A new
// one is all zero; the `padding` members see to it that the gaps are too.
namespace battle {

// A flag or a narrow enumeration in the 32 bits that the library has for it.
template <class T>
class Wide {
 public:
  // Both conversions are implicit, so a Wide member is assigned and read like a plain T. Written
  // as a bare bool, is_ignore_self would take one byte and leave three of gap before attr_bit.
  constexpr Wide(T value = {}) : m_value(static_cast<int32_t>(value)) {}
  // For a bool, any value other than 0 reads as true, so a 2 from the library is a set flag.
  constexpr operator T() const { return static_cast<T>(m_value); }

 private:
  int32_t m_value;
};

using OrderParams = std::array<int64_t, Const::SKILL_EXTEND_ORDER_PARAM_MAX>;

// Skills.

struct SkillRoleData {
  struct SkillTargetRule {
    Wide<bool> is_ignore_self;
    // The bits for ATTR values 1 and 3 together give 2 + 8 = 10.
    int32_t attr_bit{};  // bit n for the ATTR of value n
  };

  SKILL_ROLE role{};
  SKILL_ROLE_TARGET role_target{};
  SkillTargetRule target_rule;
  std::array<int32_t, Const::SKILL_ROLE_PARAM_MAX> role_param{};
  int32_t deck_combo_rate_per_card{};
  int32_t hate_limit{};
  int32_t pvp_rate{};
  int32_t is_role_value_up_use{};
};

// The roles that a skill has while two conditions hold.
struct SkillExtendData {
  struct SkillExtendOrderData {
    SKILL_EXTEND_EXEC_ORDER order{};
    // Fills bytes 4 to 7, so that the 64-bit parameters start at byte 8. Without it the compiler
    // would leave the same four bytes as a hidden gap, and kLaidOut would fail although the size
    // stayed 48.
    int32_t padding{};
    OrderParams order_param{};
  };

  std::array<SkillExtendOrderData, Const::SKILL_EXTEND_ORDER_MAX> extend_order{};
  int32_t priority{};
  int32_t skill_value_role_no{};
  int32_t roleid{};
  std::array<SkillRoleData, Const::SKILL_ROLE_MAX> role{};
  // The three numbers above the roles and this one come to 16 bytes, which keeps the size at 472,
  // a multiple of 8, so that the next element of an array of these starts aligned.
  int32_t padding{};
};

struct SkillData {
  struct SkillBase {
    struct HoldData {
      int32_t turn{};
      SKILL_EXTEND_EXEC_ORDER exec_order{};
      OrderParams order_param{};
    };

    // Which cards of the hand the skill may pick.
    struct CardTargetParamData {
      int32_t target_num{};
      ATTR attr{};
      SKILL_KIND kind{};
      int32_t cost_min{}, cost_max{};
      std::array<int32_t, Const::BATTLE5_CARD_TARGET_PARAM_TAG_MAX> tagid{};
    };

    int32_t skillid{};  // 0: no skill
    SKILL_TYPE type{};
    SKILL_KIND kind{};
    ATTR attr{};
    Wide<JOB_TYPE> job_type;
    Wide<DRAVEL_TYPE> dravel_type;
    SKILL_PHYSICS_TYPE physics_type{};
    int32_t cost{};
    int32_t priority_pve{}, priority_pvp{};
    int32_t hate_rate{};
    SKILL_TARGET target{};
    SKILL_EXEC_TIMING timing{};
    // Thirteen 32-bit values come before this one, 52 bytes, and hold needs a multiple of 8, so
    // this brings it to byte 56.
    int32_t padding{};
    HoldData hold;
    CardTargetParamData card_target_param;
    std::array<SkillExtendData, Const::SKILL_EXTEND_MAX> extend{};
  };

  SkillBase skill_base;
  int32_t lv{};
  int32_t padding{};
};

// Commanders and their decks.

struct UserData {
  int32_t userid{};  // -1 when unknown
  int32_t hp{}, hp_max{};
  int32_t atkp{}, intp{}, mndp{};
  Wide<JOB_TYPE> job_type;
  Wide<DRAVEL_TYPE> dravel_type;
  int32_t cost_initial{};
  int32_t costume_id{};
  std::array<int32_t, Const::AVATAR_PARTS_SERIES_PARTSID_MAX> avatar_parts_id{};
  int32_t hold_max{};
};

struct UserSetData {
  UserData user;
  int32_t seed{};  // 0 when only a deck is checked
};

struct ProfileData {
  SEX sex{};
  int32_t bust{}, waist{}, hip{};
  int32_t height{}, weight{};
  HAND hand{};
  std::array<int32_t, Const::CARD_PROFILE_TAG_MAX> tagid{};
};

struct CardData {
  int32_t cardid{};  // 0: an empty slot
  int32_t hp{};
  int32_t lv{};
  int32_t fame{};
  int32_t love_rate{};
  RARITY rarity{};
  RARITYPLUS rarity_plus{};
  int32_t padding{};
  SkillData normal_skill, bonus_skill;
  ProfileData profile;
  // The profile is 60 bytes and ends at byte 5100. These four bring the card to 5104, so a vector
  // of cards is aligned throughout and has no gap.
  int32_t end_padding{};
};

struct SphrPlayConditionData {
  SPHR_PLAY_CONDITION cond{};
  int32_t param{};
};

struct SphrData {
  int32_t sphrid{};
  int32_t count{};
  SPHR_TYPE type{};
  int32_t padding{};
  SkillData skill, call_skill, support_skill;
  SphrPlayConditionData play_condition;
};

struct SphrSetData {
  std::array<SphrData, Const::DECK_SPHR_MAX> slot{};
};

struct BurstSkillData {
  SkillData skill, call_skill;
  int32_t gauge{};
  int32_t recharge_turn{};
  int32_t required_lv{};
  int32_t padding{};
};

struct BuddyData {
  int32_t buddyid{};
  int32_t lv{};
  BurstSkillData skill1, skill2, skill3;
  SkillData passive_skill;

  // The burst skill of SKILL1 to SKILL3; none for any other slot.
  const BurstSkillData* burstSkill(BATTLE5_BURST_SKILL_SLOT slot) const {
    // The address returned points into this record, so it is good only as long as the BuddyData
    // itself.
    switch (slot) {
      case BATTLE5_BURST_SKILL_SLOT::SKILL1: return &skill1;
      case BATTLE5_BURST_SKILL_SLOT::SKILL2: return &skill2;
      case BATTLE5_BURST_SKILL_SLOT::SKILL3: return &skill3;
      default: return nullptr;
    }
  }
  BurstSkillData* burstSkill(BATTLE5_BURST_SKILL_SLOT slot) {
    // The cast takes away only the const added by as_const: this overload runs on a record that is
    // not const, so the one switch serves both.
    return const_cast<BurstSkillData*>(std::as_const(*this).burstSkill(slot));
  }
  // The burst skill at a place from 0, none outside the three.
  const BurstSkillData* burstSkillAt(int32_t index) const {
    // Relies on SKILL1 to SKILL3 having the values 1 to 3. Place 0 becomes slot 1, the first
    // skill, while 3 becomes slot 4 and -1 becomes slot 0, both of which fall to the default and
    // give null.
    return burstSkill(static_cast<BATTLE5_BURST_SKILL_SLOT>(index + 1));
  }
};

struct SummonsData {
  int32_t summonsid{};
  int32_t hp{}, atkp{}, intp{}, mndp{}, defp{}, mdefp{};
  int32_t lv{};
  SUMMONS_ABILITY ability{};
};

// Enemies.

struct EnemyDropData {
  REWARD_TYPE type{};
  int32_t num{};
  int32_t reward_typeid{};
};

struct EnemyData {
  int32_t enemyid{};
  int32_t tribalid{};
  int64_t hp{}, hp_max{};
  int32_t hp_rate{};
  int32_t padding{};
  int64_t atkp{}, intp{}, mndp{}, def{}, mdef{};
  int32_t damage_down{};
  int16_t attr_rate_fire{}, attr_rate_ice{}, attr_rate_wind{}, attr_rate_light{}, attr_rate_dark{},
      attr_rate_earth{}, attr_rate_thunder{}, attr_rate_water{}, attr_rate_neutral{};
  // Nine 16-bit rates take 18 bytes, from byte 76 to 94; this tenth value brings the next 32-bit
  // member to 96.
  int16_t rate_padding{};
  int32_t attr_fixed_fire{}, attr_fixed_ice{}, attr_fixed_wind{}, attr_fixed_light{},
      attr_fixed_dark{};
  ATTR attr{};
  int32_t turn_action_num{};
  int16_t bad_status_regist_rate_stan{}, bad_status_regist_rate_silence{},
      bad_status_regist_rate_charm{}, bad_status_regist_rate_poison{},
      bad_status_regist_rate_burn{}, bad_status_regist_rate_freeze{},
      bad_status_regist_rate_bleed{}, bad_status_regist_rate_under_mine{},
      bad_status_regist_rate_weakness{}, bad_status_regist_rate_electric{},
      bad_status_regist_rate_card_trap_dot{};
  // The eleven values above and these five make sixteen 16-bit values, 32 bytes, so no filler is
  // needed. One more of either kind would call for a filler beside it.
  int16_t dot_cut_rate_poison{}, dot_cut_rate_burn{}, dot_cut_rate_freeze{}, dot_cut_rate_bleed{},
      dot_cut_rate_electric{};
  int32_t parent_idx{};  // of a part, the place of its enemy, from 1
  int32_t default_awake{};
  int32_t trance_gauge_limit{};
  int32_t over_heat_gauge_limit{}, over_heat_turn{}, over_heat_turn_add_resist_rate{};
  int32_t drop_num{};
  std::array<EnemyDropData, Const::ENEMY_DROP_MAX> drop{};
};

struct EnemySkillData {
  // When the skill may be chosen.
  struct Order {
    ENEMY_AI_ORDER_PARTY party{};
    ENEMY_AI_ORDER_TRANCE_GAUGE trance_gauge{};
    int64_t hp_low{}, hp_high{}, parent_hp_low{}, parent_hp_high{};
    // Turn 3 is at index 3 here, while step 3 of the loop is at index 2 of loop_turn.
    std::array<int16_t, Const::ENEMY_AI_ORDER_TURN_CONDITION_MAX> turn{};            // from turn 0
    std::array<int16_t, Const::ENEMY_AI_ORDER_LOOP_TURN_CONDITION_MAX> loop_turn{};  // from step 1
    // Counts as one more 16-bit value after the two arrays, which bring an odd number of them, so
    // that loop_turn_turn starts on a multiple of 4.
    int16_t turn_padding{};
    int32_t loop_turn_turn{};
    ENEMY_AI_ORDER_TRIGGER trigger{};
    int32_t padding{};
    std::array<int64_t, Const::ENEMY_AI_ORDER_TRIGGER_PARAM_MAX> trigger_param{};
  };

  SkillData skill;
  int32_t priority{};
  ENEMY_AI_TARGET target_type{};
  std::array<int64_t, Const::ENEMY_TARGET_PARAM_MAX> target_param{};
  int32_t consume_action_num{};
  int32_t exec_max{};
  int32_t exec_rate{};
  int32_t is_rate_failed_add_flag{};
  Order order;
};

// What an awakening boss takes over from the battle before.
struct AwakeTakeOverData {
  int32_t is_turn{}, is_cost{}, is_buff{}, is_sphr_count{}, is_deck_trash{}, is_deal{};
};

// One rule of the computer-played commanders.
struct NpcAIData {
  int32_t npc_aiid{};
  ENEMY_TYPE enemy_type{};
  NPC_AI_SITUATION situation{};
  int32_t padding{};
  std::array<int64_t, Const::NPC_AI_SITUATION_PARAM_MAX> situation_param{};
  NPC_AI_SELECT_SKILL select_skill{};
  int32_t priority_mercenary{}, priority_goldwarden{}, priority_thief{}, priority_singer{},
      priority_alchemist{}, priority_null{};
  // Closes the record at 88 bytes instead of 84, because NpcAIListData holds these back to back
  // and the 64-bit parameters of the next rule must be aligned.
  int32_t end_padding{};
};

struct NpcAIListData {
  std::array<NpcAIData, Const::NPC_AI_ADD_MAX> npc_ai{};
};

// Plays.

using PlayedCards = std::array<BATTLE5_CARD_TYPE, Const::BATTLE5_PLAY_CARD_MAX>;
using PlayedTargets = std::array<BATTLE5_MEMBER_TYPE, Const::BATTLE5_PLAY_CARD_MAX>;

// A commander's turn: the cards in the order in which they were decided, then NONE.
struct CardPlayData {
  PlayedCards card_type{};
  PlayedTargets target{};
  BATTLE5_SPHR_SLOT sphr0{};
  BATTLE5_MEMBER_TYPE sphr_target0{};
  // With cards 0 and 2 played as summons the value is 1 + 4 = 5.
  int32_t summons_card_idx_bit{};  // bit i: card i is played as its summons
};

// The cards given to a burst skill.
struct InputCardData {
  PlayedCards card{};
};

struct FieldSkillData {
  int32_t field_skillid{};
  int32_t padding{};
  SkillData skill;
  int32_t exec_turn{}, exec_cycle{};
};

// Gauges.

struct TranceGaugeReactionRateData {
  TRANCE_GAUGE_REACTION_TYPE reaction_type{};
  int32_t normal_cost_rate_one_under{}, normal_cost_rate_two{}, normal_cost_rate_three{},
      normal_cost_rate_four{}, normal_cost_rate_five_over{};
  int32_t trance_cost_rate_one_under{}, trance_cost_rate_two{}, trance_cost_rate_three{},
      trance_cost_rate_four{}, trance_cost_rate_five_over{};
};

struct TranceGaugeSetData {
  TranceGaugeReactionRateData damage, etc_damage, debuff, covering;
};

struct BurstGaugeReactionRateData {
  int32_t cost_rate_one_under{}, cost_rate_two{}, cost_rate_three{}, cost_rate_four{},
      cost_rate_five_over{};
  FIELDS(cost_rate_one_under, cost_rate_two, cost_rate_three, cost_rate_four, cost_rate_five_over);
};

struct BurstGaugeSetData {
  int32_t burst_gauge_normal_max{}, burst_gauge_burst_max{};
  int32_t burst_gauge_break_turn{};
  int32_t receive_dmg_down_rate{};
  BurstGaugeReactionRateData reaction;
};

// Story battles.

struct BattleEndOrderData {
  int16_t turn{};
  int16_t enemy_hp_per{};
  Wide<bool> is_user_hp_zero;
};

struct HelpCardData {
  CardData card;
  // Turn 1 is at index 0. The ten flags take 20 bytes after the card's 5104, and the padding
  // brings 5124 to 5128.
  std::array<int16_t, Const::BATTLE5_HELP_CARD_SKILL_EXEC_TURN_MAX>
      is_skill_exec_turn{};  // from turn 1
  int32_t padding{};
};

// Calculations. A limit is the value at the highest level.

struct SupportSkillLvupPartitionData {
  int32_t lv_one_need_love_rate{}, lv_two_need_love_rate{}, lv_three_need_love_rate{};
};

struct CardParamBaseData {
  // cardParamBase fills this by position, in the order start, limit, bonus for one parameter after
  // another. Swapping two members here would still compile and keep the size, yet give the library
  // wrong numbers.
  int32_t hp{}, hp_limit{}, hp_love_max_bonus{};
  int32_t atkp{}, atkp_limit{}, atkp_love_max_bonus{};
  int32_t intp{}, intp_limit{}, intp_love_max_bonus{};
  int32_t mndp{}, mndp_limit{}, mndp_love_max_bonus{};
  int32_t lv_max{}, love_max{};
};

struct CardParamBonusData {
  int32_t hp_value{}, atkp_value{}, intp_value{}, mndp_value{};
};

struct CardParamCalcResultData {
  int32_t hp{}, atkp{}, intp{}, mndp{};
  bool operator==(const CardParamCalcResultData&) const = default;
};

struct SummonsParamBaseData {
  // Also filled by position, by summonsParamBase, as pairs of start and limit. There is no bonus
  // for love here, and lv_max is that of the summons's card.
  int32_t hp{}, hp_limit{};
  int32_t atkp{}, atkp_limit{};
  int32_t intp{}, intp_limit{};
  int32_t mndp{}, mndp_limit{};
  int32_t defp{}, defp_limit{};
  int32_t mdefp{}, mdefp_limit{};
  int32_t lv_max{};
};

struct SummonsParamCalcResultData {
  int32_t hp{}, atkp{}, intp{}, mndp{}, defp{}, mdefp{};
  bool operator==(const SummonsParamCalcResultData&) const = default;
};

// A build in which one of these fails cannot talk to the library. No record has a hidden gap.
template <class T, size_t Size, size_t Alignment>
constexpr bool kLaidOut = sizeof(T) == Size &&
                          alignof(T) == Alignment&& std::has_unique_object_representations_v<T>;

// The size catches a changed member or array length, the alignment a lost 64-bit member, and the
// third test fails as soon as the compiler has put in a gap of its own.
static_assert(kLaidOut<AwakeTakeOverData, 24, 4>);
static_assert(kLaidOut<BattleEndOrderData, 8, 4>);
static_assert(kLaidOut<BuddyData, 17584, 8>);
// skill1 to skill3 have the same type, so the size alone would not show something moved between
// them: 8 + 5024 = 5032, and 5032 + 5024 = 10056.
static_assert(offsetof(BuddyData, skill2) == 5032 && offsetof(BuddyData, skill3) == 10056);
static_assert(kLaidOut<BurstGaugeReactionRateData, 20, 4>);
static_assert(kLaidOut<BurstGaugeSetData, 36, 4>);
static_assert(kLaidOut<BurstSkillData, 5024, 8>);
static_assert(kLaidOut<CardData, 5104, 8>);
static_assert(kLaidOut<CardParamBaseData, 56, 4>);
static_assert(kLaidOut<CardParamBonusData, 16, 4>);
static_assert(kLaidOut<CardParamCalcResultData, 16, 4>);
static_assert(kLaidOut<CardPlayData, 52, 4>);
static_assert(kLaidOut<EnemyData, 280, 8>);
static_assert(kLaidOut<EnemyDropData, 12, 4>);
static_assert(kLaidOut<EnemySkillData, 2728, 8>);
static_assert(kLaidOut<EnemySkillData::Order, 160, 8>);
static_assert(kLaidOut<FieldSkillData, 2520, 8>);
static_assert(kLaidOut<HelpCardData, 5128, 8>);
static_assert(kLaidOut<InputCardData, 20, 4>);
static_assert(kLaidOut<NpcAIData, 88, 8>);
static_assert(kLaidOut<NpcAIListData, 880, 8>);
static_assert(kLaidOut<ProfileData, 60, 4>);
static_assert(kLaidOut<SkillData, 2504, 8>);
static_assert(kLaidOut<SkillData::SkillBase, 2496, 8>);
static_assert(kLaidOut<SkillData::SkillBase::CardTargetParamData, 32, 4>);
static_assert(kLaidOut<SkillData::SkillBase::HoldData, 48, 8>);
static_assert(kLaidOut<SkillExtendData, 472, 8>);
static_assert(kLaidOut<SkillExtendData::SkillExtendOrderData, 48, 8>);
static_assert(kLaidOut<SkillRoleData, 72, 4>);
static_assert(kLaidOut<SkillRoleData::SkillTargetRule, 8, 4>);
static_assert(kLaidOut<SphrData, 7536, 8>);
static_assert(kLaidOut<SphrPlayConditionData, 8, 4>);
static_assert(kLaidOut<SphrSetData, 22608, 8>);
static_assert(kLaidOut<SummonsData, 36, 4>);
static_assert(kLaidOut<SummonsParamBaseData, 52, 4>);
static_assert(kLaidOut<SummonsParamCalcResultData, 24, 4>);
static_assert(kLaidOut<SupportSkillLvupPartitionData, 12, 4>);
static_assert(kLaidOut<TranceGaugeReactionRateData, 44, 4>);
static_assert(kLaidOut<TranceGaugeSetData, 176, 4>);
static_assert(kLaidOut<UserData, 72, 4>);
static_assert(kLaidOut<UserSetData, 76, 4>);

}  // namespace battle
