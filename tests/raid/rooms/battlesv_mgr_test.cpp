#include "battle/session/npc_events.h"
#include "raid/manager/team_bt_mgr.h"
#include "raid/rooms/notify_mode_base.h"
#include "sandbox/server/handlers/rewards.h"
#include "support/app_test.h"
#include "support/room_frames.h"
#include "support/room_guest.h"

namespace {

using room::Member;
using testing::ElementsAre;

constexpr int32_t kBoss = 11;

// The client's room session in front of the sandbox's room server, with a guest beside it.
class RoomSession : public AppTest {
 protected:
  RoomSession() {
    userid = createUser();
    launchInto(SCENE_HOME);
    const int32_t other = server.createUser("guest", "Guest", DRAVEL_TYPE::GOLDWARDEN);
    guest = std::make_unique<RoomGuest>(server, other, DRAVEL_TYPE::GOLDWARDEN);
    stamp = server.state<sandbox::Belongings>(other).stampids.at(0);
  }

  // Connects a new session and makes a room in it; the notices it heard are in `heard`.
  Ref<BattlesvMgr> host() {
    const Ref<BattlesvMgr> session =
        BattlesvMgr::Initialize(BattlesvMgr::PLAY_MODE::TEAMBATTLE, false);
    listen(session);
    const proto::BattleSvInfo pass =
        RoomGuest::passFor(server, userid, DRAVEL_TYPE::MERCENARY, 0, kBoss);
    session->Connect(pass);
    EXPECT_TRUE(RoomGuest::stepUntil([&] { return contains("connected"); }));
    EXPECT_TRUE(session->SendRoomCreateRequest({.userid = userid,
                                                .bossid = kBoss,
                                                .dravel_type = DRAVEL_TYPE::MERCENARY,
                                                .auth_token = pass.auth_token,
                                                .signature = pass.signature}));
    return session;
  }

  void listen(const Ref<BattlesvMgr>& session) {
    BattlesvMgr::RoomNotices& notices = session->notices;
    notices.connectFinished += bind(&owner, [this](bool is_connected) {
      heard.push_back(is_connected ? "connected" : "not connected");
    });
    notices.roomCreateResult += bind(&owner, [this](int32_t code, const std::string&) {
      heard.push_back(fmt::format("created {}", code));
    });
    notices.membersEntry += bind(&owner, [this](const room::RoomMemberInfo& member) {
      heard.push_back(fmt::format("member {} {}", toInt(member.member_type),
                                  member.is_cpu ? "cpu" : member.name));
    });
    // Stamps go to the room's chat scene, which this session has none of: the link reads them.
    hearArrivals<room::MemberChat>(
        *session->mp_battlesv_client, [this](const room::MemberChat& chat) {
          heard.push_back(fmt::format("chat {} {}", toInt(chat.member_type), chat.msg_id));
        });
    notices.countdownStart += bind(
        &owner, [this](int32_t count) { heard.push_back(fmt::format("countdown {}", count)); });
    notices.countdownFinish += bind(&owner, [this] { heard.push_back("finish"); });
    notices.closed += bind(&owner, [this] { heard.push_back("closed"); });
  }

  bool contains(std::string_view notice) const {
    return std::ranges::find(heard, notice) != heard.end();
  }
  bool hears(std::string_view notice) {
    return RoomGuest::stepUntil([&] { return contains(notice); });
  }

  Object owner;
  int32_t userid = 0;
  std::unique_ptr<RoomGuest> guest;
  int32_t stamp = 0;
  std::vector<std::string> heard;
};

TEST_F(RoomSession, HostsARoomThatAGuestJoinsChatsInAndLeaves) {
  const Ref<BattlesvMgr> session = host();
  ASSERT_TRUE(hears("member 4 cpu"));
  EXPECT_THAT(heard, ElementsAre("connected", "created 0", "member 1 Tester", "member 2 cpu",
                                 "member 3 cpu", "member 4 cpu"));
  EXPECT_EQ(session->mp_member_type_player, Member::USER1);
  EXPECT_TRUE(session->IsHostSelf());
  EXPECT_TRUE(session->GetRoomMemberInfoPlayer()->is_player);
  EXPECT_TRUE(session->IsRoomMemberMinimum());
  EXPECT_FALSE(session->GetRoomMemberInfo(static_cast<Member>(12)));
  EXPECT_FALSE(session->GetRoomMemberInfo(static_cast<Member>(-1)));

  heard.clear();
  ASSERT_EQ(guest->join(session->mp_room_info.roomid), 0);
  ASSERT_TRUE(hears("member 2 Guest"));
  guest->send(room::Chat{.msg_id = stamp});
  ASSERT_TRUE(hears(fmt::format("chat 2 {}", stamp)));
  EXPECT_TRUE(session->mp_battlesv_client->SendChat(stamp));
  ASSERT_TRUE(guest->waitFor("MemberChat"));
  guest->leave();
  ASSERT_TRUE(hears("member 2 cpu"));
  EXPECT_FALSE(session->GetRoomMemberInfo(Member::USER2)->is_player);
}

TEST_F(RoomSession, RunsTheCountdownAndClosesOnlyAfterThePoll) {
  const Ref<BattlesvMgr> session = host();
  ASSERT_TRUE(hears("created 0"));
  ASSERT_EQ(guest->join(session->mp_room_info.roomid), 0);
  EXPECT_TRUE(session->mp_battlesv_client->SendRoomCountdownStartRequest());
  ASSERT_TRUE(hears("countdown 5"));
  ASSERT_TRUE(hears("finish"));
  EXPECT_GE(session->mp_multi_start_data.battle_num, 1);

  int calls = 0;
  heard.clear();
  session->Disconnect(true, bind(&owner, [&] {
                        ++calls;
                        heard.push_back("called back");
                      }));
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(session->mp_battlesv_client->SendChat(stamp));
  ASSERT_TRUE(RoomGuest::stepUntil([&] { return calls == 1; }));
  // The one who asked for the close hears first, then the screens; the session goes after.
  EXPECT_THAT(heard, ElementsAre("called back", "closed"));
  EXPECT_FALSE(BattlesvMgr::getInstance());
  // The battle has begun: the host's seat is kept for its comeback, and the computer plays it.
  EXPECT_TRUE(RoomGuest::stepUntil([&] {
    const auto seat = guest->last<room::RoomMemberInfo>();
    return seat.member_type == room::Member::USER1 && seat.is_cpu == 1;
  }));
  EXPECT_EQ(guest->count("RoomDelete"), 0);
  step(3);
  EXPECT_EQ(calls, 1);
}

TEST_F(RoomSession, WithoutALinkADisconnectHappensAtOnce) {
  const Ref<BattlesvMgr> session =
      BattlesvMgr::Initialize(BattlesvMgr::PLAY_MODE::TEAMBATTLE, false);
  int calls = 0;
  session->Disconnect(true, bind(&owner, [&] { ++calls; }));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(BattlesvMgr::getInstance());
}

TEST_F(RoomSession, ALostLinkAnswersWhatWasPending) {
  server.injectRoom("RoomCreateRequest", sandbox::RoomFault::cut());
  const Ref<BattlesvMgr> session = host();
  ASSERT_TRUE(hears("closed"));
  EXPECT_THAT(heard, ElementsAre("connected", "created -1", "closed"));
  EXPECT_FALSE(session->IsConnected());
}

// A link that fails under the team battle's own room request answers it at once: a create with the
// failure's kind, an enter as a failed link.
TEST_F(RoomSession, AFailedLinkAnswersTheTeamBattlesPendingRoomRequest) {
  for (const bool is_create : {true, false}) {
    SCOPED_TRACE(is_create ? "create" : "enter");
    const Ref<TeamBtMgr> teams = TeamBtMgr::Instance();
    teams->Initialize(is_create ? TeamBtMgr::PLAY_MODE::ROOM_CREATE
                                : TeamBtMgr::PLAY_MODE::ROOM_ENTER);
    teams->mp_battlesv = RoomGuest::passFor(server, userid, DRAVEL_TYPE::MERCENARY, 0, kBoss);
    teams->mp_select_boss_info = proto::TeamBattleBossInfo{.bossid = kBoss};
    teams->mp_select_room_info = proto::TeamBattleRoomInfo{.roomid = 1};
    std::optional<bool> connected;
    teams->BattleSvConnect(bind(&owner, [&](bool is_connected) { connected = is_connected; }),
                           false);
    ASSERT_TRUE(RoomGuest::stepUntil([&] { return connected.has_value(); }));
    ASSERT_TRUE(*connected);
    std::vector<TeamBtMgr::RoomAnswer> answers;
    const auto hear =
        bind(&owner, [&](TeamBtMgr::RoomAnswer answer) { answers.push_back(answer); });
    is_create ? teams->BattleSvRoomCreateRequest(hear) : teams->BattleSvRoomEnterRequest(hear);
    BattlesvMgr::getInstance()->mp_battlesv_client->Exception(
        room::TBP_EXCEPTION::NETWORK_STREAM_READ, "reset");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].res_code, is_create ? -1 : -3202);
    EXPECT_EQ(answers[0].res_str, is_create ? "例外が発生しました\nNETWORK_STREAM_READ" : "");
    BattlesvMgr::getInstance()->Disconnect(true);
    RoomGuest::stepUntil([] { return !BattlesvMgr::getInstance(); });
    TeamBtMgr::delete_();
  }
}

// The game server's room enter is answered by its own reply alone, whatever the link does
// meanwhile: the reply still comes, and would otherwise answer a request made after it.
TEST_F(RoomSession, AFailedLinkLeavesTheGameServersRoomEnterToItsReply) {
  const Ref<TeamBtMgr> teams = TeamBtMgr::Instance();
  teams->Initialize(TeamBtMgr::PLAY_MODE::ROOM_ENTER);
  teams->mp_battlesv = RoomGuest::passFor(server, userid, DRAVEL_TYPE::MERCENARY, 0, kBoss);
  teams->mp_select_room_info = proto::TeamBattleRoomInfo{.roomid = 1};
  std::optional<bool> connected;
  teams->BattleSvConnect(bind(&owner, [&](bool is_connected) { connected = is_connected; }), false);
  ASSERT_TRUE(RoomGuest::stepUntil([&] { return connected.has_value(); }));
  ASSERT_TRUE(*connected);
  int answers = 0;
  teams->TeamBattleMultiRoomEnterSend(
      bind(&owner, [&](const proto::CommonReceiveData&) { ++answers; }));
  BattlesvMgr::getInstance()->mp_battlesv_client->Exception(
      room::TBP_EXCEPTION::NETWORK_STREAM_READ, "reset");
  EXPECT_EQ(answers, 0);
  EXPECT_TRUE(teams->mp_is_busy_multi_enter);
  ASSERT_TRUE(RoomGuest::stepUntil([&] { return answers > 0; }));
  step(3);
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(teams->mp_is_busy_multi_enter);
  BattlesvMgr::getInstance()->Disconnect(true);
  RoomGuest::stepUntil([] { return !BattlesvMgr::getInstance(); });
  TeamBtMgr::delete_();
}

// A team battle room keeps the seats that players hold and hears the answer to the host's start; a
// race room takes neither.
TEST_F(RoomSession, OnlyATeamBattleRoomKeepsReservedSeatsAndStartAnswers) {
  struct Case {
    BattlesvMgr::PLAY_MODE mode;
    Member reserved;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {BattlesvMgr::PLAY_MODE::TEAMBATTLE, Member::USER2, {"start answer 0"}},
      {BattlesvMgr::PLAY_MODE::TEAMRACE, Member::NONE, {}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(enumName(each.mode));
    const Ref<BattlesvMgr> session = BattlesvMgr::Initialize(each.mode, false);
    std::vector<std::string> answers;
    session->notices.countdownStartRequest += bind(
        &owner, [&](int32_t flag) { answers.push_back(fmt::format("start answer {}", flag)); });
    for (const std::string_view line :
         {"RoomMemberReserve{", "2,1", "}", "RoomCountdownStartRequestRes{", "0", "}"}) {
      session->mp_battlesv_client->takeBytes(fmt::format("{}\n", line));
    }
    EXPECT_EQ(session->IsRoomMemberReserve(), each.reserved);
    EXPECT_EQ(answers, each.heard);
    session->Disconnect(true);
  }
}

// The room's close ends a team battle's game at once; a race's end waits for its battle, and only
// the race's session waits on it.
TEST_F(RoomSession, EachModeTakesTheRoomsCloseItsOwnWay) {
  struct Case {
    BattlesvMgr::PLAY_MODE mode;
    bool is_game_ended;
    bool is_end_awaited;
  };
  const Case cases[] = {
      {BattlesvMgr::PLAY_MODE::TEAMBATTLE, true, false},
      {BattlesvMgr::PLAY_MODE::TEAMRACE, false, true},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(enumName(each.mode));
    const Ref<BattlesvMgr> session = BattlesvMgr::Initialize(each.mode, false);
    EXPECT_FALSE(session->mp_wait_teamrace_btl_end());
    arrive<room::GameEndResult>(*session->mp_battlesv_client,
                                room::GameEndResult{.end_type = room::BATTLE_END::ESCAPE});
    EXPECT_EQ(session->mp_gameend, each.is_game_ended);
    EXPECT_EQ(session->mp_wait_teamrace_btl_end(), each.is_end_awaited);
    session->Disconnect(true);
  }
}

// A team battle's close is not read: whatever its body holds, the game ends and the link is not
// refused for it.
TEST_F(RoomSession, ATeamBattlesCloseEndsTheGameWhateverItsBody) {
  const Ref<BattlesvMgr> session =
      BattlesvMgr::Initialize(BattlesvMgr::PLAY_MODE::TEAMBATTLE, false);
  for (const std::string_view line : {"GameClose{", "9", "}"}) {
    session->mp_battlesv_client->takeBytes(fmt::format("{}\n", line));
  }
  EXPECT_TRUE(session->mp_gameend);
  player.wait(0.3);
  EXPECT_FALSE(player.canSee("cannot read"));
  session->Disconnect(true);
}

// A notifier of no play mode hears everything and changes nothing.
TEST_F(RoomSession, TheBaseNotifierDoesNothing) {
  const Ref<BattlesvMgr> session =
      BattlesvMgr::Initialize(BattlesvMgr::PLAY_MODE::TEAMBATTLE, false);
  listen(session);
  BattlesvMgr::NotifyModeBase quiet(*session);
  quiet.Initialize();
  quiet.OnConnect();
  quiet.OnClose();
  quiet.OnGameClose({.end_type = room::BATTLE_END::ESCAPE});
  quiet.OnRoomCreateRequestResult({});
  quiet.OnRoomMember({.member_type = Member::USER1, .userid = userid});
  quiet.OnRoomMemberReserve({.member_type = Member::USER2, .isReserve = 1});
  quiet.OnMemberChat({.member_type = Member::USER1, .msg_id = stamp});
  quiet.OnRoomCountdownFinish({.battle_num = 1});
  quiet.OnRoomDelete();
  quiet.DoUpdate();
  EXPECT_FALSE(quiet.SendComeback());
  EXPECT_FALSE(quiet.IsWaitBattleEnd());
  EXPECT_THAT(heard, ElementsAre());
  EXPECT_FALSE(session->GetRoomMemberInfo(Member::USER1));
  EXPECT_EQ(session->IsRoomMemberReserve(), Member::NONE);
  EXPECT_FALSE(session->mp_gameend);
  EXPECT_EQ(session->mp_multi_start_data.battle_num, 0);
  session->Disconnect(true);
}

TEST_F(RoomSession, AMalformedFrameOrADisconnectEndsTheLinkWithItsMessage) {
  struct Case {
    sandbox::RoomFault fault;
    std::string_view text;
    bool is_disconnect;
  };
  const Case cases[] = {
      {sandbox::RoomFault::malformed(), "cannot read", false},
      {sandbox::RoomFault::disconnect(), "closed the connection", true},
  };
  for (const Case& each : cases) {
    heard.clear();
    server.injectRoom("RoomCreateRequest", each.fault);
    const Ref<BattlesvMgr> session = host();
    ASSERT_TRUE(hears("closed"));
    EXPECT_FALSE(session->IsConnected());
    EXPECT_EQ(session->mp_disconnected, each.is_disconnect);
    player.sees(each.text);
    player.screenshot(fmt::format("room_link_{}", each.text.substr(0, 6)));
    session->Disconnect(true);
    player.tapScreen();
  }
}

// The room's answer to a comeback, taken or refused, waits for the battle to be idle and then says
// that the session is ready; a refusal also shows why, and one that gives no reason still says
// that the battle ends rather than showing an empty window.
TEST_F(RoomSession, AComebackAnswerWaitsForTheStagingAndARefusalSaysWhy) {
  using State = BattlesvMgr::COMEBACK_STATE;
  struct Case {
    std::string_view body;
    std::string_view shown;
  };
  const Case cases[] = {{"-1,This battle cannot be joined again.", "cannot be joined again"},
                        {"-1,", "could not be reached again"},
                        {"0,", ""}};
  const Ref<BattlesvMgr> session = host();
  ASSERT_TRUE(hears("created 0"));
  for (const Case& each : cases) {
    SCOPED_TRACE(each.body);
    session->mp_comeback_state = State::EXEC;
    session->mp_battlesv_client->takeBytes("ComebackResult{\n");
    session->mp_battlesv_client->takeBytes(fmt::format("{}\n", each.body));
    session->mp_battlesv_client->takeBytes("}\n");
    step(3);
    EXPECT_EQ(session->mp_comeback_state, State::READY);
    if (each.shown.empty()) {
      EXPECT_FALSE(player.canSee("cannot be joined again"));
      EXPECT_FALSE(player.canSee("could not be reached again"));
      continue;
    }
    EXPECT_TRUE(player.canSee(each.shown));
    player.screenshot(fmt::format("room_comeback_refused_{}", each.body.size()));
    // Outside a battle its closing has nothing to give up.
    player.tapScreen();
    step(2);
  }
}

// A reconnect that finds no room server says so, and the window gives the battle up; the comeback
// stands as it was until then. A first connect that is refused only reports that it did not
// connect.
TEST_F(RoomSession, ARefusedReconnectEndsTheBattleWithItsWindow) {
  using State = BattlesvMgr::COMEBACK_STATE;
  struct Case {
    State before;
    State after;
    bool shown;
  };
  const Case cases[] = {{State::NONE, State::NONE, false}, {State::EXEC, State::EXEC, true}};
  proto::BattleSvInfo nowhere =
      RoomGuest::passFor(server, userid, DRAVEL_TYPE::MERCENARY, 0, kBoss);
  nowhere.port = 1;  // nothing listens there
  for (const Case& each : cases) {
    SCOPED_TRACE(enumName(each.before));
    heard.clear();
    const Ref<BattlesvMgr> session =
        BattlesvMgr::Initialize(BattlesvMgr::PLAY_MODE::TEAMBATTLE, each.before != State::NONE);
    listen(session);
    session->mp_comeback_state = each.before;
    session->Connect(nowhere);
    ASSERT_TRUE(hears("not connected"));
    step(2);
    EXPECT_EQ(session->mp_comeback_state, each.after);
    EXPECT_EQ(player.canSee("could not be reached again"), each.shown);
    if (each.shown) player.tapScreen();
    step(2);
  }
}

// A taken comeback says that the client is ready only once no event script is held either.
TEST_F(RoomSession, AComebackWaitsForAHeldEventScript) {
  using State = BattlesvMgr::COMEBACK_STATE;
  const Ref<BattlesvMgr> session = host();
  ASSERT_TRUE(hears("created 0"));
  bool is_held = true;
  const auto saved = std::exchange(battle::NpcEvents::is_held, [&is_held] { return is_held; });
  session->mp_comeback_state = State::EXEC;
  session->mp_battlesv_client->takeBytes("ComebackResult{\n");
  session->mp_battlesv_client->takeBytes("0,\n");
  session->mp_battlesv_client->takeBytes("}\n");
  step(3);
  EXPECT_EQ(session->mp_comeback_state, State::WAIT);
  is_held = false;
  step(2);
  EXPECT_EQ(session->mp_comeback_state, State::READY);
  battle::NpcEvents::is_held = saved;
}

// A lost link leaves the room as the server described it: the comeback goes out on the same
// session with the room, the token and the seats that it had.
TEST_F(RoomSession, ALostLinkKeepsTheRoomForTheComeback) {
  const Ref<BattlesvMgr> session = host();
  ASSERT_TRUE(hears("member 4 cpu"));
  const room::RoomInfo before = session->mp_room_info;
  ASSERT_FALSE(before.comeback_token.empty());
  server.injectRoom("Chat", sandbox::RoomFault::cut());
  session->mp_battlesv_client->SendChat(stamp);
  ASSERT_TRUE(hears("closed"));
  ASSERT_EQ(BattlesvMgr::getInstance(), session) << "a lost link does not drop the session";
  EXPECT_FALSE(session->IsConnected());
  EXPECT_EQ(session->mp_room_info.roomid, before.roomid);
  EXPECT_EQ(session->mp_room_info.comeback_token, before.comeback_token);
  EXPECT_EQ(session->GetRoomMemberInfoPlayer()->name, "Tester");
  EXPECT_EQ(session->GetRoomMemberInfo(Member::USER4)->is_cpu, 1);
  session->Disconnect(true);
}

// The session keeps what the room announces of its gimmicks and messages in either kind of room.
TEST_F(RoomSession, ATeamBattleRoomKeepsTheGimmicksAndMessagesItHears) {
  const Ref<BattlesvMgr> session = host();
  ASSERT_TRUE(hears("created 0"));
  for (const std::string_view name : {"GimmickPreview", "GimmickAttackPhase", "GimmickComeback"}) {
    session->mp_battlesv_client->takeBytes(fmt::format("{}{{\n", name));
    session->mp_battlesv_client->takeBytes("4,2\n");
    session->mp_battlesv_client->takeBytes("}\n");
  }
  session->mp_battlesv_client->takeBytes("GimmickMessage{\n");
  session->mp_battlesv_client->takeBytes("1,The gate opens.\n");
  session->mp_battlesv_client->takeBytes("}\n");
  step(2);
  ASSERT_TRUE(session->mp_gimmick_prev);
  EXPECT_EQ(session->mp_gimmick_prev->num_list.at(0), 2);
  ASSERT_TRUE(session->mp_gimmick_action);
  EXPECT_EQ(session->mp_gimmick_action->gimmick_type_list.at(0), 4);
  EXPECT_TRUE(session->mp_gimmick_comeback);
  ASSERT_TRUE(session->isStackRaceMessage());
  EXPECT_EQ(session->popRaceMessage()->msg, "The gate opens.");
  session->Disconnect(true);
}

// A session set up anew inside a handler of its client lets that client go: what the old client
// reads after that, in the same pass or as its link ends, reaches nothing.
TEST_F(RoomSession, AClientLetGoInsideItsOwnHandlerTellsTheNewSessionNothing) {
  const Ref<BattlesvMgr> session = host();
  ASSERT_TRUE(hears("member 4 cpu"));
  room::BattlesvClient& old = *session->mp_battlesv_client;
  bool restarted = false;
  session->notices.countdownStart += bind(&owner, [&restarted](int32_t) {
    if (std::exchange(restarted, true)) return;
    BattlesvMgr::Initialize(BattlesvMgr::PLAY_MODE::TEAMBATTLE, false);
  });
  heard.clear();
  // Two frames in one read: the first restarts the session, the second comes after.
  const std::string frame = fmt::format("RoomCountdownStart{{\n{}\n}}",
                                        room::encode(room::RoomCountdownStart{.count = 5}).value());
  old.takeBytes(fmt::format("{}\n{}\n", frame, frame));
  ASSERT_TRUE(restarted);
  ASSERT_EQ(BattlesvMgr::getInstance(), session);
  EXPECT_NE(&*session->mp_battlesv_client, &old);
  old.ForceClose();
  EXPECT_THAT(heard, ElementsAre("countdown 5"));
  step(2);
  session->Disconnect(true);
}

}  // namespace
