/*
 * Drives tab groups, toggles, hold buttons, button events and the screen-wide touch catcher, and
 * checks what they send and how they look. The tests build components from inline markup or, for
 * the catcher, from a stored template, then act through the simulated player or by direct calls.
 * The outcome is read from a callback's list, a counter or the scene itself, after stepping time
 * where an effect may arrive late.
 */
#include "engine/io/resources.h"
#include "engine/templates/template.h"
#include "support/ui_test.h"
#include "ui/toggles/toggle.h"
#include "ui/touch/button_events.h"
#include "ui/touch/touch_screen.h"
#include "ui/ui_host.h"

namespace {

using namespace ui::common;
using testing::ElementsAre;
using Touches = UiTest;

// Receives the messages under test. OnCount is listed in HANDLERS and named in the markup as a
// plain string, so a rename has to change both.
class Counter : public Component {
 public:
  int count = 0;
  void OnCount() { ++count; }
  COMPONENT(Counter, Component, HANDLERS(OnCount));
};
REGISTER_COMPONENT(Counter);

// A starts selected and C is disabled, so of the taps A, B, B, C only the first on B changes
// anything: A and the second B are already selected, and C refuses. That leaves the single notice
// 1.
TEST_F(Touches, TabsKeepExactlyOneSelected) {
  const auto tabs = show<ToggleGroup>(
      R"(<Tabs><Tab text="A" selected="true"/><Tab text="B"/><Tab text="C"/></Tabs>)");
  std::vector<int32_t> chosen;
  tabs->OnGroupStateChangeFunc += [&](Ref<ToggleBase>, int32_t index) { chosen.push_back(index); };
  tabs->SetToggleState(2, ToggleState::Disable, true);
  for (const char* tab : {"A", "B", "B", "C"}) player.tap(tab);
  EXPECT_EQ(tabs->GetSelectedToggleIndex(), 1);
  // The false keeps this move back to A out of the chosen list. Index 3 lies past the last of the
  // three tabs, and is passed over without a notice or a change of look.
  tabs->SetToggleState(0, ToggleState::Selected, false);
  tabs->SetToggleState(3, ToggleState::Selected, true);
  step();

  EXPECT_THAT(chosen, ElementsAre(1));
  std::vector<std::string> looks;
  for (const auto& sprite : tabs->getComponentsInChildren<Sprite>()) {
    looks.push_back(sprite->spriteName());
  }
  EXPECT_THAT(looks, ElementsAre("Cmn_Tab_01", "Cmn_Tab_00", "Cmn_Tab_02"));
}

// Tabs chosen before their group was ever shown still keep one selected.
TEST_F(Touches, TabsSetWhileHiddenKeepOneSelected) {
  const auto tabs = show<ToggleGroup>(
      R"(<Tabs active="false"><Tab text="A" selected="true"/><Tab text="B"/></Tabs>)");
  // The markup marks A as selected, so this choice of B has to survive the moment when the group
  // is first shown.
  tabs->SetToggleState(1, ToggleState::Selected, false);
  tabs->object()->setActive(true);
  step();
  EXPECT_EQ(tabs->toggles.at(0)->toggleState(), ToggleState::Unselected);
  EXPECT_EQ(tabs->GetSelectedToggleIndex(), 1);
}

// Each tab carries its own toggle and the ToggleLabelColor added to it, and both must take the
// same state. The label's colour shows whether the second one followed.
TEST_F(Touches, TheTogglesOfOneButtonStayInStep) {
  const auto tabs = show<ToggleGroup>(R"(
      <Tabs><Repeat over="A B">
        <Tab text="{item}"><Add type="ToggleLabelColor" selectedColor="white" unselectedColor="black"/></Tab>
      </Repeat></Tabs>)");
  std::vector<int32_t> chosen;
  tabs->OnGroupStateChangeFunc += [&](Ref<ToggleBase>, int32_t index) { chosen.push_back(index); };
  tabs->SetToggleState(0, ToggleState::Selected, false);
  step();
  EXPECT_THAT(chosen, ElementsAre());
  const std::vector<Ref<Label>> labels = tabs->getComponentsInChildren<Label>();
  for (int tap = 0; tap < 2; ++tap) {
    player.tap("B");
    step();
    EXPECT_EQ(labels[0]->color(), kBlack);
    EXPECT_EQ(labels[1]->color(), kWhite);
  }
  // Told when it was chosen, and again as its parts were brought in step; the second tap leaves
  // it as it was.
  EXPECT_THAT(chosen, ElementsAre(1, 1));
}

// A switch that cannot be used shows its own look where it has one, so that a deck that may not
// be lent never keeps the "lent" look of the deck that the page showed before; without one, it
// stays as it was.
TEST_F(Touches, ADisabledSwitchShowsItsOwnLookOnlyWhereItHasOne) {
  for (const bool has_look : {true, false}) {
    const auto toggle = show<ToggleObject>(fmt::format(
        R"(<Object component="ToggleObject" selectedObject="On" unselectedObject="Off" {}>
             <Object name="On"/><Object name="Off"/><Object name="Disable"/></Object>)",
        has_look ? R"(disableObject="Disable")" : ""));
    toggle->SetSelectedFlagNotEvents(ToggleState::Selected);
    toggle->ChangeDisplay(ToggleState::Selected);
    toggle->SetSelectedFlagNotEvents(ToggleState::Disable);
    toggle->ChangeDisplay(ToggleState::Disable);
    const auto look = [&](const char* name) {
      return toggle->object()->findDescendant(name)->activeSelf();
    };
    // With disableObject set, On gives way to Disable; without it, On stays active from the step
    // before. Off is hidden either way.
    EXPECT_EQ(look("On"), !has_look) << has_look;
    EXPECT_FALSE(look("Off")) << has_look;
    if (has_look) {
      EXPECT_TRUE(look("Disable"));
    }
  }
}

TEST_F(Touches, AHoldSendsOnceItHasLastedLongEnough) {
  for (const char* trigger : {"OnPress", "OnRelease", "OnMouseOver"}) {
    const auto counter = show<Counter>(fmt::format(
        R"(<Object touch="100 100" component="Counter UIHoldButtonMessage" functionName="OnCount"
                   holdtime="0.5" trigger="{}"/>)",
        trigger));
    player.hold(counter, 0.3);
    EXPECT_EQ(counter->count, 0) << trigger;
    // Two seconds are four hold times, yet the count goes only to 1: a hold sends once, not again
    // for each further 0.5 s.
    player.hold(counter, 2);
    step();
    EXPECT_EQ(counter->count, 1) << trigger;

    player.press(counter);
    player.moveBy({0, 30}, 2);
    player.wait(1);
    player.release();
    step();
    EXPECT_EQ(counter->count, 1) << trigger << ": an upward drag cancels";
  }
}

// A hold cut short by the button being switched off, or by an upward drag, sends nothing later.
TEST_F(Touches, AHoldThatWasCutShortSendsNothing) {
  {
    const auto counter = show<Counter>(
        R"(<Object touch="100 100" component="Counter UIHoldButtonMessage" functionName="OnCount"
                   holdtime="0.5"/>)");
    const auto hold = counter->getComponent<UIHoldButtonMessage>();
    player.press(counter);
    player.wait(0.3);
    // At 0.3 s the hold is still short of its 0.5 s. It is released at 0.4 s while switched off,
    // so a press that was still remembered would send during the wait of 1 s further down.
    hold->set_enabled(false);
    player.wait(0.1);
    player.release();
    hold->set_enabled(true);
    player.wait(1);
    EXPECT_EQ(counter->count, 0) << "the release went unheard while it was off";
  }

  // Without a hold time, only the upward drag stands between the press and the message.
  const auto counter = show<Counter>(
      R"(<Object touch="100 100" component="Counter UIHoldButtonMessage" functionName="OnCount"
                 trigger="OnRelease"/>)");
  player.press(counter);
  player.moveBy({0, 30}, 2);
  player.release();
  player.wait(0.2);
  EXPECT_EQ(counter->count, 0);
  // The plain tap proves that this button does send, so the zero above comes from the drag.
  player.tap(counter);
  player.wait(0.2);
  EXPECT_EQ(counter->count, 1);
}

// Key finds its target by the name Owner, and only its release list is filled, so the press alone
// leaves the count at 0.
TEST_F(Touches, ButtonEventsNotifyTheirTargets) {
  const auto counter = show<Counter>(R"(
      <Object name="Owner" component="Counter">
        <Object name="Key" touch="100 100" component="ButtonEvents">
          <Set field="release_evt"><Set field="notify_list"><Item target="Owner" func_name="OnCount"/></Set></Set>
        </Object>
      </Object>)");
  player.press("Key");
  EXPECT_EQ(counter->count, 0);
  player.release();
  EXPECT_EQ(counter->count, 1);

  // Once set up, the button's notices reach it whether it is enabled or not.
  counter->object()->findDescendant("Key")->getComponent<ButtonEvents>()->set_enabled(false);
  player.press("Key");
  player.release();
  EXPECT_EQ(counter->count, 2);
}

TEST_F(Touches, TheCatcherCallsBackOnceForEachShowAndEndsWithTheScene) {
  const auto catcher = Resources::require<Template>("03_UI_Assets/Cmn/Cmn_TouchScreen")
                           ->instantiate(center)
                           ->getComponent<TouchScreen>();
  int touches = 0;
  for (int shows = 1; shows <= 2; ++shows) {
    catcher->cb_touch_screen = [&] { ++touches; };
    catcher->show();
    stepSeconds(1);
    EXPECT_TRUE(catcher->touch_screen_ui()->activeSelf());
    player.tapScreen();
    player.tapScreen();
    stepSeconds(1);
    EXPECT_EQ(touches, shows);
    EXPECT_FALSE(catcher->touch_screen_ui()->activeSelf());
  }

  bool ended = false;
  catcher->object()->addComponent<EventCall>()->set(EventCall::DESTROY, [&] { ended = true; });
  // The test does not destroy the catcher itself: the scene change has to do it, and the DESTROY
  // callback reports it.
  UiHost::scene_change_started();
  step();
  EXPECT_TRUE(ended);
}

}  // namespace
