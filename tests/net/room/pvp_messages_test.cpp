/*
 * Checks how an arena room's records are read from comma-separated bodies and written back, and
 * where they are stricter than those of a team room. Decoding returns an empty string on success
 * and otherwise a complaint that names the field or the record; encoding returns no value when a
 * text cannot be written. The last two tests go through whole clients instead, and count the calls
 * to the malformed handler to see which bodies are refused.
 */
#include "net/room/pvp_messages.h"

#include "arena/pvpsv_client.h"
#include "raid/rooms/battlesv_client.h"
#include "support/heard_link.h"
#include "support/room_frames.h"

namespace {

using namespace room;

// The 25 pieces of a team room's member, up to its avatar parts.
constexpr std::string_view kMemberHead =
    "5,77,30,3,3,900,10,11,12,0,Ana,501,60,40,8,1,1,4,1,2,3,4,5,6,7";

TEST(PvPMessages, AMemberHasExactlyTheArenasTwentySevenFields) {
  PvPRoomMemberInfo member;
  ASSERT_EQ(decode(fmt::format("{},2,14\n", kMemberHead), member), "");
  EXPECT_EQ(member.member_type, Member::ENEMY1);
  EXPECT_EQ(member.name, "Ana");
  EXPECT_EQ(member.parts_ids, (std::array<int32_t, kPartsMax>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(member.init_dravel_type, DRAVEL_TYPE::GOLDWARDEN);
  EXPECT_EQ(member.pvp_rank, 14);
  // One piece fewer makes 26, and the record is refused, where a team room's member would keep
  // defaults for what is missing.
  EXPECT_EQ(decode(fmt::format("{},2\n", kMemberHead), member), "RoomMember needs 27 fields");
  EXPECT_EQ(decode(fmt::format("{},2,x\n", kMemberHead), member),
            "pvp_rank is not a whole number: \"x\"");
}

TEST(PvPMessages, StrictRecordsRefuseWhatATeamRoomWouldTake) {
  struct Case {
    std::string_view body;
    std::string_view complaint;
  };
  LimitTime limit;
  ASSERT_EQ(decode("30\n", limit), "");
  EXPECT_EQ(limit.time, 30);
  EXPECT_EQ(decode("30.5\n", limit), "time is not a whole number: \"30.5\"");
  TimeupResult team;
  // The body that LimitTime has just refused is good here, because this record's time may have a
  // fraction.
  EXPECT_EQ(decode("30.5\n", team), "");

  PvPRoomCreateRequestResult created;
  ASSERT_EQ(decode("0,,9000000000,2,1,tok\n", created), "");
  // Nine billion does not fit in 32 bits, so this also shows that the room's number is read at 64.
  EXPECT_EQ(created.room_info.roomid, 9'000'000'000);
  EXPECT_EQ(created.room_info.owner_member_type, Member::USER2);
  EXPECT_EQ(created.room_info.game_speed, 1);
  EXPECT_EQ(created.room_info.comeback_token, "tok");

  const Case cases[] = {
      {"0,,room,2,1,tok\n", "room_info.roomid is not a whole number: \"room\""},
      {"0,,1,2\n", "RoomCreateRequestResult needs 5 fields"},
  };
  // A complaint about a nested record gives the path to the field, as in room_info.roomid. The
  // second body has four pieces where five are needed.
  for (const Case& each : cases) EXPECT_EQ(decode(each.body, created), each.complaint) << each.body;

  PvPsvChange change;
  ASSERT_EQ(decode("127.0.0.1,65535,,0,4,1,tok,sig\n", change), "");
  EXPECT_EQ(change.port, 65535);
  // 65535 is the highest port that 16 bits hold. One more is still a whole number, so the
  // complaint is about its range and not its form.
  EXPECT_EQ(decode("127.0.0.1,65536,,0,4,1,tok,sig\n", change), "port is out of range: 65536");
  RetireResult retire;
  EXPECT_EQ(decode("", retire), "RetireResult needs 1 fields");
}

TEST(PvPMessages, ATextAfterTheLastNumberMayBeLeftOut) {
  MatchingProgress progress;
  ASSERT_EQ(decode("40\n", progress), "");
  EXPECT_EQ(progress.progress, 40);
  EXPECT_EQ(progress.message, "");
  PvPRoomCreateRequestResult created;
  // Two pieces are too few even though the second is a text: only the text at the very end may be
  // missing, so five of the six pieces must come.
  ASSERT_EQ(decode("-3,Full\n", created), "RoomCreateRequestResult needs 5 fields");
  ASSERT_EQ(decode("0,,7,1,100\n", created), "");
  EXPECT_EQ(created.room_info.comeback_token, "");
  PvPsvChange change;
  // Both closing texts are missing here, and the sixth piece, 1, still lands in fieldid. With five
  // pieces the last number itself is gone, and the body is refused.
  ASSERT_EQ(decode("127.0.0.1,9000,,0,4,1\n", change), "");
  EXPECT_EQ(change.fieldid, 1);
  EXPECT_EQ(decode("127.0.0.1,9000,,0,4\n", change), "PvpsvChange needs 6 fields");
}

TEST(PvPMessages, AComebackIsItsTokenThenTheBattleAsItStands) {
  PvPRoomComeback back;
  ASSERT_EQ(decode("tok,TURN,3\nHP,1,900\n", back), "");
  EXPECT_EQ(back.comeback_token, "tok");
  // Only the first comma separates. Everything behind it, later commas and line feeds included,
  // stays one text for the battle to read.
  EXPECT_EQ(back.result_cmd, "TURN,3\nHP,1,900\n");
  // This form carries neither number, so both stay 0; the team room's RoomComeback has them in
  // front of the token.
  EXPECT_EQ(back.battle_idx, 0);
  EXPECT_EQ(back.progress, 0);
  EXPECT_EQ(decode("tok\n", back), "RoomComeback needs 2 fields");
}

TEST(PvPMessages, PlaysAreWrittenInTheArenasForms) {
  EXPECT_EQ(encode(PvPCardPlayPlan{.member_type = Member::USER3, .card_type0 = 1, .card_type1 = 2}),
            "3,1,2,0,0,0,0");
  // The target follows its own card here, giving 6,4,1 for seat, card and target, while the plan
  // above lists its card types side by side. Fields left unset are written as 0 and keep their
  // places.
  const PvPCardPlay play{.member_type = Member::ENEMY2, .card_type0 = 4, .target0 = 1};
  EXPECT_EQ(encode(play), "6,4,1,0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(encode(CardPlayFinish{}), "");
  // The comma in the password would read as a separator and shift each field after it, so no text
  // is produced.
  EXPECT_EQ(encode(PvPRoomCreateRequest{.userid = 5, .room_pass = "12,3"}), std::nullopt);
}

// The gimmick and race messages of a team room are read in an arena room too, and only noted.
TEST(PvPMessages, AnArenaRoomReadsTheTeamRoomsGimmickMessages) {
  HeardLink<PvPsvClient> link;
  int32_t refusals = 0;
  link.malformed = [&](const std::string&) { ++refusals; };
  arrive(link, GimmickPreview{});
  arrive(link, GimmickFix{});
  arrive(link, GimmickComeback{});
  arrive(link, RaceMessage{.type = 2, .msg = "Hurry"});
  EXPECT_EQ(refusals, 0);
}

// What an arena room only notes is not read into a record: a body that a team room would refuse
// leaves the link as it was.
TEST(PvPMessages, AnArenaRoomOnlyNotesWhatItDoesNotUse) {
  const struct {
    std::string_view method;
    std::string_view body;
  } notes[] = {
      {"RoomCountdownStart", "12"}, {"RoomCountdownCancel", ""}, {"RoomMatchingConditionReset", ""},
      {"MemberChat", "99,3"},       {"GameNextStart", "1,2"},    {"ContinueResult", "1,10,20,3"},
  };
  HeardLink<BattlesvClient> team(BattlesvClient::Layout::TEAMBATTLE);
  int32_t team_refusals = 0;
  team.malformed = [&](const std::string&) { ++team_refusals; };
  team.takeBytes("MemberChat{\n");
  team.takeBytes("99,3\n");
  team.takeBytes("}\n");
  // This is the counterpart to the loop below: the same chat body does reach a record in a team
  // room and is refused there, so an arena's silence means that it did not read the body.
  EXPECT_EQ(team_refusals, 1) << "a seat that no room has";

  for (const auto& note : notes) {
    // A new link for each note keeps one refusal from affecting the next case.
    HeardLink<PvPsvClient> link;
    int32_t refusals = 0;
    link.malformed = [&](const std::string&) { ++refusals; };
    // The doubled brace is how fmt writes a single one, so this sends a line such as
    // "MemberChat{".
    link.takeBytes(fmt::format("{}{{\n", note.method));
    // An empty body must send no line at all; a lone line feed would be a body of one empty line.
    if (!note.body.empty()) link.takeBytes(fmt::format("{}\n", note.body));
    link.takeBytes("}\n");
    EXPECT_EQ(refusals, 0) << note.method;
  }
}

}  // namespace
