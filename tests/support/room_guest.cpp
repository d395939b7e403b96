#include "support/room_guest.h"

#include "engine/core/world.h"
#include "engine/io/background.h"
#include "engine/io/line_stream.h"
#include "net/api/raid/rooms.h"
#include "sandbox/server/call.h"

namespace {

std::vector<RoomGuest*> g_guests;

BackgroundSource::State pollAll() {
  for (RoomGuest* guest : g_guests) guest->poll();
  return BackgroundSource::State::Idle;
}

const BackgroundSource kGuests(&pollAll);

// Runs the game server's handler of a request for one account, as a request would.
template <class Request, class Reply>
Reply ask(SandboxHost& sandbox, int32_t userid, const Request& request) {
  Reply reply;
  sandbox.edit(
      [&](sandbox::Call& call) {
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
  while (!condition()) {
    if (Time::realNow() > end && std::chrono::steady_clock::now() > real_end) return false;
    Background::settle();
    World::step(1.0 / 30);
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
  m_reader.clear();
  return stepUntil([&] { return m_stream->state() != LineStream::State::Connecting; }, 10) &&
         isConnected();
}

int64_t RoomGuest::create(int32_t bossid, std::string password) {
  const proto::BattleSvInfo server = passFor(m_sandbox, m_userid, m_type, 0, bossid, password);
  if (!connect(server)) return 0;
  clearHeard();
  send(room::RoomCreateRequest{.userid = m_userid,
                               .bossid = bossid,
                               .room_pass = password,
                               .dravel_type = m_type,
                               .auth_token = server.auth_token,
                               .signature = server.signature});
  if (!waitFor(room::RoomCreateRequestResult::kName)) return 0;
  const auto result = last<room::RoomCreateRequestResult>();
  return result.res_code == 0 ? result.roomid : 0;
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
  if (!waitFor(room::RoomEnterRequestResult::kName)) return -1;
  return last<room::RoomEnterRequestResult>().res_code;
}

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
    std::optional<room::Frame> frame = m_reader.take(*line);
    if (frame && frame->method_name != room::Pong::kName) heard.push_back(std::move(*frame));
  }
}

bool RoomGuest::stepUntil(const std::function<bool()>& condition, double seconds) {
  return ::stepUntil(condition, seconds);
}

bool RoomGuest::settleUntil(const std::function<bool()>& condition, double real_seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(real_seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    Background::settle();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool RoomGuest::waitFor(std::string_view method_name, double seconds) {
  return stepUntil([&] { return count(method_name) > 0; }, seconds);
}

int32_t RoomGuest::count(std::string_view method_name) const {
  return static_cast<int32_t>(std::ranges::count(heard, method_name, &room::Frame::method_name));
}
