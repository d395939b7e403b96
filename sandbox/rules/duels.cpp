// Battles between players in which both sides are commanders with their cards, by the simple
// rules of docs/rules.md: each side plays at the other as the commanders play at foes.

#include <algorithm>

#include "sandbox/rules/arbiter.h"
#include "sandbox/rules/arbiter_out.h"

namespace rules {

using namespace battle;

namespace {

using Member = BATTLE5_MEMBER_TYPE;

// A blow between players is softened by a tenth of the struck commander's mind.
constexpr int64_t kMindShare = 10;

bool isEnemySide(Member member) { return member >= Member::ENEMY1 && member <= Member::ENEMY4; }

}  // namespace

bool Arbiter::sideDown(bool is_enemy_side) const {
  return std::ranges::none_of(m_commanders, [is_enemy_side](const auto& entry) {
    return isEnemySide(entry.first) == is_enemy_side && entry.second.isAlive();
  });
}

bool Arbiter::sideWon(bool is_enemy_side) const {
  if (!m_is_over) return false;
  return sideDown(!is_enemy_side) || m_limit_winner == is_enemy_side;
}

BATTLE_END Arbiter::duelEndAtLimit() const {
  struct Hold {
    int32_t standing = 0;
    int64_t hp = 0;
    int64_t hp_max = 0;
  };
  Hold user;
  Hold enemy;
  for (const auto& [member, commander] : m_commanders) {
    Hold& side = isEnemySide(member) ? enemy : user;
    if (commander.isAlive()) ++side.standing;
    side.hp += std::max<int64_t>(commander.hp, 0);
    side.hp_max += std::max<int64_t>(commander.user.hp_max, 1);
  }
  if (user.standing != enemy.standing)
    return user.standing > enemy.standing ? BATTLE_END::USER_WIN : BATTLE_END::ENEMY_WIN;
  // The shares compared without division: hp / hp_max of one side against the other's.
  const int64_t user_share = user.hp * std::max<int64_t>(enemy.hp_max, 1);
  const int64_t enemy_share = enemy.hp * std::max<int64_t>(user.hp_max, 1);
  if (user_share == enemy_share) return BATTLE_END::DRAW;
  return user_share > enemy_share ? BATTLE_END::USER_WIN : BATTLE_END::ENEMY_WIN;
}

Member Arbiter::duelFoe(Member member, Member wanted) const {
  const bool foes_are_enemies = !isEnemySide(member);
  const auto stands = [&](const auto& entry) {
    return isEnemySide(entry.first) == foes_are_enemies && entry.second.isAlive();
  };
  const auto found = m_commanders.find(wanted);
  if (found != m_commanders.end() && stands(*found)) return wanted;
  const auto first = std::ranges::find_if(m_commanders, stands);
  return first == m_commanders.end() ? Member::NONE : first->first;
}

void Arbiter::aimAtFoes(Member member, std::vector<std::pair<Card, Member>>& plays) const {
  for (auto& play : plays) play.second = duelFoe(member, play.second);
}

void Arbiter::strikeCommander(Out& out, Member actor, Member aimed, int64_t power, ATTR attr) {
  if (aimed == Member::NONE) return;
  Commander& foe = m_commanders.at(aimed);
  const int64_t damage = std::max<int64_t>(1, power - foe.user.mndp / kMindShare);
  foe.hp = std::max<int64_t>(foe.hp - damage, 0);
  out.add(cmd::DMG{.target = aimed,
                   .damage = damage,
                   .hp = foe.hp,
                   .attr = attr,
                   .attr_rate = 100,
                   .actor = actor});
  burstOnBlow(out, aimed, foe);
}

void Arbiter::duelFalls(Out& out) {
  for (auto& [member, commander] : m_commanders) {
    if (commander.hp > 0 || commander.is_out) continue;
    // Its game over is told by the battle itself, from the commander's hit points.
    commander.is_out = true;
    commander.plays.clear();
  }
  if (!sideDown(false)) return;
  m_is_over = true;
  out.add(cmd::END{.end = BATTLE_END::ENEMY_WIN});
}

}  // namespace rules
