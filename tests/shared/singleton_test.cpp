#include "shared/singleton/singleton.h"

#include "support/world_test.h"

namespace {

struct Counter : TSingleton<Counter> {
  int32_t count = 0;
};
struct Hud : TComponentSingleton<Hud> {};
struct Radio : OZMComponent {};

using Singletons = WorldTest;

TEST_F(Singletons, AManagerIsMadeOnlyByInstanceAndStartsAfreshAfterDeletion) {
  EXPECT_FALSE(Counter::getInstance());
  Counter::Instance()->count = 3;
  EXPECT_EQ(Counter::getInstance()->count, 3);
  Counter::delete_();
  EXPECT_FALSE(Counter::getInstance());
  EXPECT_EQ(Counter::Instance()->count, 0);
  World::reset();
  EXPECT_FALSE(Counter::getInstance());
}

TEST_F(Singletons, OnlyASelfMadeComponentTakesItsObjectWithIt) {
  const Ref<SceneObject> placed = SceneObject::create("Placed");
  const Ref<Hud> hud = placed->addComponent<Hud>();
  EXPECT_EQ(Hud::createInstance(), hud);
  Hud::delete_();
  step();
  EXPECT_TRUE(placed);
  EXPECT_FALSE(Hud::Instance());

  const Ref<SceneObject> carrier = Hud::createInstance()->object();
  EXPECT_EQ(carrier->name(), "Hud");
  Hud::delete_();
  step();
  EXPECT_FALSE(carrier);
}

TEST_F(Singletons, TheLaterOfTwoPlacedOnesStaysReachableWhenTheEarlierGoes) {
  const Ref<Hud> earlier = SceneObject::create("Earlier")->addComponent<Hud>();
  const Ref<Hud> later = SceneObject::create("Later")->addComponent<Hud>();
  destroy(Ref<Component>(earlier));
  step();
  EXPECT_EQ(Hud::Instance(), later);
  destroy(Ref<Component>(later));
  step();
  EXPECT_FALSE(Hud::Instance());
}

TEST_F(Singletons, ServicesHangUnderOneRoot) {
  ServiceLocator<Radio>::delete_();
  EXPECT_FALSE(ServiceLocator<Radio>::getInstance());
  const Ref<Radio> first = ServiceLocator<Radio>::Instance();
  EXPECT_EQ(first->object()->path(), "ServiceLocatorRoot/Radio");
  ServiceLocator<Radio>::delete_();
  EXPECT_FALSE(ServiceLocator<Radio>::getInstance());
  EXPECT_NE(ServiceLocator<Radio>::Instance(), first);
  step();
  EXPECT_FALSE(first);
}

TEST_F(Singletons, AServiceWhoseObjectWentIsMadeAgain) {
  const Ref<Radio> gone = ServiceLocator<Radio>::Instance();
  destroy(gone->object());
  step();
  EXPECT_FALSE(ServiceLocator<Radio>::getInstance());
  const Ref<Radio> remade = ServiceLocator<Radio>::Instance();
  ASSERT_TRUE(remade);
  EXPECT_EQ(remade->object()->path(), "ServiceLocatorRoot/Radio");
}

}  // namespace
