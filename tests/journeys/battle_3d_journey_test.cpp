#include "app/core/memory_figures.h"
#include "assets/asset_host.h"
#include "battle/hud/commanders/dravel_panel_base.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/enemies/enemy.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/hud/hand/hand.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/panels/end_btn.h"
#include "battle/presentation/battle_direction_3d.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/staging/battle_action_mgr.h"
#include "battle/staging/battle_camera_manage.h"
#include "battle/staging/battle_model_manage.h"
#include "battle/state/member_data.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "journeys/battle_journey.h"
#include "models/camera/camera_fov_convert_aspect.h"
#include "models/chr_loader.h"
#include "models/looks/tint_controls.h"
#include "models/motion/animation_event_call.h"
#include "models/motion/model_animation.h"
#include "models/motion/model_control_base.h"
#include "sandbox/server/handlers/story.h"
#include "support/foes.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/touch/touch_screen.h"

namespace {

using namespace ui::battle;
using Member = BATTLE5_MEMBER_TYPE;
using Anim = ModelControlBase::ANIMATION_TYPE;
using ActionType = battle::BattleActionMgr::ACTION_TYPE;

constexpr int32_t kBelfry = 10301;

// Whenever the battle camera moves, looks whether it stands inside a model of the field or so close
// to one that the model fills the picture, and keeps the first such place it finds.
class CameraWatch : public Component {
 public:
  std::string too_close;
  int32_t moves = 0;

  void onLateFrame() override {
    const auto cameras = battle::BattleCameraManage::instance();
    const auto models = battle::BattleModelManage::instance();
    const Ref<SceneObject> camera = cameras ? cameras->getCameraObject() : nullptr;
    if (!camera || !models) return;
    const Vec3 at = camera->position();
    if (m_last && glm::distance(*m_last, at) < 1e-4f) return;
    m_last = at;
    ++moves;
    if (!too_close.empty()) return;
    for (const auto& info : models->modelinfos()) {
      const Ref<SceneObject> model = info ? info->transform() : nullptr;
      if (!model) continue;
      for (const Ref<Renderer>& renderer : model->getComponentsInChildren<Renderer>()) {
        const Bounds bounds = renderer->bounds();
        const float away = glm::distance(at, glm::clamp(at, bounds.min(), bounds.max()));
        if (away < kClearance) {
          too_close =
              fmt::format("the camera at ({:.2f}, {:.2f}, {:.2f}) is {:.2f} from {} of {}", at.x,
                          at.y, at.z, away, renderer->object()->name(), model->name());
          return;
        }
      }
    }
  }

 private:
  // Nearly a commander's height away, at least.
  static constexpr float kClearance = 1.5f;
  std::optional<Vec3> m_last;
};

// The episode whose battle is staged on the field: the commanders and the whelp stand there as
// models, and every skill plays its motions, camera and hits.
class Battle3DJourney : public BattleJourney {
 protected:
  Battle3DJourney() {
    launchInto(SCENE_HOME);
    server.edit([](sandbox::Call& call) {
      call.state<sandbox::StoryProgress>().cleared = {10001, 10101, 10102, 10103,
                                                      10201, 10202, 10203};
    });
    // Each skill plays its motions on the field: a battle takes a while.
    player.patience = 120;
  }

  void openTheBelfry() { openEpisode("The Burning Belfry", "A Whelp in the Belfry"); }

  // From now on, until the battle scene goes, every camera move is checked against the models.
  Ref<CameraWatch> watchTheCamera() {
    return battle::BattleCameraManage::instance()->object()->addComponent<CameraWatch>();
  }

  static Ref<battle::BattleDirection3D> staging() {
    const auto direction = battle::BattleDirectionMgr::getInstance();
    return direction ? direction->_direction().as<battle::BattleDirection3D>() : nullptr;
  }
  static Ref<battle::BattleActionMgr> actions() { return battle::BattleActionMgr::getInstance(); }
  static Ref<ModelControlBase> model(Member member) {
    const auto models = battle::BattleModelManage::instance();
    const auto* info = models ? models->GetModelInfo(member) : nullptr;
    return info ? info->control() : nullptr;
  }
  static Anim animOf(Member member) {
    const auto control = model(member);
    return control ? control->now_anim() : Anim::none;
  }
  static bool isPlaying(ActionType type) { return actions() && actions()->action_type() == type; }
  // The presentation offers to skip what it stages: the fall of a boss.
  static bool skipOffered() {
    const auto touch = staging() ? staging()->touch_screen() : nullptr;
    return touch && touch->object()->activeInHierarchy();
  }

  // Taps the affordable cards of the hand, each onto what its skill aims at (a single foe's at
  // `foe`), then End. A card aimed at a foe that cannot be marked is put back.
  void playTheHand(Member aimed = Member::ENEMY1) {
    if (!isInput()) return;
    tapAffordableCards([this, aimed](const Ref<Hand>& hand) {
      const auto foe = EnemySet::getInstance()->getEnemyForMemberType(aimed);
      const Ref<SceneObject> mark = foe ? foe->_target_fx() : nullptr;
      if (mark && mark->activeInHierarchy()) {
        player.tap(mark);
      } else {
        player.tap(hand->icon());
      }
    });
    player.tap(EndBtn::getInstance());
  }

  // The camera's field of view, and the one its converter keeps for the window's shape.
  static std::pair<float, float> fieldOfView() {
    const auto camera = battle::BattleCameraManage::instance()->getCameraObject();
    const auto convert = camera->getComponent<CameraFOVConvertAspect>();
    return {camera->getComponent<Camera>()->fieldOfView, convert->convert_field_of_view()};
  }
};

TEST_F(Battle3DJourney, TheWhelpIsFoughtOnTheFieldAndItsFallIsSkippedWithATap) {
  openTheBelfry();
  ASSERT_TRUE(staging());
  const Ref<CameraWatch> watch = watchTheCamera();
  // The whelp enters with its motion while the camera glides in.
  player.waitFor([] { return actions() && actions()->mp_play_playlist_name() == "enemy_entry"; },
                 "the enemy's entry");
  player.wait(0.2);
  player.screenshot("battle3d_camera_glides_in");
  // It is staged on the whelp, aimed at the whelp itself.
  EXPECT_EQ(actions()->mp_action_member_type, Member::ENEMY1);
  EXPECT_EQ(actions()->mp_target_member_type, Member::ENEMY1);
  player.wait(0.5);
  player.screenshot("battle3d_enemy_enters");
  // Once it has entered, the camera stands back to show the whole field.
  const auto whelp = EnemySet::getInstance()->getEnemyForMemberType(Member::ENEMY1).as<Enemy3D>();
  ASSERT_TRUE(whelp);
  const auto entered = [] { return battle::BattleDirectionMgr::getInstance()->_direction(); };
  player.waitFor([&] { return entered()->_entry_end; }, "the entry's end");
  EXPECT_TRUE(isPlaying(ActionType::Target));
  EXPECT_EQ(battle::BattleCameraManage::instance()->cameraType, battle::CAMERA_TYPE::All);
  waitForInput();
  ASSERT_FALSE(isOver());
  player.wait(0.5);
  player.screenshot("battle3d_first_input");
  const auto facing = [] {
    return battle::BattleModelManage::instance()->GetModelInfo(Member::ENEMY1)->GetRotation();
  };
  const Quat facing_the_party = facing();
  const int64_t full =
      battle::BattleParamMgr::getInstance()->getMemberData(Member::ENEMY1)->battle_param.hp;

  // A card's skill plays its action: the commander's motion under its clip camera, the hit and its
  // number on the whelp, which flinches.
  playTheHand();
  player.waitFor([] { return isPlaying(ActionType::CardSkill) || isPlaying(ActionType::PlayList); },
                 "a card's skill on the field");
  player.wait(0.3);
  player.screenshot("battle3d_card_skill");
  player.waitFor([] { return animOf(Member::ENEMY1) == Anim::damage1 || isOver(); },
                 "the whelp's flinch");
  player.screenshot("battle3d_enemy_flinches");
  EXPECT_LT(battle::BattleParamMgr::getInstance()->getMemberData(Member::ENEMY1)->battle_param.hp,
            full);

  // The whelp's turn is staged on the commanders.
  player.waitFor([] { return isPlaying(ActionType::Enemy) || isOver(); }, "the whelp's turn");
  player.wait(0.5);
  player.screenshot("battle3d_enemy_turn");
  player.waitFor(
      [] {
        for (const Member user : {Member::USER1, Member::USER2, Member::USER3, Member::USER4}) {
          const Anim anim = animOf(user);
          if (anim == Anim::damage1 || anim == Anim::damage2 || anim == Anim::down) return true;
        }
        return isOver() || isInput();
      },
      "a commander struck");
  player.screenshot("battle3d_commander_struck");
  // The turn is over, what was played with it put away, before the camera stands back to show
  // the whole field.
  player.waitFor(
      [] {
        return (staging()->step() == Step::CHALICE_SPHR_EXEC_ENEMY_PHASE_END &&
                isPlaying(ActionType::Target)) ||
               isInput() || isOver();
      },
      "the whole field at the turn's end");
  ASSERT_FALSE(isInput() || isOver());
  EXPECT_EQ(
      battle::BattleParamMgr::getInstance()->getPlayerMemberData()->dravel->hands_data->play_state,
      battle::HAND_PLAY_STATE::NONE);
  // Back in its place after its blow, the whelp faces the commanders again.
  waitForInput();
  EXPECT_GT(std::abs(glm::dot(facing(), facing_the_party)), 0.999f);

  // Turn after turn, until the whelp falls: its fall is skipped with a tap.
  bool skipped = false;
  for (int turn = 0; turn < 30 && !isOver() && !skipped; ++turn) {
    waitForInput();
    playTheHand();
    player.waitFor(
        [] {
          return isInput() || isOver() ||
                 (skipOffered() && actions()->mp_play_playlist_name() == "enemy_death");
        },
        "the next turn or the whelp's fall");
    if (!isInput() && !isOver()) {
      // The fall cut short what the blow was staging: its model action is over, and the fall is
      // what the presentation waits for.
      EXPECT_EQ(staging()->action_num(), 0);
      EXPECT_TRUE(staging()->_death_play);
      player.wait(0.3);
      player.screenshot("battle3d_boss_falls");
      player.tapScreen();
      skipped = true;
    }
  }
  ASSERT_TRUE(skipped);
  // From here the battle's end lets go of what it no longer needs once, as its win begins.
  int32_t clears = 0;
  Object counter;
  AssetHost::clearing_cache += bind(&counter, [&] { ++clears; });
  // The skip leaves the screen as the end of the fall would: the whelp's gauge empty and gone,
  // what it dropped presented, and nothing left waiting.
  player.waitFor([] { return !staging()->_death_play; }, "the fall's end");
  const auto whelp_panel = EnemySet::getInstance()->getEnemyForMemberType(Member::ENEMY1);
  EXPECT_EQ(whelp_panel->_status().hp, 0);
  EXPECT_FALSE(whelp_panel->_hpset()->object()->activeInHierarchy());
  for (const auto& drop : battle::BattleParamMgr::getInstance()
                              ->getMemberData(Member::ENEMY1)
                              ->enemy->drop_data_list) {
    EXPECT_TRUE(drop->is_direct);
  }
  // Through every skill's camera and the whelp's, the camera kept clear of the models.
  EXPECT_GT(watch->moves, 10);
  EXPECT_EQ(watch->too_close, "");
  player.waitFor([] { return actions()->mp_play_playlist_name().empty(); }, "the fall skipped");
  // The commanders cheer.
  player.waitFor([] { return animOf(Member::USER1) == Anim::win || isOver(); }, "the win motion");
  player.wait(0.4);
  // The fallen whelp stays down while the commanders cheer.
  EXPECT_EQ(animOf(Member::ENEMY1), Anim::down_loop);
  player.screenshot("battle3d_win_motion");
  EXPECT_EQ(clears, 1) << "cleared as the win began";
  player.waitFor([] { return staging()->step() == Step::NONE; }, "the battle's end staged");
  EXPECT_EQ(clears, 1) << "and not again at the end";

  // The story goes on after the fight, and ends with its result.
  waitForScene(SCENE_STORY);
  for (int taps = 0; taps < 30 && !sceneMgr().isNowSceneID(SCENE_RESULT); ++taps) {
    player.wait(1);
    if (sceneMgr().isNowSceneID(SCENE_STORY)) player.tapScreen();
  }
  waitForScene(SCENE_RESULT);
  player.wait(2);
  player.screenshot("battle3d_result");
  EXPECT_EQ(std::ranges::count(server.state<sandbox::StoryProgress>().cleared, kBelfry), 1);
}

// The blows on the whelp fill its trance gauge: it goes into trance on the field, and strikes out
// of it into an overheat. Its bell, a part of it with its own mark, breaks off when its own HP runs
// out, while the whelp fights on.
TEST_F(Battle3DJourney, TheWhelpGoesIntoTranceAndItsBellBreaksOffOnItsOwn) {
  openTheBelfry();
  waitForInput();
  ASSERT_FALSE(isOver());
  const auto params = battle::BattleParamMgr::getInstance();
  const auto whelp = params->getMemberData(Member::ENEMY1);
  const auto bell = params->getMemberData(Member::ENEMY2);
  ASSERT_FALSE(bell->enemy->isParent());
  EXPECT_EQ(battle::BattleModelManage::instance()->GetModelInfo(Member::ENEMY1)->model_id,
            "e000102");
  // Each mark sits on its own member: the whelp's on its chest, the bell's on the bell below it.
  ASSERT_TRUE(whelp->target_transform);
  ASSERT_TRUE(bell->target_transform);
  const auto camera = battle::BattleDirectionMgr::getInstance()->getCamera();
  const Vec3 chest = camera->worldToScreen(whelp->target_transform->position());
  const Vec3 on_bell = camera->worldToScreen(bell->target_transform->position());
  EXPECT_GT(glm::distance(Vec2(chest), Vec2(on_bell)), 40.0f);
  EXPECT_LT(on_bell.y, chest.y) << "the bell hangs below the chest";
  // Both enemies have entered: the presentation's entry is over.
  const auto presentation = battle::BattleDirectionMgr::getInstance()->_direction();
  EXPECT_TRUE(presentation->isEntrySetup() && presentation->isEntryEnd());
  player.wait(0.3);
  player.screenshot("battle3d_whelp_and_bell");

  playTheHand();
  player.waitFor([] { return animOf(Member::ENEMY1) == Anim::charge || isOver(); },
                 "the whelp's trance");
  ASSERT_FALSE(isOver());
  player.wait(0.2);
  player.screenshot("battle3d_trance");
  // The trance's blow falls on the commanders, and the whelp overheats; the battle goes on.
  player.waitFor([] { return isPlaying(ActionType::Enemy) || isOver(); }, "the whelp's turn");
  waitForInput();
  const auto panel = [](Member member) {
    return EnemySet::getInstance()->getEnemyForMemberType(member);
  };
  EXPECT_TRUE(panel(Member::ENEMY1)->_hpset()->isOverHeatShown());
  player.screenshot("battle3d_overheat");
  EXPECT_FALSE(bell->is_gameover);

  // The player's cards go at the bell, which breaks before the whelp falls.
  for (int turn = 0; turn < 10 && !isOver() && !bell->is_gameover; ++turn) {
    waitForInput();
    playTheHand(Member::ENEMY2);
    player.waitFor([&] { return isInput() || isOver() || bell->is_gameover; },
                   "the next turn or the bell's break");
  }
  ASSERT_TRUE(bell->is_gameover);
  EXPECT_FALSE(whelp->is_gameover);
  EXPECT_EQ(bell->battle_param.hp, 0);
  // Its panel shows the break when the blow that broke it is staged.
  using STATUS_STATE = Enemy::STATUS_STATE;
  player.waitFor(
      [&] { return panel(Member::ENEMY2)->_status().isStateDirect(STATUS_STATE::BREAK); },
      "the bell's break on its panel");
  // Its gauge drains and is gone, while the whelp's stays.
  player.waitFor([&] { return !panel(Member::ENEMY2)->_hpset()->object()->activeInHierarchy(); },
                 "the bell's gauge gone");
  EXPECT_TRUE(panel(Member::ENEMY1)->_hpset()->object()->activeInHierarchy());
  EXPECT_FALSE(panel(Member::ENEMY1)->_status().isStateDirect(STATUS_STATE::BREAK));
  player.wait(0.2);
  player.screenshot("battle3d_part_breaks");

  for (int turn = 0; turn < 30 && !isOver(); ++turn) {
    waitForInput();
    playTheHand();
    player.waitFor([&] { return isInput() || isOver(); }, "the next turn or the end");
  }
  EXPECT_TRUE(whelp->is_gameover);
}

// Lines skipped before the story's fade to black is over still leave the field in view, and open
// to the player's taps.
TEST_F(Battle3DJourney, LinesSkippedIntoTheFieldLeaveItInView) {
  openEpisode("The Burning Belfry", "A Whelp in the Belfry", {}, [this] {
    player.wait(1);
    player.tap("Skip");
  });
  waitForInput();
  ASSERT_FALSE(isOver());
  player.waitFor([] { return !ScreenEffectMgr::Instance()->isExistFade(); }, "the picture back");
  player.screenshot("battle3d_after_skipped_lines");
  player.tap(EndBtn::getInstance());
  player.waitFor([] { return !isInput(); }, "the turn played");
}

// A motion's call to tint the stage reaches the field's meshes and, through the stage, every
// shadow on it; until then both show their own colours.
TEST_F(Battle3DJourney, AMotionTintsTheFieldAndTheShadowsOnIt) {
  openTheBelfry();
  waitForInput();
  const Ref<MapRGBControl> stage = SceneObject::findComponent<MapRGBControl>();
  ASSERT_TRUE(stage);
  const auto meshes = stage->getComponentsInChildren<MeshRenderer>();
  const auto shadows = SceneObject::findComponents<ShadowRGBControl>();
  ASSERT_FALSE(meshes.empty());
  ASSERT_FALSE(shadows.empty());
  const auto shadowColor = [](const Ref<ShadowRGBControl>& shadow) {
    return shadow->getComponentInChildren<MeshRenderer>()->properties.getColor("_Color");
  };
  EXPECT_TRUE(meshes.front()->properties.empty());
  player.screenshot("battle3d_field_untinted");

  const auto events = model(Member::ENEMY1)->modelAnimation()->event_call();
  ASSERT_TRUE(events->ChangeMapRGB("204/153/102/255/0.5"));
  player.wait(0.25);
  EXPECT_GT(meshes.front()->properties.getColor("_Color").r, 0.8f);
  player.wait(0.5);
  for (const Ref<MeshRenderer>& mesh : meshes)
    EXPECT_LT(glm::distance(mesh->properties.getColor("_Color"), Color(0.8, 0.6, 0.4, 1)), 0.01f);
  for (const Ref<ShadowRGBControl>& shadow : shadows)
    EXPECT_LT(glm::distance(shadowColor(shadow), Color(0.2, 0.15, 0.1, 1)), 0.01f);
  player.screenshot("battle3d_field_tinted");
}

// What an ending action's callback starts ends as well when a newer action takes the field, told
// once, and the newer one is the one that runs to its own end. An entry whose play list is
// cancelled, or is not there, still ends, so that nothing waits for it.
TEST_F(Battle3DJourney, AnActionThatTakesTheFieldEndsTheOneThatItsForerunnerStarted) {
  openTheBelfry();
  waitForInput();
  ASSERT_FALSE(isOver());
  const auto whelp = EnemySet::getInstance()->getEnemyForMemberType(Member::ENEMY1).as<Enemy3D>();
  ASSERT_TRUE(whelp);
  const std::string tag = actions()->GetActionTag(Member::ENEMY1);
  int32_t first = 0;
  int32_t second = 0;
  int32_t newer = 0;
  // A slow camera move, which moves on to the whole field once it ends.
  ASSERT_TRUE(actions()->ChangeActionWait(
      battle::BattleActionMgr::CameraInfo{.type = battle::CAMERA_TYPE::Select, .move_time = 1},
      [&] {
        ++first;
        actions()->ChangeActionAllCamera([&] { ++second; });
      }));
  EXPECT_TRUE(isPlaying(ActionType::Target));
  bool started = false;
  actions()->mp_action_member_type = actions()->mp_target_member_type = Member::ENEMY1;
  actions()->ChangeActionPlayList(
      tag, "enemy_entry", [&] { ++newer; }, [&](bool began) { started = began; });
  player.waitFor([&] { return started; }, "the entry again");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(isPlaying(ActionType::PlayList));
  player.waitFor([&] { return newer > 0; }, "its end");
  EXPECT_EQ(newer, 1);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(actions()->IsAction());
  // Forced to its end, the slow move is told so; the move that it starts then runs on.
  ASSERT_TRUE(actions()->ChangeActionWait(
      battle::BattleActionMgr::CameraInfo{.type = battle::CAMERA_TYPE::Select, .move_time = 1},
      [&] {
        ++first;
        actions()->ChangeActionAllCamera([&] { ++second; });
      }));
  actions()->ForceExitAction();
  EXPECT_EQ(first, 2);
  EXPECT_TRUE(isPlaying(ActionType::Target));
  player.waitFor([&] { return second == 2; }, "the whole field");
  EXPECT_FALSE(actions()->IsAction());

  // The entry's flags are the presentation's, which the battle's scripts wait on.
  const auto presentation = battle::BattleDirectionMgr::getInstance()->_direction();
  // Cancelled, the entry's play list tells its end to nobody.
  ASSERT_TRUE(whelp->directEntry());
  EXPECT_FALSE(presentation->_entry_end);
  player.waitFor([] { return actions()->mp_play_playlist_name() == "enemy_entry"; },
                 "the entry's play list");
  EXPECT_FALSE(presentation->_entry_end);
  actions()->CancelAction();
  EXPECT_TRUE(presentation->_entry_setup && presentation->_entry_end);
  EXPECT_FALSE(actions()->IsAction());
  // An entry that takes the field from another is not ended by the end of the first.
  ASSERT_TRUE(whelp->directEntry());
  player.waitFor([] { return actions()->mp_play_playlist_name() == "enemy_entry"; },
                 "the first entry's play list");
  ASSERT_TRUE(whelp->directEntry());
  player.wait(0.1);
  EXPECT_FALSE(presentation->_entry_end) << "the first entry's end";
  player.waitFor([&] { return presentation->_entry_end; }, "the second entry's end");
  player.waitFor([] { return !actions()->IsAction(); }, "the whole field");
  // A tag without that play list ends the entry at once.
  actions()->SetActionTag(Member::ENEMY1, "em_9999");
  ASSERT_TRUE(whelp->directEntry());
  player.waitFor([&] { return presentation->_entry_end; }, "the missing entry's end");
  EXPECT_TRUE(presentation->_entry_setup);
  actions()->SetActionTag(Member::ENEMY1, tag);
  player.waitFor([] { return !actions()->IsAction(); }, "the whole field");
  EXPECT_EQ(battle::BattleCameraManage::instance()->cameraType, battle::CAMERA_TYPE::All);
  player.tap(EndBtn::getInstance());
  player.waitFor([] { return !isInput(); }, "the turn played");
  waitForInput();
  EXPECT_TRUE(isInput());
}

// A start whose foes have all fallen already, as in a battle taken up again after its last foe
// fell, has no entry to wait for: its script goes on, and the start ends.
TEST_F(Battle3DJourney, AStartWithEveryFoeFallenGoesOnPastTheEntry) {
  openTheBelfry();
  waitForInput();
  const auto presentation = staging();
  ASSERT_TRUE(presentation);
  const auto& foes = EnemySet::getInstance()->_enemy_list();
  ASSERT_FALSE(foes.empty());
  for (const Ref<Enemy>& foe : foes) {
    foe->_status().setState(Enemy::STATUS_STATE::BREAK, true);
    foe->_status().setStateDirect(Enemy::STATUS_STATE::ENTRY, false);
  }
  presentation->_entry_setup = presentation->_entry_end = false;
  const int32_t entries = Enemy3D::entry_number();
  const battle::Stage start;
  presentation->notify(battle::DIRECTION_NOTICE::BATTLE_START_END, start.hold());
  player.patience = 20;
  player.waitFor([&] { return start.isOver(); }, "the start's end");
  EXPECT_TRUE(presentation->isEntrySetup() && presentation->isEntryEnd());
  EXPECT_EQ(Enemy3D::entry_number(), entries) << "a fallen foe entered";
  for (const Ref<Enemy>& foe : foes) {
    EXPECT_TRUE(foe->_status().isStateDirect(Enemy::STATUS_STATE::ENTRY));
  }
}

// A card left waiting for the commanders it helps when End is tapped is let go, and the turn goes
// on to the attack, turn after turn.
TEST_F(Battle3DJourney, ACardLeftWithoutItsTargetAtTheEndOfTheInputStopsNothing) {
  openTheBelfry();
  int32_t left = 0;
  for (int turn = 0; turn < 3 && !isOver(); ++turn) {
    waitForInput();
    for (int32_t i = 0; i < 5; ++i) {
      const Ref<Hand> hand = card(i);
      const auto skill = hand && hand->icon() ? hand->icon()->skill_data() : nullptr;
      if (!skill || !hand->icon()->object()->activeInHierarchy() ||
          skill->target != SKILL_TARGET::USER_ALL) {
        continue;
      }
      player.tap(hand->icon());
      ++left;
      break;
    }
    player.tap(EndBtn::getInstance());
    player.waitFor([] { return !isInput(); }, "the input over");
    player.waitFor([] { return isInput() || isOver(); }, "the next turn");
  }
  EXPECT_GT(left, 1);
}

// On a wide and on a narrow window the camera keeps the field in view: its field of view follows
// the window's shape, and the screen's parts stay inside it.
TEST_F(Battle3DJourney, TheFieldOfViewFollowsTheWindowsShape) {
  openTheBelfry();
  waitForInput();
  ASSERT_FALSE(isOver());
  float last = 0;
  for (const glm::ivec2& size : {glm::ivec2(1680, 720), glm::ivec2(960, 720)}) {
    Screen::setSize(size.x, size.y);
    player.wait(0.5);
    const auto [fov, wanted] = fieldOfView();
    EXPECT_FLOAT_EQ(fov, wanted) << size.x;
    EXPECT_NE(fov, last) << size.x;
    last = fov;
    player.sees("Tester");
    EXPECT_TRUE(player.canSee("End") || EndBtn::getInstance()->object()->activeInHierarchy());
    // Both foes' panels, and every card of the hand, can be reached.
    EXPECT_TRUE(fieldsFoe("Ember Whelp"));
    EXPECT_TRUE(fieldsFoe("Cracked Bell"));
    for (const Ref<ui::battle::Enemy>& foe : ui::battle::EnemySet::getInstance()->_enemy_list()) {
      EXPECT_TRUE(player.canTap(foe->_target_fx())) << foe->member_data()->name << " " << size.x;
    }
    int32_t cards = 0;
    for (int32_t i = 0; i < 5; ++i) {
      const Ref<Hand> hand = card(i);
      if (hand && hand->icon() && hand->icon()->object()->activeInHierarchy()) {
        ++cards;
        EXPECT_TRUE(player.canTap(hand->icon())) << size.x << ", card " << i;
      }
    }
    EXPECT_GT(cards, 0) << size.x;
    // The whelp's target stays on the screen.
    const auto camera = battle::BattleCameraManage::instance()->getCameraObject();
    const auto* whelp = battle::BattleModelManage::instance()->GetModelInfo(Member::ENEMY1);
    ASSERT_TRUE(whelp);
    const Vec3 at =
        camera->getComponent<Camera>()->worldToScreen(whelp->GetPosition() + Vec3(0, 1, 0));
    EXPECT_GT(at.x, 0);
    EXPECT_LT(at.x, size.x);
    EXPECT_GT(at.y, 0);
    EXPECT_LT(at.y, size.y);
    player.screenshot(fmt::format("battle3d_window_{}x{}", size.x, size.y));
  }
}

// After a battle on the field, and its story and result, the story menu holds what it held
// before: the field's models, skeletons, clips, effects and pictures are gone with it.
TEST_F(Battle3DJourney, TheFieldIsFreedWhenTheBattleEnds) {
  MemoryFigures before;
  openEpisode("The Burning Belfry", "A Whelp in the Belfry", [&] {
    player.wait(1);
    before = MemoryFigures::now();
  });
  for (int turn = 0; turn < 40 && !isOver(); ++turn) {
    waitForInput();
    playTheHand();
    player.waitFor([] { return isInput() || isOver() || skipOffered(); },
                   "the next turn or the end");
    if (!isInput() && !isOver()) player.tapScreen();
  }
  ASSERT_TRUE(isOver());
  for (int taps = 0; taps < 60 && !sceneMgr().isNowSceneID(SCENE_STORY_MENU); ++taps) {
    player.wait(1);
    if (sceneMgr().isNowSceneID(SCENE_RESULT) && player.canSee("Next")) {
      player.tap("Next");
    } else if (player.canSee("OK")) {
      player.tap("OK");
    } else if (player.canSee("Go there")) {
      player.tap("Go there");
    } else {
      player.tapScreen();
    }
  }
  waitForScene(SCENE_STORY_MENU);
  player.wait(1);
  const MemoryFigures after = MemoryFigures::now();
  fmt::print("Before: {}\nAfter: {}\n", before.describe(), after.describe());
  EXPECT_EQ(std::ranges::count(server.state<sandbox::StoryProgress>().cleared, kBelfry), 1);
  EXPECT_FALSE(chr::ChrLoader::getInstance());
  EXPECT_FALSE(battle::BattleModelManage::instance());
  EXPECT_LE(after.objects, before.objects);
  EXPECT_LE(after.textures, before.textures);
  EXPECT_LE(after.assets, before.assets);
  EXPECT_LE(after.bundles, before.bundles);
}

}  // namespace
