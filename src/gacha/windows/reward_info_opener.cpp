/*
 * Sends a reward to the view that can show it, by its type, and passes the back key to a view that
 * is open. Cards, spheres and buddies depend on views that the current screen may not have, and
 * without one nothing opens.
 */
#include "gacha/windows/reward_info_opener.h"

#include "collection/buddyinfo/buddy_info_scene.h"
#include "collection/sphrinfo/sphr_info_scene.h"

void RewardInfoOpener::open(const proto::RewardInfo& reward) {
  using ui::cardinfo::CardInfoWindow;
  switch (reward.type) {
    case REWARD_TYPE::CARD:
    case REWARD_TYPE::CARD_STACK:
      // Only over a screen that keeps the card information window.
      if (CardInfoWindow::getInstance()) CardInfoWindow::showReward(reward, m_card_decide);
      return;
    case REWARD_TYPE::SPHR:
      if (const auto view = ui::sphrinfo::SphrInfoScene::getInstance())
        view->Open(reward, false, false);
      return;
    case REWARD_TYPE::BUDDY:
      if (const auto view = ui::buddyinfo::BuddyInfoScene::getInstance())
        view->Open(reward, false, false);
      return;
    default:
      m_item_info_window.use(
          [reward](Ref<GachaLineupItemInfoWindow> window) { window->open(reward); });
  }
}

bool RewardInfoOpener::notifyBack() {
  const auto card = ui::cardinfo::CardInfoWindow::getInstance();
  // The card view also gets the key while `heardBack` holds, even if it is no longer open.
  // Returning true keeps the calling window from acting on the same key.
  if (card && (card->isOpen() || card->heardBack())) {
    card->notifyBack();
    return true;
  }
  const auto sphere = ui::sphrinfo::SphrInfoScene::getInstance();
  if (sphere && sphere->isOpen()) {
    sphere->notifyBack();
    return true;
  }
  // The item's information is on top: it takes the key itself.
  const auto item = m_item_info_window.get();
  // An item window that does not exist yet counts as closed.
  return item && item->isOpen();
}
