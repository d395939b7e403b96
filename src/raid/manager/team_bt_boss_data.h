#pragma once

#include "net/api/raid/lobby.h"
#include "net/api/records/boss.h"
#include "shared/global/date_time.h"

NAMED_ENUM(TEAMBATTLE_BOSS_STATE, int32_t, NEW, PLAY, CLEAR);
// The bits of a team battle story's `state_flag`, by position.
NAMED_ENUM(STORY_STATE, int32_t, NEW, CLEAR, LOCK, BATTLE, EVENT_LOCK);

inline bool hasStoryState(const proto::StoryTeamBattleInfo& story, STORY_STATE bit) {
  return (story.state_flag >> toInt(bit) & 1) != 0;
}

// One entry of a boss list: a boss group with what its marks need.
class TeamBtBossData {
 public:
  enum class DATA_TYPE { NORMAL, SCHEDULE };
  // The marks of a group's bonuses, in the order shown.
  enum class BONUS_INFO { FAME_100, DROP, BP_DOWN, EXP, GOLD, FAME_REWARD_UP };

  // Counts down to the end of a group's appearance; the manager's tick steps it.
  class LimitTimer {
   public:
    explicit LimitTimer(int32_t appear_end);
    void SetTimer();
    // True when the text was computed again.
    bool Update();

    bool mp_is_time_limit = false;
    bool mp_is_time_out = false;
    std::string mp_remaining_time_msg;
    DateTime mp_limit_date_time;
    DateTime mp_next_update_time;
    Event<> me_update_callback;
  };

  // False, leaving the entry as it was, for a group with nothing to fight.
  bool SetInfo(const proto::TeamBattleBossGroupInfo& info);
  bool SetInfo(const proto::TeamBattleBossScheduleInfo& schedule_info);
  // One tower floor.
  bool SetInfo(const proto::TeamBattleBossInfo& boss_info);
  bool Update() { return mp_limit_timer && mp_limit_timer->Update(); }
  void UpdateLockInfo();
  std::vector<BONUS_INFO> GetBonusInfos() const;
  // Ends a bonus whose time is over; true when it did.
  bool UpdateBonusInfo();

  DATA_TYPE mp_data_type = DATA_TYPE::NORMAL;
  proto::TeamBattleBossGroupInfo mp_group_info;
  Ptr<LimitTimer> mp_limit_timer;
  bool mp_is_new = false;
  bool mp_is_clear = false;
  std::string mp_stage_icon_sprite_name;
  bool mp_is_all_key_group = false;
  bool mp_is_group_lock = false;
  bool mp_is_push_enable = false;
  DateTime mp_begin_time;
};

struct TeamBattleBossGroupInfoEx {
  static bool IsStageQuest(const proto::TeamBattleBossGroupInfo& info);
};

// A key boss is locked unless a buff has unlocked it and that unlock has not expired.
struct TeamBattleBossInfoExtension {
  static bool IsExistLockCondition(const proto::TeamBattleBossInfo* info);
  static bool IsLock(const proto::TeamBattleBossInfo* info);
  static TimeSpan GetRemainingTimeSpan(const proto::TeamBattleBossInfo* info);
};
