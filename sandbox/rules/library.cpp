// The C functions of the rules library. A battle follows the simple rules of docs/rules.md.

#include "rules/entry_points.h"
#include "sandbox/rules/arbiter.h"
#include "sandbox/rules/formulas.h"

namespace battle {

namespace {

// The one battle of this process. It is empty until battle5_api_init and again after
// battle5_api_final, so each function that needs a battle has to test it first; a second init
// replaces the running battle.
std::optional<rules::Arbiter> arbiter;
// Owns the characters behind the pointers that answer() and battle5_api_get_skill_info_param hand
// out. There is one buffer for both, so the next text written here ends the life of the previous
// pointer.
std::string result_text;

// The command ERR, a refusal.
const std::string refused = battle::cmd::encode(battle::cmd::ERR{}) + "\n";

// A set-up call has nothing to report, unless it is refused.
ResultText setUpResult(bool accepted) { return accepted ? "" : refused.c_str(); }

// Steps answer in a text that lasts until the next call.
ResultText answer(std::string text) {
  // The text has to move into the lasting string before its pointer is taken: the parameter dies
  // when this function returns.
  result_text = std::move(text);
  return result_text.c_str();
}

// Runs one step of the battle and publishes its text. Without a battle the callable is not run,
// the caller gets an empty literal, and result_text keeps its last value. The callable finishes
// before this returns, which is why the lambdas below may capture their arguments by reference.
template <class Step>
ResultText step(Step step) {
  return arbiter ? answer(step(*arbiter)) : "";
}

}  // namespace

extern "C" {

// Declared from the client's own list, so a definition that differs from it does not compile.
#define BATTLE5_EXPORT(Result, wrapper, function, ...) \
  [[gnu::visibility("default")]] Result function(__VA_ARGS__);
// The visibility given to these declarations carries over to the definitions below, so those need
// no attribute of their own in a build that hides symbols by default.
BATTLE5_ENTRY_POINTS(BATTLE5_EXPORT)

// Texts grow as they need, so the sizes of the buffers do not matter.
void battle5_api_init(int32_t, int32_t, BATTLE5_MODE mode) { arbiter.emplace(mode); }

// Leaves result_text alone, so a text already handed out stays readable after the battle is gone.
void battle5_api_final() { arbiter.reset(); }

// The && keeps setUser from being called without a battle. A missing battle and a member that
// setUser turns down give the same ERR text, so the caller cannot tell the two apart.
ResultText battle5_api_user_set(BATTLE5_MEMBER_TYPE member, const UserSetData& data) {
  return setUpResult(arbiter && arbiter->setUser(member, data));
}

ResultText battle5_api_user_card_set(BATTLE5_MEMBER_TYPE member, BATTLE5_CARD_TYPE slot,
                                     const CardData& card) {
  return setUpResult(arbiter && arbiter->setCard(member, slot, card));
}

// Extra skills are accepted and dropped: the arguments are unnamed, and the answer depends only on
// whether a battle exists.
ResultText battle5_api_user_card_extra_skill_set(BATTLE5_MEMBER_TYPE, BATTLE5_CARD_TYPE,
                                                 BATTLE5_CARD_EXTRA_SKILL_TYPE, const SkillData&) {
  return setUpResult(bool(arbiter));
}

// Refused unless the member already has a commander, so spheres are set after the commander they
// belong to.
ResultText battle5_api_sphr_set(BATTLE5_MEMBER_TYPE member, const SphrSetData& spheres) {
  return setUpResult(arbiter && arbiter->setSpheres(member, spheres));
}

ResultText battle5_api_buddy_set(BATTLE5_MEMBER_TYPE member, BATTLE5_BUDDY_TYPE type,
                                 const BuddyData& buddy) {
  return setUpResult(arbiter && arbiter->setBuddy(member, type, buddy));
}

ResultText battle5_api_enemy_set(BATTLE5_MEMBER_TYPE member, const EnemyData& enemy) {
  return setUpResult(arbiter && arbiter->setEnemy(member, enemy));
}

void battle5_api_enemy_clear_all() {
  if (arbiter) arbiter->clearEnemies();
}

// The skill's slot is not passed on, so the arbiter learns only whose skill it is. Nothing comes
// back from setEnemySkill here; an empty answer means that a battle exists, not that the skill was
// taken up.
ResultText battle5_api_enemy_skill_set(BATTLE5_MEMBER_TYPE member, BATTLE5_ENEMY_SKILL_TYPE,
                                       const EnemySkillData& skill) {
  if (arbiter) arbiter->setEnemySkill(member, skill);
  return setUpResult(bool(arbiter));
}

ResultText battle5_api_enemy_call_skill_set(BATTLE5_MEMBER_TYPE, BATTLE5_ENEMY_CALL_SKILL_TYPE,
                                            const SkillData&) {
  return setUpResult(bool(arbiter));
}

void battle5_api_awake_take_over_set(const AwakeTakeOverData&) {}
void battle5_api_trance_gauge_set(const TranceGaugeSetData&) {}

ResultText battle5_api_npc_ai_add(const NpcAIListData&) { return setUpResult(bool(arbiter)); }

// The enemy type is ignored, which lets battle5_api_pvp_start share this start with the solo
// battle.
ResultText battle5_api_start(ENEMY_TYPE) {
  return step([](rules::Arbiter& a) { return a.start(); });
}

ResultText battle5_api_user_card_play(BATTLE5_MEMBER_TYPE member, const CardPlayData& play) {
  return step([&](rules::Arbiter& a) { return a.userCardPlay(member, play); });
}

ResultText battle5_api_cpu_card_play(BATTLE5_MEMBER_TYPE member) {
  return step([&](rules::Arbiter& a) { return a.cpuCardPlay(member); });
}

ResultText battle5_api_user_attack() {
  return step([](rules::Arbiter& a) { return a.userAttack(); });
}

ResultText battle5_api_user_phase() {
  return step([](rules::Arbiter& a) { return a.userPhase(); });
}

// Spheres play no part in these rules.
ResultText battle5_api_chalice_sphr_exec_user_phase() {
  // Both phases run the same function. It clears each reservation as it goes, so the enemy phase's
  // call cannot play again a chalice that the user phase's call has already played.
  return step([](rules::Arbiter& battle) { return battle.chaliceSphrExec(); });
}
ResultText battle5_api_chalice_sphr_exec_enemy_phase() {
  return step([](rules::Arbiter& battle) { return battle.chaliceSphrExec(); });
}
// Only marks the sphere; its use is spent later, by one of the two exec calls above.
ResultText battle5_api_chalice_sphr_reserve(BATTLE5_MEMBER_TYPE member, BATTLE5_SPHR_SLOT slot) {
  return step([&](rules::Arbiter& battle) { return battle.chaliceSphrReserve(member, slot); });
}

ResultText battle5_api_enemy_phase() {
  return step([](rules::Arbiter& a) { return a.enemyPhase(); });
}

ResultText battle5_api_turn_phase() {
  return step([](rules::Arbiter& a) { return a.turnPhase(); });
}

ResultText battle5_api_continue(BATTLE5_MEMBER_TYPE member) {
  return step([&](rules::Arbiter& a) { return a.continueBattle(member); });
}

ResultText battle5_api_gameover(BATTLE5_MEMBER_TYPE member) {
  return step([&](rules::Arbiter& a) { return a.gameOver(member); });
}

// The flag arrives as an integer, and anything but 0 means yes: 1 and -1 both count as true.
ResultText battle5_api_continue_set(int32_t is_continue) {
  if (arbiter) arbiter->setContinue(is_continue != 0);
  return setUpResult(bool(arbiter));
}

ResultText battle5_api_input_cmd_get() { return arbiter ? answer(arbiter->inputs()) : ""; }

void battle5_api_input_cmd_reset() {}

ResultText battle5_api_passive_skill_set(BATTLE5_MEMBER_TYPE, const SkillData&) {
  return setUpResult(bool(arbiter));
}

ResultText battle5_api_field_skill_set(const FieldSkillData&) { return setUpResult(bool(arbiter)); }
ResultText battle5_api_field_skill_clear_all() { return ""; }

ResultText battle5_api_continue_data_get() {
  return step([](rules::Arbiter& a) { return a.continueData(); });
}

// A recorded play log is not replayed here: the commander plays as the computer would.
ResultText battle5_api_play_log_set(const char*, BATTLE5_MEMBER_TYPE) { return ""; }

// Has no result, so a limit set before battle5_api_init is lost without a sign.
void battle5_api_limit_turn_set(int32_t turn) {
  if (arbiter) arbiter->setLimitTurn(turn);
}

// The arbiter takes the slot before the cards, unlike this signature, and gets only the card
// member of the input data.
ResultText battle5_api_burst_skill_exec(BATTLE5_MEMBER_TYPE member, BATTLE5_MEMBER_TYPE target,
                                        const InputCardData& cards, BATTLE5_BURST_SKILL_SLOT slot) {
  return step(
      [&](rules::Arbiter& a) { return a.burstSkillExec(member, target, slot, cards.card); });
}
void battle5_api_burst_gauge_set(const BurstGaugeSetData&) {}
// Answers with an empty text even when there is no battle, unlike the set-up calls that go through
// setUpResult.
ResultText battle5_api_burst_gauge_value_set(BATTLE5_MEMBER_TYPE member, int32_t gauge) {
  if (arbiter) arbiter->setBurstGauge(member, gauge);
  return "";
}

// setSummons files the summons under the commander named by m_last_user. An id of 0 or an unknown
// commander makes it return without storing, yet the answer here is still that of an accepted
// call.
ResultText battle5_api_summons_set(BATTLE5_CARD_TYPE card, const SummonsData& summons) {
  if (arbiter) arbiter->setSummons(card, summons);
  return setUpResult(bool(arbiter));
}
// Optional: when no such card is set, the summons fights with a copy of the card that called it.
ResultText battle5_api_summons_play_card_set(BATTLE5_CARD_TYPE card, const CardData& play) {
  if (arbiter) arbiter->setSummonsCard(card, play);
  return setUpResult(bool(arbiter));
}
// The story's extras take no part in these rules.
ResultText battle5_api_story_battle_end_order(const BattleEndOrderData&) { return ""; }
ResultText battle5_api_story_help_card_set(const HelpCardData&, BATTLE5_HELP_CARD_TARGET_TYPE) {
  return "";
}
ResultText battle5_api_story_deck_shuffle_off() { return ""; }

// A battle between players is played as a solo one: the opponents are the enemy side.
ResultText battle5_api_pvp_start() { return battle5_api_start(ENEMY_TYPE::USER); }
ResultText battle5_api_pvp_user_attack() { return battle5_api_user_attack(); }
ResultText battle5_api_pvp_user_phase() { return battle5_api_user_phase(); }
ResultText battle5_api_pvp_turn_phase() { return battle5_api_turn_phase(); }
ResultText battle5_api_pvp_user_card_play(BATTLE5_MEMBER_TYPE member, const CardPlayData& play) {
  return battle5_api_user_card_play(member, play);
}
ResultText battle5_api_pvp_cpu_card_play(BATTLE5_MEMBER_TYPE member) {
  return battle5_api_cpu_card_play(member);
}
// The limit call returns nothing, so the empty text is supplied here, whether or not a battle took
// the limit.
ResultText battle5_api_pvp_max_turn_set(int32_t turn_max) {
  battle5_api_limit_turn_set(turn_max);
  return "";
}
ResultText battle5_api_pvp_member_gameover(BATTLE5_MEMBER_TYPE member) {
  return battle5_api_gameover(member);
}

// No administrator's commands are known.
ResultText battle5_api_admin_cmd(const char*) { return refused.c_str(); }

// Needs no battle, but writes to the same buffer as the steps. A caller that still wants the text
// of its last step must copy it before asking for this.
ResultText battle5_api_get_skill_info_param(const SkillData& skill) {
  result_text = rules::skillParameterText(skill);
  return result_text.c_str();
}

// Without a battle the index is -1.
int32_t battle5_api_get_skill_extend_index(BATTLE5_MEMBER_TYPE member, const SkillData& skill) {
  return arbiter ? arbiter->extendIndex(member, skill) : -1;
}

int32_t battle5_api_support_skill_index_get(const SupportSkillLvupPartitionData& levels,
                                            int32_t love_rate) {
  return rules::supportSkillIndex(levels, love_rate);
}

// This and the other parameter functions below work from their arguments alone, so they can be
// called before battle5_api_init or after battle5_api_final.
void battle5_api_card_param_calc(int32_t lv, int32_t love, const CardParamBaseData& base,
                                 int32_t fame, const CardParamBonusData& bonus,
                                 CardParamCalcResultData& result) {
  result = rules::cardParams(lv, love, base, fame, bonus);
}

int32_t battle5_api_leader_card_param_calc(int32_t value) { return rules::leaderParam(value); }

// The base has the type that battle5_api_card_param_calc fills, so the output of that call can be
// passed straight in.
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
