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

Member converted(Member member) { return BattleDefs::cnvMemberType(member); }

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
  if (!BattleDefs::isOnlineBattle()) {
    if (hands.play_state != HAND_PLAY_STATE::PLAN &&
        hands.play_state != HAND_PLAY_STATE::PLAN_SHOW) {
      hands.play_state = HAND_PLAY_STATE::PLAN;
    }
    return;
  }
  hands.execCardPlayPlan();
  hands.setHandSelect(card_type != Card::NONE || sphr_slot != Sphr::NONE, card_type, sphr_slot);
  hands.setHandTarget(converted(play.target), card_type, sphr_slot, false);
}

void setBuff(MemberData& target, BATTLE5_BUFFLIST_TYPE list, BATTLE_BUFF buff, int32_t params,
             int32_t attrs, const BuffData::Params& values, bool add) {
  target.setBuff(list, buff, params, attrs, &values, add);
}

constexpr BuffData::Params kAnyBuffParams{-1, -1, -1, -1};

template <class Buff>
void addBuff(MemberData& target, const Buff& buff) {
  setBuff(target, buff.bufflist, buff.buff, buff.param_flags, buff.attr_flags, buff.params, true);
}

template <class Turn>
void setTurn(BattleParamMgr& battle, const Turn& turn) {
  battle.turn = turn.turn;
  battle.phase = turn.phase;
}

// The commands that touch only the hand, the field and the commander's own records.
void execCommanderCmd(const ResultCmd& c, Member member, MemberData::Dravel& dravel) {
  HandsData& hands = *dravel.hands_data;
  TerritoryData& field = *dravel.territory_data;
  const DRAVEL_TYPE dravel_type = dravel.user_data.dravel_type;
  const bool is_self = BattleDefs::isSelfMemberType(member);
  switch (c.cmd) {
    case Cmd::COST: hands.cost.cost = c.as<cmd::COST>().cost; return;
    case Cmd::COST_BLOCK: hands.cost.block_cost = c.as<cmd::COST_BLOCK>().block_cost; return;
    case Cmd::CARD_DEAL: hands.addHand(c.as<cmd::CARD_DEAL>().card_type, Sphr::NONE, true); return;
    case Cmd::CARD_PLAY: {
      const auto play = c.as<cmd::CARD_PLAY>();
      hands.execCardPlay();
      hands.setHandSelect(true, play.card_type, Sphr::NONE);
      const auto* hand = cardHand(hands, play.card_type);
      const bool summons = play.summons || (hand && hand->isUseSummon());
      hands.setHandTarget(converted(play.target), play.card_type, Sphr::NONE, summons);
      return;
    }
    case Cmd::CARD_PLAY_PLAN: {
      if (is_self) return;
      const auto plan = c.as<cmd::CARD_PLAY_PLAN>();
      planPlay(hands, plan, plan.card_type, Sphr::NONE);
      return;
    }
    case Cmd::CARD_UPDATE: {
      const auto update = c.as<cmd::CARD_UPDATE>();
      hands.setHandUpdate(c.args, update.card_type, Sphr::NONE);
      if (auto* hand = cardHand(hands, update.card_type)) hand->power = update.power;
      field.setHoldPower(update.power, update.card_type, Sphr::NONE, update.append_index);
      return;
    }
    case Cmd::CARD_COST: {
      const auto cost = c.as<cmd::CARD_COST>();
      if (auto* hand = cardHand(hands, cost.card_type)) {
        hand->cost = cost.cost;
        hand->cost_down = cost.cost_down;
        hand->cost_up = cost.cost_up;
      }
      return;
    }
    case Cmd::CARD_STATE: {
      const auto state = c.as<cmd::CARD_STATE>();
      hands.setHandState(state.state_flags, state.turns, state.card_type, Sphr::NONE);
      return;
    }
    case Cmd::CARD_HAND_SLOT: {
      const auto slot = c.as<cmd::CARD_HAND_SLOT>();
      hands.setHandSlotState(slot.state_flags, slot.hand_slot);
      return;
    }
    case Cmd::RESUME_CARD_HAND: {
      const auto resumed = c.as<cmd::RESUME_CARD_HAND>();
      for (int32_t i = 0; i < std::ssize(resumed.hand); ++i) {
        const cmd::CardPower& card = resumed.hand[i];
        hands.setHand(i, card.card_type, Sphr::NONE, true);
        if (auto* hand = cardHand(hands, card.card_type)) hand->power = card.power;
      }
      return;
    }
    case Cmd::SPHR_COUNT: {
      const auto count = c.as<cmd::SPHR_COUNT>();
      if (auto* hand = sphrHand(hands, count.sphr_slot)) hand->count = count.count;
      return;
    }
    case Cmd::SPHR_COST: {
      const auto cost = c.as<cmd::SPHR_COST>();
      if (auto* hand = sphrHand(hands, cost.sphr_slot)) {
        hand->cost = cost.cost;
        hand->cost_down = hand->cost_up = 0;
      }
      return;
    }
    case Cmd::SPHR_PLAY: {
      const auto play = c.as<cmd::SPHR_PLAY>();
      hands.execCardPlay();
      hands.setHandSelect(true, Card::NONE, play.sphr_slot);
      hands.setHandTarget(converted(play.target), Card::NONE, play.sphr_slot, false);
      return;
    }
    case Cmd::SPHR_PLAY_PLAN: {
      if (is_self) return;
      const auto plan = c.as<cmd::SPHR_PLAY_PLAN>();
      planPlay(hands, plan, Card::NONE, plan.sphr_slot);
      return;
    }
    case Cmd::SPHR_UPDATE: {
      const auto update = c.as<cmd::SPHR_UPDATE>();
      hands.setHandUpdate(c.args, Card::NONE, update.sphr_slot);
      if (auto* hand = sphrHand(hands, update.sphr_slot)) hand->power = update.power;
      field.setHoldPower(update.power, Card::NONE, update.sphr_slot, 0);
      return;
    }
    case Cmd::SPHR_HAND: {
      const auto spheres = c.as<cmd::SPHR_HAND>();
      for (const Sphr slot : spheres.slots) hands.addHand(Card::NONE, slot, true);
      for (const Sphr slot : spheres.slots) {
        const auto sphere = dravel.deck_data->getSphrBattleData(slot);
        if (sphere && sphere->isValid()) continue;
        if (auto* hand = sphrHand(hands, slot)) hand->clear();
      }
      return;
    }
    case Cmd::SPHR_PLAY_CONDITION: {
      const auto condition = c.as<cmd::SPHR_PLAY_CONDITION>();
      hands.setHandPlayCondition(condition.condition, condition.in_use, condition.param, Card::NONE,
                                 condition.sphr_slot);
      return;
    }
    case Cmd::CHALICE_SPHR_PLAYABLE: {
      const int32_t slot = toInt(c.as<cmd::CHALICE_SPHR_PLAYABLE>().sphr_slot);
      if (slot >= 1 && slot <= Const::BATTLE5_SPHR_MAX) hands.is_use_grailsphr.at(slot - 1) = true;
      return;
    }
    case Cmd::ADD_CARD_BUFF: {
      const auto buff = c.as<cmd::ADD_CARD_BUFF>();
      dravel.cardbuff_data.SetCardBuff(buff.card_type, buff.skill_id, buff.unique_id);
      return;
    }
    case Cmd::HOLD_SET: {
      const auto hold = c.as<cmd::HOLD_SET>();
      field.addHoldSet(hold.card_type, hold.sphr_slot, hold.append_index, dravel_type,
                       hold.skill_id, hold.skill_lv, hold.power, hold.turns);
      return;
    }
    case Cmd::RESUME_HOLD: {
      const auto hold = c.as<cmd::RESUME_HOLD>();
      field.addHoldSet(hold.card_type, hold.sphr_slot, hold.append_index, dravel_type,
                       hold.skill_id, hold.skill_lv, -1, hold.turns);
      if (hold.held_over == 0)
        field.addHoldRemaind(hold.card_type, hold.sphr_slot, hold.append_index);
      return;
    }
    case Cmd::HOLD_REMAINDER: {
      const auto hold = c.as<cmd::HOLD_REMAINDER>();
      field.addHoldRemaind(hold.card_type, hold.sphr_slot, hold.append_index);
      field.setHoldTurn(hold.turns, hold.card_type, hold.sphr_slot, hold.append_index);
      return;
    }
    case Cmd::HOLD_MAX: field.hold_max = c.as<cmd::HOLD_MAX>().hold_max; return;
    case Cmd::TOKEN_SET: {
      const auto token = c.as<cmd::TOKEN_SET>();
      field.addTokenSet(token.card_type, token.sphr_slot, token.token_id, token.skill_id,
                        token.skill_lv, token.power);
      return;
    }
    case Cmd::RESUME_TOKEN_CARD: {
      const auto token = c.as<cmd::RESUME_TOKEN_CARD>();
      field.addTokenSet(token.card_type, Sphr::NONE, token.token_id, token.skill_id, token.skill_lv,
                        token.power);
      return;
    }
    case Cmd::BUDDY_SLOT: {
      const auto slots = c.as<cmd::BUDDY_SLOT>();
      for (const BATTLE5_BUDDY_TYPE buddy : slots.buddies) {
        hands.addBuddy(buddy);
        if (buddy != BATTLE5_BUDDY_TYPE::BUDDY1) continue;
        for (int32_t skill = 0; skill < std::ssize(slots.released); ++skill) {
          hands.setBurstSkill(slots.released[skill],
                              static_cast<BATTLE5_BURST_SKILL_SLOT>(skill + 1), buddy);
        }
      }
      return;
    }
    case Cmd::BURST_SKILL_PLAY_CONDITION: {
      const auto condition = c.as<cmd::BURST_SKILL_PLAY_CONDITION>();
      hands.setBurstSkillGaugeCost(condition.gauge_cost, condition.burst_slot,
                                   BATTLE5_BUDDY_TYPE::BUDDY1);
      hands.setBurstSkillTurn(condition.turns, condition.burst_slot, BATTLE5_BUDDY_TYPE::BUDDY1);
      return;
    }
    case Cmd::USER_BURST_GAUGE_STATE_CHANGE:
      dravel.burst_state = c.as<cmd::USER_BURST_GAUGE_STATE_CHANGE>().state;
      return;
    case Cmd::USER_BURST_GAUGE_STATE: {
      const auto gauge = c.as<cmd::USER_BURST_GAUGE_STATE>();
      dravel.burst_state = gauge.state;
      dravel.burst_gauge = gauge.gauge;
      return;
    }
    case Cmd::USER_BURST_GAUGE_REACTION:
      dravel.burst_gauge = c.as<cmd::USER_BURST_GAUGE_REACTION>().gauge;
      return;
    case Cmd::PLAY_LOG_RECALL_RESULT:
      dravel.playlog.result = c.as<cmd::PLAY_LOG_RECALL_RESULT>().result;
      return;
    case Cmd::PLAY_LOG_PLAN: {
      const auto plan = c.as<cmd::PLAY_LOG_PLAN>();
      for (const Card card : plan.cards) {
        if (auto* hand = cardHand(hands, card)) hand->is_playlog = true;
      }
      if (auto* hand = sphrHand(hands, plan.sphr_slot)) hand->is_playlog = true;
      return;
    }
    case Cmd::PLAY_LOG_STATE: {
      const auto state = c.as<cmd::PLAY_LOG_STATE>();
      dravel.playlog.total_turn = state.total_turn;
      dravel.playlog.play_turn = state.play_turn;
      return;
    }
    default: return;
  }
}

void breakEnemy(BattleParamMgr& battle, MemberData& target, bool dead_bit) {
  target.is_gameover = true;
  if (!target.enemy) return;
  if (target.enemy->isParent()) {
    for (const Member child : target.enemy->child_member_type_list) {
      if (const auto part = battle.getMemberData(child)) part->is_gameover = true;
    }
  }
  target.enemy->is_valid_dead_bit = dead_bit;
}

void addDrop(MemberData& target, const cmd::Drop& drop) {
  if (!target.enemy) return;
  if (drop.reward_type == REWARD_TYPE::SPHR) {
    target.enemy->addDropData(REWARD_TYPE::CARD, 6, drop.count);
  } else {
    target.enemy->addDropData(drop.reward_type, drop.reward_id, drop.count);
  }
}

void setEnemyCharge(BattleParamMgr& battle, Member member, int32_t role_id) {
  const auto data = battle.getMemberData(member);
  if (data && data->enemy) data->enemy->charge_role_id = role_id;
}

}  // namespace

void BattleResultCmdFunctionBase::execResultCmd(const ResultCmd& c) {
  const Ref<BattleParamMgr> battle = params();
  if (!battle) return;
  switch (c.cmd) {
    case Cmd::TURN: setTurn(*battle, c.as<cmd::TURN>()); return;
    case Cmd::RESUME_TURN: setTurn(*battle, c.as<cmd::RESUME_TURN>()); return;
    case Cmd::END: battle->setBattleEnd(convBattleEndType(c.as<cmd::END>().end)); return;
    case Cmd::STORY_END: battle->setBattleEndType(BATTLE_END_TYPE::EVENT_END); return;
    case Cmd::CONTINUE_PHASE: battle->is_continue = true; return;
    case Cmd::RIVIVE: battle->notifyRevive(converted(c.as<cmd::RIVIVE>().member)); return;
    case Cmd::ESCAPE_TURN: {
      const int32_t turns = c.as<cmd::ESCAPE_TURN>().turns;
      battle->max_turn = turns < 1 ? -1 : turns;
      return;
    }
    case Cmd::LIMIT_TURN: {
      const int32_t turns = c.as<cmd::LIMIT_TURN>().turns;
      battle->limit_turn = turns < 1 ? -1 : turns;
      return;
    }
    case Cmd::GAME_OVER: {
      const Member member = converted(c.as<cmd::GAME_OVER>().member);
      battle->notifyGameOver(member);
      const auto data = battle->getMemberData(member);
      if (BattleDefs::isAlchemistBattleMode() && data && data->dravel &&
          data->dravel->user_data.dravel_type == DRAVEL_TYPE::ALCHEMIST) {
        battle->setBattleEndType(BATTLE_END_TYPE::ENEMY_WIN);
      }
      return;
    }
    case Cmd::RESUME_GAME_OVER:
      battle->notifyGameOver(converted(c.as<cmd::RESUME_GAME_OVER>().member));
      return;
    case Cmd::RESUME_HAVE_DROP:
      if (const auto rewards = RewardMgr::getInstance()) {
        const auto drop = c.as<cmd::RESUME_HAVE_DROP>();
        proto::RewardInfo reward;
        reward.type = drop.reward_type;
        reward.num = drop.count;
        reward.reward_typeid = drop.reward_id;
        rewards->addRewardInfo(reward);
      }
      return;
    case Cmd::CARD: {
      const auto card = c.as<cmd::CARD>();
      const Member member = converted(card.member);
      if (!BattleDefs::isSelfMemberType(member)) {
        battle->setCardBattleData(member, card.card_type, card.card_id, card.card_lv);
      }
      return;
    }
    case Cmd::SPHR: {
      const auto sphere = c.as<cmd::SPHR>();
      const Member member = converted(sphere.member);
      if (!BattleDefs::isSelfMemberType(member)) {
        battle->setSphrBattleData(member, sphere.sphr_slot, sphere.sphr_id);
      }
      return;
    }
    case Cmd::BUDDY: {
      const auto buddy = c.as<cmd::BUDDY>();
      const Member member = converted(buddy.member);
      if (!BattleDefs::isSelfMemberType(member)) {
        battle->setBuddyBattleData(member, buddy.buddy_type, buddy.buddy_id, 1);
      }
      return;
    }
    case Cmd::SKILL: setEnemyCharge(*battle, converted(c.as<cmd::SKILL>().member), -1); return;
    case Cmd::CHARGE_START: {
      const auto charge = c.as<cmd::CHARGE_START>();
      setEnemyCharge(*battle, converted(charge.member), charge.role_id);
      return;
    }
    default: break;
  }

  const Member member = converted(c.firstMember());
  const Ptr<MemberData> data = battle->getMemberData(member);
  if (!data) return;
  MemberData& target = *data;
  MemberData::BATTLE_PARAM& param = target.battle_param;
  switch (c.cmd) {
    case Cmd::HP: {
      const auto hp = c.as<cmd::HP>();
      param.hp = hp.hp;
      param.hp_max.param = hp.hp_max;
      return;
    }
    case Cmd::BASE_PARAM: {
      const auto p = c.as<cmd::BASE_PARAM>();
      param.set(p.hp_max, p.atkp, p.intp, p.mndp, p.def, p.mdef, p.limit_atkp, p.limit_intp,
                p.limit_mndp);
      return;
    }
    case Cmd::BATTLE_PARAM: {
      const auto p = c.as<cmd::BATTLE_PARAM>();
      param.hp = p.hp;
      param.setBattle(p.hp_max, p.atkp, p.intp, p.mndp, p.def, p.mdef);
      param.setLimitBattle(p.limit_atkp, p.limit_intp, p.limit_mndp);
      return;
    }
    // HP is kept whole: it can exceed 32 bits.
    case Cmd::DMG: param.hp = c.as<cmd::DMG>().hp; return;
    case Cmd::HEAL: param.hp = c.as<cmd::HEAL>().hp; return;
    case Cmd::HP_CUT: param.hp = c.as<cmd::HP_CUT>().hp; return;
    case Cmd::SKILL_REVIVE:
      param.hp = c.as<cmd::SKILL_REVIVE>().hp;
      target.is_gameover = false;
      return;
    case Cmd::REWRITE: target.attr = c.as<cmd::REWRITE>().attr; return;
    case Cmd::ENABLE_TARGET: target.enable_target = c.as<cmd::ENABLE_TARGET>().enable; return;
    case Cmd::BUFF: addBuff(target, c.as<cmd::BUFF>()); return;
    case Cmd::PASSIVE_BUFF: addBuff(target, c.as<cmd::PASSIVE_BUFF>()); return;
    case Cmd::RESUME_BUFF: addBuff(target, c.as<cmd::RESUME_BUFF>()); return;
    case Cmd::BUFF_LOST: {
      const auto lost = c.as<cmd::BUFF_LOST>();
      setBuff(target, lost.bufflist, lost.buff, lost.param_flags, lost.attr_flags, kAnyBuffParams,
              false);
      return;
    }
    case Cmd::BUFF_EFFECT_COUNT: {
      const auto count = c.as<cmd::BUFF_EFFECT_COUNT>();
      target.setBuffCount(BATTLE5_BUFFLIST_TYPE::NORMAL, count.buff, 0,
                          1 << (static_cast<uint32_t>(count.attr) % 32), &kAnyBuffParams,
                          count.count);
      return;
    }
    case Cmd::PARTS_BREAK: breakEnemy(*battle, target, c.as<cmd::PARTS_BREAK>().dead_bit); return;
    case Cmd::ENEMY_BREAK: breakEnemy(*battle, target, c.as<cmd::ENEMY_BREAK>().dead_bit); return;
    case Cmd::PARTS_BREAK_DROP: addDrop(target, c.as<cmd::PARTS_BREAK_DROP>()); return;
    case Cmd::ENEMY_BREAK_DROP: addDrop(target, c.as<cmd::ENEMY_BREAK_DROP>()); return;
    case Cmd::RESUME_ENEMY: {
      const auto resumed = c.as<cmd::RESUME_ENEMY>();
      target.is_gameover = resumed.gameover == 1;
      if (target.enemy) target.enemy->is_valid_dead_bit = resumed.dead_bit;
      return;
    }
    case Cmd::RESUME_ENEMY_DROP: {
      if (!target.enemy) return;
      const auto drop = c.as<cmd::RESUME_ENEMY_DROP>();
      target.enemy->addDropData(drop.reward_type, drop.reward_id, drop.count);
      target.enemy->endDropDataDirect(drop.reward_type, drop.reward_id, drop.count);
      return;
    }
    default:
      if (target.dravel) execCommanderCmd(c, member, *target.dravel);
      return;
  }
}

void BattleResultCmdFunctionBase::raiseChanges(const ResultCmd& c) {
  BattleEvents& events = *m_events;
  const Member member =
      BattleDefs::isResultCmdDebug(c.cmd) ? Member::NONE : converted(c.firstMember());
  switch (c.cmd) {
    case Cmd::COST:
    case Cmd::COST_BLOCK:
    case Cmd::CARD_DEAL:
    case Cmd::CARD_PLAY:
    case Cmd::CARD_PLAY_PLAN:
    case Cmd::CARD_UPDATE:
    case Cmd::CARD_COST:
    case Cmd::CARD_STATE:
    case Cmd::CARD_HAND_SLOT:
    case Cmd::RESUME_CARD_HAND:
    case Cmd::SPHR_COUNT:
    case Cmd::SPHR_COST:
    case Cmd::SPHR_PLAY:
    case Cmd::SPHR_PLAY_PLAN:
    case Cmd::SPHR_UPDATE:
    case Cmd::SPHR_HAND:
    case Cmd::SPHR_PLAY_CONDITION:
    case Cmd::CHALICE_SPHR_PLAYABLE:
    case Cmd::ADD_CARD_BUFF:
    case Cmd::HOLD_SET:
    case Cmd::RESUME_HOLD:
    case Cmd::HOLD_REMAINDER:
    case Cmd::HOLD_MAX:
    case Cmd::TOKEN_SET:
    case Cmd::RESUME_TOKEN_CARD:
    case Cmd::PLAY_LOG_PLAN: events.hand_changed(member); return;
    case Cmd::BUDDY:
    case Cmd::BUDDY_SLOT:
    case Cmd::BURST_SKILL_PLAY_CONDITION: events.buddy_changed(member); return;
    case Cmd::USER_BURST_GAUGE_STATE_CHANGE:
    case Cmd::USER_BURST_GAUGE_STATE:
    case Cmd::USER_BURST_GAUGE_REACTION: events.burst_changed(member); return;
    case Cmd::SKILL:
    case Cmd::CHARGE_START: events.enemy_charge_changed(member); return;
    case Cmd::HP:
    case Cmd::BASE_PARAM:
    case Cmd::BATTLE_PARAM:
    case Cmd::DMG:
    case Cmd::HEAL:
    case Cmd::HP_CUT:
    case Cmd::SKILL_REVIVE:
    case Cmd::REWRITE:
    case Cmd::ENABLE_TARGET:
    case Cmd::BUFF:
    case Cmd::PASSIVE_BUFF:
    case Cmd::RESUME_BUFF:
    case Cmd::BUFF_LOST:
    case Cmd::BUFF_EFFECT_COUNT:
    case Cmd::PARTS_BREAK:
    case Cmd::ENEMY_BREAK:
    case Cmd::PARTS_BREAK_DROP:
    case Cmd::ENEMY_BREAK_DROP:
    case Cmd::RESUME_ENEMY:
    case Cmd::RESUME_ENEMY_DROP:
    case Cmd::GAME_OVER:
    case Cmd::RESUME_GAME_OVER:
    case Cmd::RIVIVE:
    case Cmd::CARD:
    case Cmd::SPHR: events.member_changed(member); return;
    default: return;
  }
}

}  // namespace battle
