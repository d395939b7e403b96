#include "raid/manager/team_bt_mgr.h"

#include "net/proto_mgr.h"
#include "quest/stage/stage_mgr.h"

using BONUS_INFO = TeamBtBossData::BONUS_INFO;

std::vector<BONUS_INFO> TeamBtBossData::GetBonusInfos() const {
  constexpr std::pair<BOSS_BONUS, BONUS_INFO> kMarks[] = {
      {BOSS_BONUS::FULL_FAME, BONUS_INFO::FAME_100},
      {BOSS_BONUS::DROP_UP, BONUS_INFO::DROP},
      {BOSS_BONUS::BP_DOWN, BONUS_INFO::BP_DOWN},
      {BOSS_BONUS::EXP_UP, BONUS_INFO::EXP},
      {BOSS_BONUS::GOLD_UP, BONUS_INFO::GOLD},
      {BOSS_BONUS::FAME_REWARD_UP, BONUS_INFO::FAME_REWARD_UP}};
  std::vector<BONUS_INFO> marks;
  for (const auto& [bonus, mark] : kMarks) {
    if (mp_group_info.hasBonus(bonus)) marks.push_back(mark);
  }
  std::ranges::sort(marks);
  return marks;
}

TeamBtMgr::TeamBtMgr() { api().onTowerQuestShow += bind(this, &TeamBtMgr::onTowerQuestShow); }

void TeamBtMgr::Initialize(PLAY_MODE mode) {
  mp_play_mode = mode;
  mp_boss_type = BOSS_TYPE::NORMAL;
  mp_boss_list.clear();
  mp_select_boss_group.reset();
  mp_select_boss_info.reset();
  mp_is_only_my_deck = false;
  mp_select_group_idx = 0;
  mp_select_diff_idx = 0;
}

void TeamBtMgr::SetBossType(BOSS_TYPE type) {
  mp_boss_type = type;
  mp_select_group_idx = 0;
  mp_select_diff_idx = 0;
  mp_select_boss_group.reset();
  mp_select_boss_info.reset();
}

void TeamBtMgr::TowerQuestShowSend(int32_t towerid, Callback<void(const Envelope&)> callback) {
  m_tower_callback = std::move(callback);
  api().TowerQuestShowSend({.towerid = towerid});
}

void TeamBtMgr::onTowerQuestShow(const Ptr<proto::TowerQuestShowReceiveData>& data,
                                 const Envelope& cmndata) {
  if (cmndata.ok()) {
    mp_tower_show_data = data;
    if (mp_boss_type == BOSS_TYPE::TOWER) {
      mp_boss_list.clear();
      for (const proto::TowerQuestFloorInfo& floor : data->floors) {
        TeamBtBossData& entry = mp_boss_list.emplace_back();
        entry.mp_group_info.bosses = {floor.boss};
        entry.mp_group_info.pictid = floor.boss.pictid;
      }
    }
  }
  if (auto callback = std::exchange(m_tower_callback, {})) callback(cmndata);
}

void TeamBtMgr::selectBoss(const proto::TeamBattleBossGroupInfo& group,
                           const proto::TeamBattleBossInfo& boss) {
  mp_select_boss_group = group;
  mp_select_boss_info = boss;
  mp_is_only_my_deck = boss.is_only_my_deck != 0;
}

void TeamBtMgr::SetBossSelectGroupIndex(int32_t idx) {
  mp_select_group_idx = idx;
  mp_select_diff_idx = 0;
  const TeamBtBossData& entry = mp_boss_list.at(idx);
  if (!entry.mp_group_info.bosses.empty()) {
    selectBoss(entry.mp_group_info, entry.mp_group_info.bosses.front());
  }
}

void TeamBtMgr::SetBossSelectDiffIndex(int32_t idx) {
  mp_select_diff_idx = idx;
  const proto::TeamBattleBossGroupInfo& group = mp_boss_list.at(mp_select_group_idx).mp_group_info;
  selectBoss(group, group.bosses.at(idx));
}

void TeamBtMgr::SetBossSelectBossID(int32_t id) {
  if (!mp_select_boss_group) return;
  const proto::TeamBattleBossGroupInfo group = *mp_select_boss_group;
  const auto found = std::ranges::find(group.bosses, id, &proto::TeamBattleBossInfo::bossid);
  if (found != group.bosses.end()) selectBoss(group, *found);
}

bool TeamBtMgr::SearchBossID(int32_t id) {
  for (const TeamBtBossData& entry : mp_boss_list) {
    const auto& bosses = entry.mp_group_info.bosses;
    const auto found = std::ranges::find(bosses, id, &proto::TeamBattleBossInfo::bossid);
    if (found == bosses.end()) continue;
    selectBoss(entry.mp_group_info, *found);
    return true;
  }
  return false;
}

void TeamBtMgr::SetStageBossInfo(const proto::TeamBattleBossInfo& boss) {
  mp_select_boss_info = boss;
  mp_is_only_my_deck = boss.is_only_my_deck != 0;
}

void TeamBtMgr::SetStageBossSelect() {
  const Ref<StageMgr> stage = StageMgr::getInstance();
  if (!stage || stage->_select_stage._stage_info.raid_boss.empty()) return;
  selectBoss(stage->_select_stage._raid_boss().boss_group, stage->_select_boss);
}
