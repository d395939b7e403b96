/*
 * Turns two kinds of server record into one MultiBonusInfo and shows it as a row of days with the
 * final reward apart from it. The public SetLoginBonusInfo overloads pick the title and hand the
 * converted record to the private one, which stores it and then fills the list. The cells pull
 * their data through the static GetBeginnerInfoFunc, so that is set before the list gets its item
 * count. The stamp on the final reward and the remark wait for OnEndedOpenAnimation.
 */
#include "home/login_bonus/beginner_login_bonus_window.h"

#include "shared/text/str_table.h"

namespace ui::home {

REGISTER_COMPONENT(BeginnerLoginBonusList);
REGISTER_COMPONENT(BeginnerLoginBonusWindow);
REGISTER_COMPONENT(BeginnerLoginBonusListItem);

using MultiBonusInfo = BeginnerLoginBonusWindow::MultiBonusInfo;

MultiBonusInfo BeginnerLoginBonusWindow::ToMultiBonusInfo(
    const proto::LoginBonusBeginnerInfo& info) {
  MultiBonusInfo bonus{.day_num = info.day_num, .comment = info.comment};
  int32_t day = 0;
  for (const proto::ResultRewardInfo& reward : info.reward) {
    // These rewards carry no day numbers of their own, so the position supplies them: the first is
    // day 1.
    bonus.view_rewards.push_back({.reward = reward.reward, .day_num = ++day});
  }
  return bonus;
}

MultiBonusInfo BeginnerLoginBonusWindow::ToMultiBonusInfo(
    const proto::LoginBonusAccumulateInfo& info) {
  return {info.view_reward, info.day_num, info.comment};
}

void BeginnerLoginBonusWindow::SetLoginBonusInfo(const proto::LoginBonusBeginnerInfo& info) {
  titleSprite->set_spriteName("Home_FtTitle01");
  SetLoginBonusInfo(ToMultiBonusInfo(info));
}

void BeginnerLoginBonusWindow::SetLoginBonusInfo(const proto::LoginBonusAccumulateInfo& info) {
  titleSprite->set_spriteName("Home_EvTitle01");
  SetLoginBonusInfo(ToMultiBonusInfo(info));
}

void BeginnerLoginBonusWindow::SetLoginBonusInfo(MultiBonusInfo info) {
  bonusInfo = makePtr<MultiBonusInfo>(std::move(info));
  const auto& days = bonusInfo->view_rewards;
  if (days.empty()) return;

  BeginnerLoginBonusListItem::GetBeginnerInfoFunc =
      bind(this, &BeginnerLoginBonusWindow::GetBonusInfo);
  // The last day is left out of the row because rewardIcon shows it: seven days give six cells.
  const auto cells = static_cast<int32_t>(days.size()) - 1;
  bonusList->setItemCount(cells, cells);
  // One day before today; before the first day the list starts at -1 all the same.
  const int32_t today = LoginBonusDayList::indexOfToday(days, bonusInfo->day_num);
  // For days 1 to 7 and day_num 3, indexOfToday gives 2 and the row opens at 1, which is day 2.
  bonusList->setItemIndex(today < 0 ? -1 : today + BonusListIndexOffset, false);
  bonusList->updateItems();

  remainingDayLabel->set_text(
      StrTable::format(StrTable::HOME, 10, 1, days.back().day_num - bonusInfo->day_num));
  rewardIcon->setReward(days.back().reward);
}

void BeginnerLoginBonusWindow::OnEndedOpenAnimation() {
  const auto& days = bonusInfo->view_rewards;
  // A day_num past the last day still counts as reached. The record is never null here, since
  // bonusInfo starts out as an empty one.
  if (!days.empty() && bonusInfo->day_num >= days.back().day_num) {
    playGetAnimation(lastRewardGetAnimation, "Home_Get_In_01");
  }
  typeRemark(bonusInfo->comment);
}

void BeginnerLoginBonusWindow::onFrame() {
  const bool has_earlier = bonusList->item_index() > 0;
  const bool has_later = !bonusList->isScrollEnd();
  // Compared before the setActive calls below, because only an arrow that is still hidden and
  // about to appear restarts the animation.
  if ((has_earlier && !listLeftArrow->activeSelf()) ||
      (has_later && !listRightArrow->activeSelf())) {
    PlaySwipeAnimation();
  }
  listLeftArrow->setActive(has_earlier);
  listRightArrow->setActive(has_later);
}

// Both start over, so that they move in step.
void BeginnerLoginBonusWindow::PlaySwipeAnimation() {
  for (const Ref<SceneObject>& arrow : {listLeftArrow, listRightArrow}) {
    const Ref<Animation> nudge = arrow->getComponent<Animation>();
    nudge->replay(nudge->defaultClip());
  }
}

bool BeginnerLoginBonusListItem::updateItem() {
  const Ptr<const MultiBonusInfo> bonus = GetBeginnerInfoFunc();
  // Without a record, or with an index past its end, the cell keeps what it showed.
  if (!bonus || m_index >= std::ssize(bonus->view_rewards)) return true;
  const proto::LoginRewardInfo& day = bonus->view_rewards.at(m_index);
  dayLabel->set_text(StrTable::format(StrTable::HOME, 10, 0, day.day_num));
  showMarks(day.day_num, bonus->day_num);
  rewardIcon->setReward(day.reward);
  return true;
}

}  // namespace ui::home
