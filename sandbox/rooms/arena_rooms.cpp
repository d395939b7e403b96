/*
 * Runs the arena's live matches as a state machine for each room. Frames come in through handle,
 * which either seats a new link or passes the frame to fight; there an answer that fits the
 * current step shrinks the room's waiting set. When the set is empty, or when serve finds the
 * deadline past, advance does the next step's work and open starts the next wait. The sides share
 * one battle, told from the host's view, and m_members leads from a link to its room. A room is
 * erased only in serve and leave, so the steps may keep a reference to it.
 */
#include "sandbox/rooms/arena_rooms.h"

#include "engine/io/digest.h"
#include "rules/commands/result_commands.h"
#include "sandbox/server/call.h"
#include "sandbox/server/handlers/arena.h"
#include "sandbox/server/handlers/battle_calls.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/realm.h"

namespace sandbox {
namespace {

using room::Member;
using Link = RoomNet::Link;

// These index Room::sides, and the code relies on their being 0 and 1: the other side is 1 - side.
constexpr size_t kHost = 0;
constexpr size_t kGuest = 1;
constexpr int32_t kRefused = toInt(SV_ERR::BATTLESV_PROTO_ROOM_ENTER_FAILED);
constexpr size_t kTokenBytes = 16;
constexpr int32_t kSeedRange = 1'000'000;
constexpr std::array kCommanderTypes{DRAVEL_TYPE::MERCENARY, DRAVEL_TYPE::GOLDWARDEN,
                                     DRAVEL_TYPE::THIEF, DRAVEL_TYPE::SINGER};

// The side's member of a commander type, in the host's view: the host's are the users.
Member memberOf(size_t side, DRAVEL_TYPE type) {
  // Counts on the commander types being numbered without gaps, in the order of the members.
  // MERCENARY has offset 0 and gives USER1 for the host and ENEMY1 for the guest; SINGER, three
  // further on, gives the fourth member of the side.
  const int32_t first = side == kHost ? toInt(Member::USER1) : toInt(Member::ENEMY1);
  return static_cast<Member>(first + toInt(type) - toInt(DRAVEL_TYPE::MERCENARY));
}

// Splits at USER4 and checks no range: a value that is no commander gets a side too, so a caller
// that needs a commander has to test for one itself.
size_t sideOf(Member member) { return member <= Member::USER4 ? kHost : kGuest; }

bool isCommander(DRAVEL_TYPE type) {
  return type >= DRAVEL_TYPE::MERCENARY && type <= DRAVEL_TYPE::SINGER;
}

// Turns a number from a player's message into an enum. A number that is no member of E becomes E{}
// and so never reaches the battle as an unknown value.
template <class E>
E checked(int32_t value) {
  return room::wire::isMember<E>(value) ? static_cast<E>(value) : E{};
}

// Battle commands travel as text with one command to a line, so each encoded command ends in a
// newline and strings of them can simply be joined.
std::string endCommand(battle::BATTLE_END end) {
  return battle::cmd::encode(battle::cmd::END{.end = end}) + "\n";
}

}  // namespace

// One seat of a room. A userid of 0 without is_computer means that nobody has sat down yet; with
// is_computer it is the computer's seat. A player who drops out of the battle keeps the userid and
// token and loses only the link, which is what makes a comeback possible.
struct ArenaRooms::Side {
  Link link = 0;  // 0: the computer's, or a player who is away
  int32_t userid = 0;
  bool is_computer = false;
  bool is_retired = false;
  bool is_catching_up = false;  // back on a new link, and not yet ready
  int32_t told_limit = 0;       // the input time that the player was told last
  std::string comeback_token;
  std::array<room::PvPRoomMemberInfo, 4> members{};
};

// One match from the search for an opponent to its end. In a step that waits for answers,
// `waiting` is never left empty: whoever takes the last side out of it advances the room. `due` is
// empty while the room is matching, loading or over.
struct ArenaRooms::Room {
  room::PvPRoomInfo info;
  int32_t fieldid = 0;
  PVP_BATTLE_TYPE type = PVP_BATTLE_TYPE::FREE;
  std::string pass;
  std::array<Side, 2> sides;
  Step step = Step::Matching;
  double created = 0;
  double next_progress = 0;
  std::optional<double> due;  // the step's deadline, or the countdown's end
  std::set<size_t> waiting;   // the sides whose answer the step waits for
  std::set<Member> played;    // this turn's
  std::set<Member> out;       // the commanders whose fall the players have heard
  rules::Arbiter battle{BATTLE5_MODE::PVP_ONLINE};
  int32_t seed = 0;  // the match's chance, the same for both sides' commanders
  int32_t turn = 0;
  bool is_second_host = false;
  // The computer's seat has userid 0, so it needs the second test to count as taken.
  bool is_gathered() const { return sides[kGuest].userid != 0 || sides[kGuest].is_computer; }
};

ArenaRooms::ArenaRooms(Realm& realm, RoomNet& net) : m_realm(realm), m_net(net) {
  // The passes must name the port that the net really listens on, so it is copied before any pass
  // for these rooms can be redeemed here.
  m_realm.arena.passes.port = m_net.port();
}

// Deleting the rooms through their owning pointers needs the complete Room, which is defined only
// in this file.
ArenaRooms::~ArenaRooms() = default;

// Goes from link to roomid to room. A link that never joined and one whose room has gone both give
// null, and handle then treats the sender as a newcomer.
ArenaRooms::Room* ArenaRooms::roomOf(Link link) {
  const auto member = m_members.find(link);
  if (member == m_members.end()) return nullptr;
  const auto found = m_rooms.find(member->second);
  return found == m_rooms.end() ? nullptr : found->second.get();
}

// Returns whether the frame was the arena's. False leaves the link and the frame to the caller, as
// when a newcomer's message cannot be decoded or its pass is not one of the arena's.
bool ArenaRooms::handle(Link link, const room::Frame& frame) {
  Room* room = roomOf(link);
  if (!room) return join(link, frame);
  const auto side = std::ranges::find(room->sides, link, &Side::link);
  if (side == room->sides.end()) return true;
  fight(*room, static_cast<size_t>(side - room->sides.begin()), frame);
  return true;
}

// An arena player shows the pass of its entry; any other frame is another room's.
bool ArenaRooms::join(Link link, const room::Frame& frame) {
  if (frame.method_name == room::PvPRoomCreateRequest::kName) {
    room::PvPRoomCreateRequest request;
    if (!room::decode(frame.csvdata, request).empty()) return false;
    if (!m_realm.arena.passes.redeem(request.auth_token, request.signature, request.userid)) {
      return false;
    }
    create(link, request);
    return true;
  }
  if (frame.method_name == room::Comeback::kName) {
    room::Comeback request;
    if (!room::decode(frame.csvdata, request).empty()) return false;
    return comeback(link, request);
  }
  if (frame.method_name == room::PvPRoomEnterRequest::kName) {
    room::PvPRoomEnterRequest request;
    if (!room::decode(frame.csvdata, request).empty()) return false;
    // The pass opens the room that it was issued for, and no other.
    const auto pass =
        m_realm.arena.passes.redeem(request.auth_token, request.signature, request.userid);
    if (!pass || pass->roomid != request.roomid) return false;
    enter(link, request);
    return true;
  }
  return false;
}

void ArenaRooms::create(Link link, const room::PvPRoomCreateRequest& request) {
  const auto entry = m_realm.arena.entries.find(request.userid);
  // The match type comes from the entry, so a player without one cannot make a room. The commander
  // type is tested because memberOf would turn any other value into a member outside the host's
  // four.
  if (entry == m_realm.arena.entries.end() || !isCommander(request.dravel_type)) {
    send(link, room::PvPRoomCreateRequestResult{.res_code = kRefused,
                                                .res_str = "This match could not be made."});
    return m_net.close(link);
  }
  const int64_t roomid = m_realm.newRoomId();
  auto made = std::make_unique<Room>();
  // The reference stays good after the move below, since the map takes over the pointer and the
  // Room itself does not move.
  Room& room = *made;
  m_rooms[roomid] = std::move(made);
  room.info = {.roomid = roomid,
               .owner_member_type = memberOf(kHost, request.dravel_type),
               .game_speed = kGameSpeed};
  room.fieldid = request.fieldid;
  room.type = entry->second.type;
  room.pass = request.room_pass;
  room.seed = m_realm.random(kSeedRange);
  // With next_progress at the present time, the next serve reports progress at once, and later
  // reports follow every kProgressSeconds.
  room.created = room.next_progress = Time::realNow();
  room.sides[kHost].link = link;
  room.sides[kHost].comeback_token = toHex(secureRandomBytes(kTokenBytes));
  room.is_second_host = m_second_links.contains(link);
  m_members[link] = roomid;
  room::PvPRoomCreateRequestResult answer{
      .room_info = {.roomid = roomid,
                    .owner_member_type = room.info.owner_member_type,
                    .game_speed = kGameSpeed,
                    .comeback_token = room.sides[kHost].comeback_token}};
  send(link, answer);
  seatSide(room, kHost, request.userid, request.pvp_rank);
  // A room on the second listener is not listed for ArenaDirectory::place. It is found by
  // moveToSecondHost instead, which sends a waiting host over to it.
  if (!room.is_second_host) {
    m_realm.arena.wait(
        {.roomid = roomid, .host_userid = request.userid, .pass = request.room_pass});
  }
  sendMembers(room, link);
}

// A player who dropped out of the match comes back on a new link, with the token that only it was
// told. A comeback that is not an arena player's is another room's.
bool ArenaRooms::comeback(Link link, const room::Comeback& request) {
  const auto found = m_rooms.find(request.roomid);
  if (found == m_rooms.end()) return false;
  Room& room = *found->second;
  // The test for an empty token matters for a seat that has not been given one: without it, a
  // request with an empty token would match. The test for userid 0 keeps the computer's seat and
  // an empty seat out of reach.
  const auto side = std::ranges::find_if(room.sides, [&](const Side& each) {
    return each.userid == request.userid && each.userid != 0 && !each.comeback_token.empty() &&
           each.comeback_token == request.comeback_token;
  });
  if (side == room.sides.end() || side->is_retired || room.step == Step::Over) {
    send(link, room::ComebackResult{
                   {.res_code = kRefused, .res_str = "This match cannot be joined again."}});
    m_net.close(link);
    return true;
  }
  // The old link may still be open when the player returns. It is taken out of m_members first, so
  // that its later leave finds no room and does not clear the seat that the new link now holds.
  if (side->link != 0 && side->link != link) {
    m_members.erase(side->link);
    m_net.close(side->link);
  }
  side->link = link;
  // From here until the player says that it is ready, sendRoom passes it by and open does not wait
  // for it. The resume call ends this state.
  side->is_catching_up = true;
  m_members[link] = room.info.roomid;
  send(link, room::ComebackResult{{.res_code = 0}});
  return true;
}

// Caught up and ready, the player hears the match as it stands, with a new token, and takes it up
// where it stands: an input that is still open opens again for it, with the time that is left of
// it; any other step goes on without the answer that it can no longer give.
void ArenaRooms::resume(Room& room, size_t side) {
  Side& seat = room.sides[side];
  // Only the first ready message after a comeback counts. A repeated one would otherwise replace
  // the token and send the whole state again.
  if (!std::exchange(seat.is_catching_up, false)) return;
  seat.comeback_token = toHex(secureRandomBytes(kTokenBytes));
  std::string state = battle::cmd::encode(battle::cmd::RESUME_TURN{.turn = room.turn}) + "\n";
  for (const Member member : room.out) {
    state += battle::cmd::encode(battle::cmd::RESUME_GAME_OVER{.member = member}) + "\n";
  }
  send(seat.link,
       room::PvPRoomComeback{.comeback_token = seat.comeback_token,
                             .result_cmd = room::Lines(state + room.battle.continueData())});
  if (!room.waiting.contains(side)) return;
  // The deadline of an input is its opening time plus kLimitSeconds plus the slack, so taking the
  // slack off leaves the player's own time. Ten seconds into an input, `left` is kLimitSeconds -
  // 10. With less than one second left the input is not opened again, and the side counts as
  // having answered.
  const double left = room.due ? *room.due - kAnswerSlackSeconds - Time::realNow() : 0;
  if (room.step == Step::Input && left >= 1) {
    seat.told_limit = static_cast<int32_t>(left);
    send(seat.link, room::LimitTime{.time = seat.told_limit});
    send(seat.link, room::ApiUserPhase{});
    return;
  }
  answered(room, side);
}

void ArenaRooms::enter(Link link, const room::PvPRoomEnterRequest& request) {
  const auto found = m_rooms.find(request.roomid);
  Room* room = found == m_rooms.end() ? nullptr : found->second.get();
  std::string_view refusal;
  // A room that has gone and one that is already full get the same refusal. The password is
  // compared only while the guest's seat is free.
  if (!room || room->is_gathered()) {
    refusal = "The room has closed.";
  } else if (room->pass != request.room_pass) {
    refusal = "The password is wrong.";
  }
  if (!refusal.empty()) {
    send(link,
         room::PvPRoomEnterRequestResult{{.res_code = toInt(SV_ERR::BATTLESV_PROTO_ROOM_NOT_FOUND),
                                          .res_str = std::string(refusal)}});
    return m_net.close(link);
  }
  // From now on no other player may be directed here, so the room leaves the waiting list before
  // the guest is seated.
  m_realm.arena.stopWaiting(room->info.roomid);
  room->sides[kGuest].link = link;
  room->sides[kGuest].comeback_token = toHex(secureRandomBytes(kTokenBytes));
  m_members[link] = room->info.roomid;
  room::PvPRoomEnterRequestResult answer;
  answer.room_info = {.roomid = room->info.roomid,
                      .owner_member_type = room->info.owner_member_type,
                      .game_speed = kGameSpeed,
                      .comeback_token = room->sides[kGuest].comeback_token};
  send(link, answer);
  seatSide(*room, kGuest, request.userid, request.rank);
  // The host heard only its own four members when it made the room. Now that both seats are
  // filled, each player is sent all eight.
  sendMembers(*room, room->sides[kHost].link);
  sendMembers(*room, link);
  room->step = Step::Loading;
  // Loading gets no deadline. It goes on when both sides have answered, or the room ends when one
  // of them leaves.
  room->waiting = {kHost, kGuest};
}

// Each commander of the side from the deck that its entry chose for that type, or its active one.
void ArenaRooms::seatSide(Room& room, size_t side, int32_t userid, int32_t pvp_rank) {
  Side& seat = room.sides[side];
  seat.userid = userid;
  // An account without an entry gets an empty one here, with deck index 0 for every commander
  // type.
  const ArenaDirectory::Entry entry = m_realm.arena.entries[userid];
  m_realm.store.transact([&] {
    Call call(m_realm, userid);
    const Ptr<proto::UserInfo>& user = call.user();
    const Collection& owned = call.state<Collection>();
    for (size_t i = 0; i < kCommanderTypes.size(); ++i) {
      const DRAVEL_TYPE type = kCommanderTypes[i];
      Ptr<proto::DeckInfo> deck = owned.deck(type, entry.deck_idx[i]);
      // The chosen deck may be missing or hold no cards. After the fallback `deck` can still be
      // null, so the cards are laid out only behind a test, while the commander is set in either
      // case.
      if (!deck || deck->card_uniqid.empty()) deck = owned.activeDeck(type);
      const Member member = memberOf(side, type);
      // Both sides' commanders are made with the same room.seed, which create draws once for each
      // match.
      const battle::UserSetData commander = commanderOfDeck(owned, deck, userid, room.seed);
      room.battle.setUser(member, commander);
      if (deck) setDeckCards(m_realm, room.battle, member, owned, *deck);
      seat.members[i] = {};
      room::PvPRoomMemberInfo& shown = seat.members[i];
      shown.member_type = member;
      shown.userid = userid;
      shown.lv = user->lv;
      shown.dravel_type = toInt(type);
      shown.job_type = toInt(type);
      shown.hp_max = commander.user.hp_max;
      shown.atkp = commander.user.atkp;
      shown.intp = commander.user.intp;
      shown.mndp = commander.user.mndp;
      shown.name = user->name;
      shown.leader_cardid = user->leader_cardid;
      shown.init_dravel_type = type;
      shown.pvp_rank = pvp_rank;
    }
  });
}

// Sends a host that still waits on the first listener to a room on the second one with the same
// password and another player as its host. True means that the player has been sent away and the
// caller must erase this room; false means that nothing has changed.
bool ArenaRooms::moveToSecondHost(Room& room) {
  const Side& waiting = room.sides[kHost];
  if (room.is_second_host || m_realm.arena.second_port == 0 || waiting.link == 0) return false;
  const auto there = std::ranges::find_if(m_rooms, [&](const auto& entry) {
    const Room& other = *entry.second;
    return other.is_second_host && other.step == Step::Matching && other.pass == room.pass &&
           other.sides[kHost].link != 0 && other.sides[kHost].userid != waiting.userid;
  });
  if (there == m_rooms.end()) return false;
  const Room& other = *there->second;
  const proto::BattleSvInfo pass =
      m_realm.arena.passes.issue({.userid = waiting.userid, .roomid = other.info.roomid});
  send(waiting.link, room::PvPsvChange{.host = pass.host,
                                       .port = static_cast<uint16_t>(m_realm.arena.second_port),
                                       .roomid = other.info.roomid,
                                       .fieldid = other.fieldid,
                                       .auth_token = pass.auth_token,
                                       .signature = pass.signature});
  // The room that it leaves ends quietly: the player is on its way to the other.
  m_members.erase(waiting.link);
  m_realm.arena.stopWaiting(room.info.roomid);
  return true;
}

// Sends a player in mid-battle to the second listener, with a pass for the same room. Nothing in
// the room changes here: the seat keeps its link until that link leaves or a comeback replaces it.
void ArenaRooms::moveToSecondHost(Link link) {
  Room* room = roomOf(link);
  if (!room || m_realm.arena.second_port == 0) return;
  // Before the battle, leave deletes the room as soon as one player drops its link, so a move in
  // those steps would end the match. After the end there is nothing to move for.
  if (room->step == Step::Matching || room->step == Step::Loading ||
      room->step == Step::Countdown || room->step == Step::Over) {
    return;
  }
  const auto side = std::ranges::find(room->sides, link, &Side::link);
  if (side == room->sides.end()) return;
  const proto::BattleSvInfo pass =
      m_realm.arena.passes.issue({.userid = side->userid, .roomid = room->info.roomid});
  send(link, room::PvPsvChange{.host = pass.host,
                               .port = static_cast<uint16_t>(m_realm.arena.second_port),
                               .roomid = room->info.roomid,
                               .fieldid = room->fieldid,
                               .auth_token = pass.auth_token,
                               .signature = pass.signature});
}

// The server's own player, whose decks the computer plays.
void ArenaRooms::seatComputer(Room& room) {
  Side& seat = room.sides[kGuest];
  seat.is_computer = true;
  m_realm.store.transact([&] {
    Call call(m_realm, room.sides[kHost].userid);
    const std::vector<ArenaOpponent> opponents = arenaOpponents(call);
    if (opponents.empty()) return;
    const ArenaOpponent& opponent = opponents.front();
    // The seat keeps userid 0 although the decks belong to an opponent with an id of its own. That
    // is why open does not wait for this side, no comeback can claim it, and
    // ArenaDirectory::record stores no result for it.
    seat.userid = 0;
    for (size_t i = 0; i < kCommanderTypes.size(); ++i) {
      const DRAVEL_TYPE type = kCommanderTypes[i];
      const Member member = memberOf(kGuest, type);
      const Ptr<proto::DeckInfo> deck = opponent.owned.activeDeck(type);
      const battle::UserSetData commander =
          commanderOfDeck(opponent.owned, deck, opponent.info.userid, room.seed);
      room.battle.setUser(member, commander);
      if (deck) setDeckCards(m_realm, room.battle, member, opponent.owned, *deck);
      room::PvPRoomMemberInfo& shown = seat.members[i];
      shown = {};
      shown.member_type = member;
      shown.lv = 1;
      shown.dravel_type = toInt(type);
      shown.job_type = toInt(type);
      shown.hp_max = commander.user.hp_max;
      shown.atkp = commander.user.atkp;
      shown.intp = commander.user.intp;
      shown.mndp = commander.user.mndp;
      shown.is_cpu = 1;
      shown.name = opponent.info.name;
      shown.init_dravel_type = type;
      shown.pvp_rank = 1;
    }
  });
}

void ArenaRooms::sendMembers(Room& room, Link link) {
  if (link == 0) return;
  for (const Side& side : room.sides) {
    // While the host waits alone, the guest's seat is skipped and the host hears of four members
    // instead of eight.
    if (side.userid == 0 && !side.is_computer) continue;
    for (const room::PvPRoomMemberInfo& member : side.members) send(link, member);
  }
}

// The players' messages.

void ArenaRooms::fight(Room& room, size_t side, const room::Frame& frame) {
  const std::string_view name = frame.method_name;
  const auto is = [&](std::string_view kind) { return name == kind; };
  if (is(room::RoomLoadingFinish::kName) || is(room::LoadingFinish::kName) ||
      is(room::GameStartFinish::kName) || is(room::TurnPhaseFinish::kName) ||
      is(room::UserAttackFinish::kName)) {
    // A finish message counts only in the step that it closes. A TurnPhaseFinish that arrives
    // after the deadline has already opened the input is dropped; otherwise it would close the
    // input at once.
    const bool fits = (room.step == Step::Loading && is(room::RoomLoadingFinish::kName)) ||
                      (room.step == Step::BattleLoading && is(room::LoadingFinish::kName)) ||
                      (room.step == Step::Start && is(room::GameStartFinish::kName)) ||
                      (room.step == Step::Turn && is(room::TurnPhaseFinish::kName)) ||
                      (room.step == Step::Attack && is(room::UserAttackFinish::kName));
    if (fits) answered(room, side);
    return;
  }
  if (is(room::Retire::kName)) return retire(room, side);
  // This has to stand before the test for catching up, since it is the message that ends that
  // state.
  if (is(room::ReadyToComeback::kName)) return resume(room, side);
  // A player who is catching up answers nothing of the match yet.
  if (room.sides[side].is_catching_up) return;
  if (room.step != Step::Input) return;
  // A play and a play on time-up carry the same fields and are handled alike. A body that cannot
  // be decoded costs the player its link, while a play for the other side's commander is only
  // ignored.
  if (is(room::PvPCardPlay::kName) || is(room::PvPCardPlayTimeup::kName)) {
    room::PvPCardPlay play;
    if (!room::decode(frame.csvdata, play).empty()) return m_net.close(room.sides[side].link);
    if (sideOf(play.member_type) != side) return;
    return playFor(room, play.member_type, false, &play);
  }
  if (is(room::PvPCardPlayPlan::kName)) {
    room::PvPCardPlayPlan plan;
    if (!room::decode(frame.csvdata, plan).empty()) return m_net.close(room.sides[side].link);
    // The range is tested before sideOf, which would assign a side even to a value that is no
    // commander.
    const bool is_commander =
        plan.member_type >= Member::USER1 && plan.member_type <= Member::ENEMY4;
    if (!is_commander || sideOf(plan.member_type) != side) return;
    return tellPlan(room, side, plan);
  }
  if (is(room::CardPlayAuto::kName)) {
    room::CardPlayAuto play;
    if (!room::decode(frame.csvdata, play).empty()) return m_net.close(room.sides[side].link);
    if (sideOf(play.member_type) != side) return;
    return playFor(room, play.member_type, true, nullptr);
  }
  // The side is done choosing. Its commanders without a play are played by finishInput once the
  // input closes.
  if (is(room::CardPlayFinish::kName)) answered(room, side);
}

void ArenaRooms::playFor(Room& room, Member member, bool is_auto, const room::PvPCardPlay* play) {
  // Each commander plays once a turn, and the first play stands. This lets finishInput call
  // playFor for all eight commanders without undoing a choice, and makes a late or repeated
  // message harmless to the turn.
  if (!room.played.insert(member).second) return;
  std::string commands;
  if (is_auto || !play) {
    commands = room.battle.cpuCardPlay(member);
  } else {
    battle::CardPlayData cards;
    // The loop stops at the shorter of the message's slots and the battle's array, so neither is
    // read or written past its end.
    for (size_t i = 0; i < room::kCardPlayMax && i < cards.card_type.size(); ++i) {
      const room::CardPlaySlot slot = room::slotOf(*play, i);
      cards.card_type[i] = checked<BATTLE5_CARD_TYPE>(slot.card_type);
      cards.target[i] = checked<Member>(slot.target);
    }
    commands = room.battle.userCardPlay(member, cards);
  }
  if (!commands.empty()) sendRoom(room, room::ApiCardPlayR{.result_cmd = commands});
  // Every commander has played: the input is over, whoever has yet to say so.
  if (room.step == Step::Input && room.played.size() == 2 * kCommanderTypes.size()) {
    room.waiting.clear();
    advance(room);
  }
}

// Shows the other side what a commander is about to play. The plan goes neither to the battle nor
// into room.played, so it can change freely until the real play comes.
void ArenaRooms::tellPlan(Room& room, size_t side, const room::PvPCardPlayPlan& plan) {
  namespace cmd = battle::cmd;
  std::string commands;
  for (const int32_t card : plan.cardTypes()) {
    const auto card_type = checked<BATTLE5_CARD_TYPE>(card);
    if (card_type == BATTLE5_CARD_TYPE::NONE) continue;
    commands +=
        cmd::encode(cmd::CARD_PLAY_PLAN{.member = plan.member_type, .card_type = card_type});
    commands += '\n';
  }
  const auto sphr_slot = checked<BATTLE5_SPHR_SLOT>(plan.sphr);
  if (sphr_slot != BATTLE5_SPHR_SLOT::NONE) {
    commands +=
        cmd::encode(cmd::SPHR_PLAY_PLAN{.member = plan.member_type, .sphr_slot = sphr_slot});
    commands += '\n';
  }
  if (commands.empty()) return;
  // Side 0 tells side 1 and the other way round. If that player is away, its link is 0 and send
  // drops the message.
  const Side& other = room.sides.at(1 - side);
  if (!other.is_catching_up) send(other.link, room::ApiCardPlayPlanR{.result_cmd = commands});
}

void ArenaRooms::answered(Room& room, size_t side) {
  // Taking out a side that is not in the set changes nothing, so a player may send the same answer
  // twice while the other side is still awaited.
  room.waiting.erase(side);
  if (room.waiting.empty()) advance(room);
}

// Waits for the answer of each player's side, up to the step's deadline; a player who is away
// may come back meanwhile. One who is catching up after a comeback answers from the next step.
void ArenaRooms::open(Room& room, Step step) {
  room.step = step;
  room.waiting.clear();
  for (size_t side = 0; side < room.sides.size(); ++side) {
    const Side& seat = room.sides[side];
    // The link is not asked about: a player who has dropped out is still waited for until the
    // deadline, which leaves time for a comeback.
    const bool is_player = seat.userid != 0 && !seat.is_computer && !seat.is_retired;
    if (is_player && !seat.is_catching_up) room.waiting.insert(side);
  }
  // Only an input gives the player thinking time. The slack on top covers an answer sent at the
  // last moment, and is all that the other steps get.
  const double wait =
      step == Step::Input ? kLimitSeconds + kAnswerSlackSeconds : kAnswerSlackSeconds;
  room.due = Time::realNow() + wait;
  // With no side to wait for, as when both players are catching up, the step is over at once. The
  // step, the set and the deadline must be in place before this call, since advance may open the
  // next step in turn.
  if (room.waiting.empty()) advance(room);
}

void ArenaRooms::advance(Room& room) {
  // The old deadline goes first, or serve would advance the room again for a step that is already
  // over. The steps that need a deadline set a new one below or in open.
  room.due.reset();
  switch (room.step) {
    case Step::Matching:
    case Step::Over: return;
    case Step::Loading:
      room.step = Step::Countdown;
      sendRoom(room, room::RoomCountdownStart{.count = static_cast<int32_t>(kCountdownSeconds)});
      // The countdown waits for no answers. Only this deadline ends it, when serve next comes by
      // after it.
      room.due = Time::realNow() + kCountdownSeconds;
      return;
    case Step::Countdown:
      sendRoom(room, room::PvPRoomCountdownFinish{});
      return open(room, Step::BattleLoading);
    case Step::BattleLoading:
      // The rules of the duel and its turn limit are set before battle.start, whose commands open
      // the match for both players.
      room.battle.setDuel(true);
      room.battle.setLimitTurn(kTurnMax);
      for (Side& seat : room.sides) seat.told_limit = kLimitSeconds;
      sendRoom(room, room::LimitTime{.time = kLimitSeconds});
      sendRoom(room, room::ApiGameStart{.sv_time = static_cast<int32_t>(Time::realNow()),
                                        .result_cmd = room.battle.start()});
      return open(room, Step::Start);
    case Step::Start:
    case Step::Attack: {
      // The battle is asked twice: here for an attack that has decided it, and again after the
      // turn phase, which can end it before anybody chooses a card.
      if (room.battle.isOver()) return end(room, std::nullopt, "");
      ++room.turn;
      const std::string commands = room.battle.turnPhase();
      sendRoom(room, room::ApiTurnPhase{.result_cmd = commands});
      tellFalls(room);
      if (room.battle.isOver()) return end(room, std::nullopt, "");
      return open(room, Step::Turn);
    }
    case Step::Turn:
      // Cleared before the computer chooses, as its plays already count for the new turn.
      room.played.clear();
      // A player who came back into an input was told what was left of it.
      for (Side& seat : room.sides) {
        if (seat.told_limit == kLimitSeconds) continue;
        seat.told_limit = kLimitSeconds;
        send(seat.link, room::LimitTime{.time = kLimitSeconds});
      }
      sendRoom(room, room::ApiUserPhase{.result_cmd = room.battle.userPhase()});
      // The computer's side chooses at once.
      if (room.sides[kGuest].is_computer) {
        // The step is still Turn here, so these plays cannot close an input that has not been
        // opened yet.
        for (const DRAVEL_TYPE type : kCommanderTypes) {
          playFor(room, memberOf(kGuest, type), true, nullptr);
        }
      }
      return open(room, Step::Input);
    case Step::Input: return finishInput(room);
  }
}

// Whatever a side left unplayed when the input closed is played for it. The input is closed
// first: the last of those plays would otherwise close it once more, and the attack would be told
// twice.
void ArenaRooms::finishInput(Room& room) {
  room.step = Step::Attack;
  for (size_t side = 0; side < room.sides.size(); ++side) {
    for (const DRAVEL_TYPE type : kCommanderTypes)
      playFor(room, memberOf(side, type), true, nullptr);
  }
  // The attack is worked out only now, when all eight commanders have a play for this turn.
  sendRoom(room, room::ApiUserAttack{.result_cmd = room.battle.userAttack()});
  tellFalls(room);
  open(room, Step::Attack);
}

// Tells of each fallen commander once. The battle may name the same one again after a later phase,
// and `out` remembers who has been told; resume reads the same set for a player who comes back.
void ArenaRooms::tellFalls(Room& room) {
  std::string commands;
  for (const Member member : room.battle.struckDown()) {
    if (room.out.insert(member).second) {
      commands += battle::cmd::encode(battle::cmd::GAME_OVER{.member = member}) + "\n";
    }
  }
  if (!commands.empty()) sendRoom(room, room::ApiGameOver{.result_cmd = commands});
}

void ArenaRooms::retire(Room& room, size_t side) {
  // A player can give up from the countdown on. Earlier there is no match to lose, and later it is
  // already decided.
  if (room.step == Step::Over || room.step == Step::Matching || room.step == Step::Loading) {
    return send(room.sides[side].link, room::RetireResult{.res_code = -1});
  }
  room.sides[side].is_retired = true;
  send(room.sides[side].link, room::RetireResult{.res_code = 0});
  const size_t winner = side == kHost ? kGuest : kHost;
  // The battle itself is not over, so the winner and the closing command are given to end. Results
  // are in the host's view: if side 0 retires, the winner is side 1 and the command says
  // ENEMY_WIN.
  end(room, winner,
      endCommand(winner == kHost ? battle::BATTLE_END::USER_WIN : battle::BATTLE_END::ENEMY_WIN));
}

// The match is over: each player's result is kept for the game server, once, and the room closes.
void ArenaRooms::end(Room& room, std::optional<size_t> winner, std::string end_commands) {
  // The first end stands, so the players do not hear of it twice.
  if (room.step == Step::Over) return;
  room.step = Step::Over;
  room.due.reset();
  // Without a named winner the battle is asked, first for the host's side and then for the
  // guest's. If neither has won, it is a draw and is_win is false for both.
  if (!winner && room.battle.isOver()) {
    if (room.battle.sideWon(false)) winner = kHost;
    if (room.battle.sideWon(true)) winner = kGuest;
  }
  // A player who is catching up hears the end too: there is no match left to come back to.
  const room::BATTLE_END how = !winner            ? room::BATTLE_END::DRAW
                               : *winner == kHost ? room::BATTLE_END::USER_WIN
                                                  : room::BATTLE_END::ENEMY_WIN;
  for (const Side& side : room.sides) {
    send(side.link, room::ApiGameEnd{.result_cmd = room::Lines(end_commands)});
    send(side.link, room::GameEndResult{.end_type = how});
  }
  for (size_t side = 0; side < room.sides.size(); ++side) {
    const Side& other = room.sides[1 - side];
    // The computer's side has userid 0 and is passed over by record. Its opponent's result then
    // shows enemy_userid 0.
    m_realm.arena.record(
        room.info.roomid, room.sides[side].userid,
        {.type = room.type, .enemy_userid = other.userid, .is_win = winner && *winner == side});
  }
}

void ArenaRooms::leave(Link link) {
  m_second_links.erase(link);
  // The room is looked up before the link leaves m_members, because roomOf finds it through that
  // map.
  Room* room = roomOf(link);
  m_members.erase(link);
  if (!room) return;
  const auto side = std::ranges::find(room->sides, link, &Side::link);
  if (side == room->sides.end()) return;
  // Cleared first, so that the loop below reaches only the player who is still there.
  side->link = 0;
  if (room->step == Step::Matching || room->step == Step::Loading ||
      room->step == Step::Countdown) {
    // Before the battle the room ends with its player: the other hears that it has gone.
    for (const Side& each : room->sides) {
      if (each.link != 0) {
        send(each.link, room::RoomDelete{});
        m_net.close(each.link);
        m_members.erase(each.link);
      }
    }
    m_realm.arena.stopWaiting(room->info.roomid);
    // The room is destroyed here, so neither `room` nor `side` may be used after this line.
    m_rooms.erase(room->info.roomid);
    return;
  }
  // In the battle the side that has gone keeps its seat for a comeback: each step waits for it
  // up to its deadline, as for a player who is slow to answer, and then plays it.
}

// Does what has come due by the clock, and returns whether there was any such work. The loop moves
// the iterator by hand, since erasing a room gives back the next one.
bool ArenaRooms::serve() {
  bool was_busy = false;
  const double now = Time::realNow();
  for (auto it = m_rooms.begin(); it != m_rooms.end();) {
    Room& room = *it->second;
    if (room.step == Step::Matching && moveToSecondHost(room)) {
      it = m_rooms.erase(it);
      was_busy = true;
      continue;
    }
    if (room.step == Step::Matching) {
      if (now >= room.next_progress) {
        room.next_progress = now + kProgressSeconds;
        // Whole seconds with the rest cut off: after 7.9 seconds the host reads 7s.
        const auto waited = static_cast<int32_t>(now - room.created);
        send(room.sides[kHost].link,
             room::MatchingProgress{
                 .progress = waited,
                 .message = fmt::format("Looking for an opponent... {}s", waited)});
        was_busy = true;
      }
      if (now - room.created >= kMatchSeconds) {
        // Nobody came in time. The room is taken off the waiting list before the computer sits
        // down, so that no player is sent to a seat that is taken.
        m_realm.arena.stopWaiting(room.info.roomid);
        seatComputer(room);
        sendMembers(room, room.sides[kHost].link);
        room.step = Step::Loading;
        // Only the host is waited for, as the computer sends no messages.
        room.waiting = {kHost};
        was_busy = true;
      }
    } else if (room.due && *room.due <= now) {
      advance(room);
      was_busy = true;
    }
    // A finished room stays until both links are gone, so a player who is still connected can be
    // found in it. The computer's link is 0 from the start and holds nothing up.
    const bool is_empty =
        std::ranges::all_of(room.sides, [](const Side& side) { return side.link == 0; });
    if (room.step == Step::Over && is_empty) {
      it = m_rooms.erase(it);
    } else {
      ++it;
    }
  }
  return was_busy;
}

// The earliest time at which serve will have something to do. Rooms that wait only for answers add
// nothing, and an empty result means that no room waits for the clock.
std::optional<double> ArenaRooms::nextDue() const {
  std::optional<double> due;
  // The first time is compared with itself and so becomes the earliest: after 5 and then 3, due is
  // 3.
  const auto earliest = [&](double at) { due = std::min(due.value_or(at), at); };
  for (const auto& [roomid, room] : m_rooms) {
    if (room->step == Step::Matching) {
      earliest(std::min(room->next_progress, room->created + kMatchSeconds));
    } else if (room->due) {
      earliest(*room->due);
    }
  }
  return due;
}

template <room::Message M>
void ArenaRooms::send(Link link, const M& message) {
  // Callers may send to a seat without asking whether anybody is there: link 0 stands for the
  // computer and for a player who is away.
  if (link == 0) return;
  const std::optional<std::string> body = room::encode(message);
  // A message that cannot be written is logged and dropped; the link stays open and the match goes
  // on.
  if (!body)
    return logError("The arena's rooms cannot write {}: a text holds a separator", M::kName);
  m_net.send(link, room::frameText(M::kName, *body));
}

// A player who is catching up hears the match as it stands once it is ready, not piece by piece.
template <room::Message M>
void ArenaRooms::sendRoom(const Room& room, const M& message) {
  for (const Side& side : room.sides) {
    if (!side.is_catching_up) send(side.link, message);
  }
}

}  // namespace sandbox
