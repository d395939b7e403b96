#pragma once

#include "engine/prelude.h"
#include "net/api/records/friend.h"
#include "shared/masterdata/game_enums.h"

namespace proto {

struct UserProfileDeckInfo {
  DRAVEL_TYPE dravel_type{};
  int8_t is_burst = 0;
  JOB_TYPE job_type{};
  int8_t deck_rank = 0;
  int32_t leader_cardid = 0;
  int32_t leader_card_lv = 0;
  int32_t leader_card_fame = 0;
  FIELDS(dravel_type, is_burst, job_type, deck_rank, leader_cardid, leader_card_lv,
         leader_card_fame);
};

struct UserProfileInfo {
  std::string name;
  int32_t lv = 0;
  int32_t hp = 0;
  int32_t atkp = 0;
  int32_t intp = 0;
  int32_t mndp = 0;
  UserProfileDeckInfo deck;
  std::string comment;
  int32_t last_login_time = 0;
  FRIEND_STATE friend_state{};
  int32_t pvp_point = 0;
  std::vector<int32_t> deck_honorids;
  FIELDS(name, lv, hp, atkp, intp, mndp, deck, comment, last_login_time, friend_state, pvp_point,
         deck_honorids);
};

struct UserProfileShowSendData {
  int32_t userid = 0;
  FIELDS(userid);
};

struct UserProfileShowReceiveData {
  UserProfileInfo profile;
  FIELDS(profile);
};

struct UserSetNameSendData {
  std::string name;
  FIELDS(name);
};

struct UserSetCommentSendData {
  std::string comment;
  FIELDS(comment);
};

struct NaviSelectSendData {
  int8_t navi_type = 0;
  FIELDS(navi_type);
};

}  // namespace proto
