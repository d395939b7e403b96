#pragma once

#include "cards/rules/card_utility.h"
#include "engine/widgets/label.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "fusion/rules/fusion_checker.h"
#include "fusion/select/display_updaters.h"
#include "fusion/select/fusion_base_ui.h"
#include "net/api/records/envelope.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/looks/color_change.h"
#include "ui/parts/icons/small_icons.h"
#include "ui/parts/rewards/cmn_window_bonus.h"
#include "ui/windows/lazy_window.h"

namespace card {
enum class WarningType : int32_t;
}
class EvoMaterialCardUpdater;
class EvoBaseCardUpdater;

// The evolution screen: the base, what it becomes, the price and the materials. It checks and
// sends the evolution of the base's kind and applies the answer. The scene fills its parts.
class EvoFusionUI : public Object, public FusionBaseUI {
 public:
  // The parts of the scene's template, which the scene fills before `Initialize`.
  // The side buttons, the money panel and the back button, which slide with the screen.
  FusionCommonUI commonUI;
  // The base's panel.
  Ref<Animation> baseSelectAnimation;
  Ref<EvoBaseCardUpdater> baseCardUpdater;
  Ref<EvoMaterialCardUpdater> materialUpdater;
  Ref<ui::common::DynamicPicker> evoList;
  Ref<ui::common::DynamicPicker> evoSphereList;
  Ref<ui::common::DynamicPicker> evoBuddyList;
  Ref<MoneyDisplayUpdater> moneyUpdater;
  Ref<Label> evoInfoLabel;
  // The places of the picture of what the base becomes, behind the screen: a card's largest
  // where it has one, else its size-10 one; a buddy's in a place of its own.
  Ref<SceneObject> backCharaIconLink_chr60, backCharaIconLink_chr10, backCharaIconLink_buddy10;
  // The tint over the background picture.
  Ref<WidgetChildColorChange> backCharaColorChange;
  // The light of the backdrop, which plays by itself.
  Ref<SceneObject> evolutionLightEffect;

  // Starts making the windows and the background picture, which arrive later.
  bool Initialize() override;
  void Release() override;
  void PlayInAnimation() override;
  void PlayOutAnimation(bool is_scene_change) override;

  void UpdateUI() override { UpdateUI(false, false); }
  void UpdateUI(bool is_auto_material_set, bool is_base_change);
  void UpdateBaseAndMaterialUI();
  bool IsFusionable() override;
  std::string CreateWarningText(const std::vector<card::WarningType>& warning_list) override;
  void SendFusionInfo() override;
  void OpenExpFusion();

  int32_t GetSphereMaretialIndex() const;
  int32_t GetBuddyMaretialIndex() const;
  bool IsSphereMaretialScrollEnd() const;
  bool IsBuddyMaretialScrollEnd() const;

  static std::string GetErrorText(fusion::ErrorType error);
  static std::string GetSimpleErrorText(fusion::ErrorType error);
  // After an evolution: the warehouse gives up the cards chosen for the material entries, which the
  // material list holds one slot each, empty entries too. Gives the count of materials that were
  // needed and of the cards that left the warehouse. A material with more fame than its entry asks
  // gives up only that fame; any other is used up.
  struct Settled {
    int32_t used = 0;
    int32_t removed = 0;
  };
  static Settled settleWarehouseMaterials(const CardUtility::MatInfos& needs,
                                          const std::vector<int64_t>& material_uniqids);

 private:
  void OnEvoFusionReceive(const Ptr<proto::CardEvolutionReceiveData>& data,
                          const proto::CommonReceiveData& cmn_data);
  void OnSphereEvoFusionReceive(const Ptr<proto::SphrEvolutionReceiveData>& data,
                                const proto::CommonReceiveData& cmn_data);
  void OnBuddyEvoFusionReceive(const Ptr<proto::BuddyEvolutionReceiveData>& data,
                               const proto::CommonReceiveData& cmn_data);
  // Each shows what the base becomes and gives the price of that evolution.
  void showBuddyFuture(int64_t base);
  void showSphereFuture();
  void showCardFutures(int64_t base, bool is_base_change);
  void showOneFuture(const Ref<ui::common::DynamicPicker>& list);
  // Each gives the link that the picture went under, or nothing.
  Ref<SceneObject> SetImage(int32_t pictID);
  Ref<SceneObject> SetBuddyImage(int32_t buddyid);
  // Shows the links of a card's picture or that of a buddy's, or none.
  void showLinks(bool is_card, bool is_buddy);
  static void restart(const Ref<SceneObject>& link);
  void prepareConfirmWindow();
  void showInfoLine();
  // A card is the base and none of its evolutions leads to a card.
  bool isLastForm() const;
  fusion::ErrorType check(int32_t material_index) const;

  // The picture behind the screen, made from its template by `Initialize`.
  Ref<ui::common::PictImage> backCharaIcon;
  LazyWindow<ui::cmn::CmnWindowBonus> bonusWindow{"Cmn_WindowBonus"};
  // Says why the evolution cannot start; its one button closes it.
  FusionErrorWindow errorWindow{"Cmn_Window06"};
  // Offers experience fusion to a base card below its highest level.
  LazyWindow<ui::cmn::CmnWindow02> confirmWindow{"Cmn_Window02"};
};
