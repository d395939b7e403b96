/*
 * Shows an event's rewards as a calendar and opens a reward's details after a long press on its
 * day. SetEventBonusInfo copies the record, offers it to the cells through the static
 * GetEventInfoFunc, and then sizes and positions the list. Each cell looks up its own day in
 * updateItem. A press starts in notifyMouseOver, can be ended by movement in notifyScroll, and
 * takes effect in onFrame.
 */
#include "home/login_bonus/event_login_bonus_window.h"

#include "app/input/input_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "engine/widgets/texture_widget.h"
#include "gacha/windows/item_info_window.h"
#include "shared/text/str_table.h"
#include "ui/parts/icons/icon_image.h"

namespace ui::home {

REGISTER_COMPONENT(EventLoginBonusList);
REGISTER_COMPONENT(EventLoginBonusWindow);
REGISTER_COMPONENT(EventLoginBonusListItem);

namespace {

constexpr float kLongPressSeconds = 0.3f;
constexpr float kDragDistance = 10;

// A day without a reward arrives with a blank record.
bool isBlank(const proto::RewardInfo& reward) {
  return reward.type == REWARD_TYPE{} && reward.num == 0;
}

}  // namespace

// This window has no prominent icon to wait for, so it reports itself loaded during
// initialization. A listener added later would miss the event, so callers check
// isInitializedWindow() first.
bool EventLoginBonusWindow::DoInitialize() {
  FireLoadedIconEvent();
  return true;
}

void EventLoginBonusWindow::DoOpen() { bonusList->updateItems(); }

void EventLoginBonusWindow::SetEventBonusInfo(const proto::LoginBonusEventInfo& info) {
  eventInfo = makePtr<proto::LoginBonusEventInfo>(info);
  EventLoginBonusListItem::GetEventInfoFunc = bind(this, &EventLoginBonusWindow::GetEventInfo);
  SetEventTitleHeader(info);

  bonusList->setItemCount(static_cast<int32_t>(info.view_rewards.size()));
  // Unlike the beginner row, this one opens on today itself: with days 1, 2, 3 and day_num 2 the
  // index is 1. Before the first day the result is -1 and the list stays where it is.
  if (const int32_t today = LoginBonusDayList::indexOfToday(info.view_rewards, info.day_num);
      today >= 0) {
    bonusList->setItemIndex(today, false);
    bonusList->updateItems();
  }
  remainingDayLabel->set_text(info.start_date + StrTable::format(StrTable::COMMON, 10, 11) +
                              info.end_date);
  BonusInfoLabel->set_text(info.text);
}

void EventLoginBonusWindow::SetEventTitleHeader(const proto::LoginBonusEventInfo& info) {
  // Exactly one of the three titles is active: a picture wins over a name, and a name over the
  // default. A pictid of 0 means no picture.
  const bool has_picture = info.pictid != 0;
  title01->setActive(!has_picture && info.name.empty());
  title02->setActive(!has_picture && !info.name.empty());
  title03->setActive(has_picture);
  titleBase->setActive(!has_picture);
  titleLabel->set_text(info.name);
  if (!has_picture) return;
  TextureMgr::loadAsync(TextureMgr::getEventLoginBonusTitle(info.pictid),
                        bind(this, [this](Ptr<Texture> picture) {
                          // A picture that could not be loaded hides the widget. The plain titles
                          // stay hidden in that case too.
                          titleSprite->object()->setActive(static_cast<bool>(picture));
                          titleSprite->set_texture(std::move(picture));
                        }));
}

void EventLoginBonusWindow::OnEndedOpenAnimation() {
  // Needs no check of the day, because the executor opens this window only for events whose
  // get_reward is not empty.
  playGetAnimation(lastRewardGetAnimation, "Home_Get_In_01");
}

bool EventLoginBonusListItem::updateItem() {
  const Ptr<const proto::LoginBonusEventInfo> event = GetEventInfoFunc();
  if (!event || m_index >= std::ssize(event->view_rewards)) return true;
  const proto::LoginRewardInfo& day = event->view_rewards.at(m_index);
  const bool is_past = day.day_num < event->day_num;
  const bool is_featured = day.is_feature == 1;

  dayLabel->set_text(std::to_string(day.day_num));
  dayBase->set_spriteName(is_featured ? "Home_EventLoginPart02" : "Home_EventLoginPart01");
  showMarks(day.day_num, event->day_num);
  // Has to follow showMarks, because showEmptyDay takes the received mark away again. Both
  // branches set the base, icon, number and tint, so a cell can be refilled with either kind of
  // day.
  if (isBlank(day.reward)) {
    showEmptyDay(is_past);
    return true;
  }
  itemBase->set_spriteName(is_featured ? "Home_EventLoginList02" : "Home_EventLoginList01");
  rewardIcon->setReward(day.reward, false);
  const int32_t num = day.reward.num;
  numberLabel->set_text(num > 0 ? StrTable::format(StrTable::COMMON, 10, 6) + std::to_string(num)
                                : "");
  GrayOut(is_past);
  return true;
}

void EventLoginBonusListItem::showEmptyDay(bool is_past) {
  itemBase->set_spriteName("Home_EventLoginList03");
  rewardIcon->setReward(std::nullopt);
  getIconDispObject->setActive(false);
  numberLabel->set_text("");
  GrayOut(is_past);
  // GrayOut has just tinted itemBase along with the other parts, so the white must come after it.
  // On a past empty day only the base stays bright.
  itemBase->set_color(kWhite);
}

void EventLoginBonusListItem::GrayOut(bool isGet) {
  const std::initializer_list<Ref<Widget>> parts = {itemBase, dayBase, numberLabel, dayLabel};
  for (const Ref<Widget>& part : parts) part->set_color(isGet ? common::kDimmed : kWhite);
  rewardIcon->SetColor(isGet);
}

void EventLoginBonusListItem::notifyMouseOver() {
  isOver = true;
  pressPos = inputMgr().getLastPos(0);
}

void EventLoginBonusListItem::notifyScroll() {
  LoginBonusDayItem::notifyScroll();
  // While isPush() holds, the position is not checked. After that a distance of 9 from pressPos
  // keeps the press, and 10 or more ends it.
  if (!isOver || inputMgr().isPush()) return;
  isOver = glm::distance(inputMgr().getLastPos(0), pressPos) < kDragDistance;
}

void EventLoginBonusListItem::onFrame() {
  if (!isOver || inputMgr().getPressTime() < kLongPressSeconds) return;
  // Cleared before opening, so that one press opens the details once and not again on each later
  // frame.
  isOver = false;
  rewardInfoWindow->OnOpenInfoWindow(rewardIcon->reward_info());
}

}  // namespace ui::home
