#include "battle/staging/pvp_model_mgr.h"
#include "support/world_test.h"

namespace {

using namespace battle;
using Member = BATTLE5_MEMBER_TYPE;
using Set = PvPModelMgr::PlacementData;

const Set::Data& entryOf(const Set& set, Member member) {
  return set.data.at(static_cast<size_t>(toInt(member)));
}

// The placement lines: a side, a slot of 0 to 3, a position and a rotation's x, y and z with a
// w of one, which turns the model without scaling it.
TEST(PvPPlacement, EachLineStandsItsSidesSlotAtItsPlace) {
  const Set set = Set::parse("default",
                             "Player,0,1,2,3,0,1,0\n"
                             "Player,4,9,9,9,0,0,0\n"
                             "Enemy,-1,9,9,9,0,0,0\n"
                             "Enemy,1,-3,0,2.5,0,0,0\n"
                             "Camera,0,9,9,9,0,0,0\n"
                             "Enemy,2,4,0\n"
                             "Enemy,3,x,0,1,0,0,0\n"
                             "Player,0,1,2,4,0,1,0\n");
  EXPECT_EQ(set.name, "default");
  // A later line for the same member wins.
  EXPECT_EQ(entryOf(set, Member::USER1).position, Vec3(1, 2, 4));
  const Quat turned = entryOf(set, Member::USER1).rotation;
  EXPECT_NEAR(glm::length(turned), 1.0f, 1e-5f);
  EXPECT_NEAR(turned.y, turned.w, 1e-5f);
  EXPECT_EQ(entryOf(set, Member::ENEMY2).position, Vec3(-3, 0, 2.5f));
  // Out of range, of another side, short or unreadable: passed over.
  for (const Member untouched :
       {Member::USER2, Member::USER4, Member::ENEMY1, Member::ENEMY3, Member::ENEMY4}) {
    EXPECT_EQ(entryOf(set, untouched).position, Vec3(0)) << enumName(untouched);
    EXPECT_EQ(entryOf(set, untouched).rotation, Quat(1, 0, 0, 0)) << enumName(untouched);
  }
}

TEST_F(WorldTest, ASetOfAKnownNameTakesItsPlaceAndBecomesTheCurrentOne) {
  const Ref<PvPModelMgr> models = PvPModelMgr::Instance();
  EXPECT_FALSE(models->addPlacementData(Set{}));
  ASSERT_TRUE(models->addPlacementData(Set::parse("default", "Player,0,1,0,0,0,0,0")));
  ASSERT_TRUE(models->addPlacementData(Set::parse("other", "Player,0,2,0,0,0,0,0")));
  ASSERT_TRUE(models->addPlacementData(Set::parse("default", "Player,0,3,0,0,0,0,0")));
  EXPECT_EQ(models->current_placement()->name, "default");
  const auto other = models->getPlacementData("other");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->idx, 1);
  EXPECT_EQ(models->current_placement()->name, "other");
  // An unknown name leaves the current set as it was.
  EXPECT_FALSE(models->getPlacementData("none"));
  EXPECT_EQ(models->current_placement()->name, "other");
  const auto replaced = models->getPlacementData("default");
  ASSERT_TRUE(replaced);
  EXPECT_EQ(replaced->idx, 0);
  EXPECT_EQ(entryOf(*replaced, Member::USER1).position.x, 3);
  EXPECT_FALSE(models->getPlayerModel(static_cast<Member>(12)));
  models->release();
}

}  // namespace
