/*
 * Drives the battle's pause, retire, hint and challenge windows, its info belts and its speed
 * button over the home screen, and checks what they show and how fast the clock runs. A test
 * builds its window or button by name, taps it through the player and reads the result from the
 * widgets and from Time::scale(). What the widgets show comes from shared managers for the battle,
 * the raid and the app, so a test fills those in before the opening or the tap that reads them.
 * These values live outside the windows, and several tests put the clock, the app's pace or a
 * replaced resource back by hand before they end.
 */
#include "app/core/app.h"
#include "battle/hud/belts/info_belt.h"
#include "battle/hud/panels/info_belt_dravel_change.h"
#include "battle/hud/panels/retire_btn.h"
#include "battle/hud/panels/speed_change_btn.h"
#include "battle/session/battle_mgr.h"
#include "battle/windows/cmn_window_pause.h"
#include "engine/input/box_collider.h"
#include "engine/input/pointer.h"
#include "engine/io/resources.h"
#include "engine/render/screen.h"
#include "raid/challenges/challenge_confirm_window.h"
#include "raid/manager/team_bt_mgr.h"
#include "support/app_test.h"
#include "ui/factory/ui_mgr.h"
#include "ui/ui_host.h"

namespace {

using ui::battle::InfoBelt;
using ui::battle::InfoBeltDravelChange;
using ui::battle::RetireBtn;
using ui::cmn::CmnWindowPause;
using ui::cmn::CmnWindowRetire;

// The battle's pause over a screen of the game, without a battle being fought.
class PauseWindows : public AppTest {
 protected:
  PauseWindows() { launchInto(SCENE_HOME); }
  ~PauseWindows() override {
    // getInstance may give nothing, as in tests that set up no battle, so the release is
    // conditional.
    if (const auto battles = battle::BattleMgr::getInstance()) battles->release();
  }

  // Creation is asynchronous: the callback writes into a local of this call, so the wait has to
  // end before the function returns. The reference handed back can still turn empty later, when
  // the object removes itself on its first frames, as the retire button does in a story battle.
  template <class T>
  Ref<T> make(std::string_view name) {
    Ref<T> made;
    UIMgr::create2DAsync(name, {Global::ANCHOR::C, Global::LAYER::N},
                         [&](Ref<SceneObject> obj) { made = obj->getComponent<T>(); });
    player.waitFor([&] { return bool(made); }, name);
    return made;
  }

  // What a touch in the middle of the screen reaches.
  static Ref<BoxCollider> touched() { return Pointer::raycast(Screen::size() / 2.0f); }
};

TEST_F(PauseWindows, TheClockStaysStoppedThroughTheRetireWindowAndRunsFasterOnceGivenUp) {
  Time::set_scale(1);
  const auto pause = make<CmnWindowPause>("Cmn_WindowPause");
  pause->setMode(CmnWindowPause::MODE::SOLOBATTLE);
  pause->Open();
  player.sees("Paused");
  EXPECT_EQ(Time::scale(), 0);
  player.screenshot("battle_pause");

  // Both windows have a button reading "Give Up": on the pause it opens the retire window, on the
  // retire window it confirms. Seeing the retire window's title between two such taps makes sure
  // that the second one lands on the right window.
  player.tap("Give Up");
  player.sees("Give Up the Battle?");
  player.sees("No drops yet");
  player.screenshot("battle_retire");
  EXPECT_EQ(Time::scale(), 0);
  player.tap("Keep Fighting");
  player.sees("Paused");
  EXPECT_EQ(Time::scale(), 0);
  player.tap("Back to Battle");
  player.waitFor([&] { return !pause->isOpen(); }, "the pause to close");
  EXPECT_EQ(Time::scale(), 1);

  // Giving up starts the clock faster than the battle's pace, from a base pace of one.
  App::Instance()->battle_timescale_game = 1;
  pause->Open();
  player.tap("Give Up");
  player.sees("Give Up the Battle?");
  const auto retire = CmnWindowRetire::Instance();
  ASSERT_TRUE(retire);
  player.tap("Give Up");
  player.waitFor([&] { return !retire->isOpen(); }, "the retire window to close");
  // The clock runs at three while the base pace still reads one, so giving up speeds up the clock
  // without changing the base pace.
  EXPECT_EQ(Time::scale(), 3);
  EXPECT_EQ(App::Instance()->base_timescale_game(), 1);
  // Giving up does not return to the pause, unlike "Keep Fighting" above.
  EXPECT_FALSE(pause->isOpen());
  App::Instance()->battle_timescale_game = 0;
  Time::set_scale(1);
}

// A retire window that cannot be made brings the pause back, whose back starts the clock again.
TEST_F(PauseWindows, ARetireWindowThatCannotBeMadeBringsThePauseBack) {
  constexpr std::string_view kRetire = "03_UI_Assets/Cmn/Cmn_WindowRetire.xml";
  const std::optional<std::string> real = Resources::read(kRetire);
  ASSERT_TRUE(real);
  // The broken text takes the place of the window's layout under the same path, so making the
  // window fails. The real text was read and asserted first; an early exit there leaves the
  // resource untouched.
  Resources::add(std::string(kRetire), "<Broken");
  expectError("Cmn_WindowRetire");
  Time::set_scale(1);
  const auto pause = make<CmnWindowPause>("Cmn_WindowPause");
  pause->setMode(CmnWindowPause::MODE::SOLOBATTLE);
  pause->Open();
  player.sees("Paused");
  player.tap("Give Up");
  // The pause closes to make way for the retire window and may still count as open while it does,
  // so isOpen() alone could end the wait before the pause has really come back.
  player.waitFor([&] { return pause->isOpen() && !pause->isClosing(); }, "the pause again");
  EXPECT_EQ(Time::scale(), 0);
  player.tap("Back to Battle");
  player.waitFor([&] { return !pause->isOpen(); }, "the pause to close");
  EXPECT_EQ(Time::scale(), 1);
  Resources::add(std::string(kRetire), *real);
}

TEST_F(PauseWindows, ABeltClosedWhileItFadesInLeavesNoWall) {
  const auto belt = make<InfoBeltDravelChange>("Battle_InfoBelt02");
  // Taken while the belt is made but not yet opened, this is the collider that a touch must reach
  // again once no wall is left.
  const Ref<BoxCollider> home = touched();
  belt->setMsg("Tap another commander");
  belt->Open();
  // The second opening comes with no wait after the first, while the belt is still fading in, and
  // so does the closing below. Neither may leave behind a collider that swallows touches.
  belt->Open();
  EXPECT_NE(touched(), home);
  belt->Close();
  player.wait(0.5);
  EXPECT_EQ(touched(), home);
  EXPECT_FALSE(belt->object()->activeSelf());

  // An opening left to finish also gives touches back to the screen, with the belt still showing:
  // the wall stands during the fade and not after it. The message set before the first opening is
  // still there.
  belt->Open();
  player.wait(0.5);
  EXPECT_EQ(touched(), home);
  player.sees("Tap another commander");
}

TEST_F(PauseWindows, TheBackKeyClosesTheInfoBeltOutsideAnOnlineMatch) {
  const auto belt = make<InfoBelt>("Battle_InfoBelt");
  belt->setMsg("Waiting for the others");
  belt->Open();
  player.wait(0.6);
  player.back();
  player.wait(0.6);
  EXPECT_FALSE(belt->isOpen());
  EXPECT_FALSE(UiHost::back_key()) << "a belt put away leaves the key to the screen";

  // In an online match it stays, and holds the key while it shows.
  battle::BattleMgr::Instance()->initialize(BATTLE5_MODE::PVP_ONLINE, true);
  // The mode is set before this second belt is made and opened, so the same key press that closed
  // the first belt now meets an online match.
  const auto online = make<InfoBelt>("Battle_InfoBelt");
  online->Open();
  player.wait(0.6);
  player.back();
  player.wait(0.6);
  EXPECT_TRUE(online->isOpen());
  EXPECT_TRUE(UiHost::back_key());
}

TEST_F(PauseWindows, AStoryBattleHasNoPauseButtonAndAnExploreOneOpensTheHint) {
  battle::BattleMgr::Instance()->initialize(BATTLE5_MODE::STORY, true);
  Ref<RetireBtn> button = make<RetireBtn>("Battle_RetireBtn");
  player.wait(0.1);
  // make() returned a live button, so an empty reference here means that the button removed itself
  // after it was created.
  EXPECT_FALSE(button);
  battle::BattleMgr::Instance()->release();

  battle::BattleMgr::Instance()->initialize(BATTLE5_MODE::EXPLORE, true);
  button = make<RetireBtn>("Battle_RetireBtn");
  player.wait(0.1);
  ASSERT_TRUE(button);
  button->onClick();
  player.sees("Boss Hint");
  // No boss was chosen, so there is no hint to give.
  const auto hint_text = CmnWindowPause::Instance()->object()->findDescendant("m_hint_lbl");
  ASSERT_TRUE(hint_text && hint_text->getComponent<Label>());
  EXPECT_EQ(hint_text->getComponent<Label>()->text(), "");
  // Without challenges the button to give up stands between the two places.
  const auto hint = CmnWindowPause::Instance();
  const Ref<SceneObject> give_up = hint->object()->findDescendant("m_retire_btn");
  ASSERT_TRUE(give_up);
  EXPECT_FLOAT_EQ(give_up->localPosition().x, 0);
  const Ref<SceneObject> challenges = hint->object()->findDescendant("m_challenge_btn");
  EXPECT_FALSE(challenges->activeSelf());
  player.screenshot("battle_hint");
  // A boss whose list of challenges came, even empty, offers it beside the button to give up.
  player.tap("Back to Battle");
  // The boss is changed while the hint is closed, and the next click has to lay out the same
  // window anew.
  TeamBtMgr::Instance()->mp_select_boss_info =
      proto::TeamBattleBossInfo{.bossid = 7, .challenge = std::vector<proto::ChallengeProgress>{}};
  button->onClick();
  player.wait(0.1);
  EXPECT_TRUE(challenges->activeSelf());
  EXPECT_FLOAT_EQ(give_up->localPosition().x, -130);
  // A boss with no list at all differs from one with an empty list: the challenge button goes and
  // the button to give up moves from -130 back to 0, so the layout is undone as well as done.
  TeamBtMgr::Instance()->mp_select_boss_info = proto::TeamBattleBossInfo{.bossid = 7};
  player.tap("Back to Battle");
  button->onClick();
  player.wait(0.1);
  EXPECT_FALSE(challenges->activeSelf());
  EXPECT_FLOAT_EQ(give_up->localPosition().x, 0);
  // The lock is set while the hint is still open: it does not stop the hint from closing, but the
  // click after that opens nothing.
  button->setLock(true);
  player.tap("Back to Battle");
  button->onClick();
  player.wait(0.2);
  EXPECT_FALSE(hint->isOpen());
}

}  // namespace

namespace {

using ui::battle::SpeedChangeBtn;
using Speed = battle::BATTLE_SPEED_MODE;

TEST_F(PauseWindows, FourTapsOnTheSpeedButtonBringTheSpeedBackAndTheServerMayFixIt) {
  battle::BattleMgr::Instance()->initialize(BATTLE5_MODE::EXPLORE, true);
  const auto speed = make<SpeedChangeBtn>("Battle_SpeedBtn");
  player.wait(0.1);
  const auto face = [&] {
    return speed->object()->findDescendant("m_button_sprite")->getComponent<Sprite>()->spriteName();
  };
  EXPECT_EQ(face(), "Battle_SpeedBtn_00");
  const std::vector<std::string> faces = {"Battle_SpeedBtn_01", "Battle_SpeedBtn_02",
                                          "Battle_SpeedBtn_03", "Battle_SpeedBtn_00"};
  for (const std::string& expected : faces) {
    speed->onClick();
    // The face is read straight after the click with no frame in between, so the look must change
    // within onClick itself.
    EXPECT_EQ(face(), expected);
  }
  EXPECT_EQ(battle::BattleMgr::Instance()->_battle_speed_mode(), Speed::SPEED_DEFAULT);

  // The flag is set after the button was made and still takes effect. An ordinary click from face
  // 00 would give 01; here it stays 00, and the button refuses to slide in.
  gameMgr().cl_behavior_flag = SpeedChangeBtn::kFixedBehaviour;
  speed->onClick();
  EXPECT_EQ(face(), "Battle_SpeedBtn_00");
  speed->inout(true);
  EXPECT_FALSE(speed->is_in());
}

// A speed restored before the button starts is shown by it from its first frame.
TEST_F(PauseWindows, TheSpeedButtonStartsWithTheLookOfTheSpeedAlreadySet) {
  battle::BattleMgr::Instance()->initialize(BATTLE5_MODE::EXPLORE, true);
  battle::BattleMgr::Instance()->set_battle_speed_mode(Speed::SPEED_UP2);
  const auto speed = make<SpeedChangeBtn>("Battle_SpeedBtn");
  player.wait(0.1);
  EXPECT_EQ(
      speed->object()->findDescendant("m_button_sprite")->getComponent<Sprite>()->spriteName(),
      "Battle_SpeedBtn_02");
}

// A speed set while the button is still being made runs the battle at once; its look follows at
// the button's first frame.
TEST_F(PauseWindows, ASpeedSetBeforeTheButtonsFirstFrameIsAppliedAtOnce) {
  const Ref<battle::BattleMgr> battles = battle::BattleMgr::Instance();
  battles->initialize(BATTLE5_MODE::EXPLORE, true);
  battles->set_is_can_change_gamespeed(true);
  Ref<SpeedChangeBtn> speed;
  float scale_then = 0;
  // make() would not do here, as it returns after a wait during which the button may have had its
  // first frame. Setting the speed and reading the clock inside the callback catches the moment
  // before that.
  UIMgr::create2DAsync("Battle_SpeedBtn", {Global::ANCHOR::C, Global::LAYER::N},
                       [&](Ref<SceneObject> obj) {
                         speed = obj->getComponent<SpeedChangeBtn>();
                         battles->set_battle_speed_mode(Speed::SPEED_UP2);
                         scale_then = Time::scale();
                       });
  player.waitFor([&] { return bool(speed); }, "the speed button");
  player.wait(0.1);
  EXPECT_FLOAT_EQ(scale_then, 2.0f);
  EXPECT_EQ(
      speed->object()->findDescendant("m_button_sprite")->getComponent<Sprite>()->spriteName(),
      "Battle_SpeedBtn_02");
  battles->set_is_can_change_gamespeed(false);
  Time::set_scale(1);
}

}  // namespace

namespace {

TEST_F(PauseWindows, ChallengesThatCannotBeShownLeaveTheClockToRunAgain) {
  Time::set_scale(1);
  battle::BattleMgr::Instance()->initialize(BATTLE5_MODE::EXPLORE, true);
  // One entry in the list is enough for the hint to offer its "Challenges" button.
  TeamBtMgr::Instance()->mp_select_boss_info =
      proto::TeamBattleBossInfo{.bossid = 7, .challenge = std::vector{proto::ChallengeProgress{}}};
  const auto button = make<RetireBtn>("Battle_RetireBtn");
  // A refusal shows the server's word; a reply without challenges opens their window empty, whose
  // back brings the hint again with the clock still stopped.
  for (const bool is_refused : {true, false}) {
    button->onClick();
    player.sees("Challenges");
    EXPECT_EQ(Time::scale(), 0);
    // The reply is prepared before the tap, because the tap is what sends the request.
    server.inject("ChallengeShow", is_refused
                                       ? Fault::refusal(SV_ERR::GENERIC, "The challenges are gone.")
                                       : Fault::body(R"({"infos":[]})"));
    player.tap("Challenges");
    if (is_refused) {
      player.sees("The challenges are gone.");
      player.tapScreen();
    } else {
      player.waitFor(
          [] {
            const auto challenges = ui::cmn::CmnChallengeConfirmWindow::Instance();
            return challenges && challenges->isOpen();
          },
          "the challenges");
      player.screenshot("battle_challenges_none");
      EXPECT_EQ(Time::scale(), 0);
      player.back();
      player.sees("Challenges");
      EXPECT_EQ(Time::scale(), 0);
    }
    player.tap("Back to Battle");
    player.waitFor([] { return !CmnWindowPause::Instance()->isOpen(); }, "the hint to close");
    // Each turn ends with the clock running, so the zero checked at the start of the next one
    // comes from that turn's own click.
    EXPECT_EQ(Time::scale(), 1) << is_refused;
  }
}

}  // namespace

namespace {

// The pause names the battle: a tower boss by its floor and rank, any other by its group.
TEST_F(PauseWindows, ATowerBossIsNamedByItsFloorAndRank) {
  const Ref<TeamBtMgr> raids = TeamBtMgr::Instance();
  raids->mp_select_bossid = 730;
  raids->mp_select_boss_group = proto::TeamBattleBossGroupInfo{.name = "The Spire"};
  raids->mp_select_boss_info = proto::TeamBattleBossInfo{.bossid = 730, .difficulty = "Hard"};
  raids->mp_tower_show_data = makePtr<proto::TowerQuestShowReceiveData>();
  // The boss is looked up by id: 730 matches floor 12 of rank 2, rank 2 is named "Silver", and the
  // difficulty follows it to give "Silver Hard".
  raids->mp_tower_show_data->floors = {{.rank = 2, .floor = 12, .boss = {.bossid = 730}}};
  raids->mp_tower_show_data->ranks = {{.rank = 2, .rank_name = "Silver"}};
  const auto pause = make<CmnWindowPause>("Cmn_WindowPause");
  pause->setMode(CmnWindowPause::MODE::SOLOBATTLE);
  for (const auto tab : {TeamBtMgr::BOSS_TYPE::TOWER, TeamBtMgr::BOSS_TYPE::NORMAL}) {
    // The tower data stays in place for both turns, so the chosen tab alone decides between the
    // floor's name and the group's.
    raids->mp_boss_type = tab;
    pause->Open();
    if (tab == TeamBtMgr::BOSS_TYPE::TOWER) {
      player.sees("Floor 12");
      player.sees("Silver Hard");
    } else {
      player.sees("The Spire");
      player.sees("Hard");
    }
    player.tap("Back to Battle");
    player.waitFor([&] { return !pause->isOpen(); }, "the pause to close");
  }
}

}  // namespace

namespace {

// The battle's progress shows with the team battle's manager, and nothing of it without.
TEST_F(PauseWindows, TheProgressShowsOnlyWithTheTeamBattlesManager) {
  // A manager left from before would spoil the first turn, which needs none.
  if (TeamBtMgr::getInstance()) TeamBtMgr::delete_();
  player.wait(0.1);
  const auto pause = make<CmnWindowPause>("Cmn_WindowPause");
  pause->setMode(CmnWindowPause::MODE::TEAMBATTLE);
  const auto label = [&](std::string_view name) {
    return pause->object()->findDescendant(name)->getComponent<Label>();
  };
  // The turn without a manager has to come first, since Instance() creates one that stays. A fresh
  // manager reads as 1/1; without it both numbers are empty and the slash is hidden.
  for (const bool with_manager : {false, true}) {
    if (with_manager) TeamBtMgr::Instance();
    pause->Open();
    player.sees("Paused");
    EXPECT_EQ(label("m_evnum_l_lbl")->text(), with_manager ? "1" : "") << with_manager;
    EXPECT_EQ(label("m_evnum_r_lbl")->text(), with_manager ? "1" : "") << with_manager;
    EXPECT_EQ(label("m_evnum_slash_lbl")->object()->activeSelf(), with_manager) << with_manager;
    player.screenshot(with_manager ? "battle_pause_progress" : "battle_pause_no_progress");
    player.tap("Back to Battle");
    player.waitFor([&] { return !pause->isOpen(); }, "the pause to close");
  }
}

}  // namespace
