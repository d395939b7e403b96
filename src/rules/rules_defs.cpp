/*
 * Turns members, deck slots and result commands into the indexes and yes-or-no answers that the
 * rules work with. Member and slot values count from 1 and indexes from 0, so the conversions
 * shift by one; a lookup within one side rejects a member outside it, while a slot lookup clamps.
 * The predicates on result commands test a number against fixed tables built at compile time. No
 * state is kept here, and only the PvP member conversion depends on something set at run time, a
 * hook in BattleHost.
 */
#include "rules/rules_defs.h"

#include "rules/battle_host.h"

namespace battle {

namespace {

// A set of result commands, looked up by value: every command of a reply is sorted by these sets.
class CommandSet {
 public:
  // `at` checks each number, and since the sets below are constexpr, a member that does not fit
  // the table stops the build instead of failing in a battle.
  constexpr CommandSet(std::initializer_list<BATTLE5_RESULT_CMD> members) {
    for (const BATTLE5_RESULT_CMD member : members) m_members.at(toInt(member)) = true;
  }
  constexpr bool contains(BATTLE5_RESULT_CMD cmd) const {
    // A command may carry a number that the enum does not name, so both ends are checked before it
    // is used as an index. A negative number, or one from sizeof_BATTLE5_RESULT_CMD up, is in no
    // set.
    const int32_t value = toInt(cmd);
    return value >= 0 && value < std::ssize(m_members) && m_members[value];
  }

 private:
  std::array<bool, toInt(BATTLE5_RESULT_CMD::sizeof_BATTLE5_RESULT_CMD)> m_members{};
};

template <class Slot>
int32_t slotIndex(Slot slot, int32_t count) {
  // Clamping comes before the subtraction, so the result fits an array of `count` entries: with a
  // count of 3, the values 0, 2 and 9 give 0, 1 and 2. The count must be at least 1, as std::clamp
  // needs ordered bounds.
  return std::clamp(toInt(slot), 1, count) - 1;
}

}  // namespace

int32_t RulesDefs::getUserMemberTypeIndex(Member type) {
  // USER1 gives 0. The -1 for another member is no index, so test for it before reaching into an
  // array.
  return isUserMember(type) ? toInt(type) - toInt(Member::USER1) : -1;
}

int32_t RulesDefs::getEnemyMemberTypeIndex(Member type) {
  return isEnemyMember(type) ? toInt(type) - toInt(Member::ENEMY1) : -1;
}

BATTLE5_MEMBER_TYPE RulesDefs::cnvIndex2UserMemberType(int32_t index) {
  const Member type = cnvIndex2MemberType(index);
  return isUserMember(type) ? type : Member::NONE;
}

BATTLE5_MEMBER_TYPE RulesDefs::cnvIndex2EnemyMemberType(int32_t index) {
  // The offset counts on the enemies being numbered right after the users: index 0 becomes the
  // value BATTLE5_USER_MAX + 1. The range test then turns a value that lands elsewhere, such as
  // among the users for a negative index, into NONE.
  const Member type = cnvIndex2MemberType(Const::BATTLE5_USER_MAX + index);
  return isEnemyMember(type) ? type : Member::NONE;
}

BATTLE5_MEMBER_TYPE RulesDefs::cnvMemberType(Member type) {
  // Without a hook the type comes back unchanged, so callers need not ask whether a PvP room is in
  // play.
  return BattleHost::pvp_room_member_type ? BattleHost::pvp_room_member_type(type) : type;
}

int32_t RulesDefs::getCardTypeIndex(CardType type) {
  // The main and support decks share one run of indexes. A type numbered beyond both gets the last
  // index, so the index alone does not prove that the card belongs to a deck.
  return slotIndex(type, Const::BATTLE5_CARD_DECK_MAX + Const::BATTLE5_CARD_SUPPORT_DECK_MAX);
}

int32_t RulesDefs::getSphrSlotIndex(BATTLE5_SPHR_SLOT slot) {
  return slotIndex(slot, Const::DECK_SPHR_MAX);
}

int32_t RulesDefs::getBuddyTypeIndex(BATTLE5_BUDDY_TYPE type) {
  return slotIndex(type, Const::DECK_BUDDY_MAX);
}

int32_t RulesDefs::getBurstSkillSlotIndex(BATTLE5_BURST_SKILL_SLOT slot) {
  return slotIndex(slot, Const::BURST_SKILL_MAX);
}

BATTLE5_BUDDY_TYPE RulesDefs::cnvIndex2BuddyType(int32_t index) {
  // Undoes getBuddyTypeIndex for an index in range, but without its clamp: index 0 gives the value
  // 1, and an index past the last slot gives a value past it.
  return static_cast<BATTLE5_BUDDY_TYPE>(index + 1);
}

BATTLE5_BURST_SKILL_SLOT RulesDefs::cnvIndex2BurstSkillSlot(int32_t index) {
  return static_cast<BATTLE5_BURST_SKILL_SLOT>(index + 1);
}

bool RulesDefs::isHandCard(CardType type) {
  // This and the range tests below include both ends and rely on the enumerators of a run being
  // consecutive.
  return type >= CardType::CARD1 && type <= CardType::CARD10;
}

bool RulesDefs::isSupportCard(CardType type) {
  return type >= CardType::SUPPORT_CARD1 && type <= CardType::SUPPORT_CARD10;
}

bool RulesDefs::isAppendCard(CardType type) {
  return type == CardType::APPEND_CARD_CURSE || type == CardType::APPEND_CARD_BLESS;
}

bool RulesDefs::isTokenCard(CardType type) {
  return type >= CardType::APPEND_CARD_TOKEN1 && type <= CardType::APPEND_CARD_TOKEN10;
}

bool RulesDefs::isResultCmdSingle(BATTLE5_RESULT_CMD cmd) {
  using enum BATTLE5_RESULT_CMD;
  static constexpr CommandSet kMembers{ERR,           TURN,           END,
                                       WAIT_AND_SEE,  STORY_END,      CONTINUE_PHASE,
                                       ENABLE_TARGET, CARD_DECK,      CHARM,
                                       STAN,          BUFF_PARTITION, ENEMY_INITIATIVE,
                                       INPUT_CMD,     HAND_DISCARD,   ATTACK_PARTITION};
  return kMembers.contains(cmd);
}

bool RulesDefs::isResultCmdGroup(BATTLE5_RESULT_CMD cmd) {
  using enum BATTLE5_RESULT_CMD;
  // The heads share no member with the single, child or grandchild sets, so a command has at most
  // one role. In the run SKILL, DMG, HP the first is a head, the second its child and the third a
  // grandchild.
  static constexpr CommandSet kMembers{
      SKILL,       CARD_SKILL,    BUFF_EFFECT, FIELD_SKILL,
      SPHR_SKILL,  GIMMICK_SKILL, HOLD_SKILL,  ENEMY_TRANCE_GAUGE_STATE_CHANGE_EFFECT,
      BURST_SKILL, SUMMONS_EXEC};
  return kMembers.contains(cmd);
}

bool RulesDefs::isResultCmdPartition(BATTLE5_RESULT_CMD cmd) {
  return isResultCmdSingle(cmd) || isResultCmdGroup(cmd);
}

bool RulesDefs::isResultCmdGroupChild(BATTLE5_RESULT_CMD cmd) {
  using enum BATTLE5_RESULT_CMD;
  static constexpr CommandSet kMembers{DMG,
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
                                       USER_BURST_GAUGE_STATE_CHANGE};
  return kMembers.contains(cmd);
}

bool RulesDefs::isResultCmdGroupGrandson(BATTLE5_RESULT_CMD cmd) {
  using enum BATTLE5_RESULT_CMD;
  // Names that look alike sit at different depths: ENEMY_TRANCE_GAUGE_STATE is a grandchild,
  // ENEMY_TRANCE_GAUGE_STATE_CHANGE a child, and the same name with _EFFECT a head.
  static constexpr CommandSet kMembers{HP,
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
                                       BUFF_ATTR_DEF_FIXED};
  return kMembers.contains(cmd);
}

bool RulesDefs::isResultCmdDebug(BATTLE5_RESULT_CMD cmd) {
  // Neither of these is in the staging sets above, so the other predicates answer false for both.
  return cmd == BATTLE5_RESULT_CMD::ENEMY_AI_VAR || cmd == BATTLE5_RESULT_CMD::DEBUG;
}

}  // namespace battle
