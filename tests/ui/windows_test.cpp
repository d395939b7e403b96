/*
 * Checks the life of a window: opening behind a wall that blocks taps, closing by button or back
 * key, waiting its turn in a lane, and being made late from a template. TracedWindow writes its
 * hooks and callbacks to one log, so their order can be compared with a fixed list. A Ref turns
 * false once its object is destroyed, which tells a closed window from a destroyed one. Openings,
 * closings and loads can run over several frames, so tests step time or wait before they check the
 * result.
 */
#include "assets/patch_test.h"
#include "engine/io/resources.h"
#include "support/window_test.h"
#include "ui/dialogs/message_windows.h"
#include "ui/factory/group.h"
#include "ui/factory/ui_mgr.h"
#include "ui/windows/lazy_window.h"
#include "ui/windows/popup_ui_mgr.h"
#include "ui/windows/waits.h"

using testing::ElementsAre;
using ui::cmn::CmnWindow06;

namespace {

using Log = std::vector<std::string>;

class TracedWindow : public ui::cmn::CmnWindowBase {
 public:
  Log log;
  bool can_open = true;

 private:
  bool DoInitialize() override {
    trace(preOpenCallback, "pre open");
    trace(postOpenCallback, "post open");
    trace(preCloseCallback, "pre close");
    trace(postCloseCallback, "post close");
    object()->setActive(false);
    return true;
  }
  void trace(Event<>& event, const char* name) {
    event += bind(this, [this, name] { log.emplace_back(name); });
  }
  bool IsCanOpen() override { return can_open; }
  void DoOpen() override { log.emplace_back("DoOpen"); }
  void DoClose() override { log.emplace_back("DoClose"); }
  void OnOpened() override { log.emplace_back("OnOpened"); }
  void OnClosed() override { log.emplace_back("OnClosed"); }
  COMPONENT(TracedWindow, CmnWindowBase);
};
REGISTER_COMPONENT(TracedWindow);

// Keeps itself open on the back key, as a window does whose flow must be finished by a tap.
class DecliningWindow : public TracedWindow {
  bool NotifyBack() override { return false; }
  COMPONENT(DecliningWindow, TracedWindow);
};
REGISTER_COMPONENT(DecliningWindow);

// A window whose own opening the pop-up lane passes by.
class OwnOpeningWindow : public ui::WindowBase {
 public:
  // Counts calls that go through the virtual Open; a lane that runs the base sequence itself
  // leaves it at 0.
  int32_t own_opens = 0;

  void Open() override {
    ++own_opens;
    WindowBase::Open();
  }
  COMPONENT(OwnOpeningWindow, ui::WindowBase);
};
REGISTER_COMPONENT(OwnOpeningWindow);

class Windows : public WindowTest {
 protected:
  Ref<TracedWindow> make() {
    return show<TracedWindow>(R"(<Window component="TracedWindow" close="Close"/>)");
  }
  static bool isWallUp() { return bool(ScreenEffectMgr::Instance()->findEvent("CreateWall")); }
};

TEST_F(Windows, OpensBehindAWallAndClosesByItsButtonEvenWhileTimeStands) {
  // With the time scale at 0, a clip driven by scaled time would never end and the wall would
  // stay.
  Time::set_scale(0);
  const Ref<TracedWindow> window = make();
  window->Open();
  EXPECT_FALSE(player.canTap("CloseButton"));
  // The wall still stands, so this tap gets through only once the opening is over. DoClose in the
  // log shows that the button goes through the close hook, which the back key does not.
  player.tap("CloseButton");
  player.waitFor(isScreenFree);
  EXPECT_THAT(window->log, ElementsAre("DoOpen", "pre open", "post open", "OnOpened", "DoClose",
                                       "pre close", "post close", "OnClosed"));
}

TEST_F(Windows, AClipThatIsCutShortStillRaisesItsCallbackOnce) {
  const Ref<TracedWindow> window = make();
  std::vector<bool> walls;
  window->postOpenCallback += bind(window, [&] { walls.push_back(isWallUp()); });
  window->Open();
  window->Close();
  EXPECT_THAT(walls, ElementsAre(true)) << "the wall comes down after the cut open has ended";
  EXPECT_FALSE(isWallUp());
  // This opens the window again while its close is under way. A clip that is cut still raises its
  // post callback, but only after the new DoClose or DoOpen, and its OnOpened or OnClosed is left
  // out. OnOpened appears just for the last opening, which runs to its end.
  window->Open();
  stepSeconds(1);
  EXPECT_THAT(window->log,
              ElementsAre("DoOpen", "pre open", "DoClose", "post open", "pre close", "DoOpen",
                          "post close", "pre open", "post open", "OnOpened"));
  EXPECT_FALSE(isWallUp());
}

// A window whose parent is hidden steps no routine: its opening ends within the call, so no wall
// stands over a window that nobody can see.
TEST_F(Windows, AWindowUnderAHiddenParentEndsItsOpeningAtOnce) {
  const Ref<TracedWindow> window = make();
  const Ref<SceneObject> hidden = SceneObject::create("Holder");
  hidden->setActive(false);
  window->object()->setParent(hidden);
  window->Open();
  step();
  EXPECT_THAT(window->log, ElementsAre("DoOpen", "pre open", "post open", "OnOpened"));
  EXPECT_FALSE(isWallUp());
}

// Each InitWait needs its own InitWaitEnd: with two waits, the first end leaves one and the window
// stays closed. The two Opens made meanwhile count as one, so DoOpen is logged once; the refused
// Open before them logs nothing. No frame is stepped, so the log stops at "pre open".
TEST_F(Windows, OpensOnceWhenItsLastWaitEnds) {
  const Ref<TracedWindow> window = make();
  window->can_open = false;
  window->Open();
  EXPECT_FALSE(window->object()->activeSelf());

  window->can_open = true;
  window->InitWait();
  window->InitWait();
  window->Open();
  window->Open();
  window->InitWaitEnd();
  EXPECT_FALSE(window->isOpen());
  window->InitWaitEnd();
  EXPECT_THAT(window->log, ElementsAre("DoOpen", "pre open"));
}

// One press reaches every open window, and each closes without its close hook.
TEST_F(Windows, TheBackKeyClosesEveryOpenWindowWithoutItsCloseHook) {
  const Ref<TracedWindow> first = make();
  const Ref<TracedWindow> second = make();
  const Ref<TracedWindow> closed = make();
  EXPECT_FALSE(UiHost::back_key());
  first->Open();
  second->Open();
  player.wait(0.6);
  player.back();
  player.wait(0.6);
  EXPECT_FALSE(first->isOpen());
  EXPECT_FALSE(second->isOpen());
  EXPECT_THAT(closed->log, testing::IsEmpty()) << "a closed window neither opens nor closes on it";
  EXPECT_THAT(first->log, testing::Not(testing::Contains("DoClose")));
  EXPECT_FALSE(UiHost::back_key()) << "no window is left to take it";
}

// A window that declines the key does not claim it: the others hear it all the same, and with none
// to take it, it goes on to the screen.
TEST_F(Windows, AWindowThatDeclinesTheBackKeyLetsItPass) {
  const Ref<TracedWindow> below = make();
  const Ref<TracedWindow> declining =
      show<DecliningWindow>(R"(<Window component="DecliningWindow" close="Close"/>)");
  below->Open();
  // Opened after the other, so a key that stopped at the newest window would never reach the one
  // below.
  declining->Open();
  player.wait(0.6);
  player.back();
  player.wait(0.6);
  EXPECT_TRUE(declining->isOpen());
  EXPECT_FALSE(below->isOpen()) << "the window below took the key";
  EXPECT_FALSE(UiHost::back_key()) << "the declining window alone leaves it to the screen";
}

// A window that is not a common one answers the key through its base handler, once.
TEST_F(Windows, TheBackKeyClosesAPlainWindowOnceAndNotAfterItIsGone) {
  const Ref<OwnOpeningWindow> window =
      show<OwnOpeningWindow>(R"(<Window component="OwnOpeningWindow"/>)");
  int32_t heard = 0;
  window->backKeyCallback += bind(window, [&] { ++heard; });
  window->Open();
  player.wait(0.6);
  EXPECT_TRUE(UiHost::back_key());
  EXPECT_FALSE(window->isOpen());
  EXPECT_EQ(heard, 1);
  destroy(window->object());
  step();
  EXPECT_FALSE(UiHost::back_key());
}

TEST_F(Windows, NoWallOutlivesAWindowThatEndsWhileItOpens) {
  // Three ways to lose a window in mid-opening: the scene changes, it is destroyed, or it is
  // hidden. None of them calls Close, so the wall has to come down without it.
  const std::function<void(Ref<SceneObject>)> endings[] = {
      [](Ref<SceneObject>) { UiHost::scene_change_started(); },
      [](Ref<SceneObject> window) { destroy(window); },
      [](Ref<SceneObject> window) { window->setActive(false); }};
  for (const auto& end : endings) {
    const Ref<TracedWindow> window = make();
    window->Open();
    ASSERT_TRUE(isWallUp());
    end(window->object());
    step();
    EXPECT_TRUE(isScreenFree());
  }
}

TEST_F(Windows, ALaneShowsOneAtATimeAndWaitsForOneThatIsLoading) {
  const Ref<TracedWindow> loading = make();
  const Ref<TracedWindow> kept = make();
  loading->InitWait();
  const Ref<PopupUIMgr> lanes = PopupUIMgr::Instance();
  // The last argument decides what becomes of the object after closing: true destroys it, as
  // loading shows below, and false leaves it alive, as kept shows.
  lanes->add(loading->object(), PopupUIMgr::KIND::NORMAL, true);
  lanes->add(kept->object(), PopupUIMgr::KIND::NORMAL, false);
  stepSeconds(1);
  EXPECT_TRUE(lanes->isCreatedPopup());

  loading->InitWaitEnd();
  player.tap("CloseButton");
  player.waitFor([&] { return kept->isOpen(); });
  EXPECT_FALSE(loading);
  player.tap("CloseButton");
  stepSeconds(1);
  EXPECT_TRUE(kept);
}

TEST_F(Windows, AWindowTakenOutOfALaneIsDestroyedWhenAskedWhereverItIs) {
  const Ref<TracedWindow> shown = make();
  const Ref<TracedWindow> skipped = make();
  const Ref<TracedWindow> next = make();
  const Ref<PopupUIMgr> lanes = PopupUIMgr::Instance();
  for (const Ref<TracedWindow>& window : {shown, skipped, next})
    lanes->add(window->object(), PopupUIMgr::KIND::NORMAL, false);
  player.waitFor([&] { return shown->isOpen(); });

  // With false, a waiting window is dropped from the queue but stays alive, and the one on show is
  // left alone. With true, the shown window is destroyed and the lane moves on to next, past
  // skipped.
  lanes->deleteUI(skipped->object(), false);
  lanes->deleteUI(shown->object(), false);
  stepSeconds(1);
  EXPECT_TRUE(shown->isOpen()) << "the shown window keeps its lane";
  lanes->deleteUI(shown->object(), true);
  player.waitFor([&] { return next && next->isOpen(); });
  EXPECT_FALSE(shown);
  ASSERT_TRUE(skipped);
  EXPECT_FALSE(skipped->object()->activeSelf());
}

TEST_F(Windows, APopUpLaneShowsAnObjectThatHoldsNoCommonWindow) {
  const Ref<OwnOpeningWindow> window =
      show<OwnOpeningWindow>(R"(<Window component="OwnOpeningWindow"/>)");
  // Hidden first, so that only the lane can have made it active. This window derives from
  // WindowBase and not from CmnWindowBase, and the lane shows it without calling its Open.
  window->object()->setActive(false);
  PopupUIMgr::Instance()->add(window->object(), PopupUIMgr::KIND::NORMAL, false);
  step();
  EXPECT_TRUE(window->object()->activeSelf());
  EXPECT_EQ(window->own_opens, 0);
}

TEST_F(Windows, TheLaneOpensAnyOtherWindowWithTheBaseSequence) {
  const Ref<OwnOpeningWindow> window =
      show<OwnOpeningWindow>(R"(<Window component="OwnOpeningWindow"/>)");
  window->object()->setActive(false);
  // The window ends up open although own_opens stays 0: this lane runs the base opening and passes
  // by the override, so work that a window adds in its own Open is not done here.
  WindowMgr::Instance()->add(window->object(), WindowMgr::KIND::POPUP, true);
  step();
  EXPECT_TRUE(window->isOpen());
  EXPECT_EQ(window->own_opens, 0);
}

TEST_F(Windows, AMissingTemplateFreesItsLaneAndLowersTheWall) {
  const auto answers = makePtr<std::vector<bool>>();
  const auto note = [answers](Ref<SceneObject> obj) { answers->push_back(bool(obj)); };
  // No template has this name. The callback is still run, once, with a null Ref that is noted as
  // false, and the request behind it must then open as usual for "Fine" to be tapped.
  WindowMgr::Instance()->addOpenRequest({"Cmn_Nothing", note});
  WindowMgr::Instance()->addOpenRequest(CmnWindow06::create({.btn_text = "Fine"}));
  player.tap("Fine");
  player.waitFor(isScreenFree);
  EXPECT_THAT(*answers, ElementsAre(false));
}

// A filler that fails is not tried again on every frame, and does not hold up the requests after
// it.
TEST_F(Windows, AFillerThatFailsIsDroppedAndTheNextWindowIsMade) {
  const auto tries = makePtr<int>(0);
  const auto failing = [tries](Ref<SceneObject> obj) {
    ++*tries;
    if (obj) destroy(obj);
    throw std::runtime_error("cannot fill");
  };
  WindowMgr::Instance()->addOpenRequest({"Cmn_Window06", failing});
  WindowMgr::Instance()->addOpenRequest(CmnWindow06::create({.btn_text = "Fine"}));
  expectError("cannot fill");
  player.tap("Fine");
  player.waitFor(isScreenFree);
  EXPECT_EQ(*tries, 1);
}

TEST_F(Windows, ALazyWindowIsMadeOnceAndGoesWithItsOwner) {
  std::optional<LazyWindow<CmnWindow06>> lazy(std::in_place, "Cmn_Window06");
  lazy->open();
  player.waitFor([&] { return lazy->get() && lazy->get()->isOpen(); });
  const Ref<CmnWindow06> window = lazy->get();
  lazy->open();
  EXPECT_EQ(lazy->get(), window);
  lazy.reset();
  step();
  EXPECT_TRUE(isScreenFree());
}

// A screen's own window has been initialised when it first opens: its open is traced.
TEST_F(Windows, ALazyWindowIsInitialisedBeforeItFirstOpens) {
  // The path follows from the name by the rule that TemplatePaths checks below: Test_Traced is
  // looked for in the folder Test under 03_UI_Assets.
  Resources::add("03_UI_Assets/Test/Test_Traced.xml", R"(<Window component="TracedWindow"/>)");
  LazyWindow<TracedWindow> lazy("Test_Traced");
  lazy.open();
  player.waitFor([&] { return lazy.get() && lazy.get()->isOpen(); }, "the window");
  // Only the handler that DoInitialize attaches writes "pre open"; a window opened before it was
  // initialised would log its hooks without it.
  EXPECT_THAT(lazy.get()->log, testing::Contains("pre open"));
}

// Waits for a window and for templates, as a screen's routine does.
class Flow : public Component {
 public:
  Routine closeWatch(Ref<ui::WindowBase> window) {
    co_await ui::windowClosed(window);
    marks.push_back("closed");
  }
  // The name is taken by value because the routine can outlive the call that starts it: a
  // reference to the temporary string made from a literal would dangle after a suspension.
  Routine load(std::string name) {
    const Ref<TracedWindow> made = co_await ui::loadTemplate<TracedWindow>(name);
    marks.push_back(made ? "made" : "none");
  }
  std::vector<std::string> marks;
};
REGISTER_COMPONENT(Flow);

TEST_F(Windows, AWaitForAClosedWindowOutlastsAPutOffOpeningAndTheCloseClip) {
  const Ref<Flow> flow = center->addComponent<Flow>();
  const Ref<TracedWindow> window = make();
  window->InitWait();
  window->Open();
  // The watch starts while the opening is still put off, so a window that has not opened yet must
  // not pass for one that has closed.
  flow->startRoutine(flow->closeWatch(window));
  step(2);
  window->InitWaitEnd();
  player.waitFor([&] { return window->isOpen() && !window->isMoving(); });
  window->Close();
  step();
  // The close clip is still running here; the wait may end only when it is over and the window is
  // hidden.
  EXPECT_TRUE(window->isMoving());
  EXPECT_TRUE(flow->marks.empty());
  player.waitFor([&] { return !flow->marks.empty(); }, "the wait to end");
  EXPECT_FALSE(window->object()->activeSelf());
}

TEST_F(Windows, ATemplateWithoutItsComponentIsDestroyedAndNamedInTheLog) {
  Resources::add("03_UI_Assets/Test/Test_Traced.xml", R"(<Window component="TracedWindow"/>)");
  Resources::add("03_UI_Assets/Test/Test_Plain.xml", R"(<Object name="Plain"/>)");
  const Ref<Flow> flow = center->addComponent<Flow>();
  flow->startRoutine(flow->load("Test_Traced"));
  player.waitFor([&] { return !flow->marks.empty(); }, "the template");

  // This template exists but holds no TracedWindow, so load gets a null Ref and marks "none". The
  // object already made from it must go too, or Plain would be left in the scene.
  expectError("the template \"Test_Plain\" has no");
  flow->startRoutine(flow->load("Test_Plain"));
  player.waitFor([&] { return flow->marks.size() == 2; }, "the second template");
  step();
  EXPECT_FALSE(SceneObject::find("Plain"));
  EXPECT_THAT(flow->marks, ElementsAre("made", "none"));

  // The same for a screen's own window, which then opens nothing and keeps nothing of it.
  LazyWindow<TracedWindow> lazy("Test_Plain");
  bool used = false;
  lazy.use([&](Ref<TracedWindow>) { used = true; });
  stepSeconds(1);
  EXPECT_FALSE(used);
  EXPECT_FALSE(SceneObject::find("Plain"));
  EXPECT_FALSE(lazy.get());
  EXPECT_TRUE(isScreenFree());
}

// Notes, as a template is made, which walls stand.
class WallWitness : public Component {
 public:
  // Static because the witnesses are made inside the template load, where the test holds no Ref to
  // them; it has to be cleared before each case.
  static inline std::vector<std::pair<bool, bool>> seen;  // plain wall, creation wall

 private:
  void onCreate() override {
    using Effects = ScreenEffectMgr;
    const Ref<Effects> effects = Effects::Instance();
    // The plain wall is looked up by a name built from the screen effect's size, with fractions
    // cut off: 1136 by 640 would give Wall_1136x640_0_0.
    const std::string plain = fmt::format("Wall_{}x{}_0_0", static_cast<int>(Effects::SE_W()),
                                          static_cast<int>(Effects::SE_H()));
    seen.emplace_back(bool(effects->findEvent(plain)), bool(effects->findEvent("CreateWall")));
  }
  COMPONENT(WallWitness, Component);
};
REGISTER_COMPONENT(WallWitness);

// A window made behind the plain wall leaves the creation wall alone, and takes its own wall down
// again whether its template holds the window, lacks it, or is not there at all.
TEST_F(Windows, APlainWalledLazyWindowLowersItsWallOnEveryOutcome) {
  Resources::add("03_UI_Assets/Test/Test_Witnessed.xml",
                 R"(<Window component="WallWitness TracedWindow"/>)");
  Resources::add("03_UI_Assets/Test/Test_Plain.xml", R"(<Object component="WallWitness"/>)");
  struct Case {
    const char* name;
    bool is_made;
    // How many times a WallWitness is created: Test_Plain lacks the window but still makes one,
    // while Test_Missing makes nothing.
    size_t witnesses;
  };
  const Case cases[] = {
      {"Test_Witnessed", true, 1}, {"Test_Plain", false, 1}, {"Test_Missing", false, 0}};
  for (const auto& [name, is_made, witnesses] : cases) {
    SCOPED_TRACE(name);
    WallWitness::seen.clear();
    if (!is_made) allowError(name);
    LazyWindow<TracedWindow> lazy(name, {Global::ANCHOR::C, Global::LAYER::N}, LoadingWall::Plain);
    bool used = false;
    lazy.use([&](Ref<TracedWindow>) { used = true; });
    stepSeconds(1);
    EXPECT_EQ(used, is_made);
    EXPECT_EQ(WallWitness::seen, std::vector(witnesses, std::pair(true, false)));
    EXPECT_TRUE(isScreenFree());
  }
}

TEST(TemplatePaths, FollowFromTheName) {
  // The pieces between underscores become folders, except the last, which is the name proper; a
  // closing number is set aside first. Cmn_Pop_Window_02 drops 02, leaves out Window and yields
  // Cmn/Pop. In A_B_-1 the -1 counts as a number, but the empty piece that ends A_B_ does not, so
  // there both A and B become folders.
  const std::pair<const char*, const char*> cases[] = {
      {"Cmn_Window02", "Cmn/Cmn_Window02"},
      {"Card/Card20_00", "Card/Card20_00"},
      {"Cmn_Pop_Window_02", "Cmn/Pop/Cmn_Pop_Window_02"},
      {"Empty", "Empty"},
      {"A_B_-1", "A/A_B_-1"},
      {"A_B_", "A/B/A_B_"}};
  for (const auto& [name, path] : cases) {
    EXPECT_EQ(UIMgr::getAssetPath(name), std::string("03_UI_Assets/") + path);
  }
}

// A template from a bundle that is fetched on first use arrives some frames after it was asked for.
class TemplatesLoadingLate : public PatchTest {
 protected:
  // The bundle is published as on demand, so update succeeds without bringing in the template; the
  // first request for it starts the load. The tests assert that it is still loading before they go
  // on.
  TemplatesLoadingLate() {
    publish(
        {{"late",
          {kOnDemand, {{"03_UI_Assets/Late/Late_Panel.xml", R"(<Object name="LatePanel"/>)"}}}}});
    EXPECT_TRUE(update());
  }
};

TEST_F(TemplatesLoadingLate, AnInstanceWhoseParentWentDuringTheLoadIsNotMade) {
  const Ref<SceneObject> parent = SceneObject::create("Holder");
  std::vector<bool> made;
  // The callback must come even when the parent is gone, with a null Ref, or whoever asked would
  // never learn the outcome.
  UIMgr::create2DAsync("Late_Panel", parent,
                       [&](Ref<SceneObject> obj) { made.push_back(static_cast<bool>(obj)); });
  ASSERT_TRUE(made.empty()) << "the template was to be still loading";
  destroy(parent);
  ASSERT_TRUE(stepUntil([&] { return !made.empty(); }));
  EXPECT_THAT(made, ElementsAre(false));
  step();
  EXPECT_FALSE(SceneObject::find("LatePanel"));

  // With its parent still there, the same template hangs below it.
  const Ref<SceneObject> kept = SceneObject::create("Holder");
  // Notes true only if the instance exists and hangs below kept; a null one is noted as false and
  // not read through.
  UIMgr::create2DAsync("Late_Panel", kept,
                       [&](Ref<SceneObject> obj) { made.push_back(obj && obj->parent() == kept); });
  ASSERT_TRUE(stepUntil([&] { return made.size() == 2; }));
  EXPECT_THAT(made, ElementsAre(false, true));
}

// A group that is told what to make, and counts how often it was done.
class LateGroup : public ui::common::Group {
 public:
  // Keeps the group from making its parts as it wakes: want can only be called after addComponent,
  // when that moment may have passed.
  LateGroup() { m_is_awake_create = false; }
  void want(std::string template_name) {
    m_partdatas.push_back({.template_name = std::move(template_name), .name = "Part"});
  }
  int32_t completions = 0;

 private:
  void OnCreateParts() override {
    ++completions;
    Group::OnCreateParts();
  }
  COMPONENT(LateGroup, ui::common::Group);
};
REGISTER_COMPONENT(LateGroup);

// Asked again while its parts are still loading, it makes each of them once and is done once.
TEST_F(TemplatesLoadingLate, AGroupAskedAgainWhileItLoadsMakesItsPartsOnce) {
  const Ref<LateGroup> group = SceneObject::create("Holder")->addComponent<LateGroup>();
  group->want("Late_Panel");
  group->createParts();
  // The first call is still loading here. A second load would show as two children or two
  // completions.
  group->createParts();
  ASSERT_EQ(group->completions, 0) << "the template was to be still loading";
  ASSERT_TRUE(stepUntil([&] { return group->completions > 0; }));
  step();
  EXPECT_EQ(group->completions, 1);
  EXPECT_EQ(group->object()->childCount(), 1);
}

}  // namespace
