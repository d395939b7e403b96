#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/anim/animation.h"
#include "engine/core/awaitables.h"
#include "gacha/draw/gacha_executor.h"
#include "gacha/gacha_money.h"
#include "gacha/gacha_selector.h"
#include "gacha/lineup/gacha_lineup_window.h"
#include "ui/windows/lazy_window.h"

namespace ui::gacha {
class GachaKindList;
class GachaLineupList;
}  // namespace ui::gacha

namespace menu {
class Menu;
}

// The gacha screen: the categories of the catalogue as tabs, the groups of the chosen one as a
// list, and the way into a draw. A draw that succeeds goes on to the draw result scene.
class Gacha : public TSceneBaseBehaviourSingleton<Gacha> {
 public:
  static constexpr int32_t BondsGachaExecutionMax = 99;
  // Opens the pop-ups that wait for the scene. They offer draws of their own, so they lie above
  // the gacha, and start-up sets this.
  static inline Action open_popups;

  GachaExecutor& gachaExecutor() { return *m_executor; }
  // None before the catalogue has been sorted, or when it has no category.
  const GachaSelector::CategoryData* selectCategoryData() const {
    return gachaSelector.GetCategoryData(m_select_category);
  }
  int32_t selectCategoryIndex() const { return m_select_category; }

  void MoveGachaID(int32_t gachaid);
  void SelectGachaCategory(int32_t index, int32_t top_idx);
  void SelectGachaGroup(const proto::GachaInfo& gacha_info);
  void SelectGachaLineup(int32_t gachaid, const GachaSelector::GroupData& group);
  void SetBondsGachaExecutionNum(int32_t exec_num);

  void PlayOpenAnimation();
  void PlayCloseAnimation();
  void PlayOpenContentsAnimation();
  void PlayCloseContentsAnimation();

  void notifyBack() override;
  void onDestroyed() override;

 protected:
  void registAddScenes() override;
  Routine PreStart() override;
  Routine PostStart() override;

 private:
  Routine PretreatScene();
  void OnCancelGacha();
  void OnGachaReceive(const proto::GachaPlay2ReceiveData& reply);
  void OnBackHomeButton();
  void onClickBackButton();
  void OnRegulationButton();
  void clearMenuCallbacks();
  void backAnimation(bool is_open);

  Ref<Animation> homeBackAnimation;
  Ref<Animation> backBtnAnimation;
  Ref<Animation> moneyAnimation;
  Ref<GachaMoneyDispUpdater> moneyUpdater;
  Ref<SceneObject> bondsPlayPossibleIconObject;
  Ref<Label> bondsPlayPossibleNumLabel;
  Ref<ui::gacha::GachaKindList> kindList;
  Ref<ui::gacha::GachaLineupList> lineupList;
  Ref<menu::Menu> mainMenu;
  bool isReceiveItemInfos = false;
  Pending<> m_catalogue_shown;
  LazyWindow<ui::gacha::GachaLineupWindow> m_lineup_window{"Gacha_WindowLineup"};

 public:
  GachaSelector gachaSelector;

 private:
  std::unique_ptr<GachaExecutor> m_executor;
  int32_t m_select_category = -1;
  COMPONENT(Gacha, SceneBaseBehaviour,
            BIND(homeBackAnimation, backBtnAnimation, moneyAnimation, moneyUpdater,
                 bondsPlayPossibleIconObject, bondsPlayPossibleNumLabel, kindList, lineupList),
            HANDLERS(OnBackHomeButton, onClickBackButton, OnRegulationButton));
};
