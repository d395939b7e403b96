#pragma once

#include <optional>
#include <random>
#include <set>

#include "rules/commands/result_commands.h"
#include "rules/records.h"

namespace rules {

// The rules of one battle, or of one deck on a screen. The same calls always give the same answers:
// chance comes only from the seed that arrives with the commanders. The library keeps one behind
// its C functions, and the server may make its own.
class Arbiter {
 public:
  explicit Arbiter(BATTLE5_MODE mode) : m_mode(mode) {}

  BATTLE5_MODE mode() const { return m_mode; }

  // Each is false for a member or slot that does not exist. A new commander has no cards.
  bool setUser(BATTLE5_MEMBER_TYPE member, const battle::UserSetData& data);
  bool setCard(BATTLE5_MEMBER_TYPE member, BATTLE5_CARD_TYPE slot, const battle::CardData& card);

  // Of the skill's extend sets whose conditions hold for that member, the first of the highest
  // priority; -1 when none does.
  int32_t extendIndex(BATTLE5_MEMBER_TYPE member, const battle::SkillData& skill) const;

  // From 0 to `count` - 1, alike on every platform.
  int32_t roll(int32_t count) { return m_random() % count; }

  // A battle, played by the simple rules of docs/rules.md. Each step answers with result text;
  // a step that the battle is not ready for answers nothing. A start after a won wave, with new
  // enemies set, begins the next wave.
  bool setEnemy(BATTLE5_MEMBER_TYPE member, const battle::EnemyData& enemy);
  void setEnemySkill(BATTLE5_MEMBER_TYPE member, const battle::EnemySkillData& skill);
  void clearEnemies() { m_enemies.clear(); }
  void setContinue(bool is_continue) { m_is_continue = is_continue; }
  void setLimitTurn(int32_t turn) { m_limit_turn = turn; }
  // The turns that a battle is paced to, told at its start and after a comeback; passing them
  // ends nothing.
  void setEscapeTurn(int32_t turns) { m_escape_turn = turns; }
  // A battle between players in which the opposing commanders keep their cards: set before the
  // start, they play at the player's commanders as those play at them, and neither side has foes.
  void setDuel(bool is_duel) { m_is_duel = is_duel; }
  // A commander whose player chooses its cards at a client of its own: the plan that the others
  // see is that player's, and the computer tells none for it. False once the computer has taken
  // the seat over for good.
  void setChosenByPlayer(BATTLE5_MEMBER_TYPE member, bool is_chosen = true) {
    if (is_chosen)
      m_chosen_by_players.insert(member);
    else
      m_chosen_by_players.erase(member);
  }
  // In a duel: none of that side's commanders stands.
  bool sideDown(bool is_enemy_side) const;
  // In a duel that is over: that side has won, by felling the other or by holding more of the field
  // when the turns ran out.
  bool sideWon(bool is_enemy_side) const;
  std::string start();
  std::string turnPhase();
  std::string userPhase();
  std::string userCardPlay(BATTLE5_MEMBER_TYPE member, const battle::CardPlayData& play);
  std::string cpuCardPlay(BATTLE5_MEMBER_TYPE member);
  std::string userAttack();
  std::string enemyPhase();
  std::string continueBattle(BATTLE5_MEMBER_TYPE member);
  std::string gameOver(BATTLE5_MEMBER_TYPE member);
  std::string continueData() const;

  // Buddies and bursts: a commander with a buddy fills its burst gauge by the cards it plays and
  // the blows it takes, bursts when it is full, and then spends it on its buddy's burst skills.
  bool setBuddy(BATTLE5_MEMBER_TYPE member, BATTLE5_BUDDY_TYPE type,
                const battle::BuddyData& buddy);
  void setBurstGauge(BATTLE5_MEMBER_TYPE member, int32_t gauge);
  // Always a group: one that cannot be used only reports the gauge as it stands.
  // A support skill also lends itself to the chosen cards of the hand, or to all of them.
  std::string burstSkillExec(BATTLE5_MEMBER_TYPE member, BATTLE5_MEMBER_TYPE target,
                             BATTLE5_BURST_SKILL_SLOT slot, const battle::PlayedCards& cards = {});
  // Spheres: a slot is played as often as its count allows, once it has waited its turns. A
  // chalice sphere is reserved during an attack and plays at the end of that phase.
  bool setSpheres(BATTLE5_MEMBER_TYPE member, const battle::SphrSetData& spheres);
  // Answers the reservation when the sphere can be played; NONE withdraws it.
  std::string chaliceSphrReserve(BATTLE5_MEMBER_TYPE member, BATTLE5_SPHR_SLOT slot);
  std::string chaliceSphrExec();

  // Summons: an alchemist's card that has one calls it, when it is played as a summons, into a free
  // place of the party, where it fights with its own card until it falls. Both are the last
  // commander's that was set.
  void setSummons(BATTLE5_CARD_TYPE card, const battle::SummonsData& summons);
  void setSummonsCard(BATTLE5_CARD_TYPE card, const battle::CardData& play);

  // Every step asked so far, a line each.
  const std::string& inputs() const { return m_inputs; }
  bool isOver() const { return m_is_over; }
  int32_t turn() const { return m_turn; }
  // The commanders struck to 0 and still in the battle: each is offered a continue, or goes out.
  std::vector<BATTLE5_MEMBER_TYPE> fallen() const;
  // The commanders at 0, whether still in the battle or gone out of it; summons are not counted.
  std::vector<BATTLE5_MEMBER_TYPE> struckDown() const;
  // The commanders that have gone out of the battle; summons and empty seats are not counted.
  std::vector<BATTLE5_MEMBER_TYPE> goneOut() const;

 private:
  using Card = BATTLE5_CARD_TYPE;
  struct Burst {
    bool has_buddy = false;
    battle::BuddyData buddy;  // the first buddy's, whose burst skills can be used
    USER_BURST_GAUGE_STATE state = USER_BURST_GAUGE_STATE::NONE;
    int32_t gauge = 0;
    std::array<int32_t, Const::BURST_SKILL_MAX> recharge{};
    int32_t break_turns = 0;
  };
  struct Sphere {
    battle::SphrData data;
    int32_t uses = 0;
    int32_t wait = 0;  // turns until it can be played
    bool isPlayable() const;
  };
  NAMED_ENUM(HINDRANCE, int8_t, NONE, STUNNED, CHARMED);
  // A card kept on a field until its turns have passed: a commander's held card, or a curse that a
  // hindrance card laid on a foe.
  struct Hold {
    Card card = Card::NONE;
    BATTLE5_SPHR_SLOT sphr_slot = BATTLE5_SPHR_SLOT::NONE;  // of a held chalice, and no card
    int32_t append_index = 0;
    int32_t turns = 0;  // until it strikes, at the end of a user attack
    BATTLE5_MEMBER_TYPE owner = BATTLE5_MEMBER_TYPE::NONE;  // whose skill it is
    BATTLE5_MEMBER_TYPE target = BATTLE5_MEMBER_TYPE::NONE;
    battle::CardData data;
  };
  struct Commander {
    battle::UserData user;
    Burst burst;
    std::map<BATTLE5_CARD_TYPE, battle::CardData> cards;
    int64_t hp = 0;
    int32_t cost = 0;
    std::vector<Card> pile, hand, discard;
    // Where each card of `hand` shows on the player's five places: one that leaves empties its
    // place, and one that comes takes the first empty place. A battle taken up again deals the
    // hand in these places.
    std::array<Card, Const::BATTLE5_CARD_HAND_MAX> places{};
    std::vector<std::pair<Card, BATTLE5_MEMBER_TYPE>> plays;
    int32_t attack_up_turns = 0;  // 0: no attack buff
    std::array<Sphere, Const::DECK_SPHR_MAX> spheres{};
    BATTLE5_SPHR_SLOT reserved = BATTLE5_SPHR_SLOT::NONE;
    std::vector<Hold> holds;
    // The skills that will come back as tokens at the next turn.
    std::vector<battle::CardData> tokens_due;
    std::vector<Card> hand_tokens;  // made this turn, to join the hand
    std::map<Card, battle::SummonsData> summons;
    std::map<Card, battle::CardData> summons_cards;
    std::set<Card> summons_plays;  // the plays of this turn that call their summons
    // Of a summons: who called it, by which card.
    BATTLE5_MEMBER_TYPE summoner = BATTLE5_MEMBER_TYPE::NONE;
    Card summoned_by = Card::NONE;
    bool is_out = false;
    HINDRANCE hindered = HINDRANCE::NONE;  // by the last blow, for its next turn
    HINDRANCE sits_out = HINDRANCE::NONE;  // this turn
    Card sealed = Card::NONE;

    bool meets(const battle::SkillExtendData::SkillExtendOrderData& condition) const;
    bool isAlive() const { return !is_out && hp > 0; }
  };
  struct Trance {
    ENEMY_TRANCE_GAUGE_STATE state = ENEMY_TRANCE_GAUGE_STATE::NONE;
    int32_t gauge = 0;
    int32_t overheat_turns = 0;
    bool is_prolonged = false;  // an overheat is prolonged once
  };
  struct Enemy {
    battle::EnemyData data;
    int32_t skill_id = 0;
    int32_t role_id = 0;
    int64_t hp = 0;
    Trance trance;
    int32_t attack_down = 0;  // percent taken off its blows, for the rest of the battle
    bool is_charged = false;  // its next blow strikes harder
    std::vector<Hold> curses;
    bool isAlive() const { return hp > 0; }
    bool actsTwice() const;
    bool isPart() const { return data.parent_idx >= 1; }
  };
  class Out;

  void note(std::string_view step, std::initializer_list<int64_t> args = {});
  // True when the deck ran out and was shuffled again.
  bool draw(Commander& commander);
  static int32_t costOf(const battle::CardData& card);
  // What the card's skill would deal, heal or raise now, before the target's defence.
  static int64_t powerOf(const Commander& commander, const battle::CardData& card);
  BATTLE5_MEMBER_TYPE enemyTarget(BATTLE5_MEMBER_TYPE wanted) const;
  // What the computer plays of a commander's hand: from the left, while the cost lasts, at the
  // first living foe.
  std::vector<std::pair<Card, BATTLE5_MEMBER_TYPE>> computerPlays(const Commander& commander) const;
  // Each team-mate's plan for the turn, what the computer would play of its hand: told, not played.
  void plansAtUserPhase(Out& out);
  void playCard(Out& out, BATTLE5_MEMBER_TYPE member, Commander& commander, Card card,
                BATTLE5_MEMBER_TYPE target);
  // What a card's skill does, after the line that names it.
  void cardEffect(Out& out, BATTLE5_MEMBER_TYPE member, Commander& commander,
                  const battle::CardData& data, BATTLE5_MEMBER_TYPE target);

  // Holds and tokens: a card whose skill has hold turns waits on its commander's field that many
  // turns and then strikes at the end of a user attack, leaving a token of its skill that joins the
  // hand and strikes at once when played; a hindrance card lays a curse on its foe, which strikes
  // it at the end of the next user attack.
  void holdsStart(Out& out);
  // False when the card is not held: it has no hold turns, or the field is full.
  bool holdCard(Out& out, BATTLE5_MEMBER_TYPE member, Commander& commander, Card card,
                BATTLE5_MEMBER_TYPE target);
  void holdsStore(Out& out);
  // A chalice whose skill has hold turns is held as such a card is, and pours out at the end of
  // a user attack. False when it is played at once.
  bool holdSphere(Out& out, BATTLE5_MEMBER_TYPE member, Commander& commander,
                  BATTLE5_SPHR_SLOT slot, BATTLE5_MEMBER_TYPE target);
  // What a chalice pours out, before the foe's defence.
  static int64_t chalicePower(const Commander& commander);
  void chaliceStrike(Out& out, BATTLE5_MEMBER_TYPE member, const Commander& commander,
                     BATTLE5_SPHR_SLOT slot, BATTLE5_MEMBER_TYPE target);
  void holdsTurn(Out& out);
  void holdsDeal(Out& out, BATTLE5_MEMBER_TYPE member, Commander& commander);
  void holdsStrike(Out& out);
  void curseFoe(Out& out, BATTLE5_MEMBER_TYPE owner, const battle::CardData& data,
                BATTLE5_MEMBER_TYPE foe);
  // A broken foe's curses go with it.
  void releaseCurses(Out& out, BATTLE5_MEMBER_TYPE foe, Enemy& enemy);

  // The first place of the party that no living commander or summons holds; NONE when none.
  BATTLE5_MEMBER_TYPE freePlace() const;
  // False when the card calls no summons or no place is free: it is then played as a card.
  bool callSummons(Out& out, BATTLE5_MEMBER_TYPE member, Commander& commander, Card card);
  void summonsCondition(Out& out);
  // A fallen summons leaves its place, and its card goes back to its summoner's used cards.
  void dismissSummons(BATTLE5_MEMBER_TYPE member);
  // Deals `power` before the enemy's defence, and reports the enemy's fall with its drops.
  void strikeEnemy(Out& out, BATTLE5_MEMBER_TYPE actor, BATTLE5_MEMBER_TYPE target, int64_t power,
                   ATTR attr);
  // True for a skill that strikes every foe.
  static bool hitsAll(SKILL_TARGET target);
  // A hindrance card lowers the attack of the foe that it aims at, a step at a time, to a floor.
  void weakenEnemy(Out& out, BATTLE5_MEMBER_TYPE aimed);
  bool allEnemiesDown() const;
  // Duels: a commander's foe is the wanted one of the other side while it stands, else the first
  // of that side that does.
  BATTLE5_MEMBER_TYPE duelFoe(BATTLE5_MEMBER_TYPE member, BATTLE5_MEMBER_TYPE wanted) const;
  void aimAtFoes(BATTLE5_MEMBER_TYPE member,
                 std::vector<std::pair<Card, BATTLE5_MEMBER_TYPE>>& plays) const;
  void strikeCommander(Out& out, BATTLE5_MEMBER_TYPE actor, BATTLE5_MEMBER_TYPE aimed,
                       int64_t power, ATTR attr);
  // The fallen leave the battle; when the player's side is down, the opponent has won.
  void duelFalls(Out& out);
  // How a duel that has run out of turns ends: won by the side with more commanders standing, or,
  // with as many, by the one with the larger share of its hit points left; a draw when even.
  battle::BATTLE_END duelEndAtLimit() const;
  void sphereState(Out& out, BATTLE5_MEMBER_TYPE member, const Commander& commander, size_t index);
  void spheresStart(Out& out);
  // In a room each client loads only its own player's deck: every other commander's cards are
  // told, so that their hands and played cards can show them.
  void cardsKnown(Out& out) const;
  void spheresTurn(Out& out);
  void chalicePlayable(Out& out);
  // Brings `places` up to `hand`, after a card left the hand or joined it.
  static void placeHand(Commander& commander);
  void burstStart(Out& out);
  // Each buddy's burst slots, their recharges and the gauge, as they stand.
  void burstsAsTheyStand(Out& out) const;
  void burstTurn(Out& out);
  void burstOnPlay(Out& out, BATTLE5_MEMBER_TYPE member, Commander& commander, int32_t cost);
  void burstOnBlow(Out& out, BATTLE5_MEMBER_TYPE member, Commander& commander);
  void burstGain(Out& out, BATTLE5_MEMBER_TYPE member, Commander& commander, int32_t amount);
  void burstState(Out& out, BATTLE5_MEMBER_TYPE member, Commander& commander,
                  USER_BURST_GAUGE_STATE state);
  bool allCommandersOut() const;
  // The commander's parameters as the battle has changed them: its attack raised under the attack
  // buff, the rest as at the start.
  static void battleParams(Out& out, BATTLE5_MEMBER_TYPE member, const Commander& commander);

  // Hindrances: a foe that acts twice a turn strikes first in the battle and gathers its strength
  // every third turn; in trance it stuns or charms the commander it strikes for its next turn, and
  // seals the costliest card of that commander's hand.
  void foesFirst(Out& out);
  bool foeCharges(Out& out, BATTLE5_MEMBER_TYPE member, Enemy& enemy);
  void foeStrikes(Out& out, BATTLE5_MEMBER_TYPE member, Enemy& enemy);
  void hinder(Out& out, BATTLE5_MEMBER_TYPE member, Commander& commander, const Enemy& enemy);
  void hindrancesAtTurn(Out& out);
  void hindrancesAtUserPhase(Out& out);
  bool isPlayable(const Commander& commander, Card card) const;

  // An enemy struck to 0 breaks, a part of it breaks off, and its parts go with it.
  void breakFoe(Out& out, BATTLE5_MEMBER_TYPE member, Enemy& enemy);
  // Trance: a foe with a gauge fills it by the blows it takes, strikes harder once it is full, and
  // then overheats for some turns.
  void tranceStart(Out& out);
  void tranceTurn(Out& out);
  void tranceOnBlow(Out& out, BATTLE5_MEMBER_TYPE member, Enemy& enemy);
  // The percentage of its usual blow, and after it the overheat.
  static int32_t trancePower(const Enemy& enemy);
  void tranceAfterStrike(Out& out, BATTLE5_MEMBER_TYPE member, Enemy& enemy);

  BATTLE5_MODE m_mode;
  std::mt19937 m_random;
  std::map<BATTLE5_MEMBER_TYPE, Commander> m_commanders;
  std::map<BATTLE5_MEMBER_TYPE, Enemy> m_enemies;
  BATTLE5_MEMBER_TYPE m_last_user = BATTLE5_MEMBER_TYPE::NONE;
  int32_t m_turn = 0;
  int32_t m_limit_turn = 0;
  int32_t m_escape_turn = 0;
  int32_t m_card_buff_id = 0;
  bool m_is_started = false;
  bool m_is_continue = false;
  bool m_is_over = false;
  bool m_is_duel = false;
  // The side that a duel out of turns went to: true for the enemy side, none for a draw.
  std::optional<bool> m_limit_winner;
  std::set<BATTLE5_MEMBER_TYPE> m_chosen_by_players;
  std::string m_inputs;
};

}  // namespace rules
