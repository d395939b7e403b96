#include "assets/file_loader.h"
#include "assets/utility/storage_util.h"
#include "battle/hud/enemies/enemy.h"
#include "battle/staging/pvp_model_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/rules/master_rows.h"
#include "engine/anim/animation.h"
#include "engine/core/scenes.h"
#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/io/files.h"
#include "engine/render/screen.h"
#include "models/camera/camera_mgr.h"
#include "models/motion/attach_control.h"
#include "models/motion/model_control_base.h"
#include "root/devtest/debug_login.h"
#include "root/devtest/story_harnesses.h"
#include "shared/log/dbg.h"
#include "shared/settings/settings_mgr.h"
#include "support/app_test.h"
#include "ui/lists/dynamic_list.h"

namespace {

class DeveloperScenes : public AppTest {
 protected:
  DeveloperScenes() { createUser(); }

  void open(const std::string& name) {
    SettingsMgr::Instance()->addOverrides(server.settingsOverrides());
    DebugLogin::boot("BootBeginScene");
    player.tap(name);
    player.doesNotSee("Developer scenes");
    player.wait(1.5);
    if (!scene::SimpleSceneMgr::getInstance()) return;
    player.waitFor([] { return sceneMgr().step_none(); }, "the start of the scene");
    player.wait(1);
  }
};

TEST_F(DeveloperScenes, EachOpensFromTheMenu) {
  for (const std::string& name : DebugLogin::testScenes()) {
    if (name == "DebugLogin" || name == "BootBeginScene") continue;
    open(name);
    player.screenshot("dev_" + name);
    quit();
  }
}

// The clip harness offers the clips of the scene one at a time, and plays the one offered alone.
TEST_F(DeveloperScenes, TheClipHarnessPlaysTheClipThatItOffers) {
  open("test_anim");
  // Its buttons are drawn along the top of the screen: the clip on offer in the middle, a step on
  // to the next clip beside it on the right.
  const Vec2 screen = Screen::size();
  const float row = screen.y - 10 - screen.y * 0.05f;
  player.tap(Vec2(screen.x * 0.65f + 50, row));
  player.tap(Vec2(screen.x / 2, row));
  player.wait(0.2);
  player.screenshot("dev_test_anim_chosen");
  for (const Ref<Animation> clips : SceneObject::findComponents<Animation>()) {
    EXPECT_EQ(clips->isPlaying(), clips->state("Cmn_BobLoop_00") != nullptr);
  }
}

// Once the commander stands under the attachment aid, each item of the aid's list hangs on the
// commander's node that its entry names, shown or hidden as the entry says.
TEST_F(DeveloperScenes, TheAttachmentHarnessHangsEachItemOnItsNode) {
  using Slot = AttachControl::ATTACH_TYPE;
  open("test_attach");
  const Ref<SceneObject> commander = SceneObject::find("test_attach")->findChild("Commander");
  player.waitFor([&] { return commander->activeSelf(); }, "the commander");
  player.wait(0.5);
  const Ref<AttachControl> attachments = commander->getComponent<AttachControl>();
  ASSERT_TRUE(attachments);
  struct Expected {
    Slot slot;
    std::string_view node;
    bool is_shown;
  };
  for (const auto& [slot, node, is_shown] :
       {Expected{Slot::weapon01, "chr_LeftGrip", true}, Expected{Slot::weapon02, "chr_Crown", true},
        Expected{Slot::weapon03, "chr_RightGrip", false}}) {
    const Ref<SceneObject> item = attachments->GetAttach(slot);
    ASSERT_TRUE(item) << enumName(slot);
    EXPECT_EQ(item->parent()->name(), node);
    EXPECT_TRUE(item->parent()->isChildOf(commander->child(0))) << node;
    EXPECT_EQ(item->activeSelf(), is_shown) << node;
  }
  EXPECT_FALSE(attachments->GetAttach(Slot::weapon00));
  player.screenshot("dev_test_attach");
}

// Each member's marker stands where the placement "default" puts that member.
TEST_F(DeveloperScenes, ThePvPHarnessStandsEachMarkerAtItsMembersPlace) {
  open("PvPTest");
  const Ref<battle::PvPModelMgr> models = battle::PvPModelMgr::getInstance();
  ASSERT_TRUE(models && models->current_placement());
  const auto& placement = *models->current_placement();
  EXPECT_EQ(placement.name, "default");
  for (int32_t type = toInt(BATTLE5_MEMBER_TYPE::USER1); type <= toInt(BATTLE5_MEMBER_TYPE::ENEMY4);
       ++type) {
    const auto member = static_cast<BATTLE5_MEMBER_TYPE>(type);
    const Ref<SceneObject> marker = SceneObject::find(enumName(member));
    ASSERT_TRUE(marker) << enumName(member);
    EXPECT_TRUE(marker->findChild("Sphere"));
    const Vec3 expected = placement.data.at(static_cast<size_t>(type)).position;
    EXPECT_LT(glm::distance(marker->position(), expected), 1e-4f) << enumName(member);
  }
  // The sides stand apart.
  EXPECT_NE(SceneObject::find("USER1")->position(), SceneObject::find("ENEMY1")->position());
  // The camera keeps looking at the object that the developer moves, from where it stands.
  const Ref<SceneObject> target = SceneObject::find("CameraTarget");
  ASSERT_TRUE(target);
  const Ref<MainCamera> camera = CameraMgr::getInstance()->mp_main_camera();
  const Vec3 eye = camera->mp_camera_trans()->position();
  target->set_position({3, 0, 2});
  player.wait(0.1);
  EXPECT_EQ(camera->mp_camera_trans()->position(), eye);
  const Vec3 looking = camera->mp_camera_trans()->forward();
  EXPECT_GT(glm::dot(looking, glm::normalize(Vec3(3, 0, 2) - eye)), 0.999f);
}

// The four commanders stand side by side, each at its place and named after its type, and each
// body's clip player holds the wait, played once.
TEST_F(DeveloperScenes, TheAvatarViewStandsTheFourCommandersInARow) {
  open("AvatarView");
  float last_x = 0;
  for (const std::string_view name : {"MERCENARY", "GOLDWARDEN", "THIEF", "SINGER"}) {
    player.waitFor([&] { return bool(SceneObject::find(name)); }, name);
    const Ref<SceneObject> commander = SceneObject::find(name);
    const Vec3 at = commander->position();
    EXPECT_GT(at.x, last_x) << name;
    last_x = at.x;
    const Ref<Animation> clips =
        commander->getComponent<ModelControlBase>()->modelAnimation()->model_animation();
    const Ref<AnimationState> wait = clips->state("mot_0100_wait");
    ASSERT_TRUE(wait) << name;
    EXPECT_EQ(wait->wrap, Wrap::Once) << name;
    player.waitFor([&] { return !clips->isPlaying(); }, "the one pass of the wait");
  }
  EXPECT_FLOAT_EQ(last_x, 16);
  player.screenshot("dev_avatar_view");
}

// Leaving the avatar view keeps the file loader of the running game, through which the next scene
// of the developer menu loads.
TEST_F(DeveloperScenes, LeavingTheAvatarViewKeepsTheGamesFileLoader) {
  open("AvatarView");
  const Ref<FileLoader> loader = ServiceLocator<FileLoader>::getInstance();
  ASSERT_TRUE(loader);
  Scenes::load(DebugLogin::sceneOf("DebugLogin"));
  player.tap("PuppetEnemy");
  player.waitFor([] { return !SceneObject::find("fade_LAYER_FADE"); }, "the tables");
  EXPECT_EQ(ServiceLocator<FileLoader>::getInstance(), loader);
}

// Once the enemy tables are in, the fade and the enemy's panel go and the backdrop stays alone.
TEST_F(DeveloperScenes, TheEnemyHarnessLeavesItsBackdropOnceTheTablesLoad) {
  open("PuppetEnemy");
  player.waitFor([] { return !SceneObject::find("fade_LAYER_FADE"); }, "the tables");
  player.wait(0.1);
  EXPECT_FALSE(SceneObject::findComponent<ui::battle::Enemy2D>());
  const Ref<SceneObject> backdrop = SceneObject::find("BgSprite");
  ASSERT_TRUE(backdrop);
  EXPECT_EQ(backdrop->parent(), SceneObject::find("PuppetEnemy"));
}

// The puppet shown goes Selvi, Orrel, none, none and round again: once for a press on the corner
// button, and once for each touch that begins anywhere.
TEST_F(DeveloperScenes, ThePuppetDemoGoesOnOnceForEachTouch) {
  open("PuppetDemo");
  const Ref<SceneObject> demo = SceneObject::find("PuppetDemo");
  const auto shown = [&](std::string_view canvas) {
    return demo->findDescendant(canvas)->activeSelf();
  };
  const Ref<SceneObject> button = SceneObject::find("Button");
  const int32_t side = Screen::height() / 14;
  // A square of that many pixels in the bottom left corner.
  const auto hitsButton = [&](float x, float y) {
    const Ref<BoxCollider> hit = Pointer::raycast({x, y});
    return hit && hit->object() == button;
  };
  EXPECT_TRUE(hitsButton(1, 1));
  EXPECT_TRUE(hitsButton(side - 2, side - 2));
  EXPECT_FALSE(hitsButton(side + 2, 1));
  EXPECT_FALSE(hitsButton(1, side + 2));
  EXPECT_TRUE(shown("Puppet_Canvas_Selvi"));
  player.tap(button);
  EXPECT_TRUE(shown("Puppet_Canvas_Orrel"));
  const Vec2 middle = Screen::size() / 2.0f;
  InputFeed::press(1, middle);
  InputFeed::press(2, middle + Vec2(100, 0));
  player.wait(0.1);
  InputFeed::lift(1);
  InputFeed::lift(2);
  player.wait(0.1);
  EXPECT_FALSE(shown("Puppet_Canvas_Selvi") || shown("Puppet_Canvas_Orrel"));
  player.tap(Vec2(middle));
  EXPECT_TRUE(shown("Puppet_Canvas_Selvi"));
}

TEST_F(DeveloperScenes, TheUiHarnessShowsOnlyWhatIsRequested) {
  open("ui_test");
  player.tap("TEST2");
  player.sees("Cmn_Scale_In_00");
  EXPECT_FALSE(player.canSee("Cmn_Pop_In_00"));
  player.tap("Clear");
  player.doesNotSee("Cmn_Scale_In_00");
}

// The file that the measuring button asks for is not among the assets: the harness says so and
// goes on rather than measure nothing.
TEST_F(DeveloperScenes, TheUiHarnessSaysWhenItsFileIsMissing) {
  Dbg::set_enabled(true);
  open("ui_test");
  // The developer button "TEST" is drawn 20 px from the left and 40 px from the top.
  player.tap(Vec2(80, Screen::size().y - 60));
  player.waitFor(
      [&] {
        return std::ranges::count(logLines(), "vogBinary/VoG_Btl_2D_BossDead : not found") == 1;
      },
      "the missing file reported");
  player.tap("TEST2");
  player.sees("Cmn_Scale_In_00");
}

TEST_F(DeveloperScenes, TheCardHarnessPutsEachCardOfTheBoxInTheDeckOnce) {
  using ui::common::DynamicList;
  using ui::common::DynamicListItem;
  open("test_selectcard");
  const auto deck = SceneObject::find("DeckList")->getComponentInChildren<DynamicList>();
  const auto tapFirstRow = [&](std::string_view list) {
    player.tap(SceneObject::find(list)->getComponentInChildren<DynamicListItem>()->object());
  };
  ASSERT_GT(deck->item_count(), 0);
  player.sees(rowOf(cardMgr().cardshow_data().cards().at(0))->name);
  player.screenshot("dev_test_selectcard_filled");
  while (deck->item_count() > 0) tapFirstRow("DeckList");
  tapFirstRow("BoxList");
  tapFirstRow("BoxList");
  EXPECT_EQ(deck->item_count(), 1);
  // The picked deck is only tried out: deciding keeps it and sends nothing.
  server.requests.clear();
  player.tap("Decide");
  player.wait(0.5);
  EXPECT_EQ(deck->item_count(), 1);
  EXPECT_THAT(server.requests, testing::IsEmpty());
}

// No scene of the game's table starts the application here.
TEST_F(DeveloperScenes, AHarnessStartsTheSceneManagerOutsideItsTable) {
  Dbg::set_enabled(true);
  open("test_sound");
  EXPECT_EQ(std::ranges::count(logLines(), "[error] LowdedLevel_Unknown!!"), 1);
  EXPECT_EQ(sceneMgr().now_scene_id(), SCENE_NULL);
}

TEST_F(DeveloperScenes, TheArchiveHarnessPlaysABuiltInCueToItsEnd) {
  Dbg::set_enabled(true);
  open("CPKLoadTest");
  player.tap("Play built-in sound");
  player.waitFor([&] { return std::ranges::count(logLines(), "cue 600010010 has ended") == 1; });
}

// The installed music is a cue sheet and its wave bank that lie loose in the sound folder.
TEST_F(DeveloperScenes, TheArchiveHarnessPlaysAnInstalledCueToItsEnd) {
  Dbg::set_enabled(true);
  const std::string folder = StorageUtil::installTargetPath() + "/sound";
  makeFolder(folder);
  writeFile(folder + "/10010.cues", "10010 BGM 0.5 once\n");
  open("CPKLoadTest");
  player.tap("Play installed music");
  player.waitFor([&] { return std::ranges::count(logLines(), "cue 10010 has ended") == 1; });
}

// Without the installed sound files the cue cannot play: the harness says so instead of waiting
// for an end that never comes.
TEST_F(DeveloperScenes, TheArchiveHarnessStopsWaitingOnACueThatCannotPlay) {
  Dbg::set_enabled(true);
  open("CPKLoadTest");
  player.tap("Play installed music");
  player.waitFor([&] { return std::ranges::count(logLines(), "cue 10010 cannot be played") == 1; },
                 "the failed cue reported");
}

TEST_F(DeveloperScenes, TheExploreHarnessEndsItsEventsWithATreasure) {
  open("test_exproler");
  const auto data = SceneObject::findComponent<test_exproler>()->createExploreStartData();
  ASSERT_EQ(data.events.size(), 4u);
  EXPECT_EQ(data.events[2].symbols.at(0).reward.at(0).type, REWARD_TYPE::GOLD);
  EXPECT_EQ(data.events[3].treasureboxes.at(0).reward.at(0).reward_typeid, 10030);
  EXPECT_EQ(data.stage.floors.size(), 32u);
}

}  // namespace
