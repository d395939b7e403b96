/*
 * Opens windows through the dialog manager or straight from their templates, plays taps, drags,
 * typing and the back key against them, and checks what is shown and which callbacks ran. Most
 * callbacks append a word to one shared log, so a single comparison proves both which of them ran
 * and in what order. Ordinary dialogs, errors and belts are queued apart from each other, and the
 * tests check how these lanes overlap, wait and are emptied. The function hooks of UiHost are
 * replaced by the tests to play the part of the surrounding program, and a free screen is the sign
 * that nothing is left blocking input.
 */
#include "engine/input/pointer.h"
#include "engine/io/resources.h"
#include "support/window_test.h"
#include "ui/dialogs/belt_windows.h"
#include "ui/dialogs/cmn_download_bar.h"
#include "ui/dialogs/cmn_input_window.h"
#include "ui/dialogs/cmn_text_picker_window.h"
#include "ui/dialogs/cmn_window01.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/dialogs/message_windows.h"
#include "ui/ui_host.h"
#include "ui/windows/window_mgr.h"

using testing::ElementsAre;
using testing::IsEmpty;
using namespace ui::cmn;

namespace {

// Derives from Object as well, so that callbacks can be bound to the fixture itself.
class Dialogs : public WindowTest, public Object {
 protected:
  Action note(std::string text) {
    // The text is captured by value, because the callback runs long after this call has returned.
    return bind(this, [this, text] { log.push_back(text); });
  }

  Ref<DialogMgr> dialogs = DialogMgr::Instance();
  std::vector<std::string> log;
};

TEST_F(Dialogs, QueueInOneLaneAndDecideOnlyOnce) {
  dialogs->openTwoBtnDialog(
      "Sell Cards", "Sell <color yellow>3 cards</color> for 1200 Gold?<br>This cannot be undone.",
      "Sell", "Cancel", note("sell"), note("cancel"), note("opened"), note("closed"));
  // Asked for while the first dialog is still up, so it has to wait until that one has closed.
  dialogs->openOneBtnDialog("Sold", "You received 1200 Gold.", "OK", note("ok"), {}, {},
                            note("deleted"));
  player.sees("Sell 3 cards");
  EXPECT_FALSE(player.canSee("You received"));
  player.tap("Sell");
  // The second tap lands where the button was while the window is closing. If it counted, the log
  // would hold "sell" twice.
  const Vec2 same_spot = Pointer::currentPosition();
  player.tap(same_spot);

  player.sees("You received");
  // On a window with one button the back key stands for that button, so "ok" is logged.
  player.back();
  player.waitFor([&] { return log.size() == 5; });
  EXPECT_THAT(log, ElementsAre("opened", "sell", "closed", "ok", "deleted"));
  EXPECT_TRUE(isScreenFree());
}

TEST_F(Dialogs, WithoutAutoCloseOnlyTheBackKeyClosesAndNoButtonRuns) {
  // The final false turns automatic closing off: the button runs its callback and the window
  // stays.
  dialogs->openTwoBtnDialog("Title", "Text", "Yes", "No", note("yes"), note("no"), {},
                            note("closed"), false);
  player.tap("Yes");
  // Gives a wrong closing time to happen before the text is looked for.
  player.wait(1);
  player.sees("Text");
  player.back();
  player.waitFor(isScreenFree);
  // The back key closes the window without choosing for the player, so "no" is missing.
  EXPECT_THAT(log, ElementsAre("yes", "closed"));
}

TEST_F(Dialogs, EachErrorKeepsItsOwnEndCallbackAndIgnoresTheBackKey) {
  dialogs->openErrorDialog("The server could not be reached.", &DialogMgr::onErrorDialogClose,
                           note("first"));
  dialogs->openErrorDialog("Second", &DialogMgr::onErrorDialogClose, note("second"));
  player.sees("could not be reached");
  // Had the back key closed the first error, the tap below would fall on the second one, and
  // "Second" would be gone when it is looked for.
  player.back();
  player.wait(0.5);
  player.tapScreen();
  player.sees("Second");
  EXPECT_THAT(log, ElementsAre("first"));
  player.tapScreen();
  EXPECT_THAT(log, ElementsAre("first", "second"));
  EXPECT_TRUE(isScreenFree());
}

TEST_F(Dialogs, LeavingForTheTitleEndsEveryLane) {
  UiHost::go_to_title = note("title");
  dialogs->openOneBtnDialog("Title", "Shown", "OK");
  dialogs->openOneBtnDialog("Title", "Waiting", "OK");
  dialogs->openErrorDialogDefault("Lost", ERROR_DIALOG_CB::GOTO_TITLE);
  // The error and the first dialog are visible together, since an error does not wait for the
  // ordinary lane.
  player.sees("Lost");
  player.sees("Shown");
  player.tapScreen();
  player.wait(1);
  // The dialog that was still waiting must not open after the tap.
  EXPECT_THAT(log, ElementsAre("title"));
  EXPECT_TRUE(isScreenFree());
}

TEST_F(Dialogs, LeavingForHomeHidesTheErrorOnlyWhereThePlayerStays) {
  for (const bool is_home : {true, false}) {
    UiHost::go_home = [is_home] { return is_home; };
    // An optional tells a callback that never ran from one that found the error still visible:
    // while empty it equals neither true nor false.
    std::optional<bool> hidden;
    dialogs->openErrorDialog("Lost", bind(this, [&](Ref<SceneObject> obj) {
                               DialogMgr::onErrorDialogGotoHome(obj);
                               hidden = !obj->activeSelf();
                             }));
    dialogs->openOneBtnDialog("Title", "Waiting", "OK");
    player.sees("Lost");
    // The callback refers to variables of this loop pass, so it has to run before the pass ends.
    player.tapScreen();
    EXPECT_EQ(hidden, is_home);
    player.wait(1);
    // Whichever answer the hook gives, the ordinary dialog has to go too.
    EXPECT_TRUE(isScreenFree()) << is_home;
  }
}

TEST_F(Dialogs, ASceneChangeEndsWhatIsShownAndWhatWaitsAndFreesTheLanes) {
  dialogs->openOneBtnDialog("Title", "Shown", "OK", note("ok"), {}, {}, note("shown deleted"));
  dialogs->openOneBtnDialog("Title", "Waiting", "OK", {}, {}, {}, note("waiting deleted"));
  dialogs->openErrorDialog("Lost", &DialogMgr::onErrorDialogClose);
  dialogs->openBeltDialog("A belt");
  player.sees("Shown");
  player.sees("Lost");
  player.waitFor([&] { return dialogs->isOpenBeltDialog(); }, "the belt to wait in its lane");

  // Calling the hook directly stands for the start of a real scene change; the steps after it let
  // the removal finish.
  UiHost::scene_change_started();
  step(2);
  for (const char* text : {"Shown", "Waiting", "Lost", "A belt"}) player.doesNotSee(text);
  EXPECT_TRUE(isScreenFree());
  EXPECT_FALSE(dialogs->isOpenBeltDialog());
  // A dialog that never appeared still reports its deletion, so whoever waits for that is told.
  // The buttons' callbacks do not run.
  EXPECT_THAT(log, ElementsAre("shown deleted", "waiting deleted"));

  // A lane that still believed itself occupied would keep this dialog waiting.
  dialogs->openOneBtnDialog("Title", "After", "OK", note("ok"));
  player.tap("OK");
  player.waitFor(isScreenFree);
  EXPECT_THAT(log, ElementsAre("shown deleted", "waiting deleted", "ok"));
}

TEST_F(Dialogs, TheErrorWindowGrowsFromItsFourthLine) {
  const Ref<CmnWindow01> window = create<CmnWindow01>("Cmn_Window01");
  // The background's height is held in its scale, so that is what is measured.
  const auto heightFor = [&](std::string_view text) {
    window->setMsg(text);
    return window->object()->findDescendant("m_background")->localScale().y;
  };
  const float base = heightFor("1");
  EXPECT_EQ(heightFor("1<br>2<br>3"), base);
  // Lines beyond the third add 22 * 1.3 = 28.6 each, so five lines add 57.2.
  EXPECT_FLOAT_EQ(heightFor("1<br>2<br>3<br>4<br>5"), base + 2 * 22 * 1.3f);

  // Lines are counted as printed: one paragraph that wraps grows it as well.
  std::string words;
  for (int i = 0; i < 40; ++i) words += "wrapping ";
  const float grown = heightFor(words);
  const auto label = window->object()->findDescendant("m_msg_lbl")->getComponent<Label>();
  // The text has to wrap past three lines here, or the formula below would prove nothing about
  // growth.
  ASSERT_GT(label->lineCount(), 3);
  EXPECT_FLOAT_EQ(grown, base + static_cast<float>(label->lineCount() - 3) * 22 * 1.3f);
  // An empty text brings the first height back, so growth is not added to that of the message
  // before.
  EXPECT_EQ(heightFor(""), base);
}

TEST_F(Dialogs, AOneButtonWindowClosesThroughItsButtonEvenWithoutAutoClose) {
  dialogs->openOneBtnDialog("Done", "Saved.", "OK", note("ok"), {}, note("closed"));
  player.sees("Saved.");
  const auto window = SceneObject::findComponent<CmnWindow06>();
  ASSERT_TRUE(window);
  // The two-button window stays open in this state; here the only button must still close it.
  window->SetAutoClose(false);
  player.tap("OK");
  player.waitFor(isScreenFree);
  EXPECT_THAT(log, ElementsAre("ok", "closed"));
}

// Only the three-button window keeps to the normal layer, whatever it is asked for.
TEST_F(Dialogs, TheThreeButtonWindowIsAlwaysOnTheNormalLayer) {
  const WindowMessage message{.title = "t", .layer = Global::LAYER::N_TOP};
  EXPECT_EQ(CmnWindow04::create(message).layer, Global::LAYER::N);
  EXPECT_EQ(CmnWindow02::create(message).layer, Global::LAYER::N_TOP);
  EXPECT_EQ(CmnWindow06::create(message).layer, Global::LAYER::N_TOP);
}

TEST_F(Dialogs, OnlyTheCardBoxCanBeExpanded) {
  // The hook reports 52 in use out of 50, and the messages show those figures unchanged.
  UiHost::box_usage = [] { return UiHost::BoxUsage{52, 50}; };
  UiHost::extend_card_box = note("extend");
  // The box's window has closed by the time the scene changes.
  UiHost::open_sale = bind(this, [this](BoxKind box) {
    // Inactive windows are searched as well. A window still open when the sale starts would add "
    // still open" to the entry, and the comparison at the end would fail.
    const auto windows = center->getComponentsInChildren<CmnWindow04>(Search::All);
    const bool any_open = std::ranges::any_of(windows, &CmnWindow04::isOpen);
    log.push_back(std::to_string(toInt(box)) + (any_open ? " still open" : ""));
  });
  dialogs->openSphrLimitErrorDialog();
  player.sees("sphere box is full (52 / 50)");
  EXPECT_FALSE(player.canTap("Expand"));
  // A second one opens at once, over the first.
  dialogs->openCardLimitErrorDialog();
  player.sees("card box is full (52 / 50)");
  // Two windows are up and there are two taps; the screen is free only when both windows have
  // gone.
  player.tap("Expand");
  player.tap("Sell");
  player.waitFor(isScreenFree);
  EXPECT_THAT(log, ElementsAre("extend", "1"));
}

TEST_F(Dialogs, AFullBoxWindowOpensBehindAnErrorAndDoesNotComeBackAfterIt) {
  UiHost::box_usage = [] { return UiHost::BoxUsage{52, 50}; };
  // The handler may be given no object, so it checks before hiding it.
  const auto dismiss = [](Ref<SceneObject> error) {
    if (error) error->setActive(false);
  };
  dialogs->openErrorDialog("Lost", dismiss);
  player.sees("Lost");
  dialogs->openSphrLimitErrorDialog();
  // A window that is still sliding in does not count, so the back key is pressed on one that has
  // settled.
  const auto opened = [&] {
    const auto window = center->getComponentInChildren<CmnWindow04>(Search::All);
    return window && window->isOpen() && !window->isMoving();
  };
  player.waitFor(opened, "the box's window to open without waiting for its turn");
  // The back key reaches it under the error, and closes it there.
  player.back();
  step(3);
  player.tapScreen();
  player.doesNotSee("Lost");
  // A window that was merely covered, not closed, would have a few steps to reappear once the
  // error is gone.
  step(3);
  player.doesNotSee("sphere box is full (52 / 50)");
  EXPECT_TRUE(isScreenFree());
}

TEST_F(Dialogs, TheSphereBoxRightButtonLeadsNowhere) {
  UiHost::box_usage = [] { return UiHost::BoxUsage{52, 50}; };
  // Set so that a wrong call would leave a trace in the log.
  UiHost::extend_card_box = note("extend");
  dialogs->openSphrLimitErrorDialog();
  player.sees("sphere box is full (52 / 50)");
  // As a relay would call it, past the disabled button.
  center->getComponentInChildren<CmnWindow04>(Search::All)->OnRightButton();
  player.waitFor(isScreenFree);
  // The handler closes the window and does nothing else.
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(Dialogs, ABeltReplacesThePreviousOneAndRemovesItself) {
  dialogs->openBeltDialog("First", note("first closed"), note("first deleted"));
  player.sees("First");
  const Ref<Label> text = center->getComponentInChildren<CmnBeltWindow>(Search::All)
                              ->object()
                              ->getComponentInChildren<Label>(Search::All);
  EXPECT_EQ(text->font()->name(), "Font03_40") << "the belt's text takes its font";
  dialogs->openBeltDialog("The reward was sent to your present box.", note("closed"),
                          note("deleted"));
  player.sees("The reward");
  // Nothing is tapped: the belt has to leave by itself.
  player.waitFor([&] { return !dialogs->isOpenBeltDialog(); });
  // The belt that was replaced reports its deletion but not its closing, so "first closed" is
  // missing. The one that ran to its end reports both.
  EXPECT_THAT(log, ElementsAre("first deleted", "closed", "deleted"));
}

TEST_F(Dialogs, ABoxOrBeltNoticeWithoutAWindowManagerMakesNone) {
  WindowMgr::Instance()->release();
  dialogs->openCardLimitErrorDialog();
  dialogs->openBeltDialog("Sent");
  // Asked through getInstance, which can answer that there is no manager.
  EXPECT_FALSE(WindowMgr::getInstance());
}

TEST_F(Dialogs, AWindowWhoseTemplateIsBrokenStillRunsWhatFollowsItsClosing) {
  for (const char* name : {"Cmn_Belt", "Cmn_Window06", "Cmn_Window01"}) {
    // Puts an object without any window component in place of the three templates, so none of
    // these windows can open.
    Resources::add(fmt::format("03_UI_Assets/Cmn/{}.xml", name), R"(<Object name="Plain"/>)");
  }
  dialogs->openBeltDialog("Sent", note("belt closed"), note("belt deleted"));
  dialogs->openOneBtnDialog("Title", "Text", "OK", note("ok"), {}, note("closed"), note("deleted"));
  // The error's handler still runs but gets no object, which it logs as "no tap".
  dialogs->openErrorDialog(
      "Lost", bind(this, [this](Ref<SceneObject> obj) { log.push_back(obj ? "tap" : "no tap"); }),
      note("ended"));
  player.waitFor([&] { return log.size() == 6; }, "every closing");
  // No button was pressed, so "ok" must be missing, while code that waits for a closing is not
  // left hanging.
  EXPECT_THAT(log,
              ElementsAre("belt closed", "belt deleted", "closed", "deleted", "no tap", "ended"));
  step(2);
  // What was made from the broken template has to be cleared away too.
  EXPECT_FALSE(SceneObject::find("Plain"));
  EXPECT_TRUE(isScreenFree());
}

TEST_F(Dialogs, TheHonorBeltShrinksALongTextAndKeepsItsIconInFront) {
  const Ref<HonorBeltWindow> belt = create<HonorBeltWindow>("Honor_BeltWindow");
  belt->Open("New honor: Keeper of the Nine Lanterns and Warden of the Long Road to Emberfall");
  const Ref<Label> text = belt->getComponentInChildren<Label>();
  // The text is shrunk through its parent's scale, so its real width is the printed one times that
  // scale.
  const float width = text->printedSize().x * text->object()->parent()->localScale().x;
  EXPECT_NEAR(width, 755, 6);
  // The text is centred, so its left edge lies half its width to the left: at 755 the icon must
  // stand left of about -377.
  EXPECT_LT(belt->object()->findDescendant("honorIcon")->localPosition().x, -width / 2);
  player.waitFor([&] { return !belt->IsOpen(); });
}

TEST_F(Dialogs, TheInputWindowTakesTypingAsSoonAsItIsOpen) {
  const Ref<CmnInputWindow> window = create<CmnInputWindow>("Cmn_WindowInput");
  window->SetTitleText("Your Name");
  window->SetBodyText("What shall your companions call you?\nUp to 8 letters.");
  window->SetMaxInputChars(8);
  window->OnCenterButtonFunc += bind(this, [this](std::string text) { log.push_back(text); });
  window->Open();
  // The window needs this long to open. No tap follows, so the typing must reach the field on its
  // own.
  player.wait(0.5);
  player.type("x");
  player.doesNotSee("Tap here");
  // A backspace empties the field, which brings the hint back and switches the text label off.
  player.type("\b");
  player.sees("Tap here");
  EXPECT_FALSE(window->object()->findDescendant("Text")->getComponent<Label>()->enabled());
  player.type("Ailaアイラの名前");
  EXPECT_TRUE(window->object()->findDescendant("Text")->getComponent<Label>()->enabled());
  player.screenshot("dialog_input");
  // Only the button hands the text over; the keyboard's Enter does not.
  player.type("\n");
  EXPECT_THAT(log, IsEmpty());
  player.tap("OK");
  // The limit of 8 counts characters and not bytes: four Latin letters and four Japanese ones
  // remain, though these take 16 bytes in UTF-8.
  EXPECT_THAT(log, ElementsAre("Ailaアイラの"));
  // OK hands the text over and leaves the closing to whoever receives it.
  EXPECT_TRUE(window->isOpen());
}

TEST_F(Dialogs, ALongBodyScrollsUnderTheFinger) {
  std::string body;
  // Thirty lines, more than the window can show at once.
  for (int line = 1; line <= 30; ++line) body += fmt::format("Line {}<br>", line);
  dialogs->openTwoBtnScrollDialog("Terms", body, "Agree", "Cancel", note("agree"));
  player.waitFor([&] { return player.canTap("Agree"); });
  const Ref<SceneObject> text = center->findDescendant("m_item");
  const float top = text->position().y;
  player.drag(Vec2(568, 300), {0, 150});
  // The text has to move the same way as the finger.
  EXPECT_GT(text->position().y, top);
  // The button must still respond after the drag.
  player.tap("Agree");
  player.waitFor(isScreenFree);
  EXPECT_THAT(log, ElementsAre("agree"));
}

TEST_F(Dialogs, ThePickerReportsTheTextThatWasTappedOrDraggedToTheMiddle) {
  const Ref<CmnTextPickerWindow> window = create<CmnTextPickerWindow>("Cmn_WindowPicker");
  window->OnDecisionButtonFunc +=
      bind(this, [&](int32_t index) { log.push_back(window->GetString(index)); });
  window->OnCloseFunc += note("close");
  window->OpenWithTextsAndIndex({"One", "Two", "Three", "Four", "Five"}, 1);
  player.tap("Three");
  // The tapped row needs time to move to the middle; OK reports the row that stands there.
  player.wait(1);
  player.tap("OK");
  player.waitFor(isScreenFree);

  // Opening with an index alone keeps the texts of the last opening.
  window->OpenWithIndex(0);
  // A drag this long carries the list from its first row to its last, which is why "Five" is
  // reported.
  player.drag("One", {0, 400});
  player.wait(2);
  player.tap("OK");
  player.waitFor(isScreenFree);

  window->OpenWithIndex(0);
  player.back();
  // A decision is logged before the closing that follows it. The last opening ended with the back
  // key, so it has a closing and no decision.
  EXPECT_THAT(log, ElementsAre("Three", "close", "Five", "close", "close"));
}

// Their buttons can still be hit while the close clip plays; a second tap must not decide again.
TEST_F(Dialogs, APickerOrInputWindowThatIsClosingTakesNoSecondTap) {
  const Ref<CmnTextPickerWindow> picker = create<CmnTextPickerWindow>("Cmn_WindowPicker");
  picker->OnDecisionButtonFunc +=
      bind(this, [&](int32_t index) { log.push_back(picker->GetString(index)); });
  picker->OpenWithTextsAndIndex({"One", "Two"}, 1);
  player.wait(1);
  player.tap("OK");
  // The tap follows at once on the same spot, while the window is still closing.
  player.tap(Pointer::currentPosition());
  player.waitFor(isScreenFree);

  const Ref<CmnInputWindow> input = create<CmnInputWindow>("Cmn_WindowInput");
  input->OnCenterButtonFunc += bind(this, [&](std::string text) {
    log.push_back("name " + text);
    // The input window does not close by itself on OK, so the handler does it, and the second tap
    // then meets a closing window.
    input->Close();
  });
  input->Open();
  player.wait(0.5);
  player.type("Aila");
  player.tap("OK");
  player.tap(Pointer::currentPosition());
  player.waitFor(isScreenFree);
  EXPECT_THAT(log, ElementsAre("Two", "name Aila"));
}

// An empty picker still reports its selection, which has no text; no index reads outside the texts.
TEST_F(Dialogs, AnEmptyPickerReportsItsSelectionWithoutAText) {
  const Ref<CmnTextPickerWindow> window = create<CmnTextPickerWindow>("Cmn_WindowPicker");
  window->OnDecisionButtonFunc += bind(this, [&](int32_t index) {
    log.push_back(fmt::format("{} '{}'", index, window->GetString(index)));
  });
  window->OpenWithTextsAndIndex({}, 0);
  player.wait(1);
  player.tap("OK");
  player.waitFor(isScreenFree);
  EXPECT_THAT(log, ElementsAre("0 ''"));
  // Both ends are tried: -1 lies below the range, and with no texts 0 is already past the end.
  EXPECT_EQ(window->GetString(-1), "");
  EXPECT_EQ(window->GetString(0), "");
}

// A screen that keeps its input window fills it anew before each opening.
TEST_F(Dialogs, AnInputWindowOpenedAgainStartsWithTheTextItWasGiven) {
  const Ref<CmnInputWindow> window = create<CmnInputWindow>("Cmn_WindowInput");
  window->Open();
  player.wait(0.5);
  // Text left over from an opening that was closed without OK; it must not show up in the next
  // one.
  player.type("Typed");
  window->Close();
  player.waitFor(isScreenFree);
  // Set before opening, since the window takes its starting text from here.
  window->set_defaultInputText("Aila");
  window->OnCenterButtonFunc += bind(this, [this](std::string text) { log.push_back(text); });
  window->Open();
  player.wait(0.5);
  player.tap("OK");
  EXPECT_THAT(log, ElementsAre("Aila"));
}

TEST_F(Dialogs, ThePickerThatOpenedLastSuppliesTheTextsOfEveryPickerRow) {
  const Ref<CmnTextPickerWindow> first = create<CmnTextPickerWindow>("Cmn_WindowPicker");
  first->OpenWithTextsAndIndex({"One", "Two"}, 0);
  player.waitFor([&] { return first->isOpen(); });
  // The function is shared by all pickers and not held by each, so it answers for whichever picker
  // set it last.
  EXPECT_EQ(CmnTextPickerItem::OnItemUpdateFunc(1), "Two");

  // A picker that initialises takes the rows over, until the first one opens again.
  const Ref<CmnTextPickerWindow> second = create<CmnTextPickerWindow>("Cmn_WindowPicker");
  // The new picker has no texts yet, so the row that gave "Two" a moment ago is now empty.
  EXPECT_EQ(CmnTextPickerItem::OnItemUpdateFunc(1), "");
  first->OpenWithIndex(1);
  EXPECT_EQ(CmnTextPickerItem::OnItemUpdateFunc(1), "Two");

  // Destroying a picker clears the shared function, even though here the other one set it last.
  // After that a picker has to open again before rows get texts.
  second->Destroy();
  EXPECT_FALSE(CmnTextPickerItem::OnItemUpdateFunc);
}

TEST_F(Dialogs, TheDownloadBarCountsNothingToDoAsDone) {
  const Ref<CmnDownloadBar> bar = create<CmnDownloadBar>("Cmn_DownloadBar");
  bar->initialize();
  bar->setProgress(3, 7);
  // The share is cut and not rounded: 3 / 7 is 42.86 percent and shows as 42.
  player.sees("3/7  42%");
  // A total of 0 has no share to work out and counts as complete.
  bar->setProgress(5, 0);
  player.sees("5/0  100%");
}

}  // namespace
