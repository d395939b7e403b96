/*
 * Runs one SummonMachine through loading, showing, playing, changing and freeing, and reads the
 * outcome from its cache() and ref() views. Tests begin with load(), which steps the engine until
 * the pending load is done, because show() and play() work on the pieces that it brings. show()
 * then picks a unit and a background, play() starts a clip on that unit and on the camera, and
 * change() swaps the unit under a running clip. The last tests cover how the loaded objects go
 * away and how a load ends when a material is missing.
 */
#include "fx/machine/summon_machine.h"

#include "engine/render/renderer.h"
#include "support/ui_test.h"

namespace {

using Machine = SummonMachine;

class SummonMachineTest : public UiTest {
 protected:
  // Loads it with those materials, and waits for all to arrive.
  void load(std::vector<std::string> materials = {"GachaUnit01_12", "GachaUnit01_13"}) {
    // The fatal assertion ends only load() itself: if the wait runs out, the failure is recorded
    // and the body of the calling test still goes on.
    const Pending<> loaded = machine->load(std::move(materials));
    ASSERT_TRUE(stepUntil([&] { return loaded.isDone(); }));
  }

  // An empty reference, or one whose object has been destroyed, counts as not shown, and
  // activeSelf() is then not reached.
  static bool isShown(Ref<SceneObject> obj) { return obj && obj->activeSelf(); }

  Ref<Machine> machine = SceneObject::create("Machine")->addComponent<Machine>();
};

TEST_F(SummonMachineTest, LoadsEveryPieceHiddenAndOnlyOnce) {
  load();
  // The six are three units, two backgrounds and the camera rig. Materials are not counted: the
  // number stays at 6 below when a third material arrives.
  EXPECT_EQ(machine->liveObjects(), 6);
  for (const Ref<SceneObject>& unit : machine->cache().gacha_unit_objs) EXPECT_FALSE(isShown(unit));
  EXPECT_FALSE(machine->isCameraVisible());
  // The id is compared, not just the presence of a unit, so a unit made anew in the same slot
  // would fail the test.
  const ObjectId first = machine->cache().gacha_unit_objs.at(0).id();
  // A second load makes nothing again, and adds only the material that is new.
  load({"GachaUnit01_12", "GachaUnit01_11"});
  EXPECT_EQ(machine->cache().gacha_unit_objs.at(0).id(), first);
  // Two materials from the first load plus one: GachaUnit01_12 is in both requests and is held
  // once, so 2 + 1 = 3.
  EXPECT_EQ(machine->cache().gacha_unit_mats.size(), 3u);
  EXPECT_EQ(machine->liveObjects(), 6);
}

TEST_F(SummonMachineTest, ShowsOneUnitInTheChosenMaterial) {
  load();
  machine->show(Machine::UNIT::Crystal, Machine::BG::Standard, "GachaUnit01_13");
  const auto& cache = machine->cache();
  // In the lists, the Standard unit is at 0, Crystal at 1 and Legend at 2; for backgrounds,
  // Standard is at 0 and Legend at 1.
  EXPECT_FALSE(isShown(cache.gacha_unit_objs.at(0)));
  EXPECT_TRUE(isShown(cache.gacha_unit_objs.at(1)));
  EXPECT_TRUE(isShown(cache.gacha_bg_objs.at(0)));
  EXPECT_FALSE(isShown(cache.gacha_bg_objs.at(1)));
  const Ptr<Material> material = cache.gacha_unit_mats.at("GachaUnit01_13");
  const auto renderers =
      cache.gacha_unit_objs.at(1)->getComponentsInChildren<Renderer>(Search::All);
  // Without this check, a unit with no renderers would pass, as the loop would compare nothing.
  ASSERT_FALSE(renderers.empty());
  for (const Ref<Renderer>& renderer : renderers) EXPECT_EQ(renderer->sharedMaterial(), material);

  machine->show(Machine::UNIT::Legend, Machine::BG::Legend);
  EXPECT_FALSE(isShown(cache.gacha_unit_objs.at(1)));
  EXPECT_TRUE(isShown(cache.gacha_unit_objs.at(2)));
  EXPECT_TRUE(isShown(cache.gacha_bg_objs.at(1)));
  // show() leaves is_after unset; change() is what sets it, as a later test checks.
  EXPECT_FALSE(machine->ref().is_after);
}

TEST_F(SummonMachineTest, PlaysAClipOnUnitAndCameraUntilItEnds) {
  load();
  machine->show(Machine::UNIT::Standard, Machine::BG::Standard);
  machine->play(Machine::CLIP::Charge);
  EXPECT_TRUE(machine->isCameraVisible());
  EXPECT_TRUE(machine->unitAnimation()->isPlaying("gu_01000_event04"));
  // One play() call starts two clips, the camera's bearing the unit's name with "cm_" in front.
  EXPECT_TRUE(machine->cameraAnimation()->isPlaying("cm_gu_01000_event04"));
  stepSeconds(0.5);
  EXPECT_TRUE(machine->isPlaying());
  EXPECT_FALSE(machine->ended().isDone());
  ASSERT_TRUE(stepUntil([&] { return machine->ended().isDone(); }, 5));

  // A skip puts the clip at its last pose at once.
  machine->play(Machine::CLIP::Reveal);
  // The step puts the clip under way before the skip, and the one after the skip lets its effect
  // be seen.
  step();
  machine->skip();
  step();
  EXPECT_FALSE(machine->isPlaying());
}

TEST_F(SummonMachineTest, AChangeOfUnitKeepsTheClipGoing) {
  load();
  machine->show(Machine::UNIT::Standard, Machine::BG::Standard, "GachaUnit01_12");
  machine->play(Machine::CLIP::Charge);
  stepSeconds(1);
  // The time is copied as a number, because after change() unitAnimation() belongs to another
  // unit. No step comes between the two readings, so they must be equal.
  const float before = machine->unitAnimation()->state("gu_01000_event04")->time;
  machine->change(Machine::UNIT::Legend, Machine::BG::Legend);
  EXPECT_TRUE(machine->ref().is_after);
  EXPECT_EQ(machine->ref().gacha_unit_obj, machine->cache().gacha_unit_objs.at(2));
  const Ref<AnimationState> state = machine->unitAnimation()->state("gu_01000_event04");
  ASSERT_TRUE(state);
  EXPECT_TRUE(state->isPlaying());
  EXPECT_FLOAT_EQ(state->time, before);
}

TEST_F(SummonMachineTest, FreesEverythingItLoaded) {
  load();
  machine->show(Machine::UNIT::Standard, Machine::BG::Standard);
  // The references are copied out first, so that the objects can still be asked after once free()
  // has run, whatever the cache holds by then.
  std::vector<Ref<SceneObject>> loaded(machine->cache().gacha_unit_objs.begin(),
                                       machine->cache().gacha_unit_objs.end());
  loaded.push_back(machine->cache().gacha_cam_obj);
  machine->free();
  step();
  EXPECT_EQ(machine->liveObjects(), 0);
  for (const Ref<SceneObject>& obj : loaded) EXPECT_FALSE(obj);
  EXPECT_FALSE(machine->unitAnimation());

  // With the machine gone, what it had loaded again goes too.
  load();
  // This load comes after free(), so it also shows that a freed machine can be filled again.
  const Ref<SceneObject> rig = machine->cache().gacha_cam_obj;
  destroy(machine->object());
  step();
  EXPECT_FALSE(rig);
}

TEST_F(SummonMachineTest, AMissingMaterialStillEndsTheLoad) {
  // Has to stand before load(), which is what brings the error up.
  allowError("GachaUnit01_99");
  load({"GachaUnit01_99"});
  machine->show(Machine::UNIT::Standard, Machine::BG::Standard, "GachaUnit01_99");
  EXPECT_TRUE(isShown(machine->cache().gacha_unit_objs.at(0)));
}

}  // namespace
