#include "sandbox/rooms/race_battle.h"

#include "sandbox/server/call.h"
#include "sandbox/server/handlers/team_race.h"
#include "sandbox/server/realm.h"

namespace sandbox {
namespace {

using namespace room;

// The gimmicks that a race's set reserves, in turn: their type and name, as the race's gimmick
// table has them.
struct RaceGimmick {
  int32_t type = 0;
  std::string_view name;
};
constexpr RaceGimmick kGimmicks[] = {{1, "Ember Toll"}, {3, "Chain Spark"}, {0, "Smoke Screen"}};
constexpr int32_t kEmptySlot = 6;
// A room reserves a gimmick at every other turn, from its first.
constexpr int32_t kReserveEvery = 2;
// A reserved gimmick's charges: one is set on the rivals' road at the attack, and the other goes
// off as the next turn begins, in this battle or the next.
constexpr int32_t kCharges = 2;
// How the race messages are shown.
constexpr int32_t kLegMessage = 0;
constexpr int32_t kGimmickMessage = 1;

// A room's gimmick slot: the gimmick reserved in it and the charges left.
struct GimmickSlot {
  int32_t gimmick_type = 0;
  int32_t num = 0;
};

}  // namespace

struct RaceBattle::Racer {
  int64_t roomid = 0;
  std::vector<RoomLineup::Seat> seats;
  std::map<Member, Link> links;        // the players who hear the race
  std::unique_ptr<RoomBattle> battle;  // none: the computer's room
  std::array<GimmickSlot, kGimmickMax> slots{};
  std::optional<size_t> reserved;  // the slot previewed this turn, to be fixed at its attack
  std::optional<size_t> armed;     // the slot fixed at this attack, to go off at the next turn
  int32_t turns = 0;
  int32_t gimmicks_reserved = 0;
  int32_t legs = 0;  // battles cleared
  std::vector<RoomMemberInfo> members;
  std::set<int32_t> retired;  // the userids of those who gave up, whose race is settled
  bool is_out = false;        // its race has ended
};

RaceBattle::RaceBattle(Realm& realm, int64_t floorid, const TeamRaceRoomCountdownFinish& start,
                       std::vector<Team> teams, double deadline_seconds, Send send)
    : m_realm(realm),
      m_floorid(floorid),
      m_start(start),
      m_race_start(start),
      m_gimmickid(start.gimmickid),
      m_send(std::move(send)),
      m_started_at(Time::realNow()),
      m_computer_leg_seconds(realm.races.computer_leg_seconds) {
  for (Team& team : teams) {
    auto racer = std::make_unique<Racer>();
    racer->roomid = team.roomid;
    racer->seats = team.seats;
    racer->links = team.links;
    racer->members = team.members;
    for (GimmickSlot& slot : racer->slots) slot = {.gimmick_type = kEmptySlot};
    if (!team.links.empty()) {
      Racer* self = racer.get();
      const int32_t seed = realm.random(1 << 30);
      RoomBattle::Options options{
          .roomid = team.roomid,
          .host = team.links.begin()->first,
          .seats = team.seats,
          .links = team.links,
          .deadline_seconds = deadline_seconds,
          .seed = seed,
          .records_results = false,
          .waits_for_catching_up = true,
          .before_tell = [this, self](std::string_view message) { beforeTell(*self, message); },
          .gimmick_phase = [this, self] { return setOffGimmick(*self); }};
      racer->battle = RoomBattle::start(
          realm, std::move(options), RoomLineup::ofRace(realm, m_start, team.seats, seed), m_send);
    }
    m_racers.push_back(std::move(racer));
  }
}

RaceBattle::~RaceBattle() = default;

RaceBattle::Racer* RaceBattle::racerOf(int64_t roomid) {
  const auto found =
      std::ranges::find(m_racers, roomid, [](const auto& each) { return each->roomid; });
  return found == m_racers.end() ? nullptr : found->get();
}

const RaceBattle::Racer* RaceBattle::racerOf(int64_t roomid) const {
  return const_cast<RaceBattle*>(this)->racerOf(roomid);
}

bool RaceBattle::receive(int64_t roomid, Member member, const Frame& frame) {
  Racer* racer = racerOf(roomid);
  if (!racer || !racer->battle || racer->is_out) return true;
  if (frame.method_name == Retire::kName) retire(*racer, member);
  return racer->battle->receive(member, frame);
}

// The one who gives up goes home without asking for the race's result: its loss is settled now,
// and its team races on with the computer in its seat.
void RaceBattle::retire(Racer& racer, Member member) {
  racer.links.erase(member);
  const auto seat = std::ranges::find(racer.seats, member, &RoomLineup::Seat::member);
  if (seat == racer.seats.end() || seat->userid == 0 ||
      !racer.retired.insert(seat->userid).second) {
    return;
  }
  m_realm.store.transact([&] {
    Call call(m_realm, seat->userid);
    forfeitRace(call, m_floorid);
  });
  const auto shown = std::ranges::find(racer.members, member, &RoomMemberInfo::member_type);
  if (shown == racer.members.end()) return;
  // The seat as a computer's seat is shown: no player, no name.
  TmRaceRoomMemberInfo computer;
  static_cast<RoomMemberInfo&>(computer) = *shown;
  computer.roomid = racer.roomid;
  computer.userid = -1;
  computer.name.clear();
  computer.is_cpu = 1;
  tellRoom(racer, computer);
  tellRoom(racer, RaceMessage{.type = kLegMessage,
                              .msg = fmt::format("{} gave up. The computer races in their seat.",
                                                 shown->name)});
}

void RaceBattle::drop(int64_t roomid, Member member) {
  Racer* racer = racerOf(roomid);
  if (!racer || !racer->battle) return;
  racer->links.erase(member);
  racer->battle->drop(member);
}

bool RaceBattle::mayRejoin(int64_t roomid, Member member) const {
  const Racer* racer = racerOf(roomid);
  return racer && racer->battle && racer->battle->mayRejoin(member);
}

bool RaceBattle::owesEnd() const {
  return std::ranges::any_of(
      m_racers, [](const auto& each) { return each->battle && each->battle->owesEnd(); });
}

void RaceBattle::rejoin(int64_t roomid, Member member, Link link) {
  Racer* racer = racerOf(roomid);
  if (!racer || !mayRejoin(roomid, member)) return;
  racer->battle->rejoin(member, link);
  racer->links.erase(member);
  m_pending_links[{roomid, member}] = link;
}

bool RaceBattle::resume(int64_t roomid, Member member, const std::string& comeback_token) {
  Racer* racer = racerOf(roomid);
  const auto pending = m_pending_links.find({roomid, member});
  if (!racer || !racer->battle || pending == m_pending_links.end()) return false;
  const Link link = pending->second;
  m_pending_links.erase(pending);
  std::optional<RoomComeback> back = racer->battle->resume(member);
  if (!back) return false;
  racer->links[member] = link;
  // The slots first: the battle that is taken up again shows them as they stand.
  GimmickComeback slots;
  static_cast<GimmickAction&>(slots) = slotsOf(*racer);
  m_send(link, frameText(GimmickComeback::kName, encode(slots).value_or("")));
  // And the race's set-up with the points as they stand: one started again counts from its save,
  // which may be older than the legs cleared while it was away.
  TeamRaceRoomCountdownFinish points = m_race_start;
  points.tmrc_clear_pt = pointsOf(*racer);
  m_send(link, frameText(TeamRaceRoomCountdownFinish::kName, encode(points).value_or("")));
  back->comeback_token = comeback_token;
  m_send(link, frameText(RoomComeback::kName, encode(*back).value_or("")));
  // One whose race ended while it was away hears the end now, as its room heard it.
  racer->battle->caughtUp(member);
  return true;
}

bool RaceBattle::serve() {
  if (m_is_over) return false;
  bool was_busy = false;
  for (const auto& racer : m_racers) {
    if (racer->is_out) continue;
    if (!racer->battle) {
      // The computer's room covers its legs on the clock.
      const auto legs =
          static_cast<int32_t>((Time::realNow() - m_started_at) / m_computer_leg_seconds);
      while (racer->legs < std::min(legs, m_start.battle_num)) legCleared(*racer, ++racer->legs);
      if (racer->legs >= m_start.battle_num) return finish(racer->roomid), true;
      continue;
    }
    was_busy = racer->battle->serve() || was_busy;
    if (!racer->battle->isOver()) continue;
    racer->is_out = true;
    if (racer->battle->endType() == BATTLE_END::USER_WIN) return finish(racer->roomid), true;
    record(*racer, false);
  }
  // Every player's room has fallen: the race is over without them.
  if (std::ranges::all_of(m_racers,
                          [](const auto& each) { return !each->battle || each->is_out; })) {
    finish(0);
    return true;
  }
  return was_busy;
}

std::optional<double> RaceBattle::nextDue() const {
  if (m_is_over) return std::nullopt;
  std::optional<double> due;
  const auto earliest = [&](double at) { due = std::min(due.value_or(at), at); };
  for (const auto& racer : m_racers) {
    if (racer->is_out) continue;
    if (!racer->battle) {
      earliest(m_started_at + m_computer_leg_seconds * (racer->legs + 1));
    } else if (const auto battle_due = racer->battle->nextDue()) {
      earliest(*battle_due);
    }
  }
  return due;
}

// The gimmicks, wrapped around the room's battle.

void RaceBattle::beforeTell(Racer& racer, std::string_view message) {
  if (message == ApiTurnPhase::kName) {
    previewGimmick(racer);
  } else if (message == ApiUserAttack::kName) {
    fixGimmick(racer);
  } else if (message == GameNextStart::kName) {
    legCleared(racer, ++racer.legs);
  }
}

void RaceBattle::previewGimmick(Racer& racer) {
  if (racer.turns++ % kReserveEvery != 0) return;
  const auto empty = std::ranges::find(racer.slots, kEmptySlot, &GimmickSlot::gimmick_type);
  if (empty == racer.slots.end()) return;
  const RaceGimmick& gimmick = kGimmicks[racer.gimmicks_reserved++ % std::size(kGimmicks)];
  *empty = {.gimmick_type = gimmick.type, .num = kCharges};
  racer.reserved = static_cast<size_t>(empty - racer.slots.begin());
  GimmickPreview preview;
  static_cast<GimmickAction&>(preview) = slotsOf(racer);
  tellRoom(racer, preview);
}

std::string_view RaceBattle::nameOf(int32_t gimmick_type) {
  const auto gimmick = std::ranges::find(kGimmicks, gimmick_type, &RaceGimmick::type);
  return gimmick == std::end(kGimmicks) ? "A gimmick" : gimmick->name;
}

// The gimmick reserved at this turn spends a charge on the rivals' road.
void RaceBattle::fixGimmick(Racer& racer) {
  if (!racer.reserved) return;
  const size_t index = *std::exchange(racer.reserved, std::nullopt);
  GimmickSlot& slot = racer.slots[index];
  --slot.num;
  GimmickFix fix;
  for (size_t i = 0; i < kGimmickMax; ++i) {
    fix.gimmick_type_list[i] = racer.slots[i].gimmick_type;
    fix.num_list[i] = racer.slots[i].num;
  }
  fix.msg_list[index] =
      fmt::format("{} is set on the rival team's road!", nameOf(slot.gimmick_type));
  tellRoom(racer, fix);
  racer.armed = index;
}

// As the next turn begins, the armed gimmick goes off with its last charge, and its slot is free.
std::optional<GimmickAction> RaceBattle::setOffGimmick(Racer& racer) {
  if (!racer.armed || m_is_over) return std::nullopt;
  GimmickSlot& slot = racer.slots[*std::exchange(racer.armed, std::nullopt)];
  const std::string_view name = nameOf(slot.gimmick_type);
  slot = {.gimmick_type = kEmptySlot};
  tellFloor({.type = kGimmickMessage,
             .msg = fmt::format("The rival team's {} went off on your road!", name)},
            racer.roomid);
  return slotsOf(racer);
}

int32_t RaceBattle::pointsOf(const Racer& racer) const {
  int32_t points = std::max(m_race_start.tmrc_clear_pt, 0);
  const auto legs =
      std::min<size_t>(static_cast<size_t>(racer.legs), m_race_start.enemy_partyid.size());
  for (size_t leg = 0; leg < legs; ++leg) {
    points = std::max(points - m_race_start.enemy_pt[leg], 0);
  }
  return points;
}

void RaceBattle::legCleared(const Racer& racer, int32_t legs) {
  const std::string of = fmt::format("leg {} of {}", legs, m_start.battle_num);
  for (const auto& each : m_racers) {
    const bool is_own = each->roomid == racer.roomid;
    tellRoom(*each, RaceMessage{.type = kLegMessage,
                                .msg = fmt::format("{} cleared {}.",
                                                   is_own ? "Your team" : "The rival team", of)});
  }
}

// The race ends for every room still in it: the winner's battle has told its own end, and the
// others leave theirs where they stand.
void RaceBattle::finish(int64_t winner) {
  m_is_over = true;
  m_ended_at = Time::realNow();
  m_winner = winner;
  for (const auto& racer : m_racers) {
    if (racer->roomid == winner) {
      record(*racer, true);
      continue;
    }
    if (racer->is_out) continue;
    racer->is_out = true;
    if (!racer->battle) continue;
    racer->battle->stop(BATTLE_END::ESCAPE);
    tellRoom(*racer, GameEndResult{.end_type = BATTLE_END::ESCAPE});
    record(*racer, false);
  }
}

void RaceBattle::record(const Racer& racer, bool is_win) {
  for (const RoomLineup::Seat& seat : racer.seats) {
    // One who gave up has lost already.
    if (seat.userid == 0 || racer.retired.contains(seat.userid)) continue;
    m_realm.store.transact([&] {
      Call call(m_realm, seat.userid);
      RaceStanding& standing = call.state<RaceStanding>();
      if (std::ranges::find(standing.finishes, m_floorid, &RaceFinish::floorid) !=
          standing.finishes.end()) {
        return;
      }
      standing.finishes.push_back({.floorid = m_floorid, .is_win = is_win});
    });
  }
}

GimmickAction RaceBattle::slotsOf(const Racer& racer) const {
  GimmickAction slots;
  for (size_t i = 0; i < kGimmickMax; ++i) {
    slots.gimmick_type_list[i] = racer.slots[i].gimmick_type;
    slots.num_list[i] = racer.slots[i].num;
  }
  return slots;
}

void RaceBattle::tellFloor(const RaceMessage& message, int64_t except) {
  for (const auto& racer : m_racers) {
    if (racer->roomid != except) tellRoom(*racer, message);
  }
}

template <room::Message M>
void RaceBattle::tellRoom(const Racer& racer, const M& message) {
  const std::optional<std::string> body = encode(message);
  if (!body) return logError("The race cannot write {}", M::kName);
  for (const auto& [member, link] : racer.links) m_send(link, frameText(M::kName, *body));
}

}  // namespace sandbox
