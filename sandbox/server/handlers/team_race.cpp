// The team race: the Emberway Relay, held a week at a time. Players enter with a deck and an
// optional password, and the room server pairs their rooms on floors.

#include "sandbox/server/handlers/team_race.h"

#include "net/api/raid/team_race.h"

#include "sandbox/server/call.h"
#include "sandbox/server/handlers/rewards.h"

namespace sandbox {
namespace {

using namespace proto;

// Must not be 0, because requireRaceOpen takes a group id of 0 to mean that there is no race.
constexpr int32_t kRaceGroupId = 51;
constexpr int32_t kRacePicture = 60109000;
// In seconds: 604,800.
constexpr int32_t kWeek = 7 * 24 * 60 * 60;
constexpr int8_t kTopRating = Const::TEAMRACE_RATING_TYPE_MAX;
// Reward headings, by the race screens' texts.
constexpr int32_t kWinnersReward = 1;
// Goes to every racer, so a winner receives this one as well as the winners' rewards.
constexpr int32_t kRacersReward = 2;
constexpr int32_t kRelayMedal = 4002;

// Indexed by rating minus one, so it needs at least kTopRating entries.
constexpr std::string_view kRatingNames[] = {"Bronze Relay", "Silver Relay", "Gold Relay"};

// Both the race screen and teamRaceResult read this list, so what is announced is what is paid. A
// winner gets 5 and 1 relay medals and 3,000 gold, a loser 1 medal.
std::vector<TeamRaceRewardInfo> raceRewards() {
  return {
      {.type = kWinnersReward,
       .reward = RewardInfo{.type = REWARD_TYPE::ITEM, .num = 5, .reward_typeid = kRelayMedal}},
      {.type = kWinnersReward, .reward = RewardInfo{.type = REWARD_TYPE::GOLD, .num = 3000}},
      {.type = kRacersReward,
       .reward = RewardInfo{.type = REWARD_TYPE::ITEM, .num = 1, .reward_typeid = kRelayMedal}}};
}

// The race of this week, or none while the player's season is closed.
TeamRaceInfo raceOf(Call& call) {
  const RaceStanding& standing = call.state<RaceStanding>();
  if (standing.is_season_closed) return {};
  // Rounds down to a whole number of weeks. With now at 1,000,000 the remainder is 395,200, so the
  // race starts at 604,800 and ends at 1,209,599, one second before the next one begins.
  const int32_t start = call.now - call.now % kWeek;
  // The clamp keeps the index into kRatingNames in range even if the stored rating is not: a 0
  // would show the first name.
  const size_t rating = static_cast<size_t>(std::clamp<int32_t>(standing.rating, 1, kTopRating));
  return {.race_groupid = kRaceGroupId,
          .name = "Emberway Relay",
          .rating = standing.rating,
          .rating_name = std::string(kRatingNames[rating - 1]),
          .pictid = kRacePicture,
          .open_url = call.realm.urlOf("web/team_race_rules.html"),
          .rewards = raceRewards(),
          .start_time = start,
          .end_time = start + kWeek - 1};
}

// A won race climbs a rating, a lost one falls one.
void rate(RaceStanding& standing, bool is_win) {
  // Computed in a wider type and then clamped, so a loss at rating 1 stays at 1 and a win at
  // kTopRating stays there.
  const int32_t rating = standing.rating + (is_win ? 1 : -1);
  standing.rating = static_cast<int8_t>(std::clamp<int32_t>(rating, 1, kTopRating));
}

// Builds the race just as the screen does, so a player with a closed season, for whom raceOf
// returns an empty race, is refused.
void requireRaceOpen(Call& call) {
  const TeamRaceInfo race = raceOf(call);
  require(race.race_groupid != 0 && call.now >= race.start_time && call.now <= race.end_time,
          SV_ERR::GENERIC, "No race is being held now.");
}

void teamRaceShow(Call& call, const TeamRaceShowSendData&, TeamRaceShowReceiveData& reply) {
  reply.rating = call.state<RaceStanding>().rating;
  reply.race = raceOf(call);
}

void teamRaceEntry(Call& call, const TeamRaceEntrySendData& request,
                   TeamRaceEntryReceiveData& reply) {
  requireRaceOpen(call);
  // A range test, so it depends on the order of the enumerators from MERCENARY to SINGER.
  require(request.deck_dravel_type >= DRAVEL_TYPE::MERCENARY &&
              request.deck_dravel_type <= DRAVEL_TYPE::SINGER,
          SV_ERR::GENERIC, "A race takes the decks of the four commanders.");
  // An empty password counts as all digits and is let through by the next check, since a password
  // is optional. "0420" passes, "42" fails by its length and "42a1" by its letter.
  const bool is_digits =
      std::ranges::all_of(request.pass, [](char c) { return c >= '0' && c <= '9'; });
  require(is_digits && (request.pass.empty() ||
                        std::ssize(request.pass) == Const::TEAMBATTLE_ROOM_PASSWORD_LEN),
          SV_ERR::BATTLESV_PROTO_PASSWORD, "A race room's password is four digits.");
  const RaceDirectory::Place place = call.realm.races.place(request.pass);
  // The pass is issued for this user and the room just chosen, so it has to come after the place
  // is known.
  reply.racesv = call.realm.races.passes.issue({.userid = call.userid, .roomid = place.roomid});
  reply.is_create = place.is_create ? 1 : 0;
  reply.floorid = place.floorid;
  reply.roomid = place.roomid;
  // Without this entry teamRaceResult would refuse the player's result and forfeitRace would do
  // nothing.
  call.state<RaceStanding>().raced_floorids.push_back(place.floorid);
}

// The race's end as the room server kept it: the winners take their rewards and climb a rating,
// every racer takes the racers' reward. Each race counts once.
void teamRaceResult(Call& call, const TeamRaceResultSendData& request,
                    TeamRaceResultReceiveData& reply) {
  // Needs two records of the floor: the entry made by teamRaceEntry and the finish kept for the
  // player. Both checks come before any change, so a result asked for too early leaves the entry
  // in place and can be asked for again.
  RaceStanding& standing = call.state<RaceStanding>();
  const auto raced = std::ranges::find(standing.raced_floorids, request.floorid);
  require(raced != standing.raced_floorids.end(), SV_ERR::GENERIC, "You did not race there.");
  const auto finish = std::ranges::find(standing.finishes, request.floorid, &RaceFinish::floorid);
  require(finish != standing.finishes.end(), SV_ERR::GENERIC, "That race has not ended yet.");
  // Copied first, because the erase on the next line makes `finish` unusable. `raced` points into
  // another vector and is not affected by it.
  const bool is_win = finish->is_win;
  standing.finishes.erase(finish);
  // With both records gone, a repeated request is refused and cannot pay or rate a second time.
  standing.raced_floorids.erase(raced);
  // Read before rate changes it. At the top or bottom of the scale the old and new ratings can be
  // equal.
  reply.old_rating = standing.rating;
  rate(standing, is_win);
  reply.new_rating = standing.rating;
  for (const TeamRaceRewardInfo& reward : raceRewards()) {
    if (reward.type == kWinnersReward && !is_win) continue;
    grantReward(call, reward.reward);
    reply.rewards.push_back(reward);
  }
  reply.user = call.user();
}

const Handlers kHandlers(teamRaceShow, teamRaceEntry, teamRaceResult);

}  // namespace

// Acts only while the floor is still among those raced, so a second call, or one after the result
// was taken, costs no further rating.
void forfeitRace(Call& call, int64_t floorid) {
  RaceStanding& standing = call.state<RaceStanding>();
  const auto raced = std::ranges::find(standing.raced_floorids, floorid);
  if (raced == standing.raced_floorids.end()) return;
  standing.raced_floorids.erase(raced);
  // Drops a finish that has already come in, even a won one: the forfeit counts as the loss, and
  // the finish would otherwise stay in the list with no entry to claim it.
  std::erase_if(standing.finishes, [&](const RaceFinish& each) { return each.floorid == floorid; });
  rate(standing, false);
}

// Looks at entries and finishes alike, since either may hold the highest id. Returns 0 if no
// account holds a floor.
int64_t lastFloorIdHeld(Store& store) {
  int64_t last = 0;
  for (const int32_t userid : store.accounts()) {
    const RaceStanding& standing = store.state<RaceStanding>(userid);
    for (const int64_t floorid : standing.raced_floorids) last = std::max(last, floorid);
    for (const RaceFinish& finish : standing.finishes) last = std::max(last, finish.floorid);
  }
  return last;
}

}  // namespace sandbox
