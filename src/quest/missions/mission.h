#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/core/awaitables.h"
#include "quest/missions/mission_views.h"
#include "ui/sliding/ui_in_out.h"
#include "ui/toggles/toggle.h"

class MissionMgr;

// The mission screen: lists the open or the received missions by tab, and takes their rewards.
class Mission : public SceneBaseBehaviour {
 public:
  // The upper half of the page data, which says what the lower half is.
  enum class ParamType { None, MissionId, Tab };

  static constexpr std::string_view MISSION_TAB_INDEX_KEY = "MISSION_TAB_INDEX";
  // The event page has led here: the next visit starts on the event tab, with a way back.
  static inline bool is_event = false;

  // Those of the current tab and list.
  std::vector<proto::MissionInfo> GetMissionInfos() const;
  std::optional<proto::MissionInfo> GetMissionInfo(int32_t index) const;

  void UpdateDisplay();
  void OpenMissionDetailWindow(int32_t index);
  void OnMissionAction(MissionInfoExtension::ActionType type, int32_t index);

  void notifyBack() override;
  void onCreate() override;
  void onDestroyed() override;

 protected:
  void registAddScenes() override;
  Routine PreStart() override;
  Routine PostStart() override;

 private:
  enum class ListType { NotReceive, Received };
  using Toggle = ui::common::ToggleBase;

  Routine prepare(Pending<> listed);
  int32_t chooseFirstTab();
  void OnChangeToggleState(Ref<Toggle> toggle, int32_t index);
  void OnListStateChange(Ref<Toggle> toggle);
  Routine switchList(Ref<Toggle> toggle, Pending<> listed);
  void scrollToSelection(const std::vector<proto::MissionInfo>& shown);

  std::vector<int32_t> clearedMissionIds() const;
  void SendMissionRewardReceive(int32_t index);
  void OnMissionRewardAllReceiveSend();
  void receiveRewards(std::vector<int32_t> mission_ids);
  void OnMissionRewardReceive(const Ptr<proto::MissionRewardReceiveData>& data);
  void SendChallengeURL(int32_t index);
  void OnURLOpenCheck(const Ptr<proto::MissionURLOpenReceiveData>& data);

  void OnHomeBackButton();
  void OnPresentButton();
  void OnEventButton();
  void PlayUIAnimation(UI_InOut::ANIMATION animation);

  Ref<ui::common::DynamicPicker> missionList;
  Ref<ui::common::ToggleGroup> missionTypeToggleGroup;
  Ref<SceneObject> blankObject;
  Ref<ui::common::ToggleSprite> listStateChangeToggle;
  Ref<SceneObject> allReceiveButton;
  Ref<UI_InOut> listGroup;
  Ref<UI_InOut> backBtn;
  Ref<UI_InOut> homeBtn;
  Ref<UI_InOut> allGetBtn;
  Ref<UI_InOut> presentBtn;
  Ref<UI_InOut> historyBtn;
  Ref<UI_InOut> eventBtn;

  Ref<MissionMgr> missionMgr;
  Ref<MissionDetailWindow> missionDetailWindow;
  ListType currentListType = ListType::NotReceive;
  // Absent until the first list has arrived.
  std::optional<MISSION_TAB_TYPE> currentTabType;
  // The one whose link was sent last.
  proto::MissionInfo sendMissionInfo;
  // The next refresh scrolls to it.
  int32_t selectMissionID = 0;
  COMPONENT(Mission, SceneBaseBehaviour,
            BIND(missionList, missionTypeToggleGroup, blankObject, listStateChangeToggle,
                 allReceiveButton, listGroup, backBtn, homeBtn, allGetBtn, presentBtn, historyBtn,
                 eventBtn),
            HANDLERS(OnMissionRewardAllReceiveSend, OnHomeBackButton, OnPresentButton,
                     OnEventButton));
};
