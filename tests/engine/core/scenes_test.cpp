/*
 * Loads small scenes registered as XML text and checks when objects come and go, and whether a
 * replacing load returns memory. The fixture has already finished loading First, so a test starts
 * with Old and Kept in the world. A requested load takes effect during the following step, which
 * lets a test look at both sides of the change.
 */
#include "engine/core/scenes.h"

#include "engine/io/resources.h"
#include "support/world_test.h"

#include <fstream>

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
  // The failed request is reported and changes nothing, while the additive one made before it
  // still completes.
  expectError("no scene \"Third\"");
  Scenes::loadAdditive("Second");
  Scenes::load("Third");
  step();
  EXPECT_EQ(Scenes::active()->name(), "First");
  EXPECT_TRUE(SceneObject::find("Old"));
  EXPECT_TRUE(SceneObject::find("New"));
}

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// The second number in statm is the resident size in pages, taken here as 4096 bytes each.
int64_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  int64_t pages = 0;
  int64_t resident = 0;
  statm >> pages >> resident;
  return resident * 4096;
}

// What the old scene freed in small pieces, below something still in use, is resident until the
// next scene replaces it.
TEST_F(SceneLoads, AReplacingLoadGivesTheFreedRoomBackToTheSystem) {
  constexpr int64_t kFreed = 64 << 20;
  std::vector<std::unique_ptr<char[]>> pieces;
  for (int64_t size = 0; size < kFreed; size += 1024) {
    pieces.push_back(std::make_unique_for_overwrite<char[]>(1024));
    // Writing to the pieces makes their pages resident; merely allocating them would not.
    std::fill_n(pieces.back().get(), 1024, 'x');
  }
  // Allocated after the pieces, so that it can sit above them and keep the freed room from going
  // back by itself.
  const auto kept = std::make_unique<char[]>(1024);
  pieces.clear();
  const int64_t before = residentBytes();

  Scenes::loadAdditive("Second");
  step();
  // Half of the 64 MiB is the dividing line, so small changes elsewhere in the process do not
  // matter.
  EXPECT_GT(residentBytes(), before - kFreed / 2);
  Scenes::load("Second");
  step();
  EXPECT_LT(residentBytes(), before - kFreed / 2);
}
#endif

}  // namespace
