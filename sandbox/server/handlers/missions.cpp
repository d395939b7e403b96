/*
 * Keeps the player's progress on the missions of `kMissions`, tells the client when one moves on
 * and sends out the rewards. Progress has three sources: a `Measure` reads it from the state, a
 * `Deed` is counted through `countDeed`, and a `Reading` is met when its link is opened. Their
 * rises pass through `advance`, which updates the saved `MissionLog` and the envelope. `entryOf`
 * makes or renews a saved entry on demand, so entries are reached through it and not in the list
 * itself. `reportMissions`, the step for the end of a request, measures again and sets the
 * notification flags.
 */
#include "sandbox/server/handlers/missions.h"

#include "net/api/core/missions.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/login_bonus.h"
#include "sandbox/server/handlers/presents.h"
#include "sandbox/server/handlers/rewards.h"
#include "sandbox/server/handlers/story.h"

namespace sandbox {
namespace {

using namespace proto;
using enum REWARD_TYPE;
using enum MISSION_TAB_TYPE;

constexpr int32_t kEventDays = 14;
constexpr int32_t kFestivalMedal = 4001;

// Reads a mission's progress from the player's state.
using Measure = int32_t (*)(Call&);
// The mission is met by following its link, which names a page of this server.
struct Reading {};

// Those of the limited tab start again each day. Those of the event tab end `kEventDays` after the
// player's first request.
struct Mission {
  int32_t id;
  MISSION_TAB_TYPE tab;
  std::string title;
  std::string description;
  // The kind of value held here decides what can advance the mission: `measureMissions`,
  // `countDeed` or `missionURLOpen`.
  std::variant<Measure, Deed, Reading> source;
  int32_t goal;
  std::vector<RewardInfo> rewards;
  std::string link;
};

int32_t daysAttended(Call& call) { return call.state<Attendance>().days; }
// The truth value serves as a progress of 0 or 1, against a goal of 1.
int32_t cameToday(Call& call) {
  return call.state<Attendance>().last_time / kDaySeconds == call.now / kDaySeconds;
}
int32_t cardsFound(Call& call) {
  return static_cast<int32_t>(call.state<Collection>().found_cardids.size());
}
int32_t storiesRead(Call& call) {
  return static_cast<int32_t>(call.state<StoryProgress>().cleared.size());
}
int32_t levelReached(Call& call) { return call.user()->lv; }
int32_t medalsHeld(Call& call) { return itemCount(call, kFestivalMedal); }

// Saved entries are matched by id, so an id must be unique and keep its meaning once players have
// progress under it. The id is also the display priority, and `listMissions` follows the order of
// this table within its two groups.
const Mission kMissions[] = {{101,
                              PERMANENT,
                              "Report for duty",
                              "Come to the citadel for the first time.",
                              daysAttended,
                              1,
                              {{COIN, 20}, {GOLD, 2'000}}},
                             {102,
                              PERMANENT,
                              "Discover 20 cards",
                              "Every card counts once, even after you have parted with it.",
                              cardsFound,
                              20,
                              {{ITEM, 1, 2000}},
                              "gacha"},
                             {103,
                              PERMANENT,
                              "Finish a main story",
                              "Play any chapter of the main story to its end.",
                              storiesRead,
                              1,
                              {{CARD, 1, 10033001}, {COIN, 10}},
                              "mainstory"},
                             {104,
                              PERMANENT,
                              "Take 10 presents",
                              "Gifts wait in the present box until you take them.",
                              Deed::PresentTaken,
                              10,
                              {{ITEM, 3, 6001}, {FP, 200}}},
                             {105,
                              PERMANENT,
                              "Log in on 7 days",
                              "The days need not follow one another.",
                              daysAttended,
                              7,
                              {{ITEM, 1, 2001}, {HONOR, 1, 1002}, {COIN, 30}}},
                             {106,
                              PERMANENT,
                              "Reach level 10",
                              "Stories and battles earn you experience.",
                              levelReached,
                              10,
                              {{COIN, 50}, {ITEM, 2, 1011}},
                              "explore"},
                             {201,
                              LIMITED,
                              "Daily: visit the citadel",
                              "Look in on the home screen today.",
                              cameToday,
                              1,
                              {{GOLD, 1'000}, {ITEM, 1, 1002}}},
                             {202,
                              LIMITED,
                              "Daily: take a present",
                              "Take anything from the present box today.",
                              Deed::PresentTaken,
                              1,
                              {{FP, 100}}},
                             {301,
                              RECOMMEND,
                              "Read the commander's handbook",
                              "A few pages on all that a new commander must know.",
                              Reading{},
                              1,
                              {{COIN, 5}},
                              "web/help.html"},
                             {401,
                              EVENT,
                              "Hold 1000 Festival Medals",
                              "Gather medals before the lanterns go out.",
                              medalsHeld,
                              1'000,
                              {{HONOR, 1, 2006}, {ITEM, 1, 2101}},
                              "teambattle"},
                             {402,
                              EVENT,
                              "Log in on 3 days",
                              "Join the Lantern Festival on three different days.",
                              daysAttended,
                              3,
                              {{ITEM, 200, kFestivalMedal}}}};

struct MissionLog {
  struct Entry {
    int32_t id = 0;
    // 0 for a mission without an end.
    int32_t limit_time = 0;
    // It never falls, so what has been cleared stays so.
    int32_t progress = 0;
    bool is_rewarded = false;
    FIELDS(id, limit_time, progress, is_rewarded);
  };

  std::vector<Entry> entries;
  // Set by the first `missionShow`; until then `reportMissions` marks the missions as new.
  bool has_looked = false;
  FIELDS(entries, has_looked);
};

MissionLog::Entry freshEntry(Call& call, const Mission& mission) {
  MissionLog::Entry entry{mission.id};
  const int32_t days = mission.tab == LIMITED ? 1 : mission.tab == EVENT ? kEventDays : 0;
  // The end is a midnight, counted from the start of the current day. Made on day 100, a daily
  // entry ends as day 101 begins and an event entry as day 114 begins.
  if (days > 0) entry.limit_time = (call.now / kDaySeconds + days) * kDaySeconds;
  // A measured mission starts from the present value, so what the player did before counts. Deeds
  // and readings start at 0.
  if (const Measure* measure = std::get_if<Measure>(&mission.source)) {
    entry.progress = std::min((*measure)(call), mission.goal);
  }
  return entry;
}

bool isOver(const Call& call, const MissionLog::Entry& entry) {
  // The 0 is tested first, because otherwise an entry without an end would count as over.
  return entry.limit_time != 0 && entry.limit_time <= call.now;
}

// Making a new entry can move the others, so a returned reference holds only until this is called
// for a mission that has no entry yet.
MissionLog::Entry& entryOf(Call& call, const Mission& mission) {
  auto& entries = call.state<MissionLog>().entries;
  const auto found = std::ranges::find(entries, mission.id, &MissionLog::Entry::id);
  if (found == entries.end()) return entries.emplace_back(freshEntry(call, mission));
  // Only the daily tab starts again, which clears the progress and the reward mark, and with them
  // a reward not taken by midnight. An event entry that is over stays as it was, and `advance`
  // refuses it.
  if (mission.tab == LIMITED && isOver(call, *found)) *found = freshEntry(call, mission);
  return *found;
}

MISSION_STATE stateOf(Call& call, const Mission& mission) {
  const MissionLog::Entry& entry = entryOf(call, mission);
  // Tested first, since a rewarded entry keeps its full progress and would otherwise read as CLEAR
  // and pay again.
  if (entry.is_rewarded) return MISSION_STATE::REWARD;
  return entry.progress < mission.goal ? MISSION_STATE::RECEIVE : MISSION_STATE::CLEAR;
}

std::string linkOf(const Call& call, const Mission& mission) {
  return std::holds_alternative<Reading>(mission.source) ? call.realm.urlOf(mission.link)
                                                         : mission.link;
}

MissionInfo describe(Call& call, const Mission& mission) {
  const MissionLog::Entry entry = entryOf(call, mission);
  return {.missionid = mission.id,
          .tab_type = mission.tab,
          .view_prio = mission.id,
          .title = mission.title,
          .description = mission.description,
          .rewards = mission.rewards,
          .state = stateOf(call, mission),
          .progress_show_type = mission.goal > 1 ? MISSION_PROGRESS_SHOW_TYPE::NUMBER
                                                 : MISSION_PROGRESS_SHOW_TYPE::NONE,
          .progress_now = entry.progress,
          .progress_max = mission.goal,
          .clear_limit_time = entry.limit_time,
          .open_url = linkOf(call, mission)};
}

// Those whose reward is waiting come first.
std::vector<MissionInfo> listMissions(Call& call, bool with_rewarded) {
  std::vector<MissionInfo> infos;
  for (const Mission& mission : kMissions) {
    const MISSION_STATE state = stateOf(call, mission);
    // An event mission cleared in time is not missed: it stays in the list, and its reward can
    // still be taken after the end.
    const bool is_missed = state == MISSION_STATE::RECEIVE && isOver(call, entryOf(call, mission));
    if (is_missed || (state == MISSION_STATE::REWARD && !with_rewarded)) continue;
    infos.push_back(describe(call, mission));
  }
  // Stable, so that both groups keep the order of the table.
  std::ranges::stable_partition(
      infos, [](const MissionInfo& info) { return info.state == MISSION_STATE::CLEAR; });
  return infos;
}

// True when it has moved on.
bool advance(Call& call, const Mission& mission, int32_t progress) {
  MissionLog::Entry& entry = entryOf(call, mission);
  progress = std::min(progress, mission.goal);
  // A measure may fall, as when medals are spent, and the entry then keeps its highest value. With
  // a goal of 1000, holding 1200 gives 1000, and holding 300 later changes nothing. The cap also
  // means that a cleared mission moves no further and is not reported again.
  if (progress <= entry.progress || isOver(call, entry)) return false;
  entry.progress = progress;
  // The envelope carries one report for a mission, the latest; an earlier one is dropped.
  std::erase_if(call.envelope.missions,
                [&](const MissionInfo& told) { return told.missionid == mission.id; });
  call.envelope.missions.push_back(describe(call, mission));
  return true;
}

void measureMissions(Call& call) {
  for (const Mission& mission : kMissions) {
    if (const Measure* measure = std::get_if<Measure>(&mission.source))
      advance(call, mission, (*measure)(call));
  }
}

void missionShow(Call& call, const MissionShowSendData& request, MissionShowReceiveData& reply) {
  call.state<MissionLog>().has_looked = true;
  measureMissions(call);
  reply.missions = listMissions(call, request.is_reward != 0);
}

void missionReward(Call& call, const MissionRewardSendData& request,
                   MissionRewardReceiveData& reply) {
  for (const int32_t id : request.missionids) {
    const Mission* mission = std::ranges::find(kMissions, id, &Mission::id);
    // An id given twice is refused the second time, since its state is REWARD by then.
    require(mission != std::end(kMissions) && stateOf(call, *mission) == MISSION_STATE::CLEAR,
            SV_ERR::GENERIC, "That mission has no reward waiting.");
    entryOf(call, *mission).is_rewarded = true;
    for (const RewardInfo& reward : mission->rewards) {
      // Sent as a present and not through `grantReward`, so no room is asked for here.
      sendPresent(call, reward, fmt::format("Mission cleared: {}", mission->title));
    }
    reply.reward_missions.push_back(describe(call, *mission));
  }
  reply.receive_missions = listMissions(call, false);
}

void missionURLOpen(Call& call, const MissionURLOpenSendData& request,
                    MissionURLOpenReceiveData& reply) {
  for (const Mission& mission : kMissions) {
    // The comparison is with the full address that `describe` sends out, not with the bare link of
    // the table.
    const bool is_read = std::holds_alternative<Reading>(mission.source) &&
                         linkOf(call, mission) == request.open_url;
    // Opening the page meets the goal in one step; opened again, `advance` gives false and nothing
    // is reported.
    if (is_read && advance(call, mission, mission.goal))
      reply.upd_missions.push_back(describe(call, mission));
  }
}

void reportMissions(Call& call) {
  // Also makes the entries of the measured missions. The event missions are of that kind, so their
  // 14 days start with the player's first report.
  measureMissions(call);
  call.notification().mission_new_receive = !call.state<MissionLog>().has_looked;
  call.notification().mission_clear_receive = std::ranges::any_of(
      kMissions,
      [&](const Mission& mission) { return stateOf(call, mission) == MISSION_STATE::CLEAR; });
}

const Handlers kHandlers(missionShow, missionReward, missionURLOpen);
const Step kReport(Step::When::AfterRequest, reportMissions);

}  // namespace

void countDeed(Call& call, Deed deed) {
  for (const Mission& mission : kMissions) {
    const Deed* counted = std::get_if<Deed>(&mission.source);
    // One deed can move more than one mission: a present taken counts for both 104 and 202.
    // `entryOf` renews a daily entry that is over, so the first deed of a new day takes it from 0
    // to 1.
    if (counted && *counted == deed) advance(call, mission, entryOf(call, mission).progress + 1);
  }
}

}  // namespace sandbox
