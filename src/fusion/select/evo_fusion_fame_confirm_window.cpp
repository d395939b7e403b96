/*
 * Lists the material cards that hold more fame than a fusion takes, each with its fame before and
 * after. The window passes over the chosen cards once and hands each qualifying one to the next
 * row. A row's icon loads asynchronously, so values that come early wait in the row and are drawn
 * by the load callback.
 */
#include "fusion/select/evo_fusion_fame_confirm_window.h"

#include "cards/rules/card_utility.h"
#include "engine/input/box_collider.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/card_icons/card_icons.h"

REGISTER_COMPONENT(ui::fusion::EvoFusionFameConfirmItem);
REGISTER_COMPONENT(ui::fusion::EvoFusionFameConfirmWindow);

namespace ui::fusion {

namespace {
constexpr std::string_view kCardIconTemplate = "Card/Card20_00";
}  // namespace

void EvoFusionFameConfirmItem::onCreate() {
  OZMComponent::onCreate();
  UIMgr::create2DAsync(kCardIconTemplate, {cardIconLink},
                       bind(this, &EvoFusionFameConfirmItem::OnCardIconLoaded), this);
}

void EvoFusionFameConfirmItem::OnCardIconLoaded(Ref<SceneObject> made) {
  if (!made) return;
  cardIcon = made->getComponentInChildren<common::CardIcon20_00>(Search::All);
  // Runs before the icon check, so the row's colliders go off even when the template holds no card
  // icon.
  for (const auto& collider : getComponentsInChildren<BoxCollider>(Search::All)) {
    collider->set_enabled(false);
  }
  if (!cardIcon) return;
  cardIcon->set_viewMode(common::IconViewMode::None);
  // The exchange empties the pending row, so it is drawn once; a later updateItem call replaces an
  // earlier pending one.
  if (m_pending.uniqID != 0) showRow(std::exchange(m_pending, {}));
}

void EvoFusionFameConfirmItem::onDestroyed() {
  if (cardIcon) destroy(cardIcon->object());
  OZMComponent::onDestroyed();
}

bool EvoFusionFameConfirmItem::updateItem(int64_t uniqID, int32_t beforeFameNum,
                                          int32_t afterFameNum) {
  if (uniqID == 0) return false;
  const Row row{.uniqID = uniqID, .beforeFameNum = beforeFameNum, .afterFameNum = afterFameNum};
  if (!cardIcon) {
    m_pending = row;
    return false;
  }
  showRow(row);
  return true;
}

// Needs cardIcon to be set; both callers check it first.
void EvoFusionFameConfirmItem::showRow(const Row& row) {
  cardIcon->setDataFromUniqID(row.uniqID);
  cardIcon->setSelectIconVisible(false);
  if (beforeFame) beforeFame->set_text(std::to_string(row.beforeFameNum));
  if (afterFame) afterFame->set_text(std::to_string(row.afterFameNum));
}

void EvoFusionFameConfirmWindow::SetDeckCardUniqIds(const std::vector<int32_t>& need_fame,
                                                    const std::vector<int64_t>& uniq_ids) {
  needFameArry = need_fame;
  deckCardUniqueIDArray = uniq_ids;
  const size_t ids = uniq_ids.size();
  const size_t fames = need_fame.size();
  size_t cursor = 0;
  for (size_t row = 0; row < fameCardList.size(); ++row) {
    const Ref<EvoFusionFameConfirmItem>& item = fameCardList[row];
    // An empty row leaves the cursor alone, so its card goes to the next row.
    if (!item) continue;
    bool shown = false;
    if (row < ids && cursor < ids && row < fames) {
      size_t j = cursor;
      for (; j < ids && j < fames; ++j) {
        const auto card = CardUtility::GetCardInfoFromID(uniq_ids[j], 0);
        // Equal fame does not qualify. With needs 10, 20, 5 and fames 10, 50, 8, the first row
        // shows 50 to 30, the second 8 to 3, and the third is hidden.
        if (card && card->fame > need_fame[j]) {
          item->updateItem(uniq_ids[j], card->fame, card->fame - need_fame[j]);
          shown = true;
          ++j;
          break;
        }
      }
      cursor = j;
    }
    item->object()->setActive(shown);
  }
}

}  // namespace ui::fusion
