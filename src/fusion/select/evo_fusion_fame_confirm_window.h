#pragma once

#include "engine/widgets/label.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::common {
class CardIcon20_00;
}

namespace ui::fusion {

// One material card of the fame confirmation: its icon, and its fame before and after.
class EvoFusionFameConfirmItem : public OZMComponent {
 public:
  // False without a card or before the icon is there.
  bool updateItem(int64_t uniqID, int32_t beforeFameNum, int32_t afterFameNum);
  void onCreate() override;

 private:
  Ref<common::CardIcon20_00> cardIcon;
  Ref<Label> beforeFame, afterFame;
  COMPONENT(EvoFusionFameConfirmItem, OZMComponent, BIND(cardIcon, beforeFame, afterFame));
};

// Asks before a god evolution takes fame from material cards that hold more than it needs, and
// lists those cards.
class EvoFusionFameConfirmWindow : public cmn::CmnWindowBase {
 public:
  Event<> onLeftButtonFunc;
  Event<> onRightButtonFunc;

  // Parallel: the fame that each material gives up, and its unique id.
  void SetDeckCardUniqIds(const std::vector<int32_t>& need_fame,
                          const std::vector<int64_t>& uniq_ids);
  // The tapped button is not needed.
  void OnLeftButton(Ref<SceneObject>) { onLeftButtonFunc(); }
  void OnRightButton(Ref<SceneObject>) { onRightButtonFunc(); }

 private:
  std::vector<int32_t> needFameArry;
  std::vector<int64_t> deckCardUniqueIDArray;
  Ref<SceneObject> leftButton, rightButton;
  std::vector<Ref<EvoFusionFameConfirmItem>> fameCardList;
  COMPONENT(EvoFusionFameConfirmWindow, CmnWindowBase, BIND(leftButton, rightButton, fameCardList),
            HANDLERS(OnLeftButton, OnRightButton));
};

}  // namespace ui::fusion
