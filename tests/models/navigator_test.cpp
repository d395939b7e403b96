/*
 * Puts a puppet model through its motions, voice, message window, touch and loading in a small
 * Home scene, and checks what the reader of its settings answers. The fixture builds the scene
 * from text, launches into it and keeps the model and its window. Tests then bring up a puppet by
 * id, or feed it small files of their own through Resources. Answers to a load gather in one
 * shared list, in the order in which they come. The settings test at the end needs no scene.
 */
#include "app/sound/sound_mgr.h"
#include "assets/file_manager.h"
#include "engine/io/resources.h"
#include "engine/media/archive_binder.h"
#include "engine/media/audio_player.h"
#include "engine/media/sound_clip.h"
#include "engine/render/camera.h"
#include "models/puppet/lapp_model.h"
#include "models/puppet/model_setting.h"
#include "shared/masterdata/navi_tables.h"
#include "support/app_test.h"
#include "ui/messages/message_window_base.h"

namespace {

using testing::ElementsAre;

class Navigator : public AppTest {
 protected:
  Navigator() {
    // `input_obj` and `message_window` name the sibling objects Catcher and Speech, so a name
    // changed in one place must change in the other.
    setScene("Home", R"(
      <Object component="SceneBaseBehaviour">
        <UiRoot>
          <Object name="Catcher" component="LAppInputForWidgets BoxCollider"/>
          <Object name="Navi" component="LAppModel" scale="512" input_obj="Catcher" message_window="Speech"
                  defaultJson="models/puppets/navi_fallback.model.json"/>
          <Object name="Speech" component="MessageWindowBase" x="280"><Label id="m_msg_lbl" width="400"/></Object>
        </UiRoot>
      </Object>)");
    launchInto(SCENE_HOME);
    model = SceneObject::findComponent<LAppModel>();
    window =
        model->object()->root()->getComponentInChildren<ui::common::MessageWindowBase>(Search::All);
  }

  Callback<void(bool)> note() {
    // Copies the pointer rather than capturing the fixture, so each callback writes to the same
    // list that the tests read.
    return [results = results](bool success) { results->push_back(success); };
  }
  void show(int32_t navi_id) {
    model->Initialize(navi_id, note());
    // Waits for completion, so a puppet that is expected never to complete must go to Initialize
    // directly, as the one with id 77 does.
    player.waitFor([&] { return model->is_complete(); });
  }
  // A picture puppet, whose files are given here.
  void loadPicture(const std::string& name, const std::string& setting) {
    // The setting is added before the load that asks for it by name; the files that it names must
    // have been added by the test before this call. A fixed number of frames follows instead of a
    // wait for completion, as some of these loads are meant to fail.
    Resources::add(name + ".json", setting);
    model->Initialize(note());
    model->load(name + ".json");
    step(5);
  }

  int32_t priority() const { return model->getMainMotionManager().currentPriority(); }
  float parameter(std::string_view id) const { return model->getPuppetModel()->parameter(id); }
  // Takes a place in the puppet's own units: at the scene's scale of 512, 0.9 lies about 461 of
  // its parent's units to the side.
  Vec2 onScreen(Vec2 place) const {
    return Camera::forLayer(model->object()->layer())
        ->worldToScreen(model->object()->localToWorld(Vec3(place, 0)));
  }

  Ref<LAppModel> model;
  Ref<ui::common::MessageWindowBase> window;
  Ptr<std::vector<bool>> results = makePtr<std::vector<bool>>();
};

TEST_F(Navigator, SpeaksWithMovingLipsAndThenIdles) {
  installArchives({"cv_navi_0.cpk"});
  model->Initialize(0, note());
  model->startMotion("navi", 7, 2);
  model->startMotion("navi", 1, 2);
  player.sees("A present has come for you!");
  player.waitFor([&] { return parameter("PARAM_MOUTH_OPEN_Y") > 0.6f; });
  player.screenshot("navigator_speaking");

  // While the line is being spoken even a higher priority is turned away through startMotion, so
  // the 2 stays; startMotionOnly, further down, does break in.
  model->startMotion("navi", 1, 9);
  EXPECT_EQ(priority(), 2);
  // Nothing here asks for the idle motion: the puppet must fall back to it by itself once the
  // window has closed.
  player.waitFor([&] { return !window->is_open() && priority() == LAppDefine::PRIORITY_IDLE; });
  EXPECT_LT(parameter("PARAM_MOUTH_OPEN_Y"), 0.01f);

  // A motion that cuts the voice off closes the mouth, which no voice moves afterwards.
  model->startMotion("navi", 7, 9);
  // The mouth must be seen open first, or finding it closed after the cut would prove nothing.
  player.waitFor([&] { return parameter("PARAM_MOUTH_OPEN_Y") > 0.3f; });
  model->startMotionOnly("navi", 1, 10);
  step(2);
  EXPECT_LT(parameter("PARAM_MOUTH_OPEN_Y"), 0.01f);

  // Initialize has now been called twice with the same id, yet a single true is expected in the
  // list.
  model->Initialize(0, note());
  EXPECT_THAT(*results, ElementsAre(true));
}

// A voice that no bound archive holds plays once on the puppet's own player, heard alike from
// everywhere.
TEST_F(Navigator, AVoiceClipPlaysOnceOnItsOwnPlayer) {
  show(0);
  ArchiveBinder binder;
  binder.bind(ArchiveBinder::packagedFolder() + "/CueSheet_First.cpk");
  const auto clip = makePtr<SoundClip>(binder.read("1001000.bank"));
  model->startVoiceMotion(makePtr<PuppetMotion>("<motion X='0:1 1:1'/>", "m.mtn"), clip, 7);
  EXPECT_EQ(priority(), 7);
  const Ref<AudioSource> voice = model->object()->getComponent<AudioSource>();
  ASSERT_TRUE(voice);
  EXPECT_FALSE(voice->spatial());
  EXPECT_EQ(voice->player().status(), AudioPlayer::Status::Playing);
  // A clip that looped would never reach this state, so the wait is what shows that it plays once.
  player.waitFor([&] { return voice->player().status() == AudioPlayer::Status::PlayEnd; });
}

TEST_F(Navigator, WithoutAVoiceAMessageHoldsMotionsBackForFiveSeconds) {
  show(1);
  model->startMotion("navi", 0, 2);
  player.sees("Nothing to report. How restful.");
  // The two waits bracket the five seconds: at 4.7 the message still holds, at 5.2 it has let go.
  player.wait(4.7);
  EXPECT_FALSE(model->isMsgWindowDispEnd());
  player.wait(0.5);
  EXPECT_TRUE(model->isMsgWindowDispEnd());

  model->startMotion("navi", 0, model->getForcePlayPriority());
  // The window has to be open here, so that its closing below can be put down to startMotionOnly.
  ASSERT_TRUE(window->is_open());
  model->startMotionOnly("navi", 1, 9);
  EXPECT_EQ(priority(), 9);
  EXPECT_FALSE(window->is_open());
}

TEST_F(Navigator, FollowsAFingerAndAnswersATapOnItsFace) {
  show(0);
  player.press(onScreen({0.9f, 0}));
  player.wait(1);
  EXPECT_GT(parameter("PARAM_ANGLE_X"), 5);
  player.release();
  step(2);
  // The press beside the face turned the head but started no motion, so the priority is still that
  // of idling.
  EXPECT_EQ(priority(), LAppDefine::PRIORITY_IDLE);

  player.tap(onScreen({0, 0.2f}));
  step(2);
  EXPECT_EQ(priority(), LAppDefine::PRIORITY_NORMAL);
  EXPECT_TRUE(window->is_open());
}

TEST_F(Navigator, EveryMotionOfBothLoadsAndHasItsLine) {
  for (const int32_t navi_id : {0, 1}) {
    show(navi_id);
    // Reads the same text that the model was loaded from, so a motion added to a puppet's setting
    // is tested without a change here.
    const ModelSettingJson setting(model->modelJson->text());
    for (const std::string& group : setting.getMotionGroupNames()) {
      for (int32_t n = 0; n < setting.getMotionNum(group); ++n) {
        // Closed before each motion, so that an open window can only come from the one started
        // next.
        window->immediateClose();
        // Asked anew each time, since no frame passes between two starts and the motion before
        // still holds its own priority.
        const int32_t forced = model->getForcePlayPriority();
        model->startMotion(group, n, forced);
        EXPECT_EQ(priority(), forced) << group << n;
        EXPECT_EQ(window->is_open(), setting.existMotionMessage(group, n)) << group << n;
      }
    }
    // Marks the end of the group for both puppets: index 8 is the last that can play, and 9 lies
    // beyond it.
    EXPECT_TRUE(model->isPlayableMotion("navi", 8));
    EXPECT_FALSE(model->isPlayableMotion("navi", 9));
  }
}

TEST_F(Navigator, AnUnknownOneCallsBackWithFalse) {
  model->Initialize(77, note());
  // No frame is stepped in between, so the answer must come before Initialize returns.
  EXPECT_THAT(*results, ElementsAre(false));
  EXPECT_FALSE(model->is_complete());
}

TEST_F(Navigator, OneWhoseSettingCannotBeReadLeavesTheFirstInItsPlace) {
  NaviDataContainer::Instance()->clear();
  // The table is replaced by two rows, whatever name the loader is asked for: id 0 stays usable,
  // and id 2 points to a puppet without a readable setting.
  NaviDataContainer::Instance()->loadNow([](const std::string&) {
    return "0,Selvi,4000100,94001,selvi,0\n2,Nobody,4000100,94001,nobody,0\n";
  });
  // The wait still ends, because puppet 0 completes in place of 2; only the callback tells that
  // the request failed.
  show(2);
  EXPECT_THAT(*results, ElementsAre(false));
  EXPECT_EQ(model->_navi_id(), 0);
  EXPECT_GT(ModelSettingJson(model->modelJson->text()).getMotionNum(LAppDefine::MOTION_GROUP_IDLE),
            0);
  player.wait(1);
  EXPECT_EQ(priority(), LAppDefine::PRIORITY_IDLE);
}

TEST_F(Navigator, AJointFollowsItsMotionAndADamagedOneFreesThePriority) {
  // Each good motion holds X at a number of its own, so X tells which one is playing: 1 for
  // one.mtn, 2 for two.mtn.
  Resources::add("p.moc", "<puppet size='9 9'><parameter id='X' range='0 9'/></puppet>");
  Resources::add("one.mtn", "<motion X='0:1 1:1'/>");
  Resources::add("two.mtn", "<motion X='0:2 1:2'/>");
  Resources::add("bad.mtn", "<motion X='what'/>");
  // The fades of 0 let X take its new value at once; a blend would leave it between 1 and 2 when
  // it is read.
  loadPicture("p", R"({"model": "p.moc", "camera": {"size": 3}, "motions": {
    "go": [{"file": "one.mtn", "joint": "then second", "fade_in": 0}], "bad": [{"file": "bad.mtn"}],
    "joint": [{"name": "first", "file": "one.mtn"}, {"name": "second", "file": "two.mtn", "fade_in": 0}]}})");
  EXPECT_EQ(model->getCameraSettings().value().size, 3);

  expectError("bad.mtn");
  model->startMotion("bad", 0, 5);
  step(3);
  // Priority 2 is below the 5 that the damaged motion asked for, so X reaches 1 only if that 5 was
  // given back.
  model->startRandomMotion("go", 2);
  player.wait(0.8);
  EXPECT_NEAR(parameter("X"), 1, 0.01);
  // 1.8 seconds in, the one-second motion is over and the one named by its joint has taken its
  // place.
  player.wait(1);
  EXPECT_NEAR(parameter("X"), 2, 0.01);
}

// The sway is laid over the gaze before the tilt, each held to the range: a gaze at the end of the
// range leaves no room for the sway, so the tilt takes it back a whole step.
TEST_F(Navigator, TheTiltComesAfterTheSway) {
  Resources::add("turn.moc",
                 "<puppet size='9 9'><parameter id='PARAM_ANGLE_X' range='-30 30'/></puppet>");
  loadPicture("turn", R"({"model": "turn.moc"})");
  ASSERT_TRUE(model->is_complete());
  model->setDrag(1, 0);
  model->setAccel(-1, 0, 0);
  float highest = -30;
  for (int frame = 0; frame < 420; ++frame) {
    step(1);
    // The sway keeps moving, so the peak is checked and not a single frame. The gaze gives 30, the
    // sway on top is held at 30, and the tilt takes 45 away: -15. Without the hold between them
    // the peak would lie higher.
    highest = std::max(highest, parameter("PARAM_ANGLE_X"));
  }
  EXPECT_NEAR(highest, -15, 0.01f);
}

// The puppet shows once every texture has answered, also one that cannot be read.
TEST_F(Navigator, ATextureThatCannotBeReadStillCounts) {
  Resources::add("pictured.moc", "<puppet size='9 9'><parameter id='X' range='0 9'/></puppet>");
  loadPicture("pictured", R"({"model": "pictured.moc",
    "textures": ["Puppet/selvi/texture_00.png", "Puppet/nobody/texture_00.png"]})");
  EXPECT_TRUE(model->is_complete());
}

// A motion that names no expression starts none, also when the setting has one without a name.
TEST_F(Navigator, AMotionWithoutAnExpressionStartsNone) {
  Resources::add("plain.moc", "<puppet size='9 9'><parameter id='X' range='0 9'/></puppet>");
  Resources::add("plain.mtn", "<motion X='0:1 1:1'/>");
  Resources::add("nameless.exp", "<expression X='5'/>");
  // A missing key reads as an empty text, which equals this expression's name, so a bare lookup by
  // name would find it.
  loadPicture("plain",
              R"({"model": "plain.moc", "expressions": [{"name": "", "file": "nameless.exp"}],
    "motions": {"idle": [{"file": "plain.mtn"}]}})");
  step(3);
  // Makes sure that the motion really runs; otherwise no expression would have had cause to start.
  ASSERT_EQ(priority(), LAppDefine::PRIORITY_IDLE);
  EXPECT_TRUE(model->getExpressionManager().isFinished());
}

TEST_F(Navigator, DamagedFilesLeaveItEmpty) {
  expectError("A puppet cannot be loaded");
  loadPicture("garbled", "{\"model\": ");
  EXPECT_THAT(*results, ElementsAre(false));

  Resources::add("cut.moc", "<puppet size='9");
  loadPicture("cut", R"({"model": "cut.moc"})");
  EXPECT_FALSE(model->is_complete());

  // An empty setting is valid and completes, and the failed loads before it do not keep the same
  // model from loading again.
  loadPicture("bare", "{}");
  EXPECT_TRUE(model->is_complete());
}

}  // namespace

namespace {

// What a setting lacks reads as nothing: empty texts, no entries, the default fade; a placement
// or camera is told apart from none by the answer, also when it is empty.
TEST(ModelSettings, AbsentKeysReadAsNothingAndAnEmptyPlacementStillCounts) {
  const ModelSettingJson bare(R"({"lip_sync": "", "layout": {}})");
  const ModelSetting& setting = bare;
  EXPECT_EQ(setting.getModelFile(), "");
  EXPECT_EQ(setting.getLipSyncSetting(), "");
  EXPECT_EQ(setting.getTextureNum(), 0);
  EXPECT_EQ(setting.getMotionNum("idle"), 0);
  EXPECT_EQ(setting.getMotionFile("idle", 0), "");
  EXPECT_EQ(setting.getMotionFadeIn("idle", 0), ModelSetting::kDefaultFade);
  ModelSetting::Numbers layout;
  EXPECT_TRUE(setting.getLayout(layout));
  EXPECT_TRUE(layout.empty());
  // Filled beforehand, so that a reader that clears or overwrites its argument on a false answer
  // is caught.
  ModelSetting::Numbers camera{{"size", 2}};
  EXPECT_FALSE(setting.getCameraSettings(camera));
  EXPECT_THAT(camera, ElementsAre(std::pair(std::string("size"), 2.0f))) << "left as it was";

  const ModelSettingJson full(R"({"camera": {"size": 3, "position_x": 0.5},
      "motions": {"idle": [{"file": "a.mtn", "fade_in": 200}]}})");
  ModelSetting::Numbers given;
  ASSERT_TRUE(full.getCameraSettings(given));
  EXPECT_EQ(given.at("size"), 3);
  EXPECT_EQ(given.at("position_x"), 0.5f);
  EXPECT_EQ(full.getMotionFadeIn("idle", 0), 200);
  // Each fade falls back by itself: the entry gives only `fade_in`, so `fade_out` still reads as
  // the default.
  EXPECT_EQ(full.getMotionFadeOut("idle", 0), ModelSetting::kDefaultFade);
  EXPECT_EQ(full.getMotionFile("idle", 1), "") << "beyond the group";
}

}  // namespace
