#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/texture_widget.h"
#include "fusion/result/fusion_effect_steps.h"
#include "net/api/cards/card_fusion.h"
#include "shared/masterdata/card_csv_data.h"

namespace ui::common {
class CardIcon10_00;
}
namespace ui::cmn {
class CmnBeltWindow;
}

namespace fusion {

// Plays a card's evolution: the old card flies in, the materials follow, it comes back as its new
// form, which then introduces itself; the card info window ends it. Touches move on a step.
class EvoFusionResultUIController : public FusionEffectSteps {
 public:
  static constexpr std::array<std::string_view, 5> rarityCharEffectNames = {
      "ef_Cmn_RarerityRare{0:d2}", "ef_Cmn_RareritySuper{0:d2}", "ef_Cmn_RarerityUltra{0:d2}",
      "ef_Cmn_RarerityQuorvex{0:d2}", "ef_Cmn_RarerityMQuorvex{0:d2}"};
  // By the kind of the evolution.
  static constexpr std::array<std::string_view, 5> evoTypeMaterialNames = {
      "GachaUnit01_01", "GachaUnit01_13", "GachaUnit01_13", "GachaUnit01_13", "GachaUnit01_01"};
  static constexpr std::array<std::string_view, 5> evoCompositeEffectNames = {
      "ef_Cmn_Composite00", "ef_Cmn_Composite01", "ef_Cmn_Composite02", "ef_Cmn_Composite01",
      "ef_Cmn_Composite00"};

  bool Initialize() override;
  void notifyBack() override;
  void onFirstFrame() override;
  void onDestroyed() override;

  // The effect names that the presentation uses, by the evolved card and the kind of evolution.
  static std::string rarityEffectName(const CardCsvData& card);
  static std::string cardGetEffectName(const CardCsvData& card);
  static std::string_view compositeEffectName(EVOLUTION_TYPE type);
  static std::string_view machineMaterialName(EVOLUTION_TYPE type);

 private:
  void SetupEffectFunc();
  void SetupParameter(const proto::CardInfo& old_card, const proto::CardInfo& new_card);
  Routine LoadResources();
  Routine Start();
  Routine runStep(std::string name) override;
  Routine PreFusion();
  Routine FusionEffect();
  Routine SuccessEffect();
  Routine PreResult();
  Routine ResultEffect();
  Routine PreShowCardDetailEffect();
  Routine ShowCardDetailEffect();
  Ref<SceneObject>& machineUnit() override { return gachaSphereObject; }
  Ref<SceneObject>& machineCamera() override { return gachaCameraObject; }
  Sequence sequence() override { return {effectFuncList, nowStep, nowFuncName, nextStep}; }

  EffectFuncList effectFuncList;
  FusionEffectStep nowStep = FusionEffectStep::Ended;
  std::string nowFuncName;
  FusionEffectStep nextStep = FusionEffectStep::Fusion;
  Ptr<proto::CardEvolutionReceiveData> receiveData;
  Ptr<proto::CardInfo> oldCard;
  // The card icon of the template, whose icon component may be missing.
  Ref<ui::common::CardIcon10_00> baseIcon() const;
  Ref<SceneObject> baseCardObject;
  Ref<SceneObject> getEffect, baseCardEffectObject, rarityEffect, rarityCharEffect;
  Ref<SceneObject> gachaSphereObject, gachaCameraObject;
  Ref<ui::cmn::CmnBeltWindow> fameUpWindow;
  bool isLoadedResources = false;
  bool isInitialized = false;
  bool m_is_icon_ready = false;

  Ref<SceneObject> charaObject, charaCommentObject, rarityObject, cardLinkTransform;
  Ref<TextureWidget> charaImage;
  Ref<Label> charaCommentLabel;
  Ref<Sprite> raritySprite;
  COMPONENT(EvoFusionResultUIController, FusionEffectSteps,
            BIND(charaObject, charaCommentObject, rarityObject, cardLinkTransform, charaImage,
                 charaCommentLabel, raritySprite));
};

}  // namespace fusion
