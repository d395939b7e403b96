/*
 * Keeps the mission lists in step with the server. A sender marks its request as begun in
 * `m_requests`, and the reply handler settles it before looking at the result, so that waits end
 * on a refusal too. An accepted reply updates the lists first and then fires the event, because
 * listeners read the lists from here. Separately, missions that have progressed are pooled until a
 * message window plays them.
 */
#include "quest/missions/mission_mgr.h"

#include "net/http_mgr.h"
#include "net/proto_mgr.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/factory/ui_mgr.h"
#include "ui/messages/mission_progress_message.h"

using proto::MissionInfo;
using ui::cmn::MissionProgressMessage;

namespace {

using Missions = MissionMgr::Missions;

bool isReceived(const MissionInfo& mission) { return mission.state == MISSION_STATE::REWARD; }

// Works on its own copy, so the reply that listeners are handed keeps its full list.
Missions withoutReceived(Missions missions) {
  std::erase_if(missions, isReceived);
  return missions;
}

void sortByPriority(Missions& missions) {
  // Lower priority numbers come first and the id breaks ties: (1, 20) stands before (2, 5), and
  // (2, 5) before (2, 9).
  std::ranges::stable_sort(missions, {}, [](const MissionInfo& mission) {
    return std::pair(mission.view_prio, mission.missionid);
  });
}

void sortClearedFirst(Missions& missions) {
  sortByPriority(missions);
  // Higher states move to the front. The sort is stable, so missions of equal state keep the
  // priority order made just before; the two sorts cannot be swapped.
  std::ranges::stable_sort(missions, std::greater(), &MissionInfo::state);
}

// False when the list does not hold that mission.
bool replaceIn(Missions& missions, const MissionInfo& newer) {
  const auto found = std::ranges::find(missions, newer.missionid, &MissionInfo::missionid);
  if (found == missions.end()) return false;
  *found = newer;
  return true;
}

void report(const proto::CommonReceiveData& cmndata, ERROR_DIALOG_CB on_close) {
  DialogMgr::Instance()->openErrorDialogDefault(cmndata, on_close);
}

}  // namespace

MissionMgr::MissionMgr() {
  api().onMissionShow += bind(this, &MissionMgr::OnMissionListReceive);
  api().onMissionReward += bind(this, &MissionMgr::OnMissionRewardReceive);
  api().onMissionURLOpen += bind(this, &MissionMgr::OnURLOpenCheck);
  HttpMgr::Instance()->requests_given_up += bind(this, &MissionMgr::onGivenUp);
}

// No reply comes for a request that the transport gave up, which has opened its own dialog: the
// screen's waits end as on a refusal, and the listeners are dropped unheard.
void MissionMgr::onGivenUp() {
  // The transport's event is not tied to the requests of this class, so it is ignored when none of
  // them is under way.
  if (!m_requests.isBusy()) return;
  m_requests.settle();
  OnMissionRewardReceiveFunc.clear();
  OnURLOpenCheckReceiveFunc.clear();
}

Pending<> MissionMgr::MissionListShowSend(bool is_all) {
  // Begun before sending, so the manager already counts as busy when the request goes out.
  const Pending<> listed = m_requests.begin();
  api().MissionShowSend({.is_reward = is_all});
  return listed;
}

void MissionMgr::MissionRewardReceiveSend(std::vector<int32_t> mission_ids) {
  m_requests.begin();
  api().MissionRewardSend({.missionids = std::move(mission_ids)});
}

void MissionMgr::SendURLOpenCheck(std::string open_url) {
  m_requests.begin();
  api().MissionURLOpenSend({.open_url = std::move(open_url)});
}

void MissionMgr::OnMissionListReceive(const Ptr<proto::MissionShowReceiveData>& data,
                                      const Envelope& cmndata) {
  m_requests.settle();
  // A refusal leaves both lists as they were.
  if (!cmndata.ok()) return report(cmndata, ERROR_DIALOG_CB::GOTO_HOME);
  m_open = withoutReceived(data->missions);
  // The reply is split by state: missions in state REWARD go to the received list, the rest to the
  // open one. Clearing first keeps a repeated request from doubling the entries.
  m_received.clear();
  std::ranges::copy_if(data->missions, std::back_inserter(m_received), isReceived);
}

void MissionMgr::OnMissionRewardReceive(const Ptr<proto::MissionRewardReceiveData>& data,
                                        const Envelope& cmndata) {
  m_requests.settle();
  if (!cmndata.ok()) {
    // Left in place, these listeners would answer to the next accepted request as well.
    OnMissionRewardReceiveFunc.clear();
    return report(cmndata, ERROR_DIALOG_CB::CLOSE);
  }
  // The reply brings a whole new open list, not just the changes.
  m_open = withoutReceived(data->receive_missions);
  // An empty list is yet to be loaded, and would pass for loaded with these alone.
  if (!m_received.empty()) {
    std::ranges::copy(data->reward_missions, std::back_inserter(m_received));
    sortByPriority(m_received);
  }
  OnMissionRewardReceiveFunc(data);
}

void MissionMgr::OnURLOpenCheck(const Ptr<proto::MissionURLOpenReceiveData>& data,
                                const Envelope& cmndata) {
  m_requests.settle();
  if (!cmndata.ok()) {
    OnURLOpenCheckReceiveFunc.clear();
    return report(cmndata, ERROR_DIALOG_CB::CLOSE);
  }
  for (const MissionInfo& mission : data->upd_missions) {
    // The open list is searched first, then the received one, and a mission in neither is ignored.
    // The list that changed is sorted again, since the new record may differ in state or priority.
    if (replaceIn(m_open, mission)) {
      sortClearedFirst(m_open);
    } else if (replaceIn(m_received, mission)) {
      sortByPriority(m_received);
    }
  }
  OnURLOpenCheckReceiveFunc(data);
}

void MissionMgr::ProgressMissionListPool(const Missions& missions) {
  // A new list replaces the pooled one rather than adding to it, while an empty list leaves
  // waiting missions alone.
  if (!missions.empty()) m_progressed = missions;
}

void MissionMgr::ShowProgressMissionMessage() {
  if (m_progressed.empty()) return;
  // The window is created once and reused; a new one comes back through the same method.
  if (missionProgressWindow) return startProgressWindow(missionProgressWindow);
  UIMgr::create<MissionProgressMessage>("Cmn_MissionInfo", {Global::ANCHOR::T, Global::LAYER::N},
                                        bind(this, &MissionMgr::startProgressWindow), this);
}

void MissionMgr::startProgressWindow(Ref<MissionProgressMessage> window) {
  missionProgressWindow = window;
  window->object()->setActive(true);
  // Added before `Init`, so the callback is in place whenever that finishes.
  // `MissionProgresWindowOpen` removes it again, or a reused window would call it once more per
  // showing.
  window->InitCallback += bind(this, &MissionMgr::MissionProgresWindowOpen);
  window->Init();
}

void MissionMgr::MissionProgresWindowOpen() {
  // Empties the pool while reading it, so that the same progress is not told twice.
  for (const MissionInfo& mission : std::exchange(m_progressed, {})) {
    missionProgressWindow->AddMessage(mission.title, mission.state != MISSION_STATE::RECEIVE,
                                      mission.progress_now, mission.progress_max);
  }
  missionProgressWindow->Play();
  missionProgressWindow->InitCallback.removeAll(this);
}
