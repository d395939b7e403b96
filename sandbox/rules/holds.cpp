// Holds and tokens: cards that wait on a field before their skill strikes.

#include "sandbox/rules/arbiter.h"
#include "sandbox/rules/arbiter_out.h"

namespace rules {

using namespace battle;

namespace {

using Member = BATTLE5_MEMBER_TYPE;
using Card = BATTLE5_CARD_TYPE;

// The card set's blessing token, whose picture a token shows.
constexpr int32_t kTokenCardId = 29000001;
// A foe holds this many curses at most; a curse strikes at the next user attack.
constexpr size_t kCursesMost = 3;
constexpr int32_t kCurseTurns = 1;

int32_t roleOf(const Arbiter& arbiter, Member member, const CardData& data) {
  const int32_t extend = arbiter.extendIndex(member, data.normal_skill);
  return extend >= 0 ? data.normal_skill.skill_base.extend.at(extend).roleid : 0;
}

}  // namespace

void Arbiter::holdsStart(Out& out) {
  for (const auto& [member, commander] : m_commanders) {
    if (commander.user.hold_max > 0)
      out.add(cmd::HOLD_MAX{.member = member, .hold_max = commander.user.hold_max});
  }
}

bool Arbiter::holdCard(Out& out, Member member, Commander& commander, Card card, Member target) {
  const CardData& data = commander.cards.at(card);
  const SkillData::SkillBase& skill = data.normal_skill.skill_base;
  const int32_t most = commander.user.hold_max;
  if (skill.hold.turn <= 0 || (most > 0 && std::ssize(commander.holds) >= most)) return false;
  commander.holds.push_back(
      {.card = card, .turns = skill.hold.turn, .owner = member, .target = target, .data = data});
  out.add(cmd::HOLD_SET{.member = member,
                        .card_type = card,
                        .skill_id = skill.skillid,
                        .turns = skill.hold.turn,
                        .skill_lv = data.normal_skill.lv,
                        .power = static_cast<int32_t>(powerOf(commander, data))});
  out.add(cmd::HOLD_REMAINDER{.member = member, .card_type = card, .turns = skill.hold.turn});
  return true;
}

bool Arbiter::holdSphere(Out& out, Member member, Commander& commander, BATTLE5_SPHR_SLOT slot,
                         Member target) {
  const SphrData& data = commander.spheres.at(static_cast<size_t>(toInt(slot) - 1)).data;
  const SkillData::SkillBase& skill = data.skill.skill_base;
  const int32_t most = commander.user.hold_max;
  if (skill.hold.turn <= 0 || (most > 0 && std::ssize(commander.holds) >= most)) return false;
  commander.holds.push_back(
      {.sphr_slot = slot, .turns = skill.hold.turn, .owner = member, .target = target});
  out.add(cmd::HOLD_SET{.member = member,
                        .sphr_slot = slot,
                        .skill_id = skill.skillid,
                        .turns = skill.hold.turn,
                        .skill_lv = std::max(data.skill.lv, 1),
                        .power = static_cast<int32_t>(chalicePower(commander))});
  out.add(cmd::HOLD_REMAINDER{.member = member, .sphr_slot = slot, .turns = skill.hold.turn});
  out.add(cmd::HOLD_STORE{.member = member});
  return true;
}

// The cards that stay go into each commander's hold, once its plays have been shown.
void Arbiter::holdsStore(Out& out) {
  for (const auto& [member, commander] : m_commanders) {
    if (!commander.holds.empty() && commander.isAlive()) out.add(cmd::HOLD_STORE{.member = member});
  }
}

// Each held card comes a turn nearer and remains on the field, with its power as it stands;
// a token earned in the last turn is made.
void Arbiter::holdsTurn(Out& out) {
  for (auto& [member, commander] : m_commanders) {
    if (!commander.isAlive()) continue;
    for (Hold& hold : commander.holds) {
      hold.turns = std::max(hold.turns - 1, 0);
      out.add(cmd::HOLD_REMAINDER{.member = member,
                                  .card_type = hold.card,
                                  .sphr_slot = hold.sphr_slot,
                                  .turns = hold.turns});
      if (hold.sphr_slot != BATTLE5_SPHR_SLOT::NONE) {
        out.add(cmd::SPHR_UPDATE2{.member = member,
                                  .sphr_slot = hold.sphr_slot,
                                  .power = static_cast<int32_t>(chalicePower(commander))});
        continue;
      }
      out.add(cmd::CARD_UPDATE2{.member = member,
                                .card_type = hold.card,
                                .power = static_cast<int32_t>(powerOf(commander, hold.data))});
    }
    for (const CardData& data : std::exchange(commander.tokens_due, {})) {
      // A token takes the first token slot that no card of the commander holds.
      Card slot = Card::APPEND_CARD_TOKEN1;
      while (slot <= Card::APPEND_CARD_TOKEN10 && commander.cards.contains(slot))
        slot = static_cast<Card>(toInt(slot) + 1);
      if (slot > Card::APPEND_CARD_TOKEN10) break;
      commander.cards[slot] = data;
      commander.hand_tokens.push_back(slot);
      out.add(cmd::TOKEN_SET{.member = member,
                             .card_type = slot,
                             .skill_id = data.normal_skill.skill_base.skillid,
                             .skill_lv = data.normal_skill.lv,
                             .power = static_cast<int32_t>(powerOf(commander, data)),
                             .token_id = kTokenCardId});
    }
  }
}

// The tokens made this turn join the hand before it is drawn up.
void Arbiter::holdsDeal(Out& out, Member member, Commander& commander) {
  for (const Card token : std::exchange(commander.hand_tokens, {})) {
    if (commander.hand.size() >= Const::BATTLE5_CARD_HAND_MAX) {
      commander.cards.erase(token);
      continue;
    }
    commander.hand.push_back(token);
    placeHand(commander);
    out.add(cmd::CARD_COST{
        .member = member, .card_type = token, .cost = costOf(commander.cards.at(token))});
  }
}

// At the end of a user attack the holds whose turns have passed strike: a commander's card leaves
// a token and goes to the used cards; a curse strikes the foe that holds it and is gone.
void Arbiter::holdsStrike(Out& out) {
  for (auto& [member, commander] : m_commanders) {
    for (auto it = commander.holds.begin(); it != commander.holds.end();) {
      if (it->turns > 0 || !commander.isAlive() || allEnemiesDown()) {
        ++it;
        continue;
      }
      const Hold hold = *it;
      it = commander.holds.erase(it);
      if (hold.sphr_slot != BATTLE5_SPHR_SLOT::NONE) {
        // A held chalice pours out and is gone from the field; it leaves no token.
        chaliceStrike(out, member, commander, hold.sphr_slot, enemyTarget(hold.target));
        out.add(cmd::HOLD_LOST{.member = member, .sphr_slot = hold.sphr_slot});
        continue;
      }
      const SkillData::SkillBase& skill = hold.data.normal_skill.skill_base;
      out.add(cmd::HOLD_SKILL{.member = member,
                              .card_type = hold.card,
                              .skill_id = skill.skillid,
                              .holder = member,
                              .skill_lv = hold.data.normal_skill.lv,
                              .skill_target = toInt(skill.target),
                              .role_id = roleOf(*this, member, hold.data)});
      cardEffect(out, member, commander, hold.data, enemyTarget(hold.target));
      out.add(cmd::HOLD_LOST{.member = member, .card_type = hold.card});
      commander.discard.push_back(hold.card);
      commander.tokens_due.push_back(hold.data);
    }
  }
  for (auto& [foe, enemy] : m_enemies) {
    for (Hold& curse : enemy.curses) curse.turns = std::max(curse.turns - 1, 0);
    while (enemy.isAlive() && !enemy.curses.empty() && enemy.curses.front().turns == 0) {
      const Hold curse = enemy.curses.front();
      enemy.curses.erase(enemy.curses.begin());
      const SkillData::SkillBase& skill = curse.data.normal_skill.skill_base;
      out.add(cmd::HOLD_SKILL{.member = curse.owner,
                              .card_type = Card::APPEND_CARD_CURSE,
                              .append_index = curse.append_index,
                              .skill_id = skill.skillid,
                              .holder = foe,
                              .skill_lv = curse.data.normal_skill.lv,
                              .skill_target = toInt(skill.target),
                              .role_id = roleOf(*this, curse.owner, curse.data)});
      const auto owner = m_commanders.find(curse.owner);
      const int64_t power = owner != m_commanders.end() ? powerOf(owner->second, curse.data) : 0;
      // The curse is gone with its blow, whose effects follow.
      Out blow;
      strikeEnemy(blow, curse.owner, foe, power, skill.attr);
      out.addAfterFirst(blow.take(), cmd::HOLD_LOST{.member = foe,
                                                    .card_type = Card::APPEND_CARD_CURSE,
                                                    .append_index = curse.append_index});
    }
  }
}

void Arbiter::curseFoe(Out& out, Member owner, const CardData& data, Member foe) {
  const auto found = m_enemies.find(foe);
  if (found == m_enemies.end() || !found->second.isAlive()) return;
  std::vector<Hold>& curses = found->second.curses;
  if (curses.size() >= kCursesMost) return;
  // Each curse of a foe has an index of its own, the lowest that is free.
  int32_t index = 0;
  while (
      std::ranges::any_of(curses, [&](const Hold& curse) { return curse.append_index == index; }))
    ++index;
  // It waits out the rest of this attack, and strikes at the end of the next one.
  curses.push_back({.card = Card::APPEND_CARD_CURSE,
                    .append_index = index,
                    .turns = kCurseTurns + 1,
                    .owner = owner,
                    .target = foe,
                    .data = data});
  const auto commander = m_commanders.find(owner);
  const int64_t power = commander != m_commanders.end() ? powerOf(commander->second, data) : 0;
  out.add(cmd::HOLD_SET{.member = foe,
                        .card_type = Card::APPEND_CARD_CURSE,
                        .skill_id = data.normal_skill.skill_base.skillid,
                        .append_index = index,
                        .turns = kCurseTurns,
                        .skill_lv = data.normal_skill.lv,
                        .power = static_cast<int32_t>(power)});
}

void Arbiter::releaseCurses(Out& out, Member foe, Enemy& enemy) {
  if (enemy.curses.empty()) return;
  out.add(cmd::HOLD_RELEASE{.target = foe, .card_type = Card::APPEND_CARD_CURSE});
  for (const Hold& curse : std::exchange(enemy.curses, {})) {
    out.add(cmd::HOLD_LOST{
        .member = foe, .card_type = Card::APPEND_CARD_CURSE, .append_index = curse.append_index});
  }
}

}  // namespace rules
