#pragma once

#include "fusion/result/card_fusion_result.h"
#include "fusion/result/fusion_result_presenter.h"
#include "net/api/cards/card_fusion.h"
#include "shared/sound/sound.h"

namespace ui::common {
class BarBase;
class CardIcon10_00;
class NumberTipSpriteLong;
}  // namespace ui::common
namespace ui::cmn {
class CmnBeltWindow;
}

namespace fusion {

// Plays a card's experience fusion: the card goes in, the materials follow, the grade of success
// is announced, the gauge runs over every level gained, and the status window ends it. A touch
// skips ahead.
class ExpFusionResultUIController : public FusionResultPresenter {
 public:
  static constexpr int32_t SuccessObjectNameOffset = 1;
  static constexpr int32_t MAT_EFFECT_MAX_NUM = 8;

  float expGaugeAddSpeedPerSecond = 60;
  // The sound of each grade of success.
  const std::array<int32_t, 3> SuccessSeIds = {toInt(Sound::SE_ID::MIXED_SUCCESS00),
                                               toInt(Sound::SE_ID::MIXED_SUCCESS01),
                                               toInt(Sound::SE_ID::MIXED_SUCCESS02)};

  bool Initialize() override;
  void OnClick() override;
  void onFirstFrame() override { startRoutine(WaitToStart()); }
  void onDestroyed() override;

  // Until then a touch does nothing; after it, a touch before the first step leaves.
  bool loaded() const { return isLoadedResources; }

  // The step being played; `Ended` until the first and after the last.
  FusionEffectStep nowStep = FusionEffectStep::Ended;
  // For one level, in percent of it; past 100 only when no level is left to show.
  float nowExpGaugeRate = 0;
  // The growth to count, in percent of a level.
  float maxGrowthRate = 0;

 private:
  using StepRoutine = Routine (ExpFusionResultUIController::*)();

  std::vector<Ref<Animation>> panels() const;
  // The icon of `baseCardObject`, once it has come.
  Ref<ui::common::CardIcon10_00> baseCardIcon() const;
  void setupEffectFunc(const proto::FusionResultCardInfo& result_info);
  void setupResultObjects(const proto::CardInfo& old_card, const proto::CardInfo& card);
  void SetupCharactor(const proto::CardInfo& old_card, const proto::CardInfo& card);
  void SkipEffectStep(FusionEffectStep next_step);
  // Back to the screen that pushed its page; once, however many touches come before the change.
  void leave();
  void onStateEnd(CardFusionResult::StateType state);
  void openFameUpWindow();
  void OpenHonorWindow();

  Routine LoadResources();
  Routine WaitToStart();
  void createFameUpWindow();
  Routine CacheSkillParameter();
  Routine PlayResultEffects();
  Routine PreFusion();
  void adoptBaseCard(Ref<SceneObject> icon_object);
  Routine FusionEffect();
  Routine PreSuccess();
  Routine SuccessEffect();
  Routine PreLevelUp();
  Routine ExpGaugeEffect();
  Routine PostLevelUp();
  Routine resultEffect();
  Routine PlayWaitAnimations(std::vector<Ref<Animation>> animations,
                             std::vector<std::string> animation_names);

  Ref<SceneObject>& machineUnit() override { return gachaSphereObject; }
  Ref<SceneObject>& machineCamera() override { return gachaCameraObject; }

  Ptr<proto::CardFusion2ReceiveData> m_receive_data;
  std::map<FusionEffectStep, std::vector<std::string>> effectFuncList;
  FusionEffectStep nextStep = FusionEffectStep::Fusion;
  std::string nowFuncName;
  bool isInitialized = false;
  bool isLoadedResources = false;
  // The base icon has arrived, or failed to.
  bool m_is_icon_ready = false;
  bool m_is_end = false;
  bool m_is_leaving = false;
  float nowExpGrowthRate = 0;
  std::vector<int32_t> getHonorIDs;
  Ref<SceneObject> getEffect, expUpEffect, baseCardEffectObject, chargeEffect, levelUpEffect;
  Ref<SceneObject> gachaSphereObject, gachaCameraObject;

  Ref<ui::common::NumberTipSpriteLong> resultGrowthRateLabel;
  std::vector<Ref<SceneObject>> successTypeObject;
  Ref<SceneObject> resultLevelUpObject;
  Ref<SceneObject> cardCommentObject;
  Ref<Label> cardCommentLabel;
  Ref<SceneObject> cardExpBarObject;
  Ref<ui::common::BarBase> cardExpBar;
  Ref<SceneObject> beforeCardLinkTransform, afterCardLinkTransform;
  Ref<SceneObject> baseCardObject;
  Ref<CardFusionResult> m_fusion_result_window;
  // Hidden until the fame has risen.
  Ref<ui::cmn::CmnBeltWindow> fameUpWindow;
  COMPONENT(ExpFusionResultUIController, FusionResultPresenter,
            BIND(resultGrowthRateLabel, successTypeObject, resultLevelUpObject, cardCommentObject,
                 cardCommentLabel, cardExpBarObject, cardExpBar, beforeCardLinkTransform,
                 afterCardLinkTransform, expGaugeAddSpeedPerSecond));
};

}  // namespace fusion
