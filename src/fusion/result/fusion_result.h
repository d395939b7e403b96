#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "fx/machine/summon_machine.h"
#include "shared/singleton/ozm_component.h"
#include "ui/factory/ui_mgr.h"

namespace fusion {

// The steps of a result presentation, in the order they are played.
NAMED_ENUM(FusionEffectStep, int32_t, Fusion, Success, LevelUp, FameMax, Result, ResultStatus,
           ShowCardDetail, Ended);

// The base of the six result presentations. The back key does nothing unless one says otherwise.
class FusionResultUIController : public OZMComponent {
 public:
  virtual bool Initialize() { return true; }
  virtual void notifyBack() {}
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
  void playMachine(SummonMachine::CLIP clip);
  // The machine's and the rig's clips stand where they are.
  void stopMachine();
  bool isMachinePlaying() const;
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

  Ref<SceneObject> gachaSphereObject, gachaCameraObject;
  // The unit of `createMachineObjects` has come, or could not be made.
  bool m_is_unit_arrived = false;

 private:
  Ref<Animation> machineAnimation() const;
  Ref<Animation> cameraAnimation() const;

  std::vector<std::string> m_voice_archives;

  COMPONENT(FusionResultUIController, OZMComponent);
};

// Shows what the last fusion or evolution gave: it keeps the presentation of the kind that the
// fusion pool names and removes the others. The presentation goes back when it has ended;
// without one, or when it cannot start, a touch or the back key does.
class ExpFusionResultUIController;
class EvoFusionResultUIController;
class ExpFusionSphereResultUIController;
class EvoFusionSphereResultUIController;
class ExpFusionBuddyResultUIController;
class EvoFusionBuddyResultUIController;

class FusionResult : public SceneBaseBehaviour {
 public:
  void onCreate() override;
  void onDestroyed() override;
  void notifyBack() override;

 protected:
  void registAddScenes() override;

 private:
  void OnClick();
  void leave();

  // Calls `visit` with each result kind and the field of its presentation.
  template <class Visit>
  void eachController(Visit visit);

  Ref<ExpFusionResultUIController> expUIController;
  Ref<EvoFusionResultUIController> evoUIController;
  Ref<ExpFusionSphereResultUIController> expSphereUIController;
  Ref<EvoFusionSphereResultUIController> evoSphereUIController;
  Ref<ExpFusionBuddyResultUIController> expBuddyUIController;
  Ref<EvoFusionBuddyResultUIController> evoBuddyUIController;

 public:
  // The presentation kept; none until `onCreate` has chosen one.
  Ref<FusionResultUIController> currentController;

 private:
  // This scene started the rules bridge and ends it.
  bool is_battleplugin_init = false;
  bool m_is_leaving = false;
  COMPONENT(FusionResult, SceneBaseBehaviour,
            BIND_OPTIONAL(expUIController, evoUIController, expSphereUIController,
                          evoSphereUIController, expBuddyUIController, evoBuddyUIController),
            HANDLERS(OnClick));
};

}  // namespace fusion
