#include "battle/defs/battle_defs.h"

#include "battle/defs/battle_host.h"
#include "net/api/records/boss.h"

namespace battle {

namespace {

using Mode = BATTLE5_MODE;

template <class E>
bool isOneOf(E value, std::initializer_list<E> members) {
  return std::ranges::find(members, value) != members.end();
}

template <class Slot>
int32_t slotIndex(Slot slot, int32_t count) {
  return std::clamp(toInt(slot), 1, count) - 1;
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
  const auto [first, second] = std::div(toInt(pair), 100);
  return first != 0 && (first == toInt(single) || second == toInt(single));
}

}  // namespace

int32_t BattleDefs::getUserMemberTypeIndex(Member type) {
  return isUserMember(type) ? toInt(type) - toInt(Member::USER1) : -1;
}

int32_t BattleDefs::getEnemyMemberTypeIndex(Member type) {
  return isEnemyMember(type) ? toInt(type) - toInt(Member::ENEMY1) : -1;
}

BATTLE5_MEMBER_TYPE BattleDefs::cnvIndex2UserMemberType(int32_t index) {
  const Member type = cnvIndex2MemberType(index);
  return isUserMember(type) ? type : Member::NONE;
}

BATTLE5_MEMBER_TYPE BattleDefs::cnvIndex2EnemyMemberType(int32_t index) {
  const Member type = cnvIndex2MemberType(Const::BATTLE5_USER_MAX + index);
  return isEnemyMember(type) ? type : Member::NONE;
}

BATTLE5_MEMBER_TYPE BattleDefs::cnvMemberType(Member type) {
  return BattleHost::pvp_room_member_type ? BattleHost::pvp_room_member_type(type) : type;
}

int32_t BattleDefs::getCardTypeIndex(CardType type) {
  return slotIndex(type, Const::BATTLE5_CARD_DECK_MAX + Const::BATTLE5_CARD_SUPPORT_DECK_MAX);
}

int32_t BattleDefs::getSphrSlotIndex(BATTLE5_SPHR_SLOT slot) {
  return slotIndex(slot, Const::DECK_SPHR_MAX);
}

int32_t BattleDefs::getBuddyTypeIndex(BATTLE5_BUDDY_TYPE type) {
  return slotIndex(type, Const::DECK_BUDDY_MAX);
}

int32_t BattleDefs::getBurstSkillSlotIndex(BATTLE5_BURST_SKILL_SLOT slot) {
  return slotIndex(slot, Const::BURST_SKILL_MAX);
}

BATTLE5_BUDDY_TYPE BattleDefs::cnvIndex2BuddyType(int32_t index) {
  return static_cast<BATTLE5_BUDDY_TYPE>(index + 1);
}

BATTLE5_BURST_SKILL_SLOT BattleDefs::cnvIndex2BurstSkillSlot(int32_t index) {
  return static_cast<BATTLE5_BURST_SKILL_SLOT>(index + 1);
}

bool BattleDefs::isHandCard(CardType type) {
  return type >= CardType::CARD1 && type <= CardType::CARD10;
}

bool BattleDefs::isSupportCard(CardType type) {
  return type >= CardType::SUPPORT_CARD1 && type <= CardType::SUPPORT_CARD10;
}

bool BattleDefs::isAppendCard(CardType type) {
  return type == CardType::APPEND_CARD_CURSE || type == CardType::APPEND_CARD_BLESS;
}

bool BattleDefs::isTokenCard(CardType type) {
  return type >= CardType::APPEND_CARD_TOKEN1 && type <= CardType::APPEND_CARD_TOKEN10;
}

bool BattleDefs::isBoss(ENEMY_TYPE type) {
  return isOneOf(type, {ENEMY_TYPE::BOSS, ENEMY_TYPE::RARE_BOSS, ENEMY_TYPE::AWAKE});
}

BATTLE_FX_TARGET BattleDefs::getBattleFxTarget(Member type) {
  if (isUserMember(type)) return BATTLE_FX_TARGET::DRAVEL;
  if (!isEnemyMember(type)) return BATTLE_FX_TARGET::NONE;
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
  return BattleHost::running_flow && !isAutoDravelOperateMode() && !isLogDravelOperateMode();
}

bool BattleDefs::isAutoDravelOperateMode() { return isOperated(DRAVEL_OPERATE_MODE::ALL_AUTO); }

bool BattleDefs::isLogDravelOperateMode() {
  return isOperated(DRAVEL_OPERATE_MODE::PLAY_RESCMD_LOG);
}

bool BattleDefs::isCanChangeDravel(bool is_battle_mode_only) {
  if (!BattleHost::running_flow || isMultiBattle() || isMode({Mode::PVP})) return false;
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

bool BattleDefs::isResultCmdSingle(BATTLE5_RESULT_CMD cmd) {
  using enum BATTLE5_RESULT_CMD;
  return isOneOf(cmd, {ERR, TURN, END, WAIT_AND_SEE, STORY_END, CONTINUE_PHASE, ENABLE_TARGET,
                       CARD_DECK, CHARM, STAN, BUFF_PARTITION, ENEMY_INITIATIVE, INPUT_CMD,
                       HAND_DISCARD, ATTACK_PARTITION});
}

bool BattleDefs::isResultCmdGroup(BATTLE5_RESULT_CMD cmd) {
  using enum BATTLE5_RESULT_CMD;
  return isOneOf(
      cmd, {SKILL, CARD_SKILL, BUFF_EFFECT, FIELD_SKILL, SPHR_SKILL, GIMMICK_SKILL, HOLD_SKILL,
            ENEMY_TRANCE_GAUGE_STATE_CHANGE_EFFECT, BURST_SKILL, SUMMONS_EXEC});
}

bool BattleDefs::isResultCmdPartition(BATTLE5_RESULT_CMD cmd) {
  return isResultCmdSingle(cmd) || isResultCmdGroup(cmd);
}

bool BattleDefs::isResultCmdGroupChild(BATTLE5_RESULT_CMD cmd) {
  using enum BATTLE5_RESULT_CMD;
  return isOneOf(cmd, {DMG,
                       HEAL,
                       BUFF,
                       HP_CUT,
                       DEBUFF_FAILED,
                       BUFF_RELEASE,
                       BUFF_RELEASE_FAILED,
                       SKILL_REVIVE,
                       PASSIVE_BUFF,
                       PARTS_BREAK,
                       ENEMY_BREAK,
                       ENEMY_TRANCE_GAUGE_STATE_CHANGE,
                       BUFF_VALUE_UP,
                       BUFF_VALUE_UP_FAILED,
                       OVER_HEAT_TURN_ADD,
                       OVER_HEAT_TURN_ADD_FAILED,
                       TRANCE_GAUGE_ADD,
                       APPEND_CARD_TURN_ADD,
                       BURST_GAUGE_VALUE,
                       BURST_SKILL_RECHARGE_ADD,
                       CARD_NEED_COST_UP,
                       HOLD_SET,
                       HOLD_RELEASE,
                       CARD_BUFF,
                       TOKEN_SET,
                       USER_BURST_GAUGE_STATE_CHANGE});
}

bool BattleDefs::isResultCmdGroupGrandson(BATTLE5_RESULT_CMD cmd) {
  using enum BATTLE5_RESULT_CMD;
  return isOneOf(cmd, {HP,
                       BASE_PARAM,
                       BATTLE_PARAM,
                       CARD_UPDATE,
                       CARD_COST,
                       CARD_STATE,
                       REWRITE,
                       BUFF_LOST_ONE,
                       BUFF_LOST,
                       PARTS_BREAK_DROP,
                       ENEMY_BREAK_DROP,
                       ENEMY_TRANCE_GAUGE_REACTION,
                       ENEMY_OVER_HEAT_REMAINDER,
                       BUFF_EFFECT_COUNT,
                       SPHR_UPDATE,
                       CARD_UPDATE2,
                       SPHR_UPDATE2,
                       HOLD_LOST,
                       ADD_CARD_BUFF,
                       ENEMY_TRANCE_GAUGE_STATE,
                       USER_BURST_GAUGE_REACTION,
                       ENEMY_DEBUFF,
                       BUFF_ATTR_DEF_FIXED});
}

bool BattleDefs::isResultCmdDebug(BATTLE5_RESULT_CMD cmd) {
  return cmd == BATTLE5_RESULT_CMD::ENEMY_AI_VAR || cmd == BATTLE5_RESULT_CMD::DEBUG;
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
  return wanted == ATTR::NULL_ || wanted == attr || hasHalf(wanted, attr) || hasHalf(attr, wanted);
}

bool BattleDefs::isTargetHandSkillKind(const Row<SkillCsvData>& skill, SKILL_KIND kind) {
  return skill && isOneOf(skill->target_hand_order.skill_kind, {SKILL_KIND::NULL_, kind});
}

bool BattleDefs::isTargetHandCost(const Row<SkillCsvData>& skill, int32_t cost) {
  if (!skill) return false;
  const SkillCsvData::TARGET_HAND_ORDER& wanted = skill->target_hand_order;
  return (wanted.cost_min == 0 || cost >= wanted.cost_min) &&
         (wanted.cost_max == 0 || cost <= wanted.cost_max);
}

bool BattleDefs::isTargetHandGroups(const Row<SkillCsvData>& skill,
                                    std::span<const int32_t> group_ids) {
  return skill && std::ranges::all_of(skill->target_hand_order.group_ids, [&](int32_t group) {
           return group == 0 || std::ranges::count(group_ids, group) > 0;
         });
}

}  // namespace battle
