#pragma once

#include "engine/anim/animation.h"
#include "fusion/result/fusion_result.h"
#include "fx/machine/machine_assets.h"
#include "ui/factory/ui_mgr.h"

namespace fusion {

// What the six result presentations share: the machine they play in, its effects, the cards'
// voices and the touches that move them on.
class FusionResultPresenter : public FusionResultUIController {
 public:
  // A touch on the screen that no widget took.
  virtual void OnClick() {}
  void onDestroyed() override;

 protected:
  // The archives of the cards' voices, bound while the presentation lives.
  void bindCardVoices();
  // The plain machine, its camera rig and the background, made under no parent for this
  // presentation alone; they stand still until a clip is played.
  void createMachineObjects();
  // The material of that name, loaded once the unit is there, takes the place of every material
  // of the unit and its children.
  void dressMachineObjects(std::string_view material_name);
  // The status window of that template, made at the centre in front of the presentation and
  // initialised when it has come.
  template <class Window>
  void createResultWindow(std::string_view name, Ref<Window>& slot) {
    UIMgr::create<Window>(name, {Global::ANCHOR::C, Global::LAYER::FX2_TOP},
                          bind(this,
                               [&slot](Ref<Window> window) {
                                 slot = window;
                                 window->initialize();
                               }),
                          this);
  }
  // The clip of the machine and the one of its rig.
  void playMachine(MachineAssets::CLIP clip);
  // The machine's and the rig's clips stand where they are.
  void stopMachine();
  bool isMachinePlaying();
  // Waits while the machine's or its rig's clips play; a machine that is not there plays none.
  Routine machineEnded();
  // A 3D effect whose timed sounds stop when it goes, so that a skip leaves none playing.
  static Ref<SceneObject> createReleasingEffect(std::string_view name);
  // Destroys an effect that is there and forgets it.
  static void destroyEffect(Ref<SceneObject>& effect);
  // A 2D effect at the centre that goes by itself when its particles have ended.
  static Ref<SceneObject> createPassingEffect(std::string_view name, Global::LAYER layer);
  // The materials' effects, all made at once and setting off at staggered times.
  static void flyMaterials(int32_t count);

  // The machine's unit and its camera rig, each held in a field of the presentation's own.
  virtual Ref<SceneObject>& machineUnit() = 0;
  virtual Ref<SceneObject>& machineCamera() = 0;

  // The unit of `createMachineObjects` has come, or could not be made.
  bool m_is_unit_arrived = false;

 private:
  Ref<Animation> machineAnimation();
  Ref<Animation> cameraAnimation();

  std::vector<std::string> m_voice_archives;

  COMPONENT(FusionResultPresenter, FusionResultUIController, HANDLERS(OnClick));
};

}  // namespace fusion
