/*
 * Fills a list with the rewards handed over before opening, and turns a held touch on a row into a
 * request for that reward's details. Each row finds its window among its parents and asks it for a
 * reward by index, both to draw itself and to open the details. An index out of range yields no
 * reward, so nothing is drawn or opened for it.
 */
#include "gacha/windows/reward_set_detail_window.h"

#include "app/input/input_mgr.h"
#include "gacha/lineup/reward_names.h"

REGISTER_COMPONENT(CmnRewardSetDetailWindow);
REGISTER_COMPONENT(CmnRewardSetDetailWindowListItem);

namespace {

constexpr float kHoldSeconds = 0.3f;
// Compared with a squared length: a touch that moved by (6, 8, 0) gives 36 + 64 = 100, and its
// hold ends.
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
  if (const std::optional<proto::RewardInfo> reward = GetLineupRewardInfo(index)) {
    m_info.open(*reward);
  }
}

bool CmnRewardSetDetailWindow::NotifyBack() {
  // The window's own handling runs only if no details view took the key.
  return m_info.notifyBack() || CmnWindowBase::NotifyBack();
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
  // Cleared first, so one hold opens the details once, however long it lasts.
  m_is_over = false;
  if (const Ref<CmnRewardSetDetailWindow> window =
          getComponentInParents<CmnRewardSetDetailWindow>()) {
    window->OnOpenInfoWindow(m_index);
  }
}
