/*
 * Builds small widgets from markup, lets the simulated player tap and drag them, and checks the
 * state they end in. It covers the picture button, the digits in sprite names, tabs that exclude
 * one another, and groups that make their parts from templates.
 */
#include "support/window_test.h"
#include "ui/buttons/multi_image_change_button.h"
#include "ui/buttons/ui_sprite_ex.h"
#include "ui/buttons/ui_tab_color.h"
#include "ui/factory/group.h"

namespace {

class SmallParts : public WindowTest {};

// Counts how often a group reports its parts as made. The base method still runs, so the group
// otherwise behaves as usual.
class CountedGroup : public ui::common::Group {
 public:
  int32_t completions = 0;

 private:
  void OnCreateParts() override {
    ++completions;
    Group::OnCreateParts();
  }
  COMPONENT(CountedGroup, ui::common::Group);
};
// Registration is what lets the markup below name the class in its component attribute.
REGISTER_COMPONENT(CountedGroup);

TEST_F(SmallParts, AnImageButtonCyclesThroughItsPictures) {
  const Ref<Sprite> sprite = show<Sprite>(R"(
    <Sprite name="View" sprite="Icon_Gem_00" touch="1 1" component="MultiImageChangeButton"
            targetSprite="." spriteNames="Icon_Gem_00 Icon_Coin_00"/>)");
  player.tap("View");
  EXPECT_EQ(sprite->spriteName(), "Icon_Coin_00");
  // From the last picture the button goes round to the first.
  player.tap("View");
  EXPECT_EQ(sprite->spriteName(), "Icon_Gem_00");
}

TEST_F(SmallParts, AnImageButtonWithoutPicturesStaysAtTheFirstIndex) {
  const Ref<Sprite> sprite = show<Sprite>(R"(
    <Sprite name="View" sprite="Icon_Gem_00" touch="1 1" component="MultiImageChangeButton"
            targetSprite="."/>)");
  // With no names to step through, the tap must leave both the index and the picture alone.
  player.tap("View");
  EXPECT_EQ(sprite->getComponent<ui::common::MultiImageChangeButton>()->selectedIndex(), 0);
  EXPECT_EQ(sprite->spriteName(), "Icon_Gem_00");
}

TEST_F(SmallParts, ASuffixReplacesEveryRunOfDigits) {
  // The names are made up: no atlas has them.
  allowError("no sprite");
  const Ref<Sprite> sprite = SceneObject::create("Sprite")->addComponent<Sprite>();
  // A run of digits sets the least width of the number that replaces it: 5 becomes 05 in a run of
  // two, while 123 is wider and is written whole. Both runs of bg_3_a02 change, each with its own
  // width. A name without digits stays as it is, and a minus sign goes before the padded digits.
  const std::tuple<const char*, int, const char*> cases[] = {{"icon_01", 5, "icon_05"},
                                                             {"icon_01", 123, "icon_123"},
                                                             {"bg_3_a02", 7, "bg_7_a07"},
                                                             {"bg", 1, "bg"},
                                                             {"icon_01", -5, "icon_-05"}};
  for (const auto& [name, index, changed] : cases) {
    // The name is set again for each case, because ChangeSuffix has overwritten the last one.
    sprite->set_spriteName(name);
    UISpriteEx::ChangeSuffix(sprite, index);
    EXPECT_EQ(sprite->spriteName(), changed);
  }
}

TEST_F(SmallParts, ATabActivatesOnlyWhenTheFingerIsLiftedOverIt) {
  const auto tabs = show(R"(
    <Row><Repeat over="One Two">
      <TextureWidget name="{item}" size="100 50" touch="1 1" component="UITabColor" pressed="#000000"/>
    </Repeat></Row>)")
                        ->getComponentsInChildren<UITabColor>();
  player.tap("One");
  // The tab is 50 high, so a drag of 100 lifts the finger outside it and the press must not count.
  player.drag("Two", {0, 100});
  // The colours are read after a pause, so that neither a press nor a change under way is mistaken
  // for the final state.
  player.wait(0.5);
  EXPECT_TRUE(tabs.at(0)->isActivated());
  EXPECT_EQ(tabs.at(0)->getComponent<Widget>()->color(), kWhite);
  EXPECT_EQ(tabs.at(1)->getComponent<Widget>()->color(), kBlack);
}

TEST_F(SmallParts, ATabHiddenWhileAnotherIsChosenIsNoLongerActiveWhenItComesBack) {
  const auto tabs = show(R"(
    <Row><Repeat over="One Two">
      <TextureWidget name="{item}" size="100 50" touch="1 1" component="UITabColor"/>
    </Repeat></Row>)")
                        ->getComponentsInChildren<UITabColor>();
  player.tap("Two");
  // While hidden, the second tab cannot react to the choice of the first. When it is shown again
  // it must not still claim to be the chosen one.
  tabs.at(1)->object()->setActive(false);
  player.tap("One");
  tabs.at(1)->object()->setActive(true);
  EXPECT_TRUE(tabs.at(0)->isActivated());
  EXPECT_FALSE(tabs.at(1)->isActivated());
}

TEST_F(SmallParts, AGroupMakesThePartsThatItCanAndEndsThemWithItself) {
  const auto group = show<ui::common::Group>(R"(
    <Group><Set field="m_partdatas">
      <Item template_name="Cmn_Nothing"/>
      <Item template_name="Loading_Load02" name="Mark" pos="30 0"/>
    </Set></Group>)");
  // The parts need not be there as soon as the group is shown. The first item names no usable
  // template and its slot stays empty, but the second keeps index 1.
  player.waitFor([&] { return bool(group->parts().at(1)); });
  const Ref<SceneObject> mark = group->object()->findChild("Mark");
  EXPECT_FALSE(group->parts().at(0));
  EXPECT_EQ(mark->localPosition().x, 30);
  // The component alone is destroyed and not its object, so the part has to be removed by the
  // group itself. The reference turns false once the part is gone.
  destroy(Ref<Component>(group));
  step(2);
  EXPECT_FALSE(mark);
}

TEST_F(SmallParts, AGroupWithNothingToMakeIsDoneAtOnce) {
  const auto group = show<CountedGroup>(R"(<Object component="CountedGroup"/>)");
  // An empty list completes by the time the group is shown, and asking again must not report a
  // second completion.
  EXPECT_EQ(group->completions, 1);
  group->createParts();
  EXPECT_EQ(group->completions, 1);
  EXPECT_TRUE(group->parts().empty());
}

}  // namespace
