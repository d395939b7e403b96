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
  static constexpr std::array<int32_t, 3> kSuccessSeIds = {toInt(Sound::SE_ID::MIXED_SUCCESS00),
                                                           toInt(Sound::SE_ID::MIXED_SUCCESS01),
                                                           toInt(Sound::SE_ID::MIXED_SUCCESS02)};

  void OnClick() override;
  void onFirstFrame() override { startRoutine(WaitToStart()); }
  void onDestroyed() override;

 protected:
  // The fields that the steps share, each held by the presentation itself.
  struct Fields {
    Ref<ui::common::NumberTipSpriteLong>& resultGrowthRateLabel;
    std::vector<Ref<SceneObject>>& successTypeObject;
    Ref<SceneObject>& resultLevelUpObject;
    Ref<SceneObject>& cardExpBarObject;
    Ref<ui::common::BarBase>& cardExpBar;
    Ref<SceneObject>& beforeCardLinkTransform;
    Ref<SceneObject>& afterCardLinkTransform;
    float& expGaugeAddSpeedPerSecond;
    Ref<SceneObject>& baseCardObject;
    Ref<SceneObject>& getEffect;
    Ref<SceneObject>& chargeEffect;
    Ref<SceneObject>& baseCardEffectObject;
    Ref<SceneObject>& expUpEffect;
    Ref<SceneObject>& levelUpEffect;
    bool& isLoadedResources;
    bool& isInitialized;
    float& nowExpGaugeRate;
    float& nowExpGrowthRate;
    float& maxGrowthRate;
    const std::array<int32_t, 3>& SuccessSeIds;
  };
  virtual Fields fields() = 0;
  // Each presentation answers `fields()` with its own members, gathered the same way.
  template <class Result>
  static Fields fieldsOf(Result& result);

  // Once the reply is taken and the tables are filled: loading begins.
  void startLoading();
  void setupEffectFunc();

  // What differs between a sphere and a buddy.
  virtual std::string_view iconTemplate() const = 0;
  virtual std::string_view baseEffect() const = 0;
  // The grade of success of the reply.
  virtual int32_t successType() const = 0;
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

 private:
  Routine runStep(std::string name) override;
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

  bool m_is_icon_ready = false;
  bool m_is_end = false;
  COMPONENT(ExpGearFusionResultUIController, FusionEffectSteps);
};

class ExpFusionSphereResultUIController : public ExpGearFusionResultUIController {
  friend ExpGearFusionResultUIController;

 public:
  bool Initialize() override;

 private:
  std::string_view iconTemplate() const override { return "Sphere/Sphere10_00"; }
  std::string_view baseEffect() const override { return "ef_Cmn_CompositeBaseCard00"; }
  int32_t successType() const override { return toInt(m_receive_data->success_type); }
  void showOld(const Ref<SceneObject>& icon) override;
  void showNew(const Ref<SceneObject>& icon) override;
  void createWindow() override;
  void openWindow(Action on_end) override;
  Routine CacheSkillParameter() override;

  Ref<SceneObject>& machineUnit() override { return gachaSphereObject; }
  Ref<SceneObject>& machineCamera() override { return gachaCameraObject; }
  Sequence sequence() override { return {effectFuncList, nowStep, nowFuncName, nextStep}; }
  Fields fields() override { return fieldsOf(*this); }

  Ref<ui::common::NumberTipSpriteLong> resultGrowthRateLabel;
  std::vector<Ref<SceneObject>> successTypeObject;
  Ref<SceneObject> resultLevelUpObject;
  Ref<SceneObject> cardExpBarObject;
  Ref<ui::common::BarBase> cardExpBar;
  Ref<SceneObject> beforeCardLinkTransform;
  Ref<SceneObject> afterCardLinkTransform;

 public:
  float expGaugeAddSpeedPerSecond = 60;

 private:
  Ptr<proto::SphrFusion2ReceiveData> m_receive_data;
  Ref<SceneObject> baseCardObject;
  Ref<SphereFusionResult> m_fusion_result_window;
  EffectFuncList effectFuncList;
  FusionEffectStep nowStep = FusionEffectStep::Ended;
  std::string nowFuncName;
  FusionEffectStep nextStep = FusionEffectStep::Fusion;
  Ref<SceneObject> getEffect, chargeEffect, baseCardEffectObject, expUpEffect, levelUpEffect;
  Ref<SceneObject> gachaSphereObject, gachaCameraObject;
  bool isLoadedResources = false;
  bool isInitialized = false;

 public:
  float nowExpGaugeRate = 0;
  float nowExpGrowthRate = 0;
  float maxGrowthRate = 0;
  static constexpr std::array<int32_t, 3> SuccessSeIds = kSuccessSeIds;

 private:
  // The base sphere's record from before the fusion, as the pool keeps it.
  Ptr<proto::SphrInfo> m_old;
  COMPONENT(ExpFusionSphereResultUIController, ExpGearFusionResultUIController,
            BIND(resultGrowthRateLabel, successTypeObject, resultLevelUpObject, cardExpBarObject,
                 cardExpBar, beforeCardLinkTransform, afterCardLinkTransform));
};

class ExpFusionBuddyResultUIController : public ExpGearFusionResultUIController {
  friend ExpGearFusionResultUIController;

 public:
  bool Initialize() override;

 private:
  // The step table is the same for every buddy.
  void setupEffectFunc(const proto::BuddyInfo& result_info);
  std::string_view iconTemplate() const override { return "Buddy/Buddy10_00"; }
  std::string_view baseEffect() const override { return "ef_Cmn_CompositeBaseCard02"; }
  int32_t successType() const override { return toInt(m_receive_data->success_type); }
  void showOld(const Ref<SceneObject>& icon) override;
  void showNew(const Ref<SceneObject>& icon) override;
  void playLevelUpVoice() override;
  void createWindow() override;
  void openWindow(Action on_end) override;
  Routine CacheSkillParameter() override;

  Ref<SceneObject>& machineUnit() override { return gachaBuddyObject; }
  Ref<SceneObject>& machineCamera() override { return gachaCameraObject; }
  Sequence sequence() override { return {effectFuncList, nowStep, nowFuncName, nextStep}; }
  Fields fields() override { return fieldsOf(*this); }

  Ref<ui::common::NumberTipSpriteLong> resultGrowthRateLabel;
  std::vector<Ref<SceneObject>> successTypeObject;
  Ref<SceneObject> resultLevelUpObject;
  Ref<SceneObject> cardExpBarObject;
  Ref<ui::common::BarBase> cardExpBar;
  Ref<SceneObject> beforeCardLinkTransform;
  Ref<SceneObject> afterCardLinkTransform;

 public:
  float expGaugeAddSpeedPerSecond = 60;

 private:
  Ptr<proto::BuddyFusionReceiveData> m_receive_data;
  Ref<SceneObject> baseCardObject;
  Ref<BuddyFusionResult> m_fusion_result_window;
  EffectFuncList effectFuncList;
  FusionEffectStep nowStep = FusionEffectStep::Ended;
  std::string nowFuncName;
  FusionEffectStep nextStep = FusionEffectStep::Fusion;
  Ref<SceneObject> getEffect;
  Ref<SceneObject> chargeEffect;
  Ref<SceneObject> baseCardEffectObject;
  Ref<SceneObject> expUpEffect;
  Ref<SceneObject> levelUpEffect;
  Ref<SceneObject> gachaBuddyObject;
  Ref<SceneObject> gachaCameraObject;
  bool isLoadedResources = false;
  bool isInitialized = false;

 public:
  float nowExpGaugeRate = 0;
  float nowExpGrowthRate = 0;
  float maxGrowthRate = 0;
  static constexpr std::array<int32_t, 3> SuccessSeIds = kSuccessSeIds;

 private:
  // The base buddy's record from before the fusion, as the pool keeps it.
  Ptr<proto::BuddyInfo> m_old;
  COMPONENT(ExpFusionBuddyResultUIController, ExpGearFusionResultUIController,
            BIND(resultGrowthRateLabel, successTypeObject, resultLevelUpObject, cardExpBarObject,
                 cardExpBar, beforeCardLinkTransform, afterCardLinkTransform));
};

template <class Result>
ExpGearFusionResultUIController::Fields ExpGearFusionResultUIController::fieldsOf(Result& result) {
  return {result.resultGrowthRateLabel,
          result.successTypeObject,
          result.resultLevelUpObject,
          result.cardExpBarObject,
          result.cardExpBar,
          result.beforeCardLinkTransform,
          result.afterCardLinkTransform,
          result.expGaugeAddSpeedPerSecond,
          result.baseCardObject,
          result.getEffect,
          result.chargeEffect,
          result.baseCardEffectObject,
          result.expUpEffect,
          result.levelUpEffect,
          result.isLoadedResources,
          result.isInitialized,
          result.nowExpGaugeRate,
          result.nowExpGrowthRate,
          result.maxGrowthRate,
          result.SuccessSeIds};
}

}  // namespace fusion
