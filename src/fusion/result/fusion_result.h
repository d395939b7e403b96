#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "shared/singleton/ozm_component.h"

namespace fusion {

// The steps of a result presentation, in the order they are played.
NAMED_ENUM(FusionEffectStep, int32_t, Fusion, Success, LevelUp, FameMax, Result, ResultStatus,
           ShowCardDetail, Ended);

// The base of the six result presentations. The back key does nothing unless one says otherwise.
class FusionResultUIController : public OZMComponent {
 public:
  virtual bool Initialize() { return true; }
  virtual void notifyBack() {}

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
