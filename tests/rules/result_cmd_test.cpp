/*
 * Checks how result commands are decoded from text, cut into batches, queued for presentation and
 * applied to the battle's state. A reply enters through add, update hands its batches to the batch
 * event, and execResultCmd writes a single command into BattleParamMgr and its members. The
 * recording fixture takes a hold on the stage of a batch, which makes the queue wait until the
 * hold is released. The solo, PvP and team interpreters are tested where they differ from the base
 * one. BattleParamMgr, the BattleHost hooks and the self member type are shared by the whole
 * process, so what a test or fixture sets is undone at its end.
 */
#include "battle/commands/battle_result_cmd_function_base.h"
#include "battle/commands/battle_result_cmd_pvp_function.h"
#include "battle/commands/battle_result_cmd_solo_function.h"
#include "battle/commands/battle_result_cmd_team_function.h"
#include "battle/defs/battle_defs.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "rules/battle_host.h"
#include "rules/battle_plugin.h"
#include "support/world_test.h"

using namespace testing;
using namespace battle;

namespace {

using Cmd = BATTLE5_RESULT_CMD;
using Member = BATTLE5_MEMBER_TYPE;
using Card = BATTLE5_CARD_TYPE;

std::vector<Cmd> cmdsOf(const ResultCmdGroup& group) {
  std::vector<Cmd> cmds;
  for (const ResultCmd& c : group.res_cmd_list) cmds.push_back(c.cmd);
  return cmds;
}

// The commands all get the same four arguments, so where a group is cut in these tests can depend
// on nothing but the kind and position of its commands.
ResultCmdGroup groupOf(std::initializer_list<Cmd> cmds) {
  ResultCmdGroup group("g");
  for (Cmd cmd : cmds) group.res_cmd_list.emplace_back(cmd, std::vector<int64_t>{5, 0, 0, 0});
  return group;
}

TEST(ResultCmdText, LinesReadAsCommandsWithTheirNumbers) {
  using namespace std::string_view_literals;
  struct Case {
    std::string_view line;
    std::optional<Cmd> cmd;
    std::vector<int64_t> args;
  };
  // Empty fields are skipped, not read as zero: "60,5,,1,..." yields ten arguments. Text that is
  // no number, or has two signs, becomes 0 as an argument but gives no command in first place. The
  // command number is cut to 32 bits, so 4294967297 becomes 1, TURN, while arguments keep 64 bits.
  // A number without a named command, such as 777, is kept as it is.
  for (const Case& c : std::initializer_list<Case>{
           {"2,1", Cmd::END, {1}},
           {"60,5,,1,3,2,0,1,0,0,0,6", Cmd::DMG, {5, 1, 3, 2, 0, 1, 0, 0, 0, 6}},
           {" 3 , 5,20000, -18500 ,0", Cmd::HP, {5, 20000, -18500, 0}},
           {"21,+-5,-+5,+5,--5", Cmd::CARD_DECK, {0, 0, 5, 0}},
           {"+-2,1", std::nullopt, {}},
           {"55", Cmd::FIELD_SKILL, {}},
           {"501", Cmd::ENEMY_TRANCE_GAUGE_STATE_CHANGE_EFFECT, {}},
           {"-1,4", std::nullopt, {}},
           {"x,4", std::nullopt, {}},
           {"", std::nullopt, {}},
           {",,", std::nullopt, {}},
           {"4294967297,7,0", Cmd::TURN, {7, 0}},
           {"15,abc", Cmd::ESCAPE_TURN, {0}},
           {"3,5,99999999999,1,1", Cmd::HP, {5, 99999999999, 1, 1}},
           {"777,1", static_cast<Cmd>(777), {1}},
       }) {
    const DecodedLine decoded = ResultCmd::decode(c.line);
    // A line that holds no command is not an error: the error text stays empty and the line is
    // simply left out.
    EXPECT_EQ(decoded.error, "") << c.line;
    ASSERT_EQ(decoded.command.has_value(), c.cmd.has_value()) << c.line;
    if (!decoded.command) continue;
    EXPECT_EQ(decoded.command->cmd, *c.cmd) << c.line;
    EXPECT_EQ(decoded.command->args, c.args) << c.line;
  }

  // A reply ends at its NUL, and drops what is no command.
  BattleResultCmdFunctionBase function;
  // The sv suffix keeps the text behind the NUL, which a plain C string would lose before the
  // parser saw it. "x" is dropped and the HP line after the NUL is never reached, so END is left
  // alone. A digit directly after \0 would become part of the escape.
  function.add("battle5_api_turn_phase",
               BattlePlugin::ConvertString2ResultList("2,1\nx\n\0\n3,5,10,5"sv), false, false,
               false);
  EXPECT_THAT(cmdsOf(function.queue().front()), ElementsAre(Cmd::END));
}

TEST(ResultCmdGroups, SplitIntoPresentationUnits) {
  using enum BATTLE5_RESULT_CMD;
  // Mode 0 keeps a skill together with the damage and HP changes that follow it. TURN stands
  // alone, and the DMG behind it starts a unit of its own.
  const ResultCmdGroup flat = groupOf({SKILL, DMG, HP, TURN, DMG});
  std::vector<std::vector<Cmd>> units;
  for (const auto& unit : flat.split(0)) units.push_back(cmdsOf(unit));
  EXPECT_THAT(units, ElementsAre(ElementsAre(SKILL, DMG, HP), ElementsAre(TURN), ElementsAre(DMG)));

  units.clear();
  // Mode 1 cuts finer: a DMG opens a unit and takes the HP after it along, the buff commands stand
  // alone, and the leading SKILL appears in no unit. The units keep the name of the group they
  // came from.
  for (const auto& unit : groupOf({SKILL, DMG, HP, DMG, BUFF_EFFECT, BUFF}).split(1)) {
    units.push_back(cmdsOf(unit));
    EXPECT_EQ(unit.name, "g");
  }
  EXPECT_THAT(units, ElementsAre(ElementsAre(DMG, HP), ElementsAre(DMG), ElementsAre(BUFF_EFFECT),
                                 ElementsAre(BUFF)));
  // A mode other than these two yields no units here, not the whole group as one.
  EXPECT_THAT(flat.split(2), IsEmpty());

  ResultCmdGroup turns = groupOf({TURN, DMG, TURN});
  // With false the matches are copied and the group stays whole, which is why the second call
  // finds both TURNs again. With true they are also removed, leaving DMG.
  EXPECT_THAT(turns.extract(TURN, false), SizeIs(2));
  EXPECT_TRUE(turns.isExistResCmd(TURN));
  EXPECT_THAT(turns.extract(TURN, true), SizeIs(2));
  EXPECT_THAT(cmdsOf(turns), ElementsAre(DMG));

  // The same group object gives both answers, because isCombo looks up the running flow when it is
  // asked and not when the group is built.
  ResultCmdGroup room("RecvApiCardPlayR");
  BattleHost::running_flow = [] {
    return std::optional(RunningFlow{.mode = BATTLE5_MODE::PVP_ONLINE});
  };
  EXPECT_TRUE(room.isCombo());
  BattleHost::running_flow = [] {
    return std::optional(RunningFlow{.mode = BATTLE5_MODE::TEAMBATTLE});
  };
  EXPECT_FALSE(room.isCombo());
  BattleHost::running_flow = {};
}

// The interpreter's queue, with a presentation that records what it is handed.
class ResultQueue : public WorldTest {
 protected:
  // The manager is a single shared object, so it is set up for each test here and released in the
  // destructor.
  ResultQueue() {
    BattleParamMgr::Instance()->initialize(BATTLE5_MODE::STORY);
    record(function);
  }
  ~ResultQueue() override { BattleParamMgr::Instance()->release(); }

  // Stages each batch until `endStaging`.
  void record(BattleResultCmdFunctionBase& interpreter) {
    // Every interpreter passed in reports to the same three lists, in the order the batches are
    // staged. The handler captures the fixture, so an interpreter must not stage anything after
    // the fixture is gone.
    interpreter.events()->batch += [this](const CommandBatch& batch) {
      batches.push_back(cmdsOf(*batch.group));
      immediates.push_back(batch.immediate);
      holds.push_back(batch.stage.hold());
    };
  }
  // The list is already empty when the old holds are destroyed, so a handler that runs on their
  // release can add a new hold without touching the list being cleared.
  void endStaging() { std::exchange(holds, {}); }

  void presentAll() {
    // The holds are dropped after each update, or the next batch would wait for them. The limit of
    // 50 turns a queue that never drains into a failed expectation, not an endless loop.
    for (int i = 0; i < 50 && function.isDirect(); ++i) {
      function.update();
      endStaging();
    }
  }

  // Each command with as many arguments as its kind needs: ENEMY1, then zeros.
  static std::vector<std::string> lines(std::initializer_list<Cmd> cmds) {
    std::vector<std::string> text;
    for (Cmd cmd : cmds) {
      // At least one argument is made even for a command that needs none, because front() on an
      // empty vector is undefined. DMG needs ten, so it becomes 60,5 followed by nine zeros.
      std::vector<int64_t> args(std::max<size_t>(ResultCmd::requiredArguments(cmd), 1), 0);
      args.front() = toInt(Member::ENEMY1);
      text.push_back(ResultCmd(cmd, args).encode());
    }
    return text;
  }

  BattleResultCmdFunctionBase function;
  std::vector<std::vector<Cmd>> batches;
  std::vector<bool> immediates;
  std::vector<Stage::Hold> holds;
};

TEST_F(ResultQueue, BatchesRunToTheNextPartitionAndFoldRepeatedCombos) {
  using enum BATTLE5_RESULT_CMD;
  // The second SKILL carries the same arguments as the first and does not open a new batch, so the
  // whole combo up to HEAL is staged as one. DEBUG, in the next group, is never staged.
  function.add("a", lines({TURN, DMG, DMG, SKILL, DMG, SKILL, HEAL}), false, false, false);
  function.add("b", lines({DEBUG, HP}), false, false, false);
  presentAll();
  EXPECT_THAT(batches, ElementsAre(ElementsAre(TURN), ElementsAre(DMG, DMG),
                                   ElementsAre(SKILL, DMG, SKILL, HEAL), ElementsAre(HP)));
  EXPECT_EQ(function.last_group_name(), "b");
  EXPECT_FALSE(function.isDirect());
}

// A reply with a short command is applied in no part, and what was queued before it goes too: the
// battle ends.
TEST_F(ResultQueue, AReplyThatCannotBeReadEmptiesTheQueue) {
  using enum BATTLE5_RESULT_CMD;
  expectError("the result command DMG needs 10 arguments: \"60,5\" in the reply \"b\"");
  expectError("in the reply \"c\"; the battle ends");
  // One update stages TURN and leaves END queued. That remainder is what the broken reply has to
  // clear away.
  function.add("a", lines({TURN, END}), false, false, false);
  function.update();
  // The good HP line comes first to show that a reply is checked as a whole: HP is not staged
  // either, although it could be read.
  std::vector<std::string> broken = lines({HP});
  broken.push_back("60,5");
  function.add("b", broken, false, false, false);
  // An immediate reply gets the same check before anything in it is presented. It adds no batch.
  function.add("c", {"60,5"}, true, false, false);
  EXPECT_FALSE(function.isDirect());
  EXPECT_FALSE(function.wait_direction());
  presentAll();
  EXPECT_THAT(batches, ElementsAre(ElementsAre(TURN)));
}

TEST_F(ResultQueue, AnImmediateReplyLeavesTheQueueAndItsWaitAlone) {
  using enum BATTLE5_RESULT_CMD;
  function.add("a", lines({TURN, END}), false, false, false);
  function.update();
  ASSERT_TRUE(function.wait_direction());
  // The third argument makes the reply immediate: add stages both of its batches itself, without
  // an update and although TURN is still held. END stays queued and the wait goes on.
  function.add("now", lines({HP, TURN}), true, false, false);
  EXPECT_THAT(batches, ElementsAre(ElementsAre(TURN), ElementsAre(HP), ElementsAre(TURN)));
  EXPECT_THAT(immediates, ElementsAre(false, true, true));
  EXPECT_TRUE(function.wait_direction());
  EXPECT_THAT(function.queue(), SizeIs(1));

  // Four groups are added to the one still queued, yet the queue ends at four: for one of the two
  // names the repeat is refused. The number of add calls is therefore not the number of groups
  // waiting.
  function.add("battle5_api_pvp_cpu_card_play", lines({HP}), false, false, false);
  function.add("battle5_api_pvp_cpu_card_play", lines({HP}), false, false, false);
  function.add("battle5_api_turn_phase", lines({HP}), false, false, false);
  function.add("battle5_api_turn_phase", lines({HP}), false, false, false);
  EXPECT_THAT(function.queue(), SizeIs(4));

  // From here the interpreter waits for the room: isDirect is false although four groups were
  // queued a moment ago.
  function.notifyRoomComeback();
  EXPECT_TRUE(function.isWait());
  EXPECT_FALSE(function.isDirect());
}

TEST_F(ResultQueue, OnlyTheFirstGroupOfANameIsPulledOutOfTurn) {
  using enum BATTLE5_RESULT_CMD;
  function.add("RecvRoomComeback", lines({HP}), false, false, false);
  function.add("RecvRoomComeback", lines({TURN}), false, false, false);
  // A name that is not queued is no error and stages nothing.
  function.execExtractGroup("nothing", true, true);
  EXPECT_THAT(batches, IsEmpty());
  // The match is staged during the call, without an update. The later group of the same name keeps
  // its place in the queue.
  function.execExtractGroup("RecvRoomComeback", true, true);
  EXPECT_THAT(batches, ElementsAre(ElementsAre(HP)));
  EXPECT_THAT(function.queue(), SizeIs(1));
}

TEST_F(ResultQueue, OnceTheInputIsOpenOnlyForcedGroupsWaitForThePresentation) {
  using enum BATTLE5_RESULT_CMD;
  BattleResultCmdSoloFunction solo;
  record(solo);
  // A user phase without commands stages nothing, but once the two updates have worked through it
  // the input is open and the wait for the presentation is ignored.
  solo.add("battle5_api_user_phase", {}, false, false, false);
  solo.update();
  solo.update();
  ASSERT_TRUE(solo.ignore_wait_direction());

  solo.add("battle5_api_user_card_play", lines({TURN}), false, false, false);
  // The fourth argument marks the group as forced, which makes it respect the stage even while the
  // input is open.
  solo.add("forced", lines({HP}), false, true, false);
  solo.update();
  // The two flags part here: TURN is on stage and held, so wait_direction is true, but isWait is
  // false because the open input overrides it.
  EXPECT_TRUE(solo.wait_direction());
  EXPECT_FALSE(solo.isWait());
  // These updates finish the card play group although its batch is still held, and bring the
  // forced group to the front, where the hold counts again.
  solo.update();
  solo.update();
  EXPECT_EQ(solo.last_group_name(), "battle5_api_user_card_play");
  // The forced group waits for the batch still on stage.
  EXPECT_TRUE(solo.isWait());
  EXPECT_THAT(batches, ElementsAre(ElementsAre(TURN)));
  endStaging();
  solo.update();
  EXPECT_THAT(batches, ElementsAre(ElementsAre(TURN), ElementsAre(HP)));
}

// While the player chooses chalice spheres the phase is still presented; only its end waits.
TEST_F(ResultQueue, WhileSpheresAreChosenOnlyTheEndOfTheGroupWaits) {
  using enum BATTLE5_RESULT_CMD;
  BattleResultCmdSoloFunction solo;
  record(solo);
  bool is_choosing = true;
  // The hook is asked again on later updates, so changing the local is enough to end the choice.
  // It refers to that local and must be cleared before the test returns.
  BattleResultCmdSoloFunction::is_reserving = [&] { return is_choosing; };
  solo.add("battle5_api_enemy_phase", lines({HP, TURN}), false, false, false);
  // Five updates are more than the two batches need. The spare ones show that the group stays open
  // after its last batch for as long as spheres are being chosen.
  for (int i = 0; i < 5; ++i) {
    solo.update();
    endStaging();
  }
  EXPECT_THAT(batches, ElementsAre(ElementsAre(HP), ElementsAre(TURN)));
  EXPECT_TRUE(solo.isDirect());
  is_choosing = false;
  solo.update();
  EXPECT_FALSE(solo.isDirect());
  EXPECT_EQ(solo.last_group_name(), "battle5_api_enemy_phase");
  BattleResultCmdSoloFunction::is_reserving = {};
}

// Each command against the state it changes.
class ResultState : public ResultQueue {
 protected:
  Ptr<MemberData> member(Member type) { return BattleParamMgr::Instance()->getMemberData(type); }
  // Skips the queue and its batches and writes the command straight into the state. A failed
  // assertion leaves this function alone, so the test goes on with its next line.
  void apply(std::string_view line) {
    const DecodedLine decoded = ResultCmd::decode(line);
    ASSERT_TRUE(decoded.command) << line << ": " << decoded.error;
    function.execResultCmd(*decoded.command);
  }
};

TEST_F(ResultState, CommandsWriteTheirMembersState) {
  const engine::Ref<BattleParamMgr> params = BattleParamMgr::Instance();
  const auto user = member(Member::USER2);
  const auto enemy = member(Member::ENEMY1);
  HandsData& hands = *user->dravel->hands_data;
  struct Case {
    std::string_view line;
    std::function<bool()> holds;
  };
  // The rows run in order on one shared state, and later ones build on earlier ones: CARD4 has to
  // be in the hand before it gets a cost and a target, and the buff has to be set before it can be
  // removed. The row for member 9, who is not in this battle, passes if nothing is thrown.
  for (const Case& c : std::initializer_list<Case>{
           {"1,3,1", [&] { return params->turn == 3 && params->phase == BATTLE_SIDE::ENEMY; }},
           {"15,0", [&] { return params->max_turn == -1; }},
           {"503,-5", [&] { return params->limit_turn == -1; }},
           {"3,5,5000000000,20,0",
            [&] {
              // 5000000000 does not fit in 32 bits. Hit points must stay 64 bits wide all the way
              // from the text to the member.
              return enemy->battle_param.hp_max.param == 5000000000 && enemy->battle_param.hp == 20;
            }},
           {"3,9,100,100,0", [&] { return true; }},
           {"60,5,2,0,4294967296,0,0,0,0,0,1",
            [&] { return enemy->battle_param.hp == 4294967296; }},
           {"61,5,2,0,6000000000", [&] { return enemy->battle_param.hp == 6000000000; }},
           {"5,2,900,1,2,3,4,5,6,7,8",
            [&] {
              return user->battle_param.hp_max.base_param == 900 &&
                     user->battle_param.limit_mndp.param == 8;
            }},
           {"6,2,50,800,10,20,30,40,50,60,70,80",
            [&] {
              // This command changes the current and the effective maximum HP, 50 and 800, but
              // leaves the base value at the 900 written by the row before.
              return user->battle_param.hp == 50 && user->battle_param.hp_max.param == 800 &&
                     user->battle_param.hp_max.base_param == 900;
            }},
           {"12,2,6", [&] { return hands.cost.cost == 6; }},
           {"20,2,4", [&] { return hands.getHandSlot(0)->hand.card_type == Card::CARD4; }},
           {"27,2,4,3,1,0", [&] { return hands.getHandSlot(0)->hand.cost == 3; }},
           {"22,2,4,6,0,0,0",
            [&] {
              return hands.hands_decide.getTarget(Card::CARD4, BATTLE5_SPHR_SLOT::NONE) ==
                     Member::ENEMY2;
            }},
           {"62,2,2,0,4,0,0,1,25,0,0,0",
            [&] { return user->buff_data->isBuff(BATTLE_BUFF::DEF_UP); }},
           {"72,2,0,4,0,1", [&] { return !user->buff_data->isBuff(BATTLE_BUFF::DEF_UP); }},
           {"81,5,0,0,0,1", [&] { return enemy->is_gameover && enemy->enemy->is_valid_dead_bit; }},
           {"84,5,0,15,2,301",
            [&] {
              const auto& drop = enemy->enemy->drop_data_list.back()->reward_info;
              return drop.type == REWARD_TYPE::CARD && drop.reward_typeid == 6 && drop.num == 2;
            }},
           {"322,2,3,1,0,0,0,1,0,1",
            [&] {
              return hands
                  .getBurstSkill(BATTLE5_BUDDY_TYPE::BUDDY1, BATTLE5_BURST_SKILL_SLOT::SKILL3)
                  ->is_release;
            }},
           {"102,2,0,0,7,30,0,0,0,0,0,0",
            [&] {
              // Slots are filled by position: card 0 empties the first slot, which held CARD4
              // until now, and the pair 7,30 puts CARD7 with power 30 into the second.
              return hands.getHandSlot(0)->hand.isEmpty() &&
                     hands.getHandSlot(1)->hand.card_type == Card::CARD7 &&
                     hands.getHandSlot(1)->hand.power == 30;
            }},
           {"10", [&] { return params->is_continue; }},
           {"2,1", [&] { return params->is_end && params->end_type == BATTLE_END_TYPE::USER_WIN; }},
       }) {
    apply(c.line);
    EXPECT_TRUE(c.holds()) << c.line;
  }
  // A command made too short by hand is refused by its reader.
  EXPECT_THROW(function.execResultCmd(ResultCmd(Cmd::HP, {5, 1})), Error);
}

TEST_F(ResultState, TheOwnMembersDeckIsNotRewritten) {
  // The self type decides whose deck lines are ignored. USER1 is the own member here, so its card
  // id stays 0 and does not become 999.
  BattleDefs::setSelfMemberType(Member::USER1);
  apply("23,1,1,999,3");
  apply("23,2,1,999,3");
  EXPECT_EQ(member(Member::USER1)->dravel->deck_data->getCardBattleData(Card::CARD1)->data.cardid,
            0);
  BattleDefs::setSelfMemberType(Member::NONE);
}

// A team-mate's plan shows what it means to play. In a battle that plays that team-mate itself,
// the plan must not become its decided play; a room player's plan is that player's choice.
TEST_F(ResultState, APlanDecidesOnlyTheHandOfAnotherPlayer) {
  BattleDefs::setSelfMemberType(Member::USER1);
  HandsData& mate = *member(Member::USER2)->dravel->hands_data;
  apply("20,2,4");
  apply("20,2,6");
  // CARD6 is decided in advance so that the plan for CARD4 has a choice to replace or to leave
  // alone.
  mate.setHandSelect(true, Card::CARD6, BATTLE5_SPHR_SLOT::NONE);
  mate.setHandTarget(Member::ENEMY1, Card::CARD6, BATTLE5_SPHR_SLOT::NONE, false);
  // The story has to come first: it must leave CARD6 decided, while the room pass replaces it with
  // CARD4 for good.
  for (const bool is_room : {false, true}) {
    SCOPED_TRACE(is_room ? "a room" : "a story");
    BattleHost::running_flow = [is_room] {
      return std::optional(
          RunningFlow{.mode = is_room ? BATTLE5_MODE::TEAMBATTLE : BATTLE5_MODE::STORY});
    };
    // Reset in both passes, so that PLAN below can only come from the command just applied and not
    // from the pass before.
    mate.play_state = HAND_PLAY_STATE::NONE;
    apply("303,2,4,5,0,0,0,0");
    EXPECT_EQ(mate.play_state, HAND_PLAY_STATE::PLAN);
    std::vector<Card> decided;
    for (const auto& decide : mate.hands_decide.decide_list) decided.push_back(decide.card_type);
    EXPECT_EQ(decided, is_room ? std::vector{Card::CARD4} : std::vector{Card::CARD6});
    // Slot 0 holds CARD4, the planned card, so it counts as decided in the room and not in the
    // story.
    EXPECT_EQ(mate.getHandSlot(0)->hand.isDecide(), is_room);
  }
  // The own commander's plan is the hand itself.
  HandsData& own = *member(Member::USER1)->dravel->hands_data;
  apply("20,1,2");
  apply("303,1,2,5,0,0,0,0");
  EXPECT_EQ(own.play_state, HAND_PLAY_STATE::NONE);
  EXPECT_TRUE(own.hands_decide.decide_list.empty());
  BattleHost::running_flow = {};
  BattleDefs::setSelfMemberType(Member::NONE);
}

TEST_F(ResultState, PvPBattlesReadTheTurnAndTheEndTheirOwnWay) {
  const engine::Ref<BattleParamMgr> params = BattleParamMgr::Instance();
  // Takes the command out of the result without a check, so the texts given to it must decode to a
  // complete command.
  const auto line = [](std::string_view text) { return *ResultCmd::decode(text).command; };
  BattleResultCmdPvPFunction replay;
  // The base interpreter reads this same line as the enemy's phase. In a replay the turn is taken
  // from it but the phase is the user's; the 100 line below does bring the enemy's phase.
  replay.execResultCmd(line("1,3,1"));
  EXPECT_EQ(params->turn, 3);
  EXPECT_EQ(params->phase, BATTLE_SIDE::USER);
  replay.execResultCmd(line("100,4,1"));
  EXPECT_EQ(params->turn, 4);
  EXPECT_EQ(params->phase, BATTLE_SIDE::ENEMY);

  // The second player of a live match sees the room's end from its own side.
  BattleResultCmdPvPOnlineFunction live;
  BattleDefs::setSelfMemberType(Member::ENEMY1);
  // Sides are mirrored for a player who sits on the enemy side: side 0 becomes ENEMY here, and end
  // type 2 becomes a win, which for the base interpreter is type 1.
  live.execResultCmd(line("1,6,0"));
  EXPECT_EQ(params->turn, 6);
  EXPECT_EQ(params->phase, BATTLE_SIDE::ENEMY);
  live.execResultCmd(line("2,2"));
  EXPECT_EQ(params->end_type, BATTLE_END_TYPE::USER_WIN);
  BattleDefs::setSelfMemberType(Member::NONE);
}

TEST_F(ResultQueue, ARoomComebackRunsItsGroupBeforeTheGameEnd) {
  using enum BATTLE5_RESULT_CMD;
  BattleResultCmdTeamFunction team;
  record(team);
  team.add("RecvRoomComeback", lines({TURN}), false, false, false);
  team.add("RecvApiGameEnd", lines({END}), false, false, false);
  // Without a comeback awaited neither runs.
  team.execComeback();
  EXPECT_THAT(batches, IsEmpty());

  // The groups queued so far do not survive the notice, since isDirect turns false. They are added
  // again below, as a room would send them after the comeback.
  team.notifyRoomComeback();
  EXPECT_FALSE(team.isDirect());
  // Added in the opposite order on purpose: execComeback picks its groups by name, so TURN is
  // still staged before END.
  team.add("RecvApiGameEnd", lines({END}), false, false, false);
  team.add("RecvRoomComeback", lines({TURN}), false, false, false);
  // What shows the battle starts again once the battle stands as the room has it.
  int32_t comebacks = 0;
  size_t staged_before = 0;
  // Stores how many batches were out when the event fired. Two means that both groups had been
  // handed over before anyone was told of the comeback.
  team.events()->comeback += [&] {
    ++comebacks;
    staged_before = batches.size();
  };
  team.execComeback();
  EXPECT_THAT(batches, ElementsAre(ElementsAre(TURN), ElementsAre(END)));
  EXPECT_EQ(staged_before, 2u);
  // Nobody has released the holds, yet nothing is left to wait for: the comeback ends the waiting
  // state without the presentation having to finish.
  EXPECT_FALSE(team.isDirect());
  EXPECT_FALSE(team.isWait());
  EXPECT_EQ(comebacks, 1);
}

}  // namespace
