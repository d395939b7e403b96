// Foes that get in the commanders' way in the stand-in rules: a foe that acts twice a turn takes
// the first blow of a battle and gathers its strength every third turn, and in trance it stuns, or
// charms, the commander that it strikes and seals the costliest card of that commander's hand.

#include <algorithm>

#include "sandbox/rules/arbiter.h"
#include "sandbox/rules/arbiter_out.h"

namespace rules {

using namespace battle;
using Member = BATTLE5_MEMBER_TYPE;

namespace {

// A foe strikes for this many times its attack.
constexpr int32_t kFoePowerTimes = 3;
constexpr int32_t kChargeEvery = 3;
constexpr int32_t kChargeTimes = 2;
// The first bit of a card's state flags: it is sealed.
constexpr int32_t kSealFlag = 1;

}  // namespace

bool Arbiter::Enemy::actsTwice() const { return data.turn_action_num >= 2; }

void Arbiter::foesFirst(Out& out) {
  bool announced = false;
  for (auto& [member, enemy] : m_enemies) {
    if (!enemy.isAlive() || enemy.isPart() || !enemy.actsTwice()) continue;
    if (!std::exchange(announced, true)) out.add(cmd::ENEMY_INITIATIVE{});
    foeStrikes(out, member, enemy);
  }
}

bool Arbiter::foeCharges(Out& out, Member member, Enemy& enemy) {
  if (!enemy.actsTwice() || enemy.is_charged || m_turn % kChargeEvery != 0) return false;
  enemy.is_charged = true;
  out.add(cmd::CHARGE_START{.member = member, .role_id = enemy.role_id});
  return true;
}

void Arbiter::foeStrikes(Out& out, Member member, Enemy& enemy) {
  std::vector<Member> alive;
  for (const auto& [user, commander] : m_commanders) {
    if (commander.isAlive()) alive.push_back(user);
  }
  if (alive.empty()) return;
  const Member target = alive.at(roll(std::ssize(alive)));
  Commander& commander = m_commanders.at(target);
  const bool in_trance = trancePower(enemy) > 100;
  const int64_t times = std::exchange(enemy.is_charged, false) ? kChargeTimes : 1;
  const int64_t damage =
      std::max<int64_t>(1, (kFoePowerTimes * enemy.data.atkp - commander.user.mndp / 10) *
                               trancePower(enemy) / 100 * (100 - enemy.attack_down) / 100 * times);
  commander.hp = std::max<int64_t>(commander.hp - damage, 0);
  out.add(cmd::SKILL{.member = member,
                     .skill_id = enemy.skill_id,
                     .target = target,
                     .skill_lv = 1,
                     .role_id = enemy.role_id});
  out.add(cmd::DMG{.target = target,
                   .damage = damage,
                   .hp = commander.hp,
                   .attr = enemy.data.attr,
                   .attr_rate = 100,
                   .actor = member});
  burstOnBlow(out, target, commander);
  if (commander.isAlive() && in_trance && enemy.actsTwice()) hinder(out, target, commander, enemy);
  tranceAfterStrike(out, member, enemy);
  if (commander.hp == 0 && m_is_continue) out.add(cmd::CONTINUE_PHASE{});
}

void Arbiter::hinder(Out& out, Member member, Commander& commander, const Enemy& enemy) {
  // A dark foe charms, any other stuns; either way the commander sits out its next turn.
  commander.hindered = enemy.data.attr == ATTR::DARK ? HINDRANCE::CHARMED : HINDRANCE::STUNNED;
  if (commander.hand.empty()) return;
  const auto best = std::ranges::max_element(
      commander.hand, {}, [&](Card card) { return costOf(commander.cards.at(card)); });
  commander.sealed = *best;
  out.add(cmd::CARD_STATE{
      .member = member, .card_type = commander.sealed, .state_flags = kSealFlag, .turns = 1});
}

void Arbiter::hindrancesAtTurn(Out& out) {
  for (auto& [member, commander] : m_commanders) {
    commander.sits_out = std::exchange(commander.hindered, HINDRANCE::NONE);
    // A seal lasts the turn after the blow.
    if (commander.sealed != Card::NONE && commander.sits_out == HINDRANCE::NONE) {
      out.add(cmd::CARD_STATE{.member = member, .card_type = commander.sealed});
      commander.sealed = Card::NONE;
    }
  }
}

void Arbiter::hindrancesAtUserPhase(Out& out) {
  for (auto& [member, commander] : m_commanders) {
    if (!commander.isAlive() || commander.sits_out == HINDRANCE::NONE) continue;
    if (commander.sits_out == HINDRANCE::CHARMED) {
      out.add(cmd::CHARM{.member = member});
      // Charmed, it throws its hand away; it draws a new one next turn.
      cmd::HAND_DISCARD discard{.member = member};
      for (size_t i = 0; i < commander.hand.size() && i < discard.cards.size(); ++i) {
        discard.cards.at(i) = commander.hand[i];
      }
      commander.discard.insert(commander.discard.end(), commander.hand.begin(),
                               commander.hand.end());
      commander.hand.clear();
      placeHand(commander);
      out.add(discard);
    } else {
      out.add(cmd::STAN{.member = member});
    }
    out.add(cmd::CARD_PLAY_RESET{.member = member});
  }
}

bool Arbiter::isPlayable(const Commander& commander, Card card) const {
  return commander.sits_out == HINDRANCE::NONE && card != commander.sealed &&
         std::ranges::find(commander.hand, card) != commander.hand.end();
}

}  // namespace rules
