/*
 * Checks how scene objects and their components behave as a test steps the world: when hooks run,
 * when destruction takes hold, what a clone's references point at, and what searches and messages
 * reach. HookProbe and Linker append to one global list, calls, which stands for the order of
 * events. The fixture empties that list before a test begins, and takeCalls drains it between the
 * phases of a test.
 */
#include "support/world_test.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::vector<std::string> calls;

// Hands over what was logged and leaves the list empty, so the next expectation sees just what
// happened since.
std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }

class HookProbe : public Component {
 public:
  void onCreate() override { calls.push_back("create"); }
  void onEnabled() override { calls.push_back("enabled"); }
  void onFirstFrame() override { calls.push_back("first"); }
  void onFrame() override { calls.push_back("frame"); }
  void onLateFrame() override { calls.push_back("late"); }
  void onDisabled() override { calls.push_back("disabled"); }
  void onDestroyed() override { calls.push_back("destroyed"); }
};

class Thrower : public Component {
  void onFrame() override { fail("broken frame"); }
};

// Holds two bound references for the cloning test, and a handler that is called by its name for
// the message test.
class Linker : public Component {
 public:
  void Say(std::string_view text) { calls.emplace_back(text); }

  Ref<SceneObject> inside;
  Ref<SceneObject> outside;
  COMPONENT(Linker, Component, BIND(inside, outside), HANDLERS(Say));
};
REGISTER_COMPONENT(Linker);

// Compares by distance, because rotated and scaled positions carry rounding errors.
MATCHER_P3(IsAt, x, y, z, "") { return glm::distance(arg, Vec3(x, y, z)) < 1e-3f; }

class SceneTree : public WorldTest {
 protected:
  SceneTree() { calls.clear(); }
};

TEST_F(SceneTree, HooksRunInOrderFromFirstActivationToDeferredDestruction) {
  const auto parent = SceneObject::create("Parent");
  // The parent is inactive before the probe is added, so even onCreate is held back, although the
  // child itself was not switched off.
  parent->setActive(false);
  const auto probe = SceneObject::create("Child", parent)->addComponent<HookProbe>();
  step();
  EXPECT_THAT(takeCalls(), IsEmpty());

  parent->setActive(true);
  // Activation runs these two hooks at once, without a step; onFirstFrame waits for the next
  // frame.
  EXPECT_THAT(takeCalls(), ElementsAre("create", "enabled"));
  step(2);
  EXPECT_THAT(takeCalls(), ElementsAre("first", "frame", "late", "frame", "late"));

  destroy(parent);
  // A second request for the same object must not run the closing hooks twice.
  destroy(parent);
  EXPECT_TRUE(probe);
  step();
  EXPECT_FALSE(probe);
  // The object lives through one more whole frame before it is disabled and destroyed.
  EXPECT_THAT(takeCalls(), ElementsAre("frame", "late", "disabled", "destroyed"));
}

TEST_F(SceneTree, AThrowingHookDoesNotEndTheFrameAndCanBeDestroyedAlone) {
  const auto object = SceneObject::create("Object");
  const auto thrower = object->addComponent<Thrower>();
  object->addComponent<HookProbe>();
  expectError("broken frame");
  step();
  // The probe's late hook is the last entry, so the frame went on after the other component threw.
  EXPECT_EQ(calls.back(), "late");

  // Takes effect without a step, and removes the one component while its object and the probe
  // stay.
  destroyNow(thrower);
  EXPECT_FALSE(object->getComponent<Thrower>());
  EXPECT_TRUE(object->getComponent<HookProbe>());
}

TEST_F(SceneTree, ACloneRemapsOnlyTheReferencesInsideIt) {
  const auto original = SceneObject::create("Row");
  const auto linker = original->addComponent<Linker>();
  linker->inside = SceneObject::create("Icon", original);
  linker->outside = SceneObject::create("List");

  const auto clone = instantiate(original);
  EXPECT_EQ(clone->name(), "Row(Clone)");
  // The clone's reference leads to its own copy of Icon, not to the original's; List lies outside
  // the copied tree, so both linkers share it.
  EXPECT_EQ(clone->getComponent<Linker>()->inside, clone->findChild("Icon"));
  EXPECT_EQ(clone->getComponent<Linker>()->outside, linker->outside);
}

TEST_F(SceneTree, ReparentingKeepsTheWorldOrTheLocalPlacement) {
  const auto parent = SceneObject::create("Parent");
  parent->set_localPosition({10, 0, 0});
  parent->set_localEulerAngles({0, 90, 0});
  parent->set_localScale({2, 2, 2});
  parent->setActive(false);
  const auto child = SceneObject::create("Child");
  child->set_localPosition({0, 0, 1});

  child->setParent(parent, Keep::Local);
  // The child's (0, 0, 1) is doubled by the scale to (0, 0, 2), turned by 90 degrees about y to
  // (2, 0, 0), and moved by 10 to (12, 0, 0).
  EXPECT_THAT(child->position(), IsAt(12, 0, 0));
  child->setParent(nullptr, Keep::World);
  // Without a parent, local and world placement are the same, so the world values turn up here.
  EXPECT_THAT(child->localPosition(), IsAt(12, 0, 0));
  EXPECT_THAT(child->localEulerAngles(), IsAt(0, 90, 0));

  // A scale of zero cannot be inverted; the local position must come out as zero, not as infinity
  // or NaN.
  parent->set_localScale({0, 0, 0});
  child->setParent(parent, Keep::World);
  EXPECT_THAT(child->localPosition(), IsAt(0, 0, 0));
  // Angles come back from 0 up to 360: -30 becomes 330, -45 becomes 315, and 10 stays.
  EXPECT_THAT(toEuler(fromEuler({-30, -45, 10})), IsAt(330, 315, 10));
}

TEST_F(SceneTree, APartAskedForAndNotThereIsAnErrorUnlessItMayBeMissing) {
  const auto root = SceneObject::create("Root");
  const auto item = SceneObject::create("Item", SceneObject::create("Box", root));
  EXPECT_EQ(root->findChild("Box/Item"), item);
  EXPECT_EQ(root->findDescendant("Item"), item);
  EXPECT_EQ(root->tryFindChild("Box/Lid"), nullptr);
  EXPECT_EQ(root->tryFindDescendant("Lid"), nullptr);
  // This check stands before the failing lookups below, which do write to the log.
  EXPECT_THAT(logLines(), IsEmpty());

  expectError("no child \"Box/Lid\" under Root");
  expectError("no object \"Lid\" anywhere under Root");
  EXPECT_EQ(root->findChild("Box/Lid"), nullptr);
  EXPECT_EQ(root->findDescendant("Lid"), nullptr);
}

TEST_F(SceneTree, SearchesAndMessagesSkipInactiveObjects) {
  const auto root = SceneObject::create("Root");
  const auto hidden = SceneObject::create("Item", root);
  const auto shown = SceneObject::create("Item", root);
  hidden->addComponent<Linker>();
  shown->addComponent<Linker>();
  hidden->setActive(false);

  // Both children have the same name and the hidden one comes first, so an inactive object that
  // was not skipped would be found here. A lookup by findChild does return it.
  EXPECT_EQ(SceneObject::find("Root/Item"), shown);
  EXPECT_EQ(root->findChild("Item"), hidden);
  EXPECT_EQ(root->getComponentsInChildren<Linker>().size(), 1u);
  EXPECT_EQ(root->getComponentInChildren<Linker>(Search::All)->object(), hidden);

  root->broadcastMessage("Say", "hello");
  EXPECT_FALSE(shown->sendMessage("Unknown"));
  // One entry means that the hidden Linker did not get the broadcast, and that the unknown message
  // called nothing.
  EXPECT_THAT(calls, ElementsAre("hello"));
}

}  // namespace
