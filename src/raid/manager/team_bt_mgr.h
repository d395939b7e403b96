#pragma once

#include "net/api/quest/tower_quest.h"
#include "net/api/records/boss.h"
#include "net/api/records/envelope.h"
#include "shared/singleton/singleton.h"

// One entry of a boss list: a boss group with what its marks need.
class TeamBtBossData {
 public:
  enum class DATA_TYPE { NORMAL, SCHEDULE };
  // The marks of a group's bonuses, in the order shown.
  enum class BONUS_INFO { FAME_100, DROP, BP_DOWN, EXP, GOLD, FAME_REWARD_UP };

  void SetInfo(const proto::TeamBattleBossGroupInfo& group) { mp_group_info = group; }
  std::vector<BONUS_INFO> GetBonusInfos() const;

  proto::TeamBattleBossGroupInfo mp_group_info;
  DATA_TYPE mp_data_type = DATA_TYPE::NORMAL;
};

// The bosses of team battles, the one chosen and the replies that the quest screens share: the
// tower's state and the selection that a stage or floor battle starts with.
class TeamBtMgr : public TSingleton<TeamBtMgr> {
 public:
  enum class PLAY_MODE { SOLO, ROOM_CREATE, ROOM_ENTER, ALCHEMIST };
  enum class BOSS_TYPE { NORMAL, EVENT, STAGE_QUEST, SCORE, TOWER };
  using Envelope = proto::CommonReceiveData;

  TeamBtMgr();

  // Forgets the selection and the boss lists.
  void Initialize(PLAY_MODE mode);
  void SetBossType(BOSS_TYPE type);

  // The callback hears every reply; only a good one replaces the kept state and the tower's bosses.
  void TowerQuestShowSend(int32_t towerid, Callback<void(const Envelope&)> callback);

  void SetBossSelectGroupIndex(int32_t idx);
  void SetBossSelectDiffIndex(int32_t idx);
  void SetBossSelectBossID(int32_t id);
  // Looks through every boss list; a boss found becomes the selected one.
  bool SearchBossID(int32_t id);
  void SetStageBossInfo(const proto::TeamBattleBossInfo& boss);
  // Takes the stage quest's selected stage and boss, when there is a stage quest.
  void SetStageBossSelect();

  PLAY_MODE mp_play_mode = PLAY_MODE::SOLO;
  BOSS_TYPE mp_boss_type = BOSS_TYPE::NORMAL;
  std::vector<TeamBtBossData> mp_boss_list;
  std::optional<proto::TeamBattleBossGroupInfo> mp_select_boss_group;
  std::optional<proto::TeamBattleBossInfo> mp_select_boss_info;
  bool mp_is_only_my_deck = false;
  Ptr<proto::TowerQuestShowReceiveData> mp_tower_show_data;
  int32_t mp_select_group_idx = 0;
  int32_t mp_select_diff_idx = 0;

 private:
  void onTowerQuestShow(const Ptr<proto::TowerQuestShowReceiveData>& data, const Envelope& cmndata);
  void selectBoss(const proto::TeamBattleBossGroupInfo& group,
                  const proto::TeamBattleBossInfo& boss);

  Callback<void(const Envelope&)> m_tower_callback;
};
