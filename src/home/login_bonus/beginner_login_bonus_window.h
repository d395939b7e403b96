/*
 * Declares the window for a series of daily rewards, its scrolling row and the row's cells.
 * Beginner and accumulate bonuses are both reduced to MultiBonusInfo, so the display code exists
 * once. Cells hold no reference to the window and read its record through a static callback, which
 * means that one window at a time feeds them all.
 */
#pragma once

#include "home/login_bonus/login_bonus_window_base.h"

namespace ui::home {

// Each button moves the row by one cell. The window's onFrame hides the arrow of a side that has
// nothing more to show.
class BeginnerLoginBonusList : public LoginBonusDayList {
 private:
  void OnLeftButton() { setItemIndex(item_index() - 1, true); }
  void OnRightButton() { setItemIndex(item_index() + 1, true); }

  COMPONENT(BeginnerLoginBonusList, LoginBonusDayList, HANDLERS(OnLeftButton, OnRightButton));
};

// Presents a series of rewards: a row of days, and the last day's reward large.
class BeginnerLoginBonusWindow : public RemarkedBonusWindow {
 public:
  // The row opens one day before today.
  static constexpr int32_t BonusListIndexOffset = -1;

  // The last entry of view_rewards is the prominent reward. The outer day_num is the player's
  // current day and is compared with the day_num of the entries.
  struct MultiBonusInfo {
    std::vector<proto::LoginRewardInfo> view_rewards;
    int32_t day_num = 0;
    std::string comment;
  };

  static MultiBonusInfo ToMultiBonusInfo(const proto::LoginBonusBeginnerInfo& info);
  static MultiBonusInfo ToMultiBonusInfo(const proto::LoginBonusAccumulateInfo& info);

  void SetLoginBonusInfo(const proto::LoginBonusBeginnerInfo& info);
  void SetLoginBonusInfo(const proto::LoginBonusAccumulateInfo& info) override;
  Ptr<const MultiBonusInfo> GetBonusInfo() const { return bonusInfo; }

  void onFrame() override;

 private:
  void SetLoginBonusInfo(MultiBonusInfo info);
  void OnEndedOpenAnimation() override;
  void PlaySwipeAnimation();

  Ref<BeginnerLoginBonusList> bonusList;
  Ref<Animation> lastRewardGetAnimation;
  Ref<Label> remainingDayLabel;
  Ref<SceneObject> listLeftArrow;
  Ref<SceneObject> listRightArrow;
  // Starts as an empty record instead of null, and is replaced as a whole by SetLoginBonusInfo.
  Ptr<const MultiBonusInfo> bonusInfo = makePtr<MultiBonusInfo>();
  COMPONENT(BeginnerLoginBonusWindow, RemarkedBonusWindow,
            BIND(bonusList, lastRewardGetAnimation, remainingDayLabel, listLeftArrow,
                 listRightArrow));
};

class BeginnerLoginBonusListItem : public LoginBonusDayItem {
 public:
  // Set by the window that is open.
  static inline Callback<Ptr<const BeginnerLoginBonusWindow::MultiBonusInfo>()> GetBeginnerInfoFunc;

  bool updateItem() override;

  COMPONENT(BeginnerLoginBonusListItem, LoginBonusDayItem);
};

}  // namespace ui::home
