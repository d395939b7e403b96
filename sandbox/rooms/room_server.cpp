/*
 * Runs the rooms on top of RoomNet: serve takes the network's arrivals, turns lines into frames
 * and dispatches them to the arena, the races or the rooms kept here. A room goes from filling its
 * seats, through a countdown that the host starts, to a RoomBattle that receives the members'
 * frames. Members and rooms refer to each other by id and link, so one that has gone shows up as a
 * failed lookup. Passes come from the realm's room directory, and rooms not yet started are listed
 * there. Work that waits for a time is reported by nextDue and done by a later serve.
 */
#include "sandbox/rooms/room_server.h"

#include "engine/io/digest.h"
#include "sandbox/rooms/chat_limit.h"
#include "sandbox/server/call.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/rewards.h"
#include "sandbox/server/realm.h"

namespace sandbox {
namespace {

using room::Member;
using Link = RoomNet::Link;

constexpr size_t kSeats = 4;
constexpr int32_t kRefused = toInt(SV_ERR::BATTLESV_PROTO_ROOM_ENTER_FAILED);
constexpr int32_t kNoCountdown = 1;
constexpr int32_t kGameSpeed = 100;
constexpr size_t kTokenBytes = 16;
constexpr int32_t kComputerUserid = -1;

// Seat numbers count commander types from MERCENARY as 0. The type can come from a client's
// request, so create and enter check for none before they seat anyone.
std::optional<size_t> seatOf(DRAVEL_TYPE type) {
  if (type < DRAVEL_TYPE::MERCENARY || type > DRAVEL_TYPE::SINGER) return std::nullopt;
  return static_cast<size_t>(toInt(type) - toInt(DRAVEL_TYPE::MERCENARY));
}

Member memberTypeOf(size_t seat) { return static_cast<Member>(toInt(Member::USER1) + seat); }

// The seat's computer player, whom the arbiter plays. Its user id is negative: that is how a client
// tells a computer's seat, which it names by its commander.
room::RoomMemberInfo computerIn(size_t seat, int32_t lv) {
  // The figures grow with the level: lv 1 gives 8100 hp and 1830 atkp, lv 10 gives 9000 and 2100.
  const auto type = static_cast<DRAVEL_TYPE>(toInt(DRAVEL_TYPE::MERCENARY) + seat);
  return {.member_type = memberTypeOf(seat),
          .userid = kComputerUserid,
          .lv = lv,
          .dravel_type = toInt(type),
          .job_type = toInt(type),
          .hp_max = 8'000 + lv * 100,
          .atkp = 1'800 + lv * 30,
          .intp = 1'600 + lv * 25,
          .mndp = 1'500 + lv * 25,
          .is_cpu = 1};
}

}  // namespace

// One connected link. The userid stays 0 until a create, an enter or a comeback succeeds, and
// those requests are refused once it is set, so a link seats one player. The roomid returns to 0
// when the link leaves its room.
struct RoomServer::Member {
  Link link = 0;
  room::FrameReader reader;
  int32_t userid = 0;
  int64_t roomid = 0;
  ChatLimit chats;
};

// A room before and during its battle. The seats are indexed as seatOf counts, countdown_end is
// set only while a countdown runs, and battle is null until one has started.
struct RoomServer::Room {
  struct Seat {
    Link link = 0;  // 0: the computer's, or in a battle, away
    room::RoomMemberInfo member;
    std::string comeback_token;  // its player's, who alone is told it
  };

  room::RoomInfo info;
  std::string pass;
  std::string comment;
  int32_t owner_userid = 0;
  int32_t need_deck_rank = 0;
  int32_t need_hp = 0;
  int32_t need_fame = 0;
  std::array<Seat, kSeats> seats;
  std::optional<double> countdown_end;
  bool is_started = false;
  std::unique_ptr<RoomBattle> battle;

  bool isEmpty() const {
    return std::ranges::all_of(seats, [](const Seat& seat) { return seat.link == 0; });
  }
  // How long a battle that has ended waits for those who were away at its end.
  double keptUntil() const { return battle->endedAt() + RoomBattle::kEndKeptSeconds; }
};

RoomServer::RoomServer(Realm& realm, const Options& options, std::function<void()> wake)
    : m_realm(realm),
      m_finish_deadline(options.finish_deadline),
      m_net(options.port, std::move(wake), options.second_port),
      m_races(m_realm, m_net, m_finish_deadline, options.race_countdown_milliseconds) {
  // The listeners are bound by now, so these are the real ports even when an option asked for port
  // 0.
  realm.rooms.port = m_net.port();
  realm.arena.second_port = m_net.secondPort();
}

RoomServer::~RoomServer() = default;

// One pass over all pending work. Arrivals come first, so a countdown cancel that has already
// arrived beats the countdown's end.
bool RoomServer::serve() {
  bool was_busy = false;
  for (const RoomNet::Arrival& arrival : m_net.take()) {
    arrive(arrival);
    was_busy = true;
  }
  while (!m_delayed.empty() && m_delayed.begin()->first <= Time::realNow()) {
    // Taken out of the queue before it is handled. It goes to handle rather than receive, so it is
    // not matched against the faults a second time.
    const Delayed due = std::move(m_delayed.extract(m_delayed.begin()).mapped());
    if (m_members.contains(due.link)) handle(due.link, due.frame);
    was_busy = true;
  }
  finishCountdowns();
  serveBattles();
  // This result and the arena's are stored first, because || stops at the first true operand and
  // would skip the calls after it.
  const bool pushed = pushReserves();
  const bool arena_busy = m_arena.serve();
  return m_races.serve() || arena_busy || pushed || was_busy;
}

std::optional<double> RoomServer::nextDue() const {
  std::optional<double> due = m_races.nextDue();
  // The value_or makes the first time offered the minimum; with 12 and then 9 offered, due ends as
  // 9.
  const auto earliest = [&](double at) { due = std::min(due.value_or(at), at); };
  if (const auto arena_due = m_arena.nextDue()) earliest(*arena_due);
  if (!m_delayed.empty()) earliest(m_delayed.begin()->first);
  if (const auto expiry = m_realm.rooms.nextReserveExpiry()) earliest(*expiry);
  for (const auto& [roomid, room] : m_rooms) {
    if (room.countdown_end) earliest(*room.countdown_end);
    if (room.battle) {
      if (const auto battle_due = room.battle->nextDue()) earliest(*battle_due);
      // An ended battle with nobody present needs a wake for the moment when serveBattles may
      // erase it.
      if (room.battle->owesEnd() && room.isEmpty()) earliest(room.keptUntil());
    }
  }
  return due;
}

void RoomServer::inject(std::string name, RoomFault fault) {
  m_faults.emplace_back(std::move(name), fault);
}

void RoomServer::arrive(const RoomNet::Arrival& arrival) {
  using Kind = RoomNet::Arrival::Kind;
  if (arrival.kind == Kind::Opened) {
    m_members[arrival.link].link = arrival.link;
    if (arrival.is_second) m_arena.openedOnSecondHost(arrival.link);
    return;
  }
  const auto found = m_members.find(arrival.link);
  if (found == m_members.end()) return;
  Member& member = found->second;
  if (arrival.kind == Kind::Closed) {
    // The races, the arena and the room let go of the link before its record is erased, as leave
    // still works on that record.
    m_races.leave(arrival.link);
    m_arena.leave(arrival.link);
    leave(member);
    m_members.erase(found);
    return;
  }
  const room::Frame* frame = member.reader.take(arrival.line);
  if (!member.reader.error().empty()) return refuse(arrival.link, member.reader.error());
  // A copy, as what it asks for may end the member and its reader.
  if (frame) receive(arrival.link, room::Frame(*frame));
}

// Applies the first waiting fault that matches the frame's method and sender, and returns whether
// it took the place of normal handling. A fault works once. One with userid 0 matches any sender,
// and a link that has no user yet counts as sender 0.
bool RoomServer::injected(Link link, const room::Frame& frame) {
  const int32_t sender = m_members.at(link).userid;
  const auto found = std::ranges::find_if(m_faults, [&](const auto& fault) {
    return fault.first == frame.method_name &&
           (fault.second.userid == 0 || fault.second.userid == sender);
  });
  if (found == m_faults.end()) return false;
  const RoomFault fault = found->second;
  m_faults.erase(found);
  switch (fault.kind) {
    case RoomFault::Kind::Delay:
      m_delayed.emplace(Time::realNow() + fault.seconds, Delayed{link, frame});
      break;
    case RoomFault::Kind::Cut: m_net.close(link); break;
    case RoomFault::Kind::Silence: break;
    case RoomFault::Kind::Malformed: m_net.send(link, frame.method_name + "\n1,2\n}\n"); break;
    case RoomFault::Kind::Disconnect:
      send(link, room::Disconnect{});
      m_net.close(link);
      break;
    case RoomFault::Kind::Move:
      // The frame is handled here before the move, and the true returned below keeps receive from
      // handling it again.
      handle(link, frame);
      m_arena.moveToSecondHost(link);
      break;
  }
  return true;
}

void RoomServer::receive(Link link, const room::Frame& frame) {
  if (!injected(link, frame)) handle(link, frame);
}

// Reads the frame's body into its record, or ends the link that sent a malformed one.
#define ROOM_READ(Type, name)                                                      \
  Type name;                                                                       \
  if (const std::string error = room::decode(frame.csvdata, name); !error.empty()) \
  return refuse(link, error)

// Dispatches one frame. The arena and the races see it before the rooms, and a name not matched
// here goes on to fight, which passes it to the battle or, without one, ignores it. A record that
// cannot be decoded ends the link.
void RoomServer::handle(Link link, const room::Frame& frame) {
  Member& member = m_members.at(link);
  const std::string_view name = frame.method_name;
  if (name == room::Ping::kName) return send(link, room::Pong{});
  if (m_arena.handle(link, frame)) return;
  if (m_races.handle(link, frame)) return;
  if (name == room::RoomCreateRequest::kName) {
    ROOM_READ(room::RoomCreateRequest, request);
    return create(member, request);
  }
  if (name == room::RoomEnterRequest::kName) {
    ROOM_READ(room::RoomEnterRequest, request);
    return enter(member, request);
  }
  if (name == room::RoomCountdownStartRequest::kName) return startCountdown(member);
  if (name == room::RoomCountdownCancelRequest::kName) return cancelCountdown(member);
  if (name == room::Chat::kName) {
    ROOM_READ(room::Chat, message);
    return chat(member, message);
  }
  if (name == room::RoomLeaveRequest::kName) {
    leave(member);
    return m_net.close(link);
  }
  if (name == room::Comeback::kName) {
    ROOM_READ(room::Comeback, request);
    return comeback(member, request);
  }
  if (name == room::ReadyToComeback::kName) return resume(member);
  fight(member, frame);
}

#undef ROOM_READ

// The pass is redeemed before the other checks, so a valid one is used up even if the request is
// then refused. A pass with a roomid is for entering, not creating. The refusal is queued ahead of
// the close, and RoomNet writes what is queued before it ends the link.
void RoomServer::create(Member& member, const room::RoomCreateRequest& request) {
  const auto pass = m_realm.rooms.redeem(request.auth_token, request.signature, request.userid);
  const auto index = seatOf(request.dravel_type);
  if (member.userid != 0 || !pass || pass->roomid != 0 || pass->bossid != request.bossid ||
      pass->dravel_type != request.dravel_type || !index) {
    send(member.link, room::RoomCreateRequestResult{.res_code = kRefused,
                                                    .res_str = "This room could not be made."});
    return m_net.close(member.link);
  }
  member.userid = request.userid;
  const int64_t roomid = m_realm.newRoomId();
  Room& room = m_rooms[roomid];
  room.info = {.roomid = roomid,
               .bossid = request.bossid,
               .owner_member_type = memberTypeOf(*index),
               .room_type = request.room_type,
               .game_speed = kGameSpeed,
               .game_start_member_num = 1};
  room.pass = request.room_pass;
  room.comment = pass->comment;
  room.owner_userid = request.userid;
  room.need_deck_rank = toInt(request.need_deck_rank);
  room.need_hp = request.need_hp;
  room.need_fame = request.need_fame;
  // The seats start as level 1 computers, so the host is told of four filled seats from the
  // beginning.
  for (size_t i = 0; i < kSeats; ++i) room.seats[i].member = computerIn(i, 1);
  // The token goes into the answer's copy of the info. The room's own info must not hold it, since
  // enter sends that to other players.
  room::RoomCreateRequestResult answer{.room_info = room.info};
  answer.room_info.comeback_token = newToken();
  send(member.link, answer);
  seat(room, member,
       {.type = request.dravel_type,
        .comeback_token = answer.room_info.comeback_token,
        .deck_idx = pass->deck_idx});
}

// The order of the checks decides which error is told: a good pass with a wrong password gives
// PASSWORD even if the seat is taken too. It also guards found, which is read only once the room
// is known to exist. A player whose own old link still holds the seat is let in, and seat closes
// that link.
void RoomServer::enter(Member& member, const room::RoomEnterRequest& request) {
  const auto pass = m_realm.rooms.redeem(request.auth_token, request.signature, request.userid);
  const auto found = m_rooms.find(request.roomid);
  const auto index = seatOf(request.dravel_type);
  std::pair<SV_ERR, std::string_view> refusal{SV_ERR::NONE, ""};
  if (member.userid != 0 || !pass || pass->roomid != request.roomid) {
    refusal = {SV_ERR::BATTLESV_PROTO_ROOM_ENTER_FAILED, "This pass does not open the room."};
  } else if (pass->dravel_type != request.dravel_type) {
    // The game server let the player in for the seat of the deck's commander, and no other.
    refusal = {SV_ERR::BATTLESV_PROTO_ROOM_ENTER_FAILED, "This pass opens another seat."};
  } else if (found == m_rooms.end() || found->second.is_started) {
    refusal = {SV_ERR::BATTLESV_PROTO_ROOM_NOT_FOUND, "This room is closed."};
  } else if (found->second.pass != request.room_pass) {
    refusal = {SV_ERR::BATTLESV_PROTO_PASSWORD, "The password is wrong."};
  } else if (!index || (found->second.seats[*index].link != 0 &&
                        found->second.seats[*index].member.userid != request.userid)) {
    refusal = {SV_ERR::BATTLESV_PROTO_ROOM_FULL, "Another player holds that commander's seat."};
  }
  if (refusal.first != SV_ERR::NONE) {
    send(member.link, room::RoomEnterRequestResult{.res_code = toInt(refusal.first),
                                                   .res_str = std::string(refusal.second)});
    return m_net.close(member.link);
  }
  member.userid = request.userid;
  Room& room = found->second;
  room::RoomEnterRequestResult result{.room_info = room.info};
  result.room_info.comeback_token = newToken();
  send(member.link, result);
  seat(room, member,
       {.type = request.dravel_type,
        .comeback_token = result.room_info.comeback_token,
        .deck_idx = pass->deck_idx});
}

// Puts an admitted member in its seat. The caller has checked the commander type and sent its
// result already, so the client learns of the room before it hears of the seats.
void RoomServer::seat(Room& room, Member& member, const SeatClaim& claim) {
  const size_t index = *seatOf(claim.type);
  Room::Seat& place = room.seats[index];
  // The old link's Closed arrival is handled after place.link has changed. By then leave, which
  // looks for a seat by link, finds none and so does not empty the seat that the new link holds.
  if (place.link != 0 && place.link != member.link) m_net.close(place.link);
  place.link = member.link;
  place.comeback_token = claim.comeback_token;
  m_realm.store.transact([&] {
    Call call(m_realm, member.userid);
    const Ptr<proto::UserInfo>& user = call.user();
    // Starts from the computer's figures, which remain if the player has no such deck; otherwise
    // showSeatDeck replaces them.
    place.member = computerIn(index, user->lv);
    place.member.userid = member.userid;
    place.member.is_cpu = 0;
    place.member.name = user->name;
    place.member.leader_cardid = user->leader_cardid;
    showSeatDeck(call, place.member, claim.deck_idx);
  });
  member.roomid = room.info.roomid;
  // No release notice is queued, as the member record sent below tells the room that the seat is
  // filled.
  m_realm.rooms.cancelReserve(member.userid, false);
  for (const Room::Seat& each : room.seats) send(member.link, each.member);
  sendRoom(room, place.member, member.link);
  listRoom(room);
}

void RoomServer::startCountdown(Member& member) {
  Room* room = roomOf(member);
  if (!room) return;
  // Only the host starts it, once: a room whose battle has begun does not start another.
  if (room->owner_userid != member.userid || room->countdown_end || room->is_started) {
    return send(member.link, room::RoomCountDownStartRequest{.flag = kNoCountdown});
  }
  send(member.link, room::RoomCountDownStartRequest{.flag = 0});
  room->countdown_end = Time::realNow() + kCountdownSeconds;
  sendRoom(*room, room::RoomCountdownStart{.count = kCountdownSeconds});
}

void RoomServer::cancelCountdown(Member& member) {
  Room* room = roomOf(member);
  if (!room || room->owner_userid != member.userid || !room->countdown_end) return;
  room->countdown_end.reset();
  sendRoom(*room, room::RoomCountdownCancel{});
}

// A countdown is cleared before the battle starts, so it fires once. If the battle cannot start,
// is_started stays false and the host may count down again.
void RoomServer::finishCountdowns() {
  for (auto& [roomid, room] : m_rooms) {
    if (!room.countdown_end || *room.countdown_end > Time::realNow()) continue;
    room.countdown_end.reset();
    startBattle(room);
  }
}

void RoomServer::startBattle(Room& room) {
  RoomBattle::Options options{.roomid = room.info.roomid,
                              .bossid = room.info.bossid,
                              .host = room.info.owner_member_type,
                              .deadline_seconds = m_finish_deadline,
                              .seed = m_realm.random(1 << 30)};
  for (size_t i = 0; i < kSeats; ++i) {
    const Room::Seat& seat = room.seats[i];
    const bool is_player = seat.link != 0;
    // A computer's member record has userid -1, but the battle is given 0 for it, and no link.
    options.seats.push_back({.member = memberTypeOf(i),
                             .type = seat.member.dravelType(),
                             .userid = is_player ? seat.member.userid : 0});
    if (is_player) options.links.emplace(memberTypeOf(i), seat.link);
  }
  room.battle = RoomBattle::start(
      m_realm, std::move(options),
      [this](Link link, std::string frame) { m_net.send(link, std::move(frame)); });
  if (!room.battle) {
    return sendRoom(room, room::RoomCountdownFailed{.res_code = kRefused,
                                                    .res_str = "This boss cannot be fought now."});
  }
  room.is_started = true;
  // From here the search no longer lists the room, reserve fails for it, and takeReserveNotices
  // lets go of the holds on its seats.
  m_realm.rooms.rooms.erase(room.info.roomid);
  sendRoom(room, room.battle->startData());
}

// Finds the seat by link, so a link whose seat was taken over cannot act for it. A frame that the
// battle rejects ends the link.
void RoomServer::fight(Member& member, const room::Frame& frame) {
  Room* room = roomOf(member);
  if (!room || !room->battle) return;
  const auto seat = std::ranges::find(room->seats, member.link, &Room::Seat::link);
  if (seat == room->seats.end()) return;
  if (!room->battle->receive(seat->member.member_type, frame)) {
    refuse(member.link, fmt::format("{} is malformed", frame.method_name));
  }
}

// A player who dropped out of a battle comes back on a new link, with the token that only it was
// told. Anything else is refused, and the link ends.
void RoomServer::comeback(Member& member, const room::Comeback& request) {
  const auto found = m_rooms.find(request.roomid);
  Room* room = found == m_rooms.end() ? nullptr : &found->second;
  Room::Seat* seat = nullptr;
  // Only a link that has no user yet may come back. The seat must match the user and a token that
  // is not empty, and the battle must agree too.
  if (room && room->battle && member.userid == 0) {
    const auto mine = std::ranges::find_if(room->seats, [&](const Room::Seat& each) {
      return each.member.userid == request.userid && each.member.userid > 0 &&
             !each.comeback_token.empty() && each.comeback_token == request.comeback_token;
    });
    if (mine != room->seats.end() && room->battle->mayRejoin(mine->member.member_type)) {
      seat = &*mine;
    }
  }
  if (!seat) {
    send(member.link, room::ComebackResult{{.res_code = kRefused,
                                            .res_str = "This battle cannot be joined again."}});
    return m_net.close(member.link);
  }
  // A link that the player has given up on may still seem open here.
  if (seat->link != 0 && seat->link != member.link) {
    // The battle gives up the old link before rejoin hands it the new one.
    room->battle->drop(seat->member.member_type);
    m_net.close(seat->link);
  }
  member.userid = request.userid;
  member.roomid = request.roomid;
  seat->link = member.link;
  room->battle->rejoin(seat->member.member_type, member.link);
  // The seat's token is unchanged until ReadyToComeback reaches resume, so if this link ends
  // before that, the same token still matches the seat.
  send(member.link, room::ComebackResult{{.res_code = 0}});
}

// Caught up and ready, the player hears the battle as it stands, with a new token.
void RoomServer::resume(Member& member) {
  Room* room = roomOf(member);
  if (!room || !room->battle) return;
  const auto seat = std::ranges::find(room->seats, member.link, &Room::Seat::link);
  if (seat == room->seats.end()) return;
  std::optional<room::RoomComeback> back = room->battle->resume(seat->member.member_type);
  if (!back) return;
  // Each completed return replaces the token, so the one just used stops matching.
  seat->comeback_token = newToken();
  back->comeback_token = seat->comeback_token;
  send(member.link, *back);
  // Comes after the state was queued, so that anything the battle sends this player from now on
  // follows it.
  room->battle->caughtUp(seat->member.member_type);
  seat->member.is_cpu = 0;
  sendRoom(*room, seat->member, member.link);
}

// Serves each battle before testing whether it is over, so one that ends in this pass can be
// removed in the same pass. The iterator is advanced by hand because erase returns the next one.
// Rooms without a battle are left alone.
void RoomServer::serveBattles() {
  for (auto it = m_rooms.begin(); it != m_rooms.end();) {
    Room& room = it->second;
    if (room.battle) room.battle->serve();
    // A battle that is over ends with its room once its players have gone, and those who were
    // away at its end have come back to hear it, or have been waited for long enough.
    if (room.battle && room.battle->isOver() && room.isEmpty() &&
        (!room.battle->owesEnd() || Time::realNow() >= room.keptUntil())) {
      it = m_rooms.erase(it);
    } else {
      ++it;
    }
  }
}

std::string RoomServer::newToken() { return toHex(secureRandomBytes(kTokenBytes)); }

void RoomServer::chat(Member& member, const room::Chat& message) {
  Room* room = roomOf(member);
  if (!room) return;
  // A link whose seat has just been taken over by its player's new link speaks for no seat.
  const auto seat = std::ranges::find(room->seats, member.link, &Room::Seat::link);
  if (seat == room->seats.end() || !member.chats.pass(m_realm, member.userid, message.msg_id)) {
    return;
  }
  sendRoom(*room,
           room::MemberChat{.member_type = seat->member.member_type, .msg_id = message.msg_id},
           member.link);
}

// A leaving player has one of three effects. In a battle, the seat passes to the computer but
// keeps its token. Before one, the host's leaving deletes the room for everybody, while a guest's
// seat goes back to a computer and is listed as free. A second call for the same link finds no
// room and does nothing.
void RoomServer::leave(Member& member) {
  Room* room = roomOf(member);
  member.roomid = 0;
  if (!room) return;
  const auto seat = std::ranges::find(room->seats, member.link, &Room::Seat::link);
  if (seat == room->seats.end()) return;
  seat->link = 0;
  if (room->battle) {
    // Away from a battle, the seat is played here and kept for its player's comeback.
    room->battle->drop(seat->member.member_type);
    seat->member.is_cpu = 1;
    return sendRoom(*room, seat->member);
  }
  if (member.userid == room->owner_userid) {
    sendRoom(*room, room::RoomDelete{});
    // The host's link is already 0 in its seat, so this closes the guests. Their Closed arrivals
    // then find no room to leave.
    for (const Room::Seat& each : room->seats) {
      if (each.link != 0) m_net.close(each.link);
    }
    // Copied, as erasing the room destroys the info that holds it; room and seat must not be used
    // after that.
    const int64_t roomid = room->info.roomid;
    m_realm.rooms.rooms.erase(roomid);
    m_rooms.erase(roomid);
    return;
  }
  // The computer takes over the leaver's level: a guest of lv 10 leaves one with 9000 hp.
  seat->member = computerIn(static_cast<size_t>(seat - room->seats.begin()), seat->member.lv);
  sendRoom(*room, seat->member);
  listRoom(*room);
}

RoomServer::Room* RoomServer::roomOf(const Member& member) {
  const auto found = m_rooms.find(member.roomid);
  return found == m_rooms.end() ? nullptr : &found->second;
}

// Rebuilds the whole entry from the room, so it has to be called after a change to the seats. The
// early return keeps a started room from being put back in the search.
void RoomServer::listRoom(const Room& room) {
  if (room.is_started) return;
  RoomDirectory::Listing& listing = m_realm.rooms.rooms[room.info.roomid];
  listing = {.roomid = room.info.roomid,
             .bossid = room.info.bossid,
             .owner_userid = room.owner_userid,
             .pass = room.pass,
             .need_deck_rank = room.need_deck_rank,
             .need_hp = room.need_hp,
             .need_fame = room.need_fame,
             .comment = room.comment,
             .is_friends_only = room.info.room_type == TEAMBATTLE_ROOM_TYPE::FRIEND};
  // The lobby lists a computer's seat as a free one.
  for (size_t i = 0; i < kSeats; ++i) {
    // For a computer, max(-1, 0) gives the 0 that the directory reads as free.
    listing.seat_userids[i] = std::max(room.seats[i].member.userid, 0);
    if (listing.seat_userids[i] == room.owner_userid) listing.host = room.seats[i].member;
  }
}

// Tells a room's members of the seats that the lobby holds for players on their way in.
bool RoomServer::pushReserves() {
  // Taking the notices also ends expired holds. A notice for a room that is gone, or for a seat
  // that a player has since taken, is passed over but still counts in the result.
  const std::vector<RoomDirectory::ReserveNotice> notices = m_realm.rooms.takeReserveNotices();
  for (const RoomDirectory::ReserveNotice& notice : notices) {
    const auto found = m_rooms.find(notice.roomid);
    if (found == m_rooms.end() || found->second.seats.at(notice.seat).link != 0) continue;
    sendRoom(found->second, room::RoomMemberReserveInfo{.member_type = memberTypeOf(notice.seat),
                                                        .isReserve = notice.is_reserved ? 1 : 0});
  }
  return !notices.empty();
}

// When a text holds a separator the message is logged and not sent, and the link stays open.
template <room::Message M>
void RoomServer::send(Link link, const M& message) {
  const std::optional<std::string> body = room::encode(message);
  if (!body) return logError("The room server cannot write {}: a text holds a separator", M::kName);
  m_net.send(link, room::frameText(M::kName, *body));
}

template <room::Message M>
void RoomServer::sendRoom(const Room& room, const M& message, Link except) {
  for (const Room::Seat& seat : room.seats) {
    if (seat.link != 0 && seat.link != except) send(seat.link, message);
  }
}

// Only asks the network to close. The Closed arrival that follows makes the member leave its room
// and erases its record.
void RoomServer::refuse(Link link, std::string_view why) {
  logInfo("The room server drops a member: {}", why);
  m_net.close(link);
}

}  // namespace sandbox
