/*
 * Checks how a team room's records are read from the body of a frame and written back to text.
 * Reading goes by position: pieces fill the fields in order, missing ones mostly keep defaults,
 * and a complaint comes back only where a strict number, a range, a count or a least number of
 * fields is broken. Some records end in a field that takes the rest of the body uncut, and others
 * fill arrays slot by slot. Many tests decode into the same record twice, which also shows that no
 * value of an earlier body stays behind.
 */
#include "net/room/room_messages.h"

#include "net/room/pvp_messages.h"

namespace {

using namespace room;

TEST(RoomMessages, AMemberIsReadByPositionAndMissingFieldsKeepTheirDefaults) {
  RoomMemberInfo member;
  // The tail after the seven parts is 1,9,8,7,6,1: the four honor ids come just before the last
  // piece, which is the buddy flag.
  ASSERT_EQ(decode("2,77,30,3,3,900,10,11,12,0,Ana,501,60,40,8,1,1,4,1,2,3,4,5,6,7,1,9,8,7,6,1\n",
                   member),
            "");
  EXPECT_EQ(member.member_type, Member::USER2);
  EXPECT_EQ(member.name, "Ana");
  EXPECT_EQ(member.dravelType(), DRAVEL_TYPE::THIEF);
  EXPECT_EQ(member.deck_rank, DECK_RANK::B);
  EXPECT_EQ(member.parts_ids, (std::array<int32_t, kPartsMax>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(member.deck_honorids, (std::array<int32_t, kHonorMax>{9, 8, 7, 6}));
  EXPECT_TRUE(member.is_buddy);

  // Two pieces set only the seat and the user. The name read above must fall back to empty, so
  // decoding resets the record before it fills it.
  ASSERT_EQ(decode("3,78\n", member), "");
  EXPECT_EQ(member.userid, 78);
  EXPECT_EQ(member.name, "");
  EXPECT_EQ(member.dravelType(), DRAVEL_TYPE::NULL_);
}

TEST(RoomMessages, ABodyIsCutAsTheMessageSplitCutsIt) {
  // Comma and line feed alike end a piece, a carriage return stays in it, and what follows the
  // last separator is no piece.
  struct Case {
    std::string_view body;
    int32_t res_code;
    std::string_view res_str;
  };
  // In "5,open" no separator follows "open", so it is dropped and the text stays empty; in "5" the
  // same happens to the number, which stays 0. In ",word,more" the empty first piece reads as 0
  // and the third has no field to go to.
  for (const Case& c :
       {Case{"5,word\n", 5, "word"}, Case{"5,word\r\n", 5, "word\r"}, Case{"5\nword\n", 5, "word"},
        Case{"5,open", 5, ""}, Case{",word,more\n", 0, "word"}, Case{"5", 0, ""}}) {
    RoomCountdownFailed failed;
    ASSERT_EQ(decode(c.body, failed), "") << c.body;
    EXPECT_EQ(failed.res_code, c.res_code) << c.body;
    EXPECT_EQ(failed.res_str, c.res_str) << c.body;
  }
}

TEST(RoomMessages, AnIndexOrCountFromTheWireIsCheckedAsItIsRead) {
  struct Case {
    std::string_view body;
    std::string_view complaint;
  };
  const Case member_cases[] = {
      {"12,1\n", "member_type is out of range: 12"},
      {"-1,1\n", "member_type is out of range: -1"},
      {"1,1,1,9\n", "dravel_type is out of range: 9"},
      {"1,1,1,1,9\n", "job_type is out of range: 9"},
  };
  // The position decides which check is met: the 9 as fourth piece is a dravel type, and as fifth
  // a job type.
  for (const Case& each : member_cases) {
    RoomMemberInfo member;
    EXPECT_EQ(decode(each.body, member), each.complaint) << each.body;
  }
  RoomCountdownFinish start;
  EXPECT_EQ(decode("6\n", start), "RoomCountdownFinish counts 6 battles");
  // The count of 5 is allowed, so only the length can be at fault: 1 count and 31 values make 32
  // pieces, while five battles of six values need 1 + 5 * 6 = 31.
  std::string six_battles = "5";
  for (int i = 0; i < 31; ++i) six_battles += ",1";
  EXPECT_EQ(decode(six_battles + "\n", start), "RoomCountdownFinish holds more than 31 fields");
  // Short numbers are counted without a check for overflow, long ones with it.
  const std::pair<std::string_view, int64_t> room_ids[] = {
      {"999999999999999999", 999'999'999'999'999'999},
      {"-999999999999999999", -999'999'999'999'999'999},
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"0000000000000000000042", 42},
  };
  // The last case has many digits but a small value: leading zeros must not make a number count as
  // too large.
  for (const auto& [piece, roomid] : room_ids) {
    RoomCreateRequestResult created;
    EXPECT_EQ(decode(fmt::format("0,,{}\n", piece), created), "") << piece;
    EXPECT_EQ(created.room_info.roomid, roomid) << piece;
  }
}

// A team room's numbers that are not whole numbers of their width read as 0; the server's clock
// and the input time are read strictly, as is every number of an arena room.
TEST(RoomMessages, ATeamRoomReadsABadNumberAsZeroAndAStrictOneRefusesIt) {
  const std::string_view pieces[] = {"x", "", "+1", "-", "3000000000", "99999999999999999999"};
  for (const std::string_view piece : pieces) {
    RoomMemberInfo member;
    EXPECT_EQ(decode(fmt::format("1,{},7\n", piece), member), "") << piece;
    EXPECT_EQ(member.userid, 0) << piece;
    // The level behind the bad piece still reads as 7, so an unreadable number costs its own field
    // and shifts nothing.
    EXPECT_EQ(member.lv, 7) << piece;

    LimitTime limit;
    EXPECT_NE(decode(fmt::format("{}\n", piece), limit), "") << piece;
  }
  LimitTime limit;
  EXPECT_EQ(decode("x\n", limit), "time is not a whole number: \"x\"");
  // This number is well formed but too large for 32 bits, so the complaint differs from the one
  // for "x".
  EXPECT_EQ(decode("3000000000\n", limit), "time is out of range: 3000000000");

  GameNextStart next;
  ASSERT_EQ(decode("x,3\n", next), "");
  // A piece that is present but unreadable gives 0, not the -1 that this record keeps when the
  // piece is missing.
  EXPECT_EQ(next.nextbattle_idx, 0);
  EXPECT_EQ(next.progress, 3);

  RoomCreateRequestResult created;
  ASSERT_EQ(decode("0,,12345678901234567x\n", created), "");
  // The digits in front of the "x" are not kept: the whole piece counts as no number.
  EXPECT_EQ(created.room_info.roomid, 0);
  PvPRoomCreateRequestResult arena_created;
  // One past the largest 64-bit number cannot be held at all, so it is reported as no whole number
  // and not as out of range.
  EXPECT_EQ(decode("0,,9223372036854775808,1,100,t\n", arena_created),
            "room_info.roomid is not a whole number: \"9223372036854775808\"");

  ApiGameStart game_start;
  EXPECT_EQ(decode("soon,cmd\n", game_start), "sv_time is not a whole number: \"soon\"");
  TimeupResult timeup;
  EXPECT_EQ(decode("fast\n", timeup), "select_time is not a number: \"fast\"");
  // The complaint uses the name that the message has on the wire, which differs from the name of
  // its type.
  EXPECT_EQ(decode("", timeup), "UserPhaseLimitTime needs 1 fields");
}

TEST(RoomMessages, TheCountdownFillsItsBattlesInOrder) {
  RoomCountdownFinish start;
  // The line feed after talk_b separates just as a comma does, so 20 is simply the next piece and
  // opens the second battle.
  ASSERT_EQ(decode("2,10,1,100,talk_a,101,talk_b\n20,2,200,talk_c,201,talk_d\n", start), "");
  EXPECT_EQ(start.battle_num, 2);
  EXPECT_EQ(start.enemy_partyid[0], 10);
  EXPECT_EQ(start.end_talkscript[0], "talk_b");
  EXPECT_EQ(start.start_talkscript[1], "talk_c");
  EXPECT_EQ(start.end_talkid[1], 201);
  EXPECT_EQ(start.enemy_partyid[2], 0);
}

// A gimmick record reads its slots piece group after piece group, and leaves what follows the
// last slot unread.
TEST(RoomMessages, GimmickRecordsFillTheirSlotsAndIgnoreTheRest) {
  GimmickFix fix;
  EXPECT_EQ(engine::flatWidth(fix), GimmickFix::PARSE_NUM * kGimmickMax);
  std::string triples;
  for (int i = 1; i <= 7; ++i) triples += fmt::format("{},{},msg{},", i, i * 10, i);
  // Seven triples are offered for three slots, so reading stops after nine pieces, at msg3.
  ASSERT_EQ(decode(triples + "\n", fix), "");
  EXPECT_EQ(fix.gimmick_type_list, (std::array<int32_t, kGimmickMax>{1, 2, 3}));
  EXPECT_EQ(fix.num_list, (std::array<int32_t, kGimmickMax>{10, 20, 30}));
  EXPECT_EQ(fix.msg_list, (std::array<std::string, kGimmickMax>{"msg1", "msg2", "msg3"}));

  GimmickPreview preview;
  EXPECT_EQ(engine::flatWidth(preview), GimmickPreview::PARSE_NUM * kGimmickMax);
  // Pieces pair up as type and count: 4 with 2, then 5 with nothing, which leaves the second count
  // at 0.
  ASSERT_EQ(decode("4,2,5\n", preview), "");
  EXPECT_EQ(preview.gimmick_type_list, (std::array<int32_t, kGimmickMax>{4, 5, 0}));
  EXPECT_EQ(preview.num_list, (std::array<int32_t, kGimmickMax>{2, 0, 0}));
}

// The race's form of the countdown's end: the count, the gimmick and the clear points, then three
// values for each battle; a short last group fills what it reaches, an empty body nothing.
TEST(RoomMessages, TheRaceCountdownReadsThreeValuesABattle) {
  TeamRaceRoomCountdownFinish race;
  ASSERT_EQ(decode("3,12,150,101,2,30,102,1,40,103,3,50\n", race), "");
  EXPECT_EQ(race.battle_num, 3);
  EXPECT_EQ(race.gimmickid, 12);
  EXPECT_EQ(race.tmrc_clear_pt, 150);
  // Reading the same values through the base type shows that the race record fills the fields it
  // inherits, and does not hide them behind its own.
  const RoomCountdownFinish& start = race;
  EXPECT_EQ(start.battle_num, 3);
  EXPECT_EQ(start.gimmickid, 12);
  EXPECT_EQ(start.tmrc_clear_pt, 150);
  const std::array<std::array<int32_t, 3>, 4> battles = {
      {{101, 2, 30}, {102, 1, 40}, {103, 3, 50}, {0, 0, 0}}};
  for (size_t b = 0; b < battles.size(); ++b) {
    SCOPED_TRACE(b);
    EXPECT_EQ(start.enemy_partyid[b], battles[b][0]);
    EXPECT_EQ(start.enemy_type[b], battles[b][1]);
    EXPECT_EQ(start.enemy_pt[b], battles[b][2]);
    // The race form carries no talk, so the scripts stay empty. The fourth row above checks the
    // slot just past the count.
    EXPECT_EQ(start.start_talkscript[b], "");
  }

  // The second group ends after its party, 102. Its type and points must be 0, and not the 1 and
  // 40 that the body before put there.
  ASSERT_EQ(decode("2,1,-20,101,2,30,102\n", race), "");
  EXPECT_EQ(race.tmrc_clear_pt, -20);
  EXPECT_EQ(race.enemy_partyid[1], 102);
  EXPECT_EQ(race.enemy_type[1], 0);
  EXPECT_EQ(race.enemy_pt[1], 0);

  ASSERT_EQ(decode("", race), "");
  EXPECT_EQ(race.battle_num, 0);
  EXPECT_EQ(race.enemy_pt[0], 0);

  EXPECT_EQ(decode("6,1,0\n", race), "RoomCountdownFinish counts 6 battles");
  // An empty body passes, but one that has begun must bring all three leading values.
  EXPECT_EQ(decode("2,1\n", race), "RoomCountdownFinish needs 3 fields");
  std::string six_groups = "5,1,0";
  for (int i = 0; i < 18; ++i) six_groups += ",1";
  // Three leading values and 18 more make 21 pieces, while five battles of three values allow 3 +
  // 5 * 3 = 18.
  EXPECT_EQ(decode(six_groups + "\n", race), "RoomCountdownFinish holds more than 18 fields");
}

TEST(RoomMessages, ARestFieldKeepsItsCommasAndLines) {
  RoomComeback comeback;
  ASSERT_EQ(decode("2,5,tok,1,2,3\n4,5\n", comeback), "");
  EXPECT_EQ(comeback.battle_idx, 2);
  EXPECT_EQ(comeback.progress, 5);
  EXPECT_EQ(comeback.comeback_token, "tok");
  EXPECT_EQ(comeback.result_cmd, "1,2,3\n4,5\n");
  // The rest counts as a field that must be there, so a body ending before it is refused.
  EXPECT_EQ(decode("2,5\n", comeback), "RoomComeback needs 4 fields");

  ApiGameStart start;
  ASSERT_EQ(decode("1700000000,3,1\n", start), "");
  EXPECT_EQ(start.sv_time, 1700000000);
  EXPECT_EQ(start.result_cmd, "3,1\n");
  EXPECT_NE(decode("1700000000\n", start), "");
}

TEST(RoomMessages, AGroupTakesItsWholeBodyAndIsWrittenBackAsItCame) {
  ApiUserAttack attack;
  ASSERT_EQ(decode("3,1,,2\n4,5\n", attack), "");
  EXPECT_EQ(attack.result_cmd, "3,1,,2\n4,5\n");
  // The empty piece and both line feeds come back unchanged, since a group is not split into
  // pieces.
  EXPECT_EQ(encode(attack), "3,1,,2\n4,5\n");
  ASSERT_EQ(decode("", attack), "");
  EXPECT_EQ(attack.result_cmd, "");
  // A line of its own that closes the frame would let the rest be read as other messages.
  for (const std::string_view lines : {"}", "1,2\n}\nRoomDelete{\n", "}\n3\n"}) {
    // The lone "}" is refused even without a line feed of its own.
    EXPECT_EQ(encode(ApiEnemyPhase{.result_cmd = std::string(lines)}), std::nullopt) << lines;
  }
  // A brace with other text on its line closes nothing, so it may pass.
  EXPECT_EQ(encode(ApiEnemyPhase{.result_cmd = "}1\n1}\n"}), "}1\n1}\n");
}

TEST(RoomMessages, AreWrittenInFieldOrderAndATextThatWouldShiftThemIsRefused) {
  EXPECT_EQ(encode(Chat{.msg_id = 12}), "12");
  EXPECT_EQ(encode(Retire{}), "");
  EXPECT_EQ(encode(CardPlay{}), "0,0,0,0,0,0,0,0,0,0,0,0");
  EXPECT_EQ(encode(RoomEnterRequest{.userid = 4,
                                    .roomid = 90000000001,
                                    .dravel_type = DRAVEL_TYPE::SINGER,
                                    .auth_token = "t",
                                    .signature = "s"}),
            "4,90000000001,,4,t,s,Android");
  for (const std::string_view name : {"a,b", "a\nb", "a\rb"}) {
    // A carriage return is refused in writing although reading does not cut at it.
    EXPECT_EQ(encode(RoomCreateRequest{.room_pass = std::string(name)}), std::nullopt) << name;
  }
}

// The records for trying a server by hand: the test bodies are fixed, and the address record reads
// as a team room's answers do, a number that is no number of its width reading as 0.
TEST(RoomMessages, TheTestBodiesAreFixedAndTheServerAddressReadsLeniently) {
  // Inside a test body the bare name Test means GoogleTest's base class, so this record needs its
  // namespace.
  EXPECT_EQ(encode(room::Test{}), "test,123,1234567890123,end");
  EXPECT_EQ(encode(Test2{}), "");
  room::Test test;
  ASSERT_EQ(decode("test,x,1234567890123,end\n", test), "");
  // The record's own default is 123, so the 0 comes from the unreadable piece.
  EXPECT_EQ(test.number, 0);
  EXPECT_EQ(test.wide, 1234567890123);
  EXPECT_EQ(test.end, "end");

  SvEnterResult entered;
  ASSERT_EQ(decode("0,ok,rooms.local,7101,90000000001,tok\n", entered), "");
  EXPECT_EQ(entered.host, "rooms.local");
  EXPECT_EQ(entered.port, 7101);
  EXPECT_EQ(entered.roomid, 90000000001);
  EXPECT_EQ(entered.auth_token, "tok");
  EXPECT_EQ(encode(entered), "0,ok,rooms.local,7101,90000000001,tok");
  for (const std::string_view port : {"70000", "-1", "x"}) {
    ASSERT_EQ(decode(fmt::format("0,,h,{},5,t\n", port), entered), "") << port;
    // 70000 does not fit in 16 bits and reads as 0 here, where the arena's server change refuses
    // such a port.
    EXPECT_EQ(entered.port, 0) << port;
    EXPECT_EQ(entered.roomid, 5) << port;
  }
  EXPECT_EQ(encode(SvEnterResult{.host = "a,b"}), std::nullopt);
  EXPECT_TRUE(HoldsToken<SvEnterResult>);
}

}  // namespace
