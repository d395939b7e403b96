#pragma once

#include "home/login_bonus/login_bonus_window_base.h"

namespace engine {
class TextureWidget;
}

class RewardItemInfoOpenWindow;

namespace ui::home {

class EventLoginBonusList : public LoginBonusDayList {
  COMPONENT(EventLoginBonusList, LoginBonusDayList);
};

// Presents the calendar of an event's rewards.
class EventLoginBonusWindow : public LoginBonusWindowBase {
 public:
  void SetEventBonusInfo(const proto::LoginBonusEventInfo& info);
  Ptr<const proto::LoginBonusEventInfo> GetEventInfo() const { return eventInfo; }

 private:
  bool DoInitialize() override;
  // Each opening shows the days afresh.
  void DoOpen() override;
  void OnEndedOpenAnimation() override;
  void SetEventTitleHeader(const proto::LoginBonusEventInfo& info);

  Ref<TextureWidget> titleSprite;
  // The default title, the event's name, and its picture.
  Ref<SceneObject> title01;
  Ref<SceneObject> title02;
  Ref<SceneObject> title03;
  Ref<SceneObject> titleBase;
  Ref<Label> titleLabel;
  Ref<Label> BonusInfoLabel;
  Ref<EventLoginBonusList> bonusList;
  Ref<Animation> lastRewardGetAnimation;
  Ref<Label> remainingDayLabel;
  Ptr<const proto::LoginBonusEventInfo> eventInfo;
  COMPONENT(EventLoginBonusWindow, LoginBonusWindowBase,
            BIND(titleSprite, title01, title02, title03, titleBase, titleLabel, BonusInfoLabel,
                 bonusList, lastRewardGetAnimation, remainingDayLabel));
};

// A touch that rests on it opens the details of its reward.
class EventLoginBonusListItem : public LoginBonusDayItem {
 public:
  // Set by the window that is open.
  static inline Callback<Ptr<const proto::LoginBonusEventInfo>()> GetEventInfoFunc;

  bool updateItem() override;
  void notifyMouseOver() override;
  void notifyMouseOut() override { isOver = false; }
  void notifyRelease(bool /*hit*/) override { isOver = false; }
  void notifyScroll() override;
  void onFrame() override;

 private:
  void GrayOut(bool isGet);
  void showEmptyDay(bool is_past);

  Ref<Sprite> itemBase;
  Ref<Sprite> dayBase;
  Ref<Label> numberLabel;
  Ref<RewardItemInfoOpenWindow> rewardInfoWindow;
  bool isOver = false;
  Vec3 pressPos;
  COMPONENT(EventLoginBonusListItem, LoginBonusDayItem,
            BIND(itemBase, dayBase, numberLabel, rewardInfoWindow));
};

}  // namespace ui::home
