#pragma once

#include "fusion/result/fusion_effect_steps.h"
#include "fusion/result/gear_fusion_result.h"
#include "rules/skills/skill_parameter_cache_runner.h"
#include "shared/sound/sound.h"

namespace ui::common {
class BarBase;
class NumberTipSpriteLong;
}  // namespace ui::common

namespace fusion {

// Plays a sphere's or a buddy's experience fusion: it goes in, the materials follow, the grade of
// success is announced, the gauge runs over every level gained, and the status window ends it.
// A touch skips ahead.
class ExpGearFusionResultUIController : public FusionEffectSteps {
 public:
  static constexpr int32_t SuccessObjectNameOffset = 1;
  static constexpr int32_t MAT_EFFECT_MAX_NUM = 8;
  // The sound of each grade of success.
  static constexpr std::array<int32_t, 3> SuccessSeIds = {toInt(Sound::SE_ID::MIXED_SUCCESS00),
                                                          toInt(Sound::SE_ID::MIXED_SUCCESS01),
                                                          toInt(Sound::SE_ID::MIXED_SUCCESS02)};

  float expGaugeAddSpeedPerSecond = 60;

  void OnClick() override;
  void onFirstFrame() override { startRoutine(WaitToStart()); }
  void onDestroyed() override;

  // The gauge's place within the current level, and the growth to count, in percent of a level.
  float nowExpGaugeRate = 0;
  float maxGrowthRate = 0;

 protected:
  // Once the reply is taken and the tables are filled: loading begins.
  void startLoading();
  void setupEffectFunc();

  // What differs between a sphere and a buddy.
  virtual std::string_view iconTemplate() const = 0;
  virtual std::string_view baseEffect() const = 0;
  virtual void showOld(const Ref<SceneObject>& icon) = 0;
  virtual void showNew(const Ref<SceneObject>& icon) = 0;
  virtual void playLevelUpVoice() {}
  // The status window, made at the centre over the presentation.
  virtual void createWindow() = 0;
  virtual void openWindow(Action on_end) = 0;
  // Fills the skill cache for the old and the new level, so that the window shows the skill
  // texts at once.
  virtual Routine CacheSkillParameter() = 0;

  // The gauge starts where the old record stood within its level, and counts the growth to the
  // new one in percent of a level.
  template <class Info>
  void setupResultObjects(const Ptr<Info>& old_info, const Ptr<Info>& new_info);
  int32_t successGrade = 0;

 private:
  Routine runStep(std::string name) override;
  std::vector<Ref<Animation>> gaugePanel() const;
  void SkipEffectStep(FusionEffectStep next_step) { skipTo(next_step); }
  Routine WaitToStart();
  Routine LoadResources();
  Routine PreFusion();
  Routine FusionEffect();
  Routine PreSuccess();
  Routine SuccessEffect();
  Routine PreLevelUp();
  Routine ExpGaugeEffect();
  Routine PostLevelUp();
  Routine resultEffect();
  Routine PlayWaitAnimations(std::vector<Ref<Animation>> animations,
                             std::vector<std::string> animation_names);

  bool isInitialized = false;
  bool isLoadedResources = false;
  bool m_is_icon_ready = false;
  bool m_is_end = false;
  float nowExpGrowthRate = 0;
  Ref<SceneObject> baseCardObject, getEffect, chargeEffect, baseCardEffectObject, expUpEffect,
      levelUpEffect;

  Ref<ui::common::NumberTipSpriteLong> resultGrowthRateLabel;
  std::vector<Ref<SceneObject>> successTypeObject;
  Ref<SceneObject> resultLevelUpObject;
  Ref<SceneObject> cardExpBarObject;
  Ref<ui::common::BarBase> cardExpBar;
  Ref<SceneObject> beforeCardLinkTransform, afterCardLinkTransform;
  COMPONENT(ExpGearFusionResultUIController, FusionEffectSteps,
            BIND(resultGrowthRateLabel, successTypeObject, resultLevelUpObject, cardExpBarObject,
                 cardExpBar, beforeCardLinkTransform, afterCardLinkTransform));
};

class ExpFusionSphereResultUIController : public ExpGearFusionResultUIController {
 public:
  bool Initialize() override;

 private:
  std::string_view iconTemplate() const override { return "Sphere/Sphere10_00"; }
  std::string_view baseEffect() const override { return "ef_Cmn_CompositeBaseCard00"; }
  void showOld(const Ref<SceneObject>& icon) override;
  void showNew(const Ref<SceneObject>& icon) override;
  void createWindow() override;
  void openWindow(Action on_end) override;
  Routine CacheSkillParameter() override;

  Ref<SceneObject>& machineUnit() override { return gachaSphereObject; }
  Ref<SceneObject>& machineCamera() override { return gachaCameraObject; }
  Sequence sequence() override { return {effectFuncList, nowStep, nowFuncName, nextStep}; }

  Ptr<proto::SphrFusion2ReceiveData> m_receive_data;
  Ptr<proto::SphrInfo> m_old;
  Ref<SphereFusionResult> m_fusion_result_window;
  EffectFuncList effectFuncList;
  FusionEffectStep nowStep = FusionEffectStep::Ended;
  std::string nowFuncName;
  FusionEffectStep nextStep = FusionEffectStep::Fusion;
  Ref<SceneObject> gachaSphereObject, gachaCameraObject;
  COMPONENT(ExpFusionSphereResultUIController, ExpGearFusionResultUIController);
};

class ExpFusionBuddyResultUIController : public ExpGearFusionResultUIController {
 public:
  bool Initialize() override;

 private:
  // The step table is the same for every buddy.
  void setupEffectFunc(const proto::BuddyInfo& result_info);
  std::string_view iconTemplate() const override { return "Buddy/Buddy10_00"; }
  std::string_view baseEffect() const override { return "ef_Cmn_CompositeBaseCard02"; }
  void showOld(const Ref<SceneObject>& icon) override;
  void showNew(const Ref<SceneObject>& icon) override;
  void playLevelUpVoice() override;
  void createWindow() override;
  void openWindow(Action on_end) override;
  Routine CacheSkillParameter() override;

  Ref<SceneObject>& machineUnit() override { return gachaBuddyObject; }
  Ref<SceneObject>& machineCamera() override { return gachaCameraObject; }
  Sequence sequence() override { return {effectFuncList, nowStep, nowFuncName, nextStep}; }

  Ptr<proto::BuddyFusionReceiveData> m_receive_data;
  Ptr<proto::BuddyInfo> m_old;
  Ref<BuddyFusionResult> m_fusion_result_window;
  EffectFuncList effectFuncList;
  FusionEffectStep nowStep = FusionEffectStep::Ended;
  std::string nowFuncName;
  FusionEffectStep nextStep = FusionEffectStep::Fusion;
  Ref<SceneObject> gachaBuddyObject, gachaCameraObject;
  COMPONENT(ExpFusionBuddyResultUIController, ExpGearFusionResultUIController);
};

}  // namespace fusion
