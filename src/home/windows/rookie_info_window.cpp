/*
 * Fills the rookie campaign window when it opens, and afterwards renews just the time left from
 * the frame callback. Wins and rewards come from the game manager's rookie bonus, read afresh at
 * each opening. Reading the time left also sets when the next reading is due, so the label is not
 * rewritten on every frame.
 */
#include "home/windows/rookie_info_window.h"

#include "app/session/game_mgr.h"
#include "engine/widgets/label.h"
#include "net/api/core/home.h"
#include "shared/global/sv_time.h"
#include "shared/text/str_table.h"
#include "ui/parts/icons/reward_icons.h"

REGISTER_COMPONENT(RookieInfoWindow);
REGISTER_COMPONENT(RookieInfoWindow::RewardObj);

namespace {

std::string winsText(int32_t wins) { return StrTable::format(StrTable::HOME, 30, 102, wins); }

}  // namespace

void RookieInfoWindow::RewardObj::updateDisp(int32_t quest_clear_num,
                                             const proto::RookieBonusRewardInfo& reward_info) {
  m_quest_count_label->set_text(winsText(reward_info.multi_clear_num));
  m_reward_icon->setReward(reward_info.reward.empty() ? std::nullopt
                                                      : std::optional(reward_info.reward.front()));
  // Reaching the number exactly is enough: with 5 wins a reward for 5 is marked finished, one for
  // 6 is not.
  m_finish_obj->setActive(quest_clear_num >= reward_info.multi_clear_num);
}

void RookieInfoWindow::open() {
  if (!gameMgr().isRookie()) return;
  updateDisp();
  Open();
}

void RookieInfoWindow::updateDisp() {
  const proto::RookieBonusInfo& rookie = *gameMgr().rookie_bonus;
  m_quest_count_label->set_text(winsText(rookie.multi_clear_num));
  for (size_t slot = 0; slot < m_reward_objs.size(); ++slot) {
    // With three slots and two rewards the third slot is switched off; rewards beyond the last
    // slot are not shown.
    const bool has_reward = slot < rookie.preview_rewards.size();
    m_reward_objs[slot]->object()->setActive(has_reward);
    if (has_reward)
      m_reward_objs[slot]->updateDisp(rookie.multi_clear_num, rookie.preview_rewards[slot]);
  }
  // Only the middle line carries markup.
  m_explain1_label->set_text(StrTable::getString(StrTable::HOME, 30, 103));
  m_explain2_label->set_text(StrTable::format(StrTable::HOME, 30, 104));
  m_explain3_label->set_text(StrTable::getString(StrTable::HOME, 30, 105));
  updateDispTimeLeft();
}

void RookieInfoWindow::updateDispTimeLeft() {
  std::string left;
  // After the end the text is shown as it came, and onFrame asks no more until the window is
  // opened again.
  m_is_timeout =
      SVTime::Instance()->GetTimeLeft(gameMgr().rookie_bonus->end_time, m_update_time, left);
  m_time_left_label->set_text(m_is_timeout ? left
                                           : StrTable::format(StrTable::HOME, 30, 101, left));
}

void RookieInfoWindow::onFrame() {
  if (isOpen() && !m_is_timeout && m_update_time <= SVTime::Instance()->GetNow())
    updateDispTimeLeft();
}
