#pragma once

#include "engine/anim/animation.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "home/windows/home_message_windows.h"
#include "net/api/core/home.h"
#include "ui/lists/dynamic_list.h"
#include "ui/parts/icons/reward_icons.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::home {

// Shows a <GetStamp> with that clip, and then lets it throb.
void playGetAnimation(Ref<Animation> stamp, std::string_view in_clip);

// A window that presents a login bonus, with a burst of light once it has opened.
class LoginBonusWindowBase : public cmn::CmnWindowBase {
 public:
  // Raised once. That may be while the window is made.
  Event<> OnLoadedIconCallback;
  bool isInitializedWindow() const { return isInitialized && isLoadedIcon; }

  virtual void SetLoginBonusInfo(const proto::LoginBonusAccumulateInfo& /*info*/) {}

 protected:
  std::string_view InAnimationName() const override { return "Cmn_Scale_In_01"; }
  std::string_view OutAnimationName() const override { return "Cmn_Scale_Out_01"; }
  void OnOpened() override;
  void DoClose() override;
  void DoDestroy() override;

  void FireLoadedIconEvent();
  virtual void OnEndedOpenAnimation() = 0;
  virtual void PlayLoginBonusEffect();

 private:
  void OnCloseButton() { Close(); }

  bool isLoadedIcon = false;
  Vec3 initEffectPos;
  Ref<SceneObject> loginBonusEffect;
  COMPONENT(LoginBonusWindowBase, CmnWindowBase, BIND(initEffectPos), HANDLERS(OnCloseButton));
};

// One that has a title, one prominent reward, and a remark of the navigator's.
class RemarkedBonusWindow : public LoginBonusWindowBase {
 protected:
  bool DoInitialize() override;
  void DoOpen() override;
  void OnClosed() override;

  // Once the window has opened.
  void typeRemark(std::string_view comment);

  Ref<Sprite> titleSprite;
  Ref<common::RewardIcon> rewardIcon;

 private:
  Ref<HomePopupMessageWindow> messageWindow;
  COMPONENT(RemarkedBonusWindow, LoginBonusWindowBase,
            BIND(titleSprite, rewardIcon, messageWindow));
};

// One day of a series of rewards.
class LoginBonusDayItem : public common::DynamicListItem {
 public:
  void PlayGetAnimation() { playGetAnimation(getIconAnimation, "Home_Get_In_00"); }
  void onEnabled() override { updateItem(); }

 protected:
  // Marks it as today's, or as received.
  void showMarks(int32_t day, int32_t today);

  Ref<Label> dayLabel;
  Ref<Animation> getIconAnimation;
  Ref<SceneObject> getIconDispObject;
  Ref<common::RewardIcon> rewardIcon;
  COMPONENT(LoginBonusDayItem, DynamicListItem,
            BIND(dayLabel, getIconAnimation, getIconDispObject, rewardIcon));
};

class LoginBonusDayList : public common::DynamicList {
 public:
  // Nothing happens to a day that is out of view.
  void PlayGetAnimation(int32_t item_index);
  // The last day that has come, or -1.
  static int32_t indexOfToday(const std::vector<proto::LoginRewardInfo>& days, int32_t today);

  COMPONENT(LoginBonusDayList, DynamicList);
};

}  // namespace ui::home
