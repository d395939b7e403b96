/*
 * Fills two windows that list point goals with their rewards. StageInfoRewardWindow reads the boss
 * of the selected stage from StageMgr, while StageRewardWindow copies the goals out of the battle
 * result, so its items depend on that copy and not on ResultMgr. In both, OpenAndSetInfo() sets
 * the texts and the item count and refreshes the list before Open(); a list item finds its window
 * through its parents and fills itself from the goal at m_index.
 */
#include "quest/stage/stage_reward_window.h"

#include "battle/results/result_mgr.h"
#include "quest/stage/stage_mgr.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"

REGISTER_COMPONENT(StageInfoRewardWindow);
REGISTER_COMPONENT(StageInfoRewardWindowListItem);
REGISTER_COMPONENT(StageRewardWindow);
REGISTER_COMPONENT(StageRewardWindowListItem);

namespace {

constexpr int32_t kTexts = 30;
constexpr int32_t kGoalText = 20;

// The pointer is borrowed from StageMgr's selected stage, so callers use it at once and do not
// keep it. It is null without a manager or when the stage has no raid boss.
const proto::StageQuestRaidBoss* selectedBoss() {
  const Ref<StageMgr> stage = StageMgr::getInstance();
  if (!stage || stage->_select_stage._stage_info.raid_boss.empty()) return nullptr;
  return &stage->_select_stage._raid_boss();
}

}  // namespace

void StageInfoRewardWindow::OpenAndSetInfo(TYPE reward_type) {
  object()->setActive(true);
  m_scale_obj->setActive(true);
  // The items ask for this type when they fill themselves, so it has to be set before the list is
  // refreshed.
  m_reward_type = reward_type;
  const proto::StageQuestRaidBoss* boss = selectedBoss();
  const bool is_clear = reward_type == TYPE::CLEAR;
  // Both stay 0 without a boss or without goals of this kind; the window then opens with an empty
  // list and 0 as the required points.
  int32_t count = 0;
  int32_t first = 0;
  if (boss && is_clear && !boss->clear_reward.empty()) {
    count = static_cast<int32_t>(boss->clear_reward.size());
    first = boss->clear_reward.front().need_point;
  } else if (boss && !is_clear && !boss->attack_reward.empty()) {
    count = static_cast<int32_t>(boss->attack_reward.size());
    first = boss->attack_reward.front().need_point;
  }
  // The texts of the two kinds lie ten apart: CLEAR uses 0, 1 and 2, ATTACK 10, 11 and 12.
  const int32_t offset = is_clear ? 0 : 10;
  m_title_label->set_text(StrTable::format(StrTable::STAGE, kTexts, offset));
  m_comment_label->set_text(StrTable::format(StrTable::STAGE, kTexts, offset + 1));
  m_required_pt_label->set_text(StrTable::format(StrTable::STAGE, kTexts, offset + 2, first));
  m_reward_list->setItemIndex(0, false);
  m_reward_list->setItemCount(count);
  m_reward_list->updateItems();
  m_scale_obj->setActive(false);
  Open();
}

bool StageInfoRewardWindowListItem::updateItem() {
  const proto::StageQuestRaidBoss* boss = selectedBoss();
  const Ref<StageInfoRewardWindow> window = getComponentInParents<StageInfoRewardWindow>();
  if (!boss || !window || m_index < 0) return false;
  if (window->_reward_type() == StageInfoRewardWindow::TYPE::CLEAR) {
    if (m_index >= std::ssize(boss->clear_reward)) return false;
    const auto& goal = boss->clear_reward[m_index];
    SetAchievementPt(goal.need_point, goal.is_already != 0);
    SetReward(goal.rewards);
  } else {
    if (m_index >= std::ssize(boss->attack_reward)) return false;
    const auto& goal = boss->attack_reward[m_index];
    // A clear goal carries its own flag, whereas an attack goal is judged here: with 500 points a
    // goal of 500 is reached and one of 501 is not.
    SetAchievementPt(goal.need_point, boss->point >= goal.need_point);
    SetReward(goal.rewards);
  }
  return DynamicListItem::updateItem();
}

void StageInfoRewardWindowListItem::SetAchievementPt(int32_t pt, bool is_achieved) {
  m_achievement_pt_label->set_text(StrTable::format(StrTable::STAGE, kTexts, kGoalText, pt));
  m_get_sprite->setActive(is_achieved);
}

void StageInfoRewardWindowListItem::SetReward(const std::vector<proto::RewardInfo>& rewards) {
  // Emptied first, so a row filled again for another goal keeps no reward of the former one.
  // Rewards beyond the last icon are dropped: with four icons and six rewards the last two are not
  // shown.
  m_rewards.assign(m_reward_icons.size(), std::nullopt);
  for (size_t i = 0; i < m_reward_icons.size(); ++i) {
    const bool is_used = i < rewards.size();
    m_reward_icons[i]->object()->setActive(is_used);
    if (i < m_reward_frames.size()) m_reward_frames[i]->setActive(is_used);
    if (i < m_touch_controls.size()) m_touch_controls[i]->setTouchActive(is_used);
    if (!is_used) continue;
    m_reward_icons[i]->setReward(rewards[i]);
    m_rewards[i] = rewards[i];
  }
}

void StageInfoRewardWindowListItem::onFirstFrame() {
  DynamicListItem::onFirstFrame();
  for (int32_t i = 0; i < std::ssize(m_touch_controls); ++i) {
    // The slot number i comes back as idx in OnLongPress(), so the controls and m_rewards must
    // keep the same order.
    m_touch_controls[i]->initialize(object()->getComponentInParents<ui::decksl::DeckList>(), i,
                                    bind(this, &StageInfoRewardWindowListItem::OnClick),
                                    bind(this, &StageInfoRewardWindowListItem::OnLongPress));
  }
}

void StageInfoRewardWindowListItem::notifyScroll() {
  for (const auto& control : m_touch_controls) control->notifyScroll();
  DynamicListItem::notifyScroll();
}

void StageInfoRewardWindowListItem::OnLongPress(int32_t idx) {
  const Ref<StageInfoRewardWindow> window = getComponentInParents<StageInfoRewardWindow>();
  // m_rewards is empty until the first SetReward(), and an unused slot holds nullopt, so both are
  // checked before the reward is read.
  if (idx < 0 || idx >= std::ssize(m_rewards) || !m_rewards[idx] || !window) return;
  window->OnOpenInfoWindow(*m_rewards[idx]);
}

void StageRewardWindow::OpenAndSetInfo() {
  object()->setActive(true);
  m_scale_obj->setActive(true);
  const Ref<ResultMgr> results = ResultMgr::getInstance();
  const auto result = results ? results->res_data().as<ResultMgr::TeamBattleResultData>() : nullptr;
  int32_t points = 0;
  // Cleared first, so that a window opened without a stage result shows 0 points and no goals
  // instead of those of the last opening.
  m_attack_rewards.clear();
  m_is_send_present = false;
  if (result && result->stage) {
    m_attack_rewards = result->stage->quest_reward.attack_rewards;
    points = result->stage->quest_reward.get_point;
    m_is_send_present = result->stage->is_send_present;
  }
  m_is_closing = false;
  m_title_label->set_text(StrTable::format(StrTable::RESULT, 110, 0));
  m_comment_label->set_text(StrTable::format(StrTable::RESULT, 110, 2, points));
  m_reward_list->setItemCount(static_cast<int32_t>(m_attack_rewards.size()));
  m_reward_list->setItemIndex(0, false);
  m_reward_list->updateItems();
  m_scale_obj->setActive(false);
  Open();
}

void StageRewardWindow::OnClickClose() {
  if (!m_is_send_present) return Close();
  // The first tap sets the flag and opens the belt; further taps end here, so the belt opens once.
  // OpenAndSetInfo() lowers the flag again.
  if (std::exchange(m_is_closing, true)) return;
  // The window closes once the belt that tells of the present box has gone.
  DialogMgr::Instance()->openBeltDialog(StrTable::format(StrTable::COMMON, 11, 0), {},
                                        bind(this, [this] { Close(); }), object());
}

bool StageRewardWindowListItem::updateItem() {
  const Ref<StageRewardWindow> window = getComponentInParents<StageRewardWindow>();
  if (!window || m_index < 0 || m_index >= std::ssize(window->attack_rewards())) return false;
  const auto& goal = window->attack_rewards()[m_index];
  SetAchievementPt(goal.point);
  SetReward(goal.rewards);
  return DynamicListItem::updateItem();
}

void StageRewardWindowListItem::SetAchievementPt(int32_t pt) {
  m_achievement_pt_label->set_text(StrTable::format(StrTable::STAGE, kTexts, kGoalText, pt));
}

void StageRewardWindowListItem::SetReward(const std::vector<proto::ResultRewardInfo>& rewards) {
  for (size_t i = 0; i < m_reward_icons.size(); ++i) {
    const bool is_used = i < rewards.size();
    m_reward_icons[i]->object()->setActive(is_used);
    if (i < m_reward_frames.size()) m_reward_frames[i]->setActive(is_used);
    // The number labels are off in used and unused slots alike.
    if (i < m_num_labels.size()) m_num_labels[i]->object()->setActive(false);
    if (is_used) m_reward_icons[i]->setReward(rewards[i].reward);
  }
}
