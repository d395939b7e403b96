#pragma once

#include "engine/widgets/label.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::common {
class CardIcon20_00;
}

namespace ui::fusion {

// One material card of the fame confirmation: its icon, made under its link, and its fame before
// and after.
class EvoFusionFameConfirmItem : public OZMComponent {
 public:
  // False without a card or before the icon is there; a card given before its icon has come is
  // shown when it comes.
  bool updateItem(int64_t uniqID, int32_t beforeFameNum, int32_t afterFameNum);
  void onCreate() override;
  void onDestroyed() override;

 private:
  struct Row {
    int64_t uniqID = 0;
    int32_t beforeFameNum = 0;
    int32_t afterFameNum = 0;
  };

  void OnCardIconLoaded(Ref<SceneObject> made);
  void showRow(const Row& row);

  Ref<SceneObject> cardIconLink;
  Ref<Label> beforeFame, afterFame;
  Ref<common::CardIcon20_00> cardIcon;
  // What the window asked for before the icon had come; uniqID 0 for nothing.
  Row m_pending;
  COMPONENT(EvoFusionFameConfirmItem, OZMComponent, BIND(cardIconLink, beforeFame, afterFame));
};

// Asks before a god evolution takes fame from material cards that hold more than it needs, and
// lists those cards.
class EvoFusionFameConfirmWindow : public cmn::CmnWindowBase {
 public:
  // Parallel: the fame that each material gives up, and its unique id.
  void SetDeckCardUniqIds(const std::vector<int32_t>& need_fame,
                          const std::vector<int64_t>& uniq_ids);
  // The tapped button is not needed.
  void OnLeftButton(Ref<SceneObject>) { onLeftButtonFunc(); }
  void OnRightButton(Ref<SceneObject>) { onRightButtonFunc(); }

 private:
  Ref<SceneObject> leftButton, rightButton;
  std::vector<Ref<EvoFusionFameConfirmItem>> fameCardList;

 public:
  Event<> onLeftButtonFunc;
  Event<> onRightButtonFunc;

 private:
  std::vector<int32_t> needFameArry;
  std::vector<int64_t> deckCardUniqueIDArray;
  COMPONENT(EvoFusionFameConfirmWindow, CmnWindowBase, BIND(leftButton, rightButton, fameCardList),
            HANDLERS(OnLeftButton, OnRightButton));
};

}  // namespace ui::fusion
