/*
 * Answers questions about the loaded tower and passes its requests on. The tower reply itself is
 * held by TeamBtMgr, and the lookups read it there through showData, so they yield empty results
 * while that manager or the reply is absent. SetTowerQuestShowInfo copies the main numbers into
 * fields and has to run after each tower reply, because SelectQuest compares against them.
 * Selecting a floor also sets the boss choice in TeamBtMgr, which the start request then relies
 * on.
 */
#include "quest/tower/tower_quest_mgr.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "net/proto_mgr.h"
#include "quest/stage/stage_mgr.h"
#include "quest/tower/tower_quest_ranking.h"
#include "raid/manager/team_bt_mgr.h"
#include "ui/dialogs/dialog_mgr.h"

namespace tower_quest {

TowerQuestMgr::TowerQuestMgr() {
  api().onTowerRankingShow += bind(this, &TowerQuestMgr::onTowerRankingShow);
}

// Prepares TeamBtMgr first, since the tower request and its reply go through it. The boss type is
// set after its Initialize.
int32_t TowerQuestMgr::Initialize() {
  TeamBtMgr::Instance()->Initialize(TeamBtMgr::PLAY_MODE::ALCHEMIST);
  if (const Ref<TeamBtMgr> team = TeamBtMgr::getInstance()) {
    team->SetBossType(TeamBtMgr::BOSS_TYPE::TOWER);
  }
  return 0;
}

void TowerQuestMgr::release() {
  // On the way to battle TeamBtMgr must live on, as it holds the selected boss and party. For any
  // other scene it is dropped together with this manager.
  if (sceneMgr().next_scene_id() != SCENE_BATTLE) TeamBtMgr::delete_();
  delete_();
}

// The pointer is borrowed from TeamBtMgr and must not be kept beyond the call that uses it. The
// getters hand out copies for this reason.
const proto::TowerQuestShowReceiveData* TowerQuestMgr::showData() const {
  const Ref<TeamBtMgr> team = TeamBtMgr::getInstance();
  return team && team->mp_tower_show_data ? team->mp_tower_show_data.get() : nullptr;
}

void TowerQuestMgr::TowerQuestShowSend(int32_t towerid, Callback<void(const Envelope&)> callback) {
  if (const Ref<TeamBtMgr> team = TeamBtMgr::getInstance()) {
    team->TowerQuestShowSend(towerid, std::move(callback));
  }
}

void TowerQuestMgr::TowerQuestStartSend(int32_t deck_dravel_type, int32_t deck_dravel_type_idx,
                                        const std::vector<teamslpl::PartnerData>& partnaers,
                                        Callback<void(const Envelope&)> callback) {
  const Ref<TeamBtMgr> team = TeamBtMgr::getInstance();
  if (!team) return;
  // Done before the start is sent, and just while a StageMgr exists.
  if (StageMgr::getInstance()) team->SetStageBossSelect();
  team->TeamBattleSoloStartSend(static_cast<DRAVEL_TYPE>(deck_dravel_type),
                                static_cast<int8_t>(deck_dravel_type_idx), partnaers,
                                std::move(callback));
}

void TowerQuestMgr::SetTowerQuestShowInfo() {
  const proto::TowerQuestShowReceiveData* data = showData();
  if (!data) return;
  challengeFloor = data->floor;
  lastBattleFloor = data->last_battle_floor;
  numLose = data->lose_count_now;
  numLoseMax = data->lose_count_max;
  allClearText = data->all_clear_text;
  gameMgr().setUserInfo(data->user);
}

std::optional<TowerQuestMgr::Floor> TowerQuestMgr::GetQuest(int32_t floor) const {
  const proto::TowerQuestShowReceiveData* data = showData();
  if (!data) return std::nullopt;
  // Searches by floor number, not by position, so the list may have gaps or any order.
  const auto found = std::ranges::find(data->floors, floor, &Floor::floor);
  if (found == data->floors.end()) return std::nullopt;
  return *found;
}

std::optional<TowerQuestMgr::Floor> TowerQuestMgr::GetChallengeQuest() const {
  const proto::TowerQuestShowReceiveData* data = showData();
  if (!data || data->floor <= 0) return std::nullopt;
  return GetQuest(data->floor);
}

bool TowerQuestMgr::IsExistChallengeQuest() const {
  const proto::TowerQuestShowReceiveData* data = showData();
  return data && data->floor != 0;
}

// Lists the ranks other than that of the challenge floor, highest first. With ranks 1, 2 and 3 and
// the challenge in rank 3, the result is 2, 1. Without a challenge floor the excluded rank is 0,
// so all three are listed.
std::vector<TowerQuestMgr::Rank> TowerQuestMgr::GetListPastRank() const {
  const proto::TowerQuestShowReceiveData* data = showData();
  if (!data) return {};
  const std::optional<Floor> challenge = GetChallengeQuest();
  const int32_t current = challenge ? challenge->rank : 0;
  std::vector<Rank> ranks;
  std::ranges::copy_if(data->ranks, std::back_inserter(ranks),
                       [current](const Rank& rank) { return rank.rank != current; });
  std::ranges::stable_sort(ranks, std::greater(), &Rank::rank);
  return ranks;
}

std::vector<TowerQuestMgr::Floor> TowerQuestMgr::GetRankQuest(int32_t rank) const {
  const proto::TowerQuestShowReceiveData* data = showData();
  if (!data) return {};
  std::vector<Floor> floors;
  std::ranges::copy_if(data->floors, std::back_inserter(floors),
                       [rank](const Floor& floor) { return floor.rank == rank; });
  std::ranges::stable_sort(floors, std::greater(), &Floor::floor);
  return floors;
}

std::optional<TowerQuestMgr::Floor> TowerQuestMgr::GetRankTopQuest(int32_t rank) const {
  // A rank below 1 stands for the highest past rank. In the example above 0 becomes 2, and the
  // highest floor of rank 2 is returned.
  if (rank < 1) {
    const std::vector<Rank> past = GetListPastRank();
    if (past.empty()) return std::nullopt;
    rank = past.front().rank;
  }
  const std::vector<Floor> floors = GetRankQuest(rank);
  if (floors.empty()) return std::nullopt;
  return floors.front();
}

std::optional<proto::TowerQuestWinInfo> TowerQuestMgr::GetWinInfo() const {
  const proto::TowerQuestShowReceiveData* data = showData();
  if (!data || data->win.empty()) return std::nullopt;
  return data->win.front();
}

std::optional<proto::TowerQuestLoseInfo> TowerQuestMgr::GetLoseInfo() const {
  const proto::TowerQuestShowReceiveData* data = showData();
  if (!data || data->lose.empty()) return std::nullopt;
  return data->lose.front();
}

// Finds the boss group whose first boss is the floor's boss and selects it by its position in the
// list. If the floor or the group is not found, the previous selection stays untouched.
void TowerQuestMgr::SelectQuest(int32_t floor) {
  const Ref<TeamBtMgr> team = TeamBtMgr::getInstance();
  const std::optional<Floor> record = GetQuest(floor);
  if (!team || !record) return;
  const auto& list = team->mp_boss_list();
  const auto found = std::ranges::find_if(list, [&](const TeamBtBossData& entry) {
    const auto& bosses = entry.mp_group_info.bosses;
    return !bosses.empty() && bosses.front().bossid == record->boss.bossid;
  });
  if (found == list.end()) return;
  team->SetBossSelectGroupIndex(static_cast<int32_t>(found - list.begin()));
  team->SetBossSelectDiffIndex(0);
  selectFloor = floor;
  // The remembered past rank changes just for floors other than the challenge, so picking the
  // challenge floor keeps it.
  if (floor != challengeFloor) selectPastQuestRank = record->rank;
}

void TowerQuestMgr::TowerRankingShowSend(int32_t towerid) {
  api().TowerRankingShowSend({.towerid = towerid});
}

void TowerQuestMgr::onTowerRankingShow(const Ptr<proto::TowerRankingShowReceiveData>& data,
                                       const Envelope& cmndata) {
  if (!cmndata.ok()) {
    DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::GOTO_TITLE);
    return;
  }
  m_loadCheck = !data->ranking.empty();
  // An empty ranking leaves the earlier data in place, so m_loadCheck tells whether the last reply
  // had rows. The page is informed in both cases.
  if (m_loadCheck) m_rankData = data;
  if (const Ref<TowerQuestRanking> page = TowerQuestRanking::getInstance())
    page->onOpen(m_loadCheck);
}

}  // namespace tower_quest
