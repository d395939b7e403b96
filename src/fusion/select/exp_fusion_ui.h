#pragma once

#include "fusion/rules/fusion_checker.h"
#include "fusion/select/display_updaters.h"
#include "fusion/select/fusion_base_ui.h"
#include "net/api/cards/buddies.h"
#include "net/api/cards/card_fusion.h"
#include "net/api/cards/spheres.h"
#include "net/api/records/envelope.h"

class ExpFusionBaseSlot;

// The logic of the experience fusion screen: it shows the selection of the fusion pool, tells
// whether the fusion may go, sends it, and takes the reply over to the result scene.
class ExpFusionUI : public FusionBaseUI {
 public:
  FusionCommonUI commonUI;
  Ref<Animation> baseSelectAnimation, fameDispAnimation;
  Ref<BaseCardUpdater> baseCardUpdater;
  Ref<MaterialCardUpdater> materialUpdater;
  Ref<ExpDisplayUpdater> expUpdater;
  Ref<MoneyDisplayUpdater> moneyUpdater;
  Ref<FameDisplayUpdater> fameUpdater;
  Ref<ExpFusionBaseSlot> baseSlot;

  // Says why a fusion cannot be sent.
  FusionErrorWindow errorWindow{"Cmn_Window06"};
  bool Initialize() override;
  void Release() override { errorWindow.reset(); }
  void Open() override { PlayInAnimation(); }
  void Close(bool is_scene_change) override;
  void UpdateUI() override;
  void UpdateCardRenderer();
  std::string CreateWarningText(const std::vector<card::WarningType>& warning_list) override;
  bool IsFusionable() override;
  void SendFusionInfo() override;
  void OpenFusionMenu() override { commonUI.OpenFusionMenu(); }
  void CloseFusionMenu() override { commonUI.CloseFusionMenu(); }
  void PlayInAnimation() override;
  void PlayOutAnimation(bool is_scene_change) override;
  void SetVisibleFusionSelectButton(bool /*is_visible*/) {}

  void OnExpFusionReceive(const Ptr<proto::CardFusion2ReceiveData>& data,
                          const proto::CommonReceiveData& cmn_data);
  void OnSphereExpFusionReceive(const Ptr<proto::SphrFusion2ReceiveData>& data,
                                const proto::CommonReceiveData& cmn_data);
  void OnBuddyExpFusionReceive(const Ptr<proto::BuddyFusionReceiveData>& data,
                               const proto::CommonReceiveData& cmn_data);

  bool IsRemainingBaseCard(const proto::CardInfo& new_base) const;
  bool IsRemainingBaseSphere(const proto::SphrInfo& new_base) const;
  bool IsRemainingBaseBuddy(const proto::BuddyInfo& new_base) const;
  // None for a reason that these checks never give.
  std::optional<std::string> GetErrorText(fusion::ErrorType error_type) const;

 private:
  // The replies come to a plain object through the one component that it is sure to have.
  Ref<Object> owner() const;
  bool acceptReply(const proto::CommonReceiveData& cmn_data);
  void finishFusion(bool keeps_base);
};
