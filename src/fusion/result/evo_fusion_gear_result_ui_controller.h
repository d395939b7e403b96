#pragma once

#include "engine/widgets/texture_widget.h"
#include "fusion/result/fusion_effect_steps.h"
#include "net/api/cards/buddies.h"
#include "net/api/cards/spheres.h"

namespace ui::common {
class Sphere10_00;
class BuddyIcon10_00;
}  // namespace ui::common

namespace fusion {

// Plays a sphere's evolution: the old sphere flies in and comes back as its next stage, under a
// glow by its rarity and stage; the sphere's own view ends it.
class EvoFusionSphereResultUIController : public FusionEffectSteps {
 public:
  bool Initialize() override;
  void notifyBack() override;
  void OnBackButton() override;
  void OnSphereInfoOpenEnd();
  void onFirstFrame() override;
  void onDestroyed() override;

  // By the evolved sphere's rarity and its stage.
  static std::string grailEffectName(RARITY rarity, int32_t evo_count);

 private:
  Routine runStep(std::string name) override;
  void SetupEffectFunc();
  Routine LoadResources();
  Routine Start();
  Routine PreFusion();
  Routine FusionEffect();
  Routine SuccessEffect();
  Routine PreShowCardDetailEffect();
  Routine ShowCardDetailEffect();

  // The sphere icon of the template, whose icon component may be missing.
  Ref<ui::common::Sphere10_00> baseIcon() const;

  Ref<SceneObject>& machineUnit() override { return gachaSphereObject; }
  Ref<SceneObject>& machineCamera() override { return gachaCameraObject; }
  Sequence sequence() override { return {effectFuncList, nowStep, nowFuncName, nextStep}; }

  EffectFuncList effectFuncList;
  FusionEffectStep nowStep = FusionEffectStep::Ended;
  std::string nowFuncName;
  FusionEffectStep nextStep = FusionEffectStep::Fusion;
  Ptr<proto::SphrEvolutionReceiveData> receiveData;
  Ptr<proto::SphrInfo> oldSphere;
  Ref<SceneObject> baseCardObject;
  Ref<SceneObject> getEffect, baseCardEffectObject, rarityEffect;
  Ref<SceneObject> gachaSphereObject, gachaCameraObject;
  bool isLoadedResources = false;
  bool isInitialized = false;
  bool m_is_icon_ready = false;

  Ref<SceneObject> charaObject, cardLinkTransform;
  COMPONENT(EvoFusionSphereResultUIController, FusionEffectSteps,
            BIND(charaObject, cardLinkTransform));
};

// Plays a buddy's evolution: the old buddy flies in and comes back evolved, under a glow by its
// limit count, then shows itself with its voice; the buddy's own view ends it.
class EvoFusionBuddyResultUIController : public FusionEffectSteps {
 public:
  bool Initialize() override;
  void notifyBack() override;
  void onFirstFrame() override;
  void onDestroyed() override;

  // By the evolved buddy's limit count; empty for a first stage, which has no glow.
  static std::string grailEffectName(int32_t limit_count);

 private:
  Routine runStep(std::string name) override;
  void OnBackButton() override;
  void SetupEffectFunc();
  void SetupParameter(const proto::BuddyInfo& old_buddy, const proto::BuddyInfo& new_buddy);
  Ref<SceneObject>& machineUnit() override { return gachaBuddyObject; }
  Ref<SceneObject>& machineCamera() override { return gachaCameraObject; }
  Sequence sequence() override { return {effectFuncList, nowStep, nowFuncName, nextStep}; }
  Routine LoadResources();
  Routine Start();
  Routine PreFusion();
  Routine FusionEffect();
  Routine SuccessEffect();
  Routine PreResult();
  Routine ResultEffect();
  Routine PreShowCardDetailEffect();
  Routine ShowCardDetailEffect();

  // The buddy icon of the template, whose icon component may be missing.
  Ref<ui::common::BuddyIcon10_00> baseIcon() const;

  // The buddy's record from before the evolution, as the selection kept it.
  static Ptr<proto::BuddyInfo> oldBuddyInfo();

  Ref<SceneObject> charaObject;
  Ref<TextureWidget> charaImage;
  Ref<SceneObject> cardLinkTransform;
  EffectFuncList effectFuncList;
  FusionEffectStep nowStep = FusionEffectStep::Ended;
  std::string nowFuncName;
  FusionEffectStep nextStep = FusionEffectStep::Fusion;
  Ptr<proto::BuddyEvolutionReceiveData> receiveData;
  Ref<SceneObject> baseBuddyObject;
  Ref<SceneObject> getEffect, baseBuddyEffectObject, rarityEffect;
  Ref<SceneObject> gachaBuddyObject, gachaCameraObject;
  bool isLoadedResources = false;
  bool isInitialized = false;
  // The icon has come, or could not be made: a missing one does not hold the presentation.
  bool m_is_icon_ready = false;

  COMPONENT(EvoFusionBuddyResultUIController, FusionEffectSteps,
            BIND(charaObject, charaImage, cardLinkTransform));
};

}  // namespace fusion
