/*
 * Carries the exchanges of a team race: showing the race that is held, entering it with a deck,
 * and asking for the result. An entry reply gives the server to reach along with a floor and a
 * room, and the result request is keyed by a floor id alone. The race description and the result
 * list their rewards in the same record, so a change to it affects both.
 */
#pragma once

#include "engine/prelude.h"
#include "net/api/records/battle.h"
#include "net/api/records/friend.h"
#include "net/api/records/reward.h"
#include "net/api/records/user.h"
#include "shared/masterdata/game_enums.h"

namespace proto {

struct TeamRaceRewardInfo {
  int32_t type = 0;   // picks its heading
  RewardInfo reward;  // a row without it cannot be read
  FIELDS(type, reward);
};

struct TeamRaceInfo {
  int32_t race_groupid = 0;  // 0: no race is being held
  std::string name;
  int8_t rating = 0;
  std::string rating_name;
  int32_t pictid = 0;
  std::string open_url;
  std::vector<TeamRaceRewardInfo> rewards;
  int32_t start_time = 0;
  int32_t end_time = 0;
  FIELDS(race_groupid, name, rating, rating_name, pictid, open_url, rewards, start_time, end_time);
};

struct TeamRaceShowSendData {
  FIELDS();
};

struct TeamRaceShowReceiveData {
  int8_t rating = 0;
  TeamRaceInfo race;
  FIELDS(rating, race);
};

struct TeamRaceEntrySendData {
  DRAVEL_TYPE deck_dravel_type{};
  int8_t deck_dravel_type_idx = 0;
  std::string pass;
  FIELDS(deck_dravel_type, deck_dravel_type_idx, pass);
};

struct TeamRaceEntryReceiveData {
  BattleSvInfo racesv;
  int8_t is_create = 0;  // above 0: this client creates the room
  int64_t floorid = 0;
  int64_t roomid = 0;
  FIELDS(racesv, is_create, floorid, roomid);
};

struct TeamRaceResultSendData {
  int64_t floorid = 0;
  FIELDS(floorid);
};

struct TeamRaceResultReceiveData {
  // Points to a blank record from construction, so a default-built reply holds no null here.
  Ptr<UserInfo> user = makePtr<UserInfo>();
  int64_t my_roomid = 0;
  int8_t old_rating = 0;
  int8_t new_rating = 0;
  std::vector<FriendUserInfo> members;
  std::vector<TeamRaceRewardInfo> rewards;
  FIELDS(user, my_roomid, old_rating, new_rating, members, rewards);
};

}  // namespace proto
