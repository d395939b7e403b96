#pragma once

#include "engine/prelude.h"
#include "net/api/records/mission.h"
#include "net/api/records/sv_err.h"

namespace proto {

// The `res_code` that the client itself reports when no usable reply came.
inline constexpr int32_t kNetworkFailure = -999;

struct QuestProgress {
  int32_t questid = 0;
  int32_t progress = 0;
  FIELDS(questid, progress);
};

struct PvpResetInfo {
  int32_t start_time = 0;
  int32_t end_time = 0;
  FIELDS(start_time, end_time);
};

// The badges and notices of the home screen and the menu.
struct HomeNotificationInfo {
  int8_t is_story_main = 0;
  int8_t is_story_sub = 0;
  int8_t is_story_event = 0;
  int8_t is_boss_solo = 0;
  int8_t is_boss_multi = 0;
  int16_t present_num = 0;
  int8_t is_present_limit = 0;
  int16_t friend_request_num = 0;
  int32_t friend_gacha_num = 0;
  std::vector<int32_t> events;
  int64_t unlock_feature_flag = 0;  // a bit for each `FEATURE_TYPE`
  int8_t is_invitecode_input = 0;
  int8_t mission_new_receive = 0;
  int8_t mission_clear_receive = 0;
  int8_t is_avatar_shop_new = 0;
  int8_t is_gacha_new = 0;
  int32_t race_groupid = 0;
  int8_t is_trade_shop_new = 0;
  std::vector<QuestProgress> quest_progress;
  int8_t is_tower_new = 0;
  int32_t challenge = 0;
  PvpResetInfo pvp_reset;
  int8_t is_alchemist_new = 0;
  FIELDS(is_story_main, is_story_sub, is_story_event, is_boss_solo, is_boss_multi, present_num,
         is_present_limit, friend_request_num, friend_gacha_num, events, unlock_feature_flag,
         is_invitecode_input, mission_new_receive, mission_clear_receive, is_avatar_shop_new,
         is_gacha_new, race_groupid, is_trade_shop_new, quest_progress, is_tower_new, challenge,
         pvp_reset, is_alchemist_new);
};

struct CommonSendData {
  FIELDS();
};

// The envelope: the first line of every reply.
struct CommonReceiveData {
  int32_t res_code = 0;
  std::string res_str;
  std::vector<Ptr<HomeNotificationInfo>> notification;  // only the first counts
  std::vector<MissionInfo> missions;                    // those whose progress changed
  int32_t revision = 0;                                 // of the server's data
  int8_t is_appupdate = 0;
  int32_t res_err_action = 0;       // 1: dialog, then the title; 2: dialog, then home
  int32_t res_is_del_savedata = 0;  // 1: the battle-resume saves must go
  FIELDS(res_code, res_str, notification, missions, revision, is_appupdate, res_err_action,
         res_is_del_savedata);

  // Whether the reply's record was read. When not, that record is blank and must not be applied.
  // A reply that lacks its body reaches its handlers as a network failure, so this is all to test.
  bool ok() const { return res_code == 0; }
  bool is(SV_ERR code) const { return res_code == toInt(code); }
};

}  // namespace proto
