#pragma once

#include "engine/prelude.h"
#include "shared/masterdata/game_enums.h"

namespace proto {

// The base parameters of one job.
struct JobInfo {
  int32_t hp = 0;
  int32_t atkp = 0;
  int32_t intp = 0;
  int32_t mndp = 0;
  FIELDS(hp, atkp, intp, mndp);
};

// The logged-in player.
struct UserInfo {
  int32_t userid = 0;
  std::string name;
  DRAVEL_TYPE active_dravel_type{};
  int32_t dravel_rank = 0;
  int32_t lv = 0;
  int32_t exp = 0;
  int32_t now_lv_exp = 0;   // gained within this level
  int32_t next_lv_exp = 0;  // still missing to the next
  int32_t fame = 0;
  int64_t leader_card_uniqid = 0;
  int32_t leader_cardid = 0;
  std::string comment;
  int32_t ap = 0;
  int32_t ap_max = 0;
  int32_t ap_next_sec = 0;  // until the next point comes back
  int32_t ap_heal_sec = 0;  // for each point
  int32_t bp = 0;
  int32_t bp_max = 0;
  int32_t bp_next_sec = 0;
  int32_t bp_heal_sec = 0;
  int32_t card_max_extend = 0;  // bought so far, up to `card_extend_limit`
  int32_t card_num = 0;
  int32_t card_max = 0;
  int32_t card_extend_limit = 0;
  int32_t card_container_num = 0;  // the container is the warehouse
  int32_t card_container_max_extend = 0;
  int32_t card_container_max = 0;
  int32_t card_container_extend_limit = 0;
  int32_t sphr_num = 0;
  int32_t sphr_max = 0;
  int32_t friend_max = 0;
  int32_t friend_max_extend = 0;
  int32_t friend_extend_limit = 0;
  int32_t gold = 0;
  int32_t fp = 0;
  int32_t coin = 0;  // spendable together with `coin_free`
  int32_t coin_free = 0;
  int8_t enter_state = 0;
  int8_t navi_type = 0;
  std::string inviteid;
  std::vector<JobInfo> jobs;  // indexed by `JOB_TYPE`
  int32_t deck_max_per_dravel = 0;
  int32_t deck_max_alchemist = 0;
  std::string tag_name;
  int32_t support_deck_set_card_num = 0;  // support slots that are open
  std::string bridgeid;
  int32_t buddy_num = 0;
  int32_t buddy_max = 0;
  FIELDS(userid, name, active_dravel_type, dravel_rank, lv, exp, now_lv_exp, next_lv_exp, fame,
         leader_card_uniqid, leader_cardid, comment, ap, ap_max, ap_next_sec, ap_heal_sec, bp,
         bp_max, bp_next_sec, bp_heal_sec, card_max_extend, card_num, card_max, card_extend_limit,
         card_container_num, card_container_max_extend, card_container_max,
         card_container_extend_limit, sphr_num, sphr_max, friend_max, friend_max_extend,
         friend_extend_limit, gold, fp, coin, coin_free, enter_state, navi_type, inviteid, jobs,
         deck_max_per_dravel, deck_max_alchemist, tag_name, support_deck_set_card_num, bridgeid,
         buddy_num, buddy_max);
};

// A commander's look. The order of the fields is part of the wire format.
struct AvatarInfo {
  int32_t costumeid = 0;
  std::vector<int32_t> avatar_partsids;
  FIELDS(costumeid, avatar_partsids);
};

}  // namespace proto
