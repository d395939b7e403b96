#include "app/session/game_mgr.h"
#include "battle/hud/clocks/input_time_counter.h"
#include "battle/hud/commanders/dravel_panel_base.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/enemies/enemy.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/hud/hand/hand.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/panels/end_btn.h"
#include "battle/hud/panels/retire_btn.h"
#include "battle/hud/skillinfo/skill_info_panel_mgr.h"
#include "battle/hud/spheres/grail_sphr_btn.h"
#include "battle/hud/spheres/sphr_select_window.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "battle/state/territory_data.h"
#include "battle/windows/cmn_window_continue.h"
#include "cards/box/card_mgr.h"
#include "raid/manager/team_bt_mgr.h"
#include "root/devtest/debug_login.h"
#include "sandbox/server/handlers/collection.h"
#include "shared/settings/settings_mgr.h"
#include "support/app_test.h"

namespace {

using Step = battle::BattleDirectionBase::STEP;

// A battle of the developers' set-up scene, played as a player would.
class DevBattleJourney : public AppTest {
 protected:
  void SetUp() override {
    createUser();
    server.edit([this](sandbox::Call& call) { prepare(call); });
    SettingsMgr::Instance()->addOverrides(server.settingsOverrides());
    DebugLogin::boot("BootBeginScene");
    player.tap("test_battle");
    player.waitFor([] { return bool(cardMgr().select_deck()); }, "the player's deck");
  }
  // What the account holds before the game starts.
  virtual void prepare(sandbox::Call&) {}

  static Step step() {
    const auto direction = battle::BattleDirectionMgr::getInstance();
    return direction && direction->_direction() ? direction->_direction()->step() : Step::NONE;
  }
  static bool isInput() { return step() == Step::USER_PHASE_INPUT; }
  static bool isOver() { return !sceneMgr().isNowSceneID(SCENE_BATTLE); }
  void start() {
    player.tap("Start the battle");
    waitForScene(SCENE_BATTLE);
    player.waitFor([] { return isInput() || isOver(); }, "the player's input");
  }

  static bool isOffered() {
    const auto offer = ui::cmn::CmnWindowContinue::getInstance();
    return offer && offer->isOpen();
  }
  static int64_t commanderHp() {
    return battle::BattleParamMgr::getInstance()->getPlayerMemberData()->battle_param.hp;
  }
  // The commander stands alone against the foes and plays no card, until the continue is offered.
  void fallAlone() {
    player.tap("Team-mates: on");
    player.sees("Team-mates: off");
    start();
    ASSERT_TRUE(isInput());
    // Nobody fights beside the commander, so no team-mate's panel stands empty on the left.
    const auto& panels = ui::battle::DravelPanelSet::getInstance()->dravelpanels();
    ASSERT_EQ(panels.size(), 4U);
    EXPECT_TRUE(panels[0]->object()->activeInHierarchy());
    for (size_t i = 1; i < panels.size(); ++i) {
      EXPECT_FALSE(panels[i]->object()->activeInHierarchy()) << "team-mate panel " << i;
    }
    for (int turn = 0; turn < 60 && !isOffered() && !isOver(); ++turn) {
      player.waitFor([] { return isInput() || isOffered() || isOver(); }, "the next input");
      if (isInput() && !isOffered()) player.tap(ui::battle::EndBtn::getInstance());
      player.wait(0.3);
    }
    ASSERT_TRUE(isOffered());
    EXPECT_EQ(commanderHp(), 0);
  }
};

TEST_F(DevBattleJourney, GivingUpLeavesTheBattleForWhereItBegan) {
  start();
  ASSERT_TRUE(ui::battle::RetireBtn::getInstance());
  player.wait(0.5);
  player.screenshot("dev_battle_input");
  player.tap(ui::battle::RetireBtn::getInstance()->object());
  player.sees("Boss Hint");
  player.screenshot("dev_battle_pause");
  player.tap("Give Up");
  player.sees("Give Up the Battle?");
  player.screenshot("dev_battle_retire");
  // The battle is reported as lost to the raid that it began, and the player is back where it
  // was started.
  player.tap("Give Up");
  waitForScene(SCENE_HOME);
  EXPECT_THAT(server.lastJson("TeamBattleSoloEnd"), testing::HasSubstr(R"("is_clear":0)"));
  EXPECT_THAT(server.lastJson("TeamBattleSoloEnd"), testing::HasSubstr(R"("bossid":11)"));
  EXPECT_EQ(Time::scale(), 1);
}

// A raid's mode fights a raid of the server's, as the boss list starts it: the boss chosen here,
// its waves and its price in battle points; and the raid's end is that boss's.
TEST_F(DevBattleJourney, ARaidModeFightsTheRaidThatItStartedOnTheServer) {
  player.sees("Raid: Mirefen Gate (Normal)");
  player.tap("Raid: Mirefen Gate (Normal)");
  player.sees("Raid: Mirefen Gate (Hard)");
  const auto bp = [this] {
    int32_t points = 0;
    server.edit([&](sandbox::Call& call) { points = call.user()->bp; });
    return points;
  };
  const int32_t before = bp();
  start();
  ASSERT_TRUE(isInput());
  EXPECT_THAT(server.lastJson("TeamBattleSoloStart"), testing::HasSubstr(R"("bossid":12)"));
  EXPECT_EQ(bp(), before - 20);
  EXPECT_EQ(TeamBtMgr::Instance()->mp_solo_start_data->battles.size(), 3U);
  player.tap(ui::battle::RetireBtn::getInstance()->object());
  player.tap("Give Up");
  player.tap("Give Up");
  waitForScene(SCENE_HOME);
  EXPECT_THAT(server.lastJson("TeamBattleSoloEnd"), testing::HasSubstr(R"("bossid":12)"));
}

// The tutorial battle of the story table: the navigator's lines come at the battle's start and at
// the turns that they belong to, the battle waits for them, and it goes on after.
TEST_F(DevBattleJourney, ATutorialsLinesComeAtTheirTurnsAndTheBattleGoesOnAfter) {
  player.tap("Mode: EXPLORE");
  player.tap("Tutorial: off");
  player.sees("Tutorial: on");
  player.tap("Start the battle");
  waitForScene(SCENE_BATTLE);
  player.sees("Your first battle! Foes are drawing near.");
  player.wait(0.5);
  player.screenshot("dev_battle_tutorial_greeting");
  EXPECT_FALSE(isInput());
  // Its lessons are played by hand: the auto button stays out.
  EXPECT_FALSE(ui::battle::AutoBtn::getInstance()->is_in());
  EXPECT_FALSE(player.canTap(ui::battle::EndBtn::getInstance()));
  player.tap("Your first battle! Foes are drawing near.");
  player.sees("Each turn your commander plays cards from the hand. Let me show you how.");
  player.tap("Each turn your commander plays cards from the hand. Let me show you how.");
  // The first turn's lesson opens the hand and waits for a card to be chosen.
  player.sees("Your hand waits below me. Once I step aside tap a card to raise it.");
  EXPECT_FALSE(isInput());
  player.tap("Your hand waits below me. Once I step aside tap a card to raise it.");
  player.waitFor([] { return isInput(); }, "the hand");
  EXPECT_FALSE(
      player.canSee("Now tap a marked foe to aim the card at it. Pick more if the cost allows and "
                    "then tap END to attack."));
  const auto& slots = ui::battle::HandSlotSet::getInstance()->handslots();
  for (const auto& slot : slots) {
    const auto hand = slot->hand();
    if (hand && hand->icon() && player.canTap(hand->icon())) {
      player.tap(hand->icon());
      break;
    }
  }
  player.sees(
      "Now tap a marked foe to aim the card at it. Pick more if the cost allows and then tap END "
      "to attack.");
  player.screenshot("dev_battle_tutorial_lesson");
  player.tap(
      "Now tap a marked foe to aim the card at it. Pick more if the cost allows and then tap END "
      "to attack.");
  player.wait(0.5);
  ASSERT_TRUE(isInput());
  player.tap(ui::battle::EndBtn::getInstance());
  // The second turn's word, and then the player's input again.
  player.sees("That is all there is to it. Finish them off!");
  player.tap("That is all there is to it. Finish them off!");
  player.waitFor([] { return isInput() || isOver(); }, "the second turn's input");
  EXPECT_TRUE(isInput());
  EXPECT_FALSE(ui::battle::AutoBtn::getInstance()->is_in());
  EXPECT_EQ(battle::BattleParamMgr::getInstance()->turn, 2);
}

// The pause leaves the battle as it stood: back in it, the same input goes on.
TEST_F(DevBattleJourney, APauseGoesBackToTheSameInput) {
  start();
  player.wait(0.5);
  player.tap(ui::battle::RetireBtn::getInstance()->object());
  player.sees("Paused");
  player.tap("Back to Battle");
  player.wait(0.5);
  EXPECT_FALSE(player.canSee("Paused"));
  EXPECT_TRUE(isInput());
  EXPECT_EQ(Time::scale(), 1);
  player.screenshot("dev_battle_back_from_pause");
}

// A raid's input waits for the player as long as it takes: no input timer runs, and no turns left
// are counted beside the way out.
TEST_F(DevBattleJourney, AnUntouchedInputWaitsForThePlayer) {
  EXPECT_FALSE(player.canSee("Clock: off"));
  start();
  ASSERT_TRUE(isInput());
  const auto timer = ui::battle::InputTimeCounter::instance();
  EXPECT_FALSE(timer && timer->object()->activeInHierarchy() && timer->isRun());
  EXPECT_FALSE(player.canSee("MORE TURNS"));
  const int32_t first_turn = battle::BattleParamMgr::getInstance()->turn;
  player.wait(40);
  EXPECT_TRUE(isInput());
  EXPECT_EQ(battle::BattleParamMgr::getInstance()->turn, first_turn);
}

// The enemy's hint belongs to the player's input: its button leaves when the attack begins.
TEST_F(DevBattleJourney, TheHintButtonLeavesWhenThePlayerAttacks) {
  start();
  ASSERT_TRUE(isInput());
  player.waitFor([&] { return player.canTap("HintBtn"); }, "the hint button");
  player.tap(ui::battle::EndBtn::getInstance());
  player.waitFor([] { return !isInput(); }, "the attack");
  player.wait(0.5);
  EXPECT_FALSE(player.canTap("HintBtn"));
}

// Alone against the foes, the commander falls: the continue is taken, the commander comes back
// with full HP and, played by the computer, wins.
TEST_F(DevBattleJourney, AFallenCommanderTakesTheContinueAndWins) {
  fallAlone();
  player.sees("A commander of your party has fallen. The battle is not over yet. Fight on?");
  // Up to the player's own level, never level 0.
  ASSERT_GT(gameMgr().user_info()->lv, 0);
  player.sees(fmt::format("Continues are free up to level {}.", gameMgr().user_info()->lv));
  player.wait(0.5);
  player.screenshot("dev_battle_continue");
  player.tap("OK");
  player.waitFor([] { return !isOffered() && commanderHp() > 0; },
                 "the commander back on its feet");
  player.waitFor([] { return isInput() || isOver(); }, "the player's input");
  player.wait(0.5);
  player.screenshot("dev_battle_continued");
  // The computer plays the commander's cards from here on, through both of the raid's battles.
  player.tap(ui::battle::AutoBtn::getInstance());
  player.tap("All by computer");
  int continues = 1;
  for (int second = 0; second < 900 && !isOver(); ++second) {
    player.wait(1);
    // Alone against both battles the commander may fall again: the offer is taken each time.
    if (isOffered() && player.canTap("OK")) {
      player.tap("OK");
      ++continues;
    }
  }
  ASSERT_TRUE(isOver()) << "after " << continues << " continues, at battle "
                        << battle::BattleMgr::getInstance()->_battle_idx();
  EXPECT_THAT(server.lastJson("TeamBattleSoloEnd"), testing::HasSubstr(R"("is_clear":1)"));
  EXPECT_EQ(std::ranges::count(server.requests, "TeamBattleSoloEnd"), 1);
  // The raid counts it as cleared: its result is shown.
  waitForScene(SCENE_RESULT);
}

// A story battle that no story started, won by the computer, leaves for home.
TEST_F(DevBattleJourney, AStoryBattleWithoutAStoryGoesHomeAtItsEnd) {
  player.tap("Mode: EXPLORE");
  player.sees("Mode: STORY");
  start();
  ASSERT_TRUE(isInput());
  player.tap(ui::battle::AutoBtn::getInstance());
  player.tap("All by computer");
  for (int second = 0; second < 240 && !isOver(); ++second) player.wait(1);
  ASSERT_TRUE(isOver());
  waitForScene(SCENE_HOME);
}

// Refused, the continue of a commander who fights alone ends the battle as lost at once, and the
// player goes home.
TEST_F(DevBattleJourney, ARefusedContinueLosesTheBattleAndGoesHome) {
  fallAlone();
  player.tap("Give Up");
  player.wait(0.3);
  player.doesNotSee("Giving up ends the battle and loses the drops listed. Give up?");
  player.screenshot("dev_battle_continue_refused");
  waitForScene(SCENE_HOME);
  player.wait(1);
  player.screenshot("dev_battle_lost_home");
  EXPECT_THAT(server.lastJson("TeamBattleSoloEnd"), testing::HasSubstr(R"("is_clear":0)"));
}

// A chalice in the first sphere slot of every commander's deck: it waits a turn, then during an
// attack its reserve window opens from the switch, a tap reserves it, and at the phase's end it
// strikes a foe.
class GrailSphereJourney : public DevBattleJourney {
 protected:
  static constexpr int32_t kPilgrimsCup = 40011001;

  virtual int32_t chalice() const { return kPilgrimsCup; }
  void prepare(sandbox::Call& call) override {
    const int64_t cup = sandbox::addSphere(call, chalice())->uniqid;
    for (const auto& deck : call.state<sandbox::Collection>().decks) {
      if (deck->dravel_type != DRAVEL_TYPE::ALCHEMIST) deck->sphr_uniqid.at(0) = cup;
    }
  }
  static int64_t foeHp() {
    const auto foe =
        battle::BattleParamMgr::getInstance()->getMemberData(BATTLE5_MEMBER_TYPE::ENEMY1);
    return foe ? foe->battle_param.hp : 0;
  }
  // Alone, the commander leaves the foe standing through the turns that the chalice needs: it
  // waits through the first, and the cards' blows of the second give its attack the time to
  // reserve.
  void toTheSecondAttack() {
    player.tap("Team-mates: on");
    start();
    using ui::battle::SphrSelectWindow;
    ASSERT_TRUE(SphrSelectWindow::getInstance());
    EXPECT_TRUE(SphrSelectWindow::getInstance()->isSetSphr);
    player.tap(ui::battle::EndBtn::getInstance());
    player.waitFor([] { return step() == Step::USER_PHASE_ATTACK || isOver(); }, "the attack");
    EXPECT_FALSE(SphrSelectWindow::getInstance()->isUseSphere());
    player.waitFor([] { return isInput() || isOver(); }, "the next input");
    ASSERT_FALSE(isOver());
    for (int32_t i = 0; i < 2; ++i) {
      const auto hand = ui::battle::HandSlotSet::getInstance()->handslots().at(i)->hand();
      player.tap(hand->icon());
      const auto foe =
          ui::battle::EnemySet::getInstance()->getEnemyForMemberType(BATTLE5_MEMBER_TYPE::ENEMY1);
      if (foe && foe->_target_fx() && foe->_target_fx()->activeInHierarchy()) {
        player.tap(foe->_target_fx());
      }
      player.wait(0.3);
    }
    player.tap(ui::battle::EndBtn::getInstance());
  }
};

TEST_F(GrailSphereJourney, AReservedChaliceStrikesAtThePhasesEnd) {
  ASSERT_NO_FATAL_FAILURE(toTheSecondAttack());
  using ui::battle::SphrSelectWindow;
  const auto window = SphrSelectWindow::getInstance();
  const auto toggle = window->switchButton();
  player.waitFor([&] { return (toggle->is_open && !toggle->is_playing()) || isOver(); },
                 "the grail sphere switch");
  player.tap(toggle->object());
  player.waitFor([&] { return window->isOpen(); }, "the reserve window");
  player.sees("Grail Spheres");
  player.wait(0.6);
  player.screenshot("grail_sphere_window");
  ASSERT_FALSE(window->groups().empty());
  // A row for each commander there is, and none for an empty seat.
  for (const auto& group : window->groups()) {
    EXPECT_EQ(group->object()->activeSelf(),
              static_cast<bool>(ui::battle::commanderMemberOf(group->dravelType)));
  }
  ASSERT_FALSE(window->groups().front()->buttons().empty());
  const auto mine = window->groups().front()->buttons().front();
  ASSERT_TRUE(mine->isUsed());
  // Held, the chalice tells what it does; let go where it was held, the press is a tap that
  // reserves it.
  player.press(mine->object());
  player.wait(0.6);
  const auto info = ui::battle::SkillInfoPanelMgr::getInstance()->grailsphr_panel();
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->is_show());
  EXPECT_FALSE(info->skill_name().empty());
  EXPECT_FALSE(info->explanation().empty());
  // How the cup is played, from its row.
  EXPECT_EQ(info->condition(),
            "Make it ready during an attack and it pours at the end of that phase.");
  player.screenshot("grail_sphere_info_panel");
  EXPECT_FALSE(mine->isReady());
  player.release();
  player.wait(0.1);
  EXPECT_FALSE(info->is_show());
  EXPECT_TRUE(mine->isReady());
  EXPECT_TRUE(window->reserved().front()->is_open);
  player.wait(0.5);
  player.screenshot("grail_sphere_reserved");
  // Held, the commander's face shows its values and its chalice.
  const auto self = ui::battle::DravelPanelSet::getInstance()->getSelfDravelPanel();
  player.press(self->object()->findDescendant("FaceTouch"));
  player.wait(0.6);
  player.sees("Max HP");
  player.screenshot("grail_sphere_param_panel");
  player.release();
  player.wait(0.3);
  const int64_t before = foeHp();
  // The chalice may fell the foe: the battle's end is then answered.
  server.inject("TeamBattleSoloEnd", Fault::body(R"({"user":{},"is_clear":1})"));
  // Closed, the window lets the phase end, and the reservation goes to the rules.
  player.tap(window->switchButton()->object());
  player.waitFor([] { return step() == Step::CHALICE_SPHR_EXEC_USER_PHASE || isOver(); },
                 "the chalice spheres' step");
  player.wait(0.4);
  player.screenshot("grail_sphere_strikes");
  EXPECT_LT(foeHp(), before);
  player.waitFor([&] { return !window->reserved().front()->is_open; }, "the reservation played");
}

// The strip of grail cups comes in where the hand was put away for the attack: a tap on the
// commander's lit cup marks the chalice ready, and it strikes at the phase's end.
TEST_F(GrailSphereJourney, ATapOnTheLitCupReservesTheChalice) {
  ASSERT_NO_FATAL_FAILURE(toTheSecondAttack());
  const auto strip = ui::battle::GrailSphrBtnSet::getInstance();
  ASSERT_TRUE(strip);
  EXPECT_TRUE(strip->isSetGrail());
  const auto cup = strip->getBtn(BATTLE5_MEMBER_TYPE::USER1);
  ASSERT_TRUE(cup);
  player.waitFor([&] { return (strip->is_in() && cup->isUse()) || isOver(); }, "the lit cup");
  ASSERT_FALSE(isOver());
  player.wait(0.4);
  EXPECT_THAT(cup->spriteName(), testing::EndsWith("_01"));
  player.screenshot("grail_strip_in");
  player.tap(cup->object());
  EXPECT_TRUE(cup->isReady());
  EXPECT_TRUE(cup->object()->findDescendant("m_ready_img")->getComponent<Sprite>()->enabled());
  player.wait(0.4);
  player.screenshot("grail_strip_ready");
  const int64_t before = foeHp();
  server.inject("TeamBattleSoloEnd", Fault::body(R"({"user":{},"is_clear":1})"));
  player.waitFor([] { return step() == Step::CHALICE_SPHR_EXEC_USER_PHASE || isOver(); },
                 "the chalice spheres' step");
  EXPECT_FALSE(cup->isReady());
  player.wait(0.4);
  EXPECT_LT(foeHp(), before);
  // Gone with the phase, the strip leaves the next hand free to play.
  player.waitFor([] { return isInput() || isOver(); }, "the next input");
  if (isOver()) return;
  player.wait(0.6);
  player.screenshot("grail_strip_out");
  EXPECT_FALSE(player.canTap(cup->object()));
  for (const auto& slot : ui::battle::HandSlotSet::getInstance()->handslots()) {
    const auto hand = slot->hand();
    if (!hand || !hand->icon()->object()->activeInHierarchy()) continue;
    EXPECT_TRUE(player.canTap(hand->icon()));
  }
}

// The switch comes in for the foes' attack only once their turn has been announced.
TEST_F(GrailSphereJourney, TheSwitchComesInForTheFoesAttackAfterTheirTurnIsAnnounced) {
  player.tap("Team-mates: on");
  start();
  const auto window = ui::battle::SphrSelectWindow::getInstance();
  ASSERT_TRUE(window);
  player.tap(ui::battle::EndBtn::getInstance());
  player.waitFor([] { return step() == Step::ENEMY_PHASE_START || isOver(); }, "the foes' turn");
  ASSERT_FALSE(isOver());
  EXPECT_FALSE(window->switchButton()->is_open);
  player.waitFor([] { return step() == Step::ENEMY_PHASE_ATTACK || isOver(); }, "the foes' attack");
  ASSERT_FALSE(isOver());
  EXPECT_TRUE(window->switchButton()->is_open);
}

// A chalice whose skill waits: poured, it stands on the field beside its commander as a held
// sphere, and strikes a turn later, at the end of the next attack.
class HeldChaliceJourney : public GrailSphereJourney {
 protected:
  int32_t chalice() const override { return 40013001; }  // the Sunforged Chalice
  static bool isHeld() {
    const auto self = battle::BattleParamMgr::getInstance()->getPlayerMemberData();
    return self->dravel->territory_data->isExistHold(BATTLE5_CARD_TYPE::NONE,
                                                     BATTLE5_SPHR_SLOT::SLOT1, 0);
  }
};

TEST_F(HeldChaliceJourney, APouredChaliceStandsOnTheFieldAndStrikesATurnLater) {
  player.tap("Team-mates: on");
  start();
  const auto window = ui::battle::SphrSelectWindow::getInstance();
  ASSERT_TRUE(window);
  const auto toggle = window->switchButton();
  // The foes' attack, which the commander's passing leaves the longer of the two, gives the time to
  // reserve it.
  const auto lit = [&] {
    return toggle->is_open && !toggle->is_playing() && window->isUseSphere() &&
           step() == Step::ENEMY_PHASE_ATTACK && player.canTap(toggle->object());
  };
  for (int32_t i = 0; i < 12 && !lit() && !isOver(); ++i) {
    if (isInput()) {
      player.tap(ui::battle::EndBtn::getInstance());
      player.waitFor([] { return !isInput() || isOver(); }, "the attack");
    }
    player.waitFor([&] { return lit() || isInput() || isOver(); },
                   "a usable cup or the next input");
  }
  ASSERT_TRUE(lit());
  player.tap(toggle->object());
  player.waitFor([&] { return window->isOpen(); }, "the reserve window");
  const auto cup = window->groups().front()->buttons().front();
  ASSERT_TRUE(cup->isUsed());
  player.tap(cup->object());
  EXPECT_TRUE(cup->isReady());
  const int64_t before = foeHp();
  server.inject("TeamBattleSoloEnd", Fault::body(R"({"user":{},"is_clear":1})"));
  // Closed, the window lets the phase end.
  player.tap(toggle->object());
  player.waitFor([] { return isHeld() || isOver(); }, "the chalice on the field");
  ASSERT_FALSE(isOver());
  player.waitFor([] { return isInput() || isOver(); }, "the next input");
  ASSERT_TRUE(isInput());
  // It has struck nobody yet, and shows among the commander's held cards.
  EXPECT_EQ(foeHp(), before);
  player.wait(0.5);
  player.screenshot("held_chalice_on_the_field");
  player.tap(ui::battle::EndBtn::getInstance());
  player.waitFor([] { return !isHeld() || isOver(); }, "the chalice's strike");
  EXPECT_LT(foeHp(), before);
  player.wait(0.4);
  player.screenshot("held_chalice_strikes");
}

}  // namespace

// A hindrance card at the head of the deck: played at the foe, it lowers the foe's attack, which
// its condition strip and the debuff column of its name plate show while a finger rests on it.
class HindranceJourney : public DevBattleJourney {
 protected:
  static constexpr int32_t kRusk = 10028001;  // "Lowers the attack of all enemies"

  void prepare(sandbox::Call& call) override {
    const int64_t rusk = sandbox::addCard(call, kRusk)->uniqid;
    for (const auto& deck : call.state<sandbox::Collection>().decks) {
      if (!deck->card_uniqid.empty()) deck->card_uniqid.at(0) = rusk;
    }
  }
};

TEST_F(HindranceJourney, ALoweredAttackShowsOnTheFoesNamePlate) {
  player.tap("Team-mates: on");
  start();
  ASSERT_TRUE(isInput());
  const auto foe =
      ui::battle::EnemySet::getInstance()->getEnemyForMemberType(BATTLE5_MEMBER_TYPE::ENEMY1);
  ASSERT_TRUE(foe);
  // The hand is dealt from a shuffled deck: the turns go on until the card comes and is played.
  const auto lowered = [] {
    const auto data =
        battle::BattleParamMgr::getInstance()->getMemberData(BATTLE5_MEMBER_TYPE::ENEMY1);
    return data && data->enemy && data->enemy->debuff_atkp != 0;
  };
  for (int turn = 0; turn < 8 && !lowered() && !isOver(); ++turn) {
    player.waitFor([] { return isInput() || isOver(); }, "the next input");
    if (isOver()) break;
    for (const auto& slot : ui::battle::HandSlotSet::getInstance()->handslots()) {
      const auto hand = slot ? slot->hand() : nullptr;
      if (!hand || hand->card_type() != BATTLE5_CARD_TYPE::CARD1) continue;
      if (!hand->icon()->object()->activeInHierarchy()) continue;
      // The card strikes every foe: a tap on the mark over all of them plays it.
      player.tap(hand->icon());
      player.tap(ui::battle::EnemySet::getInstance()->alltarget_fx());
    }
    player.tap(ui::battle::EndBtn::getInstance());
    player.waitFor([] { return !isInput() || isOver(); }, "the attack");
    player.waitFor([] { return isInput() || isOver(); }, "the next input");
  }
  ASSERT_TRUE(lowered());
  ASSERT_FALSE(isOver());
  player.wait(0.6);
  EXPECT_TRUE(foe->_hpset()->cond_icon()->isShow());
  const auto plate = [&] { return foe->_hpset()->enemyName; };
  ASSERT_TRUE(plate());
  // The foe is named on its plate alone, which shows while the finger rests on the foe's mark.
  const std::string foe_name = foe->member_data()->name;
  ASSERT_FALSE(foe_name.empty());
  player.doesNotSee(foe_name);
  ASSERT_TRUE(isInput());
  player.press(foe->_target_fx());
  player.waitFor([&] { return plate() && plate()->isNameVisible(); }, "the name plate");
  player.wait(0.5);
  player.sees(foe_name);
  ASSERT_FALSE(plate()->debuffs().empty());
  EXPECT_TRUE(plate()->debuffs().front()->object()->activeInHierarchy());
  player.sees("-10");
  player.screenshot("dev_battle_debuff_column");
  player.release();
}
