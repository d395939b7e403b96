#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "arena/pvpsv_client.h"
#include "battle/commands/battle_result_cmd_mgr.h"
#include "engine/io/background.h"
#include "engine/io/line_stream.h"
#include "raid/rooms/battlesv_client.h"
#include "rules/result_cmd.h"
#include "support/heard_link.h"
#include "support/room_frames.h"
#include "support/world_test.h"

namespace {

using namespace room;
using testing::ElementsAre;
using testing::IsEmpty;

// A room client connected to a peer that this test plays by hand, byte by byte.
class RoomLine : public WorldTest {
 protected:
  static constexpr std::chrono::microseconds kLoopbackPause{500};

  RoomLine() {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof(address);
    EXPECT_EQ(::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size), 0);
    getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
    listen(m_listener, 1);
    hearAll<RoomCreateRequestResult, RoomEnterRequestResult, RoomMemberInfo, RoomMemberReserveInfo,
            RoomDelete, RoomCountDownStartRequest, RoomCountdownStart, RoomCountdownFinish,
            RoomCountdownFailed, RoomCountdownCancel, RoomMatchingConditionReset, MemberChat,
            GameEndResult, GameNextStart, RoomComeback, RoomComebackFailed, ComebackResult,
            ContinueResult, ContinueFailed, TimeupResult, AwakeSkipExec, ChaliceSphrSkipExec,
            GimmickAction, GimmickPreview, GimmickFix, GimmickComeback, RaceMessage, ApiGameStart,
            MemberGameOver, ApiBurstSkillExecR, Disconnect>();
    // The battle's interpreter, whose groups show in its queue as they are staged.
    m_results->initialize(BATTLE5_MODE::TEAMBATTLE, false);
    m_results->events().batch += [this](const battle::CommandBatch& batch) {
      if (batch.immediate && batch.group) heard.push_back(batch.group->name + " now");
    };
    client.malformed = [this](const std::string& error) { heard.push_back("malformed " + error); };
    client.failed = [this](TBP_EXCEPTION kind, const std::string&) {
      heard.push_back(fmt::format("failed {}", enumName(kind)));
    };
    client.closed = [this] { heard.push_back("closed"); };
  }
  ~RoomLine() override {
    if (peer >= 0) close(peer);
    close(m_listener);
    battle::BattleResultCmdMgr::delete_();
  }

  // The groups that the interpreter has staged since the last look: name, the waits it was given,
  // and how many commands it holds.
  void hearStaged() {
    const auto& queue = m_results->function()->queue();
    for (; m_staged < queue.size(); ++m_staged) {
      const battle::ResultCmdGroup& group = queue[m_staged];
      heard.push_back(fmt::format("{}{}{}:{}", group.name,
                                  group.is_force_wait_direction ? " waited" : "",
                                  group.is_self_only ? " own" : "", group.res_cmd_list.size()));
    }
  }

  void connect() {
    ASSERT_EQ(client.Connect({.host = "127.0.0.1", .port = static_cast<uint16_t>(port)}),
              TbpClient::kDone);
    ASSERT_TRUE(pollUntil([&] { return client.IsConnected(); }));
    peer = accept(m_listener, nullptr, nullptr);
    EXPECT_EQ(receive(8), "Ping{\n}\n");
    EXPECT_EQ(client.Poll(), TbpClient::kServed);
  }

  // Steps the world and polls the client for `seconds` of its clock, or until the link ends. With
  // a pause, each frame leaves the loopback link a moment to move what the peer has made room for,
  // so a slow machine does not see a read as no progress.
  void pollFor(double seconds, std::chrono::microseconds pause = {}) {
    const double end = Time::realNow() + seconds;
    while (client.IsConnected() && Time::realNow() < end) {
      step();
      client.Poll();
      if (pause.count() > 0) std::this_thread::sleep_for(pause);
    }
  }

  // Sends each piece on its own, and lets the client read it before the next.
  void deliver(std::initializer_list<std::string_view> pieces) {
    for (std::string_view piece : pieces) {
      // A long piece goes in as much as the connection takes, while the client reads.
      while (!piece.empty()) {
        const ssize_t sent = ::send(peer, piece.data(), piece.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && errno != EAGAIN) break;
        piece.remove_prefix(std::max<ssize_t>(sent, 0));
        client.Poll();
      }
      pollUntil([] { return false; }, 3);
      hearStaged();
    }
  }

  bool pollUntil(const std::function<bool()>& condition, int tries = 500) {
    for (int i = 0; i < tries; ++i) {
      client.Poll();
      if (condition()) return true;
      usleep(1000);
    }
    return false;
  }

  std::string receive(size_t size) {
    std::string bytes(size, ' ');
    const ssize_t got = recv(peer, bytes.data(), size, MSG_WAITALL);
    bytes.resize(std::max<ssize_t>(got, 0));
    return bytes;
  }

  template <room::Message M>
  void hear() {
    hearArrivals<M>(client, [this](const M& message) {
      heard.push_back(fmt::format("{}:{}", M::kName, encode(message).value_or("?")));
    });
  }
  template <room::Message... Ms>
  void hearAll() {
    (hear<Ms>(), ...);
  }

  HeardLink<BattlesvClient> client;
  std::vector<std::string> heard;
  int port = 0;
  int peer = -1;

  // The peer of a link that has connected to the listener.
  int acceptPeer() { return accept(m_listener, nullptr, nullptr); }

 private:
  int m_listener = socket(AF_INET, SOCK_STREAM, 0);
  Ref<battle::BattleResultCmdMgr> m_results = battle::BattleResultCmdMgr::Instance();
  size_t m_staged = 0;
};

TEST_F(RoomLine, ReadsEachMessageIntoItsRecord) {
  connect();
  struct Case {
    std::string_view frame;
    std::string_view heard;
  };
  const Case cases[] = {
      {"RoomCreateRequestResult{\n0,,9001,77,1,100,tok,2\n}\n",
       "RoomCreateRequestResult:0,,9001,77,1,100,tok,2"},
      // The enter answer has no least number of players to start.
      {"RoomEnterRequestResult{\n0,,9001,77,2,100,tok\n}\n",
       "RoomEnterRequestResult:0,,9001,77,2,100,tok"},
      {"RoomEnterRequestResult{\n-3,Full\n}\n", "RoomEnterRequestResult:-3,Full,0,0,0,0,"},
      {"RoomMember{\n2,8,30,1,1,900,1,2,3,0,Bo\n}\n",
       "RoomMember:2,8,30,1,1,900,1,2,3,0,Bo,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
      // Only 1 reserves a seat.
      {"RoomMemberReserve{\n3,2\n}\n", "RoomMemberReserve:3,0"},
      {"RoomMemberReserve{\n3,1\n}\n", "RoomMemberReserve:3,1"},
      {"RoomDelete{\n}\n", "RoomDelete:"},
      {"RoomCountdownStartRequestRes{\n0\n}\n", "RoomCountdownStartRequestRes:0"},
      {"RoomCountdownStart{\n10\n}\n", "RoomCountdownStart:10"},
      {"RoomCountdownFinish{\n1,5,2,0,,0,\n}\n",
       "RoomCountdownFinish:1,5,2,0,,0,,0,0,0,,0,,0,0,0,,0,,0,0,0,,0,,0,0,0,,0,"},
      {"RoomCountdownFailed{\n-1,Gone\n}\n", "RoomCountdownFailed:-1,Gone"},
      {"RoomCountdownCancel{\n}\n", "RoomCountdownCancel:"},
      {"RoomMatchingConditionReset{\n}\n", "RoomMatchingConditionReset:"},
      {"MemberChat{\n2,12\n}\n", "MemberChat:2,12"},
      {"GameClose{\n1\n}\n", "GameClose:1"},
      {"GameNextStart{\n}\n", "GameNextStart:-1,-1"},
      {"RoomComeback{\n1,2,tok,7,1\n8,2\n}\n", "RoomComeback:1,2,tok,7,1\n8,2\n"},
      {"RoomComebackFailed{\n-5,No\n}\n", "RoomComebackFailed:-5,No"},
      {"ComebackResult{\n0\n}\n", "ComebackResult:0,"},
      {"ContinueResult{\n1,10,20,3\n}\n", "ContinueResult:1,10,20,3"},
      {"ContinueFailed{\n-2,Short\n}\n", "ContinueFailed:-2,Short"},
      {"UserPhaseLimitTime{\n12.5\n}\n", "UserPhaseLimitTime:12.5"},
      {"AwakeSkipExec{\n}\n", "AwakeSkipExec:"},
      {"ChaliceSphrSkipExec{\n}\n", "ChaliceSphrSkipExec:"},
      {"GimmickPreview{\n1,2,3,4\n}\n", "GimmickPreview:1,2,3,4,0,0"},
      {"GimmickFix{\n1,2,a,3,4,b,5,6,c,7,8,d\n}\n", "GimmickFix:1,2,a,3,4,b,5,6,c"},
      {"GimmickComeback{\n9,9\n}\n", "GimmickComeback:9,9,0,0,0,0"},
      {"GimmickMessage{\n2,Hurry\n}\n", "GimmickMessage:2,Hurry"},
      {"MemberGameOver{\n}\n", "MemberGameOver:"},
      {"Disconnect{\nany\n}\n", "Disconnect:"},
  };
  for (const Case& each : cases) {
    heard.clear();
    deliver({each.frame});
    EXPECT_THAT(heard, ElementsAre(each.heard)) << each.frame;
  }
}

// Result commands go to the battle's interpreter, after the record that carried them; the start
// time and the gimmicks are read first, and the gimmicks' counts, which are no commands, only mark
// where their phase begins.
TEST_F(RoomLine, HandsResultCommandsToTheBattle) {
  connect();
  const std::string turn = battle::cmd::encode(battle::cmd::RESUME_TURN{.turn = 1}) + "\n";
  const auto frame = [](std::string_view name, std::string_view body) {
    return fmt::format("{}{{\n{}}}\n", name, body);
  };
  deliver({frame("ApiTurnPhase", turn + turn), frame("GimmickAttackPhase", "1,2\n"),
           frame("ApiGameStart", "1700000000," + turn), frame("ApiBurstSkillExecR", turn),
           frame("ApiEnemyPhase", turn), frame("GimmickAttackPhaseEnd", ""),
           frame("ApiChaliceSphrReserve", turn)});
  EXPECT_THAT(heard, ElementsAre("RecvApiTurnPhase:2", "GimmickAttackPhase:1,2,0,0,0,0",
                                 "RecvGimmickAttackPhase:0", "ApiGameStart:1700000000," + turn,
                                 "RecvApiGameStart:1", "ApiBurstSkillExecR:" + turn,
                                 "RecvApiBurstSkillExecR waited own:1", "RecvApiEnemyPhase:1",
                                 "RecvGimmickAttackPhaseEnd:0", "RecvChaliceSphrReserve now"));
}

// The link's log names each message that arrives, with its body, but never a room's token.
TEST_F(RoomLine, TheLogShowsNoToken) {
  std::vector<std::string> received;
  client.LogPrinter = [&](std::string_view line) {
    if (line.starts_with("Recv")) received.emplace_back(line);
  };
  connect();
  deliver({"MemberChat{\n2,12\n}\n",
           "RoomCreateRequestResult{\n0,,9001,77,1,100,tok-of-room,2\n}\n",
           "RoomComeback{\n1,2,tok-of-room,7,1\n}\n"});
  EXPECT_THAT(received, ElementsAre("RecvMemberChat: 2,12\n", "RecvRoomCreateRequestResult",
                                    "RecvRoomComeback"));
}

// A few sends are noted too, and a request that carries the room's password, token and signature
// without them.
TEST_F(RoomLine, TheLogNotesTheSendsWithoutSecrets) {
  std::vector<std::string> sent;
  const auto note = [&](std::string_view line) {
    if (line.find(": ") != std::string_view::npos && !line.starts_with("on"))
      sent.emplace_back(line);
  };
  client.LogPrinter = note;
  connect();
  client.SendChat(3);
  client.SendRetire();
  client.SendChaliceSphrReserve(2);
  client.SendRoomEnterRequest({.userid = 7,
                               .roomid = 9001,
                               .room_pass = "pass",
                               .dravel_type = DRAVEL_TYPE::THIEF,
                               .auth_token = "tok",
                               .signature = "sig"});
  client.SendRaceRoomCreateRequest({.userid = 7,
                                    .roomid = 9002,
                                    .room_pass = "pass",
                                    .dravel_type = DRAVEL_TYPE::THIEF,
                                    .rating = 1500,
                                    .auth_token = "tok",
                                    .signature = "sig"});
  // An arena room's client builds its own forms, and notes them as it tries to send them.
  PvPsvClient arena;
  arena.LogPrinter = note;
  arena.SendRoomCreateRequestPvP(7, 0, "pass", DRAVEL_TYPE::THIEF, 2, 0, "tok", "sig");
  arena.SendRoomEnterRequestPvP(7, 9001, "pass", DRAVEL_TYPE::NULL_, 0, "tok", "sig");
  arena.SendCardPlayAutoPvP(Member::ENEMY1);
  arena.SendCardPlayFinishPvP();
  EXPECT_THAT(sent,
              ElementsAre("Retire: ", "ChaliceSphrReserve: 2", "RoomEnterRequest: 7,9001,3,Android",
                          "RoomCreateRequest: 7,9002,3,1500", "RoomCreateRequest: 7,0,3,2,0",
                          "RoomEnterRequest: 7,9001,0,0", "CardPlayAuto: 5", "CardPlayFinish: "));
}

TEST_F(RoomLine, PutsFramesTogetherFromAnyPieces) {
  connect();
  deliver({"Memb", "erChat{\n2,", "12\n}", "\nRoomDelete{\n}\nRoomCountdownStart{\n", "5\n}\n"});
  EXPECT_THAT(heard, ElementsAre("MemberChat:2,12", "RoomDelete:", "RoomCountdownStart:5"));

  heard.clear();
  deliver({"Nobody{\nx\n}\nMemberChat {\n1,1\n}\nMemberChat{\n}x\n}\n"});
  // "}x" is a line of the body, not its end: a team room reads its unreadable numbers as 0.
  EXPECT_THAT(heard, ElementsAre("MemberChat:0,0"));
}

// The verbose sink, when a developer sets one, follows each frame through the parser's states.
TEST_F(RoomLine, TheVerboseSinkFollowsEachFrameThroughTheParser) {
  std::vector<std::string> verbose;
  // The fixture hears the records on the same sink.
  client.DebugLogPrinter = [&, records = std::move(client.DebugLogPrinter)](std::string_view line) {
    verbose.emplace_back(line);
    records(line);
  };
  connect();
  deliver({"MemberChat{\n2,", "12\n}\nRoomDelete{\n}\n"});
  std::vector<std::string> steps;
  for (const std::string& line : verbose) {
    if (line.starts_with("update reqstat.") || line.starts_with("method_name[") ||
        line.starts_with("*--Send: ")) {
      steps.push_back(line);
    }
  }
  EXPECT_THAT(
      steps,
      ElementsAre("update reqstat. METHODLINE => METHODLINE", "*--Send: Ping{\n}\n",
                  "update reqstat. METHODLINE => CSVDATA", "update reqstat. CSVDATA => ONPARSED",
                  "method_name[MemberChat], csvdata[2,12\n]",
                  "update reqstat. ONPARSED => METHODLINE", "update reqstat. METHODLINE => CSVDATA",
                  "update reqstat. CSVDATA => ONPARSED", "method_name[RoomDelete], csvdata[]",
                  "update reqstat. ONPARSED => METHODLINE"));
  EXPECT_THAT(heard, ElementsAre("MemberChat:2,12", "RoomDelete:"));
  EXPECT_THAT(verbose, testing::Contains("next: "));
}

TEST_F(RoomLine, ClosesOnAFrameThatBreaksTheProtocol) {
  struct Case {
    std::string bytes;
    std::string_view heard;
  };
  const Case cases[] = {
      {"MemberChat\n2,1\n}\n", "malformed A method line without \"{\": \"MemberChat\""},
      {"\n", "malformed A method line without \"{\": \"\""},
      {"MemberChat{\n12,1\n}\n", "malformed MemberChat: member_type is out of range: 12"},
      // A server time past what the battle's clock holds is refused, not wrapped.
      {"ApiGameStart{\n4294967296,\n}\n",
       "malformed ApiGameStart: sv_time is out of range: 4294967296"},
      {std::string(LineStream::kMaxLineBytes + 1, 'x'), "failed NETWORK_STREAM_READ"},
      // Short lines that add up to a body longer than a frame may be.
      {"MemberChat{\n" +
           fmt::format("{}",
                       fmt::join(std::vector<std::string>((FrameReader::kMaxFrameBytes >> 10) + 1,
                                                          std::string(1023, 'x')),
                                 "\n")) +
           "\n",
       "malformed The frame MemberChat is longer than 4194304 bytes"},
  };
  for (const Case& each : cases) {
    heard.clear();
    connect();
    deliver({each.bytes});
    ASSERT_TRUE(pollUntil([&] { return !client.IsConnected(); })) << each.heard;
    EXPECT_THAT(heard, ElementsAre(each.heard, "closed"));
    EXPECT_FALSE(client.SendChat(1));
    close(std::exchange(peer, -1));
  }
}

// A handler that cannot take its frame ends the link, whatever else it did about it, and its code
// is logged.
TEST_F(RoomLine, AHandlerThatRefusesItsFrameEndsTheLink) {
  client.RegistRecvMethod("Unreadable", [](std::string_view) { return -7; });
  connect();
  deliver({"Unreadable{\nx\n}\nMemberChat{\n2,12\n}\n"});
  ASSERT_TRUE(pollUntil([&] { return !client.IsConnected(); }));
  EXPECT_THAT(heard, ElementsAre("closed"));
  EXPECT_THAT(logLines(), testing::Contains("request func error. code=-7"));
}

// Reads never wait: a quiet link stays, also with a line begun whose rest never comes, until the
// heartbeat finds it silent.
TEST_F(RoomLine, ALineLeftUnfinishedWaitsForItsRestUntilTheHeartbeatEndsTheLink) {
  connect();
  client.PingInterval = 0;
  deliver({"MemberChat{\n2,"});
  pollFor(TbpClient::kSendTimeout + 10);
  EXPECT_TRUE(client.IsConnected());
  deliver({"12\n}\n"});
  EXPECT_THAT(heard, ElementsAre("MemberChat:2,12"));

  // The pong answers the ping of the connect, and the heartbeat starts anew.
  heard.clear();
  deliver({"Pong{\n}\n", "MemberChat{\n2,"});
  client.PingInterval = TbpClient::kPingInterval;
  const double begun = Time::realNow();
  pollFor(60);
  EXPECT_THAT(heard, ElementsAre("closed"));
  EXPECT_NEAR(Time::realNow() - begun, 35, 1);
}

// A close asked for while the connect is still under way gives the attempt up: the link never
// opens, and nothing is told of it.
TEST_F(RoomLine, ACloseDuringTheConnectGivesItUp) {
  ASSERT_EQ(client.Connect({.host = "127.0.0.1", .port = static_cast<uint16_t>(port)}),
            TbpClient::kDone);
  client.Close();
  pollFor(1);
  EXPECT_FALSE(client.IsConnected());
  EXPECT_EQ(client.Poll(), TbpClient::kIdle);
  EXPECT_THAT(heard, IsEmpty());
  // The same client can connect again.
  connect();
  EXPECT_TRUE(client.IsConnected());
}

TEST_F(RoomLine, WritesFramesAndRefusesWhatCannotGo) {
  EXPECT_FALSE(client.SendChat(12));
  connect();
  EXPECT_TRUE(client.SendChat(12));
  EXPECT_TRUE(client.SendRetire());
  EXPECT_EQ(client.Merge("Test", "a,b\n"), TbpClient::kDone);
  EXPECT_FALSE(client.SendRoomEnterRequest({.room_pass = "1,2"}));
  EXPECT_EQ(receive(33), "Chat{\n12\n}\nRetire{\n}\nTest{\na,b\n}\n");

  client.Close();
  EXPECT_FALSE(client.SendChat(12));
  EXPECT_EQ(client.Merge("Test", ""), TbpClient::kFailed);
  EXPECT_EQ(client.Poll(), TbpClient::kIdle);
  EXPECT_THAT(heard, ElementsAre("closed"));
}

// A peer that keeps the link open but reads nothing holds the frames back; once no byte has gone
// out for the send time-out, the link ends as a failed write.
TEST_F(RoomLine, FramesThatCannotGoEndTheLinkAtTheSendTimeout) {
  connect();
  client.PingInterval = 0;
  // The clock runs ahead of the sockets, so each frame pauses for the loopback link.
  const auto pollFor = [&](double seconds) { RoomLine::pollFor(seconds, kLoopbackPause); };
  // Far more than the connection holds while nobody reads.
  ASSERT_EQ(client.Merge("Test", std::string(64 << 20, 'x')), TbpClient::kDone);
  pollFor(20);
  std::string some(1 << 20, ' ');
  ASSERT_GT(recv(peer, some.data(), some.size(), MSG_DONTWAIT), 0);
  const double moved_on = Time::realNow();
  pollFor(20);
  EXPECT_TRUE(client.IsConnected()) << "some of it went out, so the wait begins again";
  EXPECT_THAT(heard, IsEmpty());

  pollFor(60);
  EXPECT_THAT(heard, ElementsAre("failed NETWORK_STREAM_WRITE", "closed"));
  // The wait runs from the last byte that went out, which the peer's read lets trickle on a while.
  const double waited = Time::realNow() - moved_on;
  EXPECT_GE(waited, TbpClient::kSendTimeout - 0.5);
  EXPECT_LE(waited, TbpClient::kSendTimeout + 10);
  EXPECT_FALSE(client.SendChat(1));
}

// A close while the peer has not taken all that was written tells that it is lost.
TEST_F(RoomLine, ACloseWithBytesUnsentIsAFailedWrite) {
  connect();
  client.PingInterval = 0;
  ASSERT_EQ(client.Merge("Test", std::string(64 << 20, 'x')), TbpClient::kDone);
  EXPECT_EQ(client.Poll(), TbpClient::kServed);
  client.Close();
  EXPECT_EQ(client.Poll(), TbpClient::kIdle);
  EXPECT_THAT(heard, ElementsAre("failed CLOSE_WRITE_STREAM", "closed"));
  EXPECT_FALSE(client.IsConnected());
}

// A peer that has reset the link before the client noticed: the reading half cannot be ended, and
// the close goes on.
TEST_F(RoomLine, ACloseAfterAnUnnoticedResetIsAFailedReadClose) {
  connect();
  client.PingInterval = 0;
  const linger abort{.l_onoff = 1, .l_linger = 0};
  setsockopt(peer, SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
  close(std::exchange(peer, -1));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  client.ForceClose();
  EXPECT_THAT(heard, ElementsAre("failed CLOSE_READ_STREAM", "closed"));
  EXPECT_FALSE(client.IsConnected());
}

TEST_F(RoomLine, AServerWithoutAnAddressFailsAtOnce) {
  HeardLink<BattlesvClient> other;
  other.failed = [&](TBP_EXCEPTION kind, const std::string&) {
    heard.push_back(std::string(enumName(kind)));
  };
  EXPECT_EQ(other.Connect({.host = "", .port = 0}), TbpClient::kFailed);
  EXPECT_EQ(other.Poll(), TbpClient::kIdle);
  EXPECT_THAT(heard, ElementsAre("CONNECT"));
  EXPECT_FALSE(other.IsConnected());
}

TEST_F(RoomLine, ARefusedConnectionIsToldByItsMeaning) {
  HeardLink<BattlesvClient> other;
  other.failed = [&](TBP_EXCEPTION kind, const std::string&) {
    heard.push_back(std::string(enumName(kind)));
  };
  bool ended = false;
  other.closed = [&] { ended = true; };
  close(socket(AF_INET, SOCK_STREAM, 0));
  ASSERT_EQ(other.Connect({.host = "127.0.0.1", .port = 1}), TbpClient::kDone);
  for (int i = 0; i < 500 && !ended; ++i) {
    step();
    other.Poll();
  }
  EXPECT_THAT(heard, ElementsAre("CONNECT_REFUSED"));
  EXPECT_FALSE(other.IsConnected());
}

// The server's last words and its close come in one read: the frames are heard, then the close.
TEST_F(RoomLine, FramesThatCameBeforeThePeersCloseAreHeard) {
  connect();
  client.PingInterval = 0;
  const std::string_view last = "MemberChat{\n2,12\n}\nRoomDelete{\n}\n";
  ASSERT_EQ(::send(peer, last.data(), last.size(), MSG_NOSIGNAL), ssize_t(last.size()));
  close(std::exchange(peer, -1));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(pollUntil([&] { return !client.IsConnected(); }));
  EXPECT_THAT(heard, ElementsAre("MemberChat:2,12", "RoomDelete:", "closed"));
}

// A team room's link that fails outside a battle closes itself; an arena room's is left to its
// session, and stays open while nothing decides otherwise.
TEST_F(RoomLine, AnArenaLinkLeavesItsCloseAfterAFailureToItsSession) {
  connect();
  client.Exception(TBP_EXCEPTION::NETWORK_STREAM_READ, "reset by peer");
  pollFor(1);
  EXPECT_FALSE(client.IsConnected());
  close(std::exchange(peer, -1));

  HeardLink<PvPsvClient> arena;
  ASSERT_EQ(arena.Connect({.host = "127.0.0.1", .port = static_cast<uint16_t>(port)}),
            TbpClient::kDone);
  ASSERT_TRUE(pollUntil([&] {
    arena.Poll();
    return arena.IsConnected();
  }));
  peer = acceptPeer();
  arena.Exception(TBP_EXCEPTION::NETWORK_STREAM_READ, "reset by peer");
  for (int i = 0; i < 10; ++i) {
    step();
    arena.Poll();
  }
  EXPECT_TRUE(arena.IsConnected());
}

// A plain link notes what it hears of itself in its log, before a client of it hears that news.
TEST_F(RoomLine, APlainLinkNotesItsOwnNewsInItsLog) {
  HeardLink<TbpClient> plain;
  std::vector<std::string> lines;
  plain.LogPrinter = [&](std::string_view line) { lines.emplace_back(line.substr(0, 12)); };
  plain.closed = [&] { lines.emplace_back("closed"); };
  close(socket(AF_INET, SOCK_STREAM, 0));
  ASSERT_EQ(plain.Connect({.host = "127.0.0.1", .port = 1}), TbpClient::kDone);
  for (int i = 0; i < 500 && (lines.empty() || lines.back() != "closed"); ++i) {
    step();
    plain.Poll();
  }
  EXPECT_THAT(lines, testing::IsSupersetOf({"onException", "onClosed"}));
  EXPECT_EQ(lines.back(), "closed");
  EXPECT_LT(std::ranges::find(lines, "onException"), std::ranges::find(lines, "onClosed"));
}

// A listener whose queue is full drops every further handshake unanswered, as a host behind a
// firewall that swallows them does.
TEST_F(RoomLine, AConnectThatIsNeverAnsweredFailsAtItsDeadlineOnTheGameClock) {
  const int full = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
  socklen_t size = sizeof(address);
  ASSERT_EQ(::bind(full, reinterpret_cast<sockaddr*>(&address), size), 0);
  getsockname(full, reinterpret_cast<sockaddr*>(&address), &size);
  listen(full, 0);
  const int queued = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_EQ(::connect(queued, reinterpret_cast<sockaddr*>(&address), size), 0);
  // Nothing here can move the connect on: waiting between frames would only cost real time.
  Background::setPatience(0);

  HeardLink<BattlesvClient> other;
  other.failed = [&](TBP_EXCEPTION kind, const std::string& error) {
    heard.push_back(fmt::format("{} {}", enumName(kind), error));
  };
  other.closed = [&] { heard.push_back("closed"); };
  ASSERT_EQ(other.Connect({.host = "127.0.0.1", .port = ntohs(address.sin_port)}),
            TbpClient::kDone);
  const double start = Time::realNow();
  while (heard.empty() && Time::realNow() - start < 60) {
    step();
    other.Poll();
  }
  EXPECT_THAT(heard, ElementsAre("CONNECT Connection timed out", "closed"));
  EXPECT_NEAR(Time::realNow() - start, LineStream::kConnectSeconds, 0.1);
  EXPECT_FALSE(other.IsConnected());
  close(queued);
  close(full);
}

TEST_F(RoomLine, TheHeartbeatClosesASilentLinkOnTheGameClock) {
  connect();
  const double start = Time::realNow();
  int pings = 0;
  while (client.IsConnected() && Time::realNow() - start < 60) {
    step();
    client.Poll();
    char byte;
    while (recv(peer, &byte, 1, MSG_DONTWAIT) == 1) pings += byte == '{';
  }
  // The first ping unanswered, then one every five seconds, until one falls due more than 31 s
  // after the first.
  EXPECT_NEAR(Time::realNow() - start, 35, 0.5);
  EXPECT_EQ(pings, 6);
  EXPECT_THAT(heard, ElementsAre("closed"));
}

TEST_F(RoomLine, APongKeepsTheLinkAlive) {
  connect();
  const double start = Time::realNow();
  while (Time::realNow() - start < 60) {
    step();
    client.Poll();
    char bytes[64];
    if (recv(peer, bytes, sizeof(bytes), MSG_DONTWAIT) > 0) ::send(peer, "Pong{\n}\n", 8, 0);
  }
  EXPECT_TRUE(client.IsConnected());
}

}  // namespace
