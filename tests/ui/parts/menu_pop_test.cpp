#include "ui/parts/menu/menu_pop.h"

#include "assets/patch_test.h"
#include "engine/input/box_collider.h"
#include "engine/templates/template.h"
#include "engine/widgets/controls/button.h"
#include "engine/widgets/widget.h"

namespace {

// The lock mark comes in a bundle that is fetched on first use, so it is still on its way for a
// few frames after the first request.
class MenuMarksLoadingLate : public PatchTest {
 protected:
  MenuMarksLoadingLate() {
    publish(
        {{"marks",
          {kOnDemand,
           {{"03_UI_Assets/Menu/Menu_Pop05.xml", R"(<Object><Object name="Lock"/></Object>)"}}}}});
    EXPECT_TRUE(update());
    Template::parse(R"(
      <Object>
        <Object name="Main_05"/>
        <Object name="A_05"/>
        <Object name="B_05"/>
        <Object name="Locks" component="Menu_Pop" m_main_link="Main_05">
          <Set field="m_sub_link" value="A_05 B_05"/>
        </Object>
      </Object>)")
        ->instantiate();
    locks = SceneObject::find("Locks")->getComponent<menu::Menu_Pop>();
  }

  static Ref<SceneObject> markOf(std::string_view link) {
    const auto children = SceneObject::find(link)->children();
    return children.empty() ? nullptr : children.front();
  }
  static bool isShown(std::string_view link) {
    const Ref<SceneObject> mark = markOf(link);
    return mark && mark->activeInHierarchy();
  }

  Ref<menu::Menu_Pop> locks;
};

TEST_F(MenuMarksLoadingLate, AHideBeforeTheMarkHasLoadedKeepsItHidden) {
  locks->Show(0);
  locks->Show(0);
  locks->Show(1);
  locks->Hide(1);
  ASSERT_FALSE(markOf("A_05")) << "the mark was to be still loading";
  EXPECT_TRUE(locks->IsShowSub(0));
  EXPECT_FALSE(locks->IsShowSub(1));
  // Both were locked for a moment, and the main lock stays while one is.
  EXPECT_TRUE(locks->IsShowMain());

  bool was_shown = false;
  ASSERT_TRUE(stepUntil([&] {
    was_shown = was_shown || isShown("B_05");
    return markOf("A_05") && markOf("B_05") && markOf("Main_05");
  }));
  step();
  EXPECT_FALSE(was_shown || isShown("B_05"));
  EXPECT_TRUE(isShown("A_05"));
  EXPECT_TRUE(isShown("Main_05"));
  // Asked twice while it loaded, the mark is made once.
  EXPECT_EQ(SceneObject::find("A_05")->children().size(), 1U);

  // The last lock to go takes the main one, and a group once loaded answers at once.
  locks->Hide(0);
  EXPECT_FALSE(isShown("A_05"));
  EXPECT_FALSE(isShown("Main_05"));
  locks->Show(1);
  EXPECT_TRUE(isShown("B_05"));
  EXPECT_FALSE(isShown("Main_05"));
}

// Locks grey their buttons in the main button's own colours and bring those back; the greyed
// button keeps its touch area.
TEST_F(MenuMarksLoadingLate, LocksTintTheirButtonsInTheMainButtonsColours) {
  Template::parse(R"(
    <Object>
      <Object name="MainButton" component="Button" disabledColor="#0000ff">
        <Add type="BoxCollider" size="200 60"/>
        <TextureWidget size="200 60" color="#00ff00"/>
        <TextureWidget name="Face" size="40 40" color="#ff0000"/>
        <Object name="Main2_05"/>
      </Object>
      <Object name="SubButton" component="Button">
        <Add type="BoxCollider" size="200 60"/>
        <TextureWidget size="200 60"/>
        <Object name="Sub2_05"/>
      </Object>
      <Object name="Locks2" component="Menu_Pop" m_main_link="Main2_05">
        <Set field="m_sub_link" value="Sub2_05"/>
      </Object>
    </Object>)")
      ->instantiate();
  const Ref<menu::Menu_Pop> group = SceneObject::find("Locks2")->getComponent<menu::Menu_Pop>();
  const auto colorOf = [](std::string_view button) {
    return SceneObject::find(button)->getComponentInChildren<Widget>()->color();
  };
  const Color blue{0, 0, 1, 1};
  const Color green{0, 1, 0, 1};

  const auto settles = [&](Color color) {
    return stepUntil([&] { return colorOf("SubButton") == color; });
  };
  // The main mark is made with the group, and waits hidden.
  ASSERT_TRUE(stepUntil([&] { return static_cast<bool>(markOf("Main2_05")); }));
  EXPECT_FALSE(isShown("Main2_05"));
  SceneObject::find("SubButton")->getComponent<BoxCollider>()->set_enabled(false);
  group->Show(0);
  EXPECT_NE(colorOf("SubButton"), blue) << "the grey fades in";
  ASSERT_TRUE(settles(blue));
  EXPECT_EQ(colorOf("MainButton"), blue);
  // Only the widget that the button tints takes the grey.
  const Color red{1, 0, 0, 1};
  EXPECT_EQ(SceneObject::find("Face")->getComponent<Widget>()->color(), red);
  const Ref<Button> sub = SceneObject::find("SubButton")->getComponent<Button>();
  EXPECT_TRUE(sub->isEnabled());
  EXPECT_EQ(sub->pressed, blue);

  group->Hide(0);
  ASSERT_TRUE(settles(green));
  EXPECT_EQ(colorOf("MainButton"), green);
  EXPECT_EQ(sub->pressed, green);
  EXPECT_EQ(SceneObject::find("Face")->getComponent<Widget>()->color(), red);
}

// A main lock that goes because not every entry is locked any more takes the grey with it.
TEST_F(MenuMarksLoadingLate, TheMainButtonLosesItsGreyWithTheMainLock) {
  Template::parse(R"(
    <Object>
      <Object name="MainButton4" component="Button" disabledColor="#0000ff">
        <Add type="BoxCollider" size="200 60"/>
        <TextureWidget size="200 60" color="#00ff00"/>
        <Object name="Main4_05"/>
      </Object>
      <Object name="A4_05"/>
      <Object name="B4_05"/>
      <Object name="Locks4" component="Menu_Pop" m_main_link="Main4_05">
        <Set field="m_sub_link" value="A4_05 B4_05"/>
      </Object>
    </Object>)")
      ->instantiate();
  const Ref<menu::Menu_Pop> group = SceneObject::find("Locks4")->getComponent<menu::Menu_Pop>();
  const auto mainColor = [] {
    return SceneObject::find("MainButton4")->getComponentInChildren<Widget>()->color();
  };
  ASSERT_TRUE(stepUntil([&] { return static_cast<bool>(markOf("Main4_05")); }));
  group->Show(0);
  group->Show(1);
  ASSERT_TRUE(stepUntil([&] { return mainColor() == Color{0, 0, 1, 1}; }));
  group->Hide(0);
  EXPECT_TRUE(group->IsShowMain());
  group->Show(1);
  EXPECT_FALSE(group->IsShowMain());
  EXPECT_TRUE(stepUntil([&] { return mainColor() == Color{0, 1, 0, 1}; }));
}

// A count badge sums its entries; an index that is no entry has no count. A group that is no
// count keeps the number a mark was shown with, but takes the last one asked while it loads.
TEST_F(MenuMarksLoadingLate, CountsBelongToTheirEntries) {
  Template::parse(R"(
    <Object>
      <Object name="Count_01"/>
      <Object name="CountA_01"/>
      <Object name="CountB_01"/>
      <Object name="Counts" component="Menu_Pop" m_main_link="Count_01">
        <Set field="m_sub_link" value="CountA_01 CountB_01"/>
      </Object>
    </Object>)")
      ->instantiate();
  const Ref<menu::Menu_Pop> counts = SceneObject::find("Counts")->getComponent<menu::Menu_Pop>();
  counts->Show(0, 3);
  counts->Show(1, 2);
  EXPECT_EQ(counts->GetBatchNum(), 5);
  for (const int32_t idx : {menu::Menu_Pop::kMain, 2, 40}) {
    SCOPED_TRACE(idx);
    EXPECT_EQ(counts->GetBatchNum(idx), 0);
  }
  counts->Show(0, 0);
  EXPECT_FALSE(counts->IsShowSub(0));
  EXPECT_EQ(counts->GetBatchNum(), 2);

  locks->Show(0, 4);
  locks->Show(0, 9);
  EXPECT_EQ(locks->GetBatchNum(0), 9);
  ASSERT_TRUE(stepUntil([&] { return static_cast<bool>(markOf("Main_05")); }));
  locks->Show(0, 2);
  EXPECT_EQ(locks->GetBatchNum(0), 9);
  locks->Hide(0);
  locks->Show(0, 2);
  EXPECT_EQ(locks->GetBatchNum(0), 2);
}

// A menu may set the marks of a group that has not been shown yet.
TEST_F(MenuMarksLoadingLate, AGroupStillInactiveKeepsWhatItIsAsked) {
  const Ref<SceneObject> menu = Template::parse(R"(
    <Object>
      <Object name="Main3_05"/>
      <Object name="Sub3_05"/>
      <Object name="Locks3" component="Menu_Pop" m_main_link="Main3_05" active="false">
        <Set field="m_sub_link" value="Sub3_05"/>
      </Object>
    </Object>)")
                                    ->instantiate();
  const Ref<menu::Menu_Pop> group = menu->findChild("Locks3")->getComponent<menu::Menu_Pop>();
  group->Show(0);
  EXPECT_EQ(group->type(), menu::Menu_Pop::TYPE::Lock);
  EXPECT_TRUE(group->IsShowMain());
  group->object()->setActive(true);
  ASSERT_TRUE(stepUntil([&] { return markOf("Main3_05") && markOf("Sub3_05"); }));
  step();
  EXPECT_TRUE(isShown("Sub3_05"));
  EXPECT_TRUE(isShown("Main3_05"));
}

// Every kind has a mark of its own.
TEST_F(MenuMarksLoadingLate, EveryKindMakesItsMainMark) {
  for (int32_t kind = 1; kind < toInt(menu::Menu_Pop::TYPE::sizeof_TYPE); ++kind) {
    SCOPED_TRACE(kind);
    const std::string link = fmt::format("Kind_{:02}", kind);
    Template::parse(fmt::format(R"(<Object><Object name="{0}"/>
        <Object component="Menu_Pop" m_main_link="{0}"/></Object>)",
                                link))
        ->instantiate();
    EXPECT_TRUE(stepUntil([&] { return static_cast<bool>(markOf(link)); }));
  }
}

}  // namespace
