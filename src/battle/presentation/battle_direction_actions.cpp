/*
 * Turns groups of result commands into battle presentation, mostly by the command at the front of
 * the group. A staging that needs a script loads it, fills in its values and signal handlers, and
 * passes it to run, which starts it and marks the staging as suspended. Where no script can be
 * loaded, the suspend flag is left alone. Other stagings apply the commands directly, write to the
 * enemy's status, or pass the staging's own script on to the card presentations. Those that read
 * the front command need a group that is not empty.
 */
#include "battle/hud/enemies/enemy.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/hud/panels/cost_set.h"
#include "battle/presentation/battle_direction_base.h"
#include "battle/presentation/battle_scriptor.h"
#include "battle/presentation/staging_values.h"
#include "battle/session/battle_param_mgr.h"

// The stagings that the flat and the field presentations share.

namespace battle {

using Base = BattleDirectionBase;
using Cmd = BATTLE5_RESULT_CMD;
using Member = BATTLE5_MEMBER_TYPE;
using staging_values::memberOf;
using staging_values::setInt;
using staging_values::setText;
using staging_values::viewed;

namespace {

// Null when there is no enemy set, so callers test the result before they touch the status.
Ref<ui::battle::Enemy> enemyOf(Member member) {
  const auto enemies = ui::battle::EnemySet::getInstance();
  return enemies ? enemies->getEnemyForMemberType(member) : nullptr;
}

// In a battle with others, a team mate's discard is theirs to watch; one whose records are not
// both known is shown.
bool isOthersDiscard(Member member) {
  if (!BattleDefs::isOnlineBattle()) return false;
  const auto battle = BattleParamMgr::getInstance();
  if (!battle) return false;
  const bool is_known =
      battle->getMemberData(member) && battle->getMemberData(BattleDefs::getPlayerMemberType());
  return is_known && !BattleDefs::isPlayerMemberType(member);
}

}  // namespace

// A null script starts nothing and leaves the suspend flag as it was. Values and handlers must be
// set before this call, since it starts the script.
void Base::run(Staging& staging, const Ptr<BattleScriptor>& scriptor) {
  if (!scriptor) return;
  startDirect(scriptor);
  staging.is_suspend = true;
}

void Base::stageTurn(Staging& staging) {
  const auto battle = BattleParamMgr::getInstance();
  // The turn count belongs to the user's phase; in another phase nothing is staged.
  if (!battle || battle->phase != BATTLE_SIDE::USER) return;
  Ptr<BattleScriptor> scriptor;
  loadScriptor(scriptor, DIRECT_TURNCOUNT_FILE_PATH);
  if (!scriptor) return;
  setInt(*scriptor, DIRECT_TURN_NUM_VALUE_NAME, battle->turn);
  setInt(*scriptor, DIRECT_TURN_LIMIT_NUM_VALUE_NAME, battle->limit_turn);
  run(staging, scriptor);
}

void Base::stageValue(Staging& staging) {
  execResultCmdGrandson(nullptr, nullptr, *staging.group.front());
}

void Base::stageMessageWait(Staging& staging) {
  const ResultCmd& command = *staging.group.front();
  Ptr<BattleScriptor> scriptor;
  loadScriptor(scriptor, DIRECT_MSG_WAIT_FILE_PATH);
  if (!scriptor) return;
  setText(*scriptor, DIRECT_TARGET_RESULTCMD_VALUE_NAME, std::string(enumName(command.cmd)));
  // WAIT_AND_SEE gets no target name, so its script cannot count on that value.
  if (command.cmd != Cmd::WAIT_AND_SEE) {
    setText(*scriptor, DIRECT_TARGET_NAME_VALUE_NAME, getTargetName(memberOf(command)));
  }
  run(staging, scriptor);
}

void Base::stageCost(Staging& staging) {
  const auto cost = staging.group.front()->as<cmd::COST>();
  if (!BattleDefs::isPlayerMemberType(viewed(cost.member))) return;
  Ptr<BattleScriptor> scriptor;
  loadScriptor(scriptor, DIRECT_COST_FILE_PATH);
  // Without a script no signal will come to move the bar, so it is updated here.
  if (!scriptor) {
    if (const auto cost = ui::battle::CostSet::getInstance()) cost->updateCost();
    return;
  }
  // The handlers go on before run, so that neither a signal nor a load result can arrive ahead of
  // them.
  scriptor->AddSignalFunc("CostHeal", bind(this, &Base::notifySignalCostHeal));
  scriptor->AddSignalFunc("CostAdd", bind(this, &Base::notifySignalCostAdd));
  // One that turns out to be missing leaves the bar to show the new cost at once.
  scriptor->setLoadEndFunc(bind(this, [this](ScriptorBase& script, bool is_loaded) {
    if (is_loaded) return;
    if (const auto cost = ui::battle::CostSet::getInstance()) cost->updateCost();
    forget(script);
  }));
  run(staging, scriptor);
}

void Base::stageCardDeck(Staging& staging) {
  const auto deck = staging.group.front()->as<cmd::CARD_DECK>();
  popActionDirectCardDeck(viewed(deck.member), deck.shuffle, staging.scriptor, staging.is_suspend);
}

void Base::stageCardPlay(Staging& staging) {
  const ResultCmd& command = *staging.group.front();
  // Both kinds share one presentation: a SPHR_PLAY passes card type NONE and zero flags, a
  // CARD_PLAY passes slot NONE.
  if (command.cmd == Cmd::SPHR_PLAY) {
    const auto play = command.as<cmd::SPHR_PLAY>();
    popActionDirectCardPlay(viewed(play.member), BATTLE5_CARD_TYPE::NONE, play.sphr_slot, 0, 0,
                            staging.scriptor);
  } else {
    const auto play = command.as<cmd::CARD_PLAY>();
    popActionDirectCardPlay(viewed(play.member), play.card_type, BATTLE5_SPHR_SLOT::NONE,
                            play.handslot_state_flags, play.state_flags, staging.scriptor);
  }
}

void Base::stageCardPass(Staging& staging) {
  popActionDirectCardPass(viewed(staging.group.front()->as<cmd::CARD_PASS>().member),
                          staging.scriptor);
}

void Base::stageCardPlayReset(Staging& staging) {
  execResultCmdChild(nullptr, staging.group);
  popActionDirectCardPlayReset(viewed(staging.group.front()->as<cmd::CARD_PLAY_RESET>().member),
                               staging.scriptor);
}

void Base::stageHandDiscard(Staging& staging) {
  // The children run before the check below, so their results apply even when the discard itself
  // is not shown.
  execResultCmdChild(nullptr, staging.group);
  const Member member = viewed(staging.group.front()->as<cmd::HAND_DISCARD>().member);
  if (isOthersDiscard(member)) return;
  Ptr<BattleScriptor> scriptor;
  loadScriptor(scriptor, DIRECT_PLAYER_DISCARD_DRAW);
  if (!scriptor) return;
  scriptor->AddSignalFunc(
      "BuddyUIClose", bind(this, [](ScriptorBase& script) { notifySignalBuddyUIClose(script); }));
  run(staging, scriptor);
}

void Base::stageChildren(Staging& staging) { execResultCmdChild(nullptr, staging.group); }

void Base::stageInitiative(Staging& staging) {
  Ptr<BattleScriptor> scriptor;
  loadScriptor(scriptor, DIRECT_INITIATIVE_FILE_PATH);
  if (!scriptor) return;
  setText(*scriptor, DIRECT_TARGET_RESULTCMD_VALUE_NAME, "ENEMY_INITIATIVE");
  run(staging, scriptor);
}

void Base::stageChargeStart(Staging& staging) {
  if (const auto enemy = enemyOf(viewed(staging.group.front()->as<cmd::CHARGE_START>().member))) {
    enemy->_status().charge.turn = 1;
  }
}

void Base::stageAttackSign(Staging& staging) {
  const auto sign = staging.group.front()->as<cmd::ENEMY_ATTACK_SIGN>();
  if (const auto enemy = enemyOf(viewed(sign.member)))
    enemy->_status().attack_sign = sign.attack_sign;
}

// Merges postponed groups of the same effect into this one, so that one script covers them, and
// returns that script's path for the caller to load. With effect 5 in front and 5, COST, 5, 7, 5
// postponed, the first two 5s are merged and COST, 7, 5 stay postponed in that order.
std::string Base::gatherBuffEffect(Staging& staging) {
  // Read before the group grows, which may move its commands.
  const auto head = staging.group.front()->as<cmd::BUFF_EFFECT>();
  const int32_t effect = head.buff_effect;
  const bool is_user = BattleDefs::isUserMember(viewed(head.member));
  m_skilldirection.clear();
  for (auto it = m_postpone_rescmdgrp_list.begin(); it != m_postpone_rescmdgrp_list.end();) {
    const ResultCmd* later = it->front();
    // Groups without a front command, or of another kind, are stepped over and stay postponed.
    if (!later || later->cmd != Cmd::BUFF_EFFECT) {
      ++it;
      continue;
    }
    // A different effect ends the search, so a matching group behind it is not drawn ahead of it.
    if (later->as<cmd::BUFF_EFFECT>().buff_effect != effect) break;
    std::ranges::move(it->res_cmd_list, std::back_inserter(staging.group.res_cmd_list));
    // The erase already yields the next group, so this path must not advance the iterator again.
    it = m_postpone_rescmdgrp_list.erase(it);
  }
  // The side comes from the first command alone; the members of merged groups do not change the
  // path.
  return formatText(
      is_user ? DIRECT_PLAYER_BUFFEFFECT_FILE_PATH_FMT : DIRECT_ENEMY_BUFFEFFECT_FILE_PATH_FMT,
      effect);
}

}  // namespace battle
