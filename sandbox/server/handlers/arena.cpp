// The arena: the points and challenges of each account, the players it meets there, and the count
// of each battle that the server fought.

#include "sandbox/server/handlers/arena.h"

#include <algorithm>
#include <cstdlib>
#include <ranges>

#include "sandbox/server/handlers/account.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/honors.h"
#include "shared/global/const.h"
#include "shared/masterdata/card_tables.h"

namespace sandbox {
namespace {

using namespace proto;

constexpr int32_t kDay = 86'400;
constexpr int32_t kSeasonDays = 7;
// The last half hour of a season shuts the arena while it is reset.
constexpr int32_t kResetSeconds = 1'800;
constexpr int32_t kChallengesADay = 10;
constexpr int32_t kWinPoints = 1;
constexpr int32_t kLossPoints = -1;

// The server's own players, for a new arena to have someone in it.
struct MadeOpponent {
  int32_t userid;
  const char* name;
  const char* comment;
  int32_t lv;
  int32_t pvp_point;
  // Where in the rule's order their decks start, so that no two lead with the same card.
  size_t deck_turn;
};
constexpr MadeOpponent kMadeOpponents[] = {
    {9201, "Orsolya", "Bring your best deck.", 2, 4, 0},
    {9202, "Vesna", "I learn from every loss.", 34, 12, 3},
    {9203, "Hadrik", "The arena is my home.", 52, 27, 6},
};

// The server's player's deck of a commander type, in its own box, at the player's level.
void addMadeDeck(Call& call, Collection& owned, const MadeOpponent& made, DRAVEL_TYPE type) {
  // The box and its cards are filled together: each card takes the next uniqid of this box, and
  // the deck refers to it by that number. The numbers are unique within one box only.
  std::vector<int32_t> cardids = starterDeckOf(call, type);
  // An empty deck is left alone, since the remainder by its size would divide by zero. A turn of 3
  // in a deck of five puts the fourth card first, and a turn of 6 puts the second one first.
  if (!cardids.empty())
    std::ranges::rotate(cardids, cardids.begin() + made.deck_turn % cardids.size());
  DeckInfo deck{.dravel_type = type, .job_type = static_cast<JOB_TYPE>(type), .is_active = 1};
  for (const int32_t cardid : cardids) {
    const auto row = requireRow<CardDataContainer>(call, cardid);
    auto card = makePtr<CardInfo>(CardInfo{.uniqid = ++owned.last_uniqid,
                                           .cardid = cardid,
                                           .exp = expForLevel(call, *row, made.lv),
                                           .skill_lv = {1},
                                           .fame = 1});
    refresh(call, *card);
    owned.cards.push_back(card);
    deck.card_uniqid.push_back(card->uniqid);
  }
  owned.decks.push_back(makePtr<DeckInfo>(deck));
}

// Built anew on each call and not stored. The last login is a day before the request, so these
// players look recently active at any time.
ArenaOpponent madeOpponent(Call& call, const MadeOpponent& made) {
  ArenaOpponent opponent{.info = {.userid = made.userid,
                                  .name = made.name,
                                  .pvp_point = made.pvp_point,
                                  .last_login_time = call.now - kDay,
                                  .comment = made.comment}};
  for (int32_t t = 1; t <= Const::DRAVEL_TYPE_MAX; ++t)
    addMadeDeck(call, opponent.owned, made, static_cast<DRAVEL_TYPE>(t));
  return opponent;
}

// Commander types count from 1. One active deck with a card in it is enough, whichever type it
// belongs to.
bool hasADeck(const Collection& owned) {
  for (int32_t t = 1; t <= Const::DRAVEL_TYPE_MAX; ++t) {
    const Ptr<DeckInfo> deck = owned.activeDeck(static_cast<DRAVEL_TYPE>(t));
    if (deck && !deck->card_uniqid.empty()) return true;
  }
  return false;
}

// Another account of this server, as its opponents see it: one with a commander and a deck.
std::optional<ArenaOpponent> playerOpponent(Call& call, int32_t userid) {
  Store& store = call.realm.store;
  const Ptr<UserInfo>& user = store.state<Account>(userid).user;
  const ArenaRecord& record = store.state<ArenaRecord>(userid);
  if (!user || !hasADeck(store.state<Collection>(userid))) return std::nullopt;
  // The account's `points_time` serves as its last login, because requests of an account with a
  // user bring it up to date.
  return ArenaOpponent{.info = {.userid = userid,
                                .name = user->name,
                                .pvp_point = record.pvp_point,
                                .last_login_time = store.state<Account>(userid).points_time,
                                .comment = user->comment},
                       .owned = store.state<Collection>(userid),
                       .deck_honorids = store.state<WornHonors>(userid).deck};
}

// Days are counted from the Unix epoch, so a new one begins at midnight UTC.
int32_t today(int32_t now) { return now / kDay; }

void pvpShow(Call& call, const PvpShowSendData&, PvpShowReceiveData& reply) {
  reply.pvp_point = call.state<ArenaRecord>().pvp_point;
  reply.challenge = challengesLeft(call);
  reply.pvp_reset = arenaReset(call.now);
}

// The server fought the battle when it began, and counted it then: the end only tells its count,
// however often it is asked.
void pvpEnd(Call& call, const PvpEndSendData& request, PvpEndReceiveData& reply) {
  // Changes nothing, which is what lets the client repeat the request. The points are those from
  // before and after the battle asked for, while the challenges are those left now.
  const ArenaRecord& record = call.state<ArenaRecord>();
  const auto found = std::ranges::find(record.battles, request.btluid, &ArenaBattle::btluid);
  require(found != record.battles.end(), SV_ERR::GENERIC, "That battle is not known.");
  reply.result = found->is_win;
  reply.bf_pvp_point = found->bf_pvp_point;
  reply.af_pvp_point = found->af_pvp_point;
  reply.challenge = challengesLeft(call);
}

// Needs nothing but the clock, so it can run for an account without a user; the challenges are
// told only once there is one.
void tellSchedule(Call& call) { call.notification().pvp_reset = arenaReset(call.now); }

void tellArena(Call& call) { call.notification().challenge = challengesLeft(call); }

const Handlers kHandlers(pvpShow, pvpEnd);
const Step kArenaSchedule(Step::When::Answered, tellSchedule);
const Step kArenaNotice(Step::When::AfterRequest, tellArena);

}  // namespace

// The server's own players go in unconditionally, so the list is never empty, as `matchedOpponent`
// requires.
std::vector<ArenaOpponent> arenaOpponents(Call& call) {
  std::vector<ArenaOpponent> opponents;
  for (const MadeOpponent& made : kMadeOpponents) opponents.push_back(madeOpponent(call, made));
  for (const int32_t userid : call.realm.store.accounts()) {
    if (userid == call.userid) continue;
    if (auto opponent = playerOpponent(call, userid)) opponents.push_back(std::move(*opponent));
  }
  return opponents;
}

// The result refers into `opponents`, so that list must outlive it. With 10 points, made players
// at 4, 12 and 27 are 6, 2 and 17 away, and the one at 12 is met unless an account is as near or
// nearer.
const ArenaOpponent& matchedOpponent(Call& call, const std::vector<ArenaOpponent>& opponents) {
  const int32_t points = call.state<ArenaRecord>().pvp_point;
  const auto distance = [points](const ArenaOpponent& o) {
    return std::abs(o.info.pvp_point - points);
  };
  const int32_t nearest = std::ranges::min(opponents | std::views::transform(distance));
  std::vector<const ArenaOpponent*> nearby;
  for (const ArenaOpponent& opponent : opponents)
    if (distance(opponent) == nearest) nearby.push_back(&opponent);
  return *nearby.at(call.realm.random(std::ssize(nearby)));
}

const ArenaBattle& recordArenaBattle(Call& call, PVP_BATTLE_TYPE type, int32_t enemy_userid,
                                     bool is_win) {
  const PvpResetInfo reset = arenaReset(call.now);
  // Both ends belong to the reset, so a battle in its very first or last second is refused. Free
  // battles are refused as well.
  require(call.now < reset.start_time || call.now > reset.end_time, SV_ERR::GENERIC,
          "The arena is being reset.");
  ArenaRecord& record = call.state<ArenaRecord>();
  const bool is_rank = type == PVP_BATTLE_TYPE::RANK;
  if (is_rank) {
    require(challengesLeft(call) > 0, SV_ERR::GENERIC, "No rank battle is left for today.");
    // The old count must go before `challenge_day` is moved on, or yesterday's battles would count
    // for today. After 10 battles on day 100, the first on day 101 sets the count to 0 and then to
    // 1.
    if (record.challenge_day != today(call.now)) record.challenge_used = 0;
    record.challenge_day = today(call.now);
    ++record.challenge_used;
  }
  // The number is raised before use, so battles count from 1 and `pvpEnd` can tell them apart.
  // Both point fields start out equal, which is how a free battle leaves the standing unchanged.
  ArenaBattle battle{.btluid = ++record.last_btluid,
                     .enemy_userid = enemy_userid,
                     .type = type,
                     .is_win = static_cast<int8_t>(is_win ? 1 : 0),
                     .bf_pvp_point = record.pvp_point,
                     .af_pvp_point = record.pvp_point};
  // Points stop at 0: a loss at 0 stays there, and a loss at 5 gives 4.
  if (is_rank)
    battle.af_pvp_point = std::max(0, record.pvp_point + (is_win ? kWinPoints : kLossPoints));
  record.pvp_point = battle.af_pvp_point;
  // The reference points into the vector and holds only until another battle is added to it.
  return record.battles.emplace_back(battle);
}

// Seasons are seven-day blocks since the epoch, so they turn at midnight UTC on Thursdays. For now
// = 1,000,000 the block number is 1, the season ends at 1,209,600, and the reset runs from
// 1,207,800 to 1,209,599.
PvpResetInfo arenaReset(int32_t now) {
  const int32_t season = kSeasonDays * kDay;
  const int32_t season_end = (now / season + 1) * season;
  return {.start_time = season_end - kResetSeconds, .end_time = season_end - 1};
}

// A count from another day is read as 0 without being written back; `recordArenaBattle` clears it
// when the next rank battle is fought.
int32_t challengesLeft(Call& call) {
  const ArenaRecord& record = call.state<ArenaRecord>();
  const int32_t used = record.challenge_day == today(call.now) ? record.challenge_used : 0;
  return std::max(0, kChallengesADay - used);
}

}  // namespace sandbox
