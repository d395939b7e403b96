#pragma once

#include "net/api/quest/tower_quest.h"
#include "net/api/records/envelope.h"
#include "raid/partner_select/partner_data.h"
#include "shared/singleton/singleton.h"

namespace tower_quest {

// One visit to the tower: the numbers of its show reply that the screens need, the floor and past
// rank chosen, and the last ranking. The show reply itself is the team battle manager's.
class TowerQuestMgr : public TSingleton<TowerQuestMgr> {
 public:
  using Floor = proto::TowerQuestFloorInfo;
  using Rank = proto::TowerQuestRankInfo;
  using Envelope = proto::CommonReceiveData;

  TowerQuestMgr();

  int32_t Initialize();
  // Keeps the team battle manager only on the way to a battle.
  void release();

  void TowerQuestShowSend(int32_t towerid, Callback<void(const Envelope&)> callback);
  void TowerQuestStartSend(int32_t deck_dravel_type, int32_t deck_dravel_type_idx,
                           const std::vector<teamslpl::PartnerData>& partnaers,
                           Callback<void(const Envelope&)> callback);
  void SetTowerQuestShowInfo();

  std::optional<Floor> GetQuest(int32_t floor) const;
  std::optional<Floor> GetChallengeQuest() const;
  bool IsExistChallengeQuest() const;
  // Highest first, without the rank being challenged.
  std::vector<Rank> GetListPastRank() const;
  bool IsExistPastQuest() const { return !GetListPastRank().empty(); }
  // Highest first.
  std::vector<Floor> GetRankQuest(int32_t rank) const;
  // Below 1, the highest past rank.
  std::optional<Floor> GetRankTopQuest(int32_t rank) const;
  std::optional<proto::TowerQuestWinInfo> GetWinInfo() const;
  std::optional<proto::TowerQuestLoseInfo> GetLoseInfo() const;

  void SelectQuest(int32_t floor);

  void TowerRankingShowSend(int32_t towerid);
  void onTowerRankingShow(const Ptr<proto::TowerRankingShowReceiveData>& data,
                          const Envelope& cmndata);

  Ptr<proto::TowerRankingShowReceiveData> m_rankData;
  bool m_loadCheck = false;
  int32_t challengeFloor = 0;
  int32_t lastBattleFloor = 0;
  int32_t numLose = 0;
  int32_t numLoseMax = 0;
  std::string allClearText;
  int32_t selectFloor = 0;
  int32_t selectPastQuestRank = 0;

 private:
  const proto::TowerQuestShowReceiveData* showData() const;
};

}  // namespace tower_quest
