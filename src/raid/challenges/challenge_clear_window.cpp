/*
 * Fills the window for one cleared challenge out of the battle result, number sprite first, then
 * message and rewards through the base window's _setReward.
 */
#include "raid/challenges/challenge_clear_window.h"

#include "engine/core/text.h"

namespace ui::cmn {

REGISTER_COMPONENT(CmnChallengeClearWindow);

bool CmnChallengeClearWindow::setReward(const results::ResultData& res_data,
                                        int32_t challenge_idx) {
  if (!res_data.challenge) return false;
  const std::vector<proto::ChallengeResultRewardInfo>& rewards = res_data.challenge->rewards;
  if (challenge_idx < 0 || challenge_idx >= std::ssize(rewards)) return false;
  const proto::ChallengeResultRewardInfo& entry = rewards[challenge_idx];
  // The number comes from the entry, not from challenge_idx: idx 0 names Cmn_ChallengeStar_01_00.
  m_challenge_number->set_spriteName(formatText(CHALLENGE_NUMBER_SPRITE_NAME_FMT, entry.idx + 1));
  if (entry.reward.empty()) return false;
  return _setReward(entry.message, entry.reward, entry.is_in_present_box > 0);
}

}  // namespace ui::cmn
