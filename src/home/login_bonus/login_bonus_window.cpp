/*
 * Fills the single-reward window from a daily, total or accumulate record. The three overloads
 * differ in sprites and in where the reward sits, and meet in SetLoginBonusCommonInfo, which
 * stores the data and sets the icon and label. The stamp and the remark follow once the window has
 * opened.
 */
#include "home/login_bonus/login_bonus_window.h"

#include "fx/game/effect_mgr.h"
#include "shared/text/str_table.h"

namespace ui::home {

REGISTER_COMPONENT(LoginBonusWindow);

void LoginBonusWindow::SetLoginBonusInfo(const proto::LoginBonusDailyInfo& info) {
  SetLoginBonusCommonInfo("Home_SeTitle01", "Home_SeItemBase01",
                          {info.reward.reward, info.day_num, info.comment});
}

void LoginBonusWindow::SetLoginBonusInfo(const proto::LoginBonusTotalInfo& info) {
  SetLoginBonusCommonInfo("Home_SeTitle02", "Home_SeItemBase02",
                          {info.reward.reward, info.day_num, info.comment});
}

// Shows get_reward here, whereas the beginner window lays out view_reward from the same record.
void LoginBonusWindow::SetLoginBonusInfo(const proto::LoginBonusAccumulateInfo& info) {
  SetLoginBonusCommonInfo("Home_EvTitle01", "Home_SeItemBase02",
                          {info.get_reward.reward, info.day_num, info.comment});
}

void LoginBonusWindow::SetLoginBonusCommonInfo(std::string_view title, std::string_view reward_base,
                                               BonusCommonInfo info) {
  // Stored because the comment is needed later, in OnEndedOpenAnimation. After the move the
  // argument must not be read, so the lines below use the member.
  bonusInfo = std::move(info);
  titleSprite->set_spriteName(title);
  rewardBgSprite->set_spriteName(reward_base);
  rewardIcon->setReward(bonusInfo.reward_info);
  totalLoginLabel->set_text(StrTable::format(StrTable::HOME, 10, 2, bonusInfo.day_num));
}

void LoginBonusWindow::OnEndedOpenAnimation() {
  getIconAnimation->object()->setActive(true);
  getIconAnimation->play();
  typeRemark(bonusInfo.comment);
}

void LoginBonusWindow::PlayLoginBonusEffect() {
  RemarkedBonusWindow::PlayLoginBonusEffect();
  // Comes on top of the base class's effect and has its own handle, which DoClose has to destroy
  // separately.
  rewardGetEffect = EffectMgr::Instance()->create2DAsync("ef_Exp_ResultItem", effectLink);
}

void LoginBonusWindow::DoClose() {
  RemarkedBonusWindow::DoClose();
  destroy(rewardGetEffect);
}

}  // namespace ui::home
