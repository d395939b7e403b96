#pragma once

#include "engine/prelude.h"
#include "net/api/records/friend.h"

namespace proto {

struct FriendSearchSendData {
  std::string inviteid;
  FIELDS(inviteid);
};

struct FriendSearchReceiveData {
  std::vector<FriendUserInfo> user;
  FIELDS(user);
};

struct FollowAddSendData {
  std::vector<int32_t> userids;  // unused places hold 0
  FIELDS(userids);
};

struct FollowAddReceiveData {
  std::vector<int32_t> request_userids;  // those now followed
  int32_t is_friend_full = 0;
  FIELDS(request_userids, is_friend_full);
};

struct FollowUnFollowSendData {
  int32_t userid = 0;
  FIELDS(userid);
};

struct FollowUnFollowReceiveData {
  FIELDS();
};

struct FollowoFollowShowSendData {
  FIELDS();
};

struct FollowoFollowShowReceiveData {
  int32_t follow_max = 0;
  std::vector<FriendUserInfo> friends;
  FIELDS(follow_max, friends);
};

struct FollowFollowerShowSendData {
  int32_t page = 0;  // from 0
  FIELDS(page);
};

struct FollowFollowerShowReceiveData {
  std::vector<FriendUserInfo> friends;
  int32_t follower_num = 0;
  int32_t page_max = 0;
  FIELDS(friends, follower_num, page_max);
};

}  // namespace proto
