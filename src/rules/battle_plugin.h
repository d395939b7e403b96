#pragma once

#include "rules/battle_host.h"
#include "rules/battle_plugin_impl_base.h"

namespace battle {

// The one door to the rules engine. A call returns whether a valid implementation took it; the
// reply goes to the result-command manager, at once or later, as a group named after the call.
class BattlePlugin {
 public:
  using Member = BATTLE5_MEMBER_TYPE;
  // -1, -1 and no text when the response cannot be read.
  using ComebackCallback =
      Callback<void(int32_t battleIndex, int32_t progress, const std::string& resultCommand)>;

  static constexpr int32_t RESULT_BUFF_SIZE = 100000;
  static constexpr int32_t INPUT_BUFF_SIZE = 100000;
  // Off: the library answers for skill texts even while the server computes the battle.
  static constexpr bool IsEnableWebSkillInfo = false;

  explicit BattlePlugin(bool is_playback_log = false) : BattlePlugin(CreateImpl(is_playback_log)) {}
  explicit BattlePlugin(Ptr<BattlePluginImplBase> impl) : m_impl(std::move(impl)) {}

  bool battle_api_init(BATTLE5_MODE battle_mode, bool canCallPluginInit);
  void battle_api_final();
  bool IsInvalid() const { return !m_impl || !m_impl->IsValid(); }
  // An empty callback leaves the earlier one in place.
  void SetCallbackFinishAll(const Action& callback);
  void SetCallbackRecoverableError(const Action& callback);

  // For a battle that the server computes.
  void InitBattle(BATTLE5_MODE mode);
  void InitEnemy();
  void Comeback(const ComebackCallback& callback);

  // Set-up. A group is executed as soon as it comes; the settings make none.
  bool battle5_api_user_set(Member member_type, const UserData& user_data, int32_t seed);
  bool battle5_api_user_card_set(Member member_type, BATTLE5_CARD_TYPE card_type,
                                 const CardData& card_data);
  bool battle5_api_user_card_extra_skill_set(Member member_type, BATTLE5_CARD_TYPE card_type,
                                             BATTLE5_CARD_EXTRA_SKILL_TYPE skill_type,
                                             const SkillData& skill_data);
  bool battle5_api_sphr_set(Member member_type, const SphrSetData& sphr_set_data);
  bool battle5_api_buddy_set(Member member_type, BATTLE5_BUDDY_TYPE buddy_type,
                             const BuddyData& buddy_data);
  bool battle5_api_enemy_set(Member member_type, const EnemyData& enemy_data);
  bool battle5_api_enemy_clear_all();
  bool battle5_api_enemy_skill_set(Member member_type, BATTLE5_ENEMY_SKILL_TYPE skill_type,
                                   const EnemySkillData& skill_data);
  bool battle5_api_enemy_call_skill_set(Member member_type,
                                        BATTLE5_ENEMY_CALL_SKILL_TYPE skill_type,
                                        const SkillData& skill_data);
  bool battle5_api_awake_take_over_set(const AwakeTakeOverData& data);
  bool battle5_api_trance_gauge_set(const TranceGaugeSetData& data);
  bool battle5_api_npc_ai_add(const NpcAIListData& list);
  bool battle5_api_continue_set(bool is_continue);
  bool battle5_api_passive_skill_set(Member member_type, const SkillData& skill_data);
  bool battle5_api_play_log_set(const std::string& log_input_cmd_str, Member user_type);
  bool battle5_api_limit_turn_set(int32_t turn);
  bool battle5_api_burst_gauge_set(const BurstGaugeSetData& data);
  bool battle5_api_burst_gauge_value_set(Member user_type, int32_t value);
  bool battle5_api_summons_set(BATTLE5_CARD_TYPE card_type, const SummonsData& summons_data);
  bool battle5_api_summons_play_card_set(BATTLE5_CARD_TYPE card_type, const CardData& card_data);
  bool battle5_api_story_battle_end_order(const BattleEndOrderData& end_order_data);
  bool battle5_api_story_help_card_set(const HelpCardBattleData& help_card);
  bool battle5_api_story_deck_shuffle_off();
  bool battle5_api_filed_skill_set(const FieldSkillData& field_skill);
  bool battle5_api_pvp_max_turn_set(int32_t turn_max);

  // Steps. A group waits for the manager's next update.
  bool battle5_api_start();
  bool battle5_api_user_card_play(Member member_type, const PlayedCards& cards,
                                  const PlayedTargets& card_targets, BATTLE5_SPHR_SLOT sphr_slot,
                                  Member sphr_target, int32_t summons_card_idx_bit);
  bool battle5_api_cpu_card_play(Member member_type);
  bool battle5_api_user_attack();
  bool battle5_api_user_phase();
  bool battle5_api_chalice_sphr_exec_user_phase();
  bool battle5_api_enemy_phase();
  bool battle5_api_chalice_sphr_exec_enemy_phase();
  bool battle5_api_turn_phase();
  bool battle5_api_continue(Member member_type);
  bool battle5_api_gameover(Member member_type);
  bool battle5_api_continue_data_get();
  bool battle5_api_chalice_sphr_reserve(Member user_type, BATTLE5_SPHR_SLOT slot);
  bool battle5_api_burst_skill_exec(Member user_type, Member target_type,
                                    const InputCardData& input_card, BATTLE5_BURST_SKILL_SLOT slot);
  bool battle5_api_pvp_start();
  bool battle5_api_pvp_user_attack();
  bool battle5_api_pvp_user_phase();
  bool battle5_api_pvp_turn_phase();
  bool battle5_api_pvp_user_card_play(Member member_type, const PlayedCards& cards,
                                      const PlayedTargets& card_targets,
                                      BATTLE5_SPHR_SLOT sphr_slot, Member sphr_target);
  bool battle5_api_pvp_cpu_card_play(Member member_type);
  bool battle5_api_pvp_member_gameover(Member member_type);
  bool battle5_api_admin_cmd(const std::string& str_cmd);

  // Questions. While it is invalid, texts are empty, indexes -1, and results stay as they are.
  std::string battle5_api_input_cmd_get();
  std::string battle5_api_get_skill_info_param(const SkillData& skill_data);
  void SkillInfoAsync(const BattlePluginImplBase::TextsCallback& callback,
                      std::span<const SkillData> data);
  int32_t battle5_api_get_skill_extend_index(Member user_type, const SkillData& skill);
  int32_t battle5_api_support_skill_index_get(const SupportSkillLvupPartitionData& data,
                                              int32_t love_rate);
  bool battle5_api_card_param_calc(int32_t cardId, int32_t lv, int32_t love,
                                   const CardParamBaseData& param_base, int32_t fame,
                                   const CardParamBonusData& bonus,
                                   CardParamCalcResultData& result);
  int32_t battle5_api_leader_card_param_calc(int32_t value);
  bool battle5_api_support_card_param_calc(const CardParamCalcResultData& param_base,
                                           const CardParamBonusData& bonus, int32_t love_rate,
                                           CardParamCalcResultData& result);
  bool battle5_api_summons_param_calc(int32_t lv, const SummonsParamBaseData& param_base,
                                      SummonsParamCalcResultData& result);

  // Result text from any source: its lines up to the first NUL, and a line's fields. Empty ones are
  // dropped and nothing is trimmed.
  static std::vector<std::string> ConvertString2ResultList(std::string_view result_all);
  static std::vector<std::string> ConvertResultString2CommandList(std::string_view result);
  static std::string ConvertIntPtr2String(const char* pointer);

  // Whether the game server computes battles of this mode now.
  static bool IsEnableWeb(BATTLE5_MODE mode);
  static bool IsSoloOnLine() { return BattleHost::is_solo_online(); }

  struct ComebackResponse {
    int32_t battleIndex = -1;
    int32_t progress = -1;
    std::string resultCommand;
  };
  // Of "progress,battle index,result text".
  static std::optional<ComebackResponse> TryParseComebackResponse(std::string_view response);

 private:
  using Impl = BattlePluginImplBase;

  static Ptr<Impl> CreateImpl(bool is_playback_log);

  // Each calls the operation if the implementation is valid. `ask` adds a callback that files the
  // reply in the group, and `tell` one that only traces it.
  template <class Operation, class... Args>
  bool call(Operation operation, Args&&... args);
  template <class Operation, class... Args>
  bool ask(const ResultGroup& group, Operation operation, const Args&... args);
  template <class Operation, class... Args>
  bool tell(const char* name, Operation operation, const Args&... args);

  Ptr<Impl> m_impl;
  BATTLE5_MODE m_battle_mode = BATTLE5_MODE::EXPLORE;
};

}  // namespace battle
