#include "engine/core/scenes.h"

#include "engine/io/resources.h"
#include "support/world_test.h"

namespace {

class SceneLoads : public WorldTest {
 protected:
  SceneLoads() {
    Resources::add("scenes/First.xml", "<Scene><Object name='Old'/><Object name='Kept'/></Scene>");
    Resources::add("scenes/Second.xml", "<Scene><Object name='New'/></Scene>");
    Scenes::load("First");
    step();
  }
};

TEST_F(SceneLoads, ReplaceAllButTheSurvivorsAtTheEndOfTheFrame) {
  SceneObject::find("Kept")->surviveLoads();
  const Ptr<Operation> load = Scenes::load("Second");
  EXPECT_TRUE(SceneObject::find("Old"));
  EXPECT_FALSE(load->isDone());

  step();
  EXPECT_TRUE(load->isDone());
  EXPECT_FALSE(SceneObject::find("Old"));
  EXPECT_TRUE(SceneObject::find("Kept"));
  EXPECT_TRUE(SceneObject::find("New"));
}

TEST_F(SceneLoads, AnAdditiveOrUnknownSceneLeavesTheActiveOne) {
  expectError("no scene \"Third\"");
  Scenes::loadAdditive("Second");
  Scenes::load("Third");
  step();
  EXPECT_EQ(Scenes::active()->name(), "First");
  EXPECT_TRUE(SceneObject::find("Old"));
  EXPECT_TRUE(SceneObject::find("New"));
}

}  // namespace
