#pragma once

#include "battle/results/result_data.h"
#include "engine/widgets/sprite.h"
#include "ui/parts/rewards/cmn_window_bonus.h"

namespace ui::cmn {

// Shows what one cleared challenge gave: "Cmn_WindowChallenge".
class CmnChallengeClearWindow : public CmnWindowBonus {
 public:
  static constexpr std::string_view CHALLENGE_NUMBER_SPRITE_NAME_FMT =
      "Cmn_ChallengeStar_{0:d2}_00";

  // Of the result's challenge rewards. False when there is no such entry, or it gave nothing.
  bool setReward(const results::ResultData& res_data, int32_t challenge_idx);

 private:
  Ref<Sprite> m_challenge_number;
  COMPONENT(CmnChallengeClearWindow, CmnWindowBonus, BIND(m_challenge_number));
};

}  // namespace ui::cmn
