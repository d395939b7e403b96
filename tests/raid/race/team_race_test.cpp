#include "app/session/game_mgr.h"
#include "net/proto_mgr.h"
#include "raid/race/gimmick_skill_container.h"
#include "raid/race/team_race_mgr.h"
#include "raid/rooms/battlesv_mgr.h"
#include "sandbox/server/call.h"
#include "sandbox/server/realm.h"
#include "support/app_test.h"
#include "support/room_frames.h"
#include "support/room_guest.h"

namespace {

using room::Member;

// Fills the race's table from literal text, as the file loader would.
struct GimmickCase {
  std::string_view text;
  bool loads;
  size_t sets;
};

TEST(GimmickSkillContainer, ReadsSetsByIdAndRefusesWhatItCannotRead) {
  const GimmickCase cases[] = {
      {"# only a comment\n#2,1,3,a,b,4\n", true, 0},
      {"3,31,EFFECT_SKILL_TRIGGER_CHAIN,Chain,Three in a row,7\n3,32,3,Again,Once more,8\n", true,
       1},
      {"1,11,EFFECT_POINT_TRIGGER_WIN,Toll,,2\n2,21,4,Burn,,3\n", true, 2},
      {"x,11,EFFECT_POINT_TRIGGER_WIN,Toll,,2\n", false, 0},
      {"1,11,NOT_A_GIMMICK,Toll,,2\n", false, 0},
      {"1,11,9,Toll,,2\n", false, 0},
  };
  for (const GimmickCase& each : cases) {
    SCOPED_TRACE(each.text);
    GimmickSkillContainer table;
    EXPECT_EQ(table.loadCsvData(each.text, GimmickSkillContainer::CSV_FILE_PATH), each.loads);
    if (each.loads) {
      EXPECT_EQ(table.datacontainer().size(), each.sets);
    }
  }
}

TEST(GimmickSkillContainer, ASetStartsWithTheEmptySlotAndKeepsFileOrder) {
  GimmickSkillContainer table;
  ASSERT_TRUE(table.loadCsvData(
      "3,31,EFFECT_SKILL_TRIGGER_CHAIN,Chain,Three in a row,7\n3,32,3,Again,,8\n3,33,6,Own,,9\n",
      GimmickSkillContainer::CSV_FILE_PATH));
  const auto set = table.getData(3);
  ASSERT_TRUE(set);
  ASSERT_EQ(set->icon_data_list.size(), 4u);
  EXPECT_EQ(set->icon_data_list[0].gimmick_type, kEmptyGimmickType);
  EXPECT_EQ(set->icon_data_list[1].uniq_id, 31);
  EXPECT_EQ(set->icon_data_list[2].pict_id, 8);
  // The type's name and its number are the same type; the first row of a type wins.
  EXPECT_EQ(set->getData(3)->uniq_id, 31);
  EXPECT_EQ(set->getData(kEmptyGimmickType)->pict_id, 0);
  EXPECT_EQ(set->getData(5), nullptr);
  EXPECT_EQ(table.getData(4), nullptr);
}

// The race's manager and room session in front of the sandbox's game and room servers.
class TeamRaceSession : public AppTest {
 protected:
  TeamRaceSession() {
    userid = createUser();
    launchInto(SCENE_HOME);
    race = TeamRaceMgr::Instance();
    race->initialize();
  }
  ~TeamRaceSession() override {
    if (const auto each = TeamRaceMgr::getInstance()) each->release();
  }

  // The game server's entry, then the race's room server.
  void enterAndConnect() {
    bool is_answered = false;
    race->teamRaceEntrySend([&](const proto::CommonReceiveData& cmn) {
      EXPECT_TRUE(cmn.ok());
      is_answered = true;
      return false;
    });
    ASSERT_TRUE(RoomGuest::stepUntil([&] { return is_answered; }));
    std::optional<bool> connected;
    race->connectBtlSVSend([&](bool is_connect) { connected = is_connect; }, false);
    ASSERT_TRUE(RoomGuest::stepUntil([&] { return connected.has_value(); }));
    ASSERT_TRUE(*connected);
  }

  int32_t userid = 0;
  Ref<TeamRaceMgr> race;
};

// Alone on a floor: the own room fills with computer seats, the other room is the computer's
// team, and the countdown's end brings the race's battles.
TEST_F(TeamRaceSession, ARacerAloneMeetsAComputerTeamAndTheCountdownSetsTheBattlesOut) {
  enterAndConnect();
  EXPECT_EQ(race->play_mode(), TeamRaceMgr::PLAY_MODE::ROOM_CREATE);
  std::optional<std::pair<int32_t, std::string>> answer;
  race->roomCreateBtlSVSend([&](int32_t code, const std::string& text) { answer = {code, text}; });
  ASSERT_TRUE(RoomGuest::stepUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(answer->first, 0);
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  ASSERT_TRUE(rooms);
  bool is_finished = false;
  rooms->notices.countdownFinish += [&] { is_finished = true; };
  ASSERT_TRUE(RoomGuest::stepUntil([&] { return is_finished; }, 20));

  // The other room's members open a list of their own; the one without a room stays first.
  ASSERT_EQ(rooms->mp_team_num(), 3);
  EXPECT_EQ(rooms->getOrderOfRaceRoomID(0), 0);
  EXPECT_EQ(rooms->getOrderOfRaceIndex(0), 0);
  const int64_t rival = rooms->getOrderOfRaceRoomID(1) == race->my_roomid()
                            ? rooms->getOrderOfRaceRoomID(2)
                            : rooms->getOrderOfRaceRoomID(1);
  EXPECT_NE(rival, race->my_roomid());
  EXPECT_GT(rival, 0);
  const auto& rival_seat = rooms->GetRaceRoomMemberInfo(Member::USER2, rival);
  ASSERT_TRUE(rival_seat);
  EXPECT_EQ(rival_seat->is_cpu, 1);
  EXPECT_TRUE(rival_seat->is_temp_data);
  const auto& own = rooms->GetRaceRoomMemberInfoPlayer();
  ASSERT_TRUE(own);
  EXPECT_EQ(own->userid, userid);
  EXPECT_FALSE(own->is_temp_data);
  EXPECT_TRUE(rooms->IsRaceHostSelf());
  EXPECT_FALSE(rooms->IsRaceRoomMemberGathered());

  EXPECT_EQ(rooms->mp_multi_start_data.battle_num, 3);
  EXPECT_EQ(rooms->mp_multi_start_data.gimmickid, 1);
  EXPECT_EQ(rooms->getTeamRacePt(), 150);
  EXPECT_EQ(rooms->mp_multi_start_data.enemy_pt[1], 50);
  EXPECT_EQ(rooms->getWinTeamRacePt(), 0) << "no battle is fought yet";
}

// Two racers with one password share a room; the second enters the room that the first made.
TEST_F(TeamRaceSession, ASecondRacerWithThePasswordEntersTheFirstRacersRoom) {
  gameMgr().teamrace_last_room_data = makePtr<RoomPasswordData>(RoomPasswordData{1, "2468"});
  enterAndConnect();
  std::optional<int32_t> created;
  race->roomCreateBtlSVSend([&](int32_t code, const std::string&) { created = code; });
  ASSERT_TRUE(RoomGuest::stepUntil([&] { return created.has_value(); }));
  ASSERT_EQ(*created, 0);
  EXPECT_EQ(race->mp_password, "2468");

  const int32_t other = server.createUser("friend", "Brisa", DRAVEL_TYPE::THIEF);
  proto::TeamRaceEntryReceiveData entry;
  server.edit(
      [&](sandbox::Call& call) {
        const auto place = call.realm.races.place("2468");
        entry.is_create = place.is_create ? 1 : 0;
        entry.roomid = place.roomid;
      },
      other);
  EXPECT_EQ(entry.is_create, 0);
  EXPECT_EQ(entry.roomid, race->my_roomid());
}

// A refused entry brings a blank record: the race entered before keeps its room, floor and part.
TEST_F(TeamRaceSession, ARefusedEntryKeepsTheRaceEnteredBefore) {
  enterAndConnect();
  const int64_t roomid = race->my_roomid();
  const int64_t floorid = race->floor_id();
  ASSERT_NE(roomid, 0);
  ASSERT_EQ(race->play_mode(), TeamRaceMgr::PLAY_MODE::ROOM_CREATE);
  std::optional<int32_t> told;
  race->teamRaceEntrySend([&](const proto::CommonReceiveData& cmn) {
    told = cmn.res_code;
    return false;
  });
  race->onTeamRaceEntryReceive(makePtr<proto::TeamRaceEntryReceiveData>(),
                               {.res_code = 3301, .res_str = "The race is closed."});
  EXPECT_EQ(told, 3301);
  EXPECT_EQ(race->my_roomid(), roomid);
  EXPECT_EQ(race->floor_id(), floorid);
  EXPECT_EQ(race->play_mode(), TeamRaceMgr::PLAY_MODE::ROOM_CREATE);
}

// Only an answer of 0 lets the race go on: any other code closes the session first.
TEST_F(TeamRaceSession, ARefusedRoomClosesTheSessionBeforeItsAnswerIsTold) {
  enterAndConnect();
  std::optional<std::pair<int32_t, std::string>> answer;
  race->roomCreateBtlSVSend([&](int32_t code, const std::string& text) { answer = {code, text}; });
  race->onRoomCreateBtlSVReceive(3304, "The race is full.");
  ASSERT_TRUE(RoomGuest::stepUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(answer->first, 3304);
  EXPECT_EQ(answer->second, "The race is full.");
  EXPECT_FALSE(BattlesvMgr::getInstance());
  EXPECT_FALSE(race->is_busy());
}

// The enter's failure says that the link failed, so that the entry's dialog is not empty.
TEST_F(TeamRaceSession, AnExceptionFailsOnlyTheRoomRequestThatIsPending) {
  enterAndConnect();
  std::vector<std::pair<int32_t, std::string>> answers;
  race->roomEnterBtlSVSend(
      [&](int32_t code, const std::string& text) { answers.emplace_back(code, text); });
  // Raised twice, as a link that fails and then closes; the second finds nothing pending.
  room::BattlesvClient& link = *BattlesvMgr::getInstance()->mp_battlesv_client;
  link.Exception(room::TBP_EXCEPTION::NETWORK_STREAM_READ, "reset by peer");
  link.Exception(room::TBP_EXCEPTION::NETWORK_STREAM_READ, "again");
  ASSERT_TRUE(RoomGuest::stepUntil([&] { return !answers.empty(); }));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].first, -3202);
  EXPECT_EQ(answers[0].second, "バトルサーバー接続失敗");
}

// A link that closes under a room request gives the race's own text of a failed link, so that the
// entry's dialog says what went wrong.
TEST_F(TeamRaceSession, ALinkThatClosesUnderARoomRequestSaysTheLinkFailed) {
  for (const bool is_create : {true, false}) {
    SCOPED_TRACE(is_create ? "create" : "enter");
    enterAndConnect();
    std::optional<std::pair<int32_t, std::string>> answer;
    const auto done = [&](int32_t code, const std::string& text) { answer = {code, text}; };
    is_create ? race->roomCreateBtlSVSend(done) : race->roomEnterBtlSVSend(done);
    BattlesvMgr::getInstance()->mp_battlesv_client->Close();
    ASSERT_TRUE(RoomGuest::stepUntil([&] { return answer.has_value(); }));
    EXPECT_NE(answer->first, 0);
    EXPECT_EQ(answer->second, "バトルサーバー接続失敗");
    EXPECT_FALSE(race->is_busy());
  }
}

// An entry after a failed connect starts its race afresh: nothing of the session that the failure
// left behind (its points, its room's list) carries over.
TEST_F(TeamRaceSession, AnEntryAfterAFailedConnectStartsTheRaceAfresh) {
  bool is_answered = false;
  race->teamRaceEntrySend(
      [&](const proto::CommonReceiveData&) { return is_answered = true, false; });
  ASSERT_TRUE(RoomGuest::stepUntil([&] { return is_answered; }));
  std::optional<bool> connected;
  race->connectBtlSVSend([&](bool is_connect) { connected = is_connect; }, false);
  race->onConnectBtlSVReceive(false);
  ASSERT_EQ(connected, false);
  const Ref<BattlesvMgr> left = BattlesvMgr::getInstance();
  ASSERT_TRUE(left) << "a failed connect keeps the session";

  enterAndConnect();
  std::optional<int32_t> created;
  race->roomCreateBtlSVSend([&](int32_t code, const std::string&) { created = code; });
  ASSERT_TRUE(RoomGuest::stepUntil([&] { return created.has_value(); }));
  ASSERT_EQ(*created, 0);
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  bool is_finished = false;
  rooms->notices.countdownFinish += [&] { is_finished = true; };
  ASSERT_TRUE(RoomGuest::stepUntil([&] { return is_finished; }, 20));
  EXPECT_EQ(rooms->getTeamRacePt(), 150);
  EXPECT_EQ(rooms->mp_team_num(), 3);
  EXPECT_GE(rooms->getOrderOfRaceIndex(race->my_roomid()), 0);
  EXPECT_EQ(rooms->getOrderOfRaceIndex(0), 0);
}

// A race's end that has come is not waited on again: a link lost after it opens no reconnect, and
// one lost in the middle of a comeback ends the comeback, so that the end can be applied.
TEST_F(TeamRaceSession, ALinkLostAfterTheRacesEndOffersNoComeback) {
  for (const auto state : {BattlesvMgr::COMEBACK_STATE::NONE, BattlesvMgr::COMEBACK_STATE::WAIT}) {
    SCOPED_TRACE(enumName(state));
    const Ref<BattlesvMgr> rooms = BattlesvMgr::Initialize(BattlesvMgr::PLAY_MODE::TEAMRACE, false);
    rooms->mp_comeback_state = state;
    arrive<room::GameEndResult>(*rooms->mp_battlesv_client,
                                room::GameEndResult{.end_type = room::BATTLE_END::ESCAPE});
    ASSERT_TRUE(rooms->mp_wait_teamrace_btl_end());
    rooms->notifyLinkLost();
    EXPECT_EQ(rooms->mp_comeback_state, BattlesvMgr::COMEBACK_STATE::NONE);
    EXPECT_TRUE(rooms->mp_wait_teamrace_btl_end());
    rooms->Disconnect(true);
  }
}

// A comeback starts the slots from its own record: what the race announced before the link went
// is not staged again over them.
TEST_F(TeamRaceSession, AComebackDropsTheGimmicksAnnouncedBeforeIt) {
  const Ref<BattlesvMgr> rooms = BattlesvMgr::Initialize(BattlesvMgr::PLAY_MODE::TEAMRACE, false);
  room::BattlesvClient& link = *rooms->mp_battlesv_client;
  arrive<room::GimmickPreview>(link, room::GimmickPreview{});
  arrive<room::GimmickFix>(link, room::GimmickFix{});
  arrive<room::GimmickAction>(link, room::GimmickAction{});
  rooms->mp_comeback_state = BattlesvMgr::COMEBACK_STATE::WAIT;
  arrive<room::GimmickComeback>(link, room::GimmickComeback{});
  ASSERT_TRUE(rooms->mp_gimmick_prev && rooms->mp_gimmick_fix && rooms->mp_gimmick_action);
  arrive<room::RoomComeback>(
      link, room::RoomComeback{.battle_idx = 0, .progress = 0, .comeback_token = "t"});
  EXPECT_FALSE(rooms->IsComeback());
  EXPECT_FALSE(rooms->mp_gimmick_prev);
  EXPECT_FALSE(rooms->mp_gimmick_fix);
  EXPECT_FALSE(rooms->mp_gimmick_action);
  EXPECT_TRUE(rooms->mp_gimmick_comeback) << "the comeback's slots are for the battle to show";
  rooms->Disconnect(true);
}

TEST_F(TeamRaceSession, ARoomRequestWithoutALinkFailsAtOnce) {
  std::optional<int32_t> answer;
  race->roomCreateBtlSVSend([&](int32_t code, const std::string&) { answer = code; });
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, TeamRaceMgr::BTL_SV_CONNECT_ERR);
  EXPECT_FALSE(race->is_busy());
}

// A comeback that makes the session anew still sets out both race rooms, the player's own first,
// and keeps what the race had gathered.
TEST_F(TeamRaceSession, AComebacksSessionSetsOutBothRaceRooms) {
  Ref<BattlesvMgr> rooms = BattlesvMgr::Initialize(BattlesvMgr::PLAY_MODE::TEAMRACE, false);
  rooms->sumTeamRacePt(30);
  arrive<room::GimmickPreview>(*rooms->mp_battlesv_client, room::GimmickPreview{});
  arrive<room::GameEndResult>(*rooms->mp_battlesv_client,
                              room::GameEndResult{.end_type = room::BATTLE_END::ESCAPE});
  rooms = BattlesvMgr::Initialize(BattlesvMgr::PLAY_MODE::TEAMRACE, true);
  ASSERT_EQ(rooms->mp_team_num(), 2);
  EXPECT_EQ(rooms->getOrderOfRaceRoomID(0), race->my_roomid());
  EXPECT_EQ(rooms->getOrderOfRaceRoomID(1), 0);
  EXPECT_EQ(rooms->getTeamRacePt(), 30);
  EXPECT_FALSE(rooms->mp_gimmick_prev);
  EXPECT_TRUE(rooms->mp_wait_teamrace_btl_end()) << "the race's end that had come";
  EXPECT_FALSE(
      BattlesvMgr::Initialize(BattlesvMgr::PLAY_MODE::TEAMRACE, false)->mp_wait_teamrace_btl_end())
      << "an entry starts the race afresh";
  rooms->Disconnect(true);
  rooms = BattlesvMgr::Initialize(BattlesvMgr::PLAY_MODE::TEAMRACE, true);
  EXPECT_EQ(rooms->mp_team_num(), 2) << "a session made for the comeback alone";
  rooms->Disconnect(true);
}

// The player's own seat is the one that holds the logged-in user and that the computer does not
// play, whichever race room it is told in.
TEST_F(TeamRaceSession, ThePlayersSeatIsTheOneThatHoldsTheUser) {
  struct Case {
    int32_t userid;
    int32_t is_cpu;
    bool is_player;
  };
  const Case cases[] = {{userid, 0, true}, {userid, 1, false}, {userid + 1, 0, false}};
  for (const Case& each : cases) {
    SCOPED_TRACE(fmt::format("user {} cpu {}", each.userid, each.is_cpu));
    const Ref<BattlesvMgr> rooms = BattlesvMgr::Initialize(BattlesvMgr::PLAY_MODE::TEAMRACE, false);
    room::TmRaceRoomMemberInfo member;
    member.roomid = race->my_roomid() + 7;
    member.member_type = Member::USER3;
    member.userid = each.userid;
    member.is_cpu = each.is_cpu;
    arrive<room::TmRaceRoomMemberInfo>(*rooms->mp_battlesv_client, member);
    const auto& seat = rooms->GetRaceRoomMemberInfo(Member::USER3, member.roomid);
    ASSERT_TRUE(seat);
    EXPECT_EQ(seat->is_player, each.is_player);
    EXPECT_EQ(rooms->mp_member_type_player == Member::USER3, each.is_player);
    rooms->Disconnect(true);
  }
}

// A member of a room not yet listed opens that room's list, and the lists stay in room-id order
// with the one that no room has taken, which keeps its placeholders, first.
TEST_F(TeamRaceSession, AMemberOfAnUnlistedRoomAddsItsList) {
  enterAndConnect();
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  ASSERT_TRUE(rooms);
  const int64_t own = race->my_roomid();
  ASSERT_GT(own, 0);
  const int64_t rival = own + 7;
  const int64_t lower = own + 3;
  for (const int64_t roomid : {rival, lower, rival}) {
    room::TmRaceRoomMemberInfo member;
    member.roomid = roomid;
    member.member_type = Member::USER2;
    member.userid = 40;
    arrive<room::TmRaceRoomMemberInfo>(*rooms->mp_battlesv_client, member);
  }
  ASSERT_EQ(rooms->mp_team_num(), 4);
  const int64_t order[] = {0, own, lower, rival};
  for (int32_t idx = 0; idx < 4; ++idx) {
    EXPECT_EQ(rooms->getOrderOfRaceRoomID(idx), order[idx]);
    EXPECT_EQ(rooms->getOrderOfRaceIndex(order[idx]), idx);
  }
  EXPECT_EQ(rooms->getOrderOfRaceRoomID(4), 0);
  EXPECT_EQ(rooms->getOrderOfRaceIndex(own + 8), -1);
  const auto& waiting = rooms->GetRaceRoomMemberInfo(Member::USER2, 0);
  ASSERT_TRUE(waiting);
  EXPECT_TRUE(waiting->is_temp_data);
  EXPECT_EQ(waiting->userid, -1);
  const auto& rival_seat = rooms->GetRaceRoomMemberInfo(Member::USER2, rival);
  ASSERT_TRUE(rival_seat);
  EXPECT_EQ(rival_seat->userid, 40);
  EXPECT_FALSE(rival_seat->is_temp_data);
  rooms->Disconnect(true);
}

// The session's race points never fall below zero.
TEST_F(TeamRaceSession, RacePointsStopAtZero) {
  const Ref<BattlesvMgr> rooms = BattlesvMgr::Initialize(BattlesvMgr::PLAY_MODE::TEAMRACE, false);
  rooms->sumTeamRacePt(10);
  rooms->sumTeamRacePt(-15);
  EXPECT_EQ(rooms->getTeamRacePt(), 0);
  EXPECT_EQ(rooms->mp_team_num(), 2);
  EXPECT_FALSE(rooms->GetRaceRoomMemberInfo(Member::NONE, 0));
  EXPECT_FALSE(rooms->GetRaceRoomMemberInfo(Member::ENEMY1, 0));
  ASSERT_TRUE(rooms->GetRaceRoomMemberInfo(Member::USER4, 0));
  EXPECT_TRUE(rooms->GetRaceRoomMemberInfo(Member::USER4, 0)->is_temp_data);
  rooms->Disconnect(true);
}

// A race's start record counts its clear points on to the session's, but the one that the room
// tells a racer coming back holds the count as it stands.
TEST_F(TeamRaceSession, TheStartRecordOfAComebackIsTheCountAndNotAChange) {
  const Ref<BattlesvMgr> rooms = BattlesvMgr::Initialize(BattlesvMgr::PLAY_MODE::TEAMRACE, false);
  const auto tell = [&](int32_t points) {
    arrive<room::TeamRaceRoomCountdownFinish>(
        *rooms->mp_battlesv_client,
        room::TeamRaceRoomCountdownFinish{{.battle_num = 3, .tmrc_clear_pt = points}});
  };
  tell(150);
  rooms->mp_comeback_state = BattlesvMgr::COMEBACK_STATE::WAIT;
  tell(120);
  EXPECT_EQ(rooms->getTeamRacePt(), 120);
  rooms->mp_comeback_state = BattlesvMgr::COMEBACK_STATE::NONE;
  tell(-30);
  EXPECT_EQ(rooms->getTeamRacePt(), 90);
  rooms->mp_comeback_state = BattlesvMgr::COMEBACK_STATE::WAIT;
  tell(-5);
  EXPECT_EQ(rooms->getTeamRacePt(), 0);
  rooms->mp_comeback_state = BattlesvMgr::COMEBACK_STATE::NONE;
  rooms->Disconnect(true);
}

}  // namespace
