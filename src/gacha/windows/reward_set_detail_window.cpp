#include "gacha/windows/reward_set_detail_window.h"

#include "app/input/input_mgr.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "gacha/lineup/reward_names.h"

REGISTER_COMPONENT(CmnRewardSetDetailWindow);
REGISTER_COMPONENT(CmnRewardSetDetailWindowListItem);

namespace {

constexpr float kHoldSeconds = 0.3f;
constexpr float kStraySquared = 100;

bool isCard(REWARD_TYPE type) {
  return type == REWARD_TYPE::CARD || type == REWARD_TYPE::CARD_STACK;
}

}  // namespace

std::optional<proto::RewardInfo> CmnRewardSetDetailWindow::GetLineupRewardInfo(
    int32_t index) const {
  if (index < 0 || index >= std::ssize(m_reward_infos)) return std::nullopt;
  return m_reward_infos[index];
}

void CmnRewardSetDetailWindow::DoOpen() {
  m_item_list->setItemCount(static_cast<int32_t>(m_reward_infos.size()), true);
  m_item_list->setItemIndex(0, false);
  m_item_list->updateItems();
}

void CmnRewardSetDetailWindow::OnOpenInfoWindow(int32_t index) {
  const std::optional<proto::RewardInfo> reward = GetLineupRewardInfo(index);
  if (!reward) return;
  if (isCard(reward->type)) {
    // Only over a screen that keeps the card information window.
    if (ui::cardinfo::CardInfoWindow::getInstance()) {
      ui::cardinfo::CardInfoWindow::showReward(
          *reward, ui::cardinfo::CardInfoWindow::DECIDEBTN_TYPE::HOWTO_SINGLE);
    }
    return;
  }
  if (reward->type == REWARD_TYPE::SPHR) {
    if (const auto view = ui::sphrinfo::SphrInfoScene::getInstance())
      view->Open(*reward, false, false);
    return;
  }
  if (reward->type == REWARD_TYPE::BUDDY) {
    if (const auto view = ui::buddyinfo::BuddyInfoScene::getInstance()) {
      view->Open(*reward, false, false);
    }
    return;
  }
  m_item_info_window.use(
      [reward = *reward](Ref<GachaLineupItemInfoWindow> window) { window->open(reward); });
}

bool CmnRewardSetDetailWindow::NotifyBack() {
  const auto card = ui::cardinfo::CardInfoWindow::getInstance();
  if (card && card->isOpen()) {
    card->notifyBack();
    return true;
  }
  const auto sphere = ui::sphrinfo::SphrInfoScene::getInstance();
  if (sphere && sphere->isOpen()) {
    sphere->notifyBack();
    return true;
  }
  // The item's information is on top: it takes the key itself.
  if (const auto item = m_item_info_window.get(); item && item->isOpen()) return true;
  return CmnWindowBase::NotifyBack();
}

bool CmnRewardSetDetailWindowListItem::updateItem() {
  const Ref<CmnRewardSetDetailWindow> window = getComponentInParents<CmnRewardSetDetailWindow>();
  const auto reward = window ? window->GetLineupRewardInfo(m_index) : std::nullopt;
  if (!reward) return false;
  m_reward_icon->setReward(*reward, true, false);
  m_back_obj->setActive(!isCard(reward->type));
  m_name_label->set_text(gacha::rewardName(*reward));
  return DynamicListItem::updateItem();
}

void CmnRewardSetDetailWindowListItem::notifyPress(bool hit) {
  m_is_over = hit;
  if (hit) m_press_pos = inputMgr().getLastPos();
}

void CmnRewardSetDetailWindowListItem::notifyScroll() {
  DynamicListItem::notifyScroll();
  if (!m_is_over || inputMgr().isPush()) return;
  const Vec3 moved = inputMgr().getLastPos() - m_press_pos;
  if (glm::dot(moved, moved) >= kStraySquared) m_is_over = false;
}

void CmnRewardSetDetailWindowListItem::onFrame() {
  if (!m_is_over || inputMgr().getPressTime() < kHoldSeconds) return;
  m_is_over = false;
  if (const Ref<CmnRewardSetDetailWindow> window =
          getComponentInParents<CmnRewardSetDetailWindow>()) {
    window->OnOpenInfoWindow(m_index);
  }
}
