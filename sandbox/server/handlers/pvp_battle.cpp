#include "net/api/quest/pvp.h"
#include "sandbox/rules/arbiter.h"
#include "sandbox/server/handlers/account.h"
#include "sandbox/server/handlers/arena.h"
#include "sandbox/server/handlers/battle_calls.h"
#include "sandbox/server/handlers/collection.h"

// The arena's battle against another account's decks. The server fights it whole when it starts,
// with the rules stand-in, the player's commanders against the opponent's, and hands the client the
// log that it replays (docs/rules.md).

namespace sandbox {
namespace {

using namespace proto;
using Member = BATTLE5_MEMBER_TYPE;
using Api = BATTLE5_INPUT_API;

constexpr int32_t kFieldId = 1;
constexpr int32_t kTurnMax = 12;
constexpr int32_t kCostInitial = 3;
constexpr int32_t kSeedRange = 1'000'000;
constexpr std::array kCommanderTypes{DRAVEL_TYPE::MERCENARY, DRAVEL_TYPE::GOLDWARDEN,
                                     DRAVEL_TYPE::THIEF, DRAVEL_TYPE::SINGER};

bool hasCards(const Ptr<DeckInfo>& deck) { return deck && !deck->card_uniqid.empty(); }

// The player's decks as the request names them: by commander type, only cards that it owns.
std::map<DRAVEL_TYPE, Ptr<DeckInfo>> playerDecks(Call& call, const PvpStart2SendData& request) {
  const Collection& owned = call.state<Collection>();
  std::map<DRAVEL_TYPE, Ptr<DeckInfo>> decks;
  for (const PvpDeckInfo& named : request.pvp_my_deck) {
    if (std::ranges::find(kCommanderTypes, named.dravel_type) == kCommanderTypes.end()) continue;
    auto deck = makePtr<DeckInfo>(DeckInfo{.dravel_type = named.dravel_type,
                                           .job_type = named.job_type,
                                           .leader_card_idx = int8_t(named.leader_card_idx)});
    for (const int64_t uniqid : named.card_uniqid) {
      if (findOwned(owned.cards, uniqid)) deck->card_uniqid.push_back(uniqid);
    }
    if (hasCards(deck)) decks[named.dravel_type] = deck;
  }
  return decks;
}

PvpEnemyDeckInfo enemyDeckOf(const Collection& owned, const Ptr<DeckInfo>& deck,
                             const battle::UserData& commander) {
  PvpEnemyDeckInfo shown{.dravel_type = deck->dravel_type,
                         .job_type = deck->job_type,
                         .lv = 1,
                         .hp = static_cast<int32_t>(commander.hp_max),
                         .atkp = static_cast<int32_t>(commander.atkp),
                         .intp = static_cast<int32_t>(commander.intp),
                         .mndp = static_cast<int32_t>(commander.mndp),
                         .leader_card_idx = deck->leader_card_idx};
  for (const int64_t uniqid : deck->card_uniqid) {
    if (const Ptr<CardInfo> card = findOwned(owned.cards, uniqid)) {
      shown.cards.push_back(
          {.cardid = card->cardid, .lv = card->lv, .fame = card->fame, .love = card->love});
    }
  }
  return shown;
}

// The opponent's commanders, ENEMY1 first, each from its active deck of a commander type.
std::vector<PvpEnemyDeckInfo> setUpOpponent(Call& call, rules::Arbiter& battle,
                                            const ArenaOpponent& opponent, int32_t seed) {
  const Collection& owned = opponent.owned;
  const int32_t userid = opponent.info.userid;
  std::vector<PvpEnemyDeckInfo> shown;
  int32_t member = toInt(Member::ENEMY1);
  for (const DRAVEL_TYPE type : kCommanderTypes) {
    const Ptr<DeckInfo> deck = owned.activeDeck(type);
    if (!hasCards(deck)) continue;
    const auto slot = static_cast<Member>(member++);
    const battle::UserSetData commander = commanderOfDeck(owned, deck, userid, seed);
    battle.setUser(slot, commander);
    setDeckCards(call.realm, battle, slot, owned, *deck);
    shown.push_back(enemyDeckOf(owned, deck, commander.user));
  }
  return shown;
}

// The whole battle, step by step as the client replays it: the start, then each turn's phase,
// user phase, the card play of every commander that stands, and the attack.
std::vector<PvpResultCmdInfo> fight(rules::Arbiter& battle, const std::vector<Member>& members) {
  std::vector<PvpResultCmdInfo> log;
  const auto add = [&log](Api api, std::string text) {
    if (!text.empty()) log.push_back({toInt(api), std::move(text)});
  };
  add(Api::PVP_START, battle.start());
  // The turn past the limit ends the battle as a draw.
  for (int32_t turn = 0; turn <= kTurnMax && !battle.isOver(); ++turn) {
    log.push_back({toInt(Api::PVP_TURN_PHASE), battle.turnPhase()});
    if (battle.isOver()) break;
    add(Api::PVP_USER_PHASE, battle.userPhase());
    for (const Member member : members) add(Api::CPU_CARD_PLAY, battle.cpuCardPlay(member));
    add(Api::PVP_USER_ATTACK, battle.userAttack());
  }
  return log;
}

void pvpStart2(Call& call, const PvpStart2SendData& request, PvpStart2ReceiveData& reply) {
  const std::map<DRAVEL_TYPE, Ptr<DeckInfo>> decks = playerDecks(call, request);
  require(decks.contains(request.select_dravel_type), SV_ERR::DECK_CARD_NUM,
          "The commander who leads has no cards in the deck.");
  const std::vector<ArenaOpponent> opponents = arenaOpponents(call);
  require(!opponents.empty(), SV_ERR::GENERIC, "There is nobody to fight yet.");
  const ArenaOpponent& enemy = matchedOpponent(call, opponents);
  const int32_t seed = call.realm.random(kSeedRange);

  rules::Arbiter battle(BATTLE5_MODE::PVP);
  battle.setDuel(true);
  battle.setLimitTurn(kTurnMax);
  std::vector<Member> members;
  const Collection& owned = call.state<Collection>();
  for (const auto& [type, deck] : decks) {
    const auto member = static_cast<Member>(toInt(type));
    battle.setUser(member, commanderOfDeck(owned, deck, call.userid, seed));
    setDeckCards(call.realm, battle, member, owned, *deck);
    members.push_back(member);
  }
  reply.pvp_enemy_deck = setUpOpponent(call, battle, enemy, seed);
  for (size_t i = 0; i < reply.pvp_enemy_deck.size(); ++i) {
    members.push_back(static_cast<Member>(toInt(Member::ENEMY1) + static_cast<int32_t>(i)));
  }
  reply.result_cmds = fight(battle, members);

  // Won when the opponent's side is down, or holds less of the field when the turns run out. The
  // arena counts it now, once.
  const bool is_win = battle.sideWon(false);
  const ArenaBattle& fought = recordArenaBattle(call, request.type, enemy.info.userid, is_win);
  reply.btluid = fought.btluid;
  reply.fieldid = kFieldId;
  reply.cost_initial = kCostInitial;
  reply.turn_max = kTurnMax;
  reply.seed = seed;
  reply.enemy_info = enemy.info;
  reply.enemy_deck_honorids = enemy.deck_honorids;
  reply.result = fought.is_win;
  reply.bf_pvp_point = fought.bf_pvp_point;
  reply.af_pvp_point = fought.af_pvp_point;
  reply.challenge = challengesLeft(call);
}

const Handlers kHandlers(pvpStart2);

}  // namespace
}  // namespace sandbox
