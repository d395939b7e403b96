/*
 * Declares the window that presents one reward with a day count and a remark. Each
 * SetLoginBonusInfo overload reduces its server record to a BonusCommonInfo, which is kept until
 * the opening animation has ended.
 */
#pragma once

#include "home/login_bonus/login_bonus_window_base.h"

namespace ui::home {

// Presents one reward: the day's, or that for a number of days in all.
class LoginBonusWindow : public RemarkedBonusWindow {
 public:
  // The part that the three server records share; day_num goes into the text of totalLoginLabel.
  struct BonusCommonInfo {
    proto::RewardInfo reward_info;
    int32_t day_num = 0;
    std::string comment;
  };

  void SetLoginBonusInfo(const proto::LoginBonusDailyInfo& info);
  void SetLoginBonusInfo(const proto::LoginBonusTotalInfo& info);
  void SetLoginBonusInfo(const proto::LoginBonusAccumulateInfo& info) override;

 private:
  void SetLoginBonusCommonInfo(std::string_view title, std::string_view reward_base,
                               BonusCommonInfo info);
  void OnEndedOpenAnimation() override;
  void PlayLoginBonusEffect() override;
  // The back action closes the window just as the close button does.
  void DoNotifyBack() override { Close(); }
  void DoClose() override;

  Ref<Sprite> rewardBgSprite;
  Ref<Animation> getIconAnimation;
  Ref<Label> totalLoginLabel;
  Ref<SceneObject> effectLink;
  BonusCommonInfo bonusInfo;
  // Set when the window has opened, and destroyed in DoClose.
  Ref<SceneObject> rewardGetEffect;
  COMPONENT(LoginBonusWindow, RemarkedBonusWindow,
            BIND(rewardBgSprite, getIconAnimation, totalLoginLabel, effectLink));
};

}  // namespace ui::home
