/*
 * Gives result commands typed records, so that other code handles named fields instead of argument
 * positions. `RESULT_COMMAND` ties a struct to its kind in both directions: `Layout` leads from
 * the kind to the struct, and `kindOf` from the struct to the number that `encode` puts first in
 * the line. `read` and `arguments` both walk the `FIELDS` list, so that list, and not the order of
 * the declarations, is the line format: adding, removing or swapping an entry shifts what the
 * later positions mean. Arrays and nested records widen a line by their elements, so some
 * positions depend on limits in `Const`. The records are plain values and share no state.
 */
#pragma once

#include "rules/commands/command_layout.h"
#include "rules/rules_enums.h"
#include "rules/tables/buff_icon_table.h"
#include "shared/global/const.h"
#include "shared/masterdata/game_enums.h"

namespace battle {

// The side whose phase runs.
NAMED_ENUM(BATTLE_SIDE, int32_t, USER, ENEMY, NEUTRAL);
// How the rules report the end of a battle.
NAMED_ENUM(BATTLE_END, int32_t, STAY, USER_WIN, ENEMY_WIN, DRAW, AWAKE, ESCAPE);
// What dealt a hit: a strike, an enchantment or a reflection.
NAMED_ENUM(BATTLE_DMG_TYPE, int32_t, NORMAL, ENCHANT, REFLECTION);

}  // namespace battle

// Every kind of result command, with its arguments in the order of its line. Argument 0 of most
// kinds is a member in the rules' numbering, which readers convert to this side's view
// (`BattleDefs::cnvMemberType`). A field named `unusedN` is a position that nothing reads.
// A kind whose arguments nothing on this side reads has no fields; its line may carry any.

namespace battle::cmd {

using Member = BATTLE5_MEMBER_TYPE;
using Card = BATTLE5_CARD_TYPE;
using Sphr = BATTLE5_SPHR_SLOT;

// The buff parameters of a buff command.
using BuffParams = std::array<int32_t, 4>;

// What a fallen enemy, or a broken part of one, leaves: the drop commands share it, and a
// command built from it names the base first, `ENEMY_BREAK_DROP{{.member = ...}}`.
struct Drop {
  Member member = Member::NONE;
  int32_t unused1 = 0;
  REWARD_TYPE reward_type = REWARD_TYPE::EXP;
  int32_t count = 0;
  int32_t reward_id = 0;
  // Five arguments. The three commands built on this struct inherit the list, so a change here
  // changes the lines of all three. `Drop` itself has no kind and can't be encoded; that takes the
  // derived type.
  FIELDS(member, unused1, reward_type, count, reward_id);
};

// A card of a resumed hand, with its power.
struct CardPower {
  Card card_type = Card::NONE;
  int32_t power = 0;
  // A nested record is laid flat: two arguments, type then power, with nothing in the line to mark
  // where an entry ends.
  FIELDS(card_type, power);
};

// The battle's course.

RESULT_COMMAND(ERR) { FIELDS(); };
RESULT_COMMAND(TURN) {
  // Argument 0 is the turn's number here and not a member, so the usual member conversion must not
  // be applied to it. The same goes for `RESUME_TURN`.
  int32_t turn = 0;
  BATTLE_SIDE phase = BATTLE_SIDE::USER;
  FIELDS(turn, phase);
};
RESULT_COMMAND(END) {
  // The argument is cast to the enumeration without a range check, so a switch on it can meet a
  // number that has no name.
  BATTLE_END end = BATTLE_END::STAY;
  FIELDS(end);
};
RESULT_COMMAND(HP) {
  Member member = Member::NONE;
  // The maximum comes before the current value, the reverse of `BATTLE_PARAM`: after the member,
  // the arguments 1000, 250, 0 read as a maximum of 1000 with 250 left. Both are read as full
  // 64-bit numbers, while an `int32_t` field keeps only the low 32 bits.
  int64_t hp_max = 0;
  int64_t hp = 0;
  int32_t kind = 0;  // 1 a fall, 3 a continue's revival
  FIELDS(member, hp_max, hp, kind);
};
RESULT_COMMAND(BASE_PARAM) {
  Member member = Member::NONE;
  int64_t hp_max = 0, atkp = 0, intp = 0, mndp = 0, def = 0, mdef = 0;
  int64_t limit_atkp = 0, limit_intp = 0, limit_mndp = 0;
  FIELDS(member, hp_max, atkp, intp, mndp, def, mdef, limit_atkp, limit_intp, limit_mndp);
};
RESULT_COMMAND(BATTLE_PARAM) {
  Member member = Member::NONE;
  // The values of `BASE_PARAM` with the current `hp` put in front, so the rest lies one place
  // later: `hp_max` is argument 2 here and 1 there, `atkp` 3 here and 2 there.
  int64_t hp = 0, hp_max = 0, atkp = 0, intp = 0, mndp = 0, def = 0, mdef = 0;
  int64_t limit_atkp = 0, limit_intp = 0, limit_mndp = 0;
  FIELDS(member, hp, hp_max, atkp, intp, mndp, def, mdef, limit_atkp, limit_intp, limit_mndp);
};
// With an empty list the arity is 0: `encode` writes the kind's number alone, and `read` returns
// an empty record whatever the line carries.
RESULT_COMMAND(WAIT_AND_SEE) { FIELDS(); };
RESULT_COMMAND(STORY_END) { FIELDS(); };
RESULT_COMMAND(CONTINUE) {
  Member member = Member::NONE;
  FIELDS(member);
};
RESULT_COMMAND(CONTINUE_PHASE) { FIELDS(); };
RESULT_COMMAND(RIVIVE) {
  Member member = Member::NONE;
  FIELDS(member);
};
RESULT_COMMAND(COST) {
  Member member = Member::NONE;
  int32_t cost = 0;
  FIELDS(member, cost);
};
RESULT_COMMAND(ENABLE_TARGET) {
  Member member = Member::NONE;
  // A nonzero number in the low 32 bits reads as true, but a flag is written as 0 or 1: an
  // argument of 2 comes in as true and would go out as 1.
  bool enable = false;
  FIELDS(member, enable);
};
RESULT_COMMAND(COST_BLOCK) {
  Member member = Member::NONE;
  int32_t block_cost = 0;
  FIELDS(member, block_cost);
};
RESULT_COMMAND(ESCAPE_TURN) {
  // No member in front: the count is the only argument, as in `LIMIT_TURN`.
  int32_t turns = 0;
  FIELDS(turns);
};

// Cards.

RESULT_COMMAND(CARD_DEAL) {
  Member member = Member::NONE;
  Card card_type = Card::NONE;
  FIELDS(member, card_type);
};
RESULT_COMMAND(CARD_DECK) {
  Member member = Member::NONE;
  int32_t unused1 = 0;
  // Kept as a number and not as a flag, so values other than 0 and 1 survive the read.
  int32_t shuffle = 0;
  FIELDS(member, unused1, shuffle);
};
RESULT_COMMAND(CARD_PLAY) {
  Member member = Member::NONE;
  Card card_type = Card::NONE;
  Member target = Member::NONE;
  // The two flag words are arguments 3 and 4 here but 5 and 6 in `CARD_PLAY_PLAN`, which has two
  // unread places before them.
  int32_t handslot_state_flags = 0;
  int32_t state_flags = 0;
  bool summons = false;
  FIELDS(member, card_type, target, handslot_state_flags, state_flags, summons);
};
RESULT_COMMAND(CARD) {
  Member member = Member::NONE;
  Card card_type = Card::NONE;
  int32_t card_id = 0;
  int32_t card_lv = 0;
  FIELDS(member, card_type, card_id, card_lv);
};
RESULT_COMMAND(CARD_WEAK) { FIELDS(); };
RESULT_COMMAND(CARD_UPDATE) {
  Member member = Member::NONE;
  Card card_type = Card::NONE;
  bool awakened = false;
  // Takes one argument for each user slot and so moves what follows: `power` is argument 3 +
  // `BATTLE5_USER_MAX`. Were the limit 5, the chains would be arguments 3 to 7, `power` 8, `boost`
  // 9 and `append_index` 10. Changing the limit changes the line.
  std::array<bool, Const::BATTLE5_USER_MAX> chains{};
  int32_t power = 0;
  bool boost = false;
  int32_t append_index = 0;
  FIELDS(member, card_type, awakened, chains, power, boost, append_index);
};
RESULT_COMMAND(CARD_HAND) { FIELDS(); };
RESULT_COMMAND(CARD_COST) {
  Member member = Member::NONE;
  Card card_type = Card::NONE;
  // Three separate numbers; nothing here combines them.
  int32_t cost = 0, cost_down = 0, cost_up = 0;
  FIELDS(member, card_type, cost, cost_down, cost_up);
};
RESULT_COMMAND(CARD_PASS) {
  Member member = Member::NONE;
  FIELDS(member);
};
RESULT_COMMAND(CARD_STATE) {
  Member member = Member::NONE;
  Card card_type = Card::NONE;
  int32_t state_flags = 0;
  int32_t turns = 0;
  FIELDS(member, card_type, state_flags, turns);
};
RESULT_COMMAND(CHARM) {
  Member member = Member::NONE;
  FIELDS(member);
};
RESULT_COMMAND(STAN) {
  Member member = Member::NONE;
  FIELDS(member);
};
RESULT_COMMAND(REWRITE) {
  Member member = Member::NONE;
  ATTR attr = ATTR::NULL_;
  FIELDS(member, attr);
};

// Skills, the heads of their groups.

RESULT_COMMAND(SKILL) {
  Member member = Member::NONE;
  // Argument 1, as in `GIMMICK_SKILL`, since neither kind names a slot. It is argument 2 in
  // `CARD_SKILL`, `SPHR_SKILL` and `BURST_SKILL`, and 3 in `HOLD_SKILL`, so the heads of groups
  // can't be read by one fixed position.
  int32_t skill_id = 0;
  Member target = Member::NONE;
  int32_t skill_lv = 0;
  int32_t skill_target = 0;
  int32_t role_id = 0;
  bool passive = false;
  FIELDS(member, skill_id, target, skill_lv, skill_target, role_id, passive);
};
RESULT_COMMAND(CARD_SKILL) {
  Member member = Member::NONE;
  // From here to `passive` the places match those of `SPHR_SKILL`, with the card in place of the
  // sphere's slot: the skill is argument 2, its target 3, its level 4, the chain 7 and the role 8.
  Card card_type = Card::NONE;
  int32_t skill_id = 0;
  Member target = Member::NONE;
  int32_t skill_lv = 0;
  int32_t skill_target = 0;
  int32_t skill_type = 0;
  int32_t chain = 0;
  int32_t role_id = 0;
  bool boost = false;
  bool passive = false;
  // The twelfth argument, which `SPHR_SKILL` doesn't have. The record names no `kRequired`, so
  // `required` returns the full arity and counts this one too.
  bool card_buff = false;
  FIELDS(member, card_type, skill_id, target, skill_lv, skill_target, skill_type, chain, role_id,
         boost, passive, card_buff);
};
RESULT_COMMAND(BUFF_EFFECT) {
  Member member = Member::NONE;
  int32_t role_index = 0;
  int32_t buff_effect = 0;  // the number of its staging and effect
  FIELDS(member, role_index, buff_effect);
};
RESULT_COMMAND(CARD_ATTACK) { FIELDS(); };
RESULT_COMMAND(FIELD_SKILL) {
  Member member = Member::NONE;  // which the rules may leave out
  FIELDS(member);
  // Replaces the arity of 1 that `required` would otherwise return, so the kind's number alone
  // meets the minimum. Being static and absent from `FIELDS`, it takes no argument itself.
  static constexpr size_t kRequired = 0;
};
RESULT_COMMAND(SPHR_SKILL) {
  Member member = Member::NONE;
  Sphr sphr_slot = Sphr::NONE;
  int32_t skill_id = 0;
  Member target = Member::NONE;
  int32_t skill_lv = 0;
  int32_t skill_target = 0;
  int32_t skill_type = 0;
  int32_t chain = 0;
  int32_t role_id = 0;
  bool boost = false;
  bool passive = false;
  FIELDS(member, sphr_slot, skill_id, target, skill_lv, skill_target, skill_type, chain, role_id,
         boost, passive);
};
RESULT_COMMAND(GIMMICK_SKILL) {
  Member member = Member::NONE;
  // The six arguments of this kind lie as the first six of `SKILL`, which adds only `passive`
  // after them.
  int32_t skill_id = 0;
  Member target = Member::NONE;
  int32_t skill_lv = 0;
  int32_t skill_target = 0;
  int32_t role_id = 0;
  FIELDS(member, skill_id, target, skill_lv, skill_target, role_id);
};
RESULT_COMMAND(HOLD_SKILL) {
  Member member = Member::NONE;
  Card card_type = Card::NONE;
  // Pushes the skill to argument 3, the holder to 4 and the level to 5. There is no skill type in
  // this kind, so from `chain` on, at argument 7, the places agree with `CARD_SKILL` again.
  int32_t append_index = 0;
  int32_t skill_id = 0;
  Member holder = Member::NONE;
  int32_t skill_lv = 0;
  int32_t skill_target = 0;
  int32_t chain = 0;
  int32_t role_id = 0;
  bool boost = false;
  bool passive = false;
  FIELDS(member, card_type, append_index, skill_id, holder, skill_lv, skill_target, chain, role_id,
         boost, passive);
};
RESULT_COMMAND(HOLD_SKILL_END) { FIELDS(); };

// What a skill does to one member: the children of a skill's group.

RESULT_COMMAND(DMG) {
  Member target = Member::NONE;
  int32_t role_index = 0;
  // The hit and its outcome are both sent. A hit of 300 on a member with 1000 arrives as 300, 700,
  // so taking the damage off `hp` again would count it twice.
  int64_t damage = 0;  // never negative
  int64_t hp = 0;      // after the hit
  // Holds argument 4 open. Without it `attr` would be read from 4 instead of 5, and everything
  // behind it one place early.
  int32_t unused4 = 0;
  ATTR attr = ATTR::NULL_;
  int32_t attr_rate = 0;
  bool critical = false;
  BATTLE_DMG_TYPE damage_type = BATTLE_DMG_TYPE::NORMAL;
  // Argument 0 is the member that was hit; the one that dealt the hit is argument 9, the last.
  Member actor = Member::NONE;
  FIELDS(target, role_index, damage, hp, unused4, attr, attr_rate, critical, damage_type, actor);
};
RESULT_COMMAND(HEAL) {
  Member target = Member::NONE;
  int32_t role_index = 0;
  int64_t heal = 0;
  int64_t hp = 0;  // after the heal
  FIELDS(target, role_index, heal, hp);
};
RESULT_COMMAND(BUFF) {
  Member target = Member::NONE;
  int32_t role_index = 0;
  BATTLE5_BUFFLIST_TYPE bufflist = BATTLE5_BUFFLIST_TYPE::NORMAL;
  BATTLE_BUFF buff = BATTLE_BUFF::ATK_UP;
  BATTLE_BUFF_KIND buff_kind = BATTLE_BUFF_KIND::NULL_;
  int32_t param_flags = 0;
  int32_t attr_flags = 0;
  // Four more arguments, 7 to 10, which makes eleven in all. All four are written whatever the
  // buff, as 0 where nothing was set.
  BuffParams params{};
  FIELDS(target, role_index, bufflist, buff, buff_kind, param_flags, attr_flags, params);
};
RESULT_COMMAND(HP_CUT) {
  Member target = Member::NONE;
  int32_t role_index = 0;
  // The same four places as in `HEAL`, with the damage where that has the heal.
  int64_t damage = 0;
  int64_t hp = 0;
  FIELDS(target, role_index, damage, hp);
};
RESULT_COMMAND(DEBUFF_FAILED) {
  Member target = Member::NONE;
  int32_t role_index = 0;
  BATTLE_BUFF buff = BATTLE_BUFF::ATK_UP;
  FIELDS(target, role_index, buff);
};
RESULT_COMMAND(BUFF_RELEASE) {
  Member target = Member::NONE;
  int32_t role_index = 0;
  // Three buff kinds at arguments 2 to 4, then three debuff kinds at 5 to 7. The lists use
  // different enumerations, so one number means different things in each. An entry that was not
  // set is written as 0.
  std::array<SKILL_ROLE_KIND_BUFF, 3> buffs{};
  std::array<SKILL_ROLE_KIND_DEBUFF, 3> debuffs{};
  FIELDS(target, role_index, buffs, debuffs);
};
RESULT_COMMAND(BUFF_RELEASE_FAILED) {
  Member target = Member::NONE;
  int32_t role_index = 0;
  FIELDS(target, role_index);
};
RESULT_COMMAND(SKILL_REVIVE) {
  Member member = Member::NONE;
  int32_t role_index = 0;
  int64_t heal = 0;
  int64_t hp = 0;
  FIELDS(member, role_index, heal, hp);
};
RESULT_COMMAND(PASSIVE_BUFF) {
  // Place for place the layout of `BUFF`; only the kind's number tells the two lines apart. The
  // structs are not related, so a change to one list doesn't reach the other.
  Member target = Member::NONE;
  int32_t role_index = 0;
  BATTLE5_BUFFLIST_TYPE bufflist = BATTLE5_BUFFLIST_TYPE::NORMAL;
  BATTLE_BUFF buff = BATTLE_BUFF::ATK_UP;
  BATTLE_BUFF_KIND buff_kind = BATTLE_BUFF_KIND::NULL_;
  int32_t param_flags = 0;
  int32_t attr_flags = 0;
  BuffParams params{};
  FIELDS(target, role_index, bufflist, buff, buff_kind, param_flags, attr_flags, params);
};
RESULT_COMMAND(BUFF_PARTITION) { FIELDS(); };
RESULT_COMMAND(BUFF_LOST_ONE) { FIELDS(); };
RESULT_COMMAND(BUFF_LOST) {
  Member member = Member::NONE;
  // Argument 1 here but 2 in `BUFF`, because this kind has no role index. It has no buff kind
  // either: list, buff and the two flag words are all that it gives to find the buff by.
  BATTLE5_BUFFLIST_TYPE bufflist = BATTLE5_BUFFLIST_TYPE::NORMAL;
  BATTLE_BUFF buff = BATTLE_BUFF::ATK_UP;
  int32_t param_flags = 0;
  int32_t attr_flags = 0;
  FIELDS(member, bufflist, buff, param_flags, attr_flags);
};
RESULT_COMMAND(CHARGE_START) {
  Member member = Member::NONE;
  int32_t unused1 = 0;
  int32_t role_id = 0;
  FIELDS(member, unused1, role_id);
};

// Enemies.

RESULT_COMMAND(PARTS_BREAK) {
  Member member = Member::NONE;
  int32_t unused1 = 0, unused2 = 0, unused3 = 0;
  // Argument 4, behind three unread places; `RESUME_ENEMY` has it at 6.
  bool dead_bit = false;
  FIELDS(member, unused1, unused2, unused3, dead_bit);
};
RESULT_COMMAND(ENEMY_BREAK) {
  // The same layout as `PARTS_BREAK`, in a struct of its own so that each kind maps to one type.
  Member member = Member::NONE;
  int32_t unused1 = 0, unused2 = 0, unused3 = 0;
  bool dead_bit = false;
  FIELDS(member, unused1, unused2, unused3, dead_bit);
};
RESULT_COMMAND(GAME_OVER) {
  Member member = Member::NONE;
  FIELDS(member);
};
// Adds no fields, so the line is that of `Drop` and only the kind's number sets it apart. Code
// that takes a `const Drop&` serves this kind and the others built on it.
RESULT_COMMAND(PARTS_BREAK_DROP) : Drop{};
RESULT_COMMAND(ENEMY_BREAK_DROP) : Drop{};
RESULT_COMMAND(ENEMY_INITIATIVE) { FIELDS(); };
RESULT_COMMAND(ENEMY_ATTACK_SIGN) {
  Member member = Member::NONE;
  // The bits combine: 3 is physical and magical together, so test them with a mask and not by
  // equality.
  int32_t attack_sign = 0;  // bits: 1 physical, 2 magical, 4 none
  FIELDS(member, attack_sign);
};
// The `::` on the state's type picks the global enumeration. This namespace also has a record of
// that name, declared further down, which the plain name would find from there on.
RESULT_COMMAND(ENEMY_TRANCE_GAUGE_STATE_CHANGE) {
  Member member = Member::NONE;
  ::ENEMY_TRANCE_GAUGE_STATE state = ::ENEMY_TRANCE_GAUGE_STATE::NONE;
  // Argument 2, where `ENEMY_TRANCE_GAUGE_STATE` has the current value and puts the maximum at 3.
  // A change of state carries no current value.
  int32_t trance_max = 0;
  int32_t overheat_turns = 0;
  FIELDS(member, state, trance_max, overheat_turns);
};
RESULT_COMMAND(ENEMY_TRANCE_GAUGE_REACTION) {
  Member member = Member::NONE;
  int32_t trance = 0;
  FIELDS(member, trance);
};
RESULT_COMMAND(ENEMY_OVER_HEAT_REMAINDER) {
  Member member = Member::NONE;
  int32_t overheat_turns = 0;
  FIELDS(member, overheat_turns);
};
RESULT_COMMAND(INPUT_CMD) { FIELDS(); };
RESULT_COMMAND(CARD_DECK_ROW) { FIELDS(); };
RESULT_COMMAND(VERIFY_RESULT) { FIELDS(); };
RESULT_COMMAND(ENEMY_AI_VAR) { FIELDS(); };

// A resumed battle's state.

RESULT_COMMAND(RESUME_TURN) {
  int32_t turn = 0;
  BATTLE_SIDE phase = BATTLE_SIDE::USER;
  FIELDS(turn, phase);
};
RESULT_COMMAND(RESUME_CARD_HAND) {
  Member member = Member::NONE;
  // Two arguments for each entry: entry i has its type at 1 + 2i and its power at 2 + 2i, so the
  // third card, i = 2, is arguments 5 and 6. The array has a fixed size, so a short hand still
  // fills the whole line.
  std::array<CardPower, Const::BATTLE5_CARD_HAND_MAX> hand{};
  FIELDS(member, hand);
};
RESULT_COMMAND(RESUME_CARD_DECK) { FIELDS(); };
RESULT_COMMAND(RESUME_BUFF) {
  Member member = Member::NONE;
  BATTLE5_BUFFLIST_TYPE bufflist = BATTLE5_BUFFLIST_TYPE::NORMAL;
  BATTLE_BUFF buff = BATTLE_BUFF::ATK_UP;
  // With these two places the flag words fall on arguments 5 and 6 and the parameters on 7 to 10,
  // as in `BUFF`. The list and the buff do not agree: they are 1 and 2 here, 2 and 3 there.
  int32_t unused3 = 0, unused4 = 0;
  int32_t param_flags = 0;
  int32_t attr_flags = 0;
  BuffParams params{};
  FIELDS(member, bufflist, buff, unused3, unused4, param_flags, attr_flags, params);
};
RESULT_COMMAND(RESUME_ENEMY) {
  Member member = Member::NONE;
  int32_t unused1 = 0;
  int32_t gameover = 0;  // 1 when it has fallen
  int32_t unused3 = 0, unused4 = 0, unused5 = 0;
  // Sent apart from `gameover`: that is argument 2 and this is 6, and neither is worked out from
  // the other here.
  bool dead_bit = false;
  FIELDS(member, unused1, gameover, unused3, unused4, unused5, dead_bit);
};
RESULT_COMMAND(RESUME_GAME_OVER) {
  Member member = Member::NONE;
  FIELDS(member);
};
RESULT_COMMAND(RESUME_ENEMY_DROP) : Drop{};
RESULT_COMMAND(RESUME_HAVE_DROP) {
  // Not built on `Drop`: with no member and no unread place in front, the reward type is argument
  // 0 instead of 2, and code written for `Drop` can't take this record.
  REWARD_TYPE reward_type = REWARD_TYPE::EXP;
  int32_t count = 0;
  int32_t reward_id = 0;
  FIELDS(reward_type, count, reward_id);
};
RESULT_COMMAND(RESUME_HOLD) {
  Member member = Member::NONE;
  Card card_type = Card::NONE;
  Sphr sphr_slot = Sphr::NONE;
  int32_t held_over = 0;
  // The order differs from `HOLD_SET`. Here the turns come before the skill and the append index,
  // at 4, 5 and 6; there the skill is 4, the append index 5 and the turns 6. No power is sent
  // here.
  int32_t turns = 0;
  int32_t skill_id = 0;
  int32_t append_index = 0;
  int32_t skill_lv = 0;
  FIELDS(member, card_type, sphr_slot, held_over, turns, skill_id, append_index, skill_lv);
};
RESULT_COMMAND(RESUME_TOKEN_CARD) {
  Member member = Member::NONE;
  Card card_type = Card::NONE;
  // Argument 2, but 4 in `TOKEN_SET`, which also names a role index and a sphere's slot.
  int32_t skill_id = 0;
  int32_t skill_lv = 0;
  int32_t power = 0;
  int32_t token_id = 0;
  FIELDS(member, card_type, skill_id, skill_lv, power, token_id);
};

// Values that change.

RESULT_COMMAND(BUFF_EFFECT_COUNT) {
  Member member = Member::NONE;
  BATTLE_BUFF buff = BATTLE_BUFF::ATK_UP;
  int32_t count = 0;
  // Left as a plain number, where `DMG` and `REWRITE` read an `ATTR`.
  int32_t attr = 0;  // an attribute's number
  FIELDS(member, buff, count, attr);
};
RESULT_COMMAND(BUFF_VALUE_UP) {
  Member target = Member::NONE;
  int32_t role_index = 0;
  int32_t buff_flags = 0;
  int32_t debuff_flags = 0;
  // Arguments 4 to 6. There are three of them, so this is not the four-element `BuffParams`.
  std::array<int32_t, 3> params{};
  FIELDS(target, role_index, buff_flags, debuff_flags, params);
};
RESULT_COMMAND(BUFF_VALUE_UP_FAILED) {
  Member target = Member::NONE;
  int32_t role_index = 0;
  FIELDS(target, role_index);
};
RESULT_COMMAND(OVER_HEAT_TURN_ADD) {
  Member target = Member::NONE;
  int32_t role_index = 0;
  FIELDS(target, role_index);
};
RESULT_COMMAND(OVER_HEAT_TURN_ADD_FAILED) {
  Member target = Member::NONE;
  int32_t role_index = 0;
  FIELDS(target, role_index);
};
RESULT_COMMAND(TRANCE_GAUGE_ADD) {
  Member member = Member::NONE;
  int32_t role_index = 0;
  int32_t trance = 0;
  FIELDS(member, role_index, trance);
};
RESULT_COMMAND(APPEND_CARD_TURN_ADD) {
  Member target = Member::NONE;
  int32_t role_index = 0;
  // Names no default: `{}` starts it at the value 0, whichever enumerator that is.
  BATTLE_APPEND_CARD_TYPE append_card_type{};
  ATTR attr = ATTR::NULL_;
  int32_t value = 0;
  FIELDS(target, role_index, append_card_type, attr, value);
};
RESULT_COMMAND(BURST_GAUGE_VALUE) {
  Member target = Member::NONE;
  int32_t role_index = 0;
  int32_t unused2 = 0;
  int32_t add_type = 0;
  FIELDS(target, role_index, unused2, add_type);
};
RESULT_COMMAND(BURST_SKILL_RECHARGE_ADD) {
  Member target = Member::NONE;
  int32_t role_index = 0;
  int32_t recharge = 0;
  FIELDS(target, role_index, recharge);
};
RESULT_COMMAND(CARD_NEED_COST_UP) {
  Member target = Member::NONE;
  int32_t role_index = 0;
  int32_t attr = 0;        // an attribute's number, 0 for none
  int32_t skill_kind = 0;  // a skill kind's number
  // Arguments 4 and 5, which puts the two ends of the cost at 6 and 7.
  std::array<int32_t, 2> card_groups{};
  int32_t cost_min = 0;
  int32_t cost_max = 0;
  FIELDS(target, role_index, attr, skill_kind, card_groups, cost_min, cost_max);
};

// Spheres, holds, buddies and tokens.

RESULT_COMMAND(SPHR) {
  Member member = Member::NONE;
  Sphr sphr_slot = Sphr::NONE;
  int32_t sphr_id = 0;
  FIELDS(member, sphr_slot, sphr_id);
};
RESULT_COMMAND(SPHR_COUNT) {
  Member member = Member::NONE;
  Sphr sphr_slot = Sphr::NONE;
  int32_t count = 0;
  FIELDS(member, sphr_slot, count);
};
RESULT_COMMAND(SPHR_COST) {
  Member member = Member::NONE;
  Sphr sphr_slot = Sphr::NONE;
  int32_t cost = 0;
  FIELDS(member, sphr_slot, cost);
};
RESULT_COMMAND(CARD_PLAY_PLAN) {
  Member member = Member::NONE;
  Card card_type = Card::NONE;
  Member target = Member::NONE;
  int32_t unused3 = 0, unused4 = 0;
  int32_t handslot_state_flags = 0;
  int32_t state_flags = 0;
  FIELDS(member, card_type, target, unused3, unused4, handslot_state_flags, state_flags);
};
RESULT_COMMAND(SPHR_PLAY) {
  Member member = Member::NONE;
  Sphr sphr_slot = Sphr::NONE;
  Member target = Member::NONE;
  FIELDS(member, sphr_slot, target);
};
RESULT_COMMAND(SPHR_PLAY_PLAN) {
  Member member = Member::NONE;
  Sphr sphr_slot = Sphr::NONE;
  Member target = Member::NONE;
  FIELDS(member, sphr_slot, target);
};
RESULT_COMMAND(CARD_HAND_SLOT) {
  Member member = Member::NONE;
  BATTLE5_CARD_HAND_SLOT hand_slot = BATTLE5_CARD_HAND_SLOT::NONE;
  int32_t state_flags = 0;
  FIELDS(member, hand_slot, state_flags);
};
RESULT_COMMAND(SPHR_UPDATE) {
  Member member = Member::NONE;
  Sphr sphr_slot = Sphr::NONE;
  bool awakened = false;
  // As in `CARD_UPDATE`, this moves `power` to argument 3 + `BATTLE5_USER_MAX`. The two layouts
  // agree up to `boost`; the card's goes on with an append index.
  std::array<bool, Const::BATTLE5_USER_MAX> chains{};
  int32_t power = 0;
  bool boost = false;
  FIELDS(member, sphr_slot, awakened, chains, power, boost);
};
RESULT_COMMAND(SPHR_HAND) {
  Member member = Member::NONE;
  // One argument for each slot of the deck, 1 + `DECK_SPHR_MAX` in all with the member.
  std::array<Sphr, Const::DECK_SPHR_MAX> slots{};
  FIELDS(member, slots);
};
// The condition's type needs its `::`: inside this struct the plain name means the struct itself
// and not the global enumeration.
RESULT_COMMAND(SPHR_PLAY_CONDITION) {
  Member member = Member::NONE;
  Sphr sphr_slot = Sphr::NONE;
  ::SPHR_PLAY_CONDITION condition = ::SPHR_PLAY_CONDITION::NONE;
  bool in_use = false;
  int32_t param = 0;
  FIELDS(member, sphr_slot, condition, in_use, param);
};
RESULT_COMMAND(HOLD_SET) {
  Member member = Member::NONE;
  int32_t role_index = 0;
  Card card_type = Card::NONE;
  Sphr sphr_slot = Sphr::NONE;
  int32_t skill_id = 0;
  // Ahead of the turns here; `HOLD_REMAINDER` and `RESUME_HOLD` send the turns first. Both are
  // plain numbers, so a mix-up would compile and go unnoticed.
  int32_t append_index = 0;
  int32_t turns = 0;
  int32_t skill_lv = 0;
  int32_t power = 0;
  FIELDS(member, role_index, card_type, sphr_slot, skill_id, append_index, turns, skill_lv, power);
};
RESULT_COMMAND(HOLD_REMAINDER) {
  Member member = Member::NONE;
  Card card_type = Card::NONE;
  Sphr sphr_slot = Sphr::NONE;
  int32_t turns = 0;
  int32_t append_index = 0;
  FIELDS(member, card_type, sphr_slot, turns, append_index);
};
RESULT_COMMAND(HOLD_MAX) {
  Member member = Member::NONE;
  int32_t hold_max = 0;
  FIELDS(member, hold_max);
};
RESULT_COMMAND(HOLD_STORE) {
  Member member = Member::NONE;
  FIELDS(member);
};
RESULT_COMMAND(CARD_UPDATE2) {
  Member member = Member::NONE;
  Card card_type = Card::NONE;
  // Argument 2 whatever the number of users, because this kind leaves out the awakening and the
  // chains that precede the power in `CARD_UPDATE`.
  int32_t power = 0;
  bool boost = false;
  int32_t append_index = 0;
  FIELDS(member, card_type, power, boost, append_index);
};
RESULT_COMMAND(SPHR_UPDATE2) {
  Member member = Member::NONE;
  Sphr sphr_slot = Sphr::NONE;
  int32_t power = 0;
  FIELDS(member, sphr_slot, power);
};
RESULT_COMMAND(HOLD_LOST) {
  Member member = Member::NONE;
  Card card_type = Card::NONE;
  Sphr sphr_slot = Sphr::NONE;
  int32_t append_index = 0;
  FIELDS(member, card_type, sphr_slot, append_index);
};
RESULT_COMMAND(HOLD_RELEASE) {
  Member target = Member::NONE;
  int32_t role_index = 0;
  Card card_type = Card::NONE;
  int32_t attr_flags = 0;
  FIELDS(target, role_index, card_type, attr_flags);
};
RESULT_COMMAND(CHALICE_SPHR_RESERVE) {
  Member member = Member::NONE;
  Sphr sphr_slot = Sphr::NONE;
  FIELDS(member, sphr_slot);
};
RESULT_COMMAND(CHALICE_SPHR_PLAYABLE) {
  Member member = Member::NONE;
  Sphr sphr_slot = Sphr::NONE;
  FIELDS(member, sphr_slot);
};
RESULT_COMMAND(BURST_SKILL_PLAY_CONDITION) {
  Member member = Member::NONE;
  BATTLE5_BURST_SKILL_SLOT burst_slot = BATTLE5_BURST_SKILL_SLOT::NONE;
  int32_t unused2 = 0;
  int32_t turns = 0;
  int32_t gauge_cost = 0;
  FIELDS(member, burst_slot, unused2, turns, gauge_cost);
};
RESULT_COMMAND(BUDDY) {
  Member member = Member::NONE;
  BATTLE5_BUDDY_TYPE buddy_type = BATTLE5_BUDDY_TYPE::NONE;
  int32_t buddy_id = 0;
  FIELDS(member, buddy_type, buddy_id);
};
RESULT_COMMAND(BUDDY_SLOT) {
  Member member = Member::NONE;
  std::array<BATTLE5_BUDDY_TYPE, Const::DECK_BUDDY_MAX> buddies{};
  // Starts at argument 1 + `DECK_BUDDY_MAX`. The two arrays have limits of their own, so an index
  // into one need not be valid in the other.
  std::array<bool, Const::BURST_SKILL_MAX> released{};
  FIELDS(member, buddies, released);
};
RESULT_COMMAND(HAND_DISCARD) {
  Member member = Member::NONE;
  // A fixed 24 entries, so the line has 25 arguments however few cards are discarded, and a reader
  // has to pass over the empty ones.
  std::array<Card, 24> cards{};  // none for an empty entry
  FIELDS(member, cards);
};
RESULT_COMMAND(ADD_CARD_BUFF) {
  Member member = Member::NONE;
  Card card_type = Card::NONE;
  int32_t skill_id = 0;
  int32_t unique_id = 0;
  FIELDS(member, card_type, skill_id, unique_id);
};
RESULT_COMMAND(CARD_BUFF) {
  Member target = Member::NONE;
  int32_t role_index = 0;
  Card card_type = Card::NONE;
  FIELDS(target, role_index, card_type);
};
RESULT_COMMAND(CARD_PLAY_RESET) {
  Member member = Member::NONE;
  FIELDS(member);
};
RESULT_COMMAND(TOKEN_SET) {
  Member member = Member::NONE;
  int32_t role_index = 0;
  Card card_type = Card::NONE;
  Sphr sphr_slot = Sphr::NONE;
  int32_t skill_id = 0;
  // Stands where `HOLD_SET` has its append index. No turns follow, so the level is argument 6 here
  // and 7 there, though both lines have nine arguments.
  int32_t unused5 = 0;
  int32_t skill_lv = 0;
  int32_t power = 0;
  int32_t token_id = 0;
  FIELDS(member, role_index, card_type, sphr_slot, skill_id, unused5, skill_lv, power, token_id);
};
RESULT_COMMAND(SUMMONS_PLAY_CONDITION) { FIELDS(); };

// Gimmicks, gauges and turn limits.

RESULT_COMMAND(GIMMICK_DMG) { FIELDS(); };
// The `::` is needed here because the record bears the enumeration's name. Unlike the change
// command, this one gives the current value as well as the maximum.
RESULT_COMMAND(ENEMY_TRANCE_GAUGE_STATE) {
  Member member = Member::NONE;
  ::ENEMY_TRANCE_GAUGE_STATE state = ::ENEMY_TRANCE_GAUGE_STATE::NONE;
  int32_t trance = 0;
  int32_t trance_max = 0;
  int32_t overheat_turns = 0;
  FIELDS(member, state, trance, trance_max, overheat_turns);
};
RESULT_COMMAND(ENEMY_TRANCE_GAUGE_STATE_CHANGE_EFFECT) {
  Member member = Member::NONE;  // which the rules may leave out
  FIELDS(member);
  // As in `FIELD_SKILL`, lowers the minimum from 1 to 0 while the arity stays 1.
  static constexpr size_t kRequired = 0;
};
RESULT_COMMAND(ATTACK_PARTITION) { FIELDS(); };
RESULT_COMMAND(LIMIT_TURN) {
  int32_t turns = 0;
  FIELDS(turns);
};
RESULT_COMMAND(USER_BURST_GAUGE_STATE_CHANGE) {
  Member member = Member::NONE;
  ::USER_BURST_GAUGE_STATE state = ::USER_BURST_GAUGE_STATE::NONE;
  FIELDS(member, state);
};
RESULT_COMMAND(USER_BURST_GAUGE_STATE) {
  Member member = Member::NONE;
  ::USER_BURST_GAUGE_STATE state = ::USER_BURST_GAUGE_STATE::NONE;
  // The current value goes with the state here; `USER_BURST_GAUGE_STATE_CHANGE` sends the state
  // alone and `USER_BURST_GAUGE_REACTION` the value alone.
  int32_t gauge = 0;
  FIELDS(member, state, gauge);
};
RESULT_COMMAND(USER_BURST_GAUGE_REACTION) {
  Member member = Member::NONE;
  int32_t gauge = 0;
  FIELDS(member, gauge);
};
RESULT_COMMAND(ENEMY_DEBUFF) {
  Member member = Member::NONE;
  int32_t atkp = 0;
  // Each value is followed by its own flag. Grouping the two values first would read a number as a
  // flag: an `intp` of 250 would turn into true.
  bool atkp_max = false;
  int32_t intp = 0;
  bool intp_max = false;
  FIELDS(member, atkp, atkp_max, intp, intp_max);
};
RESULT_COMMAND(BUFF_ATTR_DEF_FIXED) {
  Member member = Member::NONE;
  // Five values told apart by place alone, fire at argument 1 to dark at 5.
  int32_t fire = 0, ice = 0, wind = 0, light = 0, dark = 0;
  FIELDS(member, fire, ice, wind, light, dark);
};

// Play logs.

RESULT_COMMAND(PLAY_LOG_RECALL_RESULT) {
  Member member = Member::NONE;
  bool result = false;
  FIELDS(member, result);
};
RESULT_COMMAND(PLAY_LOG_PLAN) {
  Member member = Member::NONE;
  // One argument for each place in the hand, filled or not, so `sphr_slot` is argument 1 +
  // `BATTLE5_CARD_HAND_MAX`.
  std::array<Card, Const::BATTLE5_CARD_HAND_MAX> cards{};
  Sphr sphr_slot = Sphr::NONE;
  FIELDS(member, cards, sphr_slot);
};
RESULT_COMMAND(PLAY_LOG_STATE) {
  Member member = Member::NONE;
  int32_t total_turn = 0;
  int32_t play_turn = 0;
  FIELDS(member, total_turn, play_turn);
};

// Bursts and summons.

RESULT_COMMAND(BURST_SKILL) {
  Member member = Member::NONE;
  // This and `unused6` keep the places in step with `SPHR_SKILL`, where they are the slot and the
  // skill type: the skill stays argument 2 and the chain 7.
  int32_t unused1 = 0;
  int32_t skill_id = 0;
  Member target = Member::NONE;
  int32_t skill_lv = 0;
  int32_t skill_target = 0;
  int32_t unused6 = 0;
  int32_t chain = 0;
  int32_t role_id = 0;
  bool boost = false;
  bool passive = false;
  FIELDS(member, unused1, skill_id, target, skill_lv, skill_target, unused6, chain, role_id, boost,
         passive);
};
RESULT_COMMAND(SUMMONS_EXEC) {
  Member member = Member::NONE;  // the slot that the summons takes
  Card card_type = Card::NONE;
  int32_t summons_id = 0;
  FIELDS(member, card_type, summons_id);
};
RESULT_COMMAND(DEBUG) { FIELDS(); };

}  // namespace battle::cmd
