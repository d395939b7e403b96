// Buddies and burst skills, by the simple rules of docs/rules.md.

#include <algorithm>

#include "sandbox/rules/arbiter.h"
#include "sandbox/rules/arbiter_out.h"

namespace rules {

using namespace battle;

namespace {

using Member = BATTLE5_MEMBER_TYPE;
using STATE = USER_BURST_GAUGE_STATE;

// One lap of the gauge bursts; a burst holds at most three.
constexpr int32_t kGaugeLap = 100;
constexpr int32_t kGaugeBurstMax = 300;
// What a played card gives for each of its cost, and a blow taken.
constexpr int32_t kGaugePerCost = 8;
constexpr int32_t kGaugePerBlow = 5;
constexpr int32_t kBreakTurns = 1;
// A burst skill's power, in percent of the commander's attack, by its slot.
constexpr std::array kBurstPower{120, 90, 160};
constexpr int32_t kBurstHealPerSlot = 60;
constexpr int32_t kBurstAttackUp = 40;
constexpr int32_t kBurstDefenceDown = 30;

}  // namespace

bool Arbiter::hitsAll(SKILL_TARGET target) {
  return target == SKILL_TARGET::ENEMY_ALL || target == SKILL_TARGET::ENEMY_ALL_INVOLVE_DEAD ||
         target == SKILL_TARGET::ALL;
}

// Returns false only for a member without a commander. A buddy outside BUDDY1, or with the id 0,
// is accepted with true but not stored.
bool Arbiter::setBuddy(Member member, BATTLE5_BUDDY_TYPE type, const BuddyData& buddy) {
  const auto found = m_commanders.find(member);
  if (found == m_commanders.end()) return false;
  if (type != BATTLE5_BUDDY_TYPE::BUDDY1 || buddy.buddyid == 0) return true;
  Burst& burst = found->second.burst;
  burst.has_buddy = true;
  burst.buddy = buddy;
  burst.state = STATE::NORMAL;
  return true;
}

// Needs setBuddy first, since without a buddy the value is dropped. A gauge of 250 is stored as
// 100, and the state is left alone until burstStart looks at it.
void Arbiter::setBurstGauge(Member member, int32_t gauge) {
  const auto found = m_commanders.find(member);
  if (found != m_commanders.end() && found->second.burst.has_buddy) {
    found->second.burst.gauge = std::clamp(gauge, 0, kGaugeLap);
  }
}

// The states are settled before anything is sent, so the report already shows BURST for a full
// gauge.
void Arbiter::burstStart(Out& out) {
  for (auto& [member, commander] : m_commanders) {
    Burst& burst = commander.burst;
    // A gauge given full at the start bursts at once.
    if (burst.has_buddy && burst.gauge >= kGaugeLap) burst.state = STATE::BURST;
  }
  burstsAsTheyStand(out);
}

// For each commander with a buddy it sends the slots, then the turns and cost of each released
// skill, then the gauge. A skill id of 0 marks a slot as not released.
void Arbiter::burstsAsTheyStand(Out& out) const {
  for (const auto& [member, commander] : m_commanders) {
    const Burst& burst = commander.burst;
    if (!burst.has_buddy) continue;
    cmd::BUDDY_SLOT slots{.member = member};
    slots.buddies[0] = BATTLE5_BUDDY_TYPE::BUDDY1;
    for (int32_t i = 0; i < Const::BURST_SKILL_MAX; ++i) {
      slots.released[i] = burst.buddy.burstSkillAt(i)->skill.skill_base.skillid != 0;
    }
    out.add(slots);
    for (int32_t i = 0; i < Const::BURST_SKILL_MAX; ++i) {
      if (!slots.released[i]) continue;
      out.add(cmd::BURST_SKILL_PLAY_CONDITION{
          .member = member,
          .burst_slot = static_cast<BATTLE5_BURST_SKILL_SLOT>(i + 1),
          .turns = burst.recharge[i],
          .gauge_cost = burst.buddy.burstSkillAt(i)->gauge});
    }
    out.add(
        cmd::USER_BURST_GAUGE_STATE{.member = member, .state = burst.state, .gauge = burst.gauge});
  }
}

// Sends the gauge along with the new state, so a caller that also alters the gauge must do so
// first, as burstTurn does.
void Arbiter::burstState(Out& out, Member member, Commander& commander, STATE state) {
  commander.burst.state = state;
  out.add(cmd::USER_BURST_GAUGE_STATE_CHANGE{.member = member, .state = state});
  out.add(cmd::USER_BURST_GAUGE_STATE{
      .member = member, .state = state, .gauge = commander.burst.gauge});
}

// Fills the gauge up to the limit of its state: 100 in NORMAL, 300 in BURST. From 90 in NORMAL, a
// card of cost 3 offers 24; the gauge stops at 100, the other 14 are lost and the burst begins. A
// dead commander, or one in BREAK, gains nothing.
void Arbiter::burstGain(Out& out, Member member, Commander& commander, int32_t amount) {
  Burst& burst = commander.burst;
  if (!burst.has_buddy || !commander.isAlive() || amount <= 0) return;
  if (burst.state != STATE::NORMAL && burst.state != STATE::BURST) return;
  const int32_t most = burst.state == STATE::BURST ? kGaugeBurstMax : kGaugeLap;
  const int32_t gauge = std::min(burst.gauge + amount, most);
  if (gauge == burst.gauge) return;
  burst.gauge = gauge;
  out.add(cmd::USER_BURST_GAUGE_REACTION{.member = member, .gauge = gauge});
  if (burst.state == STATE::NORMAL && gauge >= kGaugeLap)
    burstState(out, member, commander, STATE::BURST);
}

void Arbiter::burstOnPlay(Out& out, Member member, Commander& commander, int32_t cost) {
  burstGain(out, member, commander, kGaugePerCost * cost);
}

void Arbiter::burstOnBlow(Out& out, Member member, Commander& commander) {
  burstGain(out, member, commander, kGaugePerBlow);
}

void Arbiter::burstTurn(Out& out) {
  for (auto& [member, commander] : m_commanders) {
    Burst& burst = commander.burst;
    if (!burst.has_buddy) continue;
    for (size_t i = 0; i < burst.recharge.size(); ++i) {
      // A skill that is ready must stay at exactly 0, because burstSkillExec tests for that value.
      if (burst.recharge[i] == 0) continue;
      --burst.recharge[i];
      out.add(cmd::BURST_SKILL_PLAY_CONDITION{
          .member = member,
          .burst_slot = static_cast<BATTLE5_BURST_SKILL_SLOT>(i + 1),
          .turns = burst.recharge[i],
          .gauge_cost = burst.buddy.burstSkillAt(i)->gauge});
    }
    // The state is tested first, so the count falls only in BREAK. With kBreakTurns at 1, the
    // first call after the break began ends it, and the gauge starts again from 0.
    if (burst.state == STATE::BREAK && --burst.break_turns <= 0) {
      burst.gauge = 0;
      burstState(out, member, commander, STATE::NORMAL);
    }
  }
}

// Checks that the skill may be used, announces it, applies the effect for its kind, then takes the
// cost and starts the recharge. A skill that cannot be used costs nothing and gets only the gauge
// as it stands in reply.
std::string Arbiter::burstSkillExec(Member member, Member target, BATTLE5_BURST_SKILL_SLOT slot,
                                    const PlayedCards& cards) {
  note("burst_skill_exec", {toInt(member), toInt(target), toInt(slot)});
  Out out;
  const auto found = m_commanders.find(member);
  if (found == m_commanders.end()) return out.take();
  Commander& commander = found->second;
  Burst& burst = commander.burst;
  // Slots are numbered from 1, while recharge and kBurstPower are indexed from 0.
  const int32_t index = toInt(slot) - 1;
  const BurstSkillData* chosen = burst.buddy.burstSkill(slot);
  // The order matters, as chosen is tested for null before it is read. A burst goes on while any
  // gauge is left, so BURST alone does not prove that the cost can be paid.
  const bool usable = !m_is_over && commander.isAlive() && burst.has_buddy &&
                      burst.state == STATE::BURST && chosen && burst.recharge.at(index) == 0 &&
                      chosen->skill.skill_base.skillid != 0 && chosen->gauge <= burst.gauge;
  if (!usable) {
    out.add(
        cmd::USER_BURST_GAUGE_STATE{.member = member, .state = burst.state, .gauge = burst.gauge});
    return out.take();
  }
  // Use this reference from here on: the support branch below declares a bool also called chosen,
  // which hides the pointer.
  const BurstSkillData& skill = *chosen;
  const SkillData::SkillBase& base = skill.skill.skill_base;
  const int32_t extend = extendIndex(member, skill.skill);
  out.add(cmd::BURST_SKILL{.member = member,
                           .skill_id = base.skillid,
                           .target = target,
                           .skill_lv = skill.skill.lv,
                           .skill_target = toInt(base.target),
                           .role_id = extend >= 0 ? base.extend.at(extend).roleid : 0});
  if (base.kind == SKILL_KIND::RECOVERY) {
    for (auto& [other, ally] : m_commanders) {
      if (!ally.isAlive()) continue;
      // With 500 mndp, slot 2 heals 500 + 60 * 2 = 620. HEAL carries the whole amount even when
      // hp_max cuts the gain short.
      const int64_t amount = commander.user.mndp + kBurstHealPerSlot * (index + 1);
      ally.hp = std::min<int64_t>(ally.hp + amount, ally.user.hp_max);
      out.add(cmd::HEAL{.target = other, .heal = amount, .hp = ally.hp});
    }
  } else if (base.kind == SKILL_KIND::SUPPORT || base.kind == SKILL_KIND::DEFENSE) {
    for (auto& [other, ally] : m_commanders) {
      if (!ally.isAlive()) continue;
      // The turns are set, not added, so a second use renews the effect without stacking it.
      ally.attack_up_turns = 2;
      out.add(cmd::BUFF{.target = other,
                        .buff = BATTLE_BUFF::ATK_UP,
                        .buff_kind = BATTLE_BUFF_KIND::BUFF,
                        .param_flags = 1 << toInt(SKILL_ROLE_BATTLE_PARAM::ATK),
                        .attr_flags = 1,
                        .params = {kBurstAttackUp, 0, 0, 0}});
      battleParams(out, other, ally);
    }
    // The chosen cards of the hand, or all of them, carry the skill for the rest of the turn.
    const bool chosen = std::ranges::any_of(cards, [](Card card) { return card != Card::NONE; });
    for (const Card card : commander.hand) {
      // The loop walks the hand, so a chosen card that is not in the hand gets no buff.
      if (chosen && std::ranges::find(cards, card) == cards.end()) continue;
      out.add(cmd::ADD_CARD_BUFF{.member = member,
                                 .card_type = card,
                                 .skill_id = base.skillid,
                                 .unique_id = ++m_card_buff_id});
    }
  } else {
    std::vector<Member> struck;
    if (hitsAll(base.target)) {
      // Dead foes are left out even for ENEMY_ALL_INVOLVE_DEAD.
      for (const auto& [foe, enemy] : m_enemies) {
        if (enemy.isAlive()) struck.push_back(foe);
      }
    } else if (const Member aimed = enemyTarget(target); aimed != Member::NONE) {
      struck.push_back(aimed);
    }
    // With no foe to strike nothing happens here, but the gauge is still spent and the recharge
    // still starts.
    for (const Member foe : struck) {
      Enemy& enemy = m_enemies.at(foe);
      if (base.kind == SKILL_KIND::JAMMING) {
        out.add(cmd::BUFF{.target = foe,
                          .buff = BATTLE_BUFF::GUARD_BREAK,
                          .buff_kind = BATTLE_BUFF_KIND::DEBUFF,
                          .param_flags = 1 << toInt(SKILL_ROLE_BATTLE_PARAM::DEF),
                          .attr_flags = 1,
                          .params = {kBurstDefenceDown, 0, 0, 0}});
      }
      // With 1000 atkp against 300 def, slot 1 deals 1000 * 120 / 100 - 300 / 2 = 1050. However
      // high the defence, a blow deals at least 1.
      const int64_t damage = std::max<int64_t>(
          1, commander.user.atkp * kBurstPower.at(index) / 100 - enemy.data.def / 2);
      enemy.hp = std::max<int64_t>(enemy.hp - damage, 0);
      out.add(cmd::DMG{.target = foe,
                       .damage = damage,
                       .hp = enemy.hp,
                       .attr = base.attr,
                       .attr_rate = 100,
                       .actor = member});
      enemy.isAlive() ? tranceOnBlow(out, foe, enemy) : breakFoe(out, foe, enemy);
    }
  }
  // From 250, a cost of 100 leaves 150 and the burst goes on; from 100 it leaves 0 and the break
  // begins. The check of the cost above keeps the result from falling below 0.
  burst.gauge -= skill.gauge;
  burst.recharge.at(index) = skill.recharge_turn;
  out.add(cmd::BURST_SKILL_PLAY_CONDITION{.member = member,
                                          .burst_slot = slot,
                                          .turns = burst.recharge.at(index),
                                          .gauge_cost = skill.gauge});
  if (burst.gauge <= 0) {
    burst.gauge = 0;
    burst.break_turns = kBreakTurns;
    burstState(out, member, commander, STATE::BREAK);
  } else {
    out.add(
        cmd::USER_BURST_GAUGE_STATE{.member = member, .state = burst.state, .gauge = burst.gauge});
  }
  // END follows the reports of the gauge and recharge. Once m_is_over is set, later calls find no
  // skill usable.
  if (allEnemiesDown()) {
    m_is_over = true;
    out.add(cmd::END{.end = BATTLE_END::USER_WIN});
  }
  return out.take();
}

}  // namespace rules
