/*
 * Feeds touches to the pointer and checks which notices a component hears, in which order, and
 * which collider a point hits. NoticeLog turns the notices into words, and Pointing shows a pad
 * that carries it. Some tests act through the player helper; others use InputFeed directly and
 * step themselves, where it matters which events share a frame.
 */
#include "engine/input/pointer.h"

#include "engine/input/input.h"
#include "engine/input/relays.h"
#include "support/ui_test.h"

using testing::ElementsAre;

namespace {

// Screen position that the raycast offsets are measured from; presses here land on the pad.
const Vec2 kMiddle{568, 320};

// The handlers are private and are called by the names listed in HANDLERS. A drag logs just its
// horizontal part.
class NoticeLog : public Component {
 public:
  std::vector<std::string> heard;

 private:
  void OnHover(bool isOver) { heard.emplace_back(isOver ? "over" : "out"); }
  void OnPress(bool isDown) { heard.emplace_back(isDown ? "press" : "release"); }
  void OnDrag(Vec2 step) { heard.push_back(fmt::format("drag {}", step.x)); }
  void OnClick() { heard.emplace_back("click"); }
  void OnDoubleClick() { heard.emplace_back("double"); }
  void OnRelayed(Ref<SceneObject> sender) { heard.push_back("from " + sender->name()); }
  COMPONENT(NoticeLog, Component,
            HANDLERS(OnHover, OnPress, OnDrag, OnClick, OnDoubleClick, OnRelayed));
};
REGISTER_COMPONENT(NoticeLog);

class Pointing : public UiTest {
 protected:
  Ref<NoticeLog> showPad() {
    return show<NoticeLog>(R"(<BoxCollider name="Pad" component="NoticeLog" size="100 100"/>)");
  }
  // An empty string stands for a ray that hits nothing.
  static std::string nameAt(Vec2 offset) {
    const Ref<BoxCollider> hit = Pointer::raycast(kMiddle + offset);
    return hit ? hit->object()->name() : "";
  }
};

TEST_F(Pointing, ASecondQuickTapIsAlsoADoubleClick) {
  const Ref<NoticeLog> pad = showPad();
  player.tap("Pad");
  player.tap("Pad");
  // The second tap still gives its own click, and the double click follows it. The pointer leaves
  // the pad after each tap, hence the "out" between them.
  EXPECT_THAT(pad->heard, ElementsAre("over", "press", "release", "click", "out", "over", "press",
                                      "release", "click", "double", "out"));
}

TEST_F(Pointing, AHoldWithATremorClicksButADragDoesNot) {
  const Ref<NoticeLog> pad = showPad();
  player.press("Pad");
  player.moveBy({4, 0});
  player.wait(2);
  player.release();
  EXPECT_THAT(pad->heard, ElementsAre("over", "press", "release", "click", "out"));

  pad->heard.clear();
  player.press("Pad");
  // The 80 units are spread over two frames, so two drags of 40 are heard. The pad reaches 50 from
  // its middle: after 40 the finger is still over it, after 80 it is out.
  player.moveBy({80, 0}, 2);
  player.moveBy({-80, 0});
  player.release();
  // Drags keep going to the pad that was pressed even while the finger is off it, and coming back
  // before the release does not make a click.
  EXPECT_THAT(pad->heard, ElementsAre("over", "press", "drag 40", "drag 40", "out", "drag -80",
                                      "over", "release", "out"));
}

TEST_F(Pointing, ATapWithinOneFrameIsNotLost) {
  const Ref<NoticeLog> pad = showPad();
  // Press and lift are both fed before a step, so the pointer has to play them out over the frames
  // that follow.
  InputFeed::press(0, kMiddle);
  InputFeed::lift(0);
  step(2);
  EXPECT_THAT(pad->heard, testing::Contains("click"));
}

// A mouse's press may be told before the motion that brought the pointer there, in the same
// frame: the finger lands where the motion ends, and the tap is a click there, not a drag.
TEST_F(Pointing, AMoveInTheFrameOfTheLandingMovesTheLanding) {
  const Ref<NoticeLog> pad = showPad();
  // This point lies outside the pad, so the pad hears a press only if the landing follows the
  // move.
  InputFeed::press(0, kMiddle + Vec2(300, 0));
  InputFeed::move(0, kMiddle);
  step();
  InputFeed::lift(0);
  step(2);
  EXPECT_THAT(pad->heard, ElementsAre("over", "press", "release", "click", "out"));
}

TEST_F(Pointing, ACancelledTouchIsReleasedWithoutAClick) {
  const Ref<NoticeLog> pad = showPad();
  player.press("Pad");
  InputFeed::cancelTouches();
  step();
  EXPECT_THAT(pad->heard, ElementsAre("over", "press", "release", "out"));
}

TEST_F(Pointing, TheNearestUnclippedColliderIsHit) {
  show(R"(<Object>
    <BoxCollider name="Front" size="40 40" z="-1"/>
    <BoxCollider name="Early" size="200 200"/>
    <BoxCollider name="Late" scale="100 100 0"/>
    <BoxCollider name="Collapsed" scale="0" z="-9"/>
    <Panel clipping="Hard" region="200 -50 100 100"><BoxCollider name="Row" size="400 20" x="300"/></Panel>
    <TextureWidget name="Corner" component="BoxCollider" size="50 50" pivot="TopLeft" x="-300"/>
  </Object>)");
  // Front is nearest but ends 20 from the middle. At 40, Early and Late have the same depth and
  // the later one wins; at 90 just Early is left. Collapsed would be nearer still, but has no
  // area. Row spans 100 to 500, yet the panel shows only 200 to 300, so 350 hits nothing. Corner
  // extends right and down from -300.
  const std::pair<Vec2, std::string> cases[] = {
      {{0, 0}, "Front"}, {{40, 0}, "Late"},       {{90, 0}, "Early"}, {{250, 0}, "Row"},
      {{350, 0}, ""},    {{-260, -40}, "Corner"}, {{-310, 10}, ""}};
  for (const auto& [offset, name] : cases) EXPECT_EQ(nameAt(offset), name) << offset.x;
}

TEST_F(Pointing, ATouchThatHitsNothingFallsThrough) {
  const Ref<NoticeLog> receiver = SceneObject::create("Scene")->addComponent<NoticeLog>();
  // The receiver is given no collider, so it can get the click only as the fall-through object.
  Pointer::set_fallThrough(receiver->object());
  player.tapScreen();
  EXPECT_THAT(receiver->heard, testing::Contains("click"));
  EXPECT_TRUE(Pointer::clickedThisFrame());
}

TEST_F(Pointing, ASecondFingerIsIgnoredWithoutMultiTouch) {
  const Ref<NoticeLog> pad = showPad();
  Pointer::set_multiTouch(false);
  // Finger 0 lands away from the pad and stays down, which is what makes finger 1 the second
  // finger.
  InputFeed::press(0, {5, 5});
  InputFeed::press(1, kMiddle);
  InputFeed::lift(1);
  step(3);
  EXPECT_THAT(pad->heard, testing::IsEmpty());
}

TEST_F(Pointing, TheWheelIsAPinchThatWidgetsDoNotFeel) {
  const Ref<NoticeLog> pad = showPad();
  // Enlarges the pad to lie under both fingers of the pinch; otherwise its silence could just mean
  // that they missed it.
  pad->object()->set_localScale({2000, 2000, 1});
  const auto spread = [] {
    return Input::touches()[1].position.x - Input::touches()[0].position.x;
  };
  InputFeed::pinch(kMiddle, 2);
  step();
  ASSERT_EQ(Input::touches().size(), 2);
  const float landed = spread();
  step();
  // The two touches land first and move apart on the next step, which is how the zoom can be read
  // from them.
  EXPECT_GT(spread(), landed);
  stepSeconds(1);
  EXPECT_TRUE(Input::touches().empty());
  EXPECT_THAT(pad->heard, testing::IsEmpty());
}

TEST_F(Pointing, ARelayPassesItsNoticeOnWhileEnabled) {
  const Ref<SceneObject> pad = showPad()->object();
  const Ref<NoticeLog> owner = SceneObject::create("Owner")->addComponent<NoticeLog>();
  const auto relay =
      ButtonMessage::add(pad, ButtonMessage::Trigger::OnRelease, owner->object(), "OnRelayed");
  // This relay sends to the pad itself, so it must leave no trace in the owner's log.
  ButtonMessage::add(pad, ButtonMessage::Trigger::OnClick, pad, "OnClick");
  player.tap("Pad");
  relay->set_enabled(false);
  player.tap("Pad");
  // Two taps but one entry: the relay was disabled before the second. The sender's name has the
  // suffix because the pad is an instance made by show.
  EXPECT_THAT(owner->heard, ElementsAre("from Pad(Clone)"));
}

TEST_F(Pointing, ThePlayerCannotTapThroughAWall) {
  showPad();
  const Ref<SceneObject> wall = show(R"(<BoxCollider name="Wall" size="2000 2000" z="-10"/>)");
  EXPECT_FALSE(player.canTap("Pad"));
  // The wall goes after a delay, not at once, so the tap below has to wait for a free pad; the
  // wall being gone afterwards shows that it did.
  destroy(wall, 1);
  player.tap("Pad");
  EXPECT_FALSE(wall);
}

}  // namespace
