/*
 * Passes the battle's commands to an implementation of the rules and files the replies for the
 * result-command manager. Most commands go through `ask`, which sends the operation with a
 * callback; the text that comes back is split into lines and leaves through
 * `BattleHost::add_result_group`. Commands without a reply text go through `tell`, which only
 * logs. Getters and calculations return their values to the caller without filing a group. The
 * boolean result says only that a command was passed on, not how the rules answered it. The mode
 * kept by `battle_api_init` later decides how the reply to a user attack is filed.
 */
#include "rules/battle_plugin.h"

#include "engine/core/text.h"
#include "rules/battle_plugin_impl_playback_log.h"
#include "rules/battle_plugin_impl_web.h"
#include "shared/global/global.h"
#include "shared/log/dbg.h"

namespace battle {

namespace {

// The set-up commands are filed with `atOnce`, so that their results are in force before the next
// step, and the commands of the running battle with `queued`, which leaves them to the manager's
// next update.
ResultGroup atOnce(const char* name) { return {.name = name, .need_update = true}; }
ResultGroup queued(const char* name) { return {.name = name}; }

void Log(std::string_view head, std::string_view main = {}) {
  // The text is put together only when logging is on, as replies can be long and numerous.
  if (Dbg::enabled()) Dbg::LogBattle(fmt::format("{}\n{}", head, main));
}

// A reply without text is filed too: the phases go on from group to group.
void AddResultCommand(ResultGroup group, std::string_view text) {
  // Logged before it is split, so the log shows the whole text, including what the split drops.
  // The group is taken by value because the lines are written into this copy.
  Log(group.name, text);
  group.lines = BattlePlugin::ConvertString2ResultList(text);
  BattleHost::add_result_group(group);
}

}  // namespace

// The one guarded way into the implementation for commands. False means that there was none to use
// and nothing was run. What the operation returns is dropped, so results have to come back through
// a callback or an output argument.
template <class Operation, class... Args>
bool BattlePlugin::call(Operation operation, Args&&... args) {
  if (IsInvalid()) return false;
  // Executing a reply may release the manager, and this with it.
  const Ptr<Impl> impl = m_impl;
  std::invoke(operation, *impl, std::forward<Args>(args)...);
  return true;
}

template <class Operation, class... Args>
bool BattlePlugin::ask(const ResultGroup& group, Operation operation, const Args&... args) {
  // The group is copied into the callback because the reply may arrive after this function has
  // returned. The trailing parameter pack accepts, and ignores, whatever else an operation hands
  // back beside the text.
  return call(operation, args..., [group](const std::string& text, const auto&... /*sent*/) {
    AddResultCommand(group, text);
  });
}

template <class Operation, class... Args>
bool BattlePlugin::tell(const char* name, Operation operation, const Args&... args) {
  // Captures the bare pointer, so `name` must live as long as the callback. `__func__` and string
  // literals do, but a temporary string would not.
  return call(operation, args..., [name] { Log(name); });
}

Ptr<BattlePluginImplBase> BattlePlugin::CreateImpl(bool is_playback_log) {
  if (!is_playback_log) return makePtr<BattlePluginImplWeb>();
  return makePtr<BattlePluginImplPlaybackLog>([]() -> Ptr<const PvPBattleLog> {
    // The log is looked up when the implementation asks for it, not when it is made. An unbound
    // slot means that no replayed battle is held, and the answer is then null.
    return BattleHost::pvp_battle_log ? BattleHost::pvp_battle_log() : nullptr;
  });
}

bool BattlePlugin::battle_api_init(BATTLE5_MODE battle_mode, bool canCallPluginInit) {
  // The caller can leave out the implementation's own start, but the mode is recorded and true is
  // returned either way. This goes to `m_impl` directly, so an implementation must be set before
  // the call.
  if (canCallPluginInit) m_impl->Init(battle_mode, RESULT_BUFF_SIZE, INPUT_BUFF_SIZE);
  m_battle_mode = battle_mode;
  Log(__func__, enumName(battle_mode));
  return true;
}

void BattlePlugin::battle_api_final() {
  // Ending without an implementation is allowed and does nothing. `m_impl` is kept after `Final`,
  // not released here.
  if (!m_impl) return;
  m_impl->Final();
  Log(__func__);
}

void BattlePlugin::SetCallbackFinishAll(const Action& callback) {
  // An empty callback is ignored, so this cannot be used to take away one that was set before. The
  // same holds for the error callback below.
  if (callback) m_impl->SetCallbackFinishAll(callback);
}

void BattlePlugin::SetCallbackRecoverableError(const Action& callback) {
  if (callback) m_impl->SetCallbackRecoverableError(callback);
}

void BattlePlugin::InitBattle(BATTLE5_MODE mode) {
  // The name is spelled out because `__func__` would give `InitBattle`, which lacks the prefix
  // that the other groups carry.
  ask(atOnce("battle5_api_init_battle"), &Impl::InitBattle, mode);
}

void BattlePlugin::InitEnemy() { ask(atOnce("battle5_api_init_enemy"), &Impl::InitEnemy); }

void BattlePlugin::Comeback(const ComebackCallback& callback) {
  // If there is no implementation, `callback` is not called at all, and this function does not
  // report it.
  call(&Impl::Comeback, [callback](const std::string& response) {
    Log("Comeback", response);
    // A response that cannot be parsed becomes a default `ComebackResponse`, so the caller still
    // gets its callback. The arguments are passed with the battle index first, although the text
    // has the progress first.
    const auto parsed = TryParseComebackResponse(response).value_or(ComebackResponse{});
    callback(parsed.battleIndex, parsed.progress, parsed.resultCommand);
  });
}

bool BattlePlugin::battle5_api_user_set(Member member_type, const UserData& user_data,
                                        int32_t seed) {
  // `__func__` becomes the name of the group, here and in the commands below. Renaming such a
  // method therefore also renames the group that the manager receives.
  return ask(atOnce(__func__), &Impl::UserSet, member_type, user_data, seed);
}

bool BattlePlugin::battle5_api_user_card_set(Member member_type, BATTLE5_CARD_TYPE card_type,
                                             const CardData& card_data) {
  return ask(atOnce(__func__), &Impl::UserCardSet, member_type, card_type, card_data);
}

bool BattlePlugin::battle5_api_user_card_extra_skill_set(Member member_type,
                                                         BATTLE5_CARD_TYPE card_type,
                                                         BATTLE5_CARD_EXTRA_SKILL_TYPE skill_type,
                                                         const SkillData& skill_data) {
  return ask(atOnce(__func__), &Impl::UserCardExtraSkillSet, member_type, card_type, skill_type,
             skill_data);
}

bool BattlePlugin::battle5_api_sphr_set(Member member_type, const SphrSetData& sphr_set_data) {
  return ask(atOnce(__func__), &Impl::SphrSet, member_type, sphr_set_data);
}

bool BattlePlugin::battle5_api_buddy_set(Member member_type, BATTLE5_BUDDY_TYPE buddy_type,
                                         const BuddyData& buddy_data) {
  return ask(atOnce(__func__), &Impl::BuddySet, member_type, buddy_type, buddy_data);
}

bool BattlePlugin::battle5_api_enemy_set(Member member_type, const EnemyData& enemy_data) {
  return ask(atOnce(__func__), &Impl::EnemySet, member_type, enemy_data);
}

// An operation that has no text to give is told, not asked, since its callback takes no arguments.
// No group is filed, so the result-command manager hears nothing of it.
bool BattlePlugin::battle5_api_enemy_clear_all() { return tell(__func__, &Impl::EnemyClearAll); }

bool BattlePlugin::battle5_api_enemy_skill_set(Member member_type,
                                               BATTLE5_ENEMY_SKILL_TYPE skill_type,
                                               const EnemySkillData& skill_data) {
  return ask(atOnce(__func__), &Impl::EnemySkillSet, member_type, skill_type, skill_data);
}

bool BattlePlugin::battle5_api_enemy_call_skill_set(Member member_type,
                                                    BATTLE5_ENEMY_CALL_SKILL_TYPE skill_type,
                                                    const SkillData& skill_data) {
  return ask(atOnce(__func__), &Impl::EnemyCallSkillSet, member_type, skill_type, skill_data);
}

bool BattlePlugin::battle5_api_awake_take_over_set(const AwakeTakeOverData& data) {
  return tell(__func__, &Impl::AwakeTakeOverSet, data);
}

bool BattlePlugin::battle5_api_trance_gauge_set(const TranceGaugeSetData& data) {
  return tell(__func__, &Impl::TranceGaugeSet, data);
}

bool BattlePlugin::battle5_api_npc_ai_add(const NpcAIListData& list) {
  return ask(atOnce(__func__), &Impl::NpcAIAdd, list);
}

bool BattlePlugin::battle5_api_continue_set(bool is_continue) {
  return tell(__func__, &Impl::ContinueSet, is_continue);
}

bool BattlePlugin::battle5_api_passive_skill_set(Member member_type, const SkillData& skill_data) {
  return ask(atOnce(__func__), &Impl::PassiveSkillSet, member_type, skill_data);
}

bool BattlePlugin::battle5_api_play_log_set(const std::string& log_input_cmd_str,
                                            Member user_type) {
  return ask(atOnce(__func__), &Impl::PlayLogSet, log_input_cmd_str, user_type);
}

bool BattlePlugin::battle5_api_limit_turn_set(int32_t turn) {
  return tell(__func__, &Impl::LimitTurnSet, turn);
}

bool BattlePlugin::battle5_api_burst_gauge_set(const BurstGaugeSetData& data) {
  return tell(__func__, &Impl::BurstGaugeSet, data);
}

bool BattlePlugin::battle5_api_burst_gauge_value_set(Member user_type, int32_t value) {
  return ask(atOnce(__func__), &Impl::BurstGaugeValueSet, user_type, value);
}

bool BattlePlugin::battle5_api_summons_set(BATTLE5_CARD_TYPE card_type,
                                           const SummonsData& summons_data) {
  return ask(atOnce(__func__), &Impl::SummonsSet, card_type, summons_data);
}

bool BattlePlugin::battle5_api_summons_play_card_set(BATTLE5_CARD_TYPE card_type,
                                                     const CardData& card_data) {
  return ask(atOnce(__func__), &Impl::SummonsPlayCardSet, card_type, card_data);
}

bool BattlePlugin::battle5_api_story_battle_end_order(const BattleEndOrderData& end_order_data) {
  return tell(__func__, &Impl::StoryBattleEndOrder, end_order_data);
}

bool BattlePlugin::battle5_api_story_help_card_set(const HelpCardBattleData& help_card) {
  return tell(__func__, &Impl::StoryHelpCardSet, help_card);
}

bool BattlePlugin::battle5_api_story_deck_shuffle_off() {
  return tell(__func__, &Impl::StoryDeckShuffleOff);
}

bool BattlePlugin::battle5_api_filed_skill_set(const FieldSkillData& field_skill) {
  return ask(atOnce(__func__), &Impl::FiledSkillSet, field_skill);
}

bool BattlePlugin::battle5_api_pvp_max_turn_set(int32_t turn_max) {
  return tell(__func__, &Impl::PvPMaxTurnSet, turn_max);
}

// From here on replies wait for the manager's next update, so the results are played in the order
// of the battle. The one exception is the user attack when the server computes it.
bool BattlePlugin::battle5_api_start() { return ask(queued(__func__), &Impl::Start); }

bool BattlePlugin::battle5_api_user_card_play(Member member_type, const PlayedCards& cards,
                                              const PlayedTargets& card_targets,
                                              BATTLE5_SPHR_SLOT sphr_slot, Member sphr_target,
                                              int32_t summons_card_idx_bit) {
  return ask(queued(__func__), &Impl::UserCardPlay, member_type, cards, card_targets, sphr_slot,
             sphr_target, summons_card_idx_bit);
}

bool BattlePlugin::battle5_api_cpu_card_play(Member member_type) {
  return ask(queued(__func__), &Impl::CpuCardPlay, member_type);
}

bool BattlePlugin::battle5_api_user_attack() {
  // When the server computes the steps, this reply is executed at once. An EXPLORE battle that is
  // solo online gets `need_update` true, while any mode other than EXPLORE and ALCHEMIST gets
  // false and waits for the next update. The mode is the one given to `battle_api_init`.
  return ask(ResultGroup{.name = __func__, .need_update = IsEnableWeb(m_battle_mode)},
             &Impl::UserAttack);
}

bool BattlePlugin::battle5_api_user_phase() { return ask(queued(__func__), &Impl::UserPhase); }

bool BattlePlugin::battle5_api_chalice_sphr_exec_user_phase() {
  return ask(queued(__func__), &Impl::ChaliceSphrExecUserPhase);
}

bool BattlePlugin::battle5_api_enemy_phase() { return ask(queued(__func__), &Impl::EnemyPhase); }

bool BattlePlugin::battle5_api_chalice_sphr_exec_enemy_phase() {
  return ask(queued(__func__), &Impl::ChaliceSphrExecEnemyPhase);
}

bool BattlePlugin::battle5_api_turn_phase() { return ask(queued(__func__), &Impl::TurnPhase); }

bool BattlePlugin::battle5_api_continue(Member member_type) {
  return ask(queued(__func__), &Impl::Continue, member_type);
}

bool BattlePlugin::battle5_api_gameover(Member member_type) {
  return ask(queued(__func__), &Impl::Gameover, member_type);
}

bool BattlePlugin::battle5_api_continue_data_get() {
  return ask(queued(__func__), &Impl::ContinueDataGet);
}

bool BattlePlugin::battle5_api_chalice_sphr_reserve(Member user_type, BATTLE5_SPHR_SLOT slot) {
  return ask(queued(__func__), &Impl::ChaliceSphrReserve, user_type, slot);
}

bool BattlePlugin::battle5_api_burst_skill_exec(Member user_type, Member target_type,
                                                const InputCardData& input_card,
                                                BATTLE5_BURST_SKILL_SLOT slot) {
  // `need_update` keeps its default, false, so this is queued like the other commands. The two
  // flags travel with the group and are acted on by the manager that receives it.
  return ask(ResultGroup{.name = __func__, .force_wait_direction = true, .self_only = true},
             &Impl::BurstSkillExec, user_type, target_type, input_card, slot);
}

bool BattlePlugin::battle5_api_pvp_start() { return ask(queued(__func__), &Impl::PvPStart); }

bool BattlePlugin::battle5_api_pvp_user_attack() {
  return ask(queued(__func__), &Impl::PvPUserAttack);
}

bool BattlePlugin::battle5_api_pvp_user_phase() {
  return ask(queued(__func__), &Impl::PvPUserPhase);
}

bool BattlePlugin::battle5_api_pvp_turn_phase() {
  return ask(queued(__func__), &Impl::PvPTurnPhase);
}

bool BattlePlugin::battle5_api_pvp_user_card_play(Member member_type, const PlayedCards& cards,
                                                  const PlayedTargets& card_targets,
                                                  BATTLE5_SPHR_SLOT sphr_slot, Member sphr_target) {
  // Takes the same choices as the ordinary card play, but without the summons cards.
  return ask(queued(__func__), &Impl::PvPUserCardPlay, member_type, cards, card_targets, sphr_slot,
             sphr_target);
}

bool BattlePlugin::battle5_api_pvp_cpu_card_play(Member member_type) {
  return ask(queued(__func__), &Impl::PvPCpuCardPlay, member_type);
}

bool BattlePlugin::battle5_api_pvp_member_gameover(Member member_type) {
  return ask(queued(__func__), &Impl::PvPMemberGameOver, member_type);
}

bool BattlePlugin::battle5_api_admin_cmd(const std::string& str_cmd) {
  return ask(queued(__func__), &Impl::AdminCmd, str_cmd);
}

std::string BattlePlugin::battle5_api_input_cmd_get() {
  // Getters test for the implementation themselves, because `call` drops the value that an
  // operation returns. Without one the answer is an empty string.
  return IsInvalid() ? "" : m_impl->InputCmdGet();
}

std::string BattlePlugin::battle5_api_get_skill_info_param(const SkillData& skill_data) {
  return IsInvalid() ? "" : m_impl->GetSkillInfoParam(skill_data);
}

void BattlePlugin::SkillInfoAsync(const Impl::TextsCallback& callback,
                                  std::span<const SkillData> data) {
  // Without an implementation the callback is answered here with an empty list, so a caller that
  // waits for it is not left hanging. The span does not own its elements, so the caller must keep
  // them alive while they are read.
  if (!call(&Impl::GetSkillInfoParametersAsync, callback, data)) callback({});
}

int32_t BattlePlugin::battle5_api_get_skill_extend_index(Member user_type, const SkillData& skill) {
  // Without an implementation an index is answered with -1, a text with an empty string and the
  // leader's parameter with 0, so callers must check an index before using it.
  return IsInvalid() ? -1 : m_impl->GetSkillExtendIndex(user_type, skill);
}

int32_t BattlePlugin::battle5_api_support_skill_index_get(const SupportSkillLvupPartitionData& data,
                                                          int32_t love_rate) {
  return IsInvalid() ? -1 : m_impl->SupportSkillIndexGet(data, love_rate);
}

bool BattlePlugin::battle5_api_card_param_calc(int32_t cardId, int32_t lv, int32_t love,
                                               const CardParamBaseData& param_base, int32_t fame,
                                               const CardParamBonusData& bonus,
                                               CardParamCalcResultData& result) {
  // `result` is an output argument that the implementation fills. It goes through `call` because
  // `ask` and `tell` take their arguments as const and could not pass it on for writing. When
  // false is returned, `result` is unchanged.
  return call(&Impl::CardParamCalc, cardId, lv, love, param_base, fame, bonus, result);
}

int32_t BattlePlugin::battle5_api_leader_card_param_calc(int32_t value) {
  return IsInvalid() ? 0 : m_impl->LeaderCardParamCalc(value);
}

bool BattlePlugin::battle5_api_support_card_param_calc(const CardParamCalcResultData& param_base,
                                                       const CardParamBonusData& bonus,
                                                       int32_t love_rate,
                                                       CardParamCalcResultData& result) {
  return call(&Impl::SupportCardParamCalc, param_base, bonus, love_rate, result);
}

bool BattlePlugin::battle5_api_summons_param_calc(int32_t lv,
                                                  const SummonsParamBaseData& param_base,
                                                  SummonsParamCalcResultData& result) {
  return call(&Impl::SummonsParamCalc, lv, param_base, result);
}

std::vector<std::string> BattlePlugin::ConvertString2ResultList(std::string_view result_all) {
  // The text ends at the first zero byte, whatever follows it. If there is none, `find` gives
  // `npos` and the whole text is kept. Empty lines are dropped, so "a\n\nb" gives two lines, "a"
  // and "b".
  return split(result_all.substr(0, result_all.find('\0')), '\n', EmptyPieces::Drop);
}

std::vector<std::string> BattlePlugin::ConvertResultString2CommandList(std::string_view result) {
  // Empty fields are dropped, so "1,,2" gives "1" and "2". A position in the result is thus not
  // always the position of the field in the text.
  return split(result, ',', EmptyPieces::Drop);
}

std::string BattlePlugin::ConvertIntPtr2String(const char* pointer) {
  // Building a string from a null pointer is undefined, so null is turned into an empty string and
  // a warning.
  if (pointer) return pointer;
  Dbg::LogWarning("The rules library has returned no text");
  return {};
}

bool BattlePlugin::IsEnableWeb(BATTLE5_MODE mode) {
  // Only these two modes can be computed by the server, and only when the play is also solo
  // online. The cheap test of the mode comes first.
  return (mode == BATTLE5_MODE::EXPLORE || mode == BATTLE5_MODE::ALCHEMIST) && IsSoloOnLine();
}

std::optional<BattlePlugin::ComebackResponse> BattlePlugin::TryParseComebackResponse(
    std::string_view response) {
  // Takes the number before the next comma and moves `response` past that comma. With "3,1,cmd,4"
  // the first call gives 3 and leaves "1,cmd,4". Without a comma nothing is taken. If the piece is
  // not a number the answer is empty, but the view has moved on all the same.
  const auto popNumber = [&]() -> std::optional<int32_t> {
    const size_t comma = response.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    // `exchange` stores the rest in `response` and returns the old view, from which the piece
    // before the comma is cut.
    return Global::tryParse<int32_t>(
        std::exchange(response, response.substr(comma + 1)).substr(0, comma));
  };
  // The order of these two lines is the order of the text: progress first, then the battle index.
  // Swapping them would swap the values.
  const std::optional<int32_t> progress = popNumber();
  const std::optional<int32_t> battle_index = popNumber();
  // Both numbers need a comma after them, so "3,1" is refused, while "3,1," is accepted with an
  // empty command.
  if (!progress || !battle_index) return std::nullopt;
  // What remains is copied whole, with its own commas: "3,1,cmd,4" gives index 1, progress 3 and
  // the command "cmd,4". The copy is needed because the view does not own the text.
  return ComebackResponse{*battle_index, *progress, std::string(response)};
}

}  // namespace battle
