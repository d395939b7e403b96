#pragma once

#include "engine/core/awaitables.h"
#include "net/api/core/missions.h"
#include "net/api/records/envelope.h"
#include "shared/singleton/singleton.h"

namespace ui::cmn {
class MissionProgressMessage;
}

// Holds the mission screen's lists, sends its requests, and keeps the missions that have moved on
// until a screen has time to tell of them.
class MissionMgr : public TSingleton<MissionMgr> {
 public:
  using Missions = std::vector<proto::MissionInfo>;

  // A listener is added for one request and removes itself. A refusal drops them all unheard.
  Event<const Ptr<proto::MissionRewardReceiveData>&> OnMissionRewardReceiveFunc;
  Event<const Ptr<proto::MissionURLOpenReceiveData>&> OnURLOpenCheckReceiveFunc;

  MissionMgr();

  bool is_busy() const { return m_requests.isBusy(); }
  // Settles with the requests under way, at once when there are none.
  Pending<> requestsDone() const { return m_requests.done(); }
  // Those whose reward has not been received.
  const Missions& missionInfos() const { return m_open; }
  // Empty until all missions have been asked for.
  const Missions& receivedMissionInfos() const { return m_received; }
  const Missions& progressMissionInfos() const { return m_progressed; }

  // What a sender returns settles once an answer has come, or the transport has given the request
  // up, as `is_busy` ends.
  Pending<> MissionListShowSend(bool is_all);
  void MissionRewardReceiveSend(std::vector<int32_t> mission_ids);
  // Tells the server that the player follows this link, which may itself clear a mission.
  void SendURLOpenCheck(std::string open_url);

  void ProgressMissionListPool(const Missions& missions);
  // Plays the kept missions in the banner at the top of the screen, once.
  void ShowProgressMissionMessage();

 private:
  using Envelope = proto::CommonReceiveData;

  void OnMissionListReceive(const Ptr<proto::MissionShowReceiveData>& data,
                            const Envelope& cmndata);
  void OnMissionRewardReceive(const Ptr<proto::MissionRewardReceiveData>& data,
                              const Envelope& cmndata);
  void OnURLOpenCheck(const Ptr<proto::MissionURLOpenReceiveData>& data, const Envelope& cmndata);
  void onGivenUp();
  void startProgressWindow(Ref<ui::cmn::MissionProgressMessage> window);
  void MissionProgresWindowOpen();

  BusyRequests m_requests;
  Missions m_open;
  Missions m_received;
  Missions m_progressed;
  Ref<ui::cmn::MissionProgressMessage> missionProgressWindow;
};
