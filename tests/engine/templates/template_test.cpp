/*
 * Builds small XML templates in memory and checks the objects, bindings, positions and errors that
 * come out. The components are registered first, so that markup and ComponentType::find can reach
 * them by name. Most tests hand their markup to build, instantiate the template it returns and
 * look objects up by index or name; childPositions does the same for the direct children of a
 * layout. Mistakes in markup surface from build itself, before anything is instantiated.
 */
#include "engine/templates/template_builder.h"
#include "support/world_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

NAMED_ENUM(Mood, int8_t, CALM, FIERCE);

struct Slot {
  std::string title;
  Ref<SceneObject> holder;
  FIELDS(title, holder);
};

class SampleScreen : public Component {
 public:
  // Records the binding while onCreate runs; a look at m_icon after instantiate returns could not
  // tell whether it was bound before or after creation.
  void onCreate() override { wasBoundAtCreate = static_cast<bool>(m_icon); }
  void OnYes() {}

  bool wasBoundAtCreate = false;
  Ref<SceneObject> m_icon;
  Ref<SceneObject> m_target;
  std::vector<Ref<SceneObject>> m_stars;
  std::vector<Slot> m_slots;
  Mood m_mood = Mood::CALM;
  Color m_tint;
  // An int8_t holds at most 127, so a count of 300 has to be an error; wrapping would quietly
  // store 44.
  int8_t m_count = 0;
  // An object reference under BIND must be bound or the build fails, as it does without m_icon;
  // m_target may stay empty, and so may the vectors. HANDLERS lists the methods that an @
  // reference can name.
  COMPONENT(SampleScreen, Component, BIND(m_icon, m_stars, m_slots, m_mood, m_tint, m_count),
            BIND_OPTIONAL(m_target), HANDLERS(OnYes));
};
REGISTER_COMPONENT(SampleScreen);

}  // namespace

namespace left::inner {
class Twin : public Component {
  COMPONENT(Twin, Component);
};
REGISTER_COMPONENT(Twin);
}  // namespace left::inner

namespace right {
class Twin : public Component {
  COMPONENT(Twin, Component);
};
REGISTER_COMPONENT(Twin);
}  // namespace right

namespace {

// The path supplies the default name of the root, Sample(Clone) once instantiated, and the file
// part of error messages. The resolver knows one asset, ui/Tile, built by a nested call; its null
// for other paths becomes the "no asset" error.
Ptr<Template> build(std::string_view xml) {
  return buildTemplate(xml, "ui/Sample.xml", {}, [](std::string_view path) -> Ptr<Asset> {
    if (path != "ui/Tile") return nullptr;
    return build(R"(<Object name="Tile" size="40 10"/>)");
  });
}

std::vector<Vec2> childPositions(std::string_view xml) {
  std::vector<Vec2> positions;
  for (const auto& child : build(xml)->instantiate()->children()) {
    positions.emplace_back(child->localPosition());
  }
  return positions;
}

using Templates = WorldTest;

TEST_F(Templates, BindFieldsToEachInstancesOwnObjectsBeforeCreate) {
  const Ptr<Template> sample = build(R"(
    <SampleScreen mood="FIERCE" tint="rust" target="@OnYes">
      <Color name="rust" value="#ff000000"/>
      <Object id="m_icon" active="false"/>
      <Repeat count="3"><Object id="m_stars" name="Star{i+1}"/></Repeat>
      <Set field="m_slots"><Item title="two words" holder="Star2"/></Set>
    </SampleScreen>)");
  // An extra instance comes first, so a reference shared with the template or with another
  // instance would not match the objects of the second one.
  sample->instantiate();
  const Ref<SceneObject> object = sample->instantiate();
  const Ref<SampleScreen> screen = object->getComponent<SampleScreen>();

  EXPECT_EQ(object->name(), "Sample(Clone)");
  EXPECT_TRUE(screen->wasBoundAtCreate);
  // The Color entry makes no object, so the inactive m_icon is child 0. Repeat counts i from 0,
  // which puts Star3 at index 2 of m_stars.
  EXPECT_EQ(screen->m_icon, object->child(0));
  EXPECT_EQ(screen->m_target, object);
  EXPECT_EQ(screen->m_mood, Mood::FIERCE);
  EXPECT_EQ(screen->m_tint, Color(1, 0, 0, 0));
  EXPECT_EQ(screen->m_stars.at(2), object->findChild("Star3"));
  EXPECT_EQ(screen->m_slots.at(0).title, "two words");
  EXPECT_EQ(screen->m_slots.at(0).holder, object->findChild("Star2"));
}

TEST_F(Templates, ResolveLayoutsIntoPositions) {
  // The row is 100 + 20 + 40 = 160 wide and centred, from -80 to 80. The centres fall at -80 + 50
  // = -30 and 80 - 20 = 60.
  EXPECT_THAT(childPositions(R"(
    <Row gap="20"><Object size="100 50"/><Include template="ui/Tile" y="3"/></Row>)"),
              ElementsAre(Vec2(-30, 0), Vec2(60, 3)));
  // The top left pivot makes y run down from 0. The inner row is 20 by 30 and starts at 20 + 10 =
  // 30, so its centre is at x 10 and y -(30 + 15) = -45.
  EXPECT_THAT(childPositions(R"(
    <Column gap="10" align="left" pivot="topLeft">
      <Object size="100 20"/>
      <Row><Object size="10 30"/><Object size="10 30"/></Row>
    </Column>)"),
              ElementsAre(Vec2(50, -10), Vec2(10, -45)));
  EXPECT_THAT(childPositions(R"(
    <Grid columns="2"><Repeat count="3"><Object size="10 10"/></Repeat></Grid>)"),
              ElementsAre(Vec2(-5, 5), Vec2(5, 5), Vec2(-5, -5)));
}

// A sized widget's children are written in the units around it: its size does not scale them, and
// a plain object's children still take on its scale.
TEST_F(Templates, AWidgetsChildrenKeepTheirOwnSizeAndPlace) {
  const Ref<SceneObject> root = build(R"(
    <Object>
      <Sprite name="Pill" size="44 20" pos="100 0"><Sprite name="Word" size="10 4" pos="8 2"/></Sprite>
      <Object name="Box" scale="2"><Sprite name="Inner" size="10 4" pos="8 2"/></Object>
    </Object>)")
                                    ->instantiate();
  const Ref<SceneObject> word = root->findDescendant("Word");
  EXPECT_EQ(Vec2(word->worldScale()), Vec2(10, 4));
  EXPECT_EQ(Vec2(word->position()), Vec2(108, 2));
  const Ref<SceneObject> inner = root->findDescendant("Inner");
  EXPECT_EQ(Vec2(inner->worldScale()), Vec2(20, 8));
  EXPECT_EQ(Vec2(inner->position()), Vec2(16, 4));
}

TEST_F(Templates, ExpandDefinedTagsWithStylesSlotsAndConditions) {
  const Ref<SceneObject> root = build(R"(
    <Object>
      <Define tag="Frame" size="10 10" mark="">
        <Object><Object name="Mark" x="{width/2-8}" if="{mark}"/><Slot/></Object>
      </Define>
      <Style tag="Frame" name="wide" size="200 50" mark="true"/>
      <Frame name="Plain"/>
      <Frame name="Wide" style="wide" y="7"><Object name="Body"/></Frame>
    </Object>)")
                                    ->instantiate();

  EXPECT_EQ(root->findChild("Plain")->childCount(), 0);
  // The expression uses the style's width, not the default: 200 / 2 - 8 = 92. The y comes from the
  // use itself.
  EXPECT_EQ(root->findChild("Wide/Mark")->position(), Vec3(92, 7, 0));
  EXPECT_TRUE(root->findChild("Wide/Body"));
}

// A <Set at="root"> of a use reaches the component on the definition's root, past its slot.
TEST_F(Templates, ASetForTheRootOfADefinitionSkipsItsSlot) {
  const Ref<SceneObject> root = build(R"(
    <Object>
      <Define tag="Framed"><Object><Object name="Inner"><Slot/></Object></Object></Define>
      <Framed name="Screen" component="SampleScreen">
        <Set at="root" field="m_slots"><Item title="held" holder="Star"/></Set>
        <Object id="m_icon"/>
        <Object name="Star"/>
      </Framed>
    </Object>)")
                                    ->instantiate();
  const Ref<SampleScreen> screen = root->findChild("Screen")->getComponent<SampleScreen>();
  EXPECT_EQ(screen->m_slots.at(0).holder, root->findChild("Screen/Inner/Star"));
  EXPECT_EQ(screen->m_slots.at(0).title, "held");
}

TEST_F(Templates, FindComponentsByAnyEndOfTheirNamesUnlessTwoShareIt) {
  using engine::ComponentType;
  ASSERT_TRUE(ComponentType::find("SampleScreen"));
  EXPECT_EQ(ComponentType::find("SampleScreen"), &ComponentType::registered(typeid(SampleScreen)));
  EXPECT_EQ(ComponentType::find("inner::Twin")->name(), "left::inner::Twin");
  EXPECT_EQ(ComponentType::find("right::Twin")->name(), "right::Twin");
  EXPECT_EQ(ComponentType::find("left::inner::Twin")->name(), "left::inner::Twin");
  // An unknown name gives null, but an ambiguous one throws. A shortened name must start at a
  // whole part, so nner::Twin matches nothing.
  EXPECT_FALSE(ComponentType::find("Nonsense"));
  EXPECT_FALSE(ComponentType::find("nner::Twin"));
  EXPECT_THAT([] { ComponentType::find("Twin"); }, ThrowsMessage<Error>(HasSubstr("may be")));
}

TEST_F(Templates, NameTheFileAndLineOfEachMistake) {
  // The icon='.' binds m_icon to the screen's own object, so that a missing icon is not reported
  // in place of the mistake under test.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"<Nonsense/>", "no component or tag \"Nonsense\""},
      {"<Object colour='red'/>", "no field or attribute \"colour\""},
      {"<Object id='m_nobody'/>", "no component has a field \"m_nobody\""},
      {"<SampleScreen/>", "m_icon is not bound"},
      {"<SampleScreen icon='Ghost'/>", "no object \"Ghost\""},
      {"<SampleScreen icon='.' target='@OnNo'/>", "no component has a handler \"OnNo\""},
      {"<SampleScreen icon='.' count='300'/>", "count"},
      {"<SampleScreen icon='.' mood='GLUM'/>", "GLUM"},
      {"<Include template='ui/Gone'/>", "no asset \"ui/Gone\""},
      {"<Object style='loud'/>", "no style \"loud\""},
      {"<Define tag='Loop'><Loop/></Define><Loop/>", "uses itself"},
      {"<Object x=1/>", "attribute"},
  };
  for (const auto& [line, message] : cases) {
    // The mistake sits on the second line, after the opening tag, hence the :2 expected below.
    const std::string xml = fmt::format("<Object>\n{}\n</Object>", line);
    EXPECT_THAT([&] { build(xml); }, ThrowsMessage<TemplateError>(
                                         AllOf(HasSubstr("ui/Sample.xml:2"), HasSubstr(message))))
        << line;
  }
}

}  // namespace
