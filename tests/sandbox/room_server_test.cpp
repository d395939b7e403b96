#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "engine/io/files.h"
#include "engine/io/line_stream.h"
#include "sandbox/server/call.h"
#include "sandbox/server/handlers/raid.h"
#include "sandbox/server/handlers/rewards.h"
#include "sandbox/server/handlers/room_results.h"
#include "sandbox/server/handlers/team_race.h"
#include "support/room_guest.h"
#include "support/world_test.h"

namespace {

using room::Member;
using testing::ElementsAre;

constexpr int32_t kBoss = 11;

class RoomServer : public WorldTest {
 protected:
  RoomServer() {
    const DRAVEL_TYPE types[] = {DRAVEL_TYPE::MERCENARY, DRAVEL_TYPE::GOLDWARDEN,
                                 DRAVEL_TYPE::THIEF, DRAVEL_TYPE::SINGER};
    for (const DRAVEL_TYPE type : types) {
      const std::string name = fmt::format("Player{}", toInt(type));
      const int32_t userid = sandbox.createUser(name, name, type);
      members.push_back(std::make_unique<RoomGuest>(sandbox, userid, type));
    }
    stamp = sandbox.state<sandbox::Belongings>(members[1]->userid()).stampids.at(0);
  }

  RoomGuest& host() { return *members[0]; }
  RoomGuest& guest(size_t i) { return *members.at(i); }

  // Every one of these guests hears a frame of this name.
  bool allHear(std::initializer_list<size_t> guests, std::string_view name) {
    return std::ranges::all_of(guests, [&](size_t i) { return guest(i).waitFor(name); });
  }

  SandboxHost sandbox;
  std::vector<std::unique_ptr<RoomGuest>> members;
  int32_t stamp = 0;
};

TEST_F(RoomServer, SeatsChatsLeavesCountsDownAndEndsWithItsHost) {
  const int64_t roomid = host().create(kBoss);
  ASSERT_NE(roomid, 0);
  // The host hears every seat, its own and the computer's three, before anyone joins.
  ASSERT_TRUE(RoomGuest::stepUntil([&] { return host().count("RoomMember") == 4; }));
  EXPECT_EQ(host().last<room::RoomCreateRequestResult>().room_info.owner_member_type,
            Member::USER1);

  for (size_t i = 1; i <= 3; ++i) {
    host().clearHeard();
    ASSERT_EQ(guest(i).join(roomid), 0) << i;
    // The new member hears every seat, the host hears the new member.
    ASSERT_TRUE(guest(i).waitFor("RoomMember"));
    RoomGuest::stepUntil([&] { return guest(i).count("RoomMember") == 4; });
    EXPECT_EQ(guest(i).count("RoomMember"), 4);
    ASSERT_TRUE(host().waitFor("RoomMember"));
    const auto seated = host().last<room::RoomMemberInfo>();
    EXPECT_EQ(seated.member_type, static_cast<Member>(i + 1));
    EXPECT_EQ(seated.userid, guest(i).userid());
    EXPECT_EQ(seated.is_cpu, 0);
    EXPECT_EQ(seated.name, fmt::format("Player{}", i + 1));
    // The seat shows the commander's figures as the room's battle fields it.
    sandbox.edit(
        [&](sandbox::Call& call) {
          const auto fielded = sandbox::roomDeckOf(call, seated.dravelType(), 0);
          EXPECT_EQ(seated.hp_max, fielded.hp) << i;
          EXPECT_EQ(seated.atkp, fielded.atkp) << i;
        },
        guest(i).userid());
  }

  // A stamp goes to the others, not back to its sender; one not owned goes nowhere.
  for (auto& member : members) member->clearHeard();
  guest(1).send(room::Chat{.msg_id = 999'999});
  guest(1).send(room::Chat{.msg_id = stamp});
  ASSERT_TRUE(allHear({0, 2, 3}, "MemberChat"));
  EXPECT_EQ(host().count("MemberChat"), 1);
  EXPECT_EQ(host().last<room::MemberChat>().member_type, Member::USER2);
  EXPECT_EQ(host().last<room::MemberChat>().msg_id, stamp);
  EXPECT_EQ(guest(1).count("MemberChat"), 0);

  // One who leaves becomes the computer's seat, and takes it back on coming again.
  host().clearHeard();
  guest(2).leave();
  ASSERT_TRUE(host().waitFor("RoomMember"));
  EXPECT_EQ(host().last<room::RoomMemberInfo>().member_type, Member::USER3);
  EXPECT_EQ(host().last<room::RoomMemberInfo>().is_cpu, 1);
  host().clearHeard();
  ASSERT_EQ(guest(2).join(roomid), 0);
  ASSERT_TRUE(host().waitFor("RoomMember"));
  EXPECT_EQ(host().last<room::RoomMemberInfo>().userid, guest(2).userid());

  // Only the host starts the countdown.
  for (auto& member : members) member->clearHeard();
  guest(3).send(room::RoomCountdownStartRequest{});
  ASSERT_TRUE(guest(3).waitFor("RoomCountdownStartRequestRes"));
  EXPECT_EQ(guest(3).last<room::RoomCountDownStartRequest>().flag, 1);
  EXPECT_EQ(host().count("RoomCountdownStart"), 0);
  host().send(room::RoomCountdownStartRequest{});
  ASSERT_TRUE(allHear({0, 1, 2, 3}, "RoomCountdownStart"));
  EXPECT_EQ(host().last<room::RoomCountDownStartRequest>().flag, 0);
  ASSERT_TRUE(allHear({0, 1, 2, 3}, "RoomCountdownFinish"));
  EXPECT_GE(guest(2).last<room::RoomCountdownFinish>().battle_num, 1);

  // The battle has begun: a second start is refused, and no other battle replaces it.
  for (auto& member : members) member->clearHeard();
  host().send(room::RoomCountdownStartRequest{});
  ASSERT_TRUE(host().waitFor("RoomCountdownStartRequestRes"));
  EXPECT_EQ(host().last<room::RoomCountDownStartRequest>().flag, 1);
  EXPECT_EQ(guest(1).count("RoomCountdownStart"), 0);

  // In the battle, the host's seat is kept for its comeback.
  for (auto& member : members) member->clearHeard();
  host().leave();
  ASSERT_TRUE(allHear({1, 2, 3}, "RoomMember"));
  EXPECT_EQ(guest(1).last<room::RoomMemberInfo>().member_type, Member::USER1);
  EXPECT_EQ(guest(1).last<room::RoomMemberInfo>().is_cpu, 1);
  EXPECT_EQ(guest(1).count("RoomDelete"), 0);
}

TEST_F(RoomServer, AHostWhoLeavesBeforeTheBattleEndsTheRoomForAll) {
  const int64_t roomid = host().create(kBoss);
  ASSERT_EQ(guest(1).join(roomid), 0);
  ASSERT_EQ(guest(2).join(roomid), 0);
  host().leave();
  ASSERT_TRUE(allHear({1, 2}, "RoomDelete"));
  EXPECT_TRUE(RoomGuest::stepUntil([&] { return !guest(1).isConnected(); }));
}

TEST_F(RoomServer, RefusesAPassThatItDidNotIssueAndAWrongPassword) {
  const int64_t roomid = host().create(kBoss, "1234");
  ASSERT_NE(roomid, 0);
  EXPECT_EQ(guest(1).join(roomid, "9999"), toInt(SV_ERR::BATTLESV_PROTO_PASSWORD));
  EXPECT_TRUE(RoomGuest::stepUntil([&] { return !guest(1).isConnected(); }));

  // What the server answers to one request on a link of its own, which it then closes.
  const auto answerTo = [&](std::string_view method_name, std::string_view body) {
    LineStream stream("127.0.0.1", sandbox.roomPort());
    RoomGuest::stepUntil([&] { return stream.state() != LineStream::State::Connecting; });
    stream.write(room::frameText(method_name, body));
    std::vector<std::string> lines;
    RoomGuest::stepUntil([&] {
      stream.poll();
      while (auto line = stream.readLine()) lines.push_back(*line);
      return stream.state() == LineStream::State::Closed;
    });
    return lines;
  };
  const std::string refused = std::to_string(toInt(SV_ERR::BATTLESV_PROTO_ROOM_ENTER_FAILED));

  // A forged signature, and a true pass for the seat of another commander than the one claimed.
  const proto::BattleSvInfo other_seat =
      RoomGuest::passFor(sandbox, guest(2).userid(), DRAVEL_TYPE::GOLDWARDEN, roomid);
  for (const auto& [token, signature] : {std::pair<std::string, std::string>{"0000", "0000"},
                                         std::pair{other_seat.auth_token, other_seat.signature}}) {
    const std::vector<std::string> lines = answerTo(
        "RoomEnterRequest", room::encode(room::RoomEnterRequest{.userid = guest(2).userid(),
                                                                .roomid = roomid,
                                                                .room_pass = "1234",
                                                                .dravel_type = DRAVEL_TYPE::THIEF,
                                                                .auth_token = token,
                                                                .signature = signature})
                                .value());
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "RoomEnterRequestResult{");
    EXPECT_THAT(lines[1], testing::StartsWith(refused)) << token;
  }

  // Nor does a pass to make a room for one commander make it for another.
  const proto::BattleSvInfo maker =
      RoomGuest::passFor(sandbox, guest(3).userid(), DRAVEL_TYPE::SINGER, 0, kBoss);
  const std::vector<std::string> lines = answerTo(
      "RoomCreateRequest", room::encode(room::RoomCreateRequest{.userid = guest(3).userid(),
                                                                .bossid = kBoss,
                                                                .dravel_type = DRAVEL_TYPE::THIEF,
                                                                .auth_token = maker.auth_token,
                                                                .signature = maker.signature})
                               .value());
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "RoomCreateRequestResult{");
  EXPECT_THAT(lines[1], testing::StartsWith(refused));
}

TEST_F(RoomServer, AnswersPingsAndInjectsFaultsByMessageName) {
  ASSERT_NE(host().create(kBoss), 0);
  host().clearHeard();
  sandbox.injectRoom("Chat", sandbox::RoomFault::malformed());
  host().write("Chat", std::to_string(stamp));
  EXPECT_TRUE(RoomGuest::stepUntil([&] { return !host().malformed().empty(); }));
  EXPECT_EQ(host().count("MemberChat"), 0);

  sandbox.injectRoom("Ping", sandbox::RoomFault::disconnect());
  host().write("Ping", "");
  EXPECT_TRUE(RoomGuest::stepUntil([&] { return !host().isConnected(); }));
}

TEST_F(RoomServer, StampsBeyondTheRateAreDropped) {
  using sandbox::RoomServer;
  const int64_t roomid = host().create(kBoss);
  ASSERT_EQ(guest(1).join(roomid), 0);
  host().clearHeard();
  // The clock stands still, so that all of them fall in one window.
  for (int i = 0; i < sandbox::ChatLimit::kBurst + 3; ++i)
    guest(1).send(room::Chat{.msg_id = stamp});
  ASSERT_TRUE(RoomGuest::settleUntil(
      [&] { return host().count("MemberChat") >= sandbox::ChatLimit::kBurst; }));
  RoomGuest::settleUntil([] { return false; }, 0.3);
  EXPECT_EQ(host().count("MemberChat"), sandbox::ChatLimit::kBurst);

  stepSeconds(sandbox::ChatLimit::kWindowSeconds + 1);
  guest(1).send(room::Chat{.msg_id = stamp});
  EXPECT_TRUE(RoomGuest::settleUntil(
      [&] { return host().count("MemberChat") == sandbox::ChatLimit::kBurst + 1; }));
}

// A connection of the test's own to a port on loopback; a small receive buffer makes a peer that
// stops reading fill up soon.
int connectTo(int32_t port, int receive_buffer = 0) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  if (receive_buffer > 0)
    setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof(receive_buffer));
  sockaddr_in address{.sin_family = AF_INET,
                      .sin_port = htons(static_cast<uint16_t>(port)),
                      .sin_addr = {htonl(INADDR_LOOPBACK)}};
  EXPECT_EQ(connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  return socket;
}

TEST(RoomNetOutput, APeerThatNeverReadsIsCutOffAndWhatItLeftIsLetGo) {
  using sandbox::RoomNet;
  RoomNet net(0, [] {});
  std::vector<RoomNet::Arrival> arrivals;
  const auto arrived = [&](RoomNet::Arrival::Kind kind, RoomNet::Link link) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      std::ranges::move(net.take(), std::back_inserter(arrivals));
      for (const RoomNet::Arrival& arrival : arrivals)
        if (arrival.kind == kind && (link == 0 || arrival.link == link)) return arrival.link;
      if (std::chrono::steady_clock::now() > deadline) return RoomNet::Link(0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  };
  const int idle = connectTo(net.port(), 4096);
  const RoomNet::Link idle_link = arrived(RoomNet::Arrival::Kind::Opened, 0);
  ASSERT_NE(idle_link, 0);
  arrivals.clear();
  const int reader = connectTo(net.port());
  const RoomNet::Link reader_link = arrived(RoomNet::Arrival::Kind::Opened, 0);
  ASSERT_NE(reader_link, 0);

  // Far more than the cap and every buffer of the system's together, a batch at a time.
  const std::string piece(64 << 10, 'x');
  size_t most_unsent = 0;
  bool is_cut = false;
  for (int batch = 0; batch < 400 && !is_cut; ++batch) {
    for (int i = 0; i < 4; ++i) net.send(idle_link, piece + '\n');
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    most_unsent = std::max(most_unsent, net.unsentBytes());
    std::ranges::move(net.take(), std::back_inserter(arrivals));
    is_cut = std::ranges::any_of(arrivals, [&](const RoomNet::Arrival& arrival) {
      return arrival.link == idle_link && arrival.kind == RoomNet::Arrival::Kind::Closed;
    });
  }
  EXPECT_TRUE(is_cut);
  EXPECT_LE(most_unsent, RoomNet::kMaxUnsentBytes + piece.size() + 1);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (net.unsentBytes() != 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(net.unsentBytes(), 0u);

  // The other peer is still served, also with one message longer than the cap and less than the
  // cap waiting behind it.
  const std::string long_line = std::string(2 * RoomNet::kMaxUnsentBytes, 'y') + '\n';
  const std::string behind = std::string(RoomNet::kMaxUnsentBytes / 2, 'z') + "\nstill here\n";
  net.send(reader_link, long_line);
  net.send(reader_link, behind);
  std::string heard(long_line.size() + behind.size(), ' ');
  EXPECT_EQ(recv(reader, heard.data(), heard.size(), MSG_WAITALL), std::ssize(heard));
  EXPECT_EQ(heard, long_line + behind);
  close(idle);
  close(reader);
}

// Results are kept by room id, and race ends by floor id: a launch over the same store, with the
// same seed, goes on past every room id that an earlier one handed out, past every room id that a
// store kept before the last id was holds results for, and past every floor that a standing holds.
class IdsOfLaunches : public WorldTest {
 protected:
  // Starts the server over the folder, makes a room and gives its id; `then` runs before the end.
  int64_t launchAndMakeARoom(const std::function<void(SandboxHost&, int64_t)>& then = {}) {
    SandboxHost sandbox({.data_dir = folder.path()});
    if (sandbox.realm().store.accounts().empty()) sandbox.createUser("Maker");
    int64_t roomid = 0;
    {
      RoomGuest maker(sandbox, 1, DRAVEL_TYPE::MERCENARY);
      roomid = maker.create(kBoss);
    }
    if (then) then(sandbox, roomid);
    return roomid;
  }

  TemporaryFolder folder;
};

TEST_F(IdsOfLaunches, ALaterLaunchHandsOutNoIdThatAResultMayHold) {
  const int64_t first = launchAndMakeARoom();
  ASSERT_NE(first, 0);
  constexpr int64_t kAhead = 500;
  constexpr int64_t kFloorHeld = 4;
  const int64_t second = launchAndMakeARoom([&](SandboxHost& sandbox, int64_t roomid) {
    // As a store from before the last id was kept: a result, and no last id. And a race's end
    // that its racer has not asked for.
    sandbox::Store& store = sandbox.realm().store;
    store.transact([&] {
      store.state<sandbox::RoomIdsIssued>(sandbox::Store::kServerWide).last_roomid = 0;
      store.state<sandbox::RoomBattleResults>(1).battles.push_back({.roomid = roomid + kAhead});
      sandbox::RaceStanding& standing = store.state<sandbox::RaceStanding>(1);
      standing.raced_floorids.push_back(kFloorHeld);
      standing.finishes.push_back({.floorid = kFloorHeld, .is_win = true});
    });
  });
  EXPECT_GT(second, first);
  int64_t floorid = 0;
  const int64_t third = launchAndMakeARoom(
      [&](SandboxHost& sandbox, int64_t) { floorid = sandbox.realm().races.place("").floorid; });
  EXPECT_GT(third, second + kAhead);
  EXPECT_GT(floorid, kFloorHeld);
}

// Idle connections, more than the server once had threads for, each hold a thread of their own.
TEST(SandboxListener, AnswersARequestWhateverIdleConnectionsAreOpen) {
  SandboxHost sandbox;
  std::vector<int> idle;
  for (int i = 0; i < 24; ++i) {
    sockaddr_in address{.sin_family = AF_INET,
                        .sin_port = htons(static_cast<uint16_t>(sandbox.port())),
                        .sin_addr = {htonl(INADDR_LOOPBACK)}};
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    idle.push_back(socket);
  }
  const auto started = std::chrono::steady_clock::now();
  std::thread asker([&] {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET,
                        .sin_port = htons(static_cast<uint16_t>(sandbox.port())),
                        .sin_addr = {htonl(INADDR_LOOPBACK)}};
    connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    const std::string_view get =
        "GET /served/none HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    ::send(socket, get.data(), get.size(), 0);
    char reply[64];
    recv(socket, reply, sizeof(reply), 0);
    close(socket);
  });
  while (!sandbox.serve(0.05) &&
         std::chrono::steady_clock::now() - started < std::chrono::seconds(10)) {
  }
  asker.join();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
  for (const int socket : idle) close(socket);
}

}  // namespace
