/*
 * Pins the text form of battle result commands: a line is a kind number followed by
 * comma-separated integer arguments, and the tests go from text to ResultCmd::decode to the typed
 * record that as returns, then back through encode. A table first fixes the position of named
 * fields in many kinds, and a loop over the enum then checks the length rule for the whole
 * vocabulary. The later tests cover errors, both on a single command and on a group of lines,
 * where a short command and an unrecognised line are treated differently.
 */
#include "rules/result_cmd.h"
#include "support/world_test.h"

using namespace testing;
using namespace battle;

namespace {

using Cmd = BATTLE5_RESULT_CMD;
using Member = BATTLE5_MEMBER_TYPE;
using Card = BATTLE5_CARD_TYPE;
using Sphr = BATTLE5_SPHR_SLOT;

// Fails with the line and the decoder's own error, so a broken table row names itself. The
// dereference after it relies on fail not returning, since command is empty in that case.
ResultCmd decoded(std::string_view line) {
  DecodedLine result = ResultCmd::decode(line);
  if (!result.command) fail("not a command: {} ({})", line, result.error);
  return *result.command;
}

// Each kind from a line as the rules write it, read through its record.
TEST(ResultCommands, EachKindReadsItsNamedArguments) {
  // holds takes the decoded command, not the record, so rows for different record types can share
  // one table.
  struct Case {
    std::string_view line;
    std::function<bool(const ResultCmd&)> holds;
  };
  // Takes a concrete ResultCmd and so calls as directly. The generic checks below take auto&,
  // which makes as a dependent name that needs the template keyword.
  const auto hp = [](const ResultCmd& c) { return c.as<cmd::HP>(); };
  for (const Case& c : std::initializer_list<Case>{
           {"1,3,1",
            [](auto& c) {
              // The first number picks the record and the rest fill it in order: in "1,3,1" kind 1
              // is TURN, 3 is the turn and 1 is the enemy side.
              const auto turn = c.template as<cmd::TURN>();
              return turn.turn == 3 && turn.phase == BATTLE_SIDE::ENEMY;
            }},
           {"2,3", [](auto& c) { return c.template as<cmd::END>().end == BATTLE_END::DRAW; }},
           {"3,5,20000,18500,0",
            [&](auto& c) {
              // HP carries the maximum before the current value: 20000, then 18500. Swapping the
              // two would still decode, so only a check on unequal numbers notices it.
              return hp(c).member == Member::ENEMY1 && hp(c).hp_max == 20000 && hp(c).hp == 18500 &&
                     hp(c).kind == 0;
            }},
           {"3,1,9000000000,8000000000,3",
            [&](auto& c) { return hp(c).hp_max == 9000000000 && hp(c).kind == 3; }},
           {"5,2,900,1,2,3,4,5,6,7,8",
            [](auto& c) {
              const auto p = c.template as<cmd::BASE_PARAM>();
              return p.hp_max == 900 && p.def == 4 && p.limit_mndp == 8;
            }},
           {"6,2,50,800,10,20,30,40,50,60,70,80",
            [](auto& c) {
              // Here the current value comes first, 50 before 800, the reverse of the HP command.
              // BASE_PARAM above has hp_max directly after the member, so the same parameter sits
              // at another position in each of the two.
              const auto p = c.template as<cmd::BATTLE_PARAM>();
              return p.hp == 50 && p.hp_max == 800 && p.mdef == 50 && p.limit_mndp == 80;
            }},
           {"22,1,4,6,2,8,1",
            [](auto& c) {
              const auto play = c.template as<cmd::CARD_PLAY>();
              return play.card_type == Card::CARD4 && play.target == Member::ENEMY2 &&
                     play.handslot_state_flags == 2 && play.state_flags == 8 && play.summons;
            }},
           {"25,1,3,1,0,1,0,0,120,1,2",
            [](auto& c) {
              // One array field takes several arguments: after awakened, the four numbers 0,1,0,0
              // become chains, and only then come power 120, boost and append_index.
              const auto update = c.template as<cmd::CARD_UPDATE>();
              return update.awakened && update.chains == std::array{false, true, false, false} &&
                     update.power == 120 && update.boost && update.append_index == 2;
            }},
           {"51,1,2,1001,5,3,1,0,2,701,1,0,1",
            [](auto& c) {
              // Traced: member 1, card 2, skill 1001, target 5, level 3, two numbers not checked
              // here, chain 2, role 701, then the flags 1,0,1 as boost, passive and card_buff. The
              // mixed flags show up a swap of neighbours.
              const auto skill = c.template as<cmd::CARD_SKILL>();
              return skill.card_type == Card::CARD2 && skill.skill_id == 1001 &&
                     skill.target == Member::ENEMY1 && skill.skill_lv == 3 && skill.chain == 2 &&
                     skill.role_id == 701 && skill.boost && !skill.passive && skill.card_buff;
            }},
           {"53,5,0,7", [](auto& c) { return c.template as<cmd::BUFF_EFFECT>().buff_effect == 7; }},
           {"58,1,21,2,3001,2,4,1,0,801,0,1",
            [](auto& c) {
              // Card type 21 is an append card, and the number right after it, 2, says which one.
              // The holder is a member of its own, here USER2 while the line's first member is 1.
              const auto hold = c.template as<cmd::HOLD_SKILL>();
              return hold.card_type == Card::APPEND_CARD_CURSE && hold.append_index == 2 &&
                     hold.holder == Member::USER2 && hold.role_id == 801 && hold.passive;
            }},
           {"60,5,0,1200,18800,0,2,150,1,2,1",
            [](auto& c) {
              // The actor is the last argument and the target the first, so 5 and 1 must not be
              // exchanged. Attribute 2 is ICE and damage type 2 is REFLECTION, though the same
              // digit stands in both places.
              const auto dmg = c.template as<cmd::DMG>();
              return dmg.target == Member::ENEMY1 && dmg.damage == 1200 && dmg.hp == 18800 &&
                     dmg.attr == ATTR::ICE && dmg.attr_rate == 150 && dmg.critical &&
                     dmg.damage_type == BATTLE_DMG_TYPE::REFLECTION && dmg.actor == Member::USER1;
            }},
           {"61,1,0,300,5000000000",
            [](auto& c) {
              const auto heal = c.template as<cmd::HEAL>();
              return heal.heal == 300 && heal.hp == 5000000000;
            }},
           {"62,1,0,0,4,1,3,8,25,0,0,7",
            [](auto& c) {
              // The four numbers at the end, 25,0,0,7, become one BuffParams value. Its first and
              // last entries are non-zero, so a shift by one place is noticed.
              const auto buff = c.template as<cmd::BUFF>();
              return buff.buff == BATTLE_BUFF::DEF_UP && buff.buff_kind == BATTLE_BUFF_KIND::BUFF &&
                     buff.param_flags == 3 && buff.attr_flags == 8 &&
                     buff.params == cmd::BuffParams{25, 0, 0, 7};
            }},
           {"66,5,0,1,2,3,4,5,6",
            [](auto& c) {
              // Six numbers split into two arrays of three: 1,2,3 are buffs and 4,5,6 debuffs.
              // Checking the last buff and the first debuff fixes the border between them.
              const auto release = c.template as<cmd::BUFF_RELEASE>();
              return toInt(release.buffs[2]) == 3 && toInt(release.debuffs[0]) == 4;
            }},
           {"74,5,0,9001",
            [](auto& c) { return c.template as<cmd::CHARGE_START>().role_id == 9001; }},
           {"84,5,0,15,2,301",
            [](auto& c) {
              // The count comes before the id: 2 pieces of reward 301.
              const auto drop = c.template as<cmd::ENEMY_BREAK_DROP>();
              return drop.reward_type == REWARD_TYPE::SPHR && drop.count == 2 &&
                     drop.reward_id == 301;
            }},
           {"102,1,0,0,7,30,1,5,0,0,0,0",
            [](auto& c) {
              // The hand is a run of card and power pairs: 0,0 then 7,30 then 1,5. An empty place
              // is written as zeros and keeps its position, which is why CARD7 is at index 1 and
              // not 0.
              const auto hand = c.template as<cmd::RESUME_CARD_HAND>().hand;
              return hand[1].card_type == Card::CARD7 && hand[1].power == 30 &&
                     hand[2].card_type == Card::CARD1 && hand[2].power == 5;
            }},
           {"110,1,21,0,0,3,3001,1,4",
            [](auto& c) {
              const auto hold = c.template as<cmd::RESUME_HOLD>();
              return hold.turns == 3 && hold.skill_id == 3001 && hold.append_index == 1 &&
                     hold.skill_lv == 4;
            }},
           {"200,5,205,2,3",
            [](auto& c) {
              const auto count = c.template as<cmd::BUFF_EFFECT_COUNT>();
              return count.buff == BATTLE_BUFF(205) && count.count == 2 && count.attr == 3;
            }},
           {"207,1,0,0,2",
            [](auto& c) { return c.template as<cmd::BURST_GAUGE_VALUE>().add_type == 2; }},
           {"303,2,3,5,0,0,4,1",
            [](auto& c) {
              const auto plan = c.template as<cmd::CARD_PLAY_PLAN>();
              return plan.target == Member::ENEMY1 && plan.handslot_state_flags == 4 &&
                     plan.state_flags == 1;
            }},
           {"308,1,1,3,0",
            [](auto& c) {
              return c.template as<cmd::SPHR_HAND>().slots ==
                     std::array{Sphr::SLOT1, Sphr::SLOT3, Sphr::NONE};
            }},
           {"310,1,0,22,0,3001,1,2,4,80",
            [](auto& c) {
              // Compare RESUME_HOLD above, where turns comes ahead of the skill id. Here it
              // follows append_index: 3001, 1, then 2 turns, level 4 and power 80.
              const auto hold = c.template as<cmd::HOLD_SET>();
              return hold.card_type == Card::APPEND_CARD_BLESS && hold.skill_id == 3001 &&
                     hold.append_index == 1 && hold.turns == 2 && hold.skill_lv == 4 &&
                     hold.power == 80;
            }},
           {"322,1,3,1,0,0,0,1,0,1",
            [](auto& c) {
              // buddies starts right after the member, so 3,1 puts BUDDY1 at index 1, while
              // released takes the last three numbers, 1,0,1.
              const auto slots = c.template as<cmd::BUDDY_SLOT>();
              return slots.buddies[1] == BATTLE5_BUDDY_TYPE::BUDDY1 &&
                     slots.released == std::array{true, false, true};
            }},
           {"323,1,4,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,9",
            [](auto& c) {
              // Only the first and last places are filled, so the check fails if the array is
              // shorter or longer than the line.
              const auto discard = c.template as<cmd::HAND_DISCARD>();
              return discard.cards.front() == Card::CARD4 && discard.cards.back() == Card::CARD9;
            }},
           {"327,1,0,23,0,4001,0,2,90,77",
            [](auto& c) {
              const auto token = c.template as<cmd::TOKEN_SET>();
              return token.card_type == Card::APPEND_CARD_TOKEN1 && token.skill_lv == 2 &&
                     token.power == 90 && token.token_id == 77;
            }},
           {"505,1,2,650",
            [](auto& c) {
              const auto gauge = c.template as<cmd::USER_BURST_GAUGE_STATE>();
              return gauge.state == USER_BURST_GAUGE_STATE::BURST && gauge.gauge == 650;
            }},
           {"601,1,1,2,0,0,0,3",
            [](auto& c) { return c.template as<cmd::PLAY_LOG_PLAN>().sphr_slot == Sphr::SLOT3; }},
           {"700,1,0,5001,5,2,1,0,3,901,0,1",
            [](auto& c) {
              const auto burst = c.template as<cmd::BURST_SKILL>();
              return burst.skill_id == 5001 && burst.target == Member::ENEMY1 && burst.chain == 3 &&
                     burst.role_id == 901 && burst.passive;
            }},
           {"701,2,3,12",
            [](auto& c) { return c.template as<cmd::SUMMONS_EXEC>().summons_id == 12; }},
       }) {
    EXPECT_TRUE(c.holds(decoded(c.line))) << c.line;
  }
}

// Every kind of the vocabulary has a record; a line a little shorter than its record is an error
// that names the kind and the line, and a line as long as its record round-trips.
TEST(ResultCommands, EveryKindChecksItsLength) {
  for (const Cmd kind : enumValues<Cmd>()) {
    // The last enumerator is a size marker, not a command, and so is not asked for a record.
    if (kind == Cmd::sizeof_BATTLE5_RESULT_CMD) continue;
    ASSERT_TRUE(ResultCmd::hasLayout(kind)) << enumName(kind);
    const size_t needed = ResultCmd::requiredArguments(kind);
    // A line of ones, as long as the record needs, tests the length alone; what the numbers mean
    // is left to the table above.
    std::vector<int64_t> args(needed, 1);
    const std::string line = ResultCmd(kind, args).encode();
    EXPECT_EQ(decoded(line).args, args) << line;
    // A kind without arguments has no shorter line, and pop_back on an empty vector would be
    // undefined.
    if (needed == 0) continue;
    args.pop_back();
    const std::string short_line = ResultCmd(kind, args).encode();
    const DecodedLine short_one = ResultCmd::decode(short_line);
    EXPECT_FALSE(short_one.command) << short_line;
    EXPECT_THAT(short_one.error, HasSubstr(std::string(enumName(kind)))) << short_line;
    EXPECT_THAT(short_one.error, HasSubstr(short_line));
  }
  EXPECT_FALSE(ResultCmd::hasLayout(static_cast<Cmd>(4)));
}

TEST(ResultCommands, RecordsWriteTheLinesThatTheyRead) {
  // Fields not named here keep their defaults and are written as 0, for example attr_rate and
  // critical, the 0,0 after the attribute 1 in the expected text.
  const cmd::DMG dmg{.target = Member::ENEMY2,
                     .damage = 5000000000,
                     .hp = 12,
                     .attr = ATTR::FIRE,
                     .damage_type = BATTLE_DMG_TYPE::ENCHANT,
                     .actor = Member::USER1};
  EXPECT_EQ(cmd::encode(dmg), "60,6,0,5000000000,12,0,1,0,0,1,1");
  const ResultCmd command = ResultCmd::of(dmg);
  const auto& read = command.as<cmd::DMG>();
  EXPECT_EQ(read.damage, 5000000000);
  EXPECT_EQ(read.actor, Member::USER1);
  // One card given, yet the whole hand is written: 3,40 and then zeros for the four empty places.
  // A reader that checks the length depends on this padding.
  EXPECT_EQ(
      cmd::encode(cmd::RESUME_CARD_HAND{.member = Member::USER1, .hand = {{{Card::CARD3, 40}}}}),
      "102,1,3,40,0,0,0,0,0,0,0,0");
  // Asking for another kind is an error, never a misread.
  EXPECT_THROW(command.as<cmd::HEAL>(), Error);
  // Built directly, the command never passed through decode, so as has to check the length itself:
  // 3 arguments where DMG needs 10.
  EXPECT_THROW(ResultCmd(Cmd::DMG, {6, 0, 1}).as<cmd::DMG>(), Error);
}

// A short command leaves its reply unread, whatever else it holds; a line that is no command is
// only left out.
TEST(ResultCommands, AShortCommandMakesItsReplyUnreadableWithAnErrorThatNamesIt) {
  std::string error;
  const std::vector<std::string> lines{"1,2,0", "60,5,,1,3", "2,1"};
  EXPECT_FALSE(ResultCmdGroup::decode("battle5_api_enemy_phase", lines, error));
  EXPECT_EQ(error,
            "the result command DMG needs 10 arguments: \"60,5,,1,3\" in the reply "
            "\"battle5_api_enemy_phase\"");
  // Read up to it, the reply keeps what came before the short command.
  std::string leading_error;
  // Reading stops at the short command, so the valid "2,1" after it is not kept either and only
  // TURN is left.
  const ResultCmdGroup leading =
      ResultCmdGroup::decodeLeading("battle5_api_enemy_phase", lines, leading_error);
  EXPECT_EQ(leading_error, error);
  ASSERT_EQ(leading.res_cmd_list.size(), 1u);
  EXPECT_EQ(leading.res_cmd_list.front().cmd, Cmd::TURN);
  // An HP without its kind is short too.
  EXPECT_FALSE(ResultCmdGroup::decode("g", std::vector<std::string>{"3,5,100,90"}, error));
  // "x" is no command and is dropped without making the reply unreadable, so the commands around
  // it are both kept in order.
  const auto read =
      ResultCmdGroup::decode("g", std::vector<std::string>{"1,2,0", "x", "2,1"}, error);
  ASSERT_TRUE(read);
  std::vector<Cmd> kinds;
  for (const ResultCmd& c : read->res_cmd_list) kinds.push_back(c.cmd);
  EXPECT_THAT(kinds, ElementsAre(Cmd::TURN, Cmd::END));
}

// A flag is its argument's low 32 bits, as every other 32-bit argument is.
TEST(ResultCommands, AFlagIsReadFromTheLow32Bits) {
  // 1 << 32 has its low 32 bits all zero and reads as unset, although the 64-bit value is not
  // zero. Adding 2 sets a low bit, and any non-zero low part counts, not just 1.
  for (const auto& [value, is_set] : {std::pair<int64_t, bool>{1, true},
                                      {int64_t{1} << 32, false},
                                      {(int64_t{1} << 32) + 2, true},
                                      {-1, true}}) {
    const ResultCmd command(Cmd::ENABLE_TARGET, {5, value});
    EXPECT_EQ(command.as<cmd::ENABLE_TARGET>().enable, is_set) << value;
  }
}

}  // namespace
