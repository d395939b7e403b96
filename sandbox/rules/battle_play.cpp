/*
 * Runs a battle as a chain of steps that change the shared `m_commanders` and `m_enemies` and
 * return, as lines of commands, what the client is to show. `start` opens a battle or its next
 * wave; a turn then goes through `turnPhase`, `userPhase`, the card choices, `userAttack` and
 * `enemyPhase`. `userCardPlay` and `cpuCardPlay` only queue cards in `plays`, and `userAttack`
 * takes them out and strikes with them. A commander at zero hp waits for `continueBattle` or
 * `gameOver`. Once `m_is_over` is set the steps return empty text, until a `start` that finds foes
 * to fight lifts it.
 */
#include <algorithm>

#include "sandbox/rules/arbiter.h"
#include "sandbox/rules/arbiter_out.h"
#include "sandbox/rules/formulas.h"

namespace rules {

using namespace battle;

namespace {

using Member = BATTLE5_MEMBER_TYPE;

constexpr size_t kHandSize = Const::BATTLE5_CARD_HAND_MAX;
constexpr int32_t kCostMax = 10;
constexpr int32_t kAttackUpPercent = 30;
// Counted down by `turnPhase`, so a raise played in turn 4 covers the later cards of that attack
// and all of turn 5, and is lost as turn 6 begins.
constexpr int32_t kAttackUpTurns = 2;
constexpr int32_t kAttackUpParam = 1 << toInt(SKILL_ROLE_BATTLE_PARAM::ATK);
// A card strikes for this percentage of its commander's attack, and more for each cost.
constexpr int32_t kCardPowerBase = 10, kCardPowerPerCost = 5;
// Percentage points: each weakening adds one step, and the third reaches the most.
constexpr int32_t kAttackDownStep = 10, kAttackDownMost = 30;
constexpr int32_t kPhysicalSign = 1, kNoSign = 4;
bool isPvp(BATTLE5_MODE mode) {
  return mode == BATTLE5_MODE::PVP || mode == BATTLE5_MODE::PVP_ONLINE;
}

// The battles whose commanders belong to players at clients of their own.
bool isRoom(BATTLE5_MODE mode) {
  return mode == BATTLE5_MODE::TEAMBATTLE || mode == BATTLE5_MODE::TEAMRACE ||
         mode == BATTLE5_MODE::PVP_ONLINE;
}

// Relies on the values from `ENEMY1` to `ENEMY4` standing in one unbroken run.
bool isEnemy(Member member) { return member >= Member::ENEMY1 && member <= Member::ENEMY4; }

bool isToken(BATTLE5_CARD_TYPE card) {
  return card >= BATTLE5_CARD_TYPE::APPEND_CARD_TOKEN1 &&
         card <= BATTLE5_CARD_TYPE::APPEND_CARD_TOKEN10;
}

// What a support or a defence tells of itself: the strength of its first role, which its text
// names too; a skill without roles tells the attack that it raises.
int64_t helpPowerOf(const SkillData& skill) {
  // The first role of the first extend is read whichever extend `playCard` later picks. The result
  // is only what the card shows: `cardEffect` raises attack by `kAttackUpPercent` whatever comes
  // out here.
  const SkillRoleData& first = skill.skill_base.extend[0].role[0];
  return first.role == SKILL_ROLE::NULL_ ? kAttackUpPercent : roleValue(first, skill.lv);
}

}  // namespace

// Replaces the whole record of that place, so a new foe takes over neither the hp nor the
// `attack_down` of the one before it. A foe without `hp_max` starts from its `hp`. Any member
// outside the enemy places is refused and nothing changes.
bool Arbiter::setEnemy(Member member, const EnemyData& enemy) {
  if (!isEnemy(member)) return false;
  m_enemies[member] = {.data = enemy, .hp = enemy.hp_max > 0 ? enemy.hp_max : enemy.hp};
  return true;
}

// Has to follow `setEnemy`, which creates the record and would wipe the skill again. The first
// skill with an id stays: later ones for the same foe are ignored, and so is a skill for a place
// without a foe.
void Arbiter::setEnemySkill(Member member, const EnemySkillData& skill) {
  const auto found = m_enemies.find(member);
  if (found != m_enemies.end() && found->second.skill_id == 0) {
    found->second.skill_id = skill.skill.skill_base.skillid;
    found->second.role_id = skill.skill.skill_base.extend[0].roleid;
  }
}

// Appends one line to `m_inputs`, the step and then its arguments, as in "continue,3". The steps
// call it before they check anything, so a call that is turned down is written as well.
void Arbiter::note(std::string_view step, std::initializer_list<int64_t> args) {
  m_inputs += step;
  for (int64_t arg : args) m_inputs += ',' + std::to_string(arg);
  m_inputs += '\n';
}

int32_t Arbiter::costOf(const CardData& card) {
  return std::clamp(card.normal_skill.skill_base.cost, 1, 5);
}

// The number shown on a card, and for healing and striking also the number that takes effect. A
// recovery with 300 `mndp` and cost 2 gives 300 + 40 = 340.
int64_t Arbiter::powerOf(const Commander& commander, const CardData& card) {
  switch (card.normal_skill.skill_base.kind) {
    case SKILL_KIND::RECOVERY: return std::max<int64_t>(1, commander.user.mndp + 20 * costOf(card));
    case SKILL_KIND::SUPPORT:
    case SKILL_KIND::DEFENSE: return helpPowerOf(card.normal_skill);
    default: break;
  }
  // The raise is added to the card's percentage and does not multiply it. With 1000 `atkp`, a card
  // of cost 3 has 10 + 15 = 25 percent and strikes for 250; under the raise it has 55 percent and
  // strikes for 550.
  const int64_t percent = kCardPowerBase + kCardPowerPerCost * costOf(card) +
                          (commander.attack_up_turns > 0 ? kAttackUpPercent : 0);
  return commander.user.atkp * percent / 100;
}

// Keeps each held card at its place on the screen while the order of `hand` changes. Places whose
// card has left the hand are emptied first, so that the second loop can fill them. With places A,
// B, C and B played, a newly drawn D takes the middle place and A and C don't move.
void Arbiter::placeHand(Commander& commander) {
  const auto inHand = [&](Card card) {
    return std::ranges::find(commander.hand, card) != commander.hand.end();
  };
  for (Card& place : commander.places) {
    if (!inHand(place)) place = Card::NONE;
  }
  for (const Card card : commander.hand) {
    if (std::ranges::find(commander.places, card) != commander.places.end()) continue;
    const auto free = std::ranges::find(commander.places, Card::NONE);
    if (free == commander.places.end()) return;
    *free = card;
  }
}

// Fills the hand up to `kHandSize` from the back of the pile and returns whether the used cards
// had to be shuffled in on the way.
bool Arbiter::draw(Commander& commander) {
  bool shuffled = false;
  while (commander.hand.size() < kHandSize) {
    if (commander.pile.empty()) {
      // With both pile and used cards empty the hand stays short. Past this check the new pile
      // holds at least one card, so `back` below has something to read, and a reported shuffle
      // means that at least one card was drawn.
      if (commander.discard.empty()) return shuffled;
      commander.pile = std::exchange(commander.discard, {});
      std::shuffle(commander.pile.begin(), commander.pile.end(), m_random);
      shuffled = true;
    }
    commander.hand.push_back(commander.pile.back());
    commander.pile.pop_back();
    // Placed card by card, so cards take the free places in the order in which they are drawn.
    placeHand(commander);
  }
  return shuffled;
}

std::string Arbiter::start() {
  note("start");
  Out out;
  const bool is_first = !m_is_started;
  if (is_first) {
    m_is_started = true;
    // Opposing commanders fight as enemies that have their parameters.
    for (auto it = m_commanders.begin(); it != m_commanders.end();) {
      // In a duel the opposing commanders stay in `m_commanders` and play cards of their own.
      // Otherwise they must become foes before `allEnemiesDown` is asked below, because an empty
      // `m_enemies` counts as beaten.
      if (!isEnemy(it->first) || m_is_duel) {
        ++it;
        continue;
      }
      // The values are copied out before the erase, which ends the life of the commander they come
      // from; `erase` then hands back the next entry to go on with.
      EnemyData enemy{.enemyid = it->second.user.userid};
      enemy.hp = enemy.hp_max = it->second.user.hp_max;
      enemy.atkp = it->second.user.atkp;
      setEnemy(it->first, enemy);
      it = m_commanders.erase(it);
    }
  }
  // A later start is the next wave: the commanders fight on as they are, against the new foes.
  if (!m_is_duel && allEnemiesDown()) return out.take();
  m_is_over = false;
  m_limit_winner.reset();
  // Piles and full hp are given on the first start alone. In a later wave hand, pile, used cards
  // and hp carry over, and `m_turn` isn't set back here, so cost goes on growing from where it
  // was.
  for (auto& [member, commander] : m_commanders) {
    const UserData& user = commander.user;
    if (is_first) {
      commander.hp = user.hp_max;
      // Slots past `CARD10` and slots without a card stay out of the pile, so they can't be drawn.
      for (const auto& [slot, card] : commander.cards) {
        if (slot <= Card::CARD10 && card.cardid != 0) commander.pile.push_back(slot);
      }
      std::shuffle(commander.pile.begin(), commander.pile.end(), m_random);
      out.add(cmd::BASE_PARAM{.member = member,
                              .hp_max = user.hp_max,
                              .atkp = user.atkp,
                              .intp = user.intp,
                              .mndp = user.mndp,
                              .limit_atkp = user.atkp,
                              .limit_intp = user.intp,
                              .limit_mndp = user.mndp});
    }
    out.add(cmd::HP{.member = member, .hp_max = user.hp_max, .hp = commander.hp});
  }
  for (const auto& [member, enemy] : m_enemies) {
    out.add(cmd::HP{.member = member, .hp_max = enemy.hp, .hp = enemy.hp});
  }
  // Each battle's screen starts afresh, so each hears the turns that the whole run is paced to.
  if (m_escape_turn > 0) out.add(cmd::ESCAPE_TURN{.turns = m_escape_turn});
  if (is_first) {
    cardsKnown(out);
    burstStart(out);
    spheresStart(out);
    holdsStart(out);
  }
  tranceStart(out);
  return out.take();
}

std::string Arbiter::turnPhase() {
  note("turn_phase");
  Out out;
  if (!m_is_started || m_is_over) return out.take();
  ++m_turn;
  // The limit comes before the first turn, whose banner counts against it.
  if (m_turn == 1 && m_limit_turn > 0) out.add(cmd::LIMIT_TURN{.turns = m_limit_turn});
  out.add(cmd::TURN{.turn = m_turn, .phase = BATTLE_SIDE::USER});
  // With a limit of 10, turns 1 to 10 are played in full. The eleventh call still sends its `TURN`
  // and then ends the battle before any cost is given out.
  if (m_limit_turn > 0 && m_turn > m_limit_turn) {
    // Out of time, a duel goes to the side that holds more of the field, and other players draw;
    // against the rules the foes have held out, and win.
    m_is_over = true;
    BATTLE_END end = isPvp(m_mode) ? BATTLE_END::DRAW : BATTLE_END::ENEMY_WIN;
    if (m_is_duel) {
      end = duelEndAtLimit();
      // Stays unset on a draw, so a reader has to tell "no winner" from "the user side won", which
      // is false.
      if (end != BATTLE_END::DRAW) m_limit_winner = end == BATTLE_END::ENEMY_WIN;
    }
    out.add(cmd::END{.end = end});
    return out.take();
  }
  burstTurn(out);
  tranceTurn(out);
  spheresTurn(out);
  hindrancesAtTurn(out);
  holdsTurn(out);
  for (auto& [member, commander] : m_commanders) {
    if (!commander.isAlive()) continue;
    const int32_t initial = commander.user.cost_initial > 0 ? commander.user.cost_initial : 3;
    // Cost is set anew each turn, so what was left unspent isn't saved. From an initial 3 it is 3
    // in turn 1, 6 in turn 4 and 10 from turn 8 on.
    commander.cost = std::min(initial + m_turn - 1, kCostMax);
    out.add(cmd::COST{.member = member, .cost = commander.cost});
    // The zero test comes first to keep the count from going below zero. `battleParams` must
    // follow the decrement, since it reads the count to decide whether the raise still shows. A
    // commander who is down was skipped above, so its count stands still meanwhile.
    if (commander.attack_up_turns > 0 && --commander.attack_up_turns == 0) {
      out.add(cmd::BUFF_LOST{.member = member,
                             .buff = BATTLE_BUFF::ATK_UP,
                             .param_flags = kAttackUpParam,
                             .attr_flags = 1});
      battleParams(out, member, commander);
    }
  }
  if (m_turn == 1) foesFirst(out);
  return out.take();
}

std::string Arbiter::userPhase() {
  note("user_phase");
  Out out;
  if (!m_is_started || m_is_over) return out.take();
  for (auto& [member, commander] : m_commanders) {
    if (!commander.isAlive()) continue;
    holdsDeal(out, member, commander);
    // Counted after `holdsDeal` and before `draw`. As `draw` appends at the back, the cards from
    // index `kept` on are the newly drawn ones, and only those are dealt and priced below.
    const size_t kept = commander.hand.size();
    const bool shuffled = draw(commander);
    for (size_t i = 0; i < commander.hand.size(); ++i) {
      const Card card = commander.hand[i];
      const CardData& data = commander.cards.at(card);
      if (i >= kept) {
        out.add(cmd::CARD_DEAL{.member = member, .card_type = card});
        out.add(cmd::CARD_COST{.member = member, .card_type = card, .cost = costOf(data)});
      }
      // A power that changes with the commander's buffs is told for every card in hand.
      out.add(cmd::CARD_UPDATE{.member = member,
                               .card_type = card,
                               .power = static_cast<int32_t>(powerOf(commander, data))});
    }
    // The drawn cards fly from the deck, which was shuffled when it had run out.
    if (commander.hand.size() > kept) {
      out.add(cmd::CARD_DECK{.member = member, .shuffle = shuffled ? 1 : 0});
    }
  }
  // What each foe will strike with, shown while the player aims: its attack, or nothing for a part.
  for (const auto& [member, enemy] : m_enemies) {
    if (!enemy.isAlive()) continue;
    out.add(cmd::ENEMY_ATTACK_SIGN{.member = member,
                                   .attack_sign = enemy.isPart() ? kNoSign : kPhysicalSign});
  }
  hindrancesAtUserPhase(out);
  summonsCondition(out);
  plansAtUserPhase(out);
  return out.take();
}

// Returns the wanted foe while it lives, otherwise the first living one in the order of
// `m_enemies`, and `NONE` when there is none. Passing `NONE` therefore asks for the first living
// foe.
Member Arbiter::enemyTarget(Member wanted) const {
  const auto found = m_enemies.find(wanted);
  if (found != m_enemies.end() && found->second.isAlive()) return wanted;
  for (const auto& [member, enemy] : m_enemies) {
    if (enemy.isAlive()) return member;
  }
  return Member::NONE;
}

std::string Arbiter::userCardPlay(Member member, const CardPlayData& play) {
  note("user_card_play",
       {toInt(member), toInt(play.card_type[0]), toInt(play.card_type[1]), toInt(play.card_type[2]),
        toInt(play.card_type[3]), toInt(play.card_type[4])});
  Out out;
  const auto found = m_commanders.find(member);
  if (found == m_commanders.end() || !found->second.isAlive() || m_is_over) return out.take();
  Commander& commander = found->second;
  // A second choice in the same turn replaces the first one instead of adding to it.
  commander.plays.clear();
  commander.summons_plays.clear();
  int32_t left = commander.cost;
  for (size_t i = 0; i < play.card_type.size(); ++i) {
    const Card card = play.card_type[i];
    if (!isPlayable(commander, card)) continue;
    const int32_t cost = costOf(commander.cards.at(card));
    // A card too dear is passed over, but cheaper ones after it can still be paid. With 5 to spend
    // on costs 3, 4 and 2, the first and the third are queued. The sum runs in `left`;
    // `commander.cost` itself isn't changed.
    if (cost > left) continue;
    left -= cost;
    commander.plays.emplace_back(card, play.target[i]);
    // Bit i belongs to the card at index i of the message, not to its index in `plays`. A value of
    // 5 marks the first and the third card.
    if (((play.summons_card_idx_bit >> i) & 1) != 0) commander.summons_plays.insert(card);
    out.add(cmd::CARD_PLAY{.member = member,
                           .card_type = card,
                           .target = play.target[i],
                           .summons = ((play.summons_card_idx_bit >> i) & 1) != 0});
  }
  if (commander.plays.empty()) out.add(cmd::CARD_PASS{.member = member});
  return out.take();
}

std::string Arbiter::cpuCardPlay(Member member) {
  note("cpu_card_play", {toInt(member)});
  Out out;
  const auto found = m_commanders.find(member);
  if (found == m_commanders.end() || !found->second.isAlive() || m_is_over) return out.take();
  Commander& commander = found->second;
  commander.plays = computerPlays(commander);
  // `computerPlays` aims by `m_enemies`, whereas a duel's commanders are in `m_commanders`, so the
  // targets are set again here.
  if (m_is_duel) aimAtFoes(member, commander.plays);
  for (const auto& [card, target] : commander.plays) {
    out.add(cmd::CARD_PLAY{.member = member, .card_type = card, .target = target});
  }
  if (commander.plays.empty()) out.add(cmd::CARD_PASS{.member = member});
  return out.take();
}

// Goes through the hand in order and takes whatever still fits, without looking for the best sum:
// with 6 to spend on costs 4, 3 and 2 it takes the 4 and the 2. It changes nothing, so
// `plansAtUserPhase` can show the same choice that `cpuCardPlay` makes later, as long as hand,
// cost and foes stay the same in between.
std::vector<std::pair<Arbiter::Card, Member>> Arbiter::computerPlays(
    const Commander& commander) const {
  std::vector<std::pair<Card, Member>> plays;
  int32_t left = commander.cost;
  const Member target = enemyTarget(Member::NONE);
  for (const Card card : commander.hand) {
    const int32_t cost = costOf(commander.cards.at(card));
    if (!isPlayable(commander, card) || cost > left ||
        plays.size() == Const::BATTLE5_PLAY_CARD_MAX) {
      continue;
    }
    left -= cost;
    plays.emplace_back(card, target);
  }
  return plays;
}

void Arbiter::plansAtUserPhase(Out& out) {
  if (isPvp(m_mode)) return;
  for (const auto& [member, commander] : m_commanders) {
    // The party's own commander chooses for itself, and a summons is no commander to plan.
    if (member == Member::USER1 || !commander.isAlive() || commander.summoner != Member::NONE ||
        m_chosen_by_players.contains(member)) {
      continue;
    }
    for (const auto& [card, target] : computerPlays(commander)) {
      out.add(cmd::CARD_PLAY_PLAN{.member = member, .card_type = card, .target = target});
    }
  }
}

// Works on a copy of the card's data, because a token's entry is erased from `commander.cards`
// before the skill is told and takes effect. When `holdCard` takes the card, neither `CARD_SKILL`
// nor the effect happens here.
void Arbiter::playCard(Out& out, Member member, Commander& commander, Card card, Member target) {
  // A token strikes at once and is used up; a held card goes to the used ones once it has struck.
  const CardData data = commander.cards.at(card);
  const SkillData::SkillBase& skill = data.normal_skill.skill_base;
  std::erase(commander.hand, card);
  placeHand(commander);
  burstOnPlay(out, member, commander, costOf(data));
  if (isToken(card)) {
    commander.cards.erase(card);
  } else if (holdCard(out, member, commander, card, target)) {
    return;
  } else {
    commander.discard.push_back(card);
  }
  // A negative index means that no extend applies, and the role is then told as 0.
  const int32_t extend = extendIndex(member, data.normal_skill);
  out.add(cmd::CARD_SKILL{.member = member,
                          .card_type = card,
                          .skill_id = skill.skillid,
                          .target = target,
                          .skill_lv = data.normal_skill.lv,
                          .skill_target = toInt(skill.target),
                          .role_id = extend >= 0 ? skill.extend.at(extend).roleid : 0});
  cardEffect(out, member, commander, data, target);
}

void Arbiter::cardEffect(Out& out, Member member, Commander& commander, const CardData& data,
                         Member target) {
  const SkillData::SkillBase& skill = data.normal_skill.skill_base;
  if (skill.kind == SKILL_KIND::RECOVERY) {
    Commander* weakest = nullptr;
    Member healed = member;
    for (auto& [other, candidate] : m_commanders) {
      // Between players each side heals its own.
      if (!candidate.isAlive() || (m_is_duel && isEnemy(other) != isEnemy(member))) continue;
      // Compares hp shares by cross multiplication, which avoids the rounding of a division. For
      // 30 of 100 against 50 of 200, 50 * 100 is less than 30 * 200, so the second, at a quarter,
      // is healed. On equal shares the earlier one stays. The fallen were skipped, so healing
      // revives nobody.
      if (!weakest || candidate.hp * weakest->user.hp_max < weakest->hp * candidate.user.hp_max) {
        weakest = &candidate;
        healed = other;
      }
    }
    if (!weakest) return;
    const int64_t amount = powerOf(commander, data);
    weakest->hp = std::min<int64_t>(weakest->hp + amount, weakest->user.hp_max);
    // Tells the full amount even when the cap cut it: 900 of 1000 healed by 200 is sent as a heal
    // of 200 with 1000 hp.
    out.add(cmd::HEAL{.target = healed, .heal = amount, .hp = weakest->hp});
    return;
  }
  if (skill.kind == SKILL_KIND::JAMMING) {
    // A single target is weakened and also handed to `curseFoe`; a skill that hits all only
    // weakens each living foe.
    if (!hitsAll(skill.target)) {
      weakenEnemy(out, enemyTarget(target));
      return curseFoe(out, member, data, enemyTarget(target));
    }
    for (const auto& [foe, enemy] : m_enemies) {
      if (enemy.isAlive()) weakenEnemy(out, foe);
    }
    return;
  }
  if (skill.kind == SKILL_KIND::SUPPORT || skill.kind == SKILL_KIND::DEFENSE) {
    // Set, not added: a second support card renews the two turns but stacks neither turns nor
    // strength. Only the one who plays it is raised.
    commander.attack_up_turns = kAttackUpTurns;
    out.add(cmd::BUFF{.target = member,
                      .buff = BATTLE_BUFF::ATK_UP,
                      .buff_kind = BATTLE_BUFF_KIND::BUFF,
                      .param_flags = kAttackUpParam,
                      .attr_flags = 1,
                      .params = {kAttackUpPercent, 0, 0, 0}});
    battleParams(out, member, commander);
    return;
  }
  if (m_is_duel) {
    return strikeCommander(out, member, duelFoe(member, target), powerOf(commander, data),
                           skill.attr);
  }
  strikeEnemy(out, member, enemyTarget(target), powerOf(commander, data), skill.attr);
}

void Arbiter::strikeEnemy(Out& out, Member actor, Member aimed, int64_t power, ATTR attr) {
  // Must come before the `at` below, which throws for a place without a foe. `NONE` arrives here
  // when no foe is left alive.
  if (aimed == Member::NONE) return;
  Enemy& enemy = m_enemies.at(aimed);
  // Half of the defence is taken off, rounded down, and a blow does at least 1. Power 250 against
  // defence 101 does 250 - 50 = 200. `DMG` carries this number even if the foe had less hp left.
  const int64_t damage = std::max<int64_t>(1, power - enemy.data.def / 2);
  enemy.hp = std::max<int64_t>(enemy.hp - damage, 0);
  out.add(cmd::DMG{.target = aimed,
                   .damage = damage,
                   .hp = enemy.hp,
                   .attr = attr,
                   .attr_rate = 100,
                   .actor = actor});
  if (enemy.isAlive()) return tranceOnBlow(out, aimed, enemy);
  breakFoe(out, aimed, enemy);
}

void Arbiter::weakenEnemy(Out& out, Member aimed) {
  if (aimed == Member::NONE) return;
  Enemy& enemy = m_enemies.at(aimed);
  // Goes 10, 20, 30 and then stays. At the most the commands are still sent, with `atkp_max` true.
  enemy.attack_down = std::min(enemy.attack_down + kAttackDownStep, kAttackDownMost);
  out.add(cmd::BUFF{.target = aimed,
                    .buff = BATTLE_BUFF::ATK_BREAK,
                    .buff_kind = BATTLE_BUFF_KIND::DEBUFF,
                    .param_flags = kAttackUpParam,
                    .attr_flags = 1,
                    .params = {enemy.attack_down, 0, 0, 0}});
  out.add(cmd::ENEMY_DEBUFF{.member = aimed,
                            .atkp = -enemy.attack_down,
                            .atkp_max = enemy.attack_down >= kAttackDownMost});
}

bool Arbiter::allEnemiesDown() const {
  if (m_is_duel) return sideDown(true);
  return std::ranges::none_of(m_enemies, [](const auto& entry) { return entry.second.isAlive(); });
}

// Shows the raise as 30 percent on top of the attack, 1000 becoming 1300, while the limit values
// stay the plain ones. It isn't the base for a card's strike: `powerOf` starts from the plain
// `atkp` and adds the raise itself.
void Arbiter::battleParams(Out& out, Member member, const Commander& commander) {
  const UserData& user = commander.user;
  const int64_t atkp =
      user.atkp + (commander.attack_up_turns > 0 ? user.atkp * kAttackUpPercent / 100 : 0);
  out.add(cmd::BATTLE_PARAM{.member = member,
                            .hp = commander.hp,
                            .hp_max = user.hp_max,
                            .atkp = atkp,
                            .intp = user.intp,
                            .mndp = user.mndp,
                            .limit_atkp = user.atkp,
                            .limit_intp = user.intp,
                            .limit_mndp = user.mndp});
}

bool Arbiter::allCommandersOut() const {
  // Summons do not hold the battle for the party.
  return std::ranges::none_of(m_commanders, [](const auto& entry) {
    return !entry.second.is_out && entry.second.summoner == Member::NONE;
  });
}

std::string Arbiter::userAttack() {
  note("user_attack");
  Out out;
  if (!m_is_started || m_is_over) return out.take();
  chalicePlayable(out);
  bool has_played = false;
  for (auto& [member, commander] : m_commanders) {
    // Takes the queue out, so that calling the step again can't strike with the same cards.
    const auto plays = std::exchange(commander.plays, {});
    // Each commander's cards are an attack of their own.
    if (has_played && !plays.empty()) out.add(cmd::ATTACK_PARTITION{});
    for (const auto& [card, target] : plays) {
      // Asked again before each card, since the one before may have felled the last foe; the cards
      // left over are dropped from the queue and stay in the hand.
      if (!commander.isAlive() || allEnemiesDown() || (m_is_duel && sideDown(false))) break;
      has_played = true;
      // If `callSummons` returns false, the marked card is played as an ordinary one.
      if (commander.summons_plays.contains(card) && callSummons(out, member, commander, card))
        continue;
      playCard(out, member, commander, card, target);
    }
  }
  // Held cards strike after all the played ones. The end is checked only after them, so a foe that
  // falls to a held card still wins the battle in this step.
  holdsStrike(out);
  if (!allEnemiesDown()) holdsStore(out);
  if (allEnemiesDown()) {
    m_is_over = true;
    out.add(cmd::END{.end = BATTLE_END::USER_WIN});
  }
  if (m_is_duel && !m_is_over) duelFalls(out);
  return out.take();
}

std::string Arbiter::enemyPhase() {
  note("enemy_phase");
  Out out;
  if (!m_is_started || m_is_over) return out.take();
  out.add(cmd::TURN{.turn = m_turn, .phase = BATTLE_SIDE::ENEMY});
  chalicePlayable(out);
  for (auto& [member, enemy] : m_enemies) {
    // A part strikes only as its enemy does.
    if (!enemy.isAlive() || enemy.isPart()) continue;
    // A foe for which `foeCharges` returns true doesn't strike this turn.
    if (!foeCharges(out, member, enemy)) foeStrikes(out, member, enemy);
  }
  return out.take();
}

std::string Arbiter::continueBattle(Member member) {
  note("continue", {toInt(member)});
  Out out;
  const auto found = m_commanders.find(member);
  if (found == m_commanders.end() || m_is_over) return out.take();
  // The one the continue is bought for comes back; a party that is down returns whole.
  const bool is_party_down =
      std::ranges::none_of(m_commanders, [](const auto& entry) { return entry.second.isAlive(); });
  // With one of three commanders still standing, only `member` is brought back; with all three
  // down, all three return, including those already marked out by `gameOver`. Hp is always
  // restored in full.
  for (auto& [user, commander] : m_commanders) {
    if (user != member && !is_party_down) continue;
    commander.hp = commander.user.hp_max;
    commander.is_out = false;
    out.add(cmd::RIVIVE{.member = user});
    out.add(cmd::HP{.member = user, .hp_max = commander.user.hp_max, .hp = commander.hp});
  }
  return out.take();
}

std::string Arbiter::gameOver(Member member) {
  note("gameover", {toInt(member)});
  Out out;
  const auto found = m_commanders.find(member);
  if (found == m_commanders.end() || m_is_over) return out.take();
  found->second.is_out = true;
  found->second.plays.clear();
  out.add(cmd::GAME_OVER{.member = member});
  dismissSummons(member);
  // The battle is lost only when the last commander is out. Until then the others fight on, and
  // being at zero hp without `gameOver` doesn't count as out.
  if (allCommandersOut()) {
    m_is_over = true;
    out.add(cmd::END{.end = BATTLE_END::ENEMY_WIN});
  }
  return out.take();
}

// Those at zero hp whose fate is still open: `gameOver` removes them from this list by marking
// them out, `continueBattle` by restoring their hp.
std::vector<Member> Arbiter::fallen() const {
  std::vector<Member> members;
  for (const auto& [member, commander] : m_commanders) {
    if (!commander.is_out && commander.hp == 0 && commander.summoner == Member::NONE) {
      members.push_back(member);
    }
  }
  return members;
}

// Unlike `fallen`, this keeps those who are already out.
std::vector<Member> Arbiter::struckDown() const {
  std::vector<Member> members;
  for (const auto& [member, commander] : m_commanders) {
    if (commander.hp == 0 && commander.summoner == Member::NONE) members.push_back(member);
  }
  return members;
}

// Goes by the out mark and not by hp. A commander whose `hp_max` is 0 isn't reported.
std::vector<Member> Arbiter::goneOut() const {
  std::vector<Member> members;
  for (const auto& [member, commander] : m_commanders) {
    if (commander.is_out && commander.user.hp_max > 0 && commander.summoner == Member::NONE) {
      members.push_back(member);
    }
  }
  return members;
}

// Sends nothing outside the room modes. Unlike the pile built in `start`, it goes through every
// slot that has a card, those past `CARD10` too.
void Arbiter::cardsKnown(Out& out) const {
  if (!isRoom(m_mode)) return;
  for (const auto& [member, commander] : m_commanders) {
    for (const auto& [slot, card] : commander.cards) {
      if (card.cardid == 0) continue;
      out.add(cmd::CARD{
          .member = member, .card_type = slot, .card_id = card.cardid, .card_lv = card.lv});
    }
  }
}

// Describes the battle as it stands without changing it, and so writes no line to `m_inputs`.
std::string Arbiter::continueData() const {
  Out out;
  if (m_escape_turn > 0) out.add(cmd::ESCAPE_TURN{.turns = m_escape_turn});
  // One who comes back loads its own deck again, and hears everyone else's.
  cardsKnown(out);
  for (const auto& [member, commander] : m_commanders) {
    out.add(cmd::HP{.member = member, .hp_max = commander.user.hp_max, .hp = commander.hp});
    out.add(cmd::COST{.member = member, .cost = commander.cost});
    // The hand starts again from this, as after a comeback.
    cmd::RESUME_CARD_HAND hand{.member = member};
    // Built from `places` and not from `hand`, so each card returns to the place it had. An empty
    // place keeps its default entry instead of letting later cards move up.
    for (size_t i = 0; i < commander.places.size() && i < hand.hand.size(); ++i) {
      const Card card = commander.places[i];
      if (card == Card::NONE) continue;
      hand.hand[i] = {.card_type = card,
                      .power = static_cast<int32_t>(powerOf(commander, commander.cards.at(card)))};
    }
    out.add(hand);
    for (const Card card : commander.hand) {
      out.add(cmd::CARD_COST{
          .member = member, .card_type = card, .cost = costOf(commander.cards.at(card))});
    }
  }
  for (const auto& [member, enemy] : m_enemies) {
    out.add(cmd::HP{.member = member, .hp_max = enemy.data.hp_max, .hp = enemy.hp});
  }
  burstsAsTheyStand(out);
  return out.take();
}

}  // namespace rules
