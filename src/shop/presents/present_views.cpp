/*
 * Fills the rows of the present box and its history, and runs the popup that picks which kinds are
 * listed. A row finds its present by index in the manager's list and draws it through the virtual
 * `setParam`; the button of a box row asks the manager to take that present and has the scene hear
 * the reply. The popup works on its own copy of the filter and hands it over only on confirmation.
 */
#include "shop/presents/present_views.h"

#include "shared/global/date_time.h"
#include "shared/text/str_table.h"
#include "shop/presents/present.h"
#include "shop/presents/present_mgr.h"
#include "shop/rewards/reward.h"

using proto::PresentBoxInfo;

REGISTER_COMPONENT(Present_ListItem);
REGISTER_COMPONENT(Present_BoxInfo);
REGISTER_COMPONENT(Present_LogInfo);

namespace {

constexpr int32_t kUnitTexts = 10;
constexpr int32_t kCountText = 0;
constexpr int32_t kAgeTexts = 1;
enum AgeText { kDaysAgo, kHoursAgo, kMinutesAgo };

std::string ageText(TimeSpan age) {
  // The largest unit that is not zero is shown and the rest dropped: 90,000 seconds read as 1 day,
  // 5,400 as 1 hour and 59 as 0 minutes.
  const auto [text, amount] = age.Days() > 0    ? std::pair(kDaysAgo, age.Days())
                              : age.Hours() > 0 ? std::pair(kHoursAgo, age.Hours())
                                                : std::pair(kMinutesAgo, age.Minutes());
  return StrTable::format(StrTable::PRESENT_BOX, kAgeTexts, text, amount);
}

Ref<PresentMgr> presentMgr() { return ServiceLocator<PresentMgr>::getInstance(); }

}  // namespace

void Present_ListItem::setParam(const PresentBoxInfo& present) {
  // Kept for the button of a box row, which takes the present that was last shown there.
  present_info = present;
  setIcon(present.reward);
  label_item_name->set_text(Reward::getName(present.reward, *label_item_name));
  setNum(present.reward);
  label_item_message->set_text(StrTable::convTag(present.comment));
}

bool Present_ListItem::showFrom(const std::vector<PresentBoxInfo>& presents) {
  if (m_index < 0 || m_index >= std::ssize(presents)) return false;
  setParam(presents[m_index]);
  return true;
}

void Present_ListItem::setIcon(const proto::RewardInfo& reward) {
  using enum REWARD_TYPE;
  m_reward_icon->setReward(reward);
  m_icon_bg_obj->setActive(reward.type != CARD && reward.type != CARD_STACK && reward.type != SPHR);
}

void Present_ListItem::setNum(const proto::RewardInfo& reward) {
  label_item_num->object()->setActive(reward.num > 0);
  label_item_num->set_text(StrTable::format(StrTable::COMMON, kUnitTexts, kCountText, reward.num));
}

bool Present_BoxInfo::updateItem() {
  // The index counts within the filtered list, so a change of filter can give the row a different
  // present.
  return presentMgr() && showFrom(presentMgr()->GetPresentList());
}

void Present_BoxInfo::setParam(const PresentBoxInfo& present) {
  Present_ListItem::setParam(present);
  setRecieveDay(present.add_elapsed_sec);
  setLimitTime(present.limit_tm);
}

void Present_BoxInfo::setRecieveDay(uint32_t elapsed_seconds) {
  label_received_date->set_text(ageText(TimeSpan::FromSeconds(elapsed_seconds)));
}

void Present_BoxInfo::setLimitTime(uint32_t limit_tm) {
  const DateTime limit = DateTime::fromUnix(limit_tm).ToLocalTime();
  // A limit of 0 means that the present has no deadline.
  m_limit_obj->setActive(limit_tm != 0);
  label_limit_day->set_text(limit.ToString("yyyy/MM/dd"));
  label_limit_time->set_text(limit.ToString("HH:mm"));
}

void Present_BoxInfo::getPresent() {
  const Ref<Present> scene = Present::Instance();
  // The busy test is needed here because `PresentBoxRecvSend` makes its own only after the
  // confirmation, and the player would be asked in vain.
  if (!present_info || !scene || !presentMgr() || presentMgr()->is_busy()) return;
  // Bound to the scene, since the list may have replaced this row by then.
  presentMgr()->PresentBoxRecvSend(present_info->presentid,
                                   bind(scene, &Present::getPresentCallback));
}

bool Present_LogInfo::updateItem() {
  return presentMgr() && showFrom(presentMgr()->GetHistoryList());
}

void Present_LogInfo::setParam(const PresentBoxInfo& present) {
  Present_ListItem::setParam(present);
  // The manager may have set `auto_fusion_used` itself, just before it moved the present to the
  // history.
  m_auto_mat_used_obj->setActive(present.auto_fusion_used || present.auto_loveup_used);
}

namespace ui::cmn {

REGISTER_COMPONENT(PresentFilterPopup);

void PresentFilterPopup::Open(Callback<void(int32_t)> cb) {
  OnConfirmCB = std::move(cb);
  Open();
}

// Each opening starts from the manager's filter, so toggles left unconfirmed are forgotten.
void PresentFilterPopup::DoOpen() {
  showFilter(static_cast<PresentMgr::Filter>(presentMgr()->filter));
}

void PresentFilterPopup::showFilter(PresentMgr::Filter filter) {
  currentFilter = filter;
  const auto lookOf = [filter](PresentMgr::Filter kind) {
    return filter & kind ? "TeamSlSt_Btn01_01" : "TeamSlSt_Btn01_00";
  };
  limitSprite->set_spriteName(lookOf(PresentMgr::Limit));
  cardSprite->set_spriteName(lookOf(PresentMgr::Card));
  otherSprite->set_spriteName(lookOf(PresentMgr::Other));
}

void PresentFilterPopup::toggle(PresentMgr::Filter bit) {
  // Flips one bit and leaves the rest: All, 255, without cards is 253. With the three kinds off it
  // is 248, not None, so test the bits rather than compare with None.
  showFilter(static_cast<PresentMgr::Filter>(currentFilter ^ bit));
}

void PresentFilterPopup::OnLimitClick() { toggle(PresentMgr::Limit); }

void PresentFilterPopup::OnCardClick() { toggle(PresentMgr::Card); }

void PresentFilterPopup::OnOtherClick() { toggle(PresentMgr::Other); }

void PresentFilterPopup::OnConfirm() {
  OnConfirmCB(currentFilter);
  Close();
}

}  // namespace ui::cmn
