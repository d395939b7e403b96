/*
 * Drives the mission screen on top of the lists that `MissionMgr` holds. `PreStart` connects the
 * toggles and creates the detail window, then `PostStart` requests the list and leaves `prepare`
 * to wait for it and choose the first tab. Changes of tab or list end in `UpdateDisplay`, which
 * filters the manager's lists afresh, so a row index counts only within the current tab and list.
 * Rewards and links share one pattern: add a listener, send the request, and let the listener
 * remove itself when the answer comes.
 */
#include "quest/missions/mission.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "assets/pictures/texture_mgr.h"
#include "collection/buddyinfo/buddy_info_scene.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/sphrinfo/sphr_info_scene.h"
#include "engine/io/stored_settings.h"
#include "net/api/records/how_to_get.h"
#include "quest/missions/mission_mgr.h"
#include "shared/global/const.h"
#include "shared/text/str_table.h"
#include "shared/types/param.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/popups/command_executor.h"
#include "ui/parts/popups/popup_mgr.h"

using MissionInfoExtension::ActionType;
using proto::MissionInfo;
using ui::common::ToggleState;

REGISTER_COMPONENT(Mission);

namespace {

constexpr int32_t kScreenTexts = 0;
constexpr int32_t kReceivedText = 1;

// The index may come from stored settings or page data, so anything outside 0 to EVENT, such as
// -1, becomes tab 0.
int32_t validTab(int32_t index) {
  return index >= 0 && index <= toInt(MISSION_TAB_TYPE::EVENT) ? index : 0;
}

void showServerPopups() {
  if (const Ref<PopupMgr> popups = ServiceLocator<PopupMgr>::getInstance())
    popups->OpenPopUpWindow();
}

}  // namespace

void Mission::onCreate() {
  SceneBaseBehaviour::onCreate();
  missionMgr = MissionMgr::Instance();
}

void Mission::onDestroyed() {
  MissionMgr::delete_();
  // If the screen closes before a tab was ever selected, the stored tab of the earlier visit stays
  // as it was.
  if (currentTabType) StoredSettings::setInt(MISSION_TAB_INDEX_KEY, toInt(*currentTabType));
  SceneBaseBehaviour::onDestroyed();
}

void Mission::registAddScenes() {
  SceneBaseBehaviour::registAddScenes();
  m_addscene_list.emplace_back(ui::cardinfo::CardInfoWindow::kScene);
  m_addscene_list.emplace_back(ui::sphrinfo::SphrInfoScene::kScene);
  m_addscene_list.emplace_back(ui::buddyinfo::BuddyInfoScene::kScene);
}

Routine Mission::PreStart() {
  missionTypeToggleGroup->OnGroupStateChangeFunc += bind(this, &Mission::OnChangeToggleState);
  listStateChangeToggle->OnStateChangedFunc += bind(this, &Mission::OnListStateChange);
  // Until this has run `missionDetailWindow` is null, which is why its users test it first. The
  // window stays inactive until it is needed.
  const auto keep = [this](Ref<MissionDetailWindow> window) {
    missionDetailWindow = window;
    window->object()->setActive(false);
  };
  UIMgr::create<MissionDetailWindow>("Mission_InfoWindow", {Global::ANCHOR::C, Global::LAYER::N},
                                     bind(this, keep), this);
  co_await nextFrame();
}

Routine Mission::PostStart() {
  // Over the list and its windows.
  placeAddScene(ui::cardinfo::CardInfoWindow::kScene, {0, 0, -250});
  placeAddScene(ui::sphrinfo::SphrInfoScene::kScene, {0, 0, -250});
  placeAddScene(ui::buddyinfo::BuddyInfoScene::kScene, {0, 0, -250});
  TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_Cmn00", "Bg_Mission00/Bg_Mission00");
  // Runs as a routine of its own, so `PostStart` finishes without waiting for the answer.
  startRoutine(prepare(missionMgr->MissionListShowSend(false)));
  co_await nextFrame();
}

Routine Mission::prepare(Pending<> listed) {
  co_await listed;
  PlayUIAnimation(UI_InOut::ANIMATION::In);
  // Must come before `chooseFirstTab`, which resets `is_event`; after it the event button would
  // never be shown.
  eventBtn->object()->setActive(is_event);
  missionTypeToggleGroup->SetToggleState(validTab(chooseFirstTab()), ToggleState::Selected, true);
  showServerPopups();
}

// The page data goes before the event page, and that before the tab of the last visit.
int32_t Mission::chooseFirstTab() {
  // The flag is cleared even when the page data decides the tab, so it affects one visit only.
  const int32_t usual = std::exchange(is_event, false)
                            ? toInt(MISSION_TAB_TYPE::EVENT)
                            : StoredSettings::getInt(MISSION_TAB_INDEX_KEY);
  // An upper half of 2 is Tab, so with a lower half of 1 the screen starts on tab 1. An upper half
  // of 1 makes the lower half a mission id, and 0 there counts as no mission.
  const auto type = static_cast<ParamType>(Utility::Param::High(sceneMgr().page_data()));
  const int32_t value = Utility::Param::Low(sceneMgr().page_data());
  if (type == ParamType::Tab) return value;
  if (type != ParamType::MissionId || value == 0) return usual;

  const MissionMgr::Missions& open = missionMgr->missionInfos();
  // Only open missions are searched. An id that is not among them, such as one already received,
  // brings up the error and the usual tab.
  const auto found = std::ranges::find(open, value, &MissionInfo::missionid);
  if (found == open.end()) {
    gameMgr().OpenHowToGetError(HOW_TO_GET_CARD_TYPE::MISSION);
    return usual;
  }
  // Remembered for the scroll in `UpdateDisplay`. The tab returned is the mission's own, so that
  // the row can be found there.
  selectMissionID = value;
  return toInt(found->tab_type);
}

void Mission::OnChangeToggleState(Ref<Toggle> toggle, int32_t index) {
  // A toggle reported in any other state does not change the current tab.
  if (toggle->toggleState() != ToggleState::Selected) return;
  currentTabType = static_cast<MISSION_TAB_TYPE>(index);
  UpdateDisplay();
}

void Mission::OnListStateChange(Ref<Toggle> toggle) {
  // While no received mission is held, a switch in either direction asks the server for all
  // missions. Otherwise it only waits for requests under way, which may still change the lists.
  startRoutine(switchList(toggle, missionMgr->receivedMissionInfos().empty()
                                      ? missionMgr->MissionListShowSend(true)
                                      : missionMgr->requestsDone()));
}

Routine Mission::switchList(Ref<Toggle> toggle, Pending<> listed) {
  co_await listed;
  // Read after the wait, so that quick repeated taps end on the list the toggle shows by then.
  const bool is_open_list = toggle->toggleState() == ToggleState::Selected;
  currentListType = is_open_list ? ListType::NotReceive : ListType::Received;
  UpdateDisplay();
}

std::vector<MissionInfo> Mission::GetMissionInfos() const {
  std::vector<MissionInfo> shown = currentListType == ListType::Received
                                       ? missionMgr->receivedMissionInfos()
                                       : missionMgr->missionInfos();
  // While no tab is chosen, the empty optional differs from every tab type, so nothing is listed.
  std::erase_if(shown, [&](const MissionInfo& each) { return each.tab_type != currentTabType; });
  return shown;
}

std::optional<MissionInfo> Mission::GetMissionInfo(int32_t index) const {
  std::vector<MissionInfo> shown = GetMissionInfos();
  // With 5 missions shown, 0 to 4 are valid, and 5 or -1 gives nothing. The callers then do
  // nothing.
  if (index < 0 || index >= std::ssize(shown)) return std::nullopt;
  return std::move(shown[index]);
}

void Mission::UpdateDisplay() {
  const std::vector<MissionInfo> shown = GetMissionInfos();
  blankObject->setActive(shown.empty());
  missionList->setItemCount(static_cast<int32_t>(shown.size()));
  // An empty list skips the scroll as well, so a pending `selectMissionID` is kept for a later
  // refresh.
  if (!shown.empty()) {
    missionList->updateItems();
    scrollToSelection(shown);
  }
  // The ids come from all tabs, so the button can be active on a tab that has no cleared mission
  // itself.
  allReceiveButton->setActive(currentListType == ListType::NotReceive &&
                              !clearedMissionIds().empty());
}

void Mission::scrollToSelection(const std::vector<MissionInfo>& shown) {
  // Taken and reset in one step, so the selection works once. Later refreshes go back to the first
  // row.
  const int32_t id = std::exchange(selectMissionID, 0);
  const auto found = std::ranges::find(shown, id, &MissionInfo::missionid);
  // An id of 0 means that nothing is selected, and must not be matched against the list.
  const bool is_listed = id != 0 && found != shown.end();
  missionList->setItemIndex(is_listed ? static_cast<int32_t>(found - shown.begin()) : 0, false);
}

void Mission::OpenMissionDetailWindow(int32_t index) {
  const std::optional<MissionInfo> mission = GetMissionInfo(index);
  if (mission && missionDetailWindow) missionDetailWindow->Open(*mission);
}

void Mission::OnMissionAction(ActionType type, int32_t index) {
  if (type == ActionType::Receive) SendMissionRewardReceive(index);
  if (type == ActionType::Challenge) SendChallengeURL(index);
}

// Of all tabs, and no more than one request may take.
std::vector<int32_t> Mission::clearedMissionIds() const {
  std::vector<int32_t> ids;
  for (const MissionInfo& mission : missionMgr->missionInfos()) {
    // Tested before adding, so the list stops at exactly the maximum. Cleared missions beyond it
    // stay open and need another request.
    if (std::ssize(ids) == Const::MISSION_REWARD_MULTI_RECV_MAX) break;
    if (mission.state == MISSION_STATE::CLEAR) ids.push_back(mission.missionid);
  }
  return ids;
}

void Mission::SendMissionRewardReceive(int32_t index) {
  if (const auto mission = GetMissionInfo(index)) receiveRewards({mission->missionid});
}

void Mission::OnMissionRewardAllReceiveSend() { receiveRewards(clearedMissionIds()); }

void Mission::receiveRewards(std::vector<int32_t> mission_ids) {
  // Returns before the listener is added; without a request, no answer would come to remove it.
  if (mission_ids.empty()) return;
  missionMgr->OnMissionRewardReceiveFunc += bind(this, &Mission::OnMissionRewardReceive);
  missionMgr->MissionRewardReceiveSend(std::move(mission_ids));
}

void Mission::OnMissionRewardReceive(const Ptr<proto::MissionRewardReceiveData>&) {
  // Every request adds this listener again, so without the removal the next reward would run it
  // twice.
  missionMgr->OnMissionRewardReceiveFunc.removeAll(this);
  UpdateDisplay();
  // The server's popups are left to the dialog's callback rather than opened together with it.
  DialogMgr::Instance()->openBeltDialog(
      StrTable::format(StrTable::MISSION, kScreenTexts, kReceivedText),
      bind(this, &showServerPopups));
}

void Mission::SendChallengeURL(int32_t index) {
  const std::optional<MissionInfo> mission = GetMissionInfo(index);
  if (!mission) return;
  // Kept as a copy, because the answer carries no row index and may change the lists before the
  // link is opened.
  sendMissionInfo = *mission;
  missionMgr->OnURLOpenCheckReceiveFunc += bind(this, &Mission::OnURLOpenCheck);
  missionMgr->SendURLOpenCheck(mission->open_url);
}

void Mission::OnURLOpenCheck(const Ptr<proto::MissionURLOpenReceiveData>& data) {
  missionMgr->OnURLOpenCheckReceiveFunc.removeAll(this);
  // A refresh scrolls to the first row, so without updated missions the list is left where the
  // player had it.
  if (!data->upd_missions.empty()) UpdateDisplay();
  // The link is followed only after an accepted answer: a refusal drops this listener, and the
  // link with it.
  CommandExecutor::ExecCommand(sendMissionInfo.open_url, false);
}

void Mission::notifyBack() {
  // While the detail window is open, going back does not leave the screen.
  if (!missionDetailWindow || !missionDetailWindow->isOpen()) OnHomeBackButton();
}

void Mission::OnHomeBackButton() {
  // Played before the scene changes, since the animation looks at the scene stack to pick its
  // button.
  PlayUIAnimation(UI_InOut::ANIMATION::Out);
  if (sceneMgr().isStack()) return sceneMgr().pop();
  sceneMgr().setNextSceneID(SCENE_HOME);
}

void Mission::OnPresentButton() {
  PlayUIAnimation(UI_InOut::ANIMATION::Out);
  sceneMgr().setNextSceneID(SCENE_PRESENT);
}

void Mission::OnEventButton() { sceneMgr().setNextSceneID(SCENE_EVENT_PAGE); }

void Mission::PlayUIAnimation(UI_InOut::ANIMATION animation) {
  // Only the button that fits the way in is moved: back when another scene lies beneath on the
  // stack, home otherwise.
  const Ref<UI_InOut> way_out = sceneMgr().isStack() ? backBtn : homeBtn;
  for (const Ref<UI_InOut>& part :
       {listGroup, allGetBtn, presentBtn, historyBtn, eventBtn, way_out}) {
    part->ChangeInOut(animation);
  }
}
