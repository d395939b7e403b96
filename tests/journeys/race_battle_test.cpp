#include "battle/hud/clocks/limit_turn_display.h"
#include "battle/hud/commanders/dravel_panel_base.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/hud/panels/end_btn.h"
#include "battle/hud/panels/retire_btn.h"
#include "battle/hud/skillinfo/skill_info_panel_mgr.h"
#include "battle/presentation/battle_direction_base.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/presentation/battle_scriptor.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "journeys/battle_journey.h"
#include "raid/race/race_battle_panels.h"
#include "raid/race/team_race_matching.h"
#include "raid/rooms/battlesv_mgr.h"
#include "rules/commands/result_commands.h"
#include "sandbox/rooms/room_server.h"
#include "sandbox/server/call.h"
#include "sandbox/server/handlers/team_race.h"
#include "script/scriptor_base.h"
#include "script/scriptor_mgr.h"
#include "support/room_frames.h"
#include "support/room_guest.h"

namespace {

// A racer alone races a computer team through the race's battles, with the gimmicks shown in
// their slots, and gets one result for it.
class RaceBattleJourney : public BattleJourney {
 protected:
  RaceBattleJourney() {
    createUser();
    launchInto(SCENE_HOME);
  }

  // Steps the world and the room server until the condition holds; else the test ends with what
  // it waited for and what the screen shows.
  void waitUntil(const std::function<bool()>& condition, std::string_view what,
                 double seconds = 30) {
    const auto watched = [&] {
      if (watch) watch();
      return condition();
    };
    if (RoomGuest::stepUntil(watched, seconds)) return;
    player.patience = 0;
    player.waitFor(watched, what);
  }

  // Looks at the game on every frame of every wait.
  std::function<void()> watch;

  // Each step of a turn waits up to the room's deadline for an answer that is late, and the turn
  // is presented besides: the next input may come that long after the last.
  static constexpr double kTurnSeconds = 2 * sandbox::RoomServer::kFinishDeadlineSeconds;

  void enterTheRace() {
    player.tap("Menu_Battle");
    player.wait(0.4);
    player.tap("Menu_Contests");
    player.wait(0.4);
    player.tap("Menu_Relay");
    waitForScene(SCENE_TEAMRACE_ENTRY);
    player.wait(1);
    player.tap("Enter");
    player.wait(1);
    player.tap("ok_btn");
    player.wait(0.5);
    player.tap("Find a Race");
    waitForScene(SCENE_TEAMRACE_MATCHING);
    waitUntil([] { return sceneMgr().isNowSceneID(SCENE_BATTLE); }, "the race's battle", 60);
    waitForScene(SCENE_BATTLE);
  }

  bool playATurn() {
    waitUntil([] { return isInput() || isOver(); }, "the player's input", kTurnSeconds);
    if (isOver()) return false;
    tapAffordableCards([&](const Ref<ui::battle::Hand>&) {
      if (const auto foe = livingFoe()) player.tap(foe->_target_fx());
    });
    if (isInput()) player.tap(ui::battle::EndBtn::getInstance());
    waitUntil([] { return !isInput() || isOver(); }, "the turn to be played");
    return true;
  }

  // Into the race, where the link goes as the first turn's attack ends.
  void cutTheLinkAfterATurn() {
    enterTheRace();
    ASSERT_TRUE(playATurn());
    RoomGuest::stepUntil([] { return step() != Step::USER_PHASE_INPUTEND || isOver(); });
    player.wait(0.2);
    server.injectRoom("UserAttackFinish", sandbox::RoomFault::cut());
    player.waitFor([] { return isLinkLost(); }, "the link to go");
  }

  void waitForTheRaceToEndWithoutTheRacer() {
    waitUntil([&] { return !server.state<sandbox::RaceStanding>().finishes.empty(); },
              "the race to end without the racer", sandbox::RaceDirectory::kComputerLegSeconds * 4);
    ASSERT_EQ(server.state<sandbox::RaceStanding>().finishes.size(), 1U);
  }

  static bool isLinkLost() {
    const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
    return rooms && !rooms->IsConnected() &&
           rooms->mp_comeback_state == BattlesvMgr::COMEBACK_STATE::EXEC;
  }

  static bool isBack() {
    const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
    return rooms && rooms->IsConnected() && !rooms->IsComeback();
  }

  // Plays turns until the race's result is on the screen.
  void raceToTheResult() {
    for (int turn = 0; turn < 60 && playATurn(); ++turn) {
    }
    waitUntil([&] { return std::ranges::count(server.requests, "TeamRaceResult") > 0; },
              "the race's result");
    waitForScene(SCENE_RESULT);
  }

  // The room's close of the game, as the link hands it over; it may come while the link is
  // being made anew, so it goes to the session's operation itself.
  static void closeGame(room::BATTLE_END how) {
    BattlesvMgr::getInstance()->OnGameClose(room::GameEndResult{.end_type = how});
  }

  // The room has ended the race for this player, lost, as it does before it closes the game.
  void roomEndsTheRace() {
    server.edit([](sandbox::Call& call) {
      auto& standing = call.state<sandbox::RaceStanding>();
      ASSERT_FALSE(standing.raced_floorids.empty());
      standing.finishes.push_back({.floorid = standing.raced_floorids.back(), .is_win = false});
    });
  }

  static bool isStaging() {
    const auto direction = battle::BattleDirectionMgr::getInstance();
    return direction && direction->isDirect();
  }

  static bool isEnded() {
    const auto params = battle::BattleParamMgr::getInstance();
    return params && params->is_end;
  }

  int64_t results() const { return std::ranges::count(server.requests, "TeamRaceResult"); }

  // The race ends lost, with one result.
  void seeTheRaceLost() {
    waitUntil([&] { return results() > 0; }, "the race's result");
    waitForScene(SCENE_RESULT);
    player.sees("Race Lost");
    RoomGuest::settleUntil([] { return false; }, 0.5);
    EXPECT_EQ(results(), 1);
  }

  static bool slotFilled() {
    const auto panel = ui::battle::TeamRaceReserveGimmick::getInstance();
    return panel && std::ranges::any_of(panel->items(),
                                        [](const auto& item) { return item->_stack_num() > 0; });
  }
};

TEST_F(RaceBattleJourney, ARacerRacesAComputerTeamToTheGoalAndGetsOneResult) {
  const int32_t gold = server.state<sandbox::Account>().user->gold;
  const int8_t rating = server.state<sandbox::RaceStanding>().rating;
  enterTheRace();
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  ASSERT_TRUE(rooms);
  EXPECT_EQ(rooms->getTeamRacePt(), 150);
  // The leg's foes stand in the field with their gauges, as the race's start data lists them.
  waitUntil([] { return isInput(); }, "the player's input", kTurnSeconds);
  EXPECT_TRUE(livingFoe()) << "the race's foes have no panels";
  int32_t gimmicks_gone_off = 0;
  hearArrivals<room::GimmickAction>(*rooms->mp_battlesv_client,
                                    [&](const room::GimmickAction&) { ++gimmicks_gone_off; });
  // The race's points as the session has them, to its end: after the start the room tells no
  // count of its own, so each leg's points come off as its win is shown.
  int32_t room_counts = 0;
  hearArrivals<room::TeamRaceRoomCountdownFinish>(
      *rooms->mp_battlesv_client, [&](const room::TeamRaceRoomCountdownFinish&) { ++room_counts; });
  std::optional<int32_t> last_points;
  bool saw_goal = false;
  watch = [&] {
    if (const Ref<BattlesvMgr> session = BattlesvMgr::getInstance()) {
      last_points = session->getTeamRacePt();
    }
    saw_goal = saw_goal || player.canSee("0 pt to the goal");
  };
  bool saw_slot = false;
  std::optional<int32_t> second_leg_points;
  for (int turn = 0; turn < 60; ++turn) {
    waitUntil([] { return isInput() || isOver(); }, "the player's input", kTurnSeconds);
    if (!saw_slot && slotFilled() && isInput()) {
      saw_slot = true;
      player.screenshot("race_battle_hud");
      // The turns left before the race's pace run out, counted down at each turn.
      const auto turns = ui::battle::LimitTurnDisplay::getInstance();
      ASSERT_TRUE(turns);
      const auto digits =
          turns->getComponentInChildren<ui::common::NumberTipSpriteLong>(Search::All);
      const Ref<battle::BattleParamMgr> params = battle::BattleParamMgr::getInstance();
      EXPECT_GT(params->max_turn, 0) << "the race's battle has no pace";
      EXPECT_TRUE(digits->object()->activeSelf()) << "the turns left show a dash";
      EXPECT_EQ(digits->paramNum(), params->max_turn - params->turn);
      // The computer's seats bear their commanders' names.
      EXPECT_EQ(ui::battle::DravelPanelSet::getInstance()
                    ->getDravelPanel(room::Member::USER4)
                    ->_dravel_name(),
                "Singer");
      // A long press on the filled slot tells of its gimmick; letting go hides it.
      const auto filled =
          std::ranges::find_if(ui::battle::TeamRaceReserveGimmick::getInstance()->items(),
                               [](const auto& item) { return item->_stack_num() > 0; });
      player.press(*filled);
      player.wait(0.5);
      player.sees("Ember Toll");
      // It stands in front of the field's foes, as the other info panels do.
      const auto info = ui::battle::SkillInfoPanelMgr::getInstance()->skill_panel();
      ASSERT_TRUE(info && livingFoe());
      const Ref<Label> label = info->object()->getComponentInChildren<Label>();
      EXPECT_LT(label->object()->position().z, livingFoe()->object()->position().z);
      player.screenshot("race_gimmick_info");
      player.release();
      player.wait(0.2);
      player.doesNotSee("Ember Toll");
    }
    if (!second_leg_points && !isOver() && battle::BattleMgr::getInstance()->_battle_idx() == 1) {
      second_leg_points = rooms->getTeamRacePt();
      // The turns left go on counting in the later legs.
      const auto digits =
          ui::battle::LimitTurnDisplay::getInstance()
              ->getComponentInChildren<ui::common::NumberTipSpriteLong>(Search::All);
      const Ref<battle::BattleParamMgr> params = battle::BattleParamMgr::getInstance();
      EXPECT_GT(params->max_turn, 0) << "the second leg has no pace";
      EXPECT_TRUE(digits->object()->activeSelf()) << "the second leg's turns left show a dash";
      EXPECT_EQ(digits->paramNum(), params->max_turn - params->turn);
      player.screenshot("race_second_leg");
    }
    if (!playATurn()) break;
  }
  EXPECT_TRUE(saw_slot) << "no gimmick was reserved in a slot";
  EXPECT_GE(gimmicks_gone_off, 1) << "no reserved gimmick went off in its own phase";
  // The first leg's win took its 30 points off, once.
  EXPECT_EQ(second_leg_points, 120);
  waitUntil([&] { return std::ranges::count(server.requests, "TeamRaceResult") > 0; },
            "the race's result");
  // Winning the last leg takes its points off too: the count comes down to the goal before the
  // result opens.
  EXPECT_EQ(room_counts, 0);
  EXPECT_EQ(last_points, 0);
  EXPECT_TRUE(saw_goal) << "the count did not reach the goal";
  watch = nullptr;
  // The race's panel: won, the rating climbed, and the rewards of the winners and of every racer.
  waitForScene(SCENE_RESULT);
  player.sees("Race Won");
  player.sees("Rating: Bronze Relay » Silver Relay");
  player.sees("Winning team");
  player.sees("Every racer");
  player.sees("Tap to continue");
  player.wait(1);
  player.screenshot("race_result");
  // A drag brings the last reward to the top of the list, where the list comes to rest.
  player.drag("Every racer", {0, 240});
  player.wait(1);
  player.sees("Every racer");
  player.doesNotSee("Winning team");
  player.tap("Next");
  waitForScene(SCENE_HOME);
  EXPECT_EQ(std::ranges::count(server.requests, "TeamRaceResult"), 1);
  const auto standing = server.state<sandbox::RaceStanding>();
  EXPECT_TRUE(standing.finishes.empty()) << "the race's end was asked for";
  EXPECT_TRUE(standing.raced_floorids.empty());
  EXPECT_EQ(standing.rating, rating + 1);
  EXPECT_EQ(server.state<sandbox::Account>().user->gold, gold + 3000);
}

// The room's word on a leg, the next leg's start or the race's end, may come only after the leg's
// own end has been shown and the next leg is awaited: the race goes on to its next leg, and ends
// won with one result when the room ends it then.
TEST_F(RaceBattleJourney, ARoomsWordThatComesAfterALegsEndIsShownStillEndsTheRace) {
  enterTheRace();
  // Each turn's finish is answered well after the staging of a leg's end is over.
  constexpr double kLateSeconds = 4;
  for (int turn = 0; turn < 60; ++turn) {
    server.injectRoom("UserAttackFinish", sandbox::RoomFault::delay(kLateSeconds));
    if (!playATurn()) break;
  }
  waitUntil([&] { return results() > 0; }, "the race's result");
  waitForScene(SCENE_RESULT);
  player.sees("Race Won");
  RoomGuest::settleUntil([] { return false; }, 0.5);
  EXPECT_EQ(results(), 1);
}

// The retire button asks first; giving up leaves the race for home, and the room settles it as
// lost there and then: the rating falls, and no result is owed.
// A return that names no commander in a race is the player's own: its panel stages it.
TEST_F(RaceBattleJourney, AReturnThatNamesNoCommanderIsStagedOnThePlayersOwnPanel) {
  enterTheRace();
  waitUntil([] { return isInput(); }, "the player's input", kTurnSeconds);
  const auto direction = battle::BattleDirectionMgr::Instance()->_direction();
  ASSERT_TRUE(direction);
  battle::ResultCmdGroup group("continue");
  group.res_cmd_list.push_back(battle::ResultCmd::of(battle::cmd::CONTINUE{}));
  direction->notifyResultCmdImmediate(group);
  EXPECT_TRUE(std::ranges::any_of(direction->direct_list(), [](const auto& script) {
    return script->name() == ui::battle::DravelPanelBase::DIRECT_PLAYER_CONTINUE_FILE_PATH;
  }));
}

TEST_F(RaceBattleJourney, ARacerWhoGivesUpGoesHomeAndHasLostTheRace) {
  server.edit([](sandbox::Call& call) { call.state<sandbox::RaceStanding>().rating = 2; });
  enterTheRace();
  waitUntil([] { return isInput(); }, "the player's input", kTurnSeconds);
  player.tap(ui::battle::RetireBtn::getInstance()->object());
  player.sees("Give up the race? Your team races on without you.");
  player.wait(0.5);
  player.screenshot("race_retire_window");
  // Cancelled, the battle goes on.
  player.tap("Cancel");
  player.doesNotSee("Give up the race? Your team races on without you.");
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_BATTLE));
  player.tap(ui::battle::RetireBtn::getInstance()->object());
  // The window's own title and caption frame the question.
  player.sees("Confirm");
  player.tap("OK");
  waitUntil([] { return sceneMgr().isNowSceneID(SCENE_HOME); }, "home");
  waitUntil([&] { return server.state<sandbox::RaceStanding>().raced_floorids.empty(); },
            "the room to count the race as lost");
  const auto standing = server.state<sandbox::RaceStanding>();
  EXPECT_TRUE(standing.finishes.empty());
  EXPECT_EQ(standing.rating, 1);
  EXPECT_EQ(std::ranges::count(server.requests, "TeamRaceResult"), 0);
}

// Giving up is told to the room once: the battle's own retire sends it, and the window sends no
// second one of its own.
TEST_F(RaceBattleJourney, AGivenUpRaceTellsTheRoomOnce) {
  enterTheRace();
  waitUntil([] { return isInput(); }, "the player's input", kTurnSeconds);
  // Each "Retire" that reaches the room meets one of these and is handled at once.
  for (int i = 0; i < 2; ++i) server.injectRoom("Retire", sandbox::RoomFault::delay(0));
  player.tap(ui::battle::RetireBtn::getInstance()->object());
  player.sees("Give up the race? Your team races on without you.");
  player.tap("OK");
  waitUntil([] { return sceneMgr().isNowSceneID(SCENE_HOME); }, "home");
  waitUntil([&] { return server.roomFaultsLeft() < 2; }, "the room to hear the retire");
  RoomGuest::stepUntil([] { return false; }, 1);
  EXPECT_EQ(server.roomFaultsLeft(), 1u);
}

// A close that names no end still ends the race: the room has stopped, so this room has lost.
TEST_F(RaceBattleJourney, ACloseThatNamesNoEndEndsTheRaceAsLost) {
  enterTheRace();
  waitUntil([] { return isInput(); }, "the player's input", kTurnSeconds);
  roomEndsTheRace();
  closeGame(room::BATTLE_END::STAY);
  seeTheRaceLost();
}

// A race whose end has come ends from it even when the link goes before the end is applied: the
// end is all there is left to wait for, so no reconnect is offered and the race is not held open.
TEST_F(RaceBattleJourney, ARaceWhoseEndHasComeEndsAfterTheLinkHasGone) {
  enterTheRace();
  waitUntil([] { return isInput(); }, "the player's input", kTurnSeconds);
  roomEndsTheRace();
  closeGame(room::BATTLE_END::ESCAPE);
  BattlesvMgr::getInstance()->mp_battlesv_client->Close();
  seeTheRaceLost();
  EXPECT_FALSE(player.canSee("cannot be joined again"));
}

// The room's close while the staging of a won leg runs waits for that leg's own end, and then
// ends the race as the room says, lost, once: a leg won is not the race.
TEST_F(RaceBattleJourney, ACloseWhileAWonLegIsStagedEndsTheRaceLostOnce) {
  enterTheRace();
  ASSERT_TRUE(playATurn());
  waitUntil([] { return isStaging() || isOver(); }, "the turn's staging");
  ASSERT_FALSE(isOver());
  roomEndsTheRace();
  closeGame(room::BATTLE_END::ESCAPE);
  // The ends that the battle goes through, in order.
  std::vector<battle::BATTLE_END_TYPE> ends;
  ASSERT_TRUE(RoomGuest::stepUntil([&] {
    const auto params = battle::BattleParamMgr::getInstance();
    if (params && (ends.empty() || ends.back() != params->end_type)) {
      ends.push_back(params->end_type);
    }
    return !BattlesvMgr::getInstance() || !BattlesvMgr::getInstance()->mp_wait_teamrace_btl_end();
  }));
  // This first leg falls to the turn's cards, and the room's end comes after the leg's own, or
  // before the staging has reached it: either way the race ends lost.
  ASSERT_GE(ends.size(), 2u);
  EXPECT_EQ(ends.front(), battle::BATTLE_END_TYPE::STAY);
  EXPECT_EQ(ends.back(), battle::BATTLE_END_TYPE::ESCAPE);
  if (ends.size() > 2) {
    EXPECT_THAT(
        ends, testing::ElementsAre(battle::BATTLE_END_TYPE::STAY, battle::BATTLE_END_TYPE::USER_WIN,
                                   battle::BATTLE_END_TYPE::ESCAPE));
  }
  seeTheRaceLost();
}

// The room's close during a comeback waits for the comeback, which brings the battle and its
// gimmick slots up to date, and then ends the race once.
TEST_F(RaceBattleJourney, ACloseDuringAComebackEndsTheRaceAfterTheSlotsAreRestored) {
  ASSERT_NO_FATAL_FAILURE(cutTheLinkAfterATurn());
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  // A staging script that waits for the battle's end does not wait through the comeback.
  const auto end_wait = ScriptorMgr::Instance()->createScriptor<battle::BattleScriptor>("end_wait");
  end_wait->autoDestroy(false);
  end_wait->setScript("WaitBtlEnd\nInt ended = 1\n");
  end_wait->start(true);
  player.waitFor([&] { return !end_wait->isPlay(); }, "the end's wait to give up");
  EXPECT_EQ(end_wait->getValue("is_gameend")->getString(), "0");
  std::optional<room::GimmickComeback> slots;
  hearArrivals<room::GimmickComeback>(
      *rooms->mp_battlesv_client, [&](const room::GimmickComeback& comeback) { slots = comeback; });
  // What the panel showed is wiped, so that only the comeback can fill it again.
  const auto panel = ui::battle::TeamRaceReserveGimmick::getInstance();
  ASSERT_TRUE(panel);
  for (const auto& item : panel->items()) item->initialize(item->_index());

  roomEndsTheRace();
  closeGame(room::BATTLE_END::ESCAPE);
  RoomGuest::settleUntil([] { return false; }, 1);
  EXPECT_TRUE(rooms->IsComeback());
  EXPECT_TRUE(rooms->mp_wait_teamrace_btl_end());
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_BATTLE));
  EXPECT_EQ(results(), 0);

  player.tap("OK");
  waitUntil([&] { return !rooms->IsComeback(); }, "the comeback");
  ASSERT_TRUE(slots);
  EXPECT_TRUE(std::ranges::any_of(slots->num_list, [](int32_t num) { return num > 0; }))
      << "no gimmick stood in a slot to be restored";
  for (size_t i = 0; i < slots->num_list.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& item = panel->items().at(i);
    EXPECT_EQ(item->_stack_num(), slots->num_list[i]);
    if (slots->num_list[i] > 0) {
      EXPECT_EQ(item->_gimmick_type(), slots->gimmick_type_list[i]);
    }
  }
  seeTheRaceLost();
}

// A racer whose link is cut while it races alone is waited for once, up to the deadline, so the
// racer comes back to the race as it stands, with its gimmicks, and runs it to its end.
TEST_F(RaceBattleJourney, ACutLinkComesBackToTheRaceAndRunsItToItsEnd) {
  ASSERT_NO_FATAL_FAILURE(cutTheLinkAfterATurn());
  const std::string token = BattlesvMgr::getInstance()->mp_room_info.comeback_token;
  // A while away: long enough for a battle that nobody waits for to have run to its end.
  RoomGuest::settleUntil([] { return false; }, 1);
  player.tap("OK");
  waitUntil([] { return isBack(); }, "the comeback");
  EXPECT_FALSE(player.canSee("cannot be joined again"));
  EXPECT_NE(BattlesvMgr::getInstance()->mp_room_info.comeback_token, token);
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_BATTLE));
  raceToTheResult();
  player.sees("Race Won");
  EXPECT_EQ(std::ranges::count(server.requests, "TeamRaceResult"), 1);
}

// The points that a racer comes back with are the room's, whatever the client counted before: one
// started again counts from its save, which may be older than the legs cleared while it was away.
TEST_F(RaceBattleJourney, AComebackTakesTheRacePointsAsTheRoomCountsThem) {
  ASSERT_NO_FATAL_FAILURE(cutTheLinkAfterATurn());
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  const room::RoomCountdownFinish start = rooms->mp_multi_start_data;
  const int32_t at_cut = rooms->getTeamRacePt();
  ASSERT_GT(at_cut, 0);
  // As a save from before the leg's end would have them.
  rooms->sumTeamRacePt(30);
  int32_t leg = -1;
  hearArrivals<room::RoomComeback>(
      *rooms->mp_battlesv_client,
      [&](const room::RoomComeback& comeback) { leg = comeback.battle_idx; });
  player.tap("OK");
  waitUntil([] { return isBack(); }, "the comeback");
  ASSERT_GE(leg, 0);
  // The race's start count, less every leg cleared by then: the cut may come after the client
  // has shown a leg won, and before the room has heard it.
  int32_t points = start.tmrc_clear_pt;
  for (int32_t cleared = 0; cleared < leg; ++cleared) {
    points -= start.enemy_pt[static_cast<size_t>(cleared)];
  }
  EXPECT_EQ(rooms->getTeamRacePt(), points) << "in leg " << leg;
  player.sees(fmt::format("{} pt to the goal", points));
  raceToTheResult();
  player.sees("Race Won");
}

// A racer whose link is cut stays away while its room, its seat played by the server once the
// first wait for it is over, runs the race to its goal: back within the while that an ended race is
// kept, it hears how the race ended instead of a refusal, and sees its result once.
TEST_F(RaceBattleJourney, ARacerAwayAtTheRacesEndComesBackToItsResult) {
  const int32_t gold = server.state<sandbox::Account>().user->gold;
  ASSERT_NO_FATAL_FAILURE(cutTheLinkAfterATurn());
  ASSERT_NO_FATAL_FAILURE(waitForTheRaceToEndWithoutTheRacer());
  player.tap("OK");
  waitUntil([&] { return std::ranges::count(server.requests, "TeamRaceResult") > 0; },
            "the race's result");
  EXPECT_FALSE(player.canSee("cannot be joined again"));
  waitForScene(SCENE_RESULT);
  player.sees("Race Won");
  player.sees("Every racer");
  player.wait(1);
  player.tap("Next");
  waitForScene(SCENE_HOME);
  EXPECT_EQ(std::ranges::count(server.requests, "TeamRaceResult"), 1);
  const auto standing = server.state<sandbox::RaceStanding>();
  EXPECT_TRUE(standing.finishes.empty()) << "the race's end was asked for";
  EXPECT_EQ(server.state<sandbox::Account>().user->gold, gold + 3000);
}

// An ended race waits for its absent racer only for a while: long after, there is nothing to come
// back to, and the racer's end stays kept for it.
TEST_F(RaceBattleJourney, AnEndedRaceIsKeptForItsAbsentRacerOnlyForAWhile) {
  ASSERT_NO_FATAL_FAILURE(cutTheLinkAfterATurn());
  ASSERT_NO_FATAL_FAILURE(waitForTheRaceToEndWithoutTheRacer());
  stepSeconds(sandbox::RoomBattle::kEndKeptSeconds + 60);
  player.tap("OK");
  player.sees("cannot be joined again");
  EXPECT_EQ(std::ranges::count(server.requests, "TeamRaceResult"), 0);
  EXPECT_EQ(server.state<sandbox::RaceStanding>().finishes.size(), 1U);
}

// A racer is away when the computer's team, quicker than its room, which waits for it, reaches the
// goal: back, it hears that its race is over and lost, and sees that result once.
TEST_F(RaceBattleJourney, ARacerAwayWhenTheRivalsWinComesBackToItsLoss) {
  server.edit([](sandbox::Call& call) { call.realm.races.computer_leg_seconds = 10; });
  const int32_t gold = server.state<sandbox::Account>().user->gold;
  ASSERT_NO_FATAL_FAILURE(cutTheLinkAfterATurn());
  ASSERT_NO_FATAL_FAILURE(waitForTheRaceToEndWithoutTheRacer());
  EXPECT_FALSE(server.state<sandbox::RaceStanding>().finishes.front().is_win);
  player.tap("OK");
  waitUntil([&] { return std::ranges::count(server.requests, "TeamRaceResult") > 0; },
            "the race's result");
  EXPECT_FALSE(player.canSee("cannot be joined again"));
  waitForScene(SCENE_RESULT);
  player.sees("Race Lost");
  player.doesNotSee("Winning team");
  player.wait(1);
  player.screenshot("race_result_lost_while_away");
  player.tap("Next");
  waitForScene(SCENE_HOME);
  EXPECT_EQ(std::ranges::count(server.requests, "TeamRaceResult"), 1);
  EXPECT_EQ(server.state<sandbox::Account>().user->gold, gold);
}

}  // namespace
