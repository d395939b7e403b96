#pragma once

#include "app/scene/scene_base_behaviour.h"

namespace fusion {

// The steps of a fusion result presentation, in the order in which they play.
NAMED_ENUM(FusionEffectStep, int32_t, Fusion, Success, LevelUp, FameMax, Result, ResultStatus,
           ShowCardDetail, Ended);

// One presentation of the result scene, by the kind of the fusion that it shows.
class FusionResultUIController : public OZMComponent {
 public:
  virtual bool Initialize() { return true; }
  virtual void notifyBack() {}

  COMPONENT(FusionResultUIController, OZMComponent);
};

// Shows the outcome of the last fusion or evolution: it keeps the presentation of the stored kind
// and removes the others. The presentation returns through the page stack when it has finished.
class FusionResult : public SceneBaseBehaviour {
 public:
  void onCreate() override;
  void notifyBack() override;

 protected:
  void registAddScenes() override;

 private:
  // TODO(ExpFusionResultUIController): the presentations of experience fusion.
  Ref<FusionResultUIController> evoUIController;
  Ref<FusionResultUIController> evoSphereUIController;
  Ref<FusionResultUIController> evoBuddyUIController;
  Ref<FusionResultUIController> currentController;
  COMPONENT(FusionResult, SceneBaseBehaviour,
            BIND(evoUIController, evoSphereUIController, evoBuddyUIController));
};

}  // namespace fusion
