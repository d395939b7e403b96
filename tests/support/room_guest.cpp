/*
 * Plays members of battle rooms against a sandbox server in the same process. A pass comes from
 * running the game server's handler directly; after that a guest talks to the room server over a
 * socket, in text frames. Living guests stand in one list, which a background source polls at most
 * once a frame. Polling appends what came to `heard` and, once `play` has set how to play, answers
 * it on the spot, so the waiting calls only step or settle until `heard` holds the name they want.
 * Entering a room stores the room's id and token, which a later comeback sends.
 */
#include "support/room_guest.h"

#include <thread>

#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/io/background.h"
#include "engine/io/line_stream.h"
#include "net/api/quest/pvp.h"
#include "net/api/raid/rooms.h"
#include "net/room/pvp_messages.h"
#include "rules/result_cmd.h"
#include "sandbox/server/call.h"

namespace {

// Pointers without ownership: the constructor adds a guest and the destructor takes it out.
// `pollEvery` loops over this list, so no guest may be made or destroyed from within a poll.
std::vector<RoomGuest*> g_guests;

// The frame in which the guests last read what had come.
int64_t g_last_polled_frame = -1;

// A guest reads and answers once a frame, as a client polls its link once a frame: else, while the
// background settles between two frames, the room server and its guests could play on phase after
// phase without the world's clock moving, as far as the room's thread keeps up, and a player who is
// catching up would come back to a battle already over.
BackgroundSource::State pollAll() {
  // The exchange stores the current frame and yields the one before it. In frame 7, after a poll
  // in frame 6, the first call compares 7 with 6 and polls; a second call compares 7 with 7 and
  // does nothing. The initial -1 lets the first call through.
  if (Time::frameCount() != std::exchange(g_last_polled_frame, Time::frameCount()))
    RoomGuest::pollEvery();
  return BackgroundSource::State::Idle;
}

const BackgroundSource kGuests(&pollAll);

// Runs the game server's handler of a request for one account, as a request would.
template <class Request, class Reply>
Reply ask(SandboxHost& sandbox, int32_t userid, const Request& request) {
  // The handler runs inside `edit`, within a store transaction and before `edit` returns, so the
  // reply is filled in by then.
  Reply reply;
  sandbox.edit(
      [&](sandbox::Call& call) {
        // The lookup goes by the request's type alone. `Reply` has to be the type that this
        // request's handler writes, so the two are named as a pair at each call.
        sandbox::Handlers::find(typeid(Request))->run(call, &request, &reply);
      },
      userid);
  return reply;
}

// The room server's thread answers in real time, which the world's clock may outrun: a wait lasts
// at least as long in both.
bool stepUntil(const std::function<bool()>& condition, double seconds) {
  const double end = Time::realNow() + seconds;
  const auto real_end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The condition is tested first, so one that holds already costs no step. Giving up takes both
  // clocks: if ten seconds of the world pass in two real ones, the loop goes on stepping for the
  // eight that are left.
  while (!condition()) {
    if (Time::realNow() > end && std::chrono::steady_clock::now() > real_end) return false;
    Background::settle();
    World::step(1.0 / 30);
    // Until the world's time is used up, it steps at full speed; after that it only waits for the
    // server's thread, and the pause leaves that thread room to run.
    if (Time::realNow() > end) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace

RoomGuest::RoomGuest(SandboxHost& sandbox, int32_t userid, DRAVEL_TYPE type)
    : m_sandbox(sandbox), m_userid(userid), m_type(type) {
  g_guests.push_back(this);
}

RoomGuest::~RoomGuest() { std::erase(g_guests, this); }

proto::BattleSvInfo RoomGuest::passFor(SandboxHost& sandbox, int32_t userid, DRAVEL_TYPE type,
                                       int64_t roomid, int32_t bossid, std::string_view password) {
  // Room 0 asks for a new room, and only then do the boss and the password count. For an existing
  // room the password is not part of this request: `join` sends it to the room server itself.
  if (roomid == 0) {
    return ask<proto::TeamBattleMultiRoomCreateSendData,
               proto::TeamBattleMultiRoomCreateReceiveData>(
               sandbox, userid,
               {.bossid = bossid, .deck_dravel_type = type, .pass = std::string(password)})
        .battlesv;
  }
  return ask<proto::TeamBattleMultiRoomEnterSendData, proto::TeamBattleMultiRoomEnterReceiveData>(
             sandbox, userid, {.roomid = roomid, .deck_dravel_type = type})
      .battlesv;
}

bool RoomGuest::connect(const proto::BattleSvInfo& server) {
  m_stream = std::make_unique<LineStream>(server.host, server.port);
  // A frame cut off on an earlier connection must not run on into this one, and an error left in
  // the reader would keep `poll` from reading at all.
  m_reader.clear();
  // The wait ends on any state but Connecting, so a refused connection is known at once and not
  // after ten seconds. That is why the state is looked at again afterwards.
  return stepUntil([&] { return m_stream->state() != LineStream::State::Connecting; }, 10) &&
         isConnected();
}

int64_t RoomGuest::create(int32_t bossid, std::string password) {
  const proto::BattleSvInfo server = passFor(m_sandbox, m_userid, m_type, 0, bossid, password);
  if (!connect(server)) return 0;
  // Cleared before the request goes out: `waitFor` counts whatever is in `heard`, so a result left
  // from an earlier room would pass for this answer. Clearing after sending could drop the answer
  // itself.
  clearHeard();
  send(room::RoomCreateRequest{.userid = m_userid,
                               .bossid = bossid,
                               .room_pass = password,
                               .dravel_type = m_type,
                               .auth_token = server.auth_token,
                               .signature = server.signature});
  if (!waitFor(room::RoomCreateRequestResult::kName)) return 0;
  const auto result = last<room::RoomCreateRequestResult>();
  m_roomid = result.room_info.roomid;
  m_token = result.room_info.comeback_token;
  return result.res_code == 0 ? result.room_info.roomid : 0;
}

int32_t RoomGuest::join(int64_t roomid, std::string password) {
  const proto::BattleSvInfo server = passFor(m_sandbox, m_userid, m_type, roomid);
  if (!connect(server)) return -1;
  clearHeard();
  send(room::RoomEnterRequest{.userid = m_userid,
                              .roomid = roomid,
                              .room_pass = password,
                              .dravel_type = m_type,
                              .auth_token = server.auth_token,
                              .signature = server.signature});
  // -1 stands for no connection or no answer in time; a refusal by the server comes back as its
  // own code.
  if (!waitFor(room::RoomEnterRequestResult::kName)) return -1;
  const auto result = last<room::RoomEnterRequestResult>();
  m_roomid = roomid;
  m_token = result.room_info.comeback_token;
  return result.res_code;
}

int32_t RoomGuest::enterArena(std::string password, bool on_second_host) {
  std::vector<int8_t> decks(4, 0);
  const auto entry = ask<proto::PvpOnlineEntrySendData, proto::PvpOnlineEntryReceiveData>(
      m_sandbox, m_userid,
      {.type = PVP_BATTLE_TYPE::FREE, .pass = password, .dravel_type = m_type, .deck_idx = decks});
  proto::BattleSvInfo server = entry.pvpsv;
  // Only the port changes. The token and signature are still those of the entry that the game
  // server gave out.
  if (on_second_host) server.port = static_cast<uint16_t>(m_sandbox.secondRoomPort());
  if (entry.result != 0 || !connect(server)) return -1;
  clearHeard();
  // Both flags are set before the request, since frames that arrive during the wait below may
  // already be answered, and `answer` and `answerArena` choose by them.
  m_is_arena = true;
  // An entry without a room id means that nobody is waiting, so this guest makes the room and
  // plays the USER side; otherwise it enters the named room on the ENEMY side.
  m_is_arena_host = entry.roomid == 0;
  if (m_is_arena_host) {
    send(room::PvPRoomCreateRequest{.userid = m_userid,
                                    .room_pass = password,
                                    .dravel_type = m_type,
                                    .fieldid = entry.fieldid,
                                    .auth_token = entry.pvpsv.auth_token,
                                    .signature = entry.pvpsv.signature});
  } else {
    send(room::PvPRoomEnterRequest{.userid = m_userid,
                                   .roomid = entry.roomid,
                                   .room_pass = password,
                                   .dravel_type = m_type,
                                   .auth_token = entry.pvpsv.auth_token,
                                   .signature = entry.pvpsv.signature});
  }
  const std::string_view answer = m_is_arena_host ? room::PvPRoomCreateRequestResult::kName
                                                  : room::PvPRoomEnterRequestResult::kName;
  if (!waitFor(answer)) return -1;
  const room::PvPRoomCreateRequestResult result = m_is_arena_host
                                                      ? last<room::PvPRoomCreateRequestResult>()
                                                      : last<room::PvPRoomEnterRequestResult>();
  m_roomid = result.room_info.roomid;
  m_token = result.room_info.comeback_token;
  return result.res_code;
}

// The room's id and token stay, so `comeback` can follow. Without a stream, `poll` does nothing
// and `write` fails.
void RoomGuest::leave() {
  if (m_stream) m_stream->close();
  m_stream.reset();
}

bool RoomGuest::isConnected() const {
  return m_stream && m_stream->state() == LineStream::State::Open;
}

void RoomGuest::write(std::string_view method_name, std::string_view body) {
  if (!m_stream || !m_stream->write(room::frameText(method_name, body))) {
    fail("The guest {} cannot send {}", m_userid, method_name);
  }
}

void RoomGuest::poll() {
  if (!m_stream) return;
  m_stream->poll();
  while (m_reader.error().empty()) {
    const std::optional<std::string> line = m_stream->readLine();
    if (!line) return;
    // The reader gives null until a line completes a frame. Pongs are dropped here, so they show
    // up neither in `heard` nor in a count.
    const room::Frame* frame = m_reader.take(*line);
    if (!frame || frame->method_name == room::Pong::kName) continue;
    heard.push_back(*frame);
    // Checked before answering, so the named frame itself already gets no answer. The silence
    // lasts until `play` is called again.
    if (m_play && heard.back().method_name == m_play->silent_from) m_play->answers = false;
    // Hand and costs are followed only through `answer`, so what arrives before `play` is called,
    // or during silence, leaves them as they were. The reference points into `heard`: nothing that
    // `answer` calls may add to that list or clear it.
    if (m_play && m_play->answers) answer(heard.back());
  }
}

bool RoomGuest::stepUntil(const std::function<bool()>& condition, double seconds) {
  // The leading `::` picks the free function above; without it this would call itself without end.
  return ::stepUntil(condition, seconds);
}

void RoomGuest::pollEvery() {
  for (RoomGuest* guest : g_guests) guest->poll();
}

bool RoomGuest::settleUntil(const std::function<bool()>& condition, double real_seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(real_seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    Background::settle();
    // With the clock standing still, each settling stands for a frame of the guests'.
    pollEvery();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool RoomGuest::waitFor(std::string_view method_name, double seconds) {
  return stepUntil([&] { return count(method_name) > 0; }, seconds);
}

bool RoomGuest::hears(std::string_view method_name, double real_seconds) {
  return settleUntil([&] { return count(method_name) > 0; }, real_seconds);
}

int32_t RoomGuest::count(std::string_view method_name) const {
  return static_cast<int32_t>(std::ranges::count(heard, method_name, &room::Frame::method_name));
}

room::Member RoomGuest::member() const {
  // Counts on both enums running in the same order: MERCENARY gives USER1, and a type whose value
  // is two higher gives the member two places after USER1.
  return static_cast<room::Member>(toInt(room::Member::USER1) + toInt(m_type) -
                                   toInt(DRAVEL_TYPE::MERCENARY));
}

int32_t RoomGuest::comeback(const std::string& token) {
  // The battle's clock stands still meanwhile, as it would for a quick reconnect.
  m_stream = std::make_unique<LineStream>("127.0.0.1", m_sandbox.roomPort());
  m_reader.clear();
  // Settles where `connect` steps, so that the world's clock does not move. No new pass is asked
  // for either: the token takes its place.
  settleUntil([&] { return m_stream->state() != LineStream::State::Connecting; });
  if (!isConnected()) return -1;
  clearHeard();
  send(room::Comeback{.userid = m_userid, .roomid = m_roomid, .comeback_token = token});
  if (!hears(room::ComebackResult::kName)) return -1;
  return last<room::ComebackResult>().res_code;
}

namespace {

using namespace room;

// The finish message that a client sends once it has presented a group.
template <room::Message M>
std::pair<std::string_view, std::string_view> finish(std::string_view group) {
  return {group, M::kName};
}

// From the name of an arriving frame to the name of its answer, which has an empty body. Frames
// whose answer depends on how the guest plays, such as ApiUserPhase and ApiContinuePhaseStart, are
// handled in code before this table is searched.
const std::map<std::string_view, std::string_view> kFinishes = {
    finish<LoadingFinish>(RoomCountdownFinish::kName),
    finish<GameNextFinish>(GameNextStart::kName),
    finish<GameStartFinish>(ApiGameStart::kName),
    finish<TurnPhaseFinish>(ApiTurnPhase::kName),
    finish<UserAttackFinish>(ApiUserAttack::kName),
    finish<ChaliceSphrExecUserPhaseFinish>(ApiChaliceSphrExecUserPhase::kName),
    finish<EnemyPhaseFinish>(ApiEnemyPhase::kName),
    finish<ChaliceSphrExecEnemyPhaseFinish>(ApiChaliceSphrExecEnemyPhase::kName),
    finish<GameOverPhaseFinish>(ApiContinue::kName),
    finish<GameOverPhaseFinish>(ApiGameOver::kName),
    finish<ReadyToComeback>(ComebackResult::kName),
};

}  // namespace

// Takes in the frame's commands first and replies second, because the play chosen for ApiUserPhase
// rests on the hand and costs just read. It needs `m_play` to be set, which `poll` checks before
// calling.
void RoomGuest::answer(const room::Frame& frame) {
  const std::string_view name = frame.method_name;
  if (name == room::ApiGameStart::kName) {
    room::ApiGameStart start;
    if (room::decode(frame.csvdata, start).empty()) follow(start.result_cmd);
  } else if (name == room::RoomComeback::kName) {
    room::RoomComeback back;
    if (!room::decode(frame.csvdata, back).empty()) return;
    m_token = back.comeback_token;
    // The resumed hand is appended card by card in `follow`, so the old one has to go first or its
    // cards would be held twice.
    m_hand.clear();
    follow(back.result_cmd);
  } else if (name.starts_with("Api")) {
    follow(frame.csvdata);
  }
  // A refused comeback is not followed by ReadyToComeback. The frame is already in `heard` here,
  // so `last` reads this very result.
  if (name == room::ComebackResult::kName && last<room::ComebackResult>().res_code != 0) return;
  if (m_is_arena) return answerArena(frame);
  if (name == room::ApiUserPhase::kName) return send(choosePlay());
  if (name == room::ApiContinuePhaseStart::kName) {
    if (m_play->continues) return send(room::Continue{});
    return send(room::ContinuePhaseFinish{});
  }
  if (const auto found = kFinishes.find(name); found != kFinishes.end()) {
    write(found->second, "");
  }
}

// In the arena: the room is loaded once its eight members are known, and the server plays its four
// commanders at every input.
void RoomGuest::answerArena(const room::Frame& frame) {
  const std::string_view name = frame.method_name;
  // The count includes this frame. Testing for equality sends the finish once, at the last member;
  // clearing `heard` while members are still arriving would start the count over.
  if (name == room::PvPRoomMemberInfo::kName && count(name) == room::kPvPMemberMax) {
    return write(room::RoomLoadingFinish::kName, "");
  }
  if (name == room::ApiUserPhase::kName) {
    const int32_t first = toInt(m_is_arena_host ? room::Member::USER1 : room::Member::ENEMY1);
    for (int32_t member = first; member < first + 4; ++member) {
      send(room::CardPlayAuto{.member_type = static_cast<room::Member>(member)});
    }
    return write(room::CardPlayFinish::kName, "");
  }
  if (const auto found = kFinishes.find(name); found != kFinishes.end()) {
    write(found->second, "");
  }
}

// Keeps its hand and costs as the battle tells them.
void RoomGuest::follow(std::string_view commands) {
  namespace cmd = battle::cmd;
  for (const std::string& line : split(commands, '\n', EmptyPieces::Drop)) {
    const battle::DecodedLine decoded = battle::ResultCmd::decode(line);
    // Lines that do not decode are passed over, and so are commands for other seats, whose cards
    // would otherwise mix into this hand.
    if (!decoded.command || decoded.command->firstMember() != member()) continue;
    const battle::ResultCmd& command = *decoded.command;
    if (command.is<cmd::CARD_DEAL>()) {
      m_hand.push_back(command.as<cmd::CARD_DEAL>().card_type);
    } else if (command.is<cmd::CARD_COST>()) {
      const auto cost = command.as<cmd::CARD_COST>();
      m_costs[cost.card_type] = cost.cost;
    } else if (command.is<cmd::COST>()) {
      m_cost = command.as<cmd::COST>().cost;
    } else if (command.is<cmd::CARD_PLAY>()) {
      std::erase(m_hand, command.as<cmd::CARD_PLAY>().card_type);
    } else if (command.is<cmd::RESUME_CARD_HAND>()) {
      for (const auto& card : command.as<cmd::RESUME_CARD_HAND>().hand) {
        if (card.card_type != BATTLE5_CARD_TYPE::NONE) m_hand.push_back(card.card_type);
      }
    }
  }
}

// The cards of its hand from the left, while its cost lasts, at the first foe.
room::CardPlay RoomGuest::choosePlay() const {
  room::CardPlay play;
  int32_t left = m_cost;
  size_t slot = 0;
  for (const BATTLE5_CARD_TYPE card : m_hand) {
    const auto cost = m_costs.find(card);
    // A card that is too dear or has no known cost is skipped, and cheaper ones after it still get
    // their turn: with 5 to spend and costs of 3, 4 and 2, it plays the first and the third.
    // `m_cost` stays untouched, as the battle's own COST commands update it.
    if (slot == room::kCardPlayMax || cost == m_costs.end() || cost->second > left) continue;
    left -= cost->second;
    setSlot(play, slot++, {.card_type = toInt(card), .target = toInt(room::Member::ENEMY1)});
  }
  return play;
}
