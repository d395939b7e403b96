/*
 * Describes the messages for viewing the festival, joining a side and claiming the bonus for a
 * tweet. The top reply lists the sides, and the `side_id` of one of them is what an entry request
 * sends. The three replies each embed a `CommonRes`, so the result of the action is read the same
 * way in all of them.
 */
#pragma once

#include "engine/prelude.h"
#include "net/api/shop/web_events.h"

// The festival, in which the player joins a side. No screen sends these requests.

namespace proto {

struct FesSideInfo {
  int32_t side_id = 0;
  int32_t icon_id = 0;
  std::string side_name;
  std::string chara_name;
  std::string info;
  std::string point_per;
  int32_t my_medal = 0;
  std::string entry_reward_str;
  FIELDS(side_id, icon_id, side_name, chara_name, info, point_per, my_medal, entry_reward_str);
};

struct FesTopSendData {
  FIELDS();
};

struct FesTopReceiveData {
  CommonRes res;
  std::string info;
  int32_t state = 0;
  // Separate from `FesSideInfo::side_id`: an entry request takes that id, not this value.
  int32_t side_idx = 0;
  std::vector<FesSideInfo> sides;
  int32_t is_fes_open = 0;
  int32_t is_get_tweet_bonus = 0;
  std::string use_tweet_msg;
  FIELDS(res, info, state, side_idx, sides, is_fes_open, is_get_tweet_bonus, use_tweet_msg);
};

struct FesEntrySendData {
  int32_t side_id = 0;
  FIELDS(side_id);
};

struct FesEntryReceiveData {
  CommonRes res;
  int32_t is_reward = 0;
  FIELDS(res, is_reward);
};

struct FesTweetBonusSendData {
  FIELDS();
};

struct FesTweetBonusReceiveData {
  CommonRes res;
  std::string result_msg;
  std::string use_tweet_msg;
  int32_t is_reward = 0;
  FIELDS(res, result_msg, use_tweet_msg, is_reward);
};

}  // namespace proto
