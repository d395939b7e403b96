/*
 * Drives message windows frame by frame and checks the text on screen after each step or tap. One
 * window built from inline markup serves the typing and tapping tests, while the tests of opening,
 * closing and the navigator make windows of their own. Messages are queued on a window and typed
 * once it counts as open, so the order of setting, opening and stepping decides what is seen. The
 * last fixture publishes pictures as on-demand bundles, so that they arrive some frames after they
 * are asked for.
 */
#include "assets/patch_test.h"
#include "assets/pictures/texture_mgr.h"
#include "engine/anim/animation.h"
#include "engine/render/image.h"
#include "engine/widgets/texture_widget.h"
#include "support/window_test.h"
#include "ui/factory/ui_mgr.h"
#include "ui/messages/cmn_window_navi.h"

using testing::ElementsAre;
using ui::common::MessageWindowBase;

namespace {

// A remark inside another window, which opens and closes when that window says so.
class ToldMessageWindow : public MessageWindowBase {
 public:
  // With both animation overrides empty, nothing else in this class reports the end of a movement.
  // After open() the window stays short of open until a test calls this, and closing waits for
  // closed() in the same way.
  void opened() { _open_fin(); }
  void closed() { _close_fin(); }

 protected:
  void openAnimation() override {}
  void closeAnimation() override {}
  COMPONENT(ToldMessageWindow, MessageWindowBase);
};
REGISTER_COMPONENT(ToldMessageWindow);

// Names clips that its template does not give it.
class SlidingMessageWindow : public MessageWindowBase {
 protected:
  // The expected error texts further down quote these two clip names, so a change here has to be
  // made there too.
  std::string_view getOpenAnimName() const override { return "Msg_Slide_In"; }
  std::string_view getCloseAnimName() const override { return "Msg_Slide_Out"; }
  COMPONENT(SlidingMessageWindow, MessageWindowBase);
};
REGISTER_COMPONENT(SlidingMessageWindow);

class TypedMessages : public WindowTest {
 protected:
  // Every text that the label shows while the message is typed.
  std::vector<std::string> typed(std::string message) {
    // One test calls this several times on the same window, so each run starts from a closed one.
    window->immediateClose();
    window->setMsg(std::move(message));
    window->open();
    std::vector<std::string> shown;
    // The text is read after the step, so the frame that ends the typing is recorded too and the
    // last entry is the finished message.
    while (!window->isMsgDispEnd()) {
      step();
      shown.push_back(window->getComponentInChildren<Label>()->text());
    }
    // A text that stands for several frames becomes one entry. Only neighbours are merged, so a
    // text that came back later would still show up as a second entry.
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    std::erase(shown, "");
    return shown;
  }

  const Ref<MessageWindowBase> window = show<MessageWindowBase>(R"(
    <Object component="MessageWindowBase">
      <Object id="m_wnd_obj" touch="600 200"><Label id="m_msg_lbl"/></Object>
      <Label id="m_name_lbl" y="120"/>
    </Object>)");
};

TEST_F(TypedMessages, NeverShowHalfACharacterOrHalfAColourCode) {
  // In UTF-8 the first character takes three bytes and the second four, so typing by bytes would
  // show broken text in between.
  EXPECT_THAT(typed("あ𠮷b"), ElementsAre("あ", "あ𠮷", "あ𠮷b"));
  // A colour code arrives together with the character before it: after "a" comes "ab[ff0000]",
  // never "ab" or a part of the code. Where two codes follow each other, as in the next case, the
  // second takes a step of its own.
  EXPECT_THAT(typed("ab[ff0000]cd"), ElementsAre("a", "ab[ff0000]", "ab[ff0000]c", "ab[ff0000]cd"));
  EXPECT_THAT(typed("a[-][00ff00]bc"),
              ElementsAre("a[-]", "a[-][00ff00]", "a[-][00ff00]b", "a[-][00ff00]bc"));
  // A bracket that opens no colour code is plain text and is typed like any other character.
  EXPECT_THAT(typed("a[b"), ElementsAre("a", "a[", "a[b"));
}

TEST_F(TypedMessages, AFrameThatReachesTheEndShowsTheWholeMessage) {
  window->setMsg("ab[c]d");
  window->open();
  // One long step runs past the end of the message, which must stop at its last character. The
  // "[c]" is no colour code and stays as written.
  World::step(0.3);
  EXPECT_TRUE(window->isMsgDispEnd());
  EXPECT_EQ(window->getComponentInChildren<Label>()->text(), "ab[c]d");
}

TEST_F(TypedMessages, ATapCompletesThenAdvancesAndTheLastOneCloses) {
  window->setMsg("The gate is shut and the road is long.", 0, "Maren");
  window->setMsg("Follow me.");
  window->open();
  // The message is still being typed, so this tap completes it. The second tap brings the next
  // message, and the third finds nothing queued and closes the window.
  player.tap("m_wnd_obj");
  EXPECT_TRUE(player.canSee("the road is long."));
  player.tap("m_wnd_obj");
  player.sees("Follow me.");
  // The second message was given without a name, so the name of the first one stays.
  EXPECT_TRUE(player.canSee("Maren"));
  EXPECT_TRUE(window->isWait());
  player.tap("m_wnd_obj");
  EXPECT_FALSE(window->isWait());
  EXPECT_TRUE(window->is_hide());
}

TEST_F(TypedMessages, AWindowWithoutAnAnimationWaitsToBeToldThatItOpenedAndClosed) {
  const auto remark = show<ToldMessageWindow>(R"(
    <Object component="ToldMessageWindow"><Label id="m_msg_lbl"/></Object>)");
  remark->open();
  // The message comes after open() but before the window counts as open, so it has to be kept
  // until opened() is called.
  remark->setMsg("Over here.");
  World::step(1);
  EXPECT_FALSE(remark->is_open());
  EXPECT_FALSE(player.canSee("Over here."));
  remark->opened();
  player.sees("Over here.");
  remark->close();
  World::step(1);
  EXPECT_FALSE(remark->is_hide());
  remark->closed();
  EXPECT_TRUE(remark->is_hide());
}

// A window whose clip cannot play, with no animation at all or one without that clip, opens and
// closes at once rather than wait for a clip that never ends.
TEST_F(TypedMessages, AWindowWhoseClipCannotPlayOpensAndClosesAtOnce) {
  // Without an animation component the window opens silently. With one, each missing clip is
  // reported, and the expected errors are announced before open() and close() cause them.
  for (const bool has_animation : {false, true}) {
    const auto sliding = show<SlidingMessageWindow>(R"(
      <Object component="SlidingMessageWindow"><Label id="m_msg_lbl"/></Object>)");
    if (has_animation) {
      sliding->object()->addComponent<Animation>();
      expectError(R"(no clip "Msg_Slide_In")");
      expectError(R"(no clip "Msg_Slide_Out")");
    }
    sliding->setMsg("Over here.");
    sliding->open();
    step();
    EXPECT_TRUE(sliding->is_open()) << has_animation;
    player.sees("Over here.");
    sliding->close();
    step();
    EXPECT_TRUE(sliding->is_hide()) << has_animation;
  }
}

// Rows of the talk tables, as the navigator reads them.
NAMED_ENUM(TalkEventType, int32_t, STORY_BATTLE, MINI_STORY);
struct EventTalkRow {
  TalkEventType type{};
  int32_t chr_id = 0;
  int32_t face_id = 0;
  std::string msg;
};
struct TutorialTalkRow {
  int32_t chr_id = 0;
  int32_t face_id = 0;
  std::string msg;
};

TEST_F(TypedMessages, TheNavigatorSpeaksWithoutHerPictureAndStaysOpen) {
  const auto navi = create<ui::cmn::CmnWindowNavi>("Cmn_NaviWindow");
  navi->open();
  navi->setTalkData(TutorialTalkRow{987, 3, "This way."});
  player.sees("This way.");
  // A tap ends the wait but does not close the navigator, unlike the plain window above, which
  // hides after its last message.
  player.tapScreen();
  EXPECT_FALSE(navi->isWait());
  EXPECT_TRUE(navi->is_open());
}

TEST_F(TypedMessages, TheNavigatorSpeaksOnlyTheEventRowsOfAStoryBattle) {
  const auto navi = create<ui::cmn::CmnWindowNavi>("Cmn_NaviWindow");
  navi->open();
  // The row that must be ignored goes first, so it would be the one on show if it were taken.
  navi->setTalkData(EventTalkRow{TalkEventType::MINI_STORY, -1, 0, "Not here."});
  navi->setTalkData(EventTalkRow{TalkEventType::STORY_BATTLE, -1, 0, "Here."});
  player.sees("Here.");
  EXPECT_FALSE(player.canSee("Not here."));
}

TEST_F(TypedMessages, WithoutACharacterTheNavigatorHidesHerPictureAndGoesOnAtOnce) {
  const auto navi = create<ui::cmn::CmnWindowNavi>("Cmn_NaviWindow");
  const Ref<SceneObject> holder = navi->object()->findChild("Body/m_chr_obj");
  // A character is set first, so that the holder is on and its hiding below is a real change.
  navi->setChr(5, 0);
  EXPECT_TRUE(holder->activeSelf());
  int calls = 0;
  // No frame passes before the count is checked, so the callback has to run inside the call.
  navi->setChr(-1, 0, [&] { ++calls; });
  EXPECT_FALSE(holder->activeSelf());
  EXPECT_EQ(calls, 1);
}

// Each speaker's picture comes in a bundle of its own, fetched on first use one after the other.
class NaviPicturesLoadingLate : public PatchTest {
 protected:
  NaviPicturesLoadingLate() {
    const TemporaryFolder folder;
    // Both speakers get the same image data. The test tells their pictures apart by texture name,
    // not by content.
    Image::filled(4, 4, Color(1)).savePng(folder / "body.png");
    const std::string png = readFile(folder / "body.png");
    std::map<std::string, Published> bundles;
    for (const int32_t chr : {5, 6}) {
      bundles[fmt::format("speaker{}", chr)] = {kOnDemand, {{bodyOf(chr) + ".png", png}}};
    }
    publish(bundles);
    // GoogleTest does not allow its ASSERT macros in a constructor, hence EXPECT here and below.
    EXPECT_TRUE(update());
    UIMgr::create<ui::cmn::CmnWindowNavi>(
        "Cmn_NaviWindow", {Global::ANCHOR::C, Global::LAYER::N},
        [this](Ref<ui::cmn::CmnWindowNavi> made) { navi = made; });
    // The window is handed over through the callback, so the tests may use navi only after this
    // wait.
    EXPECT_TRUE(stepUntil([&] { return static_cast<bool>(navi); }));
  }

  static std::string bodyOf(int32_t chr) { return TextureMgr::loadCharIconName(71, 40, chr, 0, 0); }
  Ptr<Texture> shownBody() const {
    return navi->object()->findDescendant("m_chr_img")->getComponent<TextureWidget>()->texture();
  }

  Ref<ui::cmn::CmnWindowNavi> navi;
};

TEST_F(NaviPicturesLoadingLate, ASpeakerWhoOvertakesAnotherIsWaitedForAndKeepsHisPicture) {
  std::vector<int32_t> calls;
  navi->setChr(5, 0, [&] { calls.push_back(5); });
  navi->setChr(6, 0, [&] { calls.push_back(6); });
  ASSERT_TRUE(navi->is_chr_loading());
  ASSERT_TRUE(stepUntil([&] { return !calls.empty(); }));
  // If both pictures came in the same frame, the state between them could not be observed and the
  // checks below would prove nothing.
  ASSERT_THAT(calls, ElementsAre(5)) << "the pictures were to come one after the other";
  // The first speaker's picture has come: the window still waits for the second's, and does not
  // show the first meanwhile.
  EXPECT_TRUE(navi->is_chr_loading());
  EXPECT_FALSE(shownBody());
  ASSERT_TRUE(stepUntil([&] { return calls.size() == 2; }));
  EXPECT_FALSE(navi->is_chr_loading());
  ASSERT_TRUE(shownBody());
  // The texture's name is just the last part of the path. The slash makes the whole file name
  // match, not merely its ending.
  EXPECT_THAT(bodyOf(6), testing::EndsWith("/" + shownBody()->name()));
  EXPECT_THAT(calls, ElementsAre(5, 6));
}

}  // namespace
