/*
 * Declares a row of the mission list, the window with a mission's details, and the rule both use
 * to choose the button's action. The list refills a whole row through updateItem, while onFrame
 * only keeps the remaining time current. The window is filled and opened by a single call that
 * takes the mission.
 */
#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/api/core/missions.h"
#include "shared/global/date_time.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/parts/icons/reward_icons.h"
#include "ui/windows/cmn_window_base.h"

namespace MissionInfoExtension {

// What a mission's button does.
enum class ActionType { None, Challenge, Receive };

ActionType GetActionType(const proto::MissionInfo& mission);

}  // namespace MissionInfoExtension

// One row of the mission screen.
class MissionListItem : public ui::common::DynamicPickerItem {
 public:
  bool updateItem() override;
  void onFrame() override;

 private:
  using ActionType = MissionInfoExtension::ActionType;

  // Gives a fresh copy on each call, or nothing when the current scene is not a Mission.
  std::optional<proto::MissionInfo> mission() const;
  void showProgress(const proto::MissionInfo& mission);
  void showAction(const proto::MissionInfo& mission);
  void updateLimitTimeText();
  void OnDetailButton();
  void OnActionButton();

  Ref<Label> missionNameLabel;
  Ref<Label> progressLabel;
  Ref<SceneObject> clearIcon;
  Ref<Label> receiveLabel;
  Ref<Label> limitTimeLabel;
  Ref<Label> actionLabel;
  Ref<SceneObject> actionButton;
  Ref<Sprite> actionSprite;
  std::vector<Ref<ui::common::RewardIcon>> rewardIcons;
  // Runs parallel to rewardIcons: entry i is the frame of icon i.
  std::vector<Ref<Sprite>> rewardIconBaseSprites;
  ActionType m_current_action_type = ActionType::None;
  // Written by updateLimitTimeText; onFrame waits for it.
  DateTime m_next_update_time;
  bool m_is_timeout = false;
  COMPONENT(MissionListItem, DynamicPickerItem,
            BIND(missionNameLabel, progressLabel, clearIcon, receiveLabel, limitTimeLabel,
                 actionLabel, actionButton, actionSprite, rewardIcons, rewardIconBaseSprites),
            HANDLERS(OnDetailButton, OnActionButton));
};

// Tells what a mission asks and pays, and leads to where it can be pursued: "Mission_InfoWindow".
class MissionDetailWindow : public ui::cmn::CmnWindowBase {
 public:
  using CmnWindowBase::Open;
  // Calls the base class's Open last. The using declaration above keeps that overload visible,
  // which this one would otherwise hide.
  void Open(const proto::MissionInfo& mission);

 private:
  void OnChallengeButton();
  void OnURLOpenCheck(const Ptr<proto::MissionURLOpenReceiveData>& data);

  Ref<Label> titleLabel;
  Ref<Label> descriptLabel;
  Ref<SceneObject> challengeButton;
  std::vector<Ref<ui::common::RewardIcon>> rewardIcons;
  std::vector<Ref<Sprite>> rewardIconBaseSprites;
  // Copied by Open; its link is read when the check is sent and again when the reply arrives.
  proto::MissionInfo missionInfo;
  COMPONENT(MissionDetailWindow, CmnWindowBase,
            BIND(titleLabel, descriptLabel, challengeButton, rewardIcons, rewardIconBaseSprites),
            HANDLERS(OnChallengeButton));
};
