/*
 * Fills the rows of the mission list and the mission detail window, and passes their button
 * presses on. A row holds no copy of its mission: each refresh looks it up by index in the current
 * Mission scene, and clicks go back to that scene with the same index. The detail window does keep
 * a copy, because its link is used again after a round trip: the challenge button sends a check,
 * and the reply closes the window and runs the link as a command. Both views share the reward
 * display and the rule that picks the button's action.
 */
#include "quest/missions/mission_views.h"

#include "app/scene/simple_scene_mgr.h"
#include "quest/missions/mission.h"
#include "quest/missions/mission_mgr.h"
#include "shared/global/sv_time.h"
#include "shared/text/str_table.h"
#include "ui/parts/popups/command_executor.h"

using MissionInfoExtension::ActionType;
using proto::MissionInfo;

REGISTER_COMPONENT(MissionListItem);
REGISTER_COMPONENT(MissionDetailWindow);

namespace {

// Constants ending in Texts are passed to StrTable as the group, and those ending in Text as the
// entry within it.
constexpr int32_t kUnitTexts = 10;
constexpr int32_t kFractionText = 1;
constexpr int32_t kNoNumberText = 10;
constexpr int32_t kActionTexts = 1;
constexpr int32_t kChallengeText = 1;
constexpr int32_t kReceiveText = 2;
constexpr int32_t kLimitTexts = 20;
constexpr int32_t kTimeLeftText = 10;

// The current scene need not be a Mission, so callers test the result before using it.
Ref<Mission> missionScene() { return sceneMgr().now_scene().as<Mission>(); }

// A card brings a frame of its own.
void showRewards(const MissionInfo& mission, const std::vector<Ref<ui::common::RewardIcon>>& icons,
                 const std::vector<Ref<Sprite>>& frames) {
  // Icons beyond the mission's rewards are switched off: with five icons and three rewards, icons
  // 3 and 4 go dark. `frames` needs at least as many entries as `icons`, or `at` throws.
  for (size_t i = 0; i < icons.size(); ++i) {
    const bool is_used = i < mission.rewards.size();
    icons[i]->object()->setActive(is_used);
    frames.at(i)->object()->setActive(is_used && mission.rewards[i].type != REWARD_TYPE::CARD &&
                                      mission.rewards[i].type != REWARD_TYPE::CARD_STACK);
    if (is_used) icons[i]->setReward(mission.rewards[i]);
  }
}

}  // namespace

ActionType MissionInfoExtension::GetActionType(const MissionInfo& mission) {
  // CLEAR is tested first, so a mission in that state gives Receive even when it has a link.
  if (mission.state == MISSION_STATE::CLEAR) return ActionType::Receive;
  const bool has_link = mission.state == MISSION_STATE::RECEIVE && !mission.open_url.empty();
  return has_link ? ActionType::Challenge : ActionType::None;
}

bool MissionListItem::updateItem() {
  const std::optional<MissionInfo> shown = mission();
  if (!shown) return false;
  const bool is_received = shown->state == MISSION_STATE::REWARD;
  missionNameLabel->set_text(shown->title);
  showProgress(*shown);
  showAction(*shown);
  receiveLabel->object()->setActive(is_received);
  limitTimeLabel->object()->setActive(shown->tab_type != MISSION_TAB_TYPE::PERMANENT &&
                                      !is_received);
  showRewards(*shown, rewardIcons, rewardIconBaseSprites);
  // Also renews the timeout flag and the next update time, so a row reused for another mission
  // does not keep the timer of the last one.
  updateLimitTimeText();
  return true;
}

void MissionListItem::onFrame() {
  // The text is rebuilt only when the time set by the last update has come. After a timeout the
  // polling stops until updateItem works out the flag again.
  if (!m_is_timeout && SVTime::Instance()->GetNow() >= m_next_update_time) updateLimitTimeText();
}

std::optional<MissionInfo> MissionListItem::mission() const {
  const Ref<Mission> scene = missionScene();
  return scene ? scene->GetMissionInfo(m_index) : std::nullopt;
}

void MissionListItem::showProgress(const MissionInfo& mission) {
  const bool is_under_way = mission.state == MISSION_STATE::RECEIVE;
  clearIcon->setActive(!is_under_way);
  progressLabel->object()->setActive(is_under_way);
  if (mission.progress_show_type == MISSION_PROGRESS_SHOW_TYPE::NUMBER) {
    progressLabel->set_text(StrTable::format(StrTable::COMMON, kUnitTexts, kFractionText,
                                             mission.progress_now, mission.progress_max));
  } else if (mission.progress_show_type == MISSION_PROGRESS_SHOW_TYPE::NONE) {
    progressLabel->set_text(StrTable::format(StrTable::COMMON, kUnitTexts, kNoNumberText));
  }
}

void MissionListItem::showAction(const MissionInfo& mission) {
  // Stored so that a click sends the action the button was drawn with, even if the mission has
  // changed since.
  m_current_action_type = MissionInfoExtension::GetActionType(mission);
  const bool is_reward = m_current_action_type == ActionType::Receive;
  actionButton->setActive(m_current_action_type != ActionType::None);
  actionSprite->set_spriteName(is_reward ? "Cmn_Btn21_00" : "Cmn_Btn22_00");
  actionLabel->set_text(
      StrTable::format(StrTable::MISSION, kActionTexts, is_reward ? kReceiveText : kChallengeText));
}

void MissionListItem::updateLimitTimeText() {
  const std::optional<MissionInfo> shown = mission();
  if (!shown) return;
  std::string left;
  // One call yields the text and the time of the next update. The text goes into a template only
  // while time is left; a limit of 0 leaves the label blank.
  m_is_timeout = SVTime::Instance()->GetTimeLeft(shown->clear_limit_time, m_next_update_time, left);
  if (!m_is_timeout)
    left = StrTable::format(StrTable::TEAM_BATTLE, kLimitTexts, kTimeLeftText, left);
  limitTimeLabel->set_text(shown->clear_limit_time != 0 ? left : "");
}

void MissionListItem::OnDetailButton() {
  if (const Ref<Mission> scene = missionScene()) scene->OpenMissionDetailWindow(m_index);
}

void MissionListItem::OnActionButton() {
  if (const Ref<Mission> scene = missionScene())
    scene->OnMissionAction(m_current_action_type, m_index);
}

void MissionDetailWindow::Open(const MissionInfo& mission) {
  missionInfo = mission;
  titleLabel->set_text(mission.title);
  descriptLabel->set_text(StrTable::convTag(mission.description));
  showRewards(mission, rewardIcons, rewardIconBaseSprites);
  // Only a link is offered here; for a mission whose action is Receive the button stays hidden.
  challengeButton->setActive(MissionInfoExtension::GetActionType(mission) == ActionType::Challenge);
  Open();
}

void MissionDetailWindow::OnChallengeButton() {
  const Ref<MissionMgr> missions = MissionMgr::Instance();
  // Subscribed before the request is sent, so the handler is in place when the reply comes.
  missions->OnURLOpenCheckReceiveFunc += bind(this, &MissionDetailWindow::OnURLOpenCheck);
  missions->SendURLOpenCheck(missionInfo.open_url);
}

void MissionDetailWindow::OnURLOpenCheck(const Ptr<proto::MissionURLOpenReceiveData>& data) {
  if (const Ref<MissionMgr> missions = MissionMgr::getInstance()) {
    // Without this, the reply to a later check would run the handler again, along with the new
    // subscription.
    missions->OnURLOpenCheckReceiveFunc.removeAll(this);
  }
  // The reply has reordered the list under the rows, and a link need not leave the scene.
  const Ref<Mission> scene = missionScene();
  if (scene && !data->upd_missions.empty()) scene->UpdateDisplay();
  Close();
  CommandExecutor::ExecCommand(missionInfo.open_url, false);
}
