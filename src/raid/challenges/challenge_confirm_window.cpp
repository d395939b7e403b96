/*
 * Shows a boss's challenges as a list, over the stage select or over a battle. The window and its
 * items reach their surroundings through ChallengeHost alone: show_data supplies the challenges,
 * and a bound open_reward_window means stage select. Opening sets the item count, then each item
 * fetches its own challenge by index. Items keep their remaining time current frame by frame, and
 * reward icons time a hold the same way.
 */
#include "raid/challenges/challenge_confirm_window.h"

#include "engine/core/text.h"
#include "shared/global/sv_time.h"
#include "shared/text/str_table.h"

REGISTER_COMPONENT(ui::cmn::CmnChallengeConfirmWindow);
REGISTER_COMPONENT(CmnChallengeConfirmRewardIcon);
REGISTER_COMPONENT(CmnChallengeConfirmListItem);

namespace {

constexpr double kHoldSeconds = 0.3;

bool hasOwnFrame(REWARD_TYPE type) {
  using enum REWARD_TYPE;
  return type == CARD || type == CARD_STACK || type == SPHR || type == BUDDY;
}

}  // namespace

std::optional<proto::ChallengeInfo> ChallengeHost::challengeAt(int32_t index) {
  const Ptr<proto::ChallengeShowReceiveData> data = show_data();
  if (!data || index < 0 || index >= std::ssize(data->infos)) return std::nullopt;
  return data->infos.at(index);
}

namespace ui::cmn {

// Over a battle the name is empty, so the base window's animation is used in the stage select
// only.
std::string_view CmnChallengeConfirmWindow::InAnimationName() const {
  return ChallengeHost::isInStageSelect() ? CmnWindowBase::InAnimationName() : "";
}

std::string_view CmnChallengeConfirmWindow::OutAnimationName() const {
  return ChallengeHost::isInStageSelect() ? CmnWindowBase::OutAnimationName() : "";
}

bool CmnChallengeConfirmWindow::DoInitialize() {
  defaultPos = windowObject->localPosition();
  return true;
}

void CmnChallengeConfirmWindow::DoOpen() {
  // Restoring the position first drops the depth that an earlier opening over a battle may have
  // set.
  windowObject->set_localPosition(defaultPos);
  if (!ChallengeHost::isInStageSelect()) windowObject->setLocalZ(BATTLE_CONF_WINDOW_POS_Z);
  challengeList->setItemCount(std::ssize(ChallengeHost::show_data()->infos));
  challengeList->setItemIndex(0, false);
  challengeList->updateItems();
}

void CmnChallengeConfirmWindow::DoClose() {
  ChallengeHost::reopen_pause_window();
  onCloseCallback.take()();
}

}  // namespace ui::cmn

void CmnChallengeConfirmRewardIcon::OnPress(bool is_down) {
  m_pressed_at = is_down ? std::optional(Time::realNow()) : std::nullopt;
}

void CmnChallengeConfirmRewardIcon::onFrame() {
  if (!m_pressed_at || Time::realNow() - *m_pressed_at < kHoldSeconds) return;
  // Cleared before opening, so one hold opens the details once: pressed at 10.0, it fires on the
  // first frame at 10.3 or later.
  m_pressed_at.reset();
  if (reward_info()) ChallengeHost::open_reward_window(*reward_info());
}

bool CmnChallengeConfirmListItem::updateItem() {
  const std::optional<proto::ChallengeInfo> info = ChallengeHost::challengeAt(m_index);
  if (info) setChallengeData(*info);
  return info.has_value();
}

void CmnChallengeConfirmListItem::setChallengeData(const proto::ChallengeInfo& info) {
  challengeNameLbl->set_text(info.message);
  challengeNumberIcon->set_spriteName(
      formatText(CHALLENGE_NUMBER_SPRITE_FMT, m_index + 1, info.is_clear ? 0 : 1));
  clearIcon->setActive(info.is_clear);
  progressLbl->object()->setActive(!info.is_clear);
  progressLbl->set_text(StrTable::format(StrTable::COMMON, 10, 10));
  showRewards(info.rewards);
  updateLimitTimeText();
}

void CmnChallengeConfirmListItem::showRewards(std::span<const proto::RewardInfo> rewards) {
  for (size_t i = 0; i < rewardIcons.size(); ++i) {
    const bool is_used = i < rewards.size();
    rewardIcons[i]->object()->setActive(is_used);
    // Rewards with a frame of their own go without the base sprite. is_used must be tested first,
    // since rewards[i] does not exist for a spare icon.
    rewardIconBaseSprites.at(i)->set_enabled(is_used && !hasOwnFrame(rewards[i].type));
    if (is_used) rewardIcons[i]->setReward(rewards[i]);
  }
}

void CmnChallengeConfirmListItem::updateLimitTimeText() {
  const std::optional<proto::ChallengeInfo> info = ChallengeHost::challengeAt(m_index);
  if (!info) return;
  // A limit_time of 0 or less means no limit, and the label is hidden.
  limitTimeLbl->object()->setActive(info->limit_time > 0);
  std::string left;
  // Also sets the time at which the text next needs refreshing, which onFrame waits for. Once
  // timed out, the text stands without the template and onFrame stops asking.
  m_is_timeout = SVTime::Instance()->GetTimeLeft(info->limit_time, m_next_update_time, left);
  limitTimeLbl->set_text(m_is_timeout ? left
                                      : StrTable::format(StrTable::TEAM_BATTLE, 20, 10, left));
}

void CmnChallengeConfirmListItem::onFrame() {
  if (!m_is_timeout && m_next_update_time <= SVTime::Instance()->GetNow()) updateLimitTimeText();
}
