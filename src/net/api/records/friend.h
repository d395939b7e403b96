#pragma once

#include "engine/prelude.h"
#include "net/api/wide_enum.h"
#include "shared/masterdata/game_enums.h"

// What another player is to this one. Friends follow each other.
NAMED_ENUM(FRIEND_STATE, int8_t, OTHER, REQUEST_SEND, REQUEST_RECEIVE, FRIEND, MYSELF, FOLLOW,
           FOLLOWER);

namespace proto {

// Another player, as lists show them.
struct FriendUserInfo {
  int32_t userid = 0;
  std::string name;
  DRAVEL_TYPE dravel_type{};
  int8_t is_burst = 0;
  int32_t lv = 0;
  int8_t deck_rank = 0;
  FRIEND_STATE state{};
  int32_t leader_cardid = 0;
  int32_t leader_card_lv = 0;
  int32_t leader_card_fame = 0;
  int32_t last_login_time = 0;
  std::string comment;
  int32_t pvp_point = 0;
  int8_t is_first_matching = 0;
  int8_t is_rookie_bonus = 0;
  std::vector<int32_t> deck_honorids;
  FIELDS(userid, name, dravel_type, is_burst, lv, deck_rank, state, leader_cardid, leader_card_lv,
         leader_card_fame, last_login_time, comment, pvp_point, is_first_matching, is_rookie_bonus,
         deck_honorids);
};

// Some replies carry the relation in 32 bits.
using WideFriendState = WideEnum<FRIEND_STATE, int32_t>;

struct FriendStateInfo {
  int32_t userid = 0;
  WideFriendState friend_state;
  FIELDS(userid, friend_state);
};

}  // namespace proto
