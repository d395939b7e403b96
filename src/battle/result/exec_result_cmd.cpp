/*
 * Applies one result command to the battle state. `execResultCmd` first handles the commands that
 * concern the battle as a whole or do their own member lookup, and returns from each. What remains
 * is taken as addressed to the member in argument 0, and is dropped when that member has no data.
 * Changes to parameters, buffs and enemies follow, and a kind not handled there goes to
 * `execCommanderCmd` if the member has a commander's record. Argument positions differ between
 * kinds, even between a command and its resume form.
 */
#include "battle/defs/battle_defs.h"
#include "battle/result/battle_result_cmd_function_base.h"
#include "battle/state/member_data.h"
#include "net/api/records/reward.h"
#include "shop/rewards/reward_mgr.h"

// How each result command changes the battle state. Arguments are read where the command puts
// them; a command too short for its reader throws, which ends the frame's work.

namespace battle {

namespace {

using Cmd = BATTLE5_RESULT_CMD;
using Member = BATTLE5_MEMBER_TYPE;
using Card = BATTLE5_CARD_TYPE;
using Sphr = BATTLE5_SPHR_SLOT;

template <class E>
E as(int32_t value) {
  // Nothing checks the range: a number without a named enumerator passes through as it is.
  return static_cast<E>(value);
}

// Members arrive as the sender names them, so each has to be converted to this side's view before
// it is compared or looked up.
Member memberAt(const ResultCmd& c, int32_t index) {
  return BattleDefs::cnvMemberType(as<Member>(c[index]));
}

// Keeps HP and stats in 64 bits on their way to the battle parameters.
int64_t wide(const ResultCmd& c, int32_t index) { return c[int64_t{index}]; }

// Takes four arguments in a row: with `first` 7 these are 7, 8, 9 and 10.
BuffData::Params paramsAt(const ResultCmd& c, int32_t first) {
  return {c[first], c[first + 1], c[first + 2], c[first + 3]};
}

// Null when the hand has no slot for the card type, so callers test it before they write. The hand
// data keeps ownership of what is returned.
HandsData::HandSlot::HAND* cardHand(HandsData& hands, int32_t card_type) {
  const auto slot = hands.getHandSlot(as<Card>(card_type), Sphr::NONE);
  return slot ? &slot->hand : nullptr;
}

HandsData::HandSlot::HAND* sphrHand(HandsData& hands, int32_t sphr_slot) {
  const auto slot = hands.getHandSlot(Card::NONE, as<Sphr>(sphr_slot));
  return slot ? &slot->hand : nullptr;
}

// The commands that touch only the hand, the field and the commander's own records.
void execCommanderCmd(const ResultCmd& c, Member member, MemberData::Dravel& dravel) {
  HandsData& hands = *dravel.hands_data;
  TerritoryData& field = *dravel.territory_data;
  const DRAVEL_TYPE dravel_type = dravel.user_data.dravel_type;
  // Needed by the two plan commands, which are ignored for one's own member.
  const bool is_self = BattleDefs::isSelfMemberType(member);
  switch (c.cmd) {
    case Cmd::COST: hands.cost.cost = c[1]; return;
    case Cmd::COST_BLOCK: hands.cost.block_cost = c[1]; return;
    case Cmd::CARD_DEAL: hands.addHand(as<Card>(c[1]), Sphr::NONE, true); return;
    case Cmd::CARD_PLAY: {
      hands.execCardPlay();
      hands.setHandSelect(true, as<Card>(c[1]), Sphr::NONE);
      const auto* hand = cardHand(hands, c[1]);
      // Either source is enough: the command's own flag, or the card in the hand. Without a slot
      // for the card the flag alone decides.
      const bool summons = c[5] != 0 || (hand && hand->isUseSummon());
      hands.setHandTarget(memberAt(c, 2), as<Card>(c[1]), Sphr::NONE, summons);
      return;
    }
    case Cmd::CARD_PLAY_PLAN:
      if (is_self) return;
      hands.execCardPlayPlan();
      // A type of 0 passes false as the selection, so the same command also withdraws a plan.
      hands.setHandSelect(c[1] != 0, as<Card>(c[1]), Sphr::NONE);
      hands.setHandTarget(memberAt(c, 2), as<Card>(c[1]), Sphr::NONE, false);
      return;
    case Cmd::CARD_UPDATE:
      hands.setHandUpdate(c.args, as<Card>(c[1]), Sphr::NONE);
      // The power goes to two places, the card in the hand and the one held on the field. A card
      // without a hand slot still updates the field.
      if (auto* hand = cardHand(hands, c[1])) hand->power = c[7];
      field.setHoldPower(c[7], as<Card>(c[1]), Sphr::NONE, c[9]);
      return;
    case Cmd::CARD_COST:
      if (auto* hand = cardHand(hands, c[1])) {
        hand->cost = c[2];
        hand->cost_down = c[3];
        hand->cost_up = c[4];
      }
      return;
    case Cmd::CARD_STATE: hands.setHandState(c[2], c[3], as<Card>(c[1]), Sphr::NONE); return;
    case Cmd::CARD_HAND_SLOT:
      hands.setHandSlotState(c[2], as<BATTLE5_CARD_HAND_SLOT>(c[1]));
      return;
    case Cmd::RESUME_CARD_HAND:
      // Arguments come in pairs of type and power: slot 0 reads 1 and 2, slot 1 reads 3 and 4. The
      // power is written after `setHand`, since the lookup goes by the card just placed.
      for (int32_t i = 0; i < Const::BATTLE5_CARD_HAND_MAX; ++i) {
        hands.setHand(i, as<Card>(c[1 + 2 * i]), Sphr::NONE, true);
        if (auto* hand = cardHand(hands, c[1 + 2 * i])) hand->power = c[2 + 2 * i];
      }
      return;
    case Cmd::SPHR_COUNT:
      if (auto* hand = sphrHand(hands, c[1])) hand->count = c[2];
      return;
    case Cmd::SPHR_COST:
      if (auto* hand = sphrHand(hands, c[1])) {
        hand->cost = c[2];
        // The command carries a plain cost, so both earlier adjustments are reset with it.
        hand->cost_down = hand->cost_up = 0;
      }
      return;
    case Cmd::SPHR_PLAY:
      hands.execCardPlay();
      hands.setHandSelect(true, Card::NONE, as<Sphr>(c[1]));
      hands.setHandTarget(memberAt(c, 2), Card::NONE, as<Sphr>(c[1]), false);
      return;
    case Cmd::SPHR_PLAY_PLAN:
      if (is_self) return;
      hands.execCardPlayPlan();
      hands.setHandSelect(c[1] != 0, Card::NONE, as<Sphr>(c[1]));
      hands.setHandTarget(memberAt(c, 2), Card::NONE, as<Sphr>(c[1]), false);
      return;
    case Cmd::SPHR_UPDATE:
      hands.setHandUpdate(c.args, Card::NONE, as<Sphr>(c[1]));
      if (auto* hand = sphrHand(hands, c[1])) hand->power = c[7];
      field.setHoldPower(c[7], Card::NONE, as<Sphr>(c[1]), 0);
      return;
    case Cmd::SPHR_HAND: {
      const std::array slots{c[1], c[2], c[3]};
      // The three slots are added first and then checked against the deck. A slot whose sphere is
      // missing or invalid is cleared, so it stays in place but empty.
      for (int32_t slot : slots) hands.addHand(Card::NONE, as<Sphr>(slot), true);
      for (int32_t slot : slots) {
        const auto sphere = dravel.deck_data->getSphrBattleData(as<Sphr>(slot));
        if (sphere && sphere->isValid()) continue;
        if (auto* hand = sphrHand(hands, slot)) hand->clear();
      }
      return;
    }
    case Cmd::SPHR_PLAY_CONDITION:
      hands.setHandPlayCondition(as<SPHR_PLAY_CONDITION>(c[2]), c[3] != 0, c[4], Card::NONE,
                                 as<Sphr>(c[1]));
      return;
    case Cmd::CHALICE_SPHR_PLAYABLE:
      // Spheres are numbered from 1 and the array from 0, so 1 sets entry 0. A number outside the
      // range is ignored, where `at` would throw.
      if (c[1] >= 1 && c[1] <= Const::BATTLE5_SPHR_MAX) hands.is_use_grailsphr.at(c[1] - 1) = true;
      return;
    case Cmd::ADD_CARD_BUFF: dravel.cardbuff_data.SetCardBuff(as<Card>(c[1]), c[2], c[3]); return;
    case Cmd::HOLD_SET:
      // The argument order of `addHoldSet` is not that of the command, and the resume form below
      // has its own layout: the card type is argument 2 here and 1 there, and the third parameter
      // comes from 5 here and 6 there.
      field.addHoldSet(as<Card>(c[2]), as<Sphr>(c[3]), c[5], dravel_type, c[4], c[7], c[8], c[6]);
      return;
    case Cmd::RESUME_HOLD:
      // This form has no value for the seventh parameter and passes -1.
      field.addHoldSet(as<Card>(c[1]), as<Sphr>(c[2]), c[6], dravel_type, c[5], c[7], -1, c[4]);
      // Must follow `addHoldSet`, as it refers to the same card by type, slot and argument 6.
      if (c[3] == 0) field.addHoldRemaind(as<Card>(c[1]), as<Sphr>(c[2]), c[6]);
      return;
    case Cmd::HOLD_REMAINDER:
      field.addHoldRemaind(as<Card>(c[1]), as<Sphr>(c[2]), c[4]);
      field.setHoldTurn(c[3], as<Card>(c[1]), as<Sphr>(c[2]), c[4]);
      return;
    case Cmd::HOLD_MAX: field.hold_max = c[1]; return;
    case Cmd::TOKEN_SET:
      field.addTokenSet(as<Card>(c[2]), as<Sphr>(c[3]), c[8], c[4], c[6], c[7]);
      return;
    case Cmd::RESUME_TOKEN_CARD:
      // A resumed token is always a card, so the sphere slot is NONE, and its arguments are packed
      // from 1 to 5.
      field.addTokenSet(as<Card>(c[1]), Sphr::NONE, c[5], c[2], c[3], c[4]);
      return;
    case Cmd::BUDDY_SLOT:
      for (int32_t i = 0; i < Const::DECK_BUDDY_MAX; ++i) {
        const auto buddy = as<BATTLE5_BUDDY_TYPE>(c[1 + i]);
        hands.addBuddy(buddy);
        // Burst skills belong to BUDDY1, whatever its position in the list. Their flags start at
        // argument 6, and slots are numbered from 1: `skill` 0 reads argument 6 and sets slot 1.
        if (buddy != BATTLE5_BUDDY_TYPE::BUDDY1) continue;
        for (int32_t skill = 0; skill < Const::BURST_SKILL_MAX; ++skill) {
          hands.setBurstSkill(c[6 + skill] != 0, as<BATTLE5_BURST_SKILL_SLOT>(skill + 1), buddy);
        }
      }
      return;
    case Cmd::BURST_SKILL_PLAY_CONDITION: {
      const auto slot = as<BATTLE5_BURST_SKILL_SLOT>(c[1]);
      hands.setBurstSkillGaugeCost(c[4], slot, BATTLE5_BUDDY_TYPE::BUDDY1);
      hands.setBurstSkillTurn(c[3], slot, BATTLE5_BUDDY_TYPE::BUDDY1);
      return;
    }
    case Cmd::USER_BURST_GAUGE_STATE_CHANGE:
      dravel.burst_state = as<USER_BURST_GAUGE_STATE>(c[1]);
      return;
    case Cmd::USER_BURST_GAUGE_STATE:
      // Sets the gauge along with the state, whereas USER_BURST_GAUGE_STATE_CHANGE leaves the
      // gauge as it was.
      dravel.burst_state = as<USER_BURST_GAUGE_STATE>(c[1]);
      dravel.burst_gauge = c[2];
      // TODO(DravelPanelSet): SetBuddy and setDravel on the member's commander panel.
      return;
    case Cmd::USER_BURST_GAUGE_REACTION: dravel.burst_gauge = c[1]; return;
    case Cmd::PLAY_LOG_RECALL_RESULT: dravel.playlog.result = c[1] != 0; return;
    case Cmd::PLAY_LOG_PLAN:
      // Cards start at argument 1 and the sphere is argument 6. Marks are only set here, never
      // taken away, and a type without a hand slot is skipped.
      for (int32_t i = 1; i <= Const::BATTLE5_CARD_HAND_MAX; ++i) {
        if (auto* hand = cardHand(hands, c[i])) hand->is_playlog = true;
      }
      if (auto* hand = sphrHand(hands, c[6])) hand->is_playlog = true;
      return;
    case Cmd::PLAY_LOG_STATE:
      dravel.playlog.total_turn = c[1];
      dravel.playlog.play_turn = c[2];
      return;
    default: return;
  }
}

}  // namespace

// Without a battle's parameters there is nothing to change, and the command is ignored. The order
// of the two switches matters: argument 0 of TURN is a number and not a member, so such kinds must
// return before it is read as one.
void BattleResultCmdFunctionBase::execResultCmd(const ResultCmd& c) {
  const Ref<BattleParamMgr> battle = params();
  if (!battle) return;
  switch (c.cmd) {
    case Cmd::TURN:
    case Cmd::RESUME_TURN:
      battle->turn = c[0];
      battle->phase = as<BATTLE_SIDE>(c[1]);
      return;
    case Cmd::END: battle->setBattleEnd(convBattleEndType(as<BATTLE_END>(c[0]))); return;
    case Cmd::STORY_END: battle->setBattleEndType(BATTLE_END_TYPE::EVENT_END); return;
    case Cmd::CONTINUE_PHASE: battle->is_continue = true; return;
    case Cmd::RIVIVE: battle->notifyRevive(memberAt(c, 0)); return;
    // A limit below 1 is stored as -1: 0 becomes -1, while 5 stays 5.
    case Cmd::ESCAPE_TURN: battle->max_turn = c[0] < 1 ? -1 : c[0]; return;
    case Cmd::LIMIT_TURN: battle->limit_turn = c[0] < 1 ? -1 : c[0]; return;
    case Cmd::GAME_OVER: {
      const Member member = memberAt(c, 0);
      battle->notifyGameOver(member);
      const auto data = battle->getMemberData(member);
      // In the alchemist mode the fall of the alchemist commander also sets the battle's end type
      // to ENEMY_WIN. RESUME_GAME_OVER below just repeats the notice and leaves the end type
      // alone.
      if (BattleDefs::isAlchemistBattleMode() && data && data->dravel &&
          data->dravel->user_data.dravel_type == DRAVEL_TYPE::ALCHEMIST) {
        battle->setBattleEndType(BATTLE_END_TYPE::ENEMY_WIN);
      }
      return;
    }
    case Cmd::RESUME_GAME_OVER: battle->notifyGameOver(memberAt(c, 0)); return;
    case Cmd::RESUME_HAVE_DROP:
      if (const auto rewards = RewardMgr::getInstance()) {
        proto::RewardInfo reward;
        reward.type = as<REWARD_TYPE>(c[0]);
        reward.num = c[1];
        reward.reward_typeid = c[2];
        rewards->addRewardInfo(reward);
      }
      return;
    case Cmd::CARD:
      // The entry is applied to other members alone; one's own cards are left as they are.
      if (!BattleDefs::isSelfMemberType(memberAt(c, 0))) {
        battle->setCardBattleData(memberAt(c, 0), as<Card>(c[1]), c[2], c[3]);
      }
      return;
    case Cmd::SPHR:
      if (!BattleDefs::isSelfMemberType(memberAt(c, 0))) {
        battle->setSphrBattleData(memberAt(c, 0), as<Sphr>(c[1]), c[2]);
      }
      return;
    case Cmd::BUDDY:
      if (!BattleDefs::isSelfMemberType(memberAt(c, 0))) {
        battle->setBuddyBattleData(memberAt(c, 0), as<BATTLE5_BUDDY_TYPE>(c[1]), c[2], 1);
        // TODO(DravelPanelSet): setDravel on the member's commander panel, when there is one.
      }
      return;
    case Cmd::SKILL:
      // TODO(EnemySet): the charge of the member's enemy panel ends (role id -1).
      return;
    case Cmd::CHARGE_START:
      // TODO(EnemySet): the member's enemy panel charges the role of argument 2.
      return;
    default: break;
  }

  // From here on argument 0 is a member for every kind that is left.
  const Member member = memberAt(c, 0);
  const Ptr<MemberData> data = battle->getMemberData(member);
  if (c.cmd == Cmd::CARD_UPDATE) {
    // TODO(EndBtn): refresh the end button, whatever the member.
  }
  // A member unknown to this battle is passed over without an error.
  if (!data) return;
  MemberData& target = *data;
  switch (c.cmd) {
    case Cmd::HP:
      // The maximum comes first in the command: argument 1 is the maximum and 2 the current HP.
      target.battle_param.hp = wide(c, 2);
      target.battle_param.hp_max.param = wide(c, 1);
      return;
    case Cmd::BASE_PARAM:
      target.battle_param.set(wide(c, 1), wide(c, 2), wide(c, 3), wide(c, 4), wide(c, 5),
                              wide(c, 6), wide(c, 7), wide(c, 8), wide(c, 9));
      return;
    case Cmd::BATTLE_PARAM:
      // Argument 1 is the current HP, 2 to 7 are the battle values and 8 to 10 their limits.
      target.battle_param.hp = wide(c, 1);
      target.battle_param.setBattle(wide(c, 2), wide(c, 3), wide(c, 4), wide(c, 5), wide(c, 6),
                                    wide(c, 7));
      target.battle_param.setLimitBattle(wide(c, 8), wide(c, 9), wide(c, 10));
      return;
    case Cmd::DMG:
    case Cmd::HEAL: target.battle_param.hp = c[3]; return;
    case Cmd::HP_CUT: target.battle_param.hp = wide(c, 3); return;
    case Cmd::SKILL_REVIVE:
      target.battle_param.hp = wide(c, 3);
      // Undoes the mark that a break or a resumed enemy sets, so the member counts as in play
      // again.
      target.is_gameover = false;
      return;
    case Cmd::REWRITE: target.attr = as<ATTR>(c[1]); return;
    case Cmd::ENABLE_TARGET: target.enable_target = c[1] != 0; return;
    case Cmd::BUFF:
    case Cmd::PASSIVE_BUFF: {
      const BuffData::Params buff_params = paramsAt(c, 7);
      target.setBuff(as<BATTLE5_BUFFLIST_TYPE>(c[2]), as<BATTLE_BUFF>(c[3]), c[5], c[6],
                     &buff_params, true);
      return;
    }
    case Cmd::RESUME_BUFF: {
      const BuffData::Params buff_params = paramsAt(c, 7);
      // The list type and the buff sit one place earlier than in BUFF, at 1 and 2, while arguments
      // 5 to 10 keep their places.
      target.setBuff(as<BATTLE5_BUFFLIST_TYPE>(c[1]), as<BATTLE_BUFF>(c[2]), c[5], c[6],
                     &buff_params, true);
      return;
    }
    case Cmd::BUFF_LOST: {
      const BuffData::Params any{-1, -1, -1, -1};
      // Passes false where gaining a buff passes true, and takes its third and fourth values from
      // arguments 3 and 4 instead of 5 and 6.
      target.setBuff(as<BATTLE5_BUFFLIST_TYPE>(c[1]), as<BATTLE_BUFF>(c[2]), c[3], c[4], &any,
                     false);
      return;
    }
    case Cmd::BUFF_EFFECT_COUNT: {
      const BuffData::Params any{-1, -1, -1, -1};
      // Argument 3 is a bit number, turned into a mask: 3 gives 8, and 35 wraps to 3 and gives 8
      // as well. The unsigned cast keeps the shift between 0 and 31 even for a negative number.
      target.setBuffCount(BATTLE5_BUFFLIST_TYPE::NORMAL, as<BATTLE_BUFF>(c[1]), 0,
                          1 << (static_cast<uint32_t>(c[3]) % 32), &any, c[2]);
      return;
    }
    case Cmd::PARTS_BREAK:
    case Cmd::ENEMY_BREAK: {
      // Set before the test for enemy data, so a member without it is marked too.
      target.is_gameover = true;
      if (!target.enemy) return;
      // A parent takes its parts down with it. A listed part that has no data is skipped.
      if (target.enemy->isParent()) {
        for (const Member child : target.enemy->child_member_type_list) {
          if (const auto part = battle->getMemberData(child)) part->is_gameover = true;
        }
      }
      target.enemy->is_valid_dead_bit = c[4] != 0;
      return;
    }
    case Cmd::PARTS_BREAK_DROP:
    case Cmd::ENEMY_BREAK_DROP: {
      if (!target.enemy) return;
      const auto type = as<REWARD_TYPE>(c[2]);
      if (type == REWARD_TYPE::SPHR) {
        // A sphere is recorded as a CARD drop with a fixed 6 in place of argument 4; the last
        // value is still argument 3.
        target.enemy->addDropData(REWARD_TYPE::CARD, 6, c[3]);
      } else {
        target.enemy->addDropData(type, c[4], c[3]);
      }
      return;
    }
    case Cmd::RESUME_ENEMY:
      // Exactly 1 means out of play; any other value clears the mark.
      target.is_gameover = c[2] == 1;
      if (target.enemy) target.enemy->is_valid_dead_bit = c[6] != 0;
      return;
    case Cmd::RESUME_ENEMY_DROP:
      if (!target.enemy) return;
      target.enemy->addDropData(as<REWARD_TYPE>(c[2]), c[4], c[3]);
      // The drop is added and its staging ended in one go, with the same three values, so the pair
      // must stay in step. The reward type is passed on unchanged, without the sphere's special
      // case above.
      target.enemy->endDropDataDirect(as<REWARD_TYPE>(c[2]), c[4], c[3]);
      return;
    default:
      // Members without a commander's record, such as one that has enemy data alone, let the
      // command pass without effect.
      if (target.dravel) execCommanderCmd(c, member, *target.dravel);
      return;
  }
}

}  // namespace battle
