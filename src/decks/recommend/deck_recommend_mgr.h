#pragma once

#include "net/api/raid/boss_details.h"
#include "net/api/records/envelope.h"
#include "shared/masterdata/game_enums.h"
#include "shared/singleton/singleton.h"

// The server's recommendations for the team battle bosses: each boss's attribute and, for each
// commander type, the allotment row to build its main cards by. Fetched once per visit of a deck
// screen.
class DeckRecommendMgr : public TSingleton<DeckRecommendMgr> {
 public:
  DeckRecommendMgr();

  // Forgets the reply, so that the next request asks again.
  bool Initialize();
  // Calls back at once when a reply is held, otherwise once it has come. A request already on its
  // way is not sent again; the later callback takes the place of the earlier one.
  void Request(Action callback);
  void OnRecvTeamBattleRecommendDeckShow(
      const Ptr<proto::TeamBattleRecommendDeckShowReceiveData>& data,
      const proto::CommonReceiveData& common);

  bool is_busy() const { return m_is_busy; }
  const Ptr<proto::TeamBattleRecommendDeckShowReceiveData>& recvData() const { return m_recv_data; }

  // `nullData` for a name, index or reply that is not there.
  const proto::TeamBattleRecommendDeckInfo& GetRecommendData(std::string_view name) const;
  const proto::TeamBattleRecommendDeckInfo& GetRecommendData(int32_t index) const;
  // The allotment row of that boss for the commander type; 0 or below when there is none.
  int32_t GetImportantTypeFromIndex(int32_t index, DRAVEL_TYPE dravel_type) const;
  // Absent until a reply has come.
  std::optional<std::vector<std::string>> GetBossNameList() const;

 private:
  void onGivenUp();

  Ptr<proto::TeamBattleRecommendDeckShowReceiveData> m_recv_data;
  proto::TeamBattleRecommendDeckInfo nullData{
      .bossid = -1, .name = "", .attr = 0, .recommendid = {-1, -2, -3, -4}};
  Action recvCallback;
  bool m_is_busy = false;
};
