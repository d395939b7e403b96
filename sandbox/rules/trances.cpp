// Enemies' trances and their parts, by the simple rules of docs/rules.md.

#include <algorithm>

#include "sandbox/rules/arbiter.h"
#include "sandbox/rules/arbiter_out.h"

namespace rules {

using namespace battle;

namespace {

using Member = BATTLE5_MEMBER_TYPE;
using STATE = ENEMY_TRANCE_GAUGE_STATE;

// Twice the 100 that trancePower returns for an enemy in any other state.
constexpr int32_t kTrancePower = 200;
constexpr int32_t kOverheatTurns = 2;

// A value of 0 or less in the data means none was given, and the default of 2 turns applies.
int32_t overheatTurns(const EnemyData& data) {
  return data.over_heat_turn > 0 ? data.over_heat_turn : kOverheatTurns;
}

// The member of the enemy that a part belongs to.
Member parentOf(const EnemyData& data) {
  // parent_idx counts from 1: a value of 1 gives ENEMY1 itself, and 2 the member after it.
  return static_cast<Member>(toInt(Member::ENEMY1) + data.parent_idx - 1);
}

}  // namespace

// Fells an enemy or a part and reports its drops. A part returns early; a whole enemy goes on to
// break its living parts through this same function, so the recursion is one level deep. The
// enemy's own break and drops are thus told before those of its parts.
void Arbiter::breakFoe(Out& out, Member member, Enemy& enemy) {
  enemy.hp = 0;
  releaseCurses(out, member, enemy);
  // Takes the record by value and as auto, so one loop fills both kinds of drop record. The
  // smaller of drop_num and the maximum keeps the index inside the drop table.
  const auto dropAll = [&out, &enemy, member](auto drop_record) {
    for (int32_t i = 0; i < std::min<int32_t>(enemy.data.drop_num, Const::ENEMY_DROP_MAX); ++i) {
      const EnemyDropData& drop = enemy.data.drop.at(i);
      drop_record.member = member;
      drop_record.reward_type = drop.type;
      drop_record.count = drop.num;
      drop_record.reward_id = drop.reward_typeid;
      out.add(drop_record);
    }
  };
  if (enemy.isPart()) {
    out.add(cmd::PARTS_BREAK{.member = member, .dead_bit = true});
    dropAll(cmd::PARTS_BREAK_DROP{});
    return;
  }
  out.add(cmd::ENEMY_BREAK{.member = member, .dead_bit = true});
  dropAll(cmd::ENEMY_BREAK_DROP{});
  for (auto& [other, part] : m_enemies) {
    if (part.isPart() && part.isAlive() && parentOf(part.data) == member) {
      breakFoe(out, other, part);
    }
  }
}

// Gives each enemy that has a gauge an empty one. A limit of 0 or less means no gauge, and such an
// enemy gets no record.
void Arbiter::tranceStart(Out& out) {
  for (auto& [member, enemy] : m_enemies) {
    const int32_t limit = enemy.data.trance_gauge_limit;
    if (limit <= 0) continue;
    enemy.trance = {.state = STATE::NORMAL};
    out.add(cmd::ENEMY_TRANCE_GAUGE_STATE{
        .member = member, .state = STATE::NORMAL, .trance = 0, .trance_max = limit});
  }
}

void Arbiter::tranceTurn(Out& out) {
  for (auto& [member, enemy] : m_enemies) {
    Trance& trance = enemy.trance;
    if (!enemy.isAlive() || trance.state != STATE::OVER_HEAT) continue;
    // With 2 turns set, the first call reports 1 left and the second brings the enemy back to
    // NORMAL.
    if (--trance.overheat_turns > 0) {
      out.add(cmd::ENEMY_OVER_HEAT_REMAINDER{.member = member,
                                             .overheat_turns = trance.overheat_turns});
      continue;
    }
    // Assigning the whole struct also puts the gauge and the prolonged mark back to their
    // defaults, so the next overheat can be prolonged again.
    trance = {.state = STATE::NORMAL};
    // A change of state is a child: it comes under the head of its group.
    out.add(cmd::ENEMY_TRANCE_GAUGE_STATE_CHANGE_EFFECT{.member = member});
    out.add(cmd::ENEMY_TRANCE_GAUGE_STATE_CHANGE{
        .member = member, .state = STATE::NORMAL, .trance_max = enemy.data.trance_gauge_limit});
  }
}

// Each blow adds one to the gauge of an enemy in its normal state: with a limit of 3, the third
// blow starts the trance. During the trance itself blows change nothing here.
void Arbiter::tranceOnBlow(Out& out, Member member, Enemy& enemy) {
  Trance& trance = enemy.trance;
  const int32_t limit = enemy.data.trance_gauge_limit;
  if (!enemy.isAlive() || limit <= 0) return;
  if (trance.state == STATE::OVER_HEAT) {
    if (trance.is_prolonged) return;
    // One overheat can be lengthened by a single turn only, however many blows land during it.
    trance.is_prolonged = true;
    ++trance.overheat_turns;
    out.add(cmd::OVER_HEAT_TURN_ADD{.target = member});
    return;
  }
  if (trance.state != STATE::NORMAL) return;
  trance.gauge = std::min(trance.gauge + 1, limit);
  out.add(cmd::ENEMY_TRANCE_GAUGE_REACTION{.member = member, .trance = trance.gauge});
  if (trance.gauge < limit) return;
  trance.state = STATE::TRANCE;
  out.add(cmd::ENEMY_TRANCE_GAUGE_STATE_CHANGE_EFFECT{.member = member});
  out.add(cmd::ENEMY_TRANCE_GAUGE_STATE_CHANGE{
      .member = member, .state = STATE::TRANCE, .trance_max = limit});
}

int32_t Arbiter::trancePower(const Enemy& enemy) {
  return enemy.trance.state == STATE::TRANCE ? kTrancePower : 100;
}

// Ends the trance and starts the overheat. It has to come after the strike has read trancePower,
// or the strike would count with 100 instead of 200.
void Arbiter::tranceAfterStrike(Out& out, Member member, Enemy& enemy) {
  Trance& trance = enemy.trance;
  if (trance.state != STATE::TRANCE) return;
  trance = {.state = STATE::OVER_HEAT, .overheat_turns = overheatTurns(enemy.data)};
  out.add(cmd::ENEMY_TRANCE_GAUGE_STATE_CHANGE{.member = member,
                                               .state = STATE::OVER_HEAT,
                                               .trance_max = enemy.data.trance_gauge_limit,
                                               .overheat_turns = trance.overheat_turns});
}

}  // namespace rules
