/*
 * Runs the race rooms from a member's entry to the end of its race. A frame on an unknown link is
 * tried as an entry or a comeback; one on a known link goes to its room, and during the race to
 * the floor's RaceBattle. Seating a player starts a floor's wait for a second room or its
 * countdown, and serve moves floors on as those times fall due. A link stands both in the member
 * map and in one seat, and joining, leaving and coming back must change the two together. Floors
 * and their rooms are removed together, once nobody is linked and no race is kept for a comeback.
 */
#include "sandbox/rooms/race_rooms.h"

#include "engine/io/digest.h"
#include "sandbox/server/call.h"
#include "sandbox/server/realm.h"

namespace sandbox {
namespace {

using room::Member;
using Link = RoomNet::Link;

constexpr size_t kSeats = RaceDirectory::kSeats;
constexpr int32_t kRaceGimmickId = 1;
constexpr int32_t kClearPoints = 150;
constexpr size_t kTokenBytes = 16;

// The battles of a race: an enemy party, its kind, and the points that beating it takes off.
struct RaceLeg {
  int32_t enemy_partyid = 0;
  int32_t enemy_type = 0;
  int32_t enemy_pt = 0;
};
// The points add up to kClearPoints, 30 + 50 + 70 = 150, so a room that clears every leg has taken
// off the whole count. A change to a leg's points has to keep that sum.
constexpr RaceLeg kRaceBattles[] = {
    {.enemy_partyid = 301, .enemy_type = 0, .enemy_pt = 30},
    {.enemy_partyid = 302, .enemy_type = 0, .enemy_pt = 50},
    {.enemy_partyid = 303, .enemy_type = 1, .enemy_pt = 70},
};

Member memberTypeOf(size_t seat) { return static_cast<Member>(toInt(Member::USER1) + seat); }

// A computer's seat has a negative user id, by which a client tells it and names it by its
// commander.
room::RoomMemberInfo computerIn(int64_t roomid, size_t seat, int32_t lv) {
  const auto type = static_cast<DRAVEL_TYPE>(toInt(DRAVEL_TYPE::MERCENARY) + seat);
  room::RoomMemberInfo member{.member_type = memberTypeOf(seat),
                              .userid = -1,
                              .lv = lv,
                              .dravel_type = toInt(type),
                              .job_type = toInt(type),
                              .hp_max = 8'000 + lv * 100,
                              .atkp = 1'800 + lv * 30,
                              .intp = 1'600 + lv * 25,
                              .mndp = 1'500 + lv * 25,
                              .is_cpu = 1};
  member.roomid = roomid;
  return member;
}

// Only the shared base part is copied; whatever the race form adds keeps its default.
room::TmRaceRoomMemberInfo raceForm(const room::RoomMemberInfo& member) {
  room::TmRaceRoomMemberInfo race;
  static_cast<room::RoomMemberInfo&>(race) = member;
  return race;
}

bool isCommander(DRAVEL_TYPE type) {
  return type >= DRAVEL_TYPE::MERCENARY && type <= DRAVEL_TYPE::SINGER;
}

}  // namespace

struct RaceRooms::Seat {
  Link link = 0;  // 0: the computer's, or in a race, away
  room::RoomMemberInfo member;
  std::string comeback_token;  // its player's, who alone is told it
};

struct RaceRooms::Room {
  int64_t roomid = 0;
  int64_t floorid = 0;
  Member owner_member_type = Member::USER1;
  int32_t owner_userid = 0;
  std::array<Seat, kSeats> seats;
};

// A floor passes through its stages in order: gather_due while it has one room, countdown_end once
// it has two, then is_started with a race. At most one of the two times is set, since the
// countdown clears the wait as it begins.
struct RaceRooms::Floor {
  int64_t floorid = 0;
  std::vector<int64_t> roomids;
  std::optional<double> gather_due;
  std::optional<double> countdown_end;
  bool is_started = false;
  std::unique_ptr<RaceBattle> race;

  // Until when a race that is over waits for those who were away at its end; none once it need
  // not, or while it runs.
  std::optional<double> keptUntil() const {
    if (!race || !race->isOver() || !race->owesEnd()) return std::nullopt;
    return race->endedAt() + RoomBattle::kEndKeptSeconds;
  }
};

RaceRooms::RaceRooms(Realm& realm, RoomNet& net, double deadline_seconds,
                     int32_t countdown_milliseconds)
    : m_realm(realm),
      m_net(net),
      m_deadline_seconds(deadline_seconds),
      m_countdown_milliseconds(countdown_milliseconds) {
  m_realm.races.passes.port = m_net.port();
}

// Defined here because Room and Floor are complete types only in this source, and destroying the
// maps needs them complete.
RaceRooms::~RaceRooms() = default;

bool RaceRooms::handle(Link link, const room::Frame& frame) {
  const auto found = m_members.find(link);
  if (found == m_members.end()) {
    // A false from either call leaves the frame unclaimed, so that the team rooms can take it.
    if (frame.method_name == room::Comeback::kName) return comeback(link, frame);
    return join(link, frame);
  }
  const std::string_view name = frame.method_name;
  if (name == room::Chat::kName) {
    room::Chat message;
    if (!room::decode(frame.csvdata, message).empty()) {
      logInfo("The race drops a member: {} is malformed", name);
      m_net.close(link);
      return true;
    }
    // The map's own entry is passed rather than a copy, because the chat limit lives in it and has
    // to carry over from one stamp to the next.
    chat(link, found->second, message);
    return true;
  }
  const Racer racer = found->second;
  if (name == room::RoomLeaveRequest::kName) {
    // The member leaves before its link is closed, so a later leave for the same link finds no
    // entry and does nothing.
    leave(link);
    m_net.close(link);
    return true;
  }
  if (name == room::RoomMatchingConditionResetRequest::kName) {
    resetCondition(racer);
    return true;
  }
  if (name == room::ReadyToComeback::kName) {
    resume(link, racer);
    return true;
  }
  const auto room = m_rooms.find(racer.roomid);
  if (room == m_rooms.end()) return true;
  Floor& floor = m_floors.at(room->second.floorid);
  const auto seat = std::ranges::find(room->second.seats, link, &Seat::link);
  // What a member tells as its room loads needs no answer; the race's battle takes the rest.
  if (!floor.race || seat == room->second.seats.end()) return true;
  if (!floor.race->receive(racer.roomid, seat->member.member_type, frame)) {
    logInfo("The race drops a member: {} is malformed", name);
    m_net.close(link);
  }
  return true;
}

// A racer who dropped out of the race's battle comes back on a new link, with the token that only
// it was told. A comeback that names no race room is the team rooms' to refuse.
bool RaceRooms::comeback(Link link, const room::Frame& frame) {
  room::Comeback request;
  if (!room::decode(frame.csvdata, request).empty()) return false;
  const auto found = m_rooms.find(request.roomid);
  if (found == m_rooms.end()) return false;
  Room& room = found->second;
  Floor& floor = m_floors.at(room.floorid);
  // Computer seats carry the user id -1, so the test for a positive id keeps a request from
  // matching one of them. A seat that was never given a token cannot be matched by an empty one
  // either.
  const auto seat = std::ranges::find_if(room.seats, [&](const Seat& each) {
    return each.member.userid == request.userid && request.userid > 0 &&
           !each.comeback_token.empty() && each.comeback_token == request.comeback_token;
  });
  // A race that is over waits for its absent racers only for a while.
  const auto kept = floor.keptUntil();
  const bool is_gone = floor.race && floor.race->isOver() && (!kept || Time::realNow() >= *kept);
  // The order of these tests matters: the seat is read by mayRejoin only after it is known to be
  // found, and the race only after it is known to exist.
  if (!floor.race || is_gone || seat == room.seats.end() ||
      !floor.race->mayRejoin(room.roomid, seat->member.member_type)) {
    send(link, room::ComebackResult{{.res_code = toInt(SV_ERR::BATTLESV_PROTO_ROOM_ENTER_FAILED),
                                     .res_str = "This race cannot be joined again."}});
    m_net.close(link);
    return true;
  }
  // A link that the player has given up on may still seem open here.
  if (seat->link != 0 && seat->link != link) {
    // The old link's entry goes first. Should leave be called for that link later, it finds
    // nothing and cannot clear the seat that the new link is about to take.
    m_members.erase(seat->link);
    floor.race->drop(room.roomid, seat->member.member_type);
    m_net.close(seat->link);
  }
  seat->link = link;
  m_members[link] = {.userid = request.userid, .roomid = room.roomid};
  // The seat is linked again, but its member stays marked as the computer's until ReadyToComeback
  // reaches resume. Only then does the floor hear that the player is back.
  floor.race->rejoin(room.roomid, seat->member.member_type, link);
  send(link, room::ComebackResult{{.res_code = 0}});
  return true;
}

// Caught up and ready, the racer hears the race as it stands, with a new token.
void RaceRooms::resume(Link link, const Racer& racer) {
  const auto found = m_rooms.find(racer.roomid);
  if (found == m_rooms.end()) return;
  Room& room = found->second;
  Floor& floor = m_floors.at(room.floorid);
  const auto seat = std::ranges::find(room.seats, link, &Seat::link);
  if (!floor.race || seat == room.seats.end()) return;
  const std::string token = toHex(secureRandomBytes(kTokenBytes));
  // The new token replaces the old one only if the race accepts the player. After a refusal the
  // seat keeps its earlier token, and after a success that earlier token no longer opens the seat.
  if (!floor.race->resume(room.roomid, seat->member.member_type, token)) return;
  seat->comeback_token = token;
  seat->member.is_cpu = 0;
  tellFloor(room.floorid, seat->member, link);
}

// A race member shows the pass of its entry; any other frame is the team rooms'.
bool RaceRooms::join(Link link, const room::Frame& frame) {
  const bool is_create = frame.method_name == room::RaceRoomCreateRequest::kName;
  if (!is_create && frame.method_name != room::RaceRoomEnterRequest::kName) return false;
  // Both kinds of entry are read into the create record; is_create then decides only which form of
  // result is sent back.
  room::RaceRoomCreateRequest request;
  if (!room::decode(frame.csvdata, request).empty()) return false;
  const auto pass =
      m_realm.races.passes.redeem(request.auth_token, request.signature, request.userid);
  if (!pass) return false;
  const RaceDirectory::Room* listed = m_realm.races.room(request.roomid);
  const RaceDirectory::Floor* floor = m_realm.races.floorOf(request.roomid);
  std::string_view refusal;
  if (pass->roomid != request.roomid || !isCommander(request.dravel_type)) {
    refusal = "This pass does not open the race room.";
  } else if (!listed || !floor || floor->is_started) {
    refusal = "This race has already started.";
  }
  // A refused entry must not reach roomFor, which would create the room and its floor here. The
  // floor pointer may also be null in that case, and is read only when there is no refusal.
  Room* room = refusal.empty() ? &roomFor(request.roomid, floor->floorid, request.userid) : nullptr;
  // A room that roomFor has just made has four free seats, so this refusal can only concern a room
  // that already had players.
  if (room && std::ranges::none_of(room->seats, [](const Seat& each) { return each.link == 0; })) {
    refusal = "This race room is full.";
  }
  if (!refusal.empty()) {
    const int32_t code = toInt(SV_ERR::BATTLESV_PROTO_ROOM_ENTER_FAILED);
    is_create
        ? send(link,
               room::RoomCreateRequestResult{.res_code = code, .res_str = std::string(refusal)})
        : send(link,
               room::RoomEnterRequestResult{.res_code = code, .res_str = std::string(refusal)});
    m_net.close(link);
    return true;
  }
  seat(*room, link, request.userid, request.dravel_type, is_create);
  return true;
}

RaceRooms::Room& RaceRooms::roomFor(int64_t roomid, int64_t floorid, int32_t owner) {
  // The room is set up only by the first call for its id, and later calls return it unchanged,
  // ignoring the owner they pass. This also keeps the id from being listed twice on the floor,
  // which would count one room as two and start the countdown too early.
  const auto [at, is_new] = m_rooms.try_emplace(roomid);
  Room& room = at->second;
  if (!is_new) return room;
  room.roomid = roomid;
  room.floorid = floorid;
  room.owner_userid = owner;
  for (size_t i = 0; i < kSeats; ++i) room.seats[i].member = computerIn(roomid, i, 1);
  Floor& floor = m_floors[floorid];
  floor.floorid = floorid;
  floor.roomids.push_back(roomid);
  return room;
}

// The commander's own seat when it is free, else the first free one.
void RaceRooms::seat(Room& room, Link link, int32_t userid, DRAVEL_TYPE type, bool is_create) {
  // join has checked that the type is a commander's, so the difference is not negative, and that a
  // seat is free, so the search below finds one. If a player asks for the third type while seats 0
  // and 2 are taken, it gets seat 1: its member type follows the seat, its dravel_type stays the
  // one it asked for.
  size_t index = static_cast<size_t>(toInt(type) - toInt(DRAVEL_TYPE::MERCENARY));
  if (room.seats[index].link != 0) {
    index = static_cast<size_t>(std::ranges::find(room.seats, Link{0}, &Seat::link) -
                                room.seats.begin());
  }
  Seat& place = room.seats[index];
  place.link = link;
  // The record is built anew from the user's stored data, so nothing remains of the computer's or
  // of an earlier player's. It starts with the computer's stats at the user's own level, and
  // showSeatDeck is given it last, when the type and leader card are in place.
  m_realm.store.transact([&] {
    Call call(m_realm, userid);
    const Ptr<proto::UserInfo>& user = call.user();
    place.member = computerIn(room.roomid, index, user->lv);
    place.member.userid = userid;
    place.member.dravel_type = toInt(type);
    place.member.job_type = toInt(type);
    place.member.is_cpu = 0;
    place.member.name = user->name;
    place.member.leader_cardid = user->leader_cardid;
    // The race fields the first deck of the commander's type, as the room's battle does.
    showSeatDeck(call, place.member, 0);
  });
  // The owner's seat is known only now, and must be set before the room info below is built from
  // it. An owner put in seat 2 has the member type two above USER1.
  if (room.owner_userid == userid) room.owner_member_type = place.member.member_type;
  m_members[link] = {.userid = userid, .roomid = room.roomid};
  place.comeback_token = toHex(secureRandomBytes(kTokenBytes));
  const room::RoomInfo info{.roomid = room.roomid,
                            .owner_member_type = room.owner_member_type,
                            .game_speed = kGameSpeed,
                            .comeback_token = place.comeback_token};
  is_create ? send(link, room::RoomCreateRequestResult{.room_info = info})
            : send(link, room::RoomEnterRequestResult{.room_info = info});
  Floor& floor = m_floors.at(room.floorid);
  // The newcomer hears every seat of the floor, its own and the computer's included: four records
  // with one room there, eight with two. It gets them after the result that opens the room, and is
  // then left out when the floor is told of it.
  for (const int64_t roomid : floor.roomids) {
    for (const Seat& each : m_rooms.at(roomid).seats) send(link, raceForm(each.member));
  }
  tellFloor(room.floorid, place.member, link);
  gather(floor);
}

void RaceRooms::gather(Floor& floor) {
  if (std::ssize(floor.roomids) >= RaceDirectory::kRoomsOnFloor) return startCountdown(floor);
  // The wait runs from the first player on the floor. Others who join the same room do not
  // lengthen it.
  if (!floor.gather_due) floor.gather_due = Time::realNow() + kGatherSeconds;
}

void RaceRooms::startCountdown(Floor& floor) {
  // gather comes here for each player seated on a full floor, so a count that is already running
  // is neither restarted nor announced again.
  if (floor.countdown_end || floor.is_started) return;
  floor.gather_due.reset();
  // The count is sent in milliseconds but kept here in seconds. Dividing by 1000.0 keeps the
  // fraction: 2,500 gives 2.5.
  floor.countdown_end = Time::realNow() + m_countdown_milliseconds / 1000.0;
  sendFloor(floor, room::RoomCountdownStart{.count = m_countdown_milliseconds});
}

bool RaceRooms::serve() {
  bool was_busy = false;
  const double now = Time::realNow();
  for (auto& [floorid, floor] : m_floors) {
    if (floor.gather_due && *floor.gather_due <= now) {
      floor.gather_due.reset();
      const int64_t roomid = m_realm.races.addComputerRoom(floorid);
      // The floor is already in the map, so roomFor adds to its room list without inserting a
      // floor during this loop. The list then has two rooms, and the countdown can start.
      Room& computers = roomFor(roomid, floorid, 0);
      for (const Seat& each : computers.seats) tellFloor(floorid, each.member);
      startCountdown(floor);
      was_busy = true;
    }
    if (floor.countdown_end && *floor.countdown_end <= now) {
      finishCountdown(floor);
      was_busy = true;
    }
    // The race is served on the left of the operator, so it gets its turn even when was_busy is
    // already true.
    if (floor.race) was_busy = floor.race->serve() || was_busy;
  }
  // A race that is over goes once nobody is left to hear its end.
  std::vector<int64_t> ended;
  // The ids are gathered first because endFloorWhenLeft may erase a floor, which must not happen
  // to the one this loop stands on.
  for (const auto& [floorid, floor] : m_floors) {
    if (floor.race && floor.race->isOver()) ended.push_back(floorid);
  }
  for (const int64_t floorid : ended) endFloorWhenLeft(floorid);
  return was_busy;
}

std::optional<double> RaceRooms::nextDue() const {
  std::optional<double> due;
  for (const auto& [floorid, floor] : m_floors) {
    const std::optional<double> race_due = floor.race ? floor.race->nextDue() : std::nullopt;
    for (const auto& when : {floor.gather_due, floor.countdown_end, race_due, floor.keptUntil()}) {
      // Keeps the earliest time that is set. With a wait due at 12.0 and a countdown due at 10.5
      // the answer is 10.5; with no time set on any floor it stays empty.
      if (when) due = std::min(due.value_or(*when), *when);
    }
  }
  return due;
}

void RaceRooms::finishCountdown(Floor& floor) {
  floor.countdown_end.reset();
  floor.is_started = true;
  if (RaceDirectory::Floor* listed = m_realm.races.floorOf(floor.roomids.front())) {
    // The directory has its own mark of the start. Once it is set, place offers no seat on this
    // floor and join refuses passes to its rooms.
    listed->is_started = true;
  }
  room::TeamRaceRoomCountdownFinish start;
  start.battle_num = static_cast<int32_t>(std::size(kRaceBattles));
  start.gimmickid = kRaceGimmickId;
  start.tmrc_clear_pt = kClearPoints;
  for (size_t i = 0; i < std::size(kRaceBattles); ++i) {
    start.enemy_partyid[i] = kRaceBattles[i].enemy_partyid;
    start.enemy_type[i] = kRaceBattles[i].enemy_type;
    start.enemy_pt[i] = kRaceBattles[i].enemy_pt;
  }
  // The start record goes out before the race is made, so members have the legs and points before
  // the race can send them anything.
  sendFloor(floor, start);
  startRace(floor, start);
}

// Each room races with the decks of the players in it, and the computer's in the empty seats.
void RaceRooms::startRace(Floor& floor, const room::TeamRaceRoomCountdownFinish& start) {
  std::vector<RaceBattle::Team> teams;
  for (const int64_t roomid : floor.roomids) {
    const Room& room = m_rooms.at(roomid);
    RaceBattle::Team& team = teams.emplace_back(RaceBattle::Team{.roomid = roomid});
    for (const Seat& seat : room.seats) {
      // The link decides who plays: a seat without one goes in with user id 0 and no entry in the
      // team's links. A room in which no seat is linked thus reaches the race with no links at
      // all, which marks it as the computer's.
      const bool is_player = seat.link != 0;
      team.seats.push_back({.member = seat.member.member_type,
                            .type = seat.member.dravelType(),
                            .userid = is_player ? seat.member.userid : 0});
      if (is_player) team.links.emplace(seat.member.member_type, seat.link);
      team.members.push_back(seat.member);
    }
  }
  // The callback holds this object, so the race must not outlive it; the floor owns the race, and
  // this object owns the floor.
  floor.race = std::make_unique<RaceBattle>(
      m_realm, floor.floorid, start, std::move(teams), m_deadline_seconds,
      [this](Link link, std::string frame) { m_net.send(link, std::move(frame)); });
}

void RaceRooms::resetCondition(const Racer& racer) {
  // With its pass cleared, the room is open to players who give no password. One who gives the old
  // password is no longer matched into it.
  if (RaceDirectory::Room* listed = m_realm.races.room(racer.roomid)) listed->pass.clear();
  const auto found = m_rooms.find(racer.roomid);
  if (found == m_rooms.end()) return;
  for (const Seat& each : found->second.seats) {
    if (each.link != 0) send(each.link, room::RoomMatchingConditionReset{});
  }
}

void RaceRooms::leave(Link link) {
  const auto found = m_members.find(link);
  if (found == m_members.end()) return;
  const int64_t roomid = found->second.roomid;
  m_members.erase(found);
  const auto at = m_rooms.find(roomid);
  if (at == m_rooms.end()) return;
  Room& room = at->second;
  const auto seat = std::ranges::find(room.seats, link, &Seat::link);
  if (seat == room.seats.end()) return;
  // The seat is freed before the floor is told, so nothing more is sent on the leaving link.
  seat->link = 0;
  Floor& floor = m_floors.at(room.floorid);
  if (floor.race && !floor.race->isOver()) {
    // Away from the race's battle, the seat is played here and kept for its player's comeback.
    floor.race->drop(roomid, seat->member.member_type);
    seat->member.is_cpu = 1;
    tellFloor(room.floorid, seat->member);
    return endFloorWhenLeft(room.floorid);
  }
  if (!floor.race) {
    // Before the race the place is truly given up: the directory can offer it again, and a
    // computer record at the leaver's level takes the seat. During a race neither happens, because
    // the user id in the seat is needed to recognise the player on a comeback.
    m_realm.races.leave(roomid);
    seat->member =
        computerIn(roomid, static_cast<size_t>(seat - room.seats.begin()), seat->member.lv);
    tellFloor(room.floorid, seat->member);
  }
  // This may erase the room and the floor, so the references above must not be used after it.
  endFloorWhenLeft(room.floorid);
}

// A floor that nobody is on any more goes, unless its race may still be come back to: while it
// runs, or, once it is over, for a while for one who was away at its end.
void RaceRooms::endFloorWhenLeft(int64_t floorid) {
  const Floor& floor = m_floors.at(floorid);
  const bool is_anyone_left = std::ranges::any_of(floor.roomids, [this](int64_t each) {
    return std::ranges::any_of(m_rooms.at(each).seats, [](const Seat& s) { return s.link != 0; });
  });
  if (is_anyone_left || (floor.race && !floor.race->isOver())) return;
  if (const auto kept = floor.keptUntil(); kept && Time::realNow() < *kept) return;
  for (const int64_t each : floor.roomids) {
    // Dropping the last room with players also clears the floor's computer room from the
    // directory. The later drop of that room then finds nothing and does no harm.
    m_realm.races.drop(each);
    m_rooms.erase(each);
  }
  m_floors.erase(floorid);
}

// A stamp goes to the whole floor with its race room, whose members alone show it.
void RaceRooms::chat(Link link, Racer& racer, const room::Chat& message) {
  const auto room = m_rooms.find(racer.roomid);
  if (room == m_rooms.end()) return;
  const auto seat = std::ranges::find(room->second.seats, link, &Seat::link);
  // The limit is asked only once the seat is found, so a stamp from an unseated link does not
  // reach it.
  if (seat == room->second.seats.end() ||
      !racer.chats.pass(m_realm, racer.userid, message.msg_id)) {
    return;
  }
  room::TmRaceMemberChat said;
  said.roomid = racer.roomid;
  said.member_type = seat->member.member_type;
  said.msg_id = message.msg_id;
  sendFloor(m_floors.at(room->second.floorid), said, link);
}

void RaceRooms::tellFloor(int64_t floorid, const room::RoomMemberInfo& member, Link except) {
  sendFloor(m_floors.at(floorid), raceForm(member), except);
}

template <room::Message M>
void RaceRooms::send(Link link, const M& message) {
  const std::optional<std::string> body = room::encode(message);
  // A message that cannot be encoded is logged and not sent; the link stays open and the caller is
  // not told.
  if (!body) return logError("The race rooms cannot write {}: a text holds a separator", M::kName);
  m_net.send(link, room::frameText(M::kName, *body));
}

template <room::Message M>
void RaceRooms::sendFloor(const Floor& floor, const M& message, Link except) {
  for (const int64_t roomid : floor.roomids) {
    for (const Seat& seat : m_rooms.at(roomid).seats) {
      // Free seats have link 0 and are skipped, so the default exception of 0 leaves out no
      // player.
      if (seat.link != 0 && seat.link != except) send(seat.link, message);
    }
  }
}

}  // namespace sandbox
