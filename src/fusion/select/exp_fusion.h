#pragma once

#include "collection/inventory/card_check_window.h"
#include "collection/inventory/card_checker.h"
#include "collection/inventory/card_slot.h"
#include "fusion/select/exp_fusion_ui.h"
#include "fusion/select/fusion_scene_base.h"
#include "net/api/core/session.h"
#include "ui/windows/lazy_window.h"

class Scriptor;

namespace card_inve {
class CardInventory;
}
namespace menu {
class Menu;
}

// The touchable slots of the experience fusion layout.
class ExpFusionBaseSlot : public ui::card::CardSlot {
  COMPONENT(ExpFusionBaseSlot, CardSlot);
};
class ExpFusionMaterialSlot : public ui::card::CardSlot {
  COMPONENT(ExpFusionMaterialSlot, CardSlot);
};

// Powers a card, a sphere or a buddy up with materials: the player picks one base and up to a
// hundred materials from the card list, sees what the base becomes, and fuses.
class ExpFusion : public FusionSceneBase<ExpFusion> {
 public:
  using StateKind = card_inve::InventoryStateKind;

  ExpFusionUI fusionUI;

  void onCreate() override;
  void onDestroyed() override;
  void notifyBack() override;

  void PlayInAnimation() override { fusionUI.Open(); }
  void PlayOutAnimation(bool is_scene_change) override;
  void OpenInventory(StateKind inventory_mode, int32_t selectable_num,
                     std::vector<int64_t> selected_uid_ary,
                     std::vector<int32_t> selected_cardid_ary,
                     std::vector<int32_t> selected_sphrid_ary,
                     std::vector<int32_t> selected_buddyid_ary, int32_t select_index) override;

  void OnBaseSelectButton(int32_t index);
  void OpenBaseCardInfo(int32_t index);
  void OnMaterialSelectButton(int32_t index);
  void OpenMaterialInfo(int32_t index);
  void OnFusionButton(Ref<SceneObject> button);
  void OnHomeBackButton(Ref<SceneObject> button);
  bool CanOpenInventory() const;
  // For the info screens that put a new base in while this scene runs.
  void moveTop();
  bool IsTop() const;
  void FusionUIUpdate() { fusionUI.UpdateUI(); }
  void SceneChangeProcess();
  // Computes the skill texts of every card first when the list of `kind` shows its skills.
  void CacheSkillParameterIfIsSelectingSkillView(StateKind kind, Action callback);

 protected:
  void registAddScenes() override;
  Routine PostStart() override;

 public:
  // Drops the locked cards and spheres from the materials; a locked buddy stays.
  static void CheckSelectLockCard();

 private:
  struct InventoryRequest {
    StateKind kind = StateKind::Inventory;
    int32_t selectableNum = 0;
    std::vector<int64_t> uniqueIds;
    std::vector<int32_t> cardIds, sphrIds, buddyIds;
    TUTORIAL_FLAG tutorialFlag = TUTORIAL_FLAG::EXPFUSION;
    int32_t select_index = 0;
  };

  Routine PretreatScene();
  void requestInventory(InventoryRequest request);
  void OpenInventoryAndRunTutorial(const InventoryRequest& request);
  void OnDecisionInventory();
  void OnBackInventory();
  void OnChangeInventoryViewMode(card_inve::InventoryViewMode) { RestartScript(); }
  void backToTop();

  void CheckOtherWarning();
  void OpenCautionWindow(const std::string& text);
  void OnCautionWindowOk() { fusionUI.SendFusionInfo(); }
  void OnDeckCardUseCautionWindowOk();
  void OnDeckCardUseCautionWindowNo();
  void CancelDeckCardUseCautionButtonEvents();

  bool OnCloseCardInfo();
  bool OnCloseMaterialCardInfo();
  void OnCloseSphereInfo();
  void OnCloseMaterialSphrInfo();
  void OnCloseBuddyInfo();
  void OnCloseMaterialBuddyInfo();
  void ShowLockBelt();

  void SetFusionMenuEvents();
  void SetInventoryMenuEvents();
  void ResetMainMenuEvents();
  void RestartScript();
  void FinalizeScene();
  Ptr<Scriptor> runPausableScript(TUTORIAL_FLAG flag);

  LazyWindow<ui::card::DeckCardUseCheckWindow> deckUseCheckWindow{"CardInve_DeckCheck"};
  Ref<card_inve::CardInventory> cardInventory;
  Ref<menu::Menu> mainMenu;
  std::vector<card::WarningType> warningList;
  Ptr<Scriptor> expFusionScriptor;
  Ptr<Scriptor> materialSelectScriptor;

  Ref<Animation> m_side_buttons, m_money_anim, m_back_anim, m_base_select_anim, m_fame_anim;
  Ref<BaseCardUpdater> m_base_card;
  Ref<MaterialCardUpdater> m_materials;
  Ref<ExpDisplayUpdater> m_exp;
  Ref<MoneyDisplayUpdater> m_money;
  Ref<FameDisplayUpdater> m_fame;
  Ref<ExpFusionBaseSlot> m_base_slot;
  Ref<engine::Button> m_fusion_button;
  COMPONENT(ExpFusion, SceneBaseBehaviour,
            BIND(m_side_buttons, m_money_anim, m_back_anim, m_base_select_anim, m_fame_anim,
                 m_base_card, m_materials, m_exp, m_money, m_fame, m_base_slot, m_fusion_button),
            HANDLERS(OnFusionButton, OnHomeBackButton));
};
