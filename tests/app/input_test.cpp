/*
 * Feeds made-up touches, back keys and screen sizes to the input manager and checks what it
 * reports frame by frame. Whatever a test feeds lies unread until `frames` runs, so several events
 * fed before one call land in the same frame. Presses, flicks, pinches and the back key are read
 * through the one manager that the fixture holds. The last test leaves the manager aside and
 * drives a text field through the simulated player.
 */
#include "app/core/app_host.h"
#include "app/input/input_label.h"
#include "app/input/input_mgr.h"
#include "engine/render/screen.h"
#include "platform/web/web_mgr.h"
#include "support/ui_test.h"

namespace {

class Fingers : public UiTest {
 protected:
  Fingers() { input.initialize(); }

  // Each pass steps the application first and then updates the manager, whose answers hold until
  // the next pass. A count of 0 runs nothing.
  void frames(int count = 1) {
    while (count-- > 0) {
      step();
      input.update();
    }
  }

  InputMgr& input = inputMgr();
};

TEST_F(Fingers, APressIsHeldAndEndsInAFlick) {
  frames();
  EXPECT_FALSE(input.isPress() || input.isPush() || input.isRelease() || input.isNotInput());
  InputFeed::press(0, {100, 600});
  frames();
  EXPECT_TRUE(input.isPush());
  // The feed's y of 600 is reported as -40, while x comes through as fed.
  EXPECT_NEAR(input.getPressPos().y, -40, 0.01);

  // Eight pixels stay within the click area, and after ten frames the finger has long been at
  // rest: still a drag, no longer a move.
  InputFeed::move(0, {108, 600});
  frames(10);
  EXPECT_TRUE(input.isDrag() && input.isInClickRect());
  EXPECT_FALSE(input.isPush() || input.isMove());

  // Move and lift share a frame, so the last step is 140 - 108 = 32 pixels, and the last position
  // stays that of the frame before.
  InputFeed::move(0, {140, 600});
  InputFeed::lift(0);
  frames();
  EXPECT_TRUE(input.isRelease() && input.isFlick());
  EXPECT_NEAR(input.getLastPos().x, 108, 0.01);
  frames(3);
  EXPECT_FALSE(input.isFlick());
  EXPECT_NEAR(input.getPos().x, 140, 0.01);
  EXPECT_NEAR(input.getNotInputTime(), 0.1, 0.001);
  EXPECT_EQ(input.getPressTime(), 0);
  EXPECT_EQ(input.getPos(1), Vec3());
}

// A lift moves by what it adds to the frame before: a finger that comes to rest first, even for
// the last frame alone, makes no flick.
TEST_F(Fingers, ALiftMovesFromTheLastFrameInWhichTheFingerWasDown) {
  struct Ending {
    int rests;
    float last_step;
    bool is_flick;
    float move;
  };
  // The finger has gone 40 pixels a frame to x = 220. Lifted there it has moved 0, at 224 it has
  // moved 4, and at 260 it has moved 40, which alone is a flick.
  for (const auto& [rests, last_step, is_flick, move] :
       {Ending{0, 0, false, 0}, {1, 0, false, 0}, {0, 4, false, 4}, {0, 40, true, 40}}) {
    InputFeed::press(0, {100, 600});
    frames();
    for (int step = 1; step <= 3; ++step) {
      InputFeed::move(0, {100 + step * 40.0f, 600});
      frames();
    }
    frames(rests);
    if (last_step != 0) InputFeed::move(0, {220 + last_step, 600});
    InputFeed::lift(0);
    frames();
    EXPECT_TRUE(input.isRelease());
    EXPECT_EQ(input.isFlick(), is_flick) << rests << " " << last_step;
    EXPECT_NEAR(input.getMove().x, move, 0.01) << rests << " " << last_step;
    frames(2);
  }
}

TEST_F(Fingers, TouchesAndTheBackKeyLeaveAReleasedWebViewAlone) {
  ASSERT_FALSE(WebMgr::getInstance());
  InputFeed::press(0, {100, 600});
  frames();
  InputFeed::lift(0);
  InputFeed::back();
  frames(2);
  EXPECT_FALSE(WebMgr::getInstance());
}

TEST_F(Fingers, TheBackKeyIsHeardOnceAFrameAndAloneOnceTheWebViewIsGone) {
  Object owner;
  int heard = 0;
  bool pushed_when_heard = false;
  // The event is static and the handler captures locals, so it is bound to an owner that lives no
  // longer than they do.
  InputMgr::m_notify_popup_back += bind(&owner, [&] {
    ++heard;
    pushed_when_heard = input.isPush();
    return true;
  });
  InputFeed::press(0, {100, 600});
  InputFeed::back();
  frames();
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(pushed_when_heard);
  InputFeed::lift(0);
  frames();

  // In this state the back key still gets through but the new touch does not: the position stays
  // at the first finger's 100 instead of going to 300.
  AppHost::web_view_gone = [] { return true; };
  InputFeed::press(1, {300, 300});
  InputFeed::back();
  frames();
  const bool pressed = input.isPress();
  const Vec3 pos = input.getPos();
  // The hook is static too, and left set it would reach later tests.
  AppHost::web_view_gone = nullptr;
  EXPECT_EQ(heard, 2);
  EXPECT_FALSE(pressed);
  EXPECT_NEAR(pos.x, 100, 0.01);
}

TEST_F(Fingers, TheDeviceIsSampledOnceAFrame) {
  Screen::setSize(1136, 640);
  frames();
  EXPECT_EQ(input.getDeviceOrientation(), DeviceOrientation::LandscapeLeft);
  EXPECT_EQ(input.getAcceleration(), Vec3(0, -1, 0));
  Screen::setSize(640, 1136);
  EXPECT_EQ(input.getDeviceOrientation(), DeviceOrientation::LandscapeLeft)
      << "until the next frame";
  frames();
  EXPECT_EQ(input.getDeviceOrientation(), DeviceOrientation::Portrait);
}

TEST_F(Fingers, TwoFingersPinchAndAThirdIsIgnored) {
  InputFeed::press(0, {100, 300});
  frames(3);
  EXPECT_EQ(input.getPinchDistance(), -1);
  EXPECT_EQ(input.getPinchDiffDistance(), 0);
  EXPECT_EQ(input.getPinchPerDistance(), 1);

  InputFeed::press(1, {200, 300});
  InputFeed::press(2, {900, 300});
  frames();
  EXPECT_FALSE(input.isPush());
  // The two fingers go from 100 pixels apart to 250, and 250 / 100 = 2.5.
  InputFeed::move(1, {350, 300});
  frames();
  EXPECT_NEAR(input.getPinchPerDistance(), 2.5, 0.001);
  EXPECT_EQ(input.getOrgPosForFingerID(2, true), Vec3());

  InputFeed::cancelTouches();
  frames(2);
  EXPECT_FALSE(input.isPress());
}

using FormField = UiTest;

TEST_F(FormField, ShowsItsPlaceholderWhileIdleAndCutsTheTextAfterEditing) {
  const auto field = show<InputLabel>(R"(
      <Object component="InputLabel" input_chars="4">
        <InputField id="m_input"/><Label id="m_prev_input_label" text="Password"/>
      </Object>)");
  std::string submitted;
  field->me_submit += [&](std::string text) { submitted = text; };
  player.tap("Password");
  player.doesNotSee("Password");
  player.type("abcdef");
  player.sees("abcdef");
  player.type("\n");
  step(2);
  // The listener gets the whole text; the limit of four characters shows only in what the field
  // keeps.
  EXPECT_EQ(submitted, "abcdef");
  EXPECT_EQ(field->input_string(), "abcd");

  field->Reset();
  field->SetActive(false);
  player.sees("Password");
  EXPECT_FALSE(player.canTap("Password"));
}

}  // namespace
