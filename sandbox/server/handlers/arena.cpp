// The arena: the points and challenges of each account, the players it meets there, and the count
// of each battle that the server fought.

#include "sandbox/server/handlers/arena.h"

#include "sandbox/server/handlers/account.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/honors.h"
#include "shared/global/const.h"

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
    {9201, "Orsolya", "Bring your best deck.", 18, 4, 0},
    {9202, "Vesna", "I learn from every loss.", 34, 12, 3},
    {9203, "Hadrik", "The arena is my home.", 52, 27, 6},
};

std::vector<PvpEnemyCardInfo> cardsOf(std::vector<int32_t> cardids, size_t turn, int32_t lv) {
  if (!cardids.empty()) std::ranges::rotate(cardids, cardids.begin() + turn % cardids.size());
  std::vector<PvpEnemyCardInfo> cards;
  for (const int32_t cardid : cardids) cards.push_back({.cardid = cardid, .lv = lv});
  return cards;
}

ArenaOpponent madeOpponent(Call& call, const MadeOpponent& made) {
  ArenaOpponent opponent{.info = {.userid = made.userid,
                                  .name = made.name,
                                  .pvp_point = made.pvp_point,
                                  .last_login_time = call.now - kDay,
                                  .comment = made.comment}};
  for (int32_t t = 1; t <= Const::DRAVEL_TYPE_MAX; ++t) {
    const auto type = static_cast<DRAVEL_TYPE>(t);
    opponent.decks.push_back(
        {.dravel_type = type,
         .job_type = static_cast<JOB_TYPE>(t),
         .lv = made.lv,
         .hp = 9'000 + made.lv * 100,
         .atkp = 2'000 + made.lv * 30,
         .intp = 1'800 + made.lv * 25,
         .mndp = 1'600 + made.lv * 25,
         .cards = cardsOf(starterDeckOf(call, type), made.deck_turn, made.lv)});
  }
  return opponent;
}

PvpEnemyDeckInfo deckOf(const Collection& owned, const UserInfo& user, DRAVEL_TYPE type) {
  PvpEnemyDeckInfo view{
      .dravel_type = type, .job_type = static_cast<JOB_TYPE>(type), .lv = user.lv};
  const Ptr<DeckInfo> deck = owned.activeDeck(type);
  if (!deck) return view;
  view.job_type = deck->job_type;
  view.leader_card_idx = deck->leader_card_idx;
  if (toInt(deck->job_type) >= 0 && toInt(deck->job_type) < std::ssize(user.jobs)) {
    const JobInfo& job = user.jobs.at(toInt(deck->job_type));
    view.hp = job.hp, view.atkp = job.atkp, view.intp = job.intp, view.mndp = job.mndp;
  }
  for (const int64_t uniqid : deck->card_uniqid) {
    const Ptr<CardInfo> card = findOwned(owned.cards, uniqid);
    if (!card) continue;
    view.hp += card->hp, view.atkp += card->atkp, view.intp += card->intp, view.mndp += card->mndp;
    view.cards.push_back({card->cardid, card->lv, card->fame, card->love});
  }
  for (const int64_t uniqid : deck->support_card_uniqid) {
    if (const Ptr<CardInfo> card = findOwned(owned.cards, uniqid))
      view.support_cards.push_back({card->cardid, card->lv, card->fame, card->love});
  }
  for (const int64_t uniqid : deck->sphr_uniqid) {
    if (const Ptr<SphrInfo> sphere = findOwned(owned.sphrs, uniqid))
      view.sphrs.push_back({sphere->sphrid, sphere->lv});
  }
  for (const int64_t uniqid : deck->buddy_uniqid) {
    if (const Ptr<BuddyInfo> buddy = findOwned(owned.buddys, uniqid))
      view.buddys.push_back({buddy->buddyid, buddy->lv});
  }
  const int32_t slot = toInt(type) - 1;
  if (slot >= 0 && slot < std::ssize(owned.avatars)) view.avatars = owned.avatars.at(slot);
  return view;
}

// An account that has fought in the arena, as its opponents see it.
std::optional<ArenaOpponent> playerOpponent(Call& call, int32_t userid) {
  Store& store = call.realm.store;
  const Ptr<UserInfo>& user = store.state<Account>(userid).user;
  const ArenaRecord& record = store.state<ArenaRecord>(userid);
  if (!user || record.battles.empty()) return std::nullopt;
  ArenaOpponent opponent{.info = {.userid = userid,
                                  .name = user->name,
                                  .pvp_point = record.pvp_point,
                                  .last_login_time = store.state<Account>(userid).points_time,
                                  .comment = user->comment},
                         .deck_honorids = store.state<WornHonors>(userid).deck};
  const Collection& owned = store.state<Collection>(userid);
  for (int32_t t = 1; t <= Const::DRAVEL_TYPE_MAX; ++t)
    opponent.decks.push_back(deckOf(owned, *user, static_cast<DRAVEL_TYPE>(t)));
  return opponent;
}

int32_t today(int32_t now) { return now / kDay; }

void pvpShow(Call& call, const PvpShowSendData&, PvpShowReceiveData& reply) {
  reply.pvp_point = call.state<ArenaRecord>().pvp_point;
  reply.challenge = challengesLeft(call);
  reply.pvp_reset = arenaReset(call.now);
}

// The server fought the battle when it began, and counted it then: the end only tells its count,
// however often it is asked.
void pvpEnd(Call& call, const PvpEndSendData& request, PvpEndReceiveData& reply) {
  const ArenaRecord& record = call.state<ArenaRecord>();
  const auto found = std::ranges::find(record.battles, request.btluid, &ArenaBattle::btluid);
  require(found != record.battles.end(), SV_ERR::GENERIC, "That battle is not known.");
  reply.result = found->is_win;
  reply.bf_pvp_point = found->bf_pvp_point;
  reply.af_pvp_point = found->af_pvp_point;
  reply.challenge = challengesLeft(call);
}

void tellArena(Call& call) {
  call.notification().pvp_reset = arenaReset(call.now);
  call.notification().challenge = challengesLeft(call);
}

const Handlers kHandlers(pvpShow, pvpEnd);
const Step kArenaNotice(Step::When::AfterRequest, tellArena);

}  // namespace

std::vector<ArenaOpponent> arenaOpponents(Call& call) {
  std::vector<ArenaOpponent> opponents;
  for (const MadeOpponent& made : kMadeOpponents) opponents.push_back(madeOpponent(call, made));
  for (const int32_t userid : call.realm.store.accounts()) {
    if (userid == call.userid) continue;
    if (auto opponent = playerOpponent(call, userid)) opponents.push_back(std::move(*opponent));
  }
  return opponents;
}

ArenaOpponent nextArenaOpponent(Call& call) {
  const std::vector<ArenaOpponent> opponents = arenaOpponents(call);
  const size_t fought = call.state<ArenaRecord>().battles.size();
  return opponents.at(fought % opponents.size());
}

const ArenaBattle& recordArenaBattle(Call& call, PVP_BATTLE_TYPE type, int32_t enemy_userid,
                                     bool is_win) {
  ArenaRecord& record = call.state<ArenaRecord>();
  const bool is_rank = type == PVP_BATTLE_TYPE::RANK;
  if (is_rank) {
    require(challengesLeft(call) > 0, SV_ERR::GENERIC, "No rank battle is left for today.");
    if (record.challenge_day != today(call.now)) record.challenge_used = 0;
    record.challenge_day = today(call.now);
    ++record.challenge_used;
  }
  ArenaBattle battle{.btluid = ++record.last_btluid,
                     .enemy_userid = enemy_userid,
                     .type = type,
                     .is_win = static_cast<int8_t>(is_win ? 1 : 0),
                     .bf_pvp_point = record.pvp_point,
                     .af_pvp_point = record.pvp_point};
  if (is_rank)
    battle.af_pvp_point = std::max(0, record.pvp_point + (is_win ? kWinPoints : kLossPoints));
  record.pvp_point = battle.af_pvp_point;
  return record.battles.emplace_back(battle);
}

PvpResetInfo arenaReset(int32_t now) {
  const int32_t season = kSeasonDays * kDay;
  const int32_t season_end = (now / season + 1) * season;
  return {.start_time = season_end - kResetSeconds, .end_time = season_end - 1};
}

int32_t challengesLeft(Call& call) {
  const ArenaRecord& record = call.state<ArenaRecord>();
  const int32_t used = record.challenge_day == today(call.now) ? record.challenge_used : 0;
  return std::max(0, kChallengesADay - used);
}

}  // namespace sandbox
