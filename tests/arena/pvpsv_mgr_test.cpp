#include "arena/pvpsv_mgr.h"

#include "arena/pvp_mgr.h"
#include "battle/results/result_mgr.h"
#include "battle/session/battle_mgr.h"
#include "sandbox/server/realm.h"
#include "support/app_test.h"
#include "support/room_guest.h"
#include "ui/effects/screen_effect_mgr.h"

namespace {

using room::Member;

// A room record of the arena as the room server writes it, in its host's view.
std::string memberBody(Member type, DRAVEL_TYPE dravel, std::string_view name = "Rival") {
  return fmt::format("{},9,30,{},{},900,10,11,12,0,{},501,60,40,8,1,1,0,0,0,0,0,0,0,0,{},3",
                     toInt(type), toInt(dravel), toInt(dravel), name, toInt(dravel));
}

// The arena's room session, before the sandbox's room server.
class ArenaSession : public AppTest {
 protected:
  ArenaSession() {
    createUser();
    launchInto(SCENE_HOME);
    session = PvPsvMgr::Instance();
    session->Initialize();
  }

  // Reads a frame as though the room server had sent it.
  void hear(std::string_view name, const std::string& body) {
    session->client().takeBytes(fmt::format("{}{{\n", name));
    if (!body.empty()) session->client().takeBytes(fmt::format("{}\n", body));
    session->client().takeBytes("}\n");
  }

  proto::BattleSvInfo roomServer() const {
    return {.host = "127.0.0.1", .port = static_cast<uint16_t>(server.roomPort())};
  }

  static bool isWallUp() { return ScreenEffectMgr::Instance()->isWaitWall(); }

  // Connects the session to the sandbox's room server and waits until it is connected.
  void connectToRoomServer() {
    session->SetConnectCb(bind(&owner, [this](bool is_connected) { connected = is_connected; }));
    session->SetSvInfo(roomServer());
    session->Connect();
    ASSERT_TRUE(RoomGuest::stepUntil([&] { return connected.has_value(); }));
    ASSERT_TRUE(*connected);
  }

  Object owner;
  Ref<PvPsvMgr> session;
  // What the last connect answered, once it has.
  std::optional<bool> connected;
};

TEST_F(ArenaSession, TheCloseStepRunsAfterThePollEvenWhenItsCallbackDropsTheSession) {
  int32_t closes = 0;
  session->SetCloseCb(bind(&owner, [&closes] {
    ++closes;
    PvPsvMgr::Instance()->Close(true);
  }));
  std::optional<bool> connected;
  session->SetConnectCb(
      bind(&owner, [&connected](bool is_connected) { connected = is_connected; }));
  session->SetSvInfo(roomServer());
  session->Connect();
  EXPECT_TRUE(isWallUp());
  ASSERT_TRUE(RoomGuest::stepUntil([&] { return connected.has_value(); }));
  EXPECT_TRUE(*connected);
  EXPECT_FALSE(isWallUp());
  session->Close(false);
  ASSERT_TRUE(RoomGuest::stepUntil([] { return !PvPsvMgr::getInstance(); }));
  EXPECT_EQ(closes, 1);
  step();
}

// The battle's teardown drops the session at once, open link and all, and tells no one.
TEST_F(ArenaSession, DeleteDropsTheSessionWithItsLinkAndCallbacks) {
  int32_t closes = 0;
  session->SetCloseCb(bind(&owner, [&closes] { ++closes; }));
  ASSERT_NO_FATAL_FAILURE(connectToRoomServer());
  ASSERT_TRUE(session->IsConnected());
  session->Delete();
  EXPECT_FALSE(PvPsvMgr::getInstance());
  step();
  step();
  EXPECT_EQ(closes, 0);
  // A new session starts without the old one's server or callbacks.
  const Ref<PvPsvMgr> next = PvPsvMgr::Instance();
  EXPECT_FALSE(next->isInit());
  EXPECT_TRUE(next->svInfo().host.empty());
}

TEST_F(ArenaSession, EachTransferLowersItsOwnWall) {
  std::vector<bool> reports;
  session->SetConnectCb(
      bind(&owner, [&reports](bool is_connected) { reports.push_back(is_connected); }));
  // A server without an address fails at once, within the call.
  session->Connect();
  EXPECT_THAT(reports, testing::ElementsAre(false));
  EXPECT_FALSE(session->isSession());
  EXPECT_FALSE(isWallUp());

  std::vector<int32_t> entries;
  session->SetEntryCb(
      bind(&owner, [&entries](int32_t code, const std::string&) { entries.push_back(code); }));
  // A room request that cannot go is answered as a failure, and leaves no wall.
  PvPMgr::Instance();
  session->RoomCreateSend();
  EXPECT_THAT(entries, testing::ElementsAre(-1));
  EXPECT_FALSE(isWallUp());

  session->SetSvInfo(roomServer());
  session->Connect();
  ASSERT_TRUE(RoomGuest::stepUntil([&] { return reports.size() == 2; }));
  session->RoomCreateSend();
  EXPECT_TRUE(session->isTrans(toInt(PvPsvMgr::TRANS_FLAG::CREATE)));
  EXPECT_TRUE(isWallUp());
  session->Reset();
  EXPECT_FALSE(session->isSession());
  EXPECT_FALSE(isWallUp());
  // The answer to a request that was given up is not heard.
  hear("RoomCreateRequestResult", "0,,5,1,100,tok");
  EXPECT_THAT(entries, testing::ElementsAre(-1));
  EXPECT_EQ(session->roomID(), 0);
}

TEST_F(ArenaSession, TheSecondPlayerSeesTheRoomFromItsOwnSide) {
  // Until a room answer says otherwise, the player is not the host.
  EXPECT_EQ(session->convMemberType(Member::USER2), Member::ENEMY2);
  EXPECT_EQ(session->convMemberType(Member::ENEMY3), Member::USER3);
  EXPECT_EQ(session->convMemberType(Member::FIELD), Member::NONE);
  EXPECT_EQ(session->convBattleEndType(battle::BATTLE_END::USER_WIN),
            battle::BATTLE_END::ENEMY_WIN);
  EXPECT_EQ(session->convBattleEndTypeEnemyToUser(battle::BATTLE_END::ENEMY_WIN),
            battle::BATTLE_END::USER_WIN);
  EXPECT_EQ(session->convMemberTypeUserToEnemy(Member::USER1), Member::ENEMY1);
  EXPECT_EQ(session->convMemberTypeEnemyToUser(Member::ENEMY4), Member::USER4);

  const DRAVEL_TYPE types[] = {DRAVEL_TYPE::MERCENARY, DRAVEL_TYPE::GOLDWARDEN, DRAVEL_TYPE::THIEF,
                               DRAVEL_TYPE::SINGER};
  for (int32_t i = 0; i < 4; ++i) {
    hear("RoomMember", memberBody(static_cast<Member>(1 + i), types[i], "Host"));
  }
  ASSERT_TRUE(session->getRoomMemberInfo(Member::ENEMY2));
  EXPECT_EQ(session->getRoomMemberInfo(Member::ENEMY2)->dravelType(), DRAVEL_TYPE::GOLDWARDEN);
  EXPECT_FALSE(session->getRoomMemberInfo(Member::USER2));
  for (int32_t i = 0; i < 3; ++i) {
    hear("RoomMember", memberBody(static_cast<Member>(5 + i), types[i], "Tester"));
  }
  EXPECT_FALSE(session->IsRoomMemberGathered());
  hear("RoomMember", memberBody(Member::ENEMY4, DRAVEL_TYPE::SINGER, "Tester"));
  EXPECT_TRUE(session->IsRoomMemberGathered());
  // The opponent is the first enemy member still of its first commander type.
  ASSERT_TRUE(session->getEnemyRoomMemberInfo());
  EXPECT_EQ(session->getEnemyRoomMemberInfo()->member_type, Member::ENEMY1);
  EXPECT_EQ(session->getEnemyRoomMemberInfo()->name, "Host");
}

TEST_F(ArenaSession, AMemberOutsideTheEightSeatsClosesTheLinkWithItsWindow) {
  hear("RoomMember", memberBody(Member::NONE, DRAVEL_TYPE::MERCENARY));
  for (int32_t type = 1; type <= 8; ++type) {
    EXPECT_FALSE(session->getRoomMemberInfo(static_cast<Member>(type))) << type;
  }
  // A record with too few fields is as malformed.
  hear("RoomMember", "1,9,30,1,1,900");
  step();
  player.sees("The room server sent something this version cannot read.");
}

// A change to no server is followed like any other, and its connect fails.
TEST_F(ArenaSession, AServerChangeToNoServerReportsAFailedConnect) {
  session->SetSvInfo(roomServer());
  std::optional<bool> connected;
  session->SetConnectCb(
      bind(&owner, [&connected](bool is_connected) { connected = is_connected; }));
  PvPMgr::Instance();
  hear("PvpsvChange", ",7000,,0,42,2,second,sig");
  EXPECT_EQ(session->svInfo().auth_token, "second");
  // The player is not left waiting for a room that went nowhere.
  ASSERT_TRUE(RoomGuest::stepUntil([&] { return connected.has_value(); }));
  EXPECT_FALSE(*connected);
  EXPECT_FALSE(isWallUp());
}

// The room may move the match to a server that the entry did not name: the session follows it.
TEST_F(ArenaSession, AServerChangeFollowsTheRoomToAnotherHost) {
  proto::BattleSvInfo entry = roomServer();
  entry.auth_token = "first";
  session->SetSvInfo(entry);
  std::optional<bool> connected;
  session->SetConnectCb(
      bind(&owner, [&connected](bool is_connected) { connected = is_connected; }));
  int32_t closes = 0;
  session->SetCloseCb(bind(&owner, [&closes] { ++closes; }));
  PvPMgr::Instance();
  hear("PvpsvChange", fmt::format("localhost,{},,0,42,2,second,sig", server.roomPort()));
  EXPECT_EQ(session->svInfo().host, "localhost");
  EXPECT_EQ(session->svInfo().auth_token, "second");
  EXPECT_EQ(PvPMgr::Instance()->mp_pvp_entry_data.roomid, 42);
  EXPECT_EQ(PvPMgr::Instance()->mp_pvp_entry_data.fieldid, 2);
  // The close that the change asks for connects again instead of telling the screen.
  ASSERT_TRUE(RoomGuest::stepUntil([&] { return connected.has_value(); }));
  EXPECT_TRUE(*connected);
  EXPECT_EQ(closes, 0);
}

// A room that closed before its battle leaves its members behind; the next room request starts
// without them, so that the new room's first member does not seem to complete it.
TEST_F(ArenaSession, ARoomRequestForgetsTheMembersOfTheLastRoom) {
  PvPMgr::Instance();
  for (const bool is_enter : {false, true}) {
    for (int32_t type = 1; type <= 8; ++type) {
      hear("RoomMember", memberBody(static_cast<Member>(type), DRAVEL_TYPE::MERCENARY));
    }
    ASSERT_TRUE(session->IsRoomMemberGathered());
    if (is_enter) {
      session->RoomEnterSend();
    } else {
      session->RoomCreateSend();
    }
    EXPECT_FALSE(session->getRoomMemberInfo(Member::ENEMY1)) << is_enter;
    EXPECT_FALSE(session->IsRoomMemberGathered()) << is_enter;
  }
}

// A link that closes while a room request waits tells the screen through its close, once, and
// takes the wall down, so that the screen that asked takes its buttons back.
TEST_F(ArenaSession, ACloseThatCutsARoomRequestShortIsToldAsAClose) {
  std::vector<int32_t> entries;
  session->SetEntryCb(
      bind(&owner, [&entries](int32_t code, const std::string&) { entries.push_back(code); }));
  int32_t closes = 0;
  session->SetCloseCb(bind(&owner, [&closes] { ++closes; }));
  ASSERT_NO_FATAL_FAILURE(connectToRoomServer());
  PvPMgr::Instance();
  session->RoomEnterSend();
  ASSERT_TRUE(session->isTrans(toInt(PvPsvMgr::TRANS_FLAG::ENTER)));
  ASSERT_TRUE(isWallUp());
  session->Close(false);
  ASSERT_TRUE(RoomGuest::stepUntil([&] { return closes > 0; }));
  EXPECT_THAT(entries, testing::IsEmpty());
  EXPECT_FALSE(session->isSession());
  EXPECT_FALSE(isWallUp());
  step();
  EXPECT_EQ(closes, 1);
}

// The room's answer to a comeback, taken or refused, waits until nothing is staged; a refusal
// shows why.
TEST_F(ArenaSession, AComebackAnswerWaitsForTheStagingAndARefusalSaysWhy) {
  using State = PvPsvMgr::COMEBACK_STATE;
  ASSERT_NO_FATAL_FAILURE(connectToRoomServer());
  struct Case {
    std::string_view body;
    State state;
    bool shown;
  };
  // The refusal comes last: closing its window ends the link.
  const Case cases[] = {{"0,", State::READY, false},
                        {"-1,This match cannot be joined again.", State::READY, true}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.body);
    session->mp_comeback_state = State::EXEC;
    hear("ComebackResult", std::string(each.body));
    step(3);
    EXPECT_EQ(session->mp_comeback_state, each.state);
    EXPECT_EQ(player.canSee("cannot be joined again"), each.shown);
  }
}

// A connect that the far side refuses is told once to the screen that waits on it, and the close
// that follows is told once, not again by the link's own close.
TEST_F(ArenaSession, ARefusedConnectClosesOnce) {
  std::vector<bool> reports;
  session->SetConnectCb(
      bind(&owner, [&reports](bool is_connected) { reports.push_back(is_connected); }));
  int32_t closes = 0;
  session->SetCloseCb(bind(&owner, [&closes] { ++closes; }));
  // Nothing listens on this port.
  session->SetSvInfo({.host = "127.0.0.1", .port = 1});
  session->Connect();
  ASSERT_TRUE(RoomGuest::stepUntil([&] { return !reports.empty(); }));
  for (int32_t i = 0; i < 10; ++i) step();
  EXPECT_THAT(reports, testing::ElementsAre(false));
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(isWallUp());
}

// A reconnect that the far side refuses says so; any other refused connect only reports.
TEST_F(ArenaSession, ARefusedReconnectSaysSo) {
  bool reported = false;
  session->SetConnectCb(bind(&owner, [&reported](bool) { reported = true; }));
  for (const bool is_comeback : {false, true}) {
    SCOPED_TRACE(is_comeback);
    reported = false;
    if (is_comeback) session->mp_comeback_state = PvPsvMgr::COMEBACK_STATE::EXEC;
    // Nothing listens on this port.
    session->SetSvInfo({.host = "127.0.0.1", .port = 1});
    session->Connect();
    ASSERT_TRUE(RoomGuest::stepUntil([&] { return reported; }));
    step(30);
    EXPECT_EQ(player.canSee("could not be reached again"), is_comeback);
    EXPECT_EQ(session->mp_comeback_state, PvPsvMgr::COMEBACK_STATE::NONE);
  }
}

// However a battle's end reaches the session (its presentation's end, the room's answer to a
// retire, the room's close) and in whatever order, its result is asked for once.
TEST_F(ArenaSession, EachBattleAsksForItsResultOnceWhateverTheOrderOfItsEnds) {
  battle::BattleMgr::Instance();
  PvPMgr::Instance();
  const auto requests = [this] { return std::ranges::count(server.requests, "PvpOnlineResult"); };
  const std::map<std::string_view, std::function<void()>> ends = {
      {"end", [this] { session->sendResult(true); }},
      {"retired", [this] { hear("RetireResult", "0"); }},
      {"retired later", [this] { hear("RetireResult", "1"); }},
      {"retire refused", [this] { hear("RetireResult", "-1"); }},
      {"close", [this] { hear("GameClose", "1"); }},
  };
  // A retire that the room answers with another code than 0 waits for the room's close.
  const std::vector<std::pair<std::vector<std::string_view>, int64_t>> orders = {
      {{"end", "close"}, 1},
      {{"close", "end"}, 1},
      {{"retired", "close"}, 1},
      {{"close", "retired"}, 1},
      {{"retired later"}, 0},
      {{"retired later", "close"}, 1},
      {{"end", "retired", "close"}, 1},
      {{"retired", "end", "close"}, 1},
      {{"close", "retired", "end"}, 1},
      // The room refused the retire and the match went on: its close is not a retired one, and
      // the battle's own end still asks for its result.
      {{"retire refused", "close"}, 0},
      {{"retire refused", "close", "end"}, 1},
  };
  for (const auto& [order, expected] : orders) {
    session->Reset();
    if (std::ranges::any_of(order, [](std::string_view end) { return end.starts_with("retire"); }))
      session->SendRetire();
    server.realm().arena.record(session->roomID(), 1, {});
    const int64_t before = requests();
    for (const std::string_view end : order) ends.at(end)();
    if (expected > 0) RoomGuest::stepUntil([&] { return requests() > before; });
    stepSeconds(0.5);
    EXPECT_EQ(requests() - before, expected) << fmt::format("{}", fmt::join(order, ", "));
  }
}

// A comeback names the room that the player was in: without a room answer there is none to name,
// and any room record that an answer gave will do, whatever its id.
TEST_F(ArenaSession, AComebackGoesOnlyWithARoomRecord) {
  ASSERT_NO_FATAL_FAILURE(connectToRoomServer());
  EXPECT_FALSE(session->SendComeback());
  PvPMgr::Instance();
  session->RoomCreateSend();
  hear("RoomCreateRequestResult", "0,,0,1,100,tok");
  EXPECT_EQ(session->roomID(), 0);
  EXPECT_EQ(session->roomInfo().comeback_token, "tok");
  EXPECT_TRUE(session->SendComeback());
}

// An operator's command line goes to the room server as it was typed; without a link it is
// dropped quietly.
TEST_F(ArenaSession, AnOperatorsCommandGoesAsItsLine) {
  std::vector<std::string> sent;
  session->client().LogPrinter = [&sent](std::string_view line) {
    if (line.starts_with("AdminCmd")) sent.emplace_back(line);
  };
  session->SendAdminCmd("help");
  ASSERT_NO_FATAL_FAILURE(connectToRoomServer());
  session->SendAdminCmd("help");
  EXPECT_THAT(sent, testing::Contains("AdminCmd: help"));
}

}  // namespace
