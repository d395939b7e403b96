/*
 * Plays a user's touches and keys against buttons, text fields and sliders built from markup, and
 * steps tweens through time. The fixture's helpers show a control with a label, which the tests
 * find by its text or by object name. Input comes through player, or straight through InputFeed
 * where the exact events matter, and the control's state is read back afterwards.
 */
#include "engine/input/input.h"
#include "engine/input/relays.h"
#include "engine/widgets/controls/button.h"
#include "engine/widgets/controls/text_input.h"
#include "engine/widgets/controls/tween.h"
#include "engine/widgets/controls/value_slider.h"
#include "engine/widgets/label.h"
#include "support/ui_test.h"

namespace {

class Controls : public UiTest {
 protected:
  Ref<Button> showButton() {
    // Each state has a pure colour, red pressed, blue disabled and green at rest, so colorOf tells
    // them apart exactly.
    return show<Button>(R"(
      <Object component="Button" pressed="#ff0000" disabledColor="#0000ff">
        <Add type="BoxCollider" size="200 60"/>
        <TextureWidget size="200 60" color="#00ff00"/>
        <Label text="Go" fontSize="24"/>
      </Object>)");
  }
  Ref<TextInput> showField(std::string_view attributes = "") {
    return show<TextInput>(fmt::format(R"(
      <Object name="Field" component="TextInput" {}>
        <Add type="BoxCollider" size="400 60"/>
        <Label text="Your name" fontSize="24"/>
      </Object>)",
                                       attributes));
  }
  static Color colorOf(Ref<Button> button) {
    return button->getComponentInChildren<Widget>()->color();
  }
};

TEST_F(Controls, AButtonHiddenUnderTheFingerComesBackAtRest) {
  const Ref<Button> button = showButton();
  player.press("Go");
  player.wait(0.5);
  EXPECT_EQ(colorOf(button), Color(1, 0, 0, 1));
  EXPECT_LT(button->object()->localScale().x, 1);

  // The finger lifts while the button is inactive. No wait follows its return, so colour and scale
  // must be back at once, not eased back.
  button->object()->setActive(false);
  player.release();
  button->object()->setActive(true);
  EXPECT_EQ(colorOf(button), Color(0, 1, 0, 1));
  EXPECT_EQ(button->object()->localScale(), Vec3(1));
}

TEST_F(Controls, AButtonThatItsOwnClickDisablesStaysGrey) {
  const Ref<Button> button = showButton();
  PointerEvents::of(button->object())->clicked += [button] { button->set_isEnabled(false); };
  player.tap("Go");
  player.wait(0.5);
  EXPECT_EQ(colorOf(button), Color(0, 0, 1, 1));
  EXPECT_EQ(button->object()->localScale(), Vec3(1));
  EXPECT_FALSE(player.canTap("Go"));
}

TEST_F(Controls, TypingKeepsToTheLimitAndToWholeCharacters) {
  // The limit counts UTF-16 units: 𠮷 takes two, so あ𠮷 fills a limit of 3, and after "a" under a
  // limit of 2 it is refused whole. A backspace removes one whole character, and a full-width ２
  // becomes 2. Commas are dropped before counting, so 11 typed characters fit a limit of 9.
  const struct {
    const char* attributes;
    const char* typed;
    const char* text;
  } cases[] = {{"", "ab\tあい\b", "abあ"},
               {R"(maxChars="3")", "あ𠮷x", "あ𠮷"},
               {R"(maxChars="2")", "a𠮷", "a"},
               {R"(digitsOnly="true")", "1a-２", "12"},
               // An id as the game shows it, with its commas.
               {R"(maxChars="9" digitsOnly="true")", "204,816,001", "204816001"}};
  for (const auto& [attributes, typed, text] : cases) {
    const Ref<TextInput> field = showField(attributes);
    player.tap("Your name");
    player.type(typed);
    EXPECT_EQ(field->text(), text);
    EXPECT_EQ(field->label->text(), text);
    destroyNow(field->object());
  }
}

TEST_F(Controls, AFieldShowsTheCompositionAndSubmitsOnEnter) {
  const Ref<TextInput> field = showField();
  const auto submitted = makePtr<std::string>();
  field->submitted += [submitted](std::string text) { *submitted = std::move(text); };
  // The field is not selected yet, so these keys must not reach it.
  player.type("unheard");
  player.tap("Field");
  InputFeed::edit({TextEdit::Kind::Compose, "かん"});
  player.sees("かん");
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(Input::textArea());

  player.type("漢\n");
  EXPECT_EQ(*submitted, "漢");
  EXPECT_FALSE(field->selected());
  EXPECT_FALSE(Input::textArea());
}

// Keys and a touch elsewhere that come in one frame: the touch takes the selection before the field
// reads the keys, which still go into it, once.
TEST_F(Controls, WhatWasTypedAsATouchLandsElsewhereStaysInTheField) {
  const Ref<TextInput> field = showField(R"(maxChars="4" digitsOnly="true")");
  player.tap("Field");
  for (const char* digit : {"4", "8", "2", "1"}) InputFeed::edit({TextEdit::Kind::Insert, digit});
  InputFeed::press(0, Vec2(2, 2));
  step(1);
  InputFeed::lift(0);
  step(2);
  EXPECT_FALSE(field->selected());
  EXPECT_EQ(field->text(), "4821");
  EXPECT_EQ(field->label->text(), "4821");
}

TEST_F(Controls, ASliderFollowsTheFingerWithinItsTrack) {
  const auto slider = show<ValueSlider>(R"(<Fader name="Volume" width="200"/>)");
  // The track runs from -100 to 100, so -50 gives 50 / 200 = 0.25. The later drag of 400
  // overshoots the end and is held at 1.
  player.drag("Volume", {-50, 0});
  EXPECT_NEAR(slider->value(), 0.25f, 1e-3);
  EXPECT_NEAR(slider->thumb->localPosition().x, -50, 0.1);
  player.drag("Volume", {400, 0});
  EXPECT_EQ(slider->value(), 1);
}

TEST_F(Controls, TweensEndLoopOrTurnBack) {
  const std::pair<const char*, float> cases[] = {{"Once", 30}, {"Loop", 10}, {"PingPong", 20}};
  for (const auto& [repeat, x] : cases) {
    const auto tween = show<TweenPosition>(
        fmt::format(R"(<TweenPosition from="0 0" to="30 0" duration="1" repeat="{}"/>)", repeat));
    // Forty steps of 1/30 second are 4/3 of the duration: Once rests at 30, Loop is a third into
    // its second run, and PingPong is a third of the way back, at 30 - 10 = 20.
    step(40);
    EXPECT_NEAR(tween->value().x, x, 0.01) << repeat;
    // A tween that runs once disables itself at the end; the repeating ones stay enabled.
    EXPECT_EQ(tween->enabled(), tween->repeat != Tween::Repeat::Once);
  }
}

}  // namespace
