#pragma once

#include "rules/records.h"

namespace battle {

// Owned by the library and good until its next call; may be null.
using ResultText = const char*;

}  // namespace battle

// The C functions of the rules library, as X(result, wrapper, function, arguments...), for use in
// the namespace `battle`. A reference is passed as the record's address.
// clang-format off
#define BATTLE5_ENTRY_POINTS(X) \
  X(void, ApiInit, battle5_api_init, int32_t result_buff_size, int32_t input_buff_size, \
    BATTLE5_MODE) \
  X(void, ApiFinal, battle5_api_final) \
  X(ResultText, UserSet, battle5_api_user_set, BATTLE5_MEMBER_TYPE, const UserSetData&) \
  X(ResultText, UserCardSet, battle5_api_user_card_set, BATTLE5_MEMBER_TYPE, BATTLE5_CARD_TYPE, \
    const CardData&) \
  X(ResultText, UserCardExtraSkillSet, battle5_api_user_card_extra_skill_set, \
    BATTLE5_MEMBER_TYPE, BATTLE5_CARD_TYPE, BATTLE5_CARD_EXTRA_SKILL_TYPE, const SkillData&) \
  X(ResultText, SphrSet, battle5_api_sphr_set, BATTLE5_MEMBER_TYPE, const SphrSetData&) \
  X(ResultText, BuddySet, battle5_api_buddy_set, BATTLE5_MEMBER_TYPE, BATTLE5_BUDDY_TYPE, \
    const BuddyData&) \
  X(ResultText, EnemySet, battle5_api_enemy_set, BATTLE5_MEMBER_TYPE, const EnemyData&) \
  X(void, EnemyClearAll, battle5_api_enemy_clear_all) \
  X(ResultText, EnemySkillSet, battle5_api_enemy_skill_set, BATTLE5_MEMBER_TYPE, \
    BATTLE5_ENEMY_SKILL_TYPE, const EnemySkillData&) \
  X(ResultText, EnemyCallSkillSet, battle5_api_enemy_call_skill_set, BATTLE5_MEMBER_TYPE, \
    BATTLE5_ENEMY_CALL_SKILL_TYPE, const SkillData&) \
  X(void, AwakeTakeOverSet, battle5_api_awake_take_over_set, const AwakeTakeOverData&) \
  X(void, TranceGaugeSet, battle5_api_trance_gauge_set, const TranceGaugeSetData&) \
  X(ResultText, NPCAIAdd, battle5_api_npc_ai_add, const NpcAIListData&) \
  X(ResultText, Start, battle5_api_start, ENEMY_TYPE) \
  X(ResultText, UserCardPlay, battle5_api_user_card_play, BATTLE5_MEMBER_TYPE, \
    const CardPlayData&) \
  X(ResultText, CPUCardPlay, battle5_api_cpu_card_play, BATTLE5_MEMBER_TYPE) \
  X(ResultText, UserAttack, battle5_api_user_attack) \
  X(ResultText, UserPhase, battle5_api_user_phase) \
  X(ResultText, ChaliceSphrExecUserPhase, battle5_api_chalice_sphr_exec_user_phase) \
  X(ResultText, EnemyPhase, battle5_api_enemy_phase) \
  X(ResultText, ChaliceSphrExecEnemyPhase, battle5_api_chalice_sphr_exec_enemy_phase) \
  X(ResultText, TurnPhase, battle5_api_turn_phase) \
  X(ResultText, Continue, battle5_api_continue, BATTLE5_MEMBER_TYPE) \
  X(ResultText, GameOver, battle5_api_gameover, BATTLE5_MEMBER_TYPE) \
  X(ResultText, ContinueSet, battle5_api_continue_set, int32_t is_continue) \
  X(ResultText, InputCmdGet, battle5_api_input_cmd_get) \
  X(void, InputCmdReset, battle5_api_input_cmd_reset) \
  X(ResultText, PassiveSkillSet, battle5_api_passive_skill_set, BATTLE5_MEMBER_TYPE, \
    const SkillData&) \
  X(ResultText, FieldSkillSet, battle5_api_field_skill_set, const FieldSkillData&) \
  X(ResultText, FieldSkillClearAll, battle5_api_field_skill_clear_all) \
  X(ResultText, ContinueDataGet, battle5_api_continue_data_get) \
  X(ResultText, PlaylogSet, battle5_api_play_log_set, const char* log_input_cmd_str, \
    BATTLE5_MEMBER_TYPE) \
  X(ResultText, ChaliceSphrReserve, battle5_api_chalice_sphr_reserve, BATTLE5_MEMBER_TYPE, \
    BATTLE5_SPHR_SLOT) \
  X(void, LimitTurnSet, battle5_api_limit_turn_set, int32_t turn) \
  X(ResultText, BurstSkillExec, battle5_api_burst_skill_exec, BATTLE5_MEMBER_TYPE, \
    BATTLE5_MEMBER_TYPE, const InputCardData&, BATTLE5_BURST_SKILL_SLOT) \
  X(void, BurstGaugeSet, battle5_api_burst_gauge_set, const BurstGaugeSetData&) \
  X(ResultText, BurstGaugeValueSet, battle5_api_burst_gauge_value_set, BATTLE5_MEMBER_TYPE, \
    int32_t value) \
  X(ResultText, SummonsSet, battle5_api_summons_set, BATTLE5_CARD_TYPE, const SummonsData&) \
  X(ResultText, SummonsPlayCardSet, battle5_api_summons_play_card_set, BATTLE5_CARD_TYPE, \
    const CardData&) \
  X(ResultText, StoryBattleEndOrder, battle5_api_story_battle_end_order, \
    const BattleEndOrderData&) \
  X(ResultText, StoryHelpCardSet, battle5_api_story_help_card_set, const HelpCardData&, \
    BATTLE5_HELP_CARD_TARGET_TYPE) \
  X(ResultText, StoryDeckShuffleOff, battle5_api_story_deck_shuffle_off) \
  X(ResultText, PvPStart, battle5_api_pvp_start) \
  X(ResultText, PvPUserAttack, battle5_api_pvp_user_attack) \
  X(ResultText, PvPUserPhase, battle5_api_pvp_user_phase) \
  X(ResultText, PvPTurnPhase, battle5_api_pvp_turn_phase) \
  X(ResultText, PvPUserCardPlay, battle5_api_pvp_user_card_play, BATTLE5_MEMBER_TYPE, \
    const CardPlayData&) \
  X(ResultText, PvPCPUCardPlay, battle5_api_pvp_cpu_card_play, BATTLE5_MEMBER_TYPE) \
  X(ResultText, PvPMaxTurnSet, battle5_api_pvp_max_turn_set, int32_t turn_max) \
  X(ResultText, PvPMemberGameOver, battle5_api_pvp_member_gameover, BATTLE5_MEMBER_TYPE) \
  X(ResultText, AdminCmd, battle5_api_admin_cmd, const char* cmd_str) \
  X(ResultText, GetSkillInfoParam, battle5_api_get_skill_info_param, const SkillData&) \
  X(int32_t, GetSkillExtendIndex, battle5_api_get_skill_extend_index, BATTLE5_MEMBER_TYPE, \
    const SkillData&) \
  X(int32_t, SupportSkillIndexGet, battle5_api_support_skill_index_get, \
    const SupportSkillLvupPartitionData&, int32_t love_rate) \
  X(void, CardParamCalc, battle5_api_card_param_calc, int32_t lv, int32_t love, \
    const CardParamBaseData&, int32_t fame, const CardParamBonusData&, CardParamCalcResultData&) \
  X(int32_t, LeaderCardParamCalc, battle5_api_leader_card_param_calc, int32_t value) \
  X(void, SupportCardParamCalc, battle5_api_support_card_param_calc, \
    const CardParamCalcResultData&, const CardParamBonusData&, int32_t love_rate, \
    CardParamCalcResultData&) \
  X(void, SummonsParamCalc, battle5_api_summons_param_calc, int32_t lv, \
    const SummonsParamBaseData&, SummonsParamCalcResultData&)
// clang-format on
