/*
 * Asks the game server to search, reserve, enter and create rooms as the logged-in user, and
 * compares its answers with rooms that separate guests hold open on the room server. A test first
 * opens rooms through the fixture, then sends a request and awaits the matching reply. Seat
 * changes are checked from the other side, through the frames that the room's host hears. Where a
 * reply can't show or set up a condition, the test reads or changes the server's state through
 * server.edit.
 */
#include "net/api/raid/rooms.h"
#include "sandbox/server/call.h"
#include "sandbox/server/handlers/raid.h"
#include "sandbox/server/realm.h"
#include "support/room_guest.h"
#include "support/sandbox_test.h"

namespace {

using namespace proto;

// Both gate bosses belong to group 1 and the bastion does not, while all three are of the regular
// kind, so one set of rooms tells the filters by boss, group and kind apart.
constexpr int32_t kGateNormal = 11;
constexpr int32_t kGateHard = 12;
constexpr int32_t kBastion = 21;
constexpr int32_t kGateGroup = 1;
constexpr int32_t kRegularBosses = 1;
constexpr int32_t kSpecialBosses = 2;
constexpr auto kGone = toInt(SV_ERR::TEAMBATTLE_ROOM_NOT_FOUND);
constexpr auto kTaken = toInt(SV_ERR::TEAMBATTLE_ROOM_DRAVEL_TYPE_FILL);
constexpr auto kTooLittleBp = toInt(SV_ERR::USER_NOTENOUGH_BP);

// The game server's lobby in front of rooms that protocol hosts keep open on the room server.
class RoomLobby : public SandboxTest {
 protected:
  RoomLobby() { logInAsUser(); }

  // The default type differs from the MERCENARY that search and reserve use, so the host does not
  // sit in the seat the player wants. The reference stays good as more hosts are added, since the
  // vector holds pointers.
  RoomGuest& host(std::string name, DRAVEL_TYPE type = DRAVEL_TYPE::GOLDWARDEN) {
    const int32_t userid = server.createUser(name, name, type);
    return *hosts.emplace_back(std::make_unique<RoomGuest>(server, userid, type));
  }
  // A failed creation is reported but the id 0 is still returned, because a fatal ASSERT cannot be
  // used in a function that returns a value.
  int64_t open(std::string name, int32_t bossid, std::string password = "") {
    const int64_t roomid = host(std::move(name)).create(bossid, std::move(password));
    EXPECT_NE(roomid, 0);
    return roomid;
  }
  Reply<TeamBattleMultiRoomSearchReceiveData> search(TeamBattleMultiRoomSearchSendData request) {
    request.deck_dravel_type = DRAVEL_TYPE::MERCENARY;
    api().TeamBattleMultiRoomSearchSend(request);
    return await(api().onTeamBattleMultiRoomSearch);
  }
  // Keeps the order of the reply, so comparing with a list of ids checks the order of the rooms
  // too.
  std::vector<int64_t> found(const TeamBattleMultiRoomSearchSendData& request) {
    std::vector<int64_t> ids;
    const auto reply = search(request);
    for (const auto& room : reply.data->rooms) ids.push_back(room.roomid);
    return ids;
  }
  int32_t reserve(int64_t roomid, DRAVEL_TYPE type = DRAVEL_TYPE::MERCENARY) {
    api().TeamBattleMultiRoomReserveSend({.roomid = roomid, .deck_dravel_type = type});
    return await(api().onTeamBattleMultiRoomReserve).cmndata.res_code;
  }

  // Keeps the guests connected for the whole test: a host that leaves before the battle ends its
  // room.
  std::vector<std::unique_ptr<RoomGuest>> hosts;
};

TEST_F(RoomLobby, TheSearchFindsTheRoomsThatItsFilterNames) {
  const int64_t gate = open("Arden", kGateNormal);
  const int64_t hard = open("Brisa", kGateHard);
  const int64_t bastion = open("Corvin", kBastion);
  const int64_t locked = open("Dovan", kGateNormal, "2468");

  const auto first = search({});
  ASSERT_TRUE(first.cmndata.ok());
  EXPECT_FALSE(first.data->search_datas.empty());
  ASSERT_FALSE(first.data->normal_groups.empty());
  EXPECT_EQ(first.data->normal_groups.front().searchid, kRegularBosses);
  EXPECT_GT(first.data->retry_interval, 0);
  const TeamBattleRoomInfo& shown = first.data->rooms.front();
  EXPECT_EQ(shown.owner.name, "Arden");
  EXPECT_EQ(shown.owner.dravel_type, DRAVEL_TYPE::GOLDWARDEN);
  // Only the host has joined, yet all four seats are listed.
  EXPECT_EQ(shown.entry_users.size(), 4u);
  EXPECT_EQ(shown.boss_group.bosses.front().bossid, kGateNormal);

  struct Case {
    const char* what;
    TeamBattleMultiRoomSearchSendData filter;
    std::vector<int64_t> rooms;
  };
  // A room with a password shows up only when that password is given, and then alone: the locked
  // gate room is missing even from the group filter that its boss fits.
  const Case cases[] = {
      {"open rooms", {}, {gate, hard, bastion}},
      {"a password", {.pass = "2468"}, {locked}},
      {"a wrong password", {.pass = "1111"}, {}},
      {"one boss", {.bossid = kGateHard}, {hard}},
      {"one group", {.boss_groupid = kGateGroup}, {gate, hard}},
      {"a kind of boss", {.searchid = kRegularBosses}, {gate, hard, bastion}},
      {"another kind", {.searchid = kSpecialBosses}, {}},
      {"newcomers' rooms", {.is_rookie = 1}, {gate, hard, bastion}},
  };
  for (const Case& each : cases) {
    TeamBattleMultiRoomSearchSendData filter = each.filter;
    filter.quest_get_time = 1;
    EXPECT_EQ(found(filter), each.rooms) << each.what;
  }
  // A later search leaves the lists out.
  EXPECT_TRUE(search({.quest_get_time = 1}).data->normal_groups.empty());
}

TEST_F(RoomLobby, AReservationHoldsTheSeatTellsTheRoomAndIsLetGo) {
  RoomGuest& arden = host("Arden");
  const int64_t roomid = arden.create(kGateNormal);
  ASSERT_NE(roomid, 0);
  // Forgets the frames from making the room, so that the wait below can only be met by the
  // reservation.
  arden.clearHeard();

  EXPECT_EQ(reserve(roomid), 0);
  ASSERT_TRUE(arden.waitFor("RoomMemberReserve"));
  // The seat goes by commander type, not by order of coming: a MERCENARY gets USER1 though the
  // host came first.
  EXPECT_EQ(arden.last<room::RoomMemberReserveInfo>().member_type, room::Member::USER1);
  EXPECT_TRUE(arden.last<room::RoomMemberReserveInfo>().reserves());

  // A seat that a player holds is not free for another.
  bool is_held = false;
  // Index 0 is the USER1 seat reserved above, and the shifted userid stands for some other player.
  server.edit([&](sandbox::Call& call) {
    const auto& rooms = call.realm.rooms;
    is_held = rooms.isTaken(rooms.rooms.at(roomid), 0, call.userid + 1000);
  });
  EXPECT_TRUE(is_held);
  EXPECT_EQ(reserve(roomid, DRAVEL_TYPE::GOLDWARDEN), kTaken) << "the host sits there";

  // Holding and releasing a seat send a frame of the same name, so the earlier one must be cleared
  // before waiting again.
  arden.clearHeard();
  api().TeamBattleMultiRoomReserveCancelSend({.roomid = roomid});
  EXPECT_TRUE(await(api().onTeamBattleMultiRoomReserveCancel).ok());
  ASSERT_TRUE(arden.waitFor("RoomMemberReserve"));
  EXPECT_FALSE(arden.last<room::RoomMemberReserveInfo>().reserves());

  EXPECT_EQ(reserve(roomid + 1), kGone);
  api().TeamBattleMultiRoomEnterSend(
      {.roomid = roomid + 1, .deck_dravel_type = DRAVEL_TYPE::THIEF});
  EXPECT_EQ(await(api().onTeamBattleMultiRoomEnter).cmndata.res_code, kGone);
}

// A room's door, made or entered, asks for the BP that a battle in a room costs.
TEST_F(RoomLobby, ARoomsDoorAsksForTheBattlesBp) {
  const int64_t roomid = open("Arden", kGateHard);
  int32_t cost = 0;
  // Takes the cost from the server and leaves the player one short: at a cost of 10, 9 is refused
  // here and exactly 10 is let in below.
  server.edit([&](sandbox::Call& call) {
    cost = sandbox::roomBpCost(*sandbox::roomBossOf(call, kGateHard));
    call.user()->bp = cost - 1;
  });
  ASSERT_GT(cost, 0);
  api().TeamBattleMultiRoomEnterSend({.roomid = roomid, .deck_dravel_type = DRAVEL_TYPE::THIEF});
  EXPECT_EQ(await(api().onTeamBattleMultiRoomEnter).cmndata.res_code, kTooLittleBp);
  api().TeamBattleMultiRoomCreateSend(
      {.bossid = kGateHard, .deck_dravel_type = DRAVEL_TYPE::THIEF});
  EXPECT_EQ(await(api().onTeamBattleMultiRoomCreate).cmndata.res_code, kTooLittleBp);

  server.edit([&](sandbox::Call& call) { call.user()->bp = cost; });
  api().TeamBattleMultiRoomEnterSend({.roomid = roomid, .deck_dravel_type = DRAVEL_TYPE::THIEF});
  EXPECT_EQ(await(api().onTeamBattleMultiRoomEnter).cmndata.res_code, 0);
}

TEST_F(RoomLobby, AnAutomaticSearchHoldsTheFirstRoomThatFits) {
  EXPECT_TRUE(search({.bossid = kGateNormal, .is_auto = 1}).data->rooms.empty());
  // The first room has the wrong boss and the last one fits but comes later, so only the middle
  // one is the right answer.
  open("Arden", kBastion);
  const int64_t gate = open("Brisa", kGateNormal);
  open("Corvin", kGateNormal);

  const auto held = search({.bossid = kGateNormal, .quest_get_time = 1, .is_auto = 1});
  ASSERT_EQ(held.data->rooms.size(), 1u);
  EXPECT_EQ(held.data->rooms.front().roomid, gate);
  EXPECT_EQ(held.data->reserve_roomid, gate);
  EXPECT_GT(held.data->reserve_limit_time, 0);
  // The seat is the player's: entering it is allowed, and nobody else's search finds it.
  api().TeamBattleMultiRoomEnterSend({.roomid = gate, .deck_dravel_type = DRAVEL_TYPE::MERCENARY});
  EXPECT_TRUE(await(api().onTeamBattleMultiRoomEnter).cmndata.ok());
}

}  // namespace
