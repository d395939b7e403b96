#include <unistd.h>

#include <fstream>

#include "app/core/app.h"
#include "app/core/app_init.h"
#include "app/core/screen_aspect.h"
#include "app/scene/scene_base_behaviour.h"
#include "assets/local_content.h"
#include "engine/device/device.h"
#include "engine/io/resources.h"
#include "engine/media/audio_output.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/templates/template.h"
#include "engine/widgets/label.h"
#include "engine/widgets/panel.h"
#include "engine/widgets/ui_root.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/data_container.h"
#include "shared/text/str_table.h"
#include "support/app_test.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/loading_ui_mgr.h"
#include "ui/effects/screen_effect_mgr.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using RENDITION = scene::SimpleSceneMgr::RENDITION;

std::vector<std::string> notices;
// What a scene does as it begins, before it shows, and as its page changes.
std::function<void()> onBegin;
std::function<void()> onPage;
std::function<void()> onDisplay;

// A scene root that tells what it hears.
class ProbeScene : public SceneBaseBehaviour {
 public:
  void notifyBeginScene() override {
    note("begin");
    if (onBegin) std::exchange(onBegin, nullptr)();
  }
  void notifyUpdateDisplay() override {
    note("display");
    if (onDisplay) std::exchange(onDisplay, nullptr)();
  }
  void notifyUpdatePage() override {
    note("page");
    if (onPage) std::exchange(onPage, nullptr)();
  }
  void notifyBack() override { note("back"); }
  void notifyChangeScene() override {
    note("leave");
    SceneBaseBehaviour::notifyChangeScene();
  }

 private:
  void note(std::string_view what) {
    notices.push_back(fmt::format("{} {}", object()->name(), what));
  }
  void registAddScenes() override {
    for (const std::string& name : m_parts) m_addscene_list.emplace_back(name, name != "Hidden");
  }
  void onFail() { fail("a slip in a screen"); }

  std::vector<std::string> m_parts;
  COMPONENT(ProbeScene, SceneBaseBehaviour, BIND(m_parts), HANDLERS(onFail));
};
REGISTER_COMPONENT(ProbeScene);

// Takes its object away on its first frame, as a part that a screen drops while it starts.
class Vanish : public Component {
  void onFirstFrame() override { destroy(object()); }
  COMPONENT(Vanish, Component);
};
REGISTER_COMPONENT(Vanish);

class SceneFlow : public AppTest {
 protected:
  SceneFlow() {
    for (const char* name : {"Title", "Home", "Shop", "Hidden", "DeckSl"}) setProbe(name);
    notices.clear();
  }

  static void setProbe(std::string_view name, std::string_view parts = "") {
    setScene(name, fmt::format(R"(<Object name="{0}Root" component="ProbeScene" parts="{1}"><UiRoot>
        <Anchor side="Top"><Label text="{0} screen" y="-40"/></Anchor>
        <Button text="Fail" click="onFail"/></UiRoot></Object>)",
                               name, parts));
  }

  void start() {
    launch();
    notices.clear();
  }

  static Color fadeColor() {
    Color shown;
    ScreenEffectMgr::Instance()->getFadeColor(shown);
    return shown;
  }
};

TEST_F(SceneFlow, BootsIntoTheTitleAndReleasesEverythingAtExit) {
  AppInit::boot();
  stepSeconds(0.7);
  player.screenshot("boot");
  quit();

  std::vector<size_t> alive_after_exit;
  Dbg::set_enabled(true);
  for (int run = 0; run < 2; ++run) {
    setProbe("Title");
    launch();
    player.sees("Title screen");
    // The usual boot starts the scene manager in a scene of its table.
    EXPECT_EQ(sceneMgr().now_scene_id(), SCENE_TITLE);
    EXPECT_THAT(logLines(), Not(Contains(HasSubstr("LowdedLevel_Unknown!!"))));
    EXPECT_EQ(Time::targetFrameRate(), 30);
    EXPECT_FALSE(Screen::verticalSync());
    EXPECT_TRUE(Scenes::find("Advertise"));
    quit();
    EXPECT_FALSE(App::Instance() || GameMgr::getInstance());
    alive_after_exit.push_back(Object::liveCount());
  }
  EXPECT_EQ(alive_after_exit[0], alive_after_exit[1]);
}

TEST_F(SceneFlow, AChangeFadesWaitsUntilReadyAndKeepsOneUiRoot) {
  start();
  const Ref<SceneObject> ui_root = Global::getUIRoot();
  bool ready = false;
  sceneMgr().setNextSceneID(
      SCENE_HOME, {.page_id = 3, .page_data = 44, .preCreateSceneCB = [&] { return ready; }});
  player.wait(0.25);
  EXPECT_NEAR(fadeColor().a, 0.5, 0.15);
  player.wait(3);
  EXPECT_EQ(fadeColor(), kBlack);
  EXPECT_TRUE(LoadingUIMgr::isValidUI());
  EXPECT_EQ(Scenes::active()->name(), "Empty");
  // The black screen between two scenes runs at the game's rate, like any other.
  EXPECT_EQ(Time::pacedFrameRate(), 30);
  player.screenshot("scene_loading");

  ready = true;
  waitForScene(SCENE_HOME);
  EXPECT_EQ(Time::pacedFrameRate(), 30);
  EXPECT_THAT(notices, ElementsAre("TitleRoot leave", "HomeRoot begin", "HomeRoot display"));
  EXPECT_EQ(sceneMgr().now_page_id(), 3);
  EXPECT_EQ(sceneMgr().page_data(), 44);
  EXPECT_FALSE(LoadingUIMgr::isShow());
  EXPECT_THAT(player.visibleTexts(), testing::UnorderedElementsAre("Home screen", "Fail"));
  EXPECT_TRUE(player.canTap("Fail"));
  EXPECT_EQ(SceneObject::find("Top Anchor")->root(), ui_root);
}

// A scene may hang its parts on an anchor of its own name, which the kept UI root does not have:
// that anchor joins the kept UI whole, rather than dropping its parts out of the UI. It leaves with
// its scene, as does a part that carries an anchor of its own, which would otherwise outlive what
// its parts refer to.
TEST_F(SceneFlow, AnAnchorOfTheScenesOwnNameJoinsTheUiWhole) {
  setScene("Shop", R"(<Object name="ShopRoot" component="ProbeScene"><UiRoot>
      <Anchor name="ShopCorner" side="Top"><Label text="Corner" y="-40"/></Anchor>
      <Object name="ShopGuide" component="Anchor" side="Bottom"><Label text="Guide"/></Object>
      <Object name="ShopBackdrop"/></UiRoot></Object>)");
  start();
  const Ref<SceneObject> camera = Global::getUICamera()->object();
  sceneMgr().setNextSceneID(SCENE_SHOP);
  waitForScene(SCENE_SHOP);
  player.sees("Corner");
  player.sees("Guide");
  for (const char* name : {"ShopCorner", "ShopGuide", "ShopBackdrop"}) {
    const Ref<SceneObject> part = SceneObject::find(name);
    ASSERT_TRUE(part) << name;
    EXPECT_EQ(part->parent(), camera) << name;
  }
  EXPECT_EQ(SceneObject::find("ShopCorner")->childCount(), 1);

  sceneMgr().setNextSceneID(SCENE_HOME);
  waitForScene(SCENE_HOME);
  for (const char* name : {"ShopCorner", "ShopGuide", "ShopBackdrop"})
    EXPECT_FALSE(SceneObject::find(name)) << name << " leaves with its scene";
  EXPECT_TRUE(SceneObject::find("Top Anchor")) << "the kept root's own anchors stay";
}

TEST_F(SceneFlow, AChangeWithoutAFadeKeepsTheGamesFrameRate) {
  start();
  sceneMgr().setNextSceneID(SCENE_HOME, {.rendition = RENDITION::NONE});
  for (int frame = 0; frame < 60 && !sceneMgr().isNowSceneID(SCENE_HOME); ++frame) {
    player.wait(1.0 / 30);
    EXPECT_EQ(Time::pacedFrameRate(), 30);
  }
  waitForScene(SCENE_HOME);
  EXPECT_EQ(Time::pacedFrameRate(), 30);
}

TEST_F(SceneFlow, TheStackLeadsBackThroughPagesAndScenes) {
  start();
  sceneMgr().setNextSceneID(SCENE_HOME);
  waitForScene(SCENE_HOME);
  // A change through the stack fades whatever presentation is asked for.
  sceneMgr().pushNowAndChange(SCENE_SHOP, 1, 7, 0, RENDITION::NONE);
  EXPECT_TRUE(ScreenEffectMgr::Instance()->isFade());
  waitForScene(SCENE_SHOP);
  notices.clear();
  sceneMgr().pushNowAndChange(SCENE_NULL, 2);
  waitForScene(SCENE_SHOP);
  EXPECT_THAT(notices, ElementsAre("ShopRoot page", "ShopRoot begin", "ShopRoot display"));

  sceneMgr().pop();
  waitForScene(SCENE_SHOP);
  EXPECT_EQ(sceneMgr().now_page_id(), 1);
  sceneMgr().pop();
  waitForScene(SCENE_HOME);
  EXPECT_EQ(sceneMgr().page_data(), 7);
  sceneMgr().pop();
  EXPECT_TRUE(sceneMgr().step_none());
}

TEST_F(SceneFlow, ARequestMadeAsThePageChangesStands) {
  start();
  onPage = [] { sceneMgr().setNextSceneID(SCENE_HOME, {.page_id = 5}); };
  sceneMgr().setNextPageID(2);
  waitForScene(SCENE_HOME);
  EXPECT_EQ(sceneMgr().now_page_id(), 5);
  EXPECT_TRUE(sceneMgr().isNowSceneID(toInt(SCENE_HOME)));
  EXPECT_FALSE(sceneMgr().isNowSceneID(toInt(SCENE_TITLE)));
}

// A scene that leaves as soon as it shows keeps the screen black: the fade-in of the change that
// brought it is not started over the next one.
TEST_F(SceneFlow, ARequestMadeAsTheSceneShowsStands) {
  start();
  bool shop_ready = false;
  onDisplay = [&] {
    sceneMgr().setNextSceneID(SCENE_SHOP, {.preCreateSceneCB = [&] { return shop_ready; }});
  };
  sceneMgr().setNextSceneID(SCENE_HOME);
  player.waitFor([] { return Scenes::active()->name() == "Empty" && !onDisplay; },
                 "the home scene to leave");
  player.wait(1);
  EXPECT_EQ(fadeColor(), kBlack);
  EXPECT_TRUE(LoadingUIMgr::isShow());
  shop_ready = true;
  waitForScene(SCENE_SHOP);
  player.sees("Shop screen");
  EXPECT_THAT(notices, ElementsAre("TitleRoot leave", "HomeRoot begin", "HomeRoot display",
                                   "HomeRoot leave", "ShopRoot begin", "ShopRoot display"));
}

TEST_F(SceneFlow, SomeRequestsAreRefused) {
  start();
  EXPECT_FALSE(sceneMgr().setNextSceneID(SCENE_TITLE, {.is_force_change = false}));
  sceneMgr().before_change_scene_callback +=
      [](SCENE_ID scene, int32_t, auto, RENDITION) { return scene == SCENE_SHOP; };
  // One that lets every change pass does not overrule one that holds it back.
  sceneMgr().before_change_scene_callback +=
      [](SCENE_ID, int32_t, auto, RENDITION) { return true; };
  EXPECT_FALSE(sceneMgr().setNextSceneID(SCENE_HOME));
  EXPECT_TRUE(sceneMgr().setNextSceneID(SCENE_SHOP));
  EXPECT_TRUE(sceneMgr().setNextSceneID(SCENE_HOME));
  gameMgr()._is_patch_or_app_update = true;
  EXPECT_FALSE(sceneMgr().setNextSceneID(SCENE_SHOP));
  EXPECT_TRUE(sceneMgr().setNextSceneID(SCENE_TITLE));
}

TEST_F(SceneFlow, ARequestForTheSceneThatWasJustLeftLoadsItAgain) {
  start();
  sceneMgr().setNextSceneID(SCENE_HOME, {.preCreateSceneCB = [] { return false; }});
  player.doesNotSee("Title screen");
  sceneMgr().setNextSceneID(SCENE_TITLE);
  waitForScene(SCENE_TITLE);
  player.sees("Title screen");
}

TEST_F(SceneFlow, AnIndicatorThatFailsToLoadDoesNotHoldUpTheChange) {
  for (const std::string& path : Resources::list("03_UI_Assets")) {
    if (containsText(path, "Loading_Load01")) Resources::add(path, "<Broken");
  }
  expectError("Loading_Load01");
  start();
  sceneMgr().setNextSceneID(SCENE_HOME);
  waitForScene(SCENE_HOME);
}

TEST_F(SceneFlow, SubScenesJoinTheUiAndLeaveWithTheirScene) {
  setProbe("Home", "Home DeckSl Hidden");
  start();
  sceneMgr().setNextSceneID(SCENE_HOME);
  waitForScene(SCENE_HOME);
  EXPECT_EQ(sceneMgr().now_scene()->object()->name(), "HomeRoot");
  EXPECT_TRUE(player.canSee("Home screen") && player.canSee("DeckSl screen"));
  EXPECT_FALSE(player.canSee("Hidden screen"));
  EXPECT_TRUE(Global::getUICamera()->object()->findChild("Hidden"));
  // A fade that a scene laid over the whole UI ends with that scene.
  Global::getUIRoot()->addComponent<Panel>()->set_alpha(0.5f);

  sceneMgr().setNextSceneID(SCENE_SHOP);
  waitForScene(SCENE_SHOP);
  EXPECT_THAT(player.visibleTexts(), testing::UnorderedElementsAre("Shop screen", "Fail"));
  EXPECT_FALSE(Global::getUIRoot()->getComponent<Panel>());
}

// A part of a screen that its template cannot make, as one that names a field that this program
// lacks, does not leave the screen empty for ever: the player is told, and goes back to the title.
TEST_F(SceneFlow, ASubSceneThatCannotBeMadeIsToldAndLeadsToTheTitle) {
  setProbe("Home", "DeckSl");
  setScene("DeckSl", R"(<Object name="DeckSlRoot" component="ProbeScene" m_label="Label"/>)");
  expectError("m_label");
  expectError("DeckSl");
  start();
  sceneMgr().setNextSceneID(SCENE_HOME);
  player.sees("Something went wrong");
  player.tapScreen();
  waitForScene(SCENE_TITLE);
}

// The part is then looked for among the scenes; where there is none either, that is told, and the
// scene goes on with an empty holder in its place.
TEST_F(SceneFlow, ASubSceneThatNothingProvidesLeavesAnEmptyHolderAndTheSceneGoesOn) {
  setProbe("Home", "Gone");
  expectError("there is no scene \"Gone\"");
  start();
  sceneMgr().setNextSceneID(SCENE_HOME);
  player.waitFor(
      [] {
        const auto root = sceneMgr().now_scene();
        return root && root->object()->name() == "HomeRoot" && root->isInitialized();
      },
      "the home scene's start");
  const Ref<SceneObject> holder = subSceneHolder("Gone");
  ASSERT_TRUE(holder);
  EXPECT_TRUE(holder->children().empty());
}

// A part that only the scenes provide, and not the loader, is waited for as it loads, so that its
// UI joins its holder as any other part's does.
TEST_F(SceneFlow, ASubSceneThatOnlyTheScenesProvideJoinsItsHolder) {
  setProbe("Home", "Backstage");
  setScene("BackstageStage", R"(<Object name="BackstageRoot" component="ProbeScene"><UiRoot>
      <Anchor side="Top"><Label text="Backstage screen" y="-80"/></Anchor></UiRoot></Object>)");
  // The scenes find it under another file name than the loader looks for.
  const auto source = [](std::string_view stage) {
    return [stage](std::string_view name) -> Ptr<SceneObject> {
      const std::string file = name == "Backstage" ? std::string(stage) : std::string(name);
      const auto scene = Resources::store().resolve<Template>(fmt::format("scenes/{}", file));
      if (!scene) fail("there is no scene \"{}\"", name);
      return std::shared_ptr<SceneObject>(scene.shared(), scene->root().get());
    };
  };
  struct Restore {
    std::function<Ptr<SceneObject>(std::string_view)> plain;
    ~Restore() { Scenes::setSource(plain); }
  } restore{source("Backstage")};
  Scenes::setSource(source("BackstageStage"));
  start();
  sceneMgr().setNextSceneID(SCENE_HOME);
  waitForScene(SCENE_HOME);
  player.sees("Backstage screen");
  const Ref<SceneObject> holder = subSceneHolder("Backstage");
  ASSERT_TRUE(holder);
  const auto labels = holder->getComponentsInChildren<Label>();
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0]->text(), "Backstage screen");
  EXPECT_EQ(SceneObject::findComponents<UIRoot>().size(), 1u);
}

// A part that goes away before it has started is not waited for.
TEST_F(SceneFlow, ASubSceneThatGoesBeforeItHasStartedIsNotWaitedFor) {
  setProbe("Home", "DeckSl");
  setScene("DeckSl", R"(<Object name="DeckSlRoot" component="ProbeScene Vanish"/>)");
  start();
  sceneMgr().setNextSceneID(SCENE_HOME);
  waitForScene(SCENE_HOME);
  player.sees("Home screen");
  EXPECT_FALSE(SceneObject::find("DeckSlRoot"));
}

// Sound still starting as the first scene starts: the frame loop stands, and a later scene's
// start finds sound ready and sets it going.
TEST_F(SceneFlow, ASoundStartThatFailsHoldsTheFrameLoopUntilALaterSceneStarts) {
  Dbg::set_enabled(true);
  AudioOutput::holdStartFor(3);
  AppInit::boot("Title");
  player.waitFor([] { return static_cast<bool>(Scenes::find("Title")); }, "the title");
  const auto shown = [] {
    return sceneMgr().step_none() && !ScreenEffectMgr::Instance()->isFade();
  };
  EXPECT_FALSE(stepUntil(shown, 1.5));
  EXPECT_THAT(logLines(), Contains(HasSubstr("failed! SoundMgr::initialize")));
  Scenes::load("Home");
  EXPECT_TRUE(stepUntil(shown));
  player.sees("Home screen");
}

TEST_F(SceneFlow, AnExceptionLeadsThroughOneDialogToTheTitle) {
  start();
  sceneMgr().setNextSceneID(SCENE_HOME);
  waitForScene(SCENE_HOME);
  expectError("a slip in a screen");
  player.tap("Fail");
  player.sees("Something went wrong");
  Dbg::set_enabled(true);
  setLogThreshold(LogLevel::Info);
  guarded([] { fail("a slip in a screen, again"); });
  Dbg::set_enabled(false);
  // The message, and then the stack that caught it.
  const std::vector<std::string>& lines = logLines();
  const auto message = std::ranges::find_if(lines, [](const std::string& line) {
    return line.ends_with("Catched Exception in app_update: a slip in a screen, again");
  });
  ASSERT_NE(message, lines.end());
  ASSERT_NE(message + 1, lines.end());
  EXPECT_THAT(message[1], HasSubstr("\n"));
  player.wait(1);
  player.screenshot("frame_error");
  player.tapScreen();
  waitForScene(SCENE_TITLE);
  EXPECT_FALSE(player.canSee("Something went wrong"));
}

TEST_F(SceneFlow, NoManagerIsSteppedWhilePaused) {
  start();
  sceneMgr().setNextSceneID(SCENE_HOME);
  World::notifyPause(true);
  player.wait(5);
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_TITLE));
  World::notifyPause(false);
  waitForScene(SCENE_HOME);
}

TEST_F(SceneFlow, QueuedReloadsRunOnceBeforeTheNextScene) {
  start();
  EXPECT_FALSE(StrTable::contains(StrTable::COMMON, 40, 4));
  installLocalContent();
  for (const char* name : {"first", "second"}) {
    App::Instance()->initializeAssetsReq({.e_cb = [name] { notices.push_back(name); }});
  }
  sceneMgr().setNextSceneID(SCENE_HOME);
  player.waitFor([] { return App::Instance()->_initassets_state() == App::INITASSETS_STATE::NONE; },
                 "the reload");
  // The tables take their frames at the game's rate.
  EXPECT_EQ(Time::pacedFrameRate(), 30);
  waitForScene(SCENE_HOME);
  EXPECT_THAT(notices, ElementsAre("TitleRoot leave", "first", "second", "HomeRoot begin",
                                   "HomeRoot display"));
  EXPECT_TRUE(StrTable::contains(StrTable::COMMON, 40, 4));
  for (const Ref<IDataContainerBase>& table : DataContainer::container_list()) {
    EXPECT_TRUE(table->initialized()) << typeName(typeid(*table.get()));
  }
  EXPECT_FALSE(LoadingUIMgr::isShow());
}

TEST_F(SceneFlow, TheBackKeyGoesToAWindowBeforeTheSceneAndNotDuringAChange) {
  start();
  DialogMgr::Instance()->openOneBtnDialog("Notice", "A window", "Fine");
  player.waitFor([&] { return player.canTap("Fine"); });
  player.back();
  player.doesNotSee("A window");
  EXPECT_THAT(notices, testing::IsEmpty());
  player.back();
  step(2);
  sceneMgr().setNextSceneID(SCENE_HOME);
  player.back();
  step(2);
  EXPECT_THAT(notices, ElementsAre("TitleRoot back"));
}

TEST_F(SceneFlow, ATouchLeavesEffectsThatEndByThemselves) {
  start();
  const Ref<SceneObject> anchor = Global::getAnchor(Global::ANCHOR::LT);
  player.press(Vec2(300, 200));
  player.moveBy({260, 120}, 6);
  EXPECT_EQ(anchor->childCount(), 2);
  player.screenshot("touch_effects");
  player.wait(3);
  EXPECT_EQ(anchor->childCount(), 1);
  player.release();
  player.wait(1);
  EXPECT_EQ(anchor->childCount(), 0);
}

TEST_F(SceneFlow, TheDeviceTableMatchesByPrefix) {
  Device::setFacts({.model = "Slate 7"});
  start();
  const std::pair<const char*, int32_t> kCases[] = {
      {"Other,1\nSlate,1", App::kAlphaFill}, {"#Slate,1\nslate,1\nSlate,0\nSlate 70,1\nSlate", 0}};
  for (const auto& [table, flags] : kCases) {
    Resources::add(std::string(App::DEVICE_INIT_TEXT_NAME), table);
    App::Instance()->initializeDevice();
    step(2);
    EXPECT_EQ(App::Instance()->device_init_flags(), flags) << table;
  }
}

TEST_F(SceneFlow, TheUiFollowsTheWindowsShape) {
  start();
  Screen::setSize(1024, 768);
  step(3);
  EXPECT_NEAR(Global::UISCREEN_W(), 1136, 1);
  EXPECT_NEAR(Global::UISCREEN_H(), 852, 1);
  EXPECT_EQ(Global::getUICamera()->orthographicSize, 1) << "its root makes room by itself";

  Screen::setSize(1600, 640);
  step(3);
  const Vec3 left_edge = Global::convWidgetsScreenToEngineScreen({});
  EXPECT_NEAR(left_edge.x, 231, 1);
  EXPECT_TRUE(ScreenEffectMgr::Instance()->findEvent("BlackBelt_L_LAYER_TOP_ANCHOR_LT"));
}

using CameraFit = WorldTest;

TEST_F(CameraFit, BarsOrSizeKeepTheDesignInView) {
  Screen::setSize(1024, 768);
  const Ref<Camera> camera = SceneObject::create("Camera")->addComponent<Camera>();
  camera->object()->addComponent<Aspect>();
  camera->object()->addComponent<AutoOrthographicSize>();
  EXPECT_NEAR(camera->viewport.y, 0.1244, 0.0001);
  EXPECT_EQ(camera->viewport.width, 1);
  EXPECT_NEAR(camera->orthographicSize, 1.331, 0.001);

  Screen::setSize(1280, 640);
  camera->object()->addComponent<Aspect>();
  EXPECT_NEAR(camera->viewport.x, 0.05625, 0.0001);

  // One below a UI root is sized as any other.
  Screen::setSize(1024, 768);
  const Ref<SceneObject> root = SceneObject::create("Root");
  root->addComponent<UIRoot>();
  const Ref<Camera> below = SceneObject::create("Below")->addComponent<Camera>();
  below->object()->setParent(root);
  below->object()->addComponent<AutoOrthographicSize>();
  EXPECT_NEAR(below->orthographicSize, 1.331, 0.001);
}

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
int64_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  int64_t pages = 0;
  int64_t resident = 0;
  statm >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

// What a scene decoded and let go of on its way in, below what it keeps, goes back to the system
// once the scene shows.
TEST_F(SceneFlow, TheRoomThatASceneFreedOnItsWayInGoesBackWhenItShows) {
  start();
  constexpr int64_t kFreed = 64 << 20;
  std::unique_ptr<char[]> kept;
  int64_t before = 0;
  onBegin = [&] {
    std::vector<std::unique_ptr<char[]>> pieces;
    for (int64_t size = 0; size < kFreed; size += 1024) {
      pieces.push_back(std::make_unique_for_overwrite<char[]>(1024));
      std::fill_n(pieces.back().get(), 1024, 'x');
    }
    kept = std::make_unique<char[]>(1024);
    pieces.clear();
    before = residentBytes();
  };
  sceneMgr().setNextSceneID(SCENE_HOME);
  waitForScene(SCENE_HOME);
  ASSERT_GT(before, 0);
  EXPECT_LT(residentBytes(), before - kFreed / 2);
}
#endif

}  // namespace
