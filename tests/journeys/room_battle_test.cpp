#include "app/session/game_mgr.h"
#include "app/session/stored_progress.h"
#include "battle/commands/battle_result_cmd_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/buddies/burst_cutin.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/panels/end_btn.h"
#include "battle/hud/spheres/grail_sphr_btn.h"
#include "battle/hud/spheres/sphr_select_window.h"
#include "battle/session/battle_mgr.h"
#include "battle/windows/cmn_window_continue.h"
#include "cards/box/card_mgr.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/widget.h"
#include "journeys/room_journey.h"
#include "net/api/json.h"
#include "net/api/raid/battle_result.h"
#include "raid/manager/team_bt_mgr.h"
#include "sandbox/rooms/room_server.h"
#include "sandbox/server/call.h"
#include "sandbox/server/handlers/collection.h"
#include "sandbox/server/handlers/room_results.h"
#include "title/save_data_mgr.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/dialogs/message_windows.h"
#include "ui/effects/screen_effect_mgr.h"

namespace {

using sandbox::Fault;
using sandbox::RoomFault;

// The client hosts a room that three guests fill, and goes into its battle when the countdown ends.
class RoomBattleJourney : public RoomJourney {
 protected:
  using RoomJourney::RoomJourney;

  // `attack`: how hard every card of every deck hits; 0 leaves the decks as they are.
  void startWithGuests(int32_t attack = 0) {
    hostARoom("1357");
    for (const auto& [name, type] :
         {std::pair{"Arden", DRAVEL_TYPE::GOLDWARDEN}, std::pair{"Brisa", DRAVEL_TYPE::THIEF},
          std::pair{"Corvin", DRAVEL_TYPE::SINGER}}) {
      RoomGuest& guest = addGuest(name, type);
      ASSERT_EQ(guest.join(roomid(), "1357"), 0);
      guest.play({});
    }
    seatsShow("Corvin");
    if (attack > 0) strengthen(attack);
    player.wait(1);
    player.tap("Start");
    RoomGuest::stepUntil([] { return sceneMgr().isNowSceneID(SCENE_BATTLE); });
    waitForScene(SCENE_BATTLE);
  }

  // Every deck holds a chalice in its first sphere slot, and the client's card box knows it, before
  // the room's battle starts.
  void startWithAChalice() {
    server.edit([](sandbox::Call& call) {
      const int64_t cup = sandbox::addSphere(call, 40011001)->uniqid;
      for (const auto& deck : call.state<sandbox::Collection>().decks)
        deck->sphr_uniqid.at(0) = cup;
    });
    cardMgr().CardShowSend();
    player.waitFor(
        [] {
          const auto deck = cardMgr().select_deck();
          return deck && deck->sphr_uniqid.at(0) != 0;
        },
        "the deck with its chalice");
    startWithGuests();
  }

  // Cuts the player's link when it next says that it has presented the attack, whenever the
  // guests' answers reach the room.
  void cutAtTheAttacksEnd() {
    RoomGuest::stepUntil([] { return step() != Step::USER_PHASE_INPUTEND || isOver(); });
    player.wait(0.2);
    server.injectRoom("UserAttackFinish", RoomFault::cut().from(gameMgr().user_info()->userid));
  }
  // Every card of every member's deck strikes this hard.
  void strengthen(int32_t attack) {
    std::vector<int32_t> userids{1};
    for (const auto& guest : guests) userids.push_back(guest->userid());
    for (const int32_t userid : userids) {
      server.edit(
          [&](sandbox::Call& call) {
            for (const Ptr<proto::CardInfo>& card : call.state<sandbox::Collection>().cards) {
              card->atkp = attack;
            }
          },
          userid);
    }
  }
  // The room wins in a turn or so.
  static constexpr int32_t kStrong = 40'000;

  int64_t resultsSent() const { return std::ranges::count(server.requests, "TeamBattleResult"); }

  // Through the result's screens to the home scene.
  void leaveTheResult() {
    waitForScene(SCENE_RESULT);
    // A pressed Next stays in sight, out of reach, while the scene changes.
    for (int taps = 0; taps < 30 && sceneMgr().isNowSceneID(SCENE_RESULT); ++taps) {
      player.wait(0.5);
      player.canTap("Next") ? player.tap("Next") : player.tapScreen();
    }
    waitForScene(SCENE_HOME);
  }
  // The player's result of the room, asked for once and granted once.
  void expectOneWonResult(int64_t room) {
    EXPECT_EQ(resultsSent(), 1);
    const auto results = server.state<sandbox::RoomBattleResults>(1);
    ASSERT_EQ(results.battles.size(), 1u);
    EXPECT_EQ(results.battles[0].roomid, room);
    EXPECT_EQ(results.battles[0].is_clear, 1);
    EXPECT_FALSE(results.battles[0].reply.empty()) << "its reward was granted";
  }
  // Closes the client and starts it again, up to the title's tap.
  void restart() {
    quit();
    StoredProgress::set_firstDownloadComplete(false);
    launch();
    player.tap("TAP TO START");
  }
  // The room wins while the player's link is cut: the strong guests play on without it.
  void winWhileTheLinkIsCut(int64_t& room) {
    startWithGuests(kStrong);
    room = roomid();
    waitForTurn();
    ASSERT_TRUE(isInput());
    server.injectRoom("Ping", RoomFault::cut());
    player.waitFor([] { return isLinkLost(); }, "the link to go");
    ASSERT_TRUE(RoomGuest::stepUntil([&] { return guests[0]->count("GameClose") > 0; }, 1'800));
    ASSERT_EQ(guests[0]->last<room::GameEndResult>().end_type, room::BATTLE_END::USER_WIN);
  }
  // The room wins with the player in it, whose result is recorded and asked for, and whose answer
  // never arrives: the resume save holds the request.
  int64_t winAndLoseTheResultsAnswer() {
    startWithGuests(kStrong);
    const int64_t room = roomid();
    server.inject("TeamBattleResult", Fault::lost());
    for (int32_t turns = 0; turns < 12 && resultsSent() == 0 && playATurn(); ++turns) {
    }
    player.waitFor([&] { return resultsSent() > 0; }, "the room's result to be asked for");
    player.wait(0.5);
    EXPECT_TRUE(SaveDataMgr::Instance()->isExistSaveData());
    return room;
  }

  // A wall over the whole screen stands.
  static bool isWalled() {
    using Effects = ScreenEffectMgr;
    return bool(Effects::Instance()->findEvent(fmt::format(
        "Wall_{}x{}_0_0", static_cast<int>(Effects::SE_W()), static_cast<int>(Effects::SE_H()))));
  }

  // The battle screen's parts over the field: panels, hand and buttons.
  static bool isHudShown() {
    const Ref<SceneObject> hud = SceneObject::find("/UI Root (2D)/Camera/BattleUI");
    return hud && Panel::effectOn(*hud).alpha > 0;
  }

  static int32_t battleIndex() {
    const auto battles = battle::BattleMgr::getInstance();
    return battles ? battles->_battle_idx() : -1;
  }
  // The cards of the player's hand that are drawn on the screen.
  static int32_t shownCards() {
    int32_t shown = 0;
    for (int32_t i = 0; i < 5; ++i) {
      const Ref<ui::battle::Hand> hand = card(i);
      shown += hand && hand->icon() && hand->icon()->data() &&
               hand->icon()->object()->activeInHierarchy();
    }
    return shown;
  }
  // Whether anything of a part is drawn: a widget in it that is on and not faded out.
  static bool isDrawn(const SceneObject& part) {
    return std::ranges::any_of(part.getComponentsInChildren<Widget>(),
                               [](const Ref<Widget>& widget) {
                                 return widget->object()->activeInHierarchy() &&
                                        widget->enabled() && widget->finalAlpha() > 0;
                               });
  }
  // No foe whose HP is gone is drawn on the field, nor its HP. One that fell while the player was
  // away is put away as the player comes back; one that falls in the turn resolved just after
  // plays its fall, which hides its picture and gauge.
  static bool fallenFoesAreGone() {
    for (const Ref<ui::battle::Enemy>& foe : ui::battle::EnemySet::getInstance()->_enemy_list()) {
      const auto data = battle::BattleParamMgr::getInstance()->getMemberData(foe->_member_type());
      if (!data || !data->isDead()) continue;
      if (isDrawn(*foe->object())) return false;
      if (foe->_hpset() && isDrawn(*foe->_hpset()->object())) return false;
    }
    return true;
  }

  static bool isLinkLost() {
    const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
    return rooms && !rooms->IsConnected() &&
           rooms->mp_comeback_state == BattlesvMgr::COMEBACK_STATE::EXEC;
  }

  // From the lowest to the highest edge on the screen of what is drawn of a part.
  static std::pair<float, float> heightOf(const SceneObject& part) {
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
    for (const Ref<Widget>& widget : part.getComponentsInChildren<Widget>()) {
      const Rect box = widget->localBounds();
      for (const Vec2& corner : {box.min(), box.max()}) {
        const float y = widget->object()->localToWorld(Vec3(corner, 0)).y;
        low = std::min(low, y);
        high = std::max(high, y);
      }
    }
    return {low, high};
  }
  // A window's frame and its title stand wholly below the boss's gauge along the screen's top.
  void expectBelowTheBossesGauge(const SceneObject& window) {
    const auto foe = livingFoe();
    ASSERT_TRUE(foe && foe->_hpset());
    const Ref<SceneObject> gauge = foe->_hpset()->object()->findDescendant("HpGauge");
    const Ref<SceneObject> frame = window.findDescendant("Frame");
    const Ref<SceneObject> title = window.findDescendant("TitleBar");
    ASSERT_TRUE(gauge && frame && title);
    const float gauges_bottom = heightOf(*gauge).first;
    EXPECT_LT(heightOf(*frame).second, gauges_bottom) << window.name();
    EXPECT_LT(heightOf(*title).second, gauges_bottom) << window.name();
  }
};

TEST_F(RoomBattleJourney, ARefusedComebackShowsWhyAndGivesTheBattleUp) {
  startWithGuests();
  ASSERT_TRUE(playATurn());
  cutAtTheAttacksEnd();
  player.waitFor([] { return isLinkLost(); }, "the link to go");
  // The room no longer knows the token that the session holds.
  BattlesvMgr::getInstance()->mp_room_info.comeback_token = "stale";
  player.tap("OK");
  RoomGuest::stepUntil([&] { return player.canSee("cannot be joined again"); });
  player.sees("cannot be joined again");
  // The room ends the link after its refusal: that is no news, and no reconnect is offered under
  // the window that gives the battle up.
  player.wait(2);
  EXPECT_FALSE(player.canSee("Reconnect and carry on"));
  EXPECT_FALSE(isLinkLost());
  player.screenshot("room_battle_comeback_refused");
  player.tapScreen();
  waitForScene(SCENE_HOME);
  EXPECT_FALSE(BattlesvMgr::getInstance());
  // The room may have ended the battle meanwhile, so its result was asked for; the battle still
  // runs, and the room's answer that it has none is not shown.
  EXPECT_EQ(resultsSent(), 1);
  EXPECT_FALSE(player.canSee("no result"));
}

// The room wins while the player's link is cut, and lets the room go long after: the comeback is
// refused, and the player still has the result and the reward of the win, once.
TEST_F(RoomBattleJourney, ARefusedComebackAfterTheRoomWonStillHasItsResult) {
  int64_t room = 0;
  ASSERT_NO_FATAL_FAILURE(winWhileTheLinkIsCut(room));
  for (const auto& guest : guests) guest->leave();
  stepSeconds(sandbox::RoomBattle::kEndKeptSeconds + 60);
  player.tap("OK");
  RoomGuest::stepUntil([&] { return player.canSee("cannot be joined again"); });
  player.sees("cannot be joined again");
  player.tapScreen();
  waitForScene(SCENE_RESULT);
  player.wait(1);
  player.screenshot("room_battle_refused_after_the_win");
  leaveTheResult();
  expectOneWonResult(room);
}

// The room wins while the player's link is cut, and then the reconnect finds nothing listening
// where the room was: the window says so, and closing it still has the result and the reward of
// the win, once.
TEST_F(RoomBattleJourney, ARefusedReconnectAfterTheRoomWonStillHasItsResult) {
  int64_t room = 0;
  ASSERT_NO_FATAL_FAILURE(winWhileTheLinkIsCut(room));
  constexpr uint16_t kNobodyListens = 1;
  TeamBtMgr::getInstance()->mp_battlesv.port = kNobodyListens;
  player.tap("OK");
  player.waitFor([&] { return player.canSee("could not be reached again"); }, "the refusal");
  player.wait(1);
  player.screenshot("room_battle_reconnect_refused");
  player.tapScreen();
  waitForScene(SCENE_RESULT);
  EXPECT_FALSE(BattlesvMgr::getInstance());
  leaveTheResult();
  expectOneWonResult(room);
}

// A seat that nobody took is the computer's: in the battle its panel bears its commander's name,
// and the players' panels theirs.
TEST_F(RoomBattleJourney, TheComputersSeatIsNamedByItsCommanderInTheBattle) {
  hostARoom("1357");
  for (const auto& [name, type] :
       {std::pair{"Arden", DRAVEL_TYPE::GOLDWARDEN}, std::pair{"Brisa", DRAVEL_TYPE::THIEF}}) {
    RoomGuest& guest = addGuest(name, type);
    ASSERT_EQ(guest.join(roomid(), "1357"), 0);
    guest.play({});
  }
  seatsShow("Brisa");
  player.sees("Open seat");
  player.wait(1);
  player.tap("Start");
  RoomGuest::stepUntil([] { return sceneMgr().isNowSceneID(SCENE_BATTLE); });
  waitForScene(SCENE_BATTLE);
  waitForTurn();
  const auto panels = ui::battle::DravelPanelSet::getInstance();
  ASSERT_TRUE(panels);
  EXPECT_EQ(panels->getDravelPanel(room::Member::USER4)->_dravel_name(), "Singer");
  EXPECT_EQ(panels->getDravelPanel(room::Member::USER2)->_dravel_name(), "Arden");
  EXPECT_EQ(panels->getDravelPanel(room::Member::USER3)->_dravel_name(), "Brisa");
  player.sees("Singer");
  player.screenshot("room_battle_computer_seat");
}

// A grail sphere is reserved with the room: once the player's chalice may be played, a tap on it in
// the reserve window asks the room, which tells every member of the reservation.
TEST_F(RoomBattleJourney, AChaliceIsReservedWithTheRoom) {
  startWithAChalice();
  const auto window = ui::battle::SphrSelectWindow::getInstance();
  ASSERT_TRUE(window);
  const auto toggle = window->switchButton();
  const auto usable = [&] {
    return toggle->is_open && !toggle->is_playing() && window->isUseSphere() &&
           player.canTap(toggle->object());
  };
  for (int32_t turns = 0; turns < 6 && !usable(); ++turns) {
    if (!playATurn()) break;
    RoomGuest::stepUntil([&] { return usable() || isInput() || isOver(); });
  }
  ASSERT_TRUE(usable()) << "the chalice may be played";
  player.tap(toggle->object());
  player.waitFor([&] { return window->isOpen(); }, "the reserve window");
  const auto cup = window->groups().front()->buttons().front();
  ASSERT_TRUE(cup->isUsed());
  const int32_t before = guests.front()->count(room::ApiChaliceSphrReserve::kName);
  player.tap(cup->object());
  EXPECT_TRUE(guests.front()->hears(room::ApiChaliceSphrReserve::kName));
  EXPECT_GT(guests.front()->count(room::ApiChaliceSphrReserve::kName), before);
}

// The strip's lit cup reserves the chalice with the room too, of the sphere slot that holds it, so
// that the room plays it at the phase's end.
TEST_F(RoomBattleJourney, TheStripsCupReservesTheChalicesSlotWithTheRoom) {
  startWithAChalice();
  const auto strip = ui::battle::GrailSphrBtnSet::getInstance();
  ASSERT_TRUE(strip);
  RoomGuest::stepUntil([&] { return strip->isSetGrail(); });
  ASSERT_TRUE(strip->isSetGrail());
  const auto cup = strip->getBtn(battle::BattleDefs::getSelfMemberType());
  ASSERT_TRUE(cup);
  const auto lit = [&] { return strip->is_in() && cup->isUse(); };
  for (int32_t turns = 0; turns < 6 && !lit(); ++turns) {
    if (!playATurn()) break;
    RoomGuest::stepUntil([&] { return lit() || isInput() || isOver(); });
  }
  ASSERT_TRUE(lit()) << "the chalice may be played";
  guests.front()->clearHeard();
  // Pressed at once: the guests' quick answers end the room's attack before the strip is at rest.
  cup->onClick();
  ASSERT_TRUE(guests.front()->hears(room::ApiChaliceSphrReserve::kName));
  // A reservation of no slot would come back without the reserving command.
  EXPECT_FALSE(guests.front()->last<room::ApiChaliceSphrReserve>().result_cmd.empty());
  // The room's answer marks it; the press alone leaves the cup as it was.
  EXPECT_FALSE(cup->isReady());
}

// A long message that comes in the middle of a room battle stands below the boss's gauge, which
// stays in sight above it.
TEST_F(RoomBattleJourney, ALargeMessageLeavesTheBossesGaugeInSight) {
  startWithGuests();
  waitForTurn();
  ASSERT_TRUE(isInput());
  DialogMgr::Instance()->openOneBtnLargeDialog("Notice", "The gate's defenders grow restless.",
                                               "OK", {});
  const auto message = [] { return SceneObject::findComponent<ui::cmn::CmnWindow08>(); };
  player.waitFor([&] { return bool(message()); }, "the message");
  player.wait(0.6);
  player.screenshot("room_battle_large_message");
  expectBelowTheBossesGauge(*message()->object());
  player.tap("OK");
}

// However the link goes in a running battle, the battle offers the reconnect; giving it up goes
// home and ends the room.
TEST_F(RoomBattleJourney, ACutLinkOffersTheReconnectAndGivingItUpGoesHome) {
  startWithGuests();
  ASSERT_TRUE(playATurn());
  cutAtTheAttacksEnd();
  EXPECT_EQ(BattlesvMgr::getInstance()->mp_member_type_player, room::Member::USER1);
  player.waitFor([] { return isLinkLost(); }, "the link to go");
  player.sees("Connection Lost");
  player.sees("Reconnect and carry on with the battle?");
  player.screenshot("room_battle_reconnect");
  player.tap("Cancel");
  waitForScene(SCENE_HOME);
  EXPECT_FALSE(BattlesvMgr::getInstance());
}

// A server that has gone quiet is given up by the heartbeat, and the reconnect is offered.
TEST_F(RoomBattleJourney, ASilentServerIsLeftByTheHeartbeat) {
  startWithGuests();
  // Pongs withheld for longer than the heartbeat waits.
  for (int i = 0; i < 10; ++i) server.injectRoom("Ping", RoomFault::silence());
  // The first ping that goes unanswered leaves within a ping's interval, and the link ends at the
  // first ping more than its timeout after it: between 31 and 40 s from now, and not before.
  player.wait(25);
  EXPECT_FALSE(isLinkLost());
  EXPECT_TRUE(stepUntil([&] { return isLinkLost(); }, 20));
  player.sees("Connection Lost");
}

// The host and three guests fight the boss through every battle of the stage to a win: the next
// battle follows the first, the room closes the game, and its result is asked for once and granted
// once.
TEST_F(RoomBattleJourney, TheRoomFightsEveryBattleToAWinAndItsResultComesOnce) {
  startWithGuests(kStrong);
  const int64_t room = roomid();
  int32_t last_battle = 0;
  for (int32_t turns = 0; turns < 12 && playATurn(); ++turns) {
    ASSERT_FALSE(player.canSee("Connection Lost")) << "turn " << turns;
    if (const auto battles = battle::BattleMgr::getInstance()) {
      last_battle = std::max(last_battle, battles->_battle_idx());
    }
  }
  waitForScene(SCENE_RESULT);
  EXPECT_EQ(last_battle, 1) << "the boss's second battle was fought";
  player.screenshot("room_battle_won");
  // The host's extra reward has a page of its own.
  for (int taps = 0; taps < 30 && !player.canSee("Host Bonus"); ++taps) {
    player.wait(0.5);
    player.canSee("Next") ? player.tap("Next") : player.tapScreen();
  }
  player.sees("Host Bonus");
  player.wait(1);
  player.screenshot("room_battle_host_bonus");
  leaveTheResult();
  expectOneWonResult(room);
  const auto results = server.state<sandbox::RoomBattleResults>(1);
  EXPECT_EQ(results.battles.at(0).team_userids.size(), 3u);
  const auto reply = fromJson<proto::TeamBattleResultReceiveData>(results.battles.at(0).reply);
  ASSERT_EQ(reply.host_rewards.size(), 1u);
  EXPECT_EQ(reply.host_rewards[0].result_reward.reward.type, REWARD_TYPE::GOLD);
  for (const auto& guest : guests) {
    const auto theirs = server.state<sandbox::RoomBattleResults>(guest->userid());
    ASSERT_EQ(theirs.battles.size(), 1u);
    EXPECT_EQ(theirs.battles[0].is_host, 0) << "only the room's leader earns the host bonus";
  }
}

// A battle that the room loses ends with the room's close, which also ends the link: what the
// player still presents has nobody to tell, and no reconnect is offered.
TEST_F(RoomBattleJourney, ALostBattleEndsWithoutOfferingTheReconnect) {
  startWithGuests();
  for (int32_t turns = 0; turns < 40 && playATurn(); ++turns) {
    ASSERT_FALSE(player.canSee("Connection Lost")) << "turn " << turns;
  }
  player.waitFor([] { return !sceneMgr().isNowSceneID(SCENE_BATTLE); }, "the battle to end");
  EXPECT_FALSE(player.canSee("Connection Lost"));
  waitForScene(SCENE_HOME);
  EXPECT_EQ(resultsSent(), 0);
}

// A cut link is taken up again: the player reconnects, comes back into the battle as it stands and
// fights it to its end with the others.
TEST_F(RoomBattleJourney, ACutLinkComesBackAndTheBattleIsFoughtToItsEnd) {
  startWithGuests();
  ASSERT_TRUE(playATurn());
  cutAtTheAttacksEnd();
  player.waitFor([] { return isLinkLost(); }, "the link to go");
  const std::string token = BattlesvMgr::getInstance()->mp_room_info.comeback_token;
  player.tap("OK");
  // The catch-up's message takes the place of the reconnect's: the two never stand together.
  bool is_caught_up_told = false;
  int32_t frames_of_both = 0;
  RoomGuest::stepUntil([&] {
    const bool is_catching_up = player.canSee("Catching up with the battle...");
    is_caught_up_told = is_caught_up_told || is_catching_up;
    if (is_catching_up && player.canSee("Reconnecting...")) ++frames_of_both;
    const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
    return is_caught_up_told && !is_catching_up && rooms && rooms->IsConnected() &&
           !rooms->IsComeback();
  });
  ASSERT_FALSE(BattlesvMgr::getInstance()->IsComeback()) << "the comeback has come through";
  EXPECT_TRUE(is_caught_up_told);
  EXPECT_EQ(frames_of_both, 0);
  EXPECT_NE(BattlesvMgr::getInstance()->mp_room_info.comeback_token, token);
  // The input that follows shows the hand, as every input does.
  waitForTurn();
  ASSERT_TRUE(isInput());
  player.wait(0.5);
  EXPECT_GE(shownCards(), 1);
  EXPECT_EQ(ui::battle::HandSlotSet::getInstance()->mode(), ui::battle::HandSlotSet::MODE::IN);
  player.screenshot("room_battle_reconnected_input");
  for (int32_t turns = 0; turns < 40 && playATurn(); ++turns) {
    ASSERT_FALSE(player.canSee("Connection Lost")) << "turn " << turns;
  }
  player.waitFor([] { return !sceneMgr().isNowSceneID(SCENE_BATTLE); }, "the battle to end");
}

// A client closed in the middle of the battle gives it up, as the reconnect's give-up does: the
// battle leaves no save while it runs, so the next start goes home, joins no room and asks for no
// result, and the room fights on without the player.
TEST_F(RoomBattleJourney, AClientClosedMidTurnGivesTheBattleUpAndIsHomeAfterItsRestart) {
  startWithGuests();
  ASSERT_TRUE(playATurn());
  waitForTurn();
  ASSERT_TRUE(isInput());
  EXPECT_FALSE(SaveDataMgr::Instance()->isExistSaveData()) << "a running battle leaves no save";
  const int32_t starts = guests[0]->count(room::ApiGameStart::kName);
  const int32_t phases = guests[0]->count(room::ApiUserPhase::kName);
  restart();
  for (const auto& guest : guests) guest->play({});
  waitForScene(SCENE_HOME);
  player.wait(1);
  player.screenshot("room_battle_closed_next_start");
  EXPECT_FALSE(sceneMgr().isNowSceneID(SCENE_COMEBACK));
  EXPECT_FALSE(BattlesvMgr::getInstance()) << "the room is not joined again";
  EXPECT_EQ(resultsSent(), 0);
  EXPECT_TRUE(RoomGuest::stepUntil(
      [&] {
        return guests[0]->count(room::ApiUserPhase::kName) > phases ||
               guests[0]->count(room::ApiGameStart::kName) > starts ||
               guests[0]->count("GameClose") > 0;
      },
      1'800))
      << "the room went on without the player";
}

// The room's result whose answer was lost, with the save that holds it damaged meanwhile: the next
// start deletes the save that cannot be read, the player goes home, and the result is not asked
// for again.
TEST_F(RoomBattleJourney, AnUnansweredResultWithADamagedSaveGoesHome) {
  winAndLoseTheResultsAnswer();
  const std::string saves = joinPath(Paths::data(), "save");
  quit();
  writeFile(joinPath(saves, "tb.txt"), "not a save at all");
  StoredProgress::set_firstDownloadComplete(false);
  launch();
  player.tap("TAP TO START");
  waitForScene(SCENE_HOME);
  player.doesNotSee("Your unfinished battle");
  for (const std::string_view file : {"sh.txt", "cm.txt", "tb.txt"}) {
    EXPECT_FALSE(fileExists(joinPath(saves, file))) << file;
  }
  EXPECT_FALSE(BattlesvMgr::getInstance()) << "the room is not joined again";
  EXPECT_EQ(resultsSent(), 1);
  EXPECT_EQ(gameMgr().user_info()->name, "Tester");
}

// The room's result whose answer was lost is asked for again at the next start: the player sees
// it, with the boss group that it cleared named as for the others, and has its reward once.
TEST_F(RoomBattleJourney, AnUnansweredResultIsAskedAgainAtTheNextStartAndGrantedOnce) {
  const int64_t room = winAndLoseTheResultsAnswer();
  // The answer takes a moment, as it would after a restart.
  server.inject("TeamBattleResult", Fault::delay(1));
  restart();
  waitForScene(SCENE_COMEBACK);
  waitForScene(SCENE_RESULT);
  EXPECT_EQ(resultsSent(), 2);
  EXPECT_FALSE(SaveDataMgr::Instance()->isExistSaveData());
  player.wait(1);
  player.sees("Mirefen Gate");
  player.screenshot("room_battle_result_after_restart");
  leaveTheResult();
  const auto results = server.state<sandbox::RoomBattleResults>(1);
  ASSERT_EQ(results.battles.size(), 1u);
  EXPECT_EQ(results.battles[0].roomid, room);
  EXPECT_EQ(results.battles[0].is_clear, 1);
  EXPECT_FALSE(results.battles[0].reply.empty()) << "its reward was granted";
}

// A room that waits long for its players' answers.
class RoomContinueJourney : public RoomBattleJourney {
 protected:
  RoomContinueJourney() : RoomBattleJourney({.room_finish_deadline = 600}) {}

  // The longest that the battle stands at one step, on to its end, with the player passing its
  // inputs; `has_fallen` tells whether a continue phase came.
  double longestStepOnToTheEnd(bool& has_fallen) {
    double longest = 0;
    double since = Time::realNow();
    Step last = step();
    const auto watch = [&] {
      if (step() == last) return;
      longest = std::max(longest, Time::realNow() - since);
      since = Time::realNow();
      last = step();
      has_fallen = has_fallen || last == Step::CONTINUE_PHASE;
    };
    for (int32_t turns = 0; turns < 40 && !isOver(); ++turns) {
      RoomGuest::stepUntil([&] { return watch(), isInput() || isOver(); }, 700);
      if (isOver()) break;
      player.tap(ui::battle::EndBtn::getInstance());
      RoomGuest::stepUntil([&] { return watch(), !isInput() || isOver(); });
    }
    return longest;
  }

  // The continue is offered to the player, whose commander has fallen.
  static bool isOffered() {
    const auto offer = ui::cmn::CmnWindowContinue::getInstance();
    const auto params = battle::BattleParamMgr::getInstance();
    return offer && offer->isOpen() && params && params->getPlayerMemberData() &&
           params->getPlayerMemberData()->isDead();
  }

  // The room wins its first battle in a turn or so, but a team-mate is slow with the attack that
  // wins it: the room waits for that one before it starts the next battle.
  RoomGuest& startWithASlowMate() {
    startWithGuests(kStrong);
    RoomGuest& slow = *guests[2];
    slow.play({.silent_from = std::string(room::ApiUserAttack::kName)});
    return slow;
  }
  // The room has waited for the slow team-mate, which now says that it is done with the attack:
  // the room starts the next battle soon after, without waiting for its deadline, and the player
  // has its input in it.
  void theSlowMateFinishesAndTheNextBattleIsFought(RoomGuest& slow) {
    ASSERT_EQ(slow.count(room::GameNextStart::kName), 0) << "the room waited for the slow one";
    slow.play({});
    slow.send(room::UserAttackFinish{});
    const double released_at = Time::realNow();
    ASSERT_TRUE(RoomGuest::stepUntil(
        [&] { return slow.count(room::ApiGameStart::kName) >= 2 || isOver(); }, 700));
    EXPECT_LT(Time::realNow() - released_at, 30) << "the room waited for its deadline";
    RoomGuest::stepUntil([] { return isInput() || isOver(); }, 60);
    EXPECT_TRUE(isInput()) << "the next battle is fought";
  }
};

// A continue offer in a room battle that the fallen player leaves unanswered is declined when its
// ten seconds have run out, and the room goes on long before its deadline.
TEST_F(RoomContinueJourney, AnUnansweredContinueIsDeclinedWhenItsSecondsRunOut) {
  startWithGuests();
  for (int32_t turns = 0; turns < 40; ++turns) {
    RoomGuest::stepUntil([] { return isInput() || isOver() || isOffered(); }, 700);
    if (isOver() || isOffered()) break;
    player.tap(ui::battle::EndBtn::getInstance());
    RoomGuest::stepUntil([] { return !isInput() || isOver(); });
  }
  ASSERT_TRUE(isOffered()) << "the weak decks fall";
  const double offered_at = Time::realNow();
  player.wait(1);
  player.screenshot("room_battle_continue_countdown");
  expectBelowTheBossesGauge(*ui::cmn::CmnWindowContinue::getInstance()->object());
  RoomGuest::stepUntil([] { return !isOffered(); }, 60);
  EXPECT_FALSE(isOffered());
  EXPECT_NEAR(Time::realNow() - offered_at, ui::cmn::CmnWindowContinue::TIME_CONTINUE, 1);
  RoomGuest::stepUntil([] { return !sceneMgr().isNowSceneID(SCENE_BATTLE) || isInput(); }, 700);
  EXPECT_LT(Time::realNow() - offered_at, 60)
      << "the room went on without waiting for its deadline";
}

// A client back in a room battle through the reconnect answers its game-over phases as before:
// the battle offers continues after the comeback too, and the room goes on without waiting for its
// deadline.
TEST_F(RoomContinueJourney, AfterAComebackTheFallsOfTheRoomHoldNobodyUp) {
  startWithGuests();
  ASSERT_TRUE(playATurn());
  cutAtTheAttacksEnd();
  player.waitFor([] { return isLinkLost(); }, "the link to go");
  player.tap("OK");
  RoomGuest::stepUntil([] {
    const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
    return rooms && rooms->IsConnected() && !rooms->IsComeback();
  });
  ASSERT_TRUE(BattlesvMgr::getInstance() && !BattlesvMgr::getInstance()->IsComeback());
  bool has_fallen = false;
  const double longest = longestStepOnToTheEnd(has_fallen);
  EXPECT_TRUE(has_fallen) << "the weak decks fall";
  EXPECT_LT(longest, 60) << "a step waited for its deadline";
}

// A team-mate that went out of the battle while the player was away is out when the player is back:
// the battle waits for no continue decision of its, and the room's next fall holds nobody up.
TEST_F(RoomContinueJourney, AMateThatWentOutWhileThePlayerWasAwayDecidesNothingAfterTheComeback) {
  using Member = room::Member;
  startWithGuests();
  ASSERT_TRUE(playATurn());
  // The room does not hear the player's first word that it is ready to come back, and plays on
  // with the guests, whose weak decks fall.
  server.injectRoom("ReadyToComeback", RoomFault::silence());
  cutAtTheAttacksEnd();
  player.waitFor([] { return isLinkLost(); }, "the link to go");
  player.tap("OK");
  // The members that the room has put out of the battle, as the guests heard it.
  const auto wentOut = [&] {
    std::vector<Member> out;
    for (const room::Frame& frame : guests[0]->heard) {
      if (frame.method_name != room::ApiGameOver::kName) continue;
      for (const Member member : {Member::USER1, Member::USER2, Member::USER3, Member::USER4}) {
        if (frame.csvdata.starts_with("82," + std::to_string(toInt(member)) + "\n")) {
          out.push_back(member);
        }
      }
    }
    return out;
  };
  const auto isReady = [] {
    const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
    return rooms && rooms->mp_comeback_state == BattlesvMgr::COMEBACK_STATE::READY;
  };
  ASSERT_TRUE(RoomGuest::stepUntil(isReady));
  ASSERT_TRUE(RoomGuest::stepUntil([&] { return !wentOut().empty(); }, 300))
      << "a team-mate went out while the player was away";
  const std::vector<Member> out = wentOut();
  // Said again, it is heard: the player is back in the battle as it stands (the others hear that
  // its seat is the player's again).
  guests[0]->clearHeard();
  BattlesvMgr::getInstance()->mp_battlesv_client->SendReadyToComeback();
  ASSERT_TRUE(guests[0]->hears(room::RoomMemberInfo::kName));
  ASSERT_TRUE(RoomGuest::stepUntil([] {
    const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
    return rooms && rooms->IsConnected() && !rooms->IsComeback();
  }));
  // The battle as it stands is in place once the battle moves on from the comeback.
  RoomGuest::stepUntil([] { return step() != Step::COMEBACK_EXEC || isOver(); });
  ASSERT_FALSE(isOver());
  const Ref<battle::BattleParamMgr> params = battle::BattleParamMgr::getInstance();
  for (const Member member : out) {
    EXPECT_TRUE(params->getMemberData(member)->is_gameover) << toInt(member) << " is out";
    EXPECT_FALSE(params->getMemberData(member)->isContinueWait()) << toInt(member);
  }
  // The others fall in their turn, unless the room has played on to its end meanwhile.
  bool has_fallen = false;
  EXPECT_LT(longestStepOnToTheEnd(has_fallen), 60) << "a step waited for its deadline";
}

// The room starts its next battle only once every player has said that it is done with the last
// attack: a player that has set the next battle up by then says so as soon as the room starts it,
// and the room goes on without waiting for its deadline.
TEST_F(RoomContinueJourney, APlayerThatSetTheNextBattleUpFirstIsReadyWhenTheRoomStartsIt) {
  RoomGuest& slow = startWithASlowMate();
  ASSERT_TRUE(playATurn());
  const auto isSetUp = [] {
    const Ref<battle::BattleMgr> battles = battle::BattleMgr::getInstance();
    return battles && battles->_battle_idx() == 1 && battles->_is_battle();
  };
  ASSERT_TRUE(RoomGuest::stepUntil([&] { return isSetUp() || isOver(); }, 60))
      << "the player set the next battle up while the room waited";
  ASSERT_NO_FATAL_FAILURE(theSlowMateFinishesAndTheNextBattleIsFought(slow));
}

// A player that set the next battle up while the room waited, and whose link then went, comes back
// to the battle as the room has it: what it had set up before is no word that it is ready, and the
// room still goes on to the next battle with it without waiting for its deadline.
TEST_F(RoomContinueJourney, APlayerThatSetTheNextBattleUpAndThenLostItsLinkGoesOnWithTheRoom) {
  RoomGuest& slow = startWithASlowMate();
  ASSERT_TRUE(playATurn());
  ASSERT_TRUE(RoomGuest::stepUntil(
      [] {
        const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
        return (rooms && rooms->mp_gamenextstart_cl) || isOver();
      },
      60))
      << "the player set the next battle up while the room waited";
  ASSERT_FALSE(isOver());
  BattlesvMgr::getInstance()->mp_battlesv_client->ForceClose();
  player.waitFor([] { return isLinkLost(); }, "the link to go");
  player.tap("OK");
  ASSERT_TRUE(RoomGuest::stepUntil([] {
    const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
    return rooms && rooms->IsConnected() && !rooms->IsComeback();
  }));
  ASSERT_NO_FATAL_FAILURE(theSlowMateFinishesAndTheNextBattleIsFought(slow));
  EXPECT_EQ(battle::BattleMgr::getInstance()->_battle_idx(), 1);
}

// A player whose link went at the attack that won the first battle is back while the room still
// waits for a slow team-mate: it hears that the battle has ended, and goes on with the room to the
// next one, which starts while it is still setting the battle up as it stood, without the room
// waiting for its deadline.
TEST_F(RoomContinueJourney, APlayerBackAtTheAttackThatWonTheBattleGoesOnToTheNextWithTheRoom) {
  RoomGuest& slow = startWithASlowMate();
  ASSERT_TRUE(playATurn());
  cutAtTheAttacksEnd();
  player.waitFor([] { return isLinkLost(); }, "the link to go");
  player.tap("OK");
  // The slow one answers as soon as the player says that it is ready to hear the battle as it
  // stands: the room starts the next battle while the player still sets the won one up again.
  ASSERT_TRUE(RoomGuest::stepUntil([] {
    const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
    return rooms && rooms->mp_comeback_state == BattlesvMgr::COMEBACK_STATE::READY;
  }));
  ASSERT_NO_FATAL_FAILURE(theSlowMateFinishesAndTheNextBattleIsFought(slow));
  EXPECT_EQ(battle::BattleMgr::getInstance()->_battle_idx(), 1);
}

// In a room's battle the burst gauges fill as in a battle alone: the player's buddy skill fires,
// the room hears it and the turn goes on by touch; a team-mate's fires on the player's screen as
// the team-mate's.
TEST_F(RoomBattleJourney, TheGaugesFillAndBuddySkillsFireOnEitherSide) {
  startWithGuests();
  using Member = BATTLE5_MEMBER_TYPE;
  const auto commander = [](Member member) {
    return battle::BattleParamMgr::getInstance()->getMemberData(member)->dravel;
  };
  const Member self = battle::BattleDefs::getPlayerMemberType();
  const auto cutin = [] {
    return Global::getUIRoot()->getComponentInChildren<ui::battle::BurstCutin>(Search::All);
  };
  const auto bursts = [&] { return commander(self)->isUseBurstSkill(); };
  for (int32_t turns = 0; turns < 10 && !bursts(); ++turns) {
    ASSERT_TRUE(playATurn()) << "turn " << turns;
    waitForTurn();
  }
  ASSERT_TRUE(bursts()) << "the gauge stands at " << commander(self)->burst_gauge;
  waitForTurn();
  ASSERT_TRUE(isInput());
  player.wait(0.6);
  player.screenshot("room_battle_burst_gauge");

  // The player's buddy skill.
  aimFirstBurstSkill();
  const int64_t gauge = commander(self)->burst_gauge;
  for (const auto& guest : guests) guest->clearHeard();
  player.tap("OK");
  ASSERT_TRUE(guests[0]->waitFor(room::ApiBurstSkillExecR::kName));
  player.waitFor([&] { return commander(self)->burst_gauge < gauge; }, "the gauge spent");
  player.waitFor([&] { return bool(cutin()); }, "the burst cut-in");
  player.wait(0.6);
  player.screenshot("room_battle_burst_fired");
  // Once the answer is staged, the hand takes touches again: the turn is played by hand.
  player.waitFor([&] { return !cutin(); }, "the cut-in to end");
  player.wait(1.5);
  ASSERT_TRUE(isInput());
  EXPECT_FALSE(isWalled()) << "the burst's wall has come down";
  tapAffordableCards([&](const Ref<ui::battle::Hand>&) {
    if (const auto foe = livingFoe()) player.tap(foe->_target_fx());
  });
  player.tap(ui::battle::EndBtn::getInstance());
  RoomGuest::stepUntil([] { return !isInput() || isOver(); });

  // A team-mate's: its gauge has filled alike, and its skill shows on the player's screen.
  const Member mate = guests[0]->member();
  for (int32_t turns = 0; turns < 10 && !commander(mate)->isBurst(); ++turns) {
    ASSERT_TRUE(playATurn()) << "turn " << turns;
  }
  ASSERT_TRUE(commander(mate)->isBurst()) << "its gauge stands at " << commander(mate)->burst_gauge;
  waitForTurn();
  ASSERT_TRUE(isInput());
  const int64_t mates_gauge = commander(mate)->burst_gauge;
  const int64_t own_gauge = commander(self)->burst_gauge;
  guests[0]->send(room::BurstSkillExec{.target = toInt(Member::ENEMY1),
                                       .slot = toInt(BATTLE5_BURST_SKILL_SLOT::SKILL1)});
  RoomGuest::stepUntil([&] { return bool(cutin()); });
  ASSERT_TRUE(cutin()) << "the team-mate's buddies cut in";
  player.wait(0.5);
  player.screenshot("room_battle_mates_burst");
  RoomGuest::stepUntil([&] { return commander(mate)->burst_gauge < mates_gauge; });
  EXPECT_LT(commander(mate)->burst_gauge, mates_gauge);
  EXPECT_EQ(commander(self)->burst_gauge, own_gauge) << "the player's own gauge is untouched";
  // The room goes on.
  ASSERT_TRUE(playATurn());
  EXPECT_FALSE(player.canSee("Connection Lost"));
}

}  // namespace

// The frame that flares on each card played goes with the flare: none is left over the empty
// slots while the attack is shown, nor over the next turn's hand.
TEST_F(RoomBattleJourney, PlayedCardsLeaveNoFramesBehind) {
  startWithGuests();
  const auto leftFrames = [] {
    int32_t frames = 0;
    for (const Ref<SceneObject>& fx : Global::getAnchor(Global::ANCHOR::LT)->children()) {
      frames += fx->name().starts_with(ui::battle::Hand::CARDPLAY_FX_NAME);
    }
    return frames;
  };
  for (int32_t turns = 0; turns < 3; ++turns) {
    ASSERT_TRUE(playATurn());
    if (turns == 0) {
      player.wait(0.2);
      player.screenshot("room_battle_cards_played");
    }
    waitForTurn();
    ASSERT_TRUE(isInput());
    EXPECT_EQ(leftFrames(), 0) << "turn " << turns;
  }
}

// A team-mate who dropped out mid-turn comes back; the room goes on to its next battle, whose
// every input shows the player's hand.
TEST_F(RoomBattleJourney, AfterAMatesComebackTheNextBattleShowsTheHand) {
  startWithGuests();
  ASSERT_TRUE(playATurn());
  waitForTurn();
  ASSERT_TRUE(isInput());
  guests[0]->leave();
  ASSERT_TRUE(playATurn());
  ASSERT_EQ(guests[0]->comeback(), 0);
  for (int32_t turns = 0; turns < 16 && battleIndex() == 0 && playATurn(); ++turns) {
  }
  for (int32_t turns = 0; turns < 3; ++turns) {
    waitForTurn();
    ASSERT_EQ(battleIndex(), 1) << "the room went on to its next battle";
    ASSERT_TRUE(isInput());
    player.wait(0.5);
    EXPECT_GE(shownCards(), 1) << "turn " << turns;
    EXPECT_EQ(ui::battle::HandSlotSet::getInstance()->mode(), ui::battle::HandSlotSet::MODE::IN)
        << "turn " << turns;
    if (turns == 0) player.screenshot("room_battle_next_after_comeback");
    ASSERT_TRUE(playATurn());
  }
}

// An input left to its time-out is played for the player; the next input shows the hand again.
TEST_F(RoomBattleJourney, AfterATimedOutInputTheHandShowsAgain) {
  startWithGuests();
  for (int32_t turns = 0; turns < 3; ++turns) {
    waitForTurn();
    ASSERT_TRUE(isInput());
    player.wait(0.5);
    EXPECT_GE(shownCards(), 1) << "turn " << turns;
    EXPECT_EQ(ui::battle::HandSlotSet::getInstance()->mode(), ui::battle::HandSlotSet::MODE::IN)
        << "turn " << turns;
    if (turns == 1) player.screenshot("room_battle_after_time_out");
    RoomGuest::stepUntil([] { return !isInput() || isOver(); }, 60);
  }
}

// Team-mates fall and buy their continues, and the player's own commander may fall too: every input
// that the player still has shows the hand.
TEST_F(RoomContinueJourney, AfterTheContinuesTheHandShows) {
  startWithGuests();
  for (const auto& guest : guests) guest->play({.continues = true});
  int32_t checked = 0;
  for (int32_t turns = 0; turns < 30; ++turns) {
    RoomGuest::stepUntil([&] { return isInput() || isOver() || isOffered(); }, 700);
    if (isOver()) break;
    if (isOffered()) {
      RoomGuest::stepUntil([] { return !isOffered(); }, 60);
      continue;
    }
    player.wait(0.5);
    const auto self = battle::BattleParamMgr::getInstance()->getPlayerMemberData();
    if (isInput() && self && !self->isDead()) {
      ++checked;
      EXPECT_GE(shownCards(), 1) << "turn " << turns;
      EXPECT_EQ(ui::battle::HandSlotSet::getInstance()->mode(), ui::battle::HandSlotSet::MODE::IN)
          << "turn " << turns;
    }
    if (isInput()) player.tap(ui::battle::EndBtn::getInstance());
    RoomGuest::stepUntil([] { return !isInput() || isOver(); });
  }
  EXPECT_GT(checked, 3);
  EXPECT_GT(guests[0]->count(room::ApiContinuePhaseStart::kName), 0) << "somebody fell";
}
