#pragma once

#include "engine/widgets/label.h"
#include "net/api/story/story_lists.h"
#include "ui/parts/icons/reward_icons.h"
#include "ui/windows/cmn_window_base.h"

namespace proto {
struct CommonReceiveData;
}

// Unlocks an event story with what it costs: "StoryMenu_ReleaseWindow". It names the story, shows
// each price beside what the player holds, and offers the unlock only when every price is met. A
// story without a price gets a plain locked form without a button.
class StoryReleaseWindow : public ui::cmn::CmnWindowBase {
 public:
  struct NeedItem {
    Ref<SceneObject> itemObj;
    Ref<ui::common::RewardIcon> rewardIcon;
    Ref<Label> possessionLabel;
  };

  void open(const proto::StorySubEventInfo& data);
  bool is_busy() const { return isBusy; }
  // What the player holds of one price, and the reward type that shows it.
  static std::pair<int32_t, REWARD_TYPE> possessionOf(const proto::StoryUnlockMaterialInfo& price);

  void onCreate() override;

 protected:
  bool DoInitialize() override;
  void DoNotifyBack() override { close(); }
  void DoClose() override {}

 private:
  void updateDisp();
  void OnClickRelease();
  void OnCloseButton() { close(); }
  void close();
  void onUnlocked();
  void onUnlockReply(const Ptr<proto::StoryEventUnlockReceiveData>& data,
                     const proto::CommonReceiveData& cmndata);

  Ref<SceneObject> scaleObj;
  Ref<SceneObject> btnObj;
  Ref<Label> releaseStoryNameLabel;
  Ref<Label> lockStoryNameLabel;
  Ref<Label> titleTextLabel;
  Ref<Label> releaseTextLabel;
  Ref<Label> errTextLabel;
  Ref<Label> lockTextLabel;
  Ref<Label> releaseBtnTextLabel;
  Ref<SceneObject> releaseObj;
  Ref<SceneObject> lockObj;
  Ref<SceneObject> itemListPos;
  // Cancel, beside the unlock button, or alone in the middle.
  Ref<SceneObject> cancelObj;
  float cancelPosX = 0;
  // The payment slots, gathered from the three lists of the template.
  std::vector<NeedItem> needItems;
  std::vector<Ref<SceneObject>> itemObjs;
  std::vector<Ref<ui::common::RewardIcon>> rewardIcons;
  std::vector<Ref<Label>> possessionLabels;

  std::optional<proto::StorySubEventInfo> openData;
  bool isBusy = false;
  float slotFirstPosX = 0;
  float diffSpaceX = 0;
  COMPONENT(StoryReleaseWindow, CmnWindowBase,
            BIND(scaleObj, btnObj, releaseStoryNameLabel, lockStoryNameLabel, titleTextLabel,
                 releaseTextLabel, errTextLabel, lockTextLabel, releaseBtnTextLabel, releaseObj,
                 lockObj, itemListPos, cancelObj, itemObjs, rewardIcons, possessionLabels),
            HANDLERS(OnClickRelease, OnCloseButton));
};
