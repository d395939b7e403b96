#pragma once

#include "engine/prelude.h"
#include "net/api/raid/partners.h"
#include "net/api/records/battle.h"
#include "net/api/records/boss.h"
#include "shared/masterdata/game_enums.h"

// Who may join a room.
NAMED_ENUM(TEAMBATTLE_ROOM_TYPE, int8_t, NORMAL, FRIEND);

namespace proto {

struct TeamBattleRoomMemberInfo {
  int32_t userid = 0;  // 0 or less: the slot is free
  int8_t is_burst = 0;
  FIELDS(userid, is_burst);
};

struct TeamBattleRoomInfo {
  int64_t roomid = 0;
  int32_t bossid = 0;
  PartnerInfo owner;
  int16_t owner_leader_card_fame = 0;
  int32_t need_deck_rank = 0;
  int32_t need_hp = 0;
  int16_t need_fame = 0;
  std::string comment;
  TeamBattleBossGroupInfo boss_group;                 // its first boss is the room's
  std::vector<TeamBattleRoomMemberInfo> entry_users;  // from commander type 1 on
  FIELDS(roomid, bossid, owner, owner_leader_card_fame, need_deck_rank, need_hp, need_fame, comment,
         boss_group, entry_users);
};

// A category of the room search.
struct TeamBattleBossSearchInfo {
  int32_t searchid = 0;
  std::string name;
  FIELDS(searchid, name);
};

// The way into a room, and the terms of its continues.
struct TeamBattleRoomAccess {
  BattleSvInfo battlesv;
  int8_t is_unlimited_free_continue = 0;
  int32_t unlimited_free_continue_lv = 0;
  int32_t free_continue_remain = 0;
  FIELDS(battlesv, is_unlimited_free_continue, unlimited_free_continue_lv, free_continue_remain);
};

struct TeamBattleMultiRoomCreateSendData {
  int32_t bossid = 0;
  DRAVEL_TYPE deck_dravel_type{};
  int8_t deck_dravel_type_idx = 0;
  TEAMBATTLE_ROOM_TYPE room_type{};
  std::string pass;
  int8_t deck_rank = 0;  // this, `hp` and `fame` are the least that may join
  int32_t hp = 0;
  int16_t fame = 0;
  std::string comment;
  FIELDS(bossid, deck_dravel_type, deck_dravel_type_idx, room_type, pass, deck_rank, hp, fame,
         comment);
};

struct TeamBattleMultiRoomCreateReceiveData : TeamBattleRoomAccess {};

struct TeamBattleMultiRoomEnterSendData {
  int64_t roomid = 0;
  DRAVEL_TYPE deck_dravel_type{};
  int8_t deck_dravel_type_idx = 0;
  FIELDS(roomid, deck_dravel_type, deck_dravel_type_idx);
};

struct TeamBattleMultiRoomEnterReceiveData : TeamBattleRoomAccess {};

// An id of 0 matches any.
struct TeamBattleMultiRoomSearchSendData {
  DRAVEL_TYPE deck_dravel_type{};
  int8_t deck_dravel_type_idx = 0;
  std::string pass;
  int8_t is_rookie = 0;
  int32_t bossid = 0;
  int32_t boss_groupid = 0;
  int32_t searchid = 0;
  int32_t quest_get_time = 0;  // 0 until a reply is held, then the server's time
  int8_t is_auto = 0;
  FIELDS(deck_dravel_type, deck_dravel_type_idx, pass, is_rookie, bossid, boss_groupid, searchid,
         quest_get_time, is_auto);
};

// An empty list of categories or groups leaves the earlier one in force.
struct TeamBattleMultiRoomSearchReceiveData {
  std::vector<TeamBattleRoomInfo> rooms;
  std::vector<TeamBattleBossSearchInfo> search_datas;
  std::vector<TeamBattleBossGroupInfo> normal_groups;
  std::vector<TeamBattleBossGroupInfo> special_groups;
  std::vector<TeamBattleBossGroupInfo> key_groups;
  std::vector<TeamBattleBossGroupInfo> event_groups;
  int64_t reserve_roomid = 0;
  int32_t reserve_limit_time = 0;
  int32_t retry_interval = 0;    // milliseconds
  int32_t auto_search_time = 0;  // seconds
  FIELDS(rooms, search_datas, normal_groups, special_groups, key_groups, event_groups,
         reserve_roomid, reserve_limit_time, retry_interval, auto_search_time);
};

struct TeamBattleMultiRoomReserveSendData {
  int64_t roomid = 0;
  DRAVEL_TYPE deck_dravel_type{};
  FIELDS(roomid, deck_dravel_type);
};

struct TeamBattleMultiRoomReserveReceiveData {
  int32_t reserve_limit_time = 0;
  FIELDS(reserve_limit_time);
};

struct TeamBattleMultiRoomReserveCancelSendData {
  int64_t roomid = 0;
  DRAVEL_TYPE deck_dravel_type{};
  FIELDS(roomid, deck_dravel_type);
};

// No screen sends these two searches.

struct TeamBattleMultiRoomSearchDravelTypeSendData {
  FIELDS();
};

struct TeamBattleMultiRoomSearchDravelTypeReceiveData {
  DRAVEL_TYPE dravel_type{};
  int8_t matching_room_num = 0;
  FIELDS(dravel_type, matching_room_num);
};

struct TeamBattleMultiRoomSearchForStressSendData {
  FIELDS();
};

struct TeamBattleMultiRoomSearchForStressReceiveData {
  int64_t roomid = 0;
  DRAVEL_TYPE dravel_type{};
  FIELDS(roomid, dravel_type);
};

}  // namespace proto
