/*
 * Poses the summon machine at chosen moments of its clips, one exhibit for each moment. They share
 * one helper that sets up the effects, loads the machine with its material, starts the clip and
 * then runs the virtual clock, so the seconds passed decide which frame the picture catches.
 */
#include "fx/machine/summon_machine.h"
#include "engine/render/camera.h"
#include "fx/game/effect_mgr.h"
#include "gallery/gallery.h"

namespace gallery {
namespace {

using Machine = SummonMachine;

// The machine in its own camera, stopped that far into a clip.
void pose(Stage& stage, Machine::UNIT unit, Machine::BG bg, std::string material,
          Machine::CLIP clip, double seconds, std::string effect = {}) {
  EffectMgr::Instance()->initialize();
  // The machine brings its own camera.
  stage.lookAt({}, {0, 0, -1})->object()->setActive(false);
  const Ref<Machine> machine = SceneObject::create("Machine")->addComponent<Machine>();
  const Pending<> loaded = machine->load({material});
  // Loading moves on only while frames run. This gives it at most 4 virtual seconds and stops as
  // soon as it is done.
  for (int tries = 0; tries < 40 && !loaded.isDone(); ++tries) Stage::wait(0.1);
  machine->show(unit, bg, material);
  machine->play(clip);
  if (!effect.empty()) EffectMgr::Instance()->create3D(effect, nullptr);
  // Clip and effect start together and advance together here: 1.8 seconds are 54 frames.
  Stage::wait(seconds);
}

const Exhibit kPose("gacha/machine_pose", [](Stage& stage) {
  pose(stage, Machine::UNIT::Standard, Machine::BG::Standard, "GachaUnit01_12", Machine::CLIP::Pose,
       0.2);
});
const Exhibit kCharge("gacha/machine_charge", [](Stage& stage) {
  pose(stage, Machine::UNIT::Crystal, Machine::BG::Standard, "GachaUnit01_11",
       Machine::CLIP::Charge, 1.8, "ef_Cmn_Gacha04");
});
const Exhibit kReveal("gacha/machine_reveal", [](Stage& stage) {
  pose(stage, Machine::UNIT::Standard, Machine::BG::Standard, "GachaUnit01_13",
       Machine::CLIP::Reveal, 0.2);
});
const Exhibit kLegend("gacha/machine_legend", [](Stage& stage) {
  pose(stage, Machine::UNIT::Legend, Machine::BG::Legend, "", Machine::CLIP::Charge, 2.0,
       "ef_Cmn_Gacha08");
});

}  // namespace
}  // namespace gallery
