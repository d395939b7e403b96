#pragma once

#include "collection/inventory/card_checker.h"
#include "collection/inventory/deck_use_ask.h"
#include "fusion/evolution/evo_fusion_ui.h"
#include "fusion/select/evo_fusion_fame_confirm_window.h"
#include "fusion/select/fusion_scene_base.h"
#include "gacha/windows/item_info_window.h"
#include "net/api/cards/card_reference.h"
#include "rules/skills/skill_parameter_cache_runner.h"
#include "shared/masterdata/skill_enums.h"
#include "ui/windows/lazy_window.h"

class Scriptor;
namespace card_inve {
class CardInventory;
}
namespace menu {
class Menu;
}
namespace ui::battle {
class BurstSkillInfoPanel;
}

// The evolution screen: the player picks a card, sphere or buddy, sees what it can become and
// what that takes, and evolves it after the warnings and confirmations that the materials call for.
class EvoFusion : public FusionSceneBase<EvoFusion> {
 public:
  using StateKind = card_inve::InventoryStateKind;

  void PlayInAnimation() override;
  void PlayOutAnimation(bool is_scene_change) override;
  void OpenInventory(StateKind kind, int32_t selectable_num, std::vector<int64_t> uids,
                     std::vector<int32_t> card_ids, std::vector<int32_t> sphr_ids,
                     std::vector<int32_t> buddy_ids, int32_t select_index) override;

  void OnBaseSelectButton(Ref<SceneObject> button);
  void OnMaterialSelectButton(int32_t index);
  bool OpenBaseCardInfo();
  bool OpenMaterialCardInfo(int32_t index);
  bool OpenMaterialSphrInfo(int32_t index);
  bool OpenMaterialBuddyInfo(int32_t index);
  // A burst skill of the buddy's next form, shown under `pos`.
  void OpenBurstSkillInfoPanel(int32_t buddyid, BATTLE5_BURST_SKILL_SLOT skill_slot,
                               int32_t skill_lv, Ref<SceneObject> pos);
  void CloseBurstSkillInfoPanel();
  void OnFusionButton(Ref<SceneObject> button);
  void OnHomeBackButton(Ref<SceneObject> button);
  void OnDecisionInventory();
  void OnBackInventory();
  void OpenHowToGetCardInventory();
  void OpenHowToGetInventory(int32_t cardid);
  // Another screen has put a new base into the pool.
  void MoveTopAndFusionUIUpdate();
  void moveTop();
  bool IsTop() const;
  void FusionUIUpdate();
  int64_t GetBaseUniqueID() const;
  bool isNewCardID(int32_t cardid) const;
  void SceneChangeProcess();
  void OnCloseCardInfo();
  // False leaves the scene's clearing of the wanted card to whoever asked for it.
  void SetHowToInfoIDReset(bool reset) { isHowToInfoIDReset = reset; }
  // Resumes the tutorial's script, which pauses itself until the player goes on.
  void RestartScript();
  // Computes the skill texts of every card first when the list of `kind` shows its skills.
  void CacheSkillParameterIfIsSelectingSkillView(StateKind kind, Action callback);

  EvoFusionUI& ui() { return fusionUI; }

  // What the over-fame window lists, as two parallel lists: for each material slot that holds a
  // card and whose entry asks fame, that fame and the card, in slot order.
  struct FameRows {
    std::vector<int32_t> need_fame;
    std::vector<int64_t> uniqids;
  };
  static FameRows fameRows(const CardUtility::MatInfos& needs,
                           const std::vector<int64_t>& material_uniqids);

  void notifyBack() override;
  void onCreate() override;
  void onDestroyed() override;

 protected:
  void registAddScenes() override;
  Routine PostStart() override;
  void OnUpdate() override;

 private:
  void OnBurstSkillInfoPanelLoaded(Ref<SceneObject> panel_object);
  Routine PretreatScene();
  void fillScreenParts();
  void takeCardCollection();
  void CacheSkillParameters(Action callback);
  void CacheSkillParameterBuddyCard(Action callback);
  void CacheSkillParameterSphereCard(Action callback);
  void CacheSkillParameterEvoCard(Action callback);
  void PlaySwipeAnimation(const Ref<SceneObject>& up, const Ref<SceneObject>& down);
  void UpdateSwipeArrows(const Ref<SceneObject>& up, const Ref<SceneObject>& down, bool is_top,
                         bool is_end, bool is_many);
  void SetFusionMenuEvents();
  void SetInventoryMenuEvents();
  void ResetMainMenuEvents();
  void FinalizeScene();
  bool IsChangedBaseCard() const;
  void OnDecisionInventoryInternal(bool is_base_change);
  Ref<ui::common::DynamicPicker> basePicker() const;

  // The entry of the sphere or buddy material list that the player picked.
  int32_t pickedMaterialIndex() const;
  // The confirmation chain of the fusion button, in its order.
  void OpenDeckCardUseCautionWindow();
  void CheckFameWarning();
  void CheckOtherWarning();
  void OpenCautionWindow(const std::string& text);
  void OpenConfirmWindow();
  void OnDeckCardUseCautionWindowOk();
  void OnDeckCardUseCautionWindowNo();
  void CancelDeckCardUseCautionButtonEvents();
  void OnOverFameConfirmWindowOk();
  void OnOverFameConfirmWindowNo();
  void CancelOverFameConfirmWindowButtonEvents();
  void OnCautionWindowOk() { OpenConfirmWindow(); }
  void OnEvoFusionConfirmOkButton();
  void OnEvoFusionConfirmNoButton();
  void CancelEvoFusionConfirmButtonEvents();
  // Opens the kept deck-use window for one use, with its two answers.
  void showDeckUseWindow(card_inve::DeckUseQuestion request, void (EvoFusion::*on_ok)(),
                         void (EvoFusion::*on_no)());
  void closeDeckUseWindow();
  void OnBuddyOverLimitConfirmOKButton() { fusionUI.SendFusionInfo(); }

  EvoFusionUI fusionUI;
  Ref<ui::common::DynamicPicker> evoList, evoSphereList, evoBuddyList;
  Ref<SceneObject> evoListUpSwipeObject, evoListDownSwipeObject;
  Ref<SceneObject> evoMaterialListUpSwipeObject, evoMaterialListDownSwipeObject;
  Ref<card_inve::CardInventory> cardInventory;
  Ref<menu::Menu> mainMenu;
  // Both the deck-use warning and the god material confirmation.
  LazyWindow<ui::card::DeckCardUseCheckWindow> deckUseCheckWindow{"CardInve_DeckCheck"};
  LazyWindow<ui::fusion::EvoFusionFameConfirmWindow> overFameConfirmWindow{"Fusion_Window01"};
  LazyWindow<GachaLineupItemInfoWindow> itemInfoWindow{
      "Gacha_WindowInfo", {Global::ANCHOR::C, Global::LAYER::N}, LoadingWall::Plain};
  std::vector<card::WarningType> warningList;
  Ref<ui::battle::BurstSkillInfoPanel> burstSkillInfoPanel;
  int32_t lastEvoIndex = 0;
  Ptr<Scriptor> evoFusionScriptor;
  int32_t reserveSelectEvoListIndex = -1;
  // The album's entries of the cards that the player has found, by card id.
  std::map<int32_t, proto::CardCollectionCardInfo> cardCollectionList;
  bool isHowToInfoIDReset = true;
  battle::SkillParameterCacheRunner::Run m_cache_run;

  Ref<EvoBaseCardUpdater> baseCardUpdater;
  Ref<EvoMaterialCardUpdater> materialUpdater;
  Ref<Animation> baseSelectAnimation, sideButtonAnimation, moneyAnimation, backButtonAnimation;
  Ref<SceneObject> fusionStartButton;
  Ref<MoneyDisplayUpdater> moneyUpdater;
  Ref<Label> evoInfoLabel;
  Ref<SceneObject> backCharaIconLink_chr60, backCharaIconLink_chr10, backCharaIconLink_buddy10;
  Ref<WidgetChildColorChange> backCharaColorChange;
  Ref<SceneObject> evolutionLightEffect;
  COMPONENT(EvoFusion, SceneBaseBehaviour,
            BIND(backCharaIconLink_chr60, backCharaIconLink_chr10, backCharaIconLink_buddy10,
                 backCharaColorChange, evolutionLightEffect, evoList, evoSphereList, evoBuddyList,
                 evoListUpSwipeObject, evoListDownSwipeObject, evoMaterialListUpSwipeObject,
                 evoMaterialListDownSwipeObject, baseCardUpdater, materialUpdater,
                 baseSelectAnimation, sideButtonAnimation, moneyAnimation, backButtonAnimation,
                 fusionStartButton, moneyUpdater, evoInfoLabel),
            BIND_OPTIONAL(burstSkillInfoPanel),
            HANDLERS(OnFusionButton, OnHomeBackButton, OnBaseSelectButton, OnMaterialSelectButton));
};
