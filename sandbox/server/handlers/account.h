#pragma once

#include "net/api/core/session.h"
#include "sandbox/server/call.h"

namespace sandbox {

// What every account has. A feature keeps its own state in a record of its own.
struct Account {
  // Absent until `UserCreate`.
  Ptr<proto::UserInfo> user;
  proto::GameOption game_option;
  proto::PushOption push_option;
  int64_t tutorial_flag = 0;
  int64_t navi_unlock_flag = 1;
  int64_t cl_behavior_flag = 0;
  // A bit for each `FEATURE_TYPE`. Everything is open from the start.
  int64_t unlock_feature_flag = -1;
  // When the user's points were last brought up to date.
  int32_t points_time = 0;
  FIELDS(user, game_option, push_option, tutorial_flag, navi_unlock_flag, cl_behavior_flag,
         unlock_feature_flag, points_time);
};

// The code with which another device may take up the account, once.
struct ShareCode {
  std::string digest;
  int32_t expire_time = 0;
  FIELDS(digest, expire_time);
};

// Nine digits.
std::string inviteIdOf(int32_t userid);

// Refuses a name that is too short or too long.
void requireUserName(std::string_view name);
// Gives the account its user, and all that a new user starts with.
void createUser(Call& call, const std::string& name, DRAVEL_TYPE type);

}  // namespace sandbox
