/*
 * Applies the commands of a battle reply to the battle state and tells the HUD what to redraw.
 * execResultCmd offers a command to one family of handlers after another: battle flow and other
 * players' data first, which find their own member, then the handlers for the command's first
 * member, and last those for its commander. A handler answers true once it knows the kind, even
 * when it changes nothing, and that ends the search. raiseChanges works apart from this, from
 * tables of kinds, so a kind added to a handler also needs a table entry if the HUD is to hear of
 * it.
 */
#include "battle/commands/battle_result_cmd_function_base.h"
#include "battle/defs/battle_defs.h"
#include "battle/state/member_data.h"
#include "net/api/records/reward.h"
#include "shop/rewards/reward_mgr.h"

// How each result command changes the battle state. Each reads its own record; a reply with a
// command too short for its kind never reaches here (it ends the battle).

namespace battle {

namespace {

using Cmd = BATTLE5_RESULT_CMD;
using Member = BATTLE5_MEMBER_TYPE;
using Card = BATTLE5_CARD_TYPE;
using Sphr = BATTLE5_SPHR_SLOT;

// Members read from a record pass through here before they are looked up or compared with the
// local player. The helpers below that take a Member expect it converted already.
Member converted(Member member) { return BattleDefs::cnvMemberType(member); }

// A hand slot is found by card or by sphere, with the other key left at NONE. Null means that the
// hand has no such slot, which the callers take as nothing to change.
HandsData::HandSlot::HAND* cardHand(HandsData& hands, Card card_type) {
  const auto slot = hands.getHandSlot(card_type, Sphr::NONE);
  return slot ? &slot->hand : nullptr;
}

HandsData::HandSlot::HAND* sphrHand(HandsData& hands, Sphr sphr_slot) {
  const auto slot = hands.getHandSlot(Card::NONE, sphr_slot);
  return slot ? &slot->hand : nullptr;
}

// A plan tells what a member means to play. Another player's plan stands as that player's choice
// of the hand. A commander that this battle plays itself is still asked for its play: its plan
// only shows on its panel, and leaves its hand and decided plays as they were, or the plan would
// be played in its place.
template <class Play>
void planPlay(HandsData& hands, const Play& play, Card card_type, Sphr sphr_slot) {
  // Offline only the play state moves. PLAN_SHOW is left alone, so a repeated plan does not set it
  // back to PLAN.
  if (!BattleDefs::isOnlineBattle()) {
    if (hands.play_state != HAND_PLAY_STATE::PLAN &&
        hands.play_state != HAND_PLAY_STATE::PLAN_SHOW) {
      hands.play_state = HAND_PLAY_STATE::PLAN;
    }
    return;
  }
  hands.execCardPlayPlan();
  // A plan that names neither card nor sphere passes false here, so it does not count as a
  // selection.
  hands.setHandSelect(card_type != Card::NONE || sphr_slot != Sphr::NONE, card_type, sphr_slot);
  hands.setHandTarget(converted(play.target), card_type, sphr_slot, false);
}

// One path for gaining and losing a buff: add tells which, and the flags and values describe the
// buff meant.
void setBuff(MemberData& target, BATTLE5_BUFFLIST_TYPE list, BATTLE_BUFF buff, int32_t params,
             int32_t attrs, const BuffData::Params& values, bool add) {
  target.setBuff(list, buff, params, attrs, &values, add);
}

// Passed where a buff is lost or its count is set, in place of values from the record.
constexpr BuffData::Params kAnyBuffParams{-1, -1, -1, -1};

// Fits records that share these field names. BUFF, PASSIVE_BUFF and RESUME_BUFF all come through
// here, so a resumed buff is set just as a fresh one.
template <class Buff>
void addBuff(MemberData& target, const Buff& buff) {
  setBuff(target, buff.bufflist, buff.buff, buff.param_flags, buff.attr_flags, buff.params, true);
}

// Shared by TURN and RESUME_TURN, so a resumed battle takes its turn and phase the same way as a
// running one.
template <class Turn>
void setTurn(BattleParamMgr& battle, const Turn& turn) {
  battle.turn = turn.turn;
  battle.phase = turn.phase;
}

// The play is begun first, then the card is selected, then its target is set. SPHR_PLAY keeps the
// same order.
void playCard(HandsData& hands, const cmd::CARD_PLAY& play) {
  hands.execCardPlay();
  hands.setHandSelect(true, play.card_type, Sphr::NONE);
  const auto* hand = cardHand(hands, play.card_type);
  // Either the record or the card in the hand can make this a summon. If the card has no hand
  // slot, the record alone decides.
  const bool summons = play.summons || (hand && hand->isUseSummon());
  hands.setHandTarget(converted(play.target), play.card_type, Sphr::NONE, summons);
}

void resumeHand(HandsData& hands, const cmd::RESUME_CARD_HAND& resumed) {
  // The position in the record is the slot's index, counted from 0. The card is placed before its
  // power is written, because cardHand can find it only once it is in the hand.
  for (int32_t i = 0; i < std::ssize(resumed.hand); ++i) {
    const cmd::CardPower& card = resumed.hand[i];
    hands.setHand(i, card.card_type, Sphr::NONE, true);
    if (auto* hand = cardHand(hands, card.card_type)) hand->power = card.power;
  }
}

// Cost and hand. Answers whether the command was one of them.
bool execHandCmd(const ResultCmd& c, MemberData::Dravel& dravel, bool is_self) {
  HandsData& hands = *dravel.hands_data;
  switch (c.cmd) {
    case Cmd::COST: hands.cost.cost = c.as<cmd::COST>().cost; return true;
    case Cmd::COST_BLOCK: hands.cost.block_cost = c.as<cmd::COST_BLOCK>().block_cost; return true;
    case Cmd::CARD_DEAL:
      hands.addHand(c.as<cmd::CARD_DEAL>().card_type, Sphr::NONE, true);
      return true;
    case Cmd::CARD_PLAY: playCard(hands, c.as<cmd::CARD_PLAY>()); return true;
    case Cmd::CARD_PLAY_PLAN: {
      // A plan for the local player's own member changes nothing, yet it counts as handled, so no
      // other family is tried.
      if (is_self) return true;
      const auto plan = c.as<cmd::CARD_PLAY_PLAN>();
      planPlay(hands, plan, plan.card_type, Sphr::NONE);
      return true;
    }
    case Cmd::CARD_UPDATE: {
      const auto update = c.as<cmd::CARD_UPDATE>();
      // The raw arguments go along with the card, besides the fields that the record reads from
      // them.
      hands.setHandUpdate(c.args, update.card_type, Sphr::NONE);
      if (auto* hand = cardHand(hands, update.card_type)) hand->power = update.power;
      // The field is told the new power whether or not the card has a hand slot, since a held card
      // can be updated too. append_index tells which hold of the card is meant.
      dravel.territory_data->setHoldPower(update.power, update.card_type, Sphr::NONE,
                                          update.append_index);
      return true;
    }
    case Cmd::CARD_COST: {
      const auto cost = c.as<cmd::CARD_COST>();
      // A cost for a card that is not in the hand is dropped without error.
      if (auto* hand = cardHand(hands, cost.card_type)) {
        hand->cost = cost.cost;
        hand->cost_down = cost.cost_down;
        hand->cost_up = cost.cost_up;
      }
      return true;
    }
    case Cmd::CARD_STATE: {
      const auto state = c.as<cmd::CARD_STATE>();
      hands.setHandState(state.state_flags, state.turns, state.card_type, Sphr::NONE);
      return true;
    }
    case Cmd::CARD_HAND_SLOT: {
      const auto slot = c.as<cmd::CARD_HAND_SLOT>();
      hands.setHandSlotState(slot.state_flags, slot.hand_slot);
      return true;
    }
    case Cmd::RESUME_CARD_HAND: resumeHand(hands, c.as<cmd::RESUME_CARD_HAND>()); return true;
    default: return false;
  }
}

// Spheres go in first and are checked afterwards. If the record lists three slots and the deck has
// no valid sphere for the second, all three are added and the second hand is then cleared, not
// left out.
void dealSpheres(MemberData::Dravel& dravel, const cmd::SPHR_HAND& spheres) {
  HandsData& hands = *dravel.hands_data;
  for (const Sphr slot : spheres.slots) hands.addHand(Card::NONE, slot, true);
  for (const Sphr slot : spheres.slots) {
    const auto sphere = dravel.deck_data->getSphrBattleData(slot);
    if (sphere && sphere->isValid()) continue;
    if (auto* hand = sphrHand(hands, slot)) hand->clear();
  }
}

void allowGrailSphere(HandsData& hands, const cmd::CHALICE_SPHR_PLAYABLE& playable) {
  // Slots count from 1 and the flags from 0: slot 1 sets index 0. Slot 0 and slots past
  // BATTLE5_SPHR_MAX are ignored, which keeps at() from being called with a bad index. The flag is
  // only raised here, never lowered.
  const int32_t slot = toInt(playable.sphr_slot);
  if (slot >= 1 && slot <= Const::BATTLE5_SPHR_MAX) hands.is_use_grailsphr.at(slot - 1) = true;
}

// Spheres. Answers whether the command was one of them.
bool execSphrCmd(const ResultCmd& c, MemberData::Dravel& dravel, bool is_self) {
  HandsData& hands = *dravel.hands_data;
  switch (c.cmd) {
    case Cmd::SPHR_COUNT: {
      const auto count = c.as<cmd::SPHR_COUNT>();
      if (auto* hand = sphrHand(hands, count.sphr_slot)) hand->count = count.count;
      return true;
    }
    case Cmd::SPHR_COST: {
      const auto cost = c.as<cmd::SPHR_COST>();
      if (auto* hand = sphrHand(hands, cost.sphr_slot)) {
        hand->cost = cost.cost;
        // Both marks are reset, so a rise or fall shown for an earlier cost does not stay beside
        // the new one. CARD_COST takes its marks from the record instead.
        hand->cost_down = hand->cost_up = 0;
      }
      return true;
    }
    case Cmd::SPHR_PLAY: {
      const auto play = c.as<cmd::SPHR_PLAY>();
      hands.execCardPlay();
      hands.setHandSelect(true, Card::NONE, play.sphr_slot);
      // A sphere play passes false for the summon, where playCard works it out.
      hands.setHandTarget(converted(play.target), Card::NONE, play.sphr_slot, false);
      return true;
    }
    case Cmd::SPHR_PLAY_PLAN: {
      if (is_self) return true;
      const auto plan = c.as<cmd::SPHR_PLAY_PLAN>();
      planPlay(hands, plan, Card::NONE, plan.sphr_slot);
      return true;
    }
    case Cmd::SPHR_UPDATE: {
      const auto update = c.as<cmd::SPHR_UPDATE>();
      hands.setHandUpdate(c.args, Card::NONE, update.sphr_slot);
      if (auto* hand = sphrHand(hands, update.sphr_slot)) hand->power = update.power;
      // A sphere's power goes to append index 0; only cards bring an index of their own in an
      // update.
      dravel.territory_data->setHoldPower(update.power, Card::NONE, update.sphr_slot, 0);
      return true;
    }
    case Cmd::SPHR_HAND: dealSpheres(dravel, c.as<cmd::SPHR_HAND>()); return true;
    case Cmd::SPHR_PLAY_CONDITION: {
      const auto condition = c.as<cmd::SPHR_PLAY_CONDITION>();
      hands.setHandPlayCondition(condition.condition, condition.in_use, condition.param, Card::NONE,
                                 condition.sphr_slot);
      return true;
    }
    case Cmd::CHALICE_SPHR_PLAYABLE:
      allowGrailSphere(hands, c.as<cmd::CHALICE_SPHR_PLAYABLE>());
      return true;
    default: return false;
  }
}

// Card buffs, holds and tokens. Answers whether the command was one of them.
bool execHoldCmd(const ResultCmd& c, MemberData::Dravel& dravel) {
  TerritoryData& field = *dravel.territory_data;
  // A hold is stored together with the type of the commander who set it.
  const DRAVEL_TYPE dravel_type = dravel.user_data.dravel_type;
  switch (c.cmd) {
    case Cmd::ADD_CARD_BUFF: {
      const auto buff = c.as<cmd::ADD_CARD_BUFF>();
      dravel.cardbuff_data.SetCardBuff(buff.card_type, buff.skill_id, buff.unique_id);
      return true;
    }
    case Cmd::HOLD_SET: {
      const auto hold = c.as<cmd::HOLD_SET>();
      field.addHoldSet(hold.card_type, hold.sphr_slot, hold.append_index, dravel_type,
                       hold.skill_id, hold.skill_lv, hold.power, hold.turns);
      return true;
    }
    case Cmd::RESUME_HOLD: {
      const auto hold = c.as<cmd::RESUME_HOLD>();
      // A resumed hold is set with -1 where HOLD_SET gives the power from its record.
      field.addHoldSet(hold.card_type, hold.sphr_slot, hold.append_index, dravel_type,
                       hold.skill_id, hold.skill_lv, -1, hold.turns);
      // A hold resumed with held_over at 0 is also marked as HOLD_REMAINDER would mark it, so the
      // hold must have been set first. Any other value leaves it as a plain hold.
      if (hold.held_over == 0)
        field.addHoldRemaind(hold.card_type, hold.sphr_slot, hold.append_index);
      return true;
    }
    case Cmd::HOLD_REMAINDER: {
      const auto hold = c.as<cmd::HOLD_REMAINDER>();
      // Both calls name the hold by the same card, sphere and append index, so the turns go to the
      // hold just marked.
      field.addHoldRemaind(hold.card_type, hold.sphr_slot, hold.append_index);
      field.setHoldTurn(hold.turns, hold.card_type, hold.sphr_slot, hold.append_index);
      return true;
    }
    case Cmd::HOLD_MAX: field.hold_max = c.as<cmd::HOLD_MAX>().hold_max; return true;
    case Cmd::TOKEN_SET: {
      const auto token = c.as<cmd::TOKEN_SET>();
      field.addTokenSet(token.card_type, token.sphr_slot, token.token_id, token.skill_id,
                        token.skill_lv, token.power);
      return true;
    }
    case Cmd::RESUME_TOKEN_CARD: {
      const auto token = c.as<cmd::RESUME_TOKEN_CARD>();
      // This record is for cards alone, so the sphere key is NONE; otherwise the token is set as
      // by TOKEN_SET.
      field.addTokenSet(token.card_type, Sphr::NONE, token.token_id, token.skill_id, token.skill_lv,
                        token.power);
      return true;
    }
    default: return false;
  }
}

// Each listed buddy is added, but only BUDDY1 receives burst skills. A list without BUDDY1
// therefore sets none.
void setBuddySlots(HandsData& hands, const cmd::BUDDY_SLOT& slots) {
  for (const BATTLE5_BUDDY_TYPE buddy : slots.buddies) {
    hands.addBuddy(buddy);
    if (buddy != BATTLE5_BUDDY_TYPE::BUDDY1) continue;
    for (int32_t skill = 0; skill < std::ssize(slots.released); ++skill) {
      // Burst slots count from 1: released[0] goes to slot 1, released[1] to slot 2. The entry's
      // value says whether that skill is released.
      hands.setBurstSkill(slots.released[skill], static_cast<BATTLE5_BURST_SKILL_SLOT>(skill + 1),
                          buddy);
    }
  }
}

// Buddies and burst. Answers whether the command was one of them.
bool execBurstCmd(const ResultCmd& c, MemberData::Dravel& dravel) {
  HandsData& hands = *dravel.hands_data;
  switch (c.cmd) {
    case Cmd::BUDDY_SLOT: setBuddySlots(hands, c.as<cmd::BUDDY_SLOT>()); return true;
    case Cmd::BURST_SKILL_PLAY_CONDITION: {
      const auto condition = c.as<cmd::BURST_SKILL_PLAY_CONDITION>();
      // The conditions go to BUDDY1, the same buddy that setBuddySlots gives the burst skills to.
      hands.setBurstSkillGaugeCost(condition.gauge_cost, condition.burst_slot,
                                   BATTLE5_BUDDY_TYPE::BUDDY1);
      hands.setBurstSkillTurn(condition.turns, condition.burst_slot, BATTLE5_BUDDY_TYPE::BUDDY1);
      return true;
    }
    // State and gauge are kept apart: this kind changes the state alone, USER_BURST_GAUGE_REACTION
    // the gauge alone, and USER_BURST_GAUGE_STATE both.
    case Cmd::USER_BURST_GAUGE_STATE_CHANGE:
      dravel.burst_state = c.as<cmd::USER_BURST_GAUGE_STATE_CHANGE>().state;
      return true;
    case Cmd::USER_BURST_GAUGE_STATE: {
      const auto gauge = c.as<cmd::USER_BURST_GAUGE_STATE>();
      dravel.burst_state = gauge.state;
      dravel.burst_gauge = gauge.gauge;
      return true;
    }
    case Cmd::USER_BURST_GAUGE_REACTION:
      dravel.burst_gauge = c.as<cmd::USER_BURST_GAUGE_REACTION>().gauge;
      return true;
    default: return false;
  }
}

// The play log. Answers whether the command was one of it.
bool execPlayLogCmd(const ResultCmd& c, MemberData::Dravel& dravel) {
  switch (c.cmd) {
    case Cmd::PLAY_LOG_RECALL_RESULT:
      dravel.playlog.result = c.as<cmd::PLAY_LOG_RECALL_RESULT>().result;
      return true;
    case Cmd::PLAY_LOG_PLAN: {
      HandsData& hands = *dravel.hands_data;
      const auto plan = c.as<cmd::PLAY_LOG_PLAN>();
      // Marks the cards and the sphere that the log proposes. Those without a hand slot are passed
      // over, and marks from an earlier plan are not taken off here.
      for (const Card card : plan.cards) {
        if (auto* hand = cardHand(hands, card)) hand->is_playlog = true;
      }
      if (auto* hand = sphrHand(hands, plan.sphr_slot)) hand->is_playlog = true;
      return true;
    }
    case Cmd::PLAY_LOG_STATE: {
      const auto state = c.as<cmd::PLAY_LOG_STATE>();
      dravel.playlog.total_turn = state.total_turn;
      dravel.playlog.play_turn = state.play_turn;
      return true;
    }
    default: return false;
  }
}

// The commands that touch only the hand, the field and the commander's own records.
void execCommanderCmd(const ResultCmd& c, Member member, MemberData::Dravel& dravel) {
  // Needed by the two plan commands, which leave the local player's own hand as it is.
  const bool is_self = BattleDefs::isSelfMemberType(member);
  // Each kind belongs to one family, so the order of these calls does not change the result. A
  // kind that none of them knows ends here without effect.
  if (execHandCmd(c, dravel, is_self) || execSphrCmd(c, dravel, is_self)) return;
  if (execHoldCmd(c, dravel) || execBurstCmd(c, dravel)) return;
  execPlayLogCmd(c, dravel);
}

// Marks the target as fallen even when it has no enemy data. For a parent its parts fall with it:
// a parent with two parts puts three members out, while the dead bit is written to the parent
// alone.
void breakEnemy(BattleParamMgr& battle, MemberData& target, bool dead_bit) {
  target.is_gameover = true;
  if (!target.enemy) return;
  if (target.enemy->isParent()) {
    for (const Member child : target.enemy->child_member_type_list) {
      // A part that the battle has no data for is skipped.
      if (const auto part = battle.getMemberData(child)) part->is_gameover = true;
    }
  }
  target.enemy->is_valid_dead_bit = dead_bit;
}

void addDrop(MemberData& target, const cmd::Drop& drop) {
  if (!target.enemy) return;
  // A sphere drop is kept as a card drop with the fixed id 6: its own id is not used, only its
  // count. A drop of 2 spheres is stored as CARD, 6, 2. Other types keep their type and id.
  if (drop.reward_type == REWARD_TYPE::SPHR) {
    target.enemy->addDropData(REWARD_TYPE::CARD, 6, drop.count);
  } else {
    target.enemy->addDropData(drop.reward_type, drop.reward_id, drop.count);
  }
}

// CHARGE_START stores the role here and SKILL stores -1, so a charge ends when its member uses a
// skill. Members that are not enemies are ignored.
void setEnemyCharge(BattleParamMgr& battle, Member member, int32_t role_id) {
  const auto data = battle.getMemberData(member);
  if (data && data->enemy) data->enemy->charge_role_id = role_id;
}

// In the alchemist mode the fall of the alchemist also decides the battle for the enemy; other
// members only count as fallen. The battle is told of the fall first, in either case.
void notifyGameOver(BattleParamMgr& battle, Member member) {
  battle.notifyGameOver(member);
  const auto data = battle.getMemberData(member);
  if (BattleDefs::isAlchemistBattleMode() && data && data->dravel &&
      data->dravel->user_data.dravel_type == DRAVEL_TYPE::ALCHEMIST) {
    battle.setBattleEndType(BATTLE_END_TYPE::ENEMY_WIN);
  }
}

// The drop goes to the reward manager, not into the battle state, and is lost if there is no
// manager.
void keepDrop(const cmd::RESUME_HAVE_DROP& drop) {
  const auto rewards = RewardMgr::getInstance();
  if (!rewards) return;
  proto::RewardInfo reward;
  reward.type = drop.reward_type;
  reward.num = drop.count;
  reward.reward_typeid = drop.reward_id;
  rewards->addRewardInfo(reward);
}

// Turns below 1 become -1, the mark for no limit: 0 gives -1, and 5 stays 5.
int32_t turnsOrNone(int32_t turns) { return turns < 1 ? -1 : turns; }

// The battle flow, the enemies' charge and the rewards kept for the result. Answers whether the
// command was one of them.
bool execBattleCmd(BattleParamMgr& battle, const ResultCmd& c) {
  switch (c.cmd) {
    case Cmd::TURN: setTurn(battle, c.as<cmd::TURN>()); return true;
    case Cmd::RESUME_TURN: setTurn(battle, c.as<cmd::RESUME_TURN>()); return true;
    case Cmd::STORY_END: battle.setBattleEndType(BATTLE_END_TYPE::EVENT_END); return true;
    // Nothing is staged yet: the solo chain reads this flag once the running presentation ends,
    // and then stages the continue instead of the next phase.
    case Cmd::CONTINUE_PHASE: battle.is_continue = true; return true;
    case Cmd::RIVIVE: battle.notifyRevive(converted(c.as<cmd::RIVIVE>().member)); return true;
    case Cmd::ESCAPE_TURN:
      battle.max_turn = turnsOrNone(c.as<cmd::ESCAPE_TURN>().turns);
      return true;
    case Cmd::LIMIT_TURN:
      battle.limit_turn = turnsOrNone(c.as<cmd::LIMIT_TURN>().turns);
      return true;
    case Cmd::GAME_OVER:
      notifyGameOver(battle, converted(c.as<cmd::GAME_OVER>().member));
      return true;
    case Cmd::RESUME_GAME_OVER:
      // Goes straight to the battle and past the alchemist rule above: resuming a fallen member
      // does not set an end type.
      battle.notifyGameOver(converted(c.as<cmd::RESUME_GAME_OVER>().member));
      return true;
    case Cmd::RESUME_HAVE_DROP: keepDrop(c.as<cmd::RESUME_HAVE_DROP>()); return true;
    // A skill in use clears its member's charge.
    case Cmd::SKILL: setEnemyCharge(battle, converted(c.as<cmd::SKILL>().member), -1); return true;
    case Cmd::CHARGE_START: {
      const auto charge = c.as<cmd::CHARGE_START>();
      setEnemyCharge(battle, converted(charge.member), charge.role_id);
      return true;
    }
    default: return false;
  }
}

// The cards, spheres and buddies of the other players; the local player's are its own deck's.
// Answers whether the command was one of them.
bool execOtherPlayerCmd(BattleParamMgr& battle, const ResultCmd& c) {
  switch (c.cmd) {
    case Cmd::CARD: {
      const auto card = c.as<cmd::CARD>();
      const Member member = converted(card.member);
      // A record about the local player is skipped but still answered with true, so it does not go
      // on to the member handlers.
      if (!BattleDefs::isSelfMemberType(member)) {
        battle.setCardBattleData(member, card.card_type, card.card_id, card.card_lv);
      }
      return true;
    }
    case Cmd::SPHR: {
      const auto sphere = c.as<cmd::SPHR>();
      const Member member = converted(sphere.member);
      if (!BattleDefs::isSelfMemberType(member)) {
        battle.setSphrBattleData(member, sphere.sphr_slot, sphere.sphr_id);
      }
      return true;
    }
    case Cmd::BUDDY: {
      const auto buddy = c.as<cmd::BUDDY>();
      const Member member = converted(buddy.member);
      if (!BattleDefs::isSelfMemberType(member)) {
        battle.setBuddyBattleData(member, buddy.buddy_type, buddy.buddy_id, 1);
      }
      return true;
    }
    default: return false;
  }
}

// A member's parameters. Answers whether the command was one of them.
bool execParamCmd(const ResultCmd& c, MemberData& target) {
  MemberData::BATTLE_PARAM& param = target.battle_param;
  switch (c.cmd) {
    case Cmd::HP: {
      const auto hp = c.as<cmd::HP>();
      param.hp = hp.hp;
      param.hp_max.param = hp.hp_max;
      return true;
    }
    case Cmd::BASE_PARAM: {
      const auto p = c.as<cmd::BASE_PARAM>();
      // The base values and limits go in with one call, while BATTLE_PARAM below writes the
      // current values and their limits through two.
      param.set(p.hp_max, p.atkp, p.intp, p.mndp, p.def, p.mdef, p.limit_atkp, p.limit_intp,
                p.limit_mndp);
      return true;
    }
    case Cmd::BATTLE_PARAM: {
      const auto p = c.as<cmd::BATTLE_PARAM>();
      param.hp = p.hp;
      param.setBattle(p.hp_max, p.atkp, p.intp, p.mndp, p.def, p.mdef);
      param.setLimitBattle(p.limit_atkp, p.limit_intp, p.limit_mndp);
      return true;
    }
    // HP is kept whole: it can exceed 32 bits.
    case Cmd::DMG: param.hp = c.as<cmd::DMG>().hp; return true;
    // Like DMG and HP_CUT, this carries the HP that remains afterwards, not the amount healed.
    // With 700 HP and a record of 900, the HP becomes 900, not 1600.
    case Cmd::HEAL: param.hp = c.as<cmd::HEAL>().hp; return true;
    case Cmd::HP_CUT: param.hp = c.as<cmd::HP_CUT>().hp; return true;
    case Cmd::SKILL_REVIVE:
      param.hp = c.as<cmd::SKILL_REVIVE>().hp;
      // Without this the member would have HP again but still count as fallen.
      target.is_gameover = false;
      return true;
    case Cmd::REWRITE: target.attr = c.as<cmd::REWRITE>().attr; return true;
    case Cmd::ENABLE_TARGET: target.enable_target = c.as<cmd::ENABLE_TARGET>().enable; return true;
    default: return false;
  }
}

// A member's buffs. Answers whether the command was one of them.
bool execBuffCmd(const ResultCmd& c, MemberData& target) {
  switch (c.cmd) {
    case Cmd::BUFF: addBuff(target, c.as<cmd::BUFF>()); return true;
    case Cmd::PASSIVE_BUFF: addBuff(target, c.as<cmd::PASSIVE_BUFF>()); return true;
    case Cmd::RESUME_BUFF: addBuff(target, c.as<cmd::RESUME_BUFF>()); return true;
    case Cmd::BUFF_LOST: {
      const auto lost = c.as<cmd::BUFF_LOST>();
      // The list, buff and flags tell which buff goes; the final false removes it instead of
      // adding it.
      setBuff(target, lost.bufflist, lost.buff, lost.param_flags, lost.attr_flags, kAnyBuffParams,
              false);
      return true;
    }
    case Cmd::BUFF_EFFECT_COUNT: {
      const auto count = c.as<cmd::BUFF_EFFECT_COUNT>();
      // The attribute becomes one bit of a mask: attribute 3 gives 1 << 3, which is 8. The
      // remainder by 32 keeps the shift within the width of an int. The count applies to the
      // NORMAL list only.
      target.setBuffCount(BATTLE5_BUFFLIST_TYPE::NORMAL, count.buff, 0,
                          1 << (static_cast<uint32_t>(count.attr) % 32), &kAnyBuffParams,
                          count.count);
      return true;
    }
    default: return false;
  }
}

void resumeEnemyDrop(MemberData& target, const cmd::RESUME_ENEMY_DROP& drop) {
  if (!target.enemy) return;
  // The drop is added and then ended at once with the same type, id and count. The order matters:
  // the second call refers to the drop that the first one has just stored.
  target.enemy->addDropData(drop.reward_type, drop.reward_id, drop.count);
  target.enemy->endDropDataDirect(drop.reward_type, drop.reward_id, drop.count);
}

// An enemy's breaks and drops. Answers whether the command was one of them.
bool execEnemyCmd(BattleParamMgr& battle, const ResultCmd& c, MemberData& target) {
  switch (c.cmd) {
    case Cmd::PARTS_BREAK:
      breakEnemy(battle, target, c.as<cmd::PARTS_BREAK>().dead_bit);
      return true;
    case Cmd::ENEMY_BREAK:
      breakEnemy(battle, target, c.as<cmd::ENEMY_BREAK>().dead_bit);
      return true;
    case Cmd::PARTS_BREAK_DROP: addDrop(target, c.as<cmd::PARTS_BREAK_DROP>()); return true;
    case Cmd::ENEMY_BREAK_DROP: addDrop(target, c.as<cmd::ENEMY_BREAK_DROP>()); return true;
    case Cmd::RESUME_ENEMY: {
      const auto resumed = c.as<cmd::RESUME_ENEMY>();
      // Written both ways: 1 marks the enemy as fallen, and any other value stands it up again.
      target.is_gameover = resumed.gameover == 1;
      if (target.enemy) target.enemy->is_valid_dead_bit = resumed.dead_bit;
      return true;
    }
    case Cmd::RESUME_ENEMY_DROP:
      resumeEnemyDrop(target, c.as<cmd::RESUME_ENEMY_DROP>());
      return true;
    default: return false;
  }
}

// Which of the battle's events a kind raises: the HUD redraws what it changed.
constexpr Cmd kHandKinds[] = {Cmd::COST,
                              Cmd::COST_BLOCK,
                              Cmd::CARD_DEAL,
                              Cmd::CARD_PLAY,
                              Cmd::CARD_PLAY_PLAN,
                              Cmd::CARD_UPDATE,
                              Cmd::CARD_COST,
                              Cmd::CARD_STATE,
                              Cmd::CARD_HAND_SLOT,
                              Cmd::RESUME_CARD_HAND,
                              Cmd::SPHR_COUNT,
                              Cmd::SPHR_COST,
                              Cmd::SPHR_PLAY,
                              Cmd::SPHR_PLAY_PLAN,
                              Cmd::SPHR_UPDATE,
                              Cmd::SPHR_HAND,
                              Cmd::SPHR_PLAY_CONDITION,
                              Cmd::CHALICE_SPHR_PLAYABLE,
                              Cmd::ADD_CARD_BUFF,
                              Cmd::HOLD_SET,
                              Cmd::RESUME_HOLD,
                              Cmd::HOLD_REMAINDER,
                              Cmd::HOLD_MAX,
                              Cmd::TOKEN_SET,
                              Cmd::RESUME_TOKEN_CARD,
                              Cmd::PLAY_LOG_PLAN};
// BUDDY is missing here on purpose of the order below: raiseChanges handles it before it looks at
// the tables.
constexpr Cmd kBuddyKinds[] = {Cmd::BUDDY_SLOT, Cmd::BURST_SKILL_PLAY_CONDITION};
constexpr Cmd kBurstKinds[] = {Cmd::USER_BURST_GAUGE_STATE_CHANGE, Cmd::USER_BURST_GAUGE_STATE,
                               Cmd::USER_BURST_GAUGE_REACTION};
// SKILL is listed because it clears the charge, which the HUD has to redraw just as a new one.
constexpr Cmd kChargeKinds[] = {Cmd::SKILL, Cmd::CHARGE_START};
// Falls, revivals and the other players' cards and spheres also count as a change of the member.
// No kind stands in two tables, so the order in which raiseChanges tries them does not matter. A
// kind in none of them, such as TURN, raises no event.
constexpr Cmd kMemberKinds[] = {Cmd::HP,
                                Cmd::BASE_PARAM,
                                Cmd::BATTLE_PARAM,
                                Cmd::DMG,
                                Cmd::HEAL,
                                Cmd::HP_CUT,
                                Cmd::SKILL_REVIVE,
                                Cmd::REWRITE,
                                Cmd::ENABLE_TARGET,
                                Cmd::BUFF,
                                Cmd::PASSIVE_BUFF,
                                Cmd::RESUME_BUFF,
                                Cmd::BUFF_LOST,
                                Cmd::BUFF_EFFECT_COUNT,
                                Cmd::PARTS_BREAK,
                                Cmd::ENEMY_BREAK,
                                Cmd::PARTS_BREAK_DROP,
                                Cmd::ENEMY_BREAK_DROP,
                                Cmd::RESUME_ENEMY,
                                Cmd::RESUME_ENEMY_DROP,
                                Cmd::GAME_OVER,
                                Cmd::RESUME_GAME_OVER,
                                Cmd::RIVIVE,
                                Cmd::CARD,
                                Cmd::SPHR};

// The table's length is taken from its type, so an entry can be added without changing a count.
template <size_t N>
bool isOneOf(const Cmd (&kinds)[N], Cmd kind) {
  return std::ranges::find(kinds, kind) != std::end(kinds);
}

}  // namespace

void BattleResultCmdFunctionBase::execResultCmd(const ResultCmd& c) {
  const Ref<BattleParamMgr> battle = params();
  if (!battle) return;
  // The battle mode reads the end in its own way.
  if (c.cmd == Cmd::END) {
    // The conversion is virtual: a battle mode in which this side may be the second player can
    // turn the result round before it is stored.
    battle->setBattleEnd(convBattleEndType(c.as<cmd::END>().end));
    return;
  }
  if (execBattleCmd(*battle, c) || execOtherPlayerCmd(*battle, c)) return;
  // From here on the command is taken to concern its first member. The kinds handled above must
  // not get this far, as they read their members from their own records.
  const Member member = converted(c.firstMember());
  const Ptr<MemberData> data = battle->getMemberData(member);
  // A command for a member that the battle does not know is dropped, and the commands after it
  // still run.
  if (!data) return;
  if (execParamCmd(c, *data) || execBuffCmd(c, *data) || execEnemyCmd(*battle, c, *data)) return;
  // Members without commander data stop here, so hand, sphere, hold, burst and play log commands
  // have no effect on them.
  if (data->dravel) execCommanderCmd(c, member, *data->dravel);
}

// Raises at most one event for a command and changes no state itself. m_events must be set before
// the call.
void BattleResultCmdFunctionBase::raiseChanges(const ResultCmd& c) {
  BattleEvents& events = *m_events;
  // A debug command's first argument is not read as a member, so its event names NONE.
  const Member member =
      BattleDefs::isResultCmdDebug(c.cmd) ? Member::NONE : converted(c.firstMember());
  if (c.cmd == Cmd::BUDDY) {
    // The local player's buddy raises nothing, in step with execOtherPlayerCmd, which stores
    // nothing for it.
    if (!BattleDefs::isSelfMemberType(member)) events.other_buddy_set(member);
  } else if (isOneOf(kHandKinds, c.cmd)) {
    events.hand_changed(member);
  } else if (isOneOf(kBuddyKinds, c.cmd)) {
    events.buddy_changed(member);
  } else if (isOneOf(kBurstKinds, c.cmd)) {
    events.burst_changed(member);
  } else if (isOneOf(kChargeKinds, c.cmd)) {
    events.enemy_charge_changed(member);
  } else if (isOneOf(kMemberKinds, c.cmd)) {
    events.member_changed(member);
  }
}

}  // namespace battle
