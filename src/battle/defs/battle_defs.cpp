/*
 * Answers questions about the running battle and about which hand cards a skill may pick. Nothing
 * is cached: the battle questions ask the BattleHost hooks anew on each call, and the mode and
 * operation helpers below give false when there is no flow. The hand tests depend only on their
 * arguments; isTargetHand requires all of them to pass, and a null skill fails each one.
 */
#include "battle/defs/battle_defs.h"

#include "net/api/records/boss.h"
#include "rules/battle_host.h"

namespace battle {

namespace {

using Mode = BATTLE5_MODE;

template <class E>
bool isOneOf(E value, std::initializer_list<E> members) {
  return std::ranges::find(members, value) != members.end();
}

bool isMode(std::initializer_list<Mode> modes) {
  const auto flow = BattleHost::running_flow();
  return flow && isOneOf(flow->mode, modes);
}

bool isOperated(DRAVEL_OPERATE_MODE mode) {
  const auto flow = BattleHost::running_flow();
  return flow && flow->operate_mode == mode;
}

float roomGameSpeed() {
  if (BattleHost::room_game_speed) return BattleHost::room_game_speed();
  return BattleHost::pvp_room_game_speed ? BattleHost::pvp_room_game_speed() : 1;
}

// Whether `pair` is a double attribute, one half of which is `single`.
bool hasHalf(ATTR pair, ATTR single) {
  // 203 divides into the halves 2 and 3. A value below 100 leaves first at 0, which marks a single
  // attribute without halves.
  const auto [first, second] = std::div(toInt(pair), 100);
  return first != 0 && (first == toInt(single) || second == toInt(single));
}

}  // namespace

bool BattleDefs::isBoss(ENEMY_TYPE type) {
  return isOneOf(type, {ENEMY_TYPE::BOSS, ENEMY_TYPE::RARE_BOSS, ENEMY_TYPE::AWAKE});
}

BATTLE_FX_TARGET BattleDefs::getBattleFxTarget(Member type) {
  if (isUserMember(type)) return BATTLE_FX_TARGET::DRAVEL;
  if (!isEnemyMember(type)) return BATTLE_FX_TARGET::NONE;
  // In PvP the enemy members take the same target as the user members.
  return isPvPMode() ? BATTLE_FX_TARGET::DRAVEL : BATTLE_FX_TARGET::ENEMY;
}

bool BattleDefs::isOnlineBattle() { return isMultiBattle() || isMode({Mode::PVP_ONLINE}); }
bool BattleDefs::isPvPMode() { return isMode({Mode::PVP, Mode::PVP_ONLINE}); }
bool BattleDefs::isMultiBattle() { return isMode({Mode::TEAMBATTLE, Mode::TEAMRACE}); }
bool BattleDefs::isAlchemistBattleMode() {
  return isMode({Mode::ALCHEMIST, Mode::STORY_ALCHEMIST});
}

bool BattleDefs::isRaidBattle() {
  const std::optional<STAGE_TYPE> stage = BattleHost::selected_stage_type();
  return stage == STAGE_TYPE::SCORE || stage == STAGE_TYPE::MAIN_SCORE;
}

bool BattleDefs::isManualDravelOperateMode() {
  // Manual is whatever is neither automatic nor log playback, so a newly added operate mode counts
  // as manual until it is excluded here.
  return BattleHost::running_flow && !isAutoDravelOperateMode() && !isLogDravelOperateMode();
}

bool BattleDefs::isAutoDravelOperateMode() { return isOperated(DRAVEL_OPERATE_MODE::ALL_AUTO); }

bool BattleDefs::isLogDravelOperateMode() {
  return isOperated(DRAVEL_OPERATE_MODE::PLAY_RESCMD_LOG);
}

bool BattleDefs::isCanChangeDravel(bool is_battle_mode_only) {
  if (!BattleHost::running_flow || isMultiBattle() || isMode({Mode::PVP})) return false;
  // isMode is true only if it found a flow, so the arrow is reached only when the optional should
  // hold one.
  if (isMode({Mode::STORY, Mode::STORY_ALCHEMIST}) && BattleHost::running_flow()->is_tutorial)
    return false;
  return is_battle_mode_only || isManualDravelOperateMode();
}

float BattleDefs::getBattleGameSpeed() {
  switch (BattleHost::running_flow().value_or(RunningFlow{}).speed_mode) {
    case BATTLE_SPEED_MODE::SPEED_UP1: return 1.5f;
    case BATTLE_SPEED_MODE::SPEED_UP2: return 2;
    case BATTLE_SPEED_MODE::SPEED_UP3: return 5;
    case BATTLE_SPEED_MODE::SPEED_UP_SV_NUM: return roomGameSpeed();
    default: return 1;
  }
}

bool BattleDefs::isTargetHand(const Row<SkillCsvData>& skill, const Row<CardCsvData>& card,
                              const Row<SkillCsvData>& card_skill) {
  return skill && card && card_skill && skill->targetsHand() &&
         isTargetHandAttr(skill, card_skill->attr) &&
         isTargetHandSkillKind(skill, card_skill->kind) &&
         isTargetHandCost(skill, card_skill->cost) &&
         isTargetHandGroups(skill, card->profile.group_ids);
}

bool BattleDefs::isTargetHandAttr(const Row<SkillCsvData>& skill, ATTR attr) {
  if (!skill) return false;
  const ATTR wanted = skill->target_hand_order.attr;
  // A wanted 2 accepts 203, and a wanted 203 accepts 2 or 3, but 203 and 204 do not match although
  // they share a half.
  return wanted == ATTR::NULL_ || wanted == attr || hasHalf(wanted, attr) || hasHalf(attr, wanted);
}

bool BattleDefs::isTargetHandSkillKind(const Row<SkillCsvData>& skill, SKILL_KIND kind) {
  return skill && isOneOf(skill->target_hand_order.skill_kind, {SKILL_KIND::NULL_, kind});
}

bool BattleDefs::isTargetHandCost(const Row<SkillCsvData>& skill, int32_t cost) {
  if (!skill) return false;
  const SkillCsvData::TARGET_HAND_ORDER& wanted = skill->target_hand_order;
  // A bound of 0 is no bound: with cost_min 3 and cost_max 0, cost 2 fails while 3 and 9 pass.
  return (wanted.cost_min == 0 || cost >= wanted.cost_min) &&
         (wanted.cost_max == 0 || cost <= wanted.cost_max);
}

bool BattleDefs::isTargetHandGroups(const Row<SkillCsvData>& skill,
                                    std::span<const int32_t> group_ids) {
  // Every nonzero group must be on the card: {4, 7, 0} accepts a card in 7 and 4, but not one in 4
  // alone. Zeros are empty entries.
  return skill && std::ranges::all_of(skill->target_hand_order.group_ids, [&](int32_t group) {
           return group == 0 || std::ranges::count(group_ids, group) > 0;
         });
}

}  // namespace battle
