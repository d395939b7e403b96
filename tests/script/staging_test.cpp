#include "app/core/app.h"
#include "battle/hud/panels/get_item_set.h"
#include "engine/io/resources.h"
#include "engine/widgets/label.h"
#include "models/chr_loader.h"
#include "models/model_host.h"
#include "models/motion/model_control_base.h"
#include "models/motion/model_data.h"
#include "models/motion/motion_controls.h"
#include "script/display/model_variable.h"
#include "script/display/scene_object_variable.h"
#include "script/script_fixture.h"
#include "support/app_test.h"
#include "ui/effects/screen_effect_mgr.h"

namespace {

class ScriptStaging : public ScriptFixture<AppTest> {
 protected:
  ScriptStaging() {
    setScene("Home", R"(<Object component="SceneBaseBehaviour"><MainCamera/><UiRoot/></Object>)");
    launchInto(SCENE_HOME);
  }

  Ref<SceneObject> objectOf(std::string_view name) const {
    return script->getValue<ScriptorVariableSceneObject>(name)->getSceneObject();
  }
  void waitForEnd() {
    player.waitFor([&] { return script->isEnd(); }, "the script's end");
  }
};

TEST_F(ScriptStaging, ShowsAPictureAModelAnEffectAndAMessageAndEndsOnATouch) {
  Ptr<battle::CharaModel> hero;
  chr::ChrLoader::Instance()->LoadPlayerModelAsync(
      DRAVEL_TYPE::SINGER, 0, [&](Ptr<battle::CharaModel> model) { hero = model; });
  player.waitFor([&] { return bool(hero); }, "the model");
  hero->model()->set_name("Hero");
  hero->model()->addComponent<AnimationRateControl>();
  hero->control()->playWaitAnimation();

  play(R"(Image sky Create "backdrops/Bg_Dawn_00" 1136,640,1
sky Attach_Anchor "C" 1
sky.pos = 0,0,300
sky.Color = 1,1,1,0
sky Show
sky.Color To 1,1,1,1 0.5
Image crest CreateSprite "atlases/Cmn" "Cmn_Crest_00" 128,128,1
crest Attach_Anchor "C" 1
crest Show
crest.pos To 0,200,0 0.3
Label caption Create "Font02_32"
caption Attach_Anchor "C" 1
caption.scale = 32,32,1
caption.pos.y = 110
caption Fmt "Day {0:d2}" 3
Model hero Find "Hero"
hero Attach_Anchor "C" 1
hero.pos = -400,-290,50
hero.rot = 0,160,0
hero.scale = 220,220,220
hero SetAnimRate 0.5 0.2
Wait sky
SE 1001000
Fx spark Create2D "ef_Cmn_Tap" 0 "C" "FX"
spark Active 1
MsgWindow talk CreateNPC
talk SetTitle "Guide"
talk SetText "The valley wakes."
talk Open
Wait talk
talk Close
TouchScreen prompt
prompt Show
Wait prompt)");
  player.sees("Day 03");
  player.sees("The valley wakes.");
  player.screenshot("script_staging");
  EXPECT_EQ(objectOf("crest")->localPosition().y, 200);
  player.tapScreen();
  player.doesNotSee("The valley wakes.");
  player.wait(2);
  EXPECT_FALSE(script->isEnd());
  player.tapScreen();
  waitForEnd();
  EXPECT_EQ(failedLines(), 0);

  const Ref<SceneObject> sky = objectOf("sky");
  script->release();
  step();
  EXPECT_FALSE(sky);
}

TEST_F(ScriptStaging, AModelHandedToTheScriptByTheScreenChangesItsSpeed) {
  const Ref<SceneObject> hero = SceneObject::create("Hero");
  hero->addComponent<AnimationRateControl>();
  script = ScriptorMgr::Instance()->createScriptor("test");
  script->autoDestroy(false);
  script->setValue("hero", makePtr<ScriptorVariableModel>(hero));
  script->setScript("hero SetAnimRate 0.5 0.2");
  script->start(true);
  EXPECT_TRUE(script->isEnd());
  EXPECT_EQ(failedLines(), 0);
}

TEST_F(ScriptStaging, PlacementFollowsWhicheverChangedItLast) {
  const Ref<SceneObject> prop = SceneObject::create("Prop");
  play(R"(SceneObject prop Find "Prop"
Wait
Vector seen = prop.pos
prop.pos = 5,0,0
Wait
prop RotToPos 6,0,0 0.5
Wait prop)");
  prop->set_localPosition({1, 2, 3});
  step();
  EXPECT_EQ(valueOf("seen"), "(1,2,3)");
  prop->set_localPosition({9, 9, 9});
  waitForEnd();
  EXPECT_EQ(prop->localPosition(), Vec3(5, 0, 0));
  EXPECT_NEAR(prop->localEulerAngles().y, 90, 1e-3);

  script->release();
  step();
  EXPECT_TRUE(prop) << "what it only found is not its own";
}

TEST_F(ScriptStaging, AWaitOnADestroyedOrUnloadableObjectEnds) {
  const Ref<SceneObject> prop = SceneObject::create("Prop");
  play(R"(Image lost Create "" 1,1,1
Wait lost
SceneObject prop Find "Prop"
prop.pos To 1,0,0 1000
Wait prop)");
  player.wait(1);
  EXPECT_FALSE(script->isEnd());
  destroy(prop);
  waitForEnd();
  EXPECT_TRUE(script->value_list().empty());
}

TEST_F(ScriptStaging, AModelPlaysOneActionListAtATimeAndIsWaitedFor) {
  const Ref<SceneObject> model = SceneObject::create("Rival");
  model->addComponent<ModelCmnData>()->SetActionTag("pl_002");
  struct Request {
    std::string tag, list;
    BATTLE5_MEMBER_TYPE acting, target;
    Action on_end;
    Callback<void(bool)> on_start;
  };
  std::vector<Request> requests;
  const std::string script_text = R"(Model rival Find "Rival"
rival PlayPlayList "Act_Slash" "USER2" "Nobody"
rival PlayPlayList "Act_Again" "USER1" "ENEMY1"
Wait rival
rival PlayPlayList "Act_Guard" "USER1" "ENEMY3"
Wait rival)";
  play(script_text);
  waitForEnd();
  EXPECT_EQ(failedLines(), 3) << "no battle is there to play it";

  ModelHost::change_action_play_list = [&](const std::string& tag, const std::string& list,
                                           BATTLE5_MEMBER_TYPE acting, BATTLE5_MEMBER_TYPE target,
                                           Action on_end, Callback<void(bool)> on_start) {
    requests.push_back({tag, list, acting, target, on_end, on_start});
  };
  play(script_text);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(failedLines(), 4) << "one list at a time";
  EXPECT_EQ(requests[0].tag, "pl_002");
  EXPECT_EQ(requests[0].list, "Act_Slash");
  EXPECT_EQ(requests[0].acting, BATTLE5_MEMBER_TYPE::USER2);
  EXPECT_EQ(requests[0].target, BATTLE5_MEMBER_TYPE::NONE);
  requests[0].on_start(true);
  player.wait(1);
  EXPECT_FALSE(script->isEnd());
  requests[0].on_end();
  player.waitFor([&] { return requests.size() == 2; }, "the second list");
  EXPECT_EQ(requests[1].target, BATTLE5_MEMBER_TYPE::ENEMY3);
  requests[1].on_start(false);
  waitForEnd();
  ModelHost::change_action_play_list = nullptr;
}

TEST_F(ScriptStaging, ATouchWaitTakesOnlyAClickInItsRectangleEvenWhileSkipping) {
  play("Wait 100\nTouch \"C\" 100,100 100,0\nInt touched");
  ScriptorMgr::Instance()->skip(true);
  player.tap(Vec2(568, 320));
  player.wait(0.5);
  EXPECT_FALSE(script->isEnd());
  player.tap(Vec2(568 + 150, 320 - 50));
  waitForEnd();
}

TEST_F(ScriptStaging, DrivesFadesTimeScalesCountersAndBelts) {
  Resources::add("props/Score.xml", R"(<Digits/>)");
  App::Instance()->battle_timescale_game = 1;
  play(R"(FadeTo 255,0,0,255 0.1
Wait 0.5
Int covered = IsExistFade
SystemTimeScale "Slow"
Counter score Load "props/Score"
score Set 12345
Window belt CreateBelt
belt SetText "Second wave"
belt Show)");
  waitForEnd();
  player.sees("Second wave");
  EXPECT_EQ(valueOf("covered"), "1");
  Color shown;
  EXPECT_TRUE(ScreenEffectMgr::Instance()->getFadeColor(shown));
  EXPECT_EQ(shown, Color(1, 0, 0, 1));
  EXPECT_EQ(Time::scale(), 1.5f);
  EXPECT_EQ(valueOf("score.num"), "12345");
  EXPECT_EQ(failedLines(), 0);
}

// The battle's counter and panels take a bare word; a line fails without them or with another word.
TEST_F(ScriptStaging, TheBattleCounterTakesAWordAndFailsWithoutTheCounter) {
  play("GetItem Update\nDravelPanel In");
  waitForEnd();
  EXPECT_EQ(failedLines(), 2);
  SceneObject::create("Counter")->addComponent<ui::battle::GetItemSet>();
  play("GetItem In\nGetItem Update\nGetItem Out");
  waitForEnd();
  EXPECT_EQ(failedLines(), 2);
  play("GetItem \"Update\"\nGetItem Sideways");
  waitForEnd();
  EXPECT_EQ(failedLines(), 4);
}

TEST_F(ScriptStaging, ATouchSkipsAMovie) {
  installArchives({"opening.cpk"});
  play("MoviePlayer film\nfilm Play \"opening.cpk\"\nfilm Skip \"ON\"\nWait film");
  player.wait(1.5);
  EXPECT_FALSE(script->isEnd());
  player.tapScreen();
  player.patience = 2;
  waitForEnd();
}

}  // namespace
