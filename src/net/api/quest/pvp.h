/*
 * Carries the records of battles between players, which take two routes. In one, a start request
 * sends the player's decks, and the reply of `PvpStart2` brings the opponent, the log and the
 * result together. In the other, an entry request names decks by index, its reply gives a battle
 * server and a room, and the result is asked for afterwards by `roomid`. A field called `result`
 * is a refusal in some replies and a win in others, so check which one a record means before
 * testing it.
 */
#pragma once

#include "engine/prelude.h"
#include "net/api/records/battle.h"
#include "net/api/records/envelope.h"
#include "net/api/records/user.h"
#include "shared/masterdata/game_enums.h"

NAMED_ENUM(PVP_BATTLE_TYPE, int32_t, FREE, RANK);

namespace proto {

// One of the player's decks, as a start request names it.
struct PvpDeckInfo {
  DRAVEL_TYPE dravel_type{};
  JOB_TYPE job_type{};
  int8_t deck_idx = 0;
  int32_t leader_card_idx = 0;
  // The player's own deck is named by 64-bit unique ids, while the opponent's comes as 32-bit
  // `cardid` values with their levels. The two must not be mixed: a unique id above 2147483647
  // does not fit in an `int32_t`.
  std::vector<int64_t> card_uniqid;
  std::vector<int64_t> support_card_uniqid;
  std::vector<int64_t> sphr_uniqid;
  std::vector<int64_t> buddy_uniqid;
  FIELDS(dravel_type, job_type, deck_idx, leader_card_idx, card_uniqid, support_card_uniqid,
         sphr_uniqid, buddy_uniqid);
};

struct PvpEnemyInfo {
  int32_t userid = 0;
  std::string name;
  int32_t pvp_point = 0;
  int8_t state = 0;
  int32_t last_login_time = 0;
  std::string comment;
  FIELDS(userid, name, pvp_point, state, last_login_time, comment);
};

struct PvpEnemyCardInfo {
  int32_t cardid = 0;
  int32_t lv = 0;
  int32_t fame = 0;
  int32_t love = 0;
  FIELDS(cardid, lv, fame, love);
};

struct PvpDeckSphrInfo {
  int32_t sphrid = 0;
  int32_t lv = 0;
  FIELDS(sphrid, lv);
};

struct PvpDeckBuddyInfo {
  int32_t buddyid = 0;
  int32_t lv = 0;
  FIELDS(buddyid, lv);
};

// The deck has stats of its own because its card entries carry none: `PvpEnemyCardInfo` has no
// `hp` or `atkp` from which they could be added up.
struct PvpEnemyDeckInfo {
  DRAVEL_TYPE dravel_type{};
  JOB_TYPE job_type{};
  int8_t is_burst = 0;
  int32_t lv = 0;
  int32_t hp = 0;
  int32_t atkp = 0;
  int32_t intp = 0;
  int32_t mndp = 0;
  int32_t leader_card_idx = 0;
  std::vector<PvpEnemyCardInfo> cards;
  std::vector<PvpEnemyCardInfo> support_cards;
  std::vector<PvpDeckSphrInfo> sphrs;
  AvatarInfo avatars;
  std::vector<PvpDeckBuddyInfo> buddys;
  FIELDS(dravel_type, job_type, is_burst, lv, hp, atkp, intp, mndp, leader_card_idx, cards,
         support_cards, sphrs, avatars, buddys);
};

struct PvpShowSendData {
  FIELDS();
};

struct PvpShowReceiveData {
  // A blank record from a failed reply has 0 here too, which reads as no refusal, so
  // `cmndata.ok()` has to be tested first.
  int32_t result = 0;  // not 0: the number of a refusal's message
  int32_t pvp_point = 0;
  int32_t challenge = 0;
  PvpResetInfo pvp_reset;  // a reply without it cannot be read
  FIELDS(result, pvp_point, challenge, pvp_reset);
};

// One entry of a battle's log.
struct PvpResultCmdInfo {
  int32_t input_api = 0;  // a `BATTLE5_INPUT_API`
  std::string result_cmd;
  FIELDS(input_api, result_cmd);
};

struct PvpStart2SendData {
  PVP_BATTLE_TYPE type{};
  DRAVEL_TYPE select_dravel_type{};
  // Each deck carries its own `dravel_type`, so an entry can be told apart without relying on its
  // place in the list.
  std::vector<PvpDeckInfo> pvp_my_deck;  // one for each commander type
  FIELDS(type, select_dravel_type, pvp_my_deck);
};

// A whole battle, fought on the server, for the client to replay.
struct PvpStart2ReceiveData {
  int32_t btluid = 0;
  int32_t fieldid = 0;
  int32_t gimmickid = 0;
  int32_t cost_initial = 0;
  int32_t turn_max = 0;
  int32_t seed = 0;
  PvpEnemyInfo enemy_info;
  std::vector<PvpEnemyDeckInfo> pvp_enemy_deck;
  std::vector<int32_t> pvp_my_costumeid;
  int32_t hold_max = 0;
  // The battle is already decided when the log arrives. The entries are in list order, and
  // replaying them has no effect on `result` or on the points below.
  std::vector<PvpResultCmdInfo> result_cmds;
  std::vector<int32_t> deck_honorids;
  std::vector<int32_t> enemy_deck_honorids;
  int32_t result = 0;        // above 0: won
  // The change is after minus before: 1200 here and 1185 in `af_pvp_point` is a loss of 15.
  int32_t bf_pvp_point = 0;  // before
  int32_t af_pvp_point = 0;  // after
  int32_t challenge = 0;
  FIELDS(btluid, fieldid, gimmickid, cost_initial, turn_max, seed, enemy_info, pvp_enemy_deck,
         pvp_my_costumeid, hold_max, result_cmds, deck_honorids, enemy_deck_honorids, result,
         bf_pvp_point, af_pvp_point, challenge);
};

struct PvpEndSendData {
  // Ties the report to its battle: the start replies hand out a `btluid`, and this request sends
  // one back.
  int32_t btluid = 0;
  int8_t is_win = 0;
  int8_t is_retire = 0;
  std::vector<std::string> input_cmd;
  FIELDS(btluid, is_win, is_retire, input_cmd);
};

struct PvpEndReceiveData {
  // The 0 of a blank record reads as a battle not won, just like a real defeat; `cmndata.ok()` is
  // what tells them apart.
  int32_t result = 0;  // above 0: won
  int32_t bf_pvp_point = 0;
  int32_t af_pvp_point = 0;
  int32_t challenge = 0;
  FIELDS(result, bf_pvp_point, af_pvp_point, challenge);
};

struct PvpOnlineEntrySendData {
  PVP_BATTLE_TYPE type{};
  std::string pass;
  DRAVEL_TYPE dravel_type{};
  // Plain indices with no type beside them, so the order of the list is what says which commander
  // type an entry is for; leaving one out would shift those after it.
  std::vector<int8_t> deck_idx;  // one for each commander type
  FIELDS(type, pass, dravel_type, deck_idx);
};

struct PvpOnlineEntryReceiveData {
  int32_t result = 0;  // not 0: the number of a refusal's message
  int32_t fieldid = 0;
  int32_t turn_max = 0;
  BattleSvInfo pvpsv;
  // Read it after `cmndata.ok()` and `result`: 0 is also the default, so a blank record would
  // otherwise look like an order to create a room.
  int64_t roomid = 0;  // 0: create a room
  FIELDS(result, fieldid, turn_max, pvpsv, roomid);
};

struct PvpOnlineResultSendData {
  int64_t roomid = 0;
  FIELDS(roomid);
};

// Has no `challenge` count, unlike `PvpEndReceiveData`, so that number cannot be refreshed from
// this reply.
struct PvpOnlineResultReceiveData {
  int32_t result = 0;  // above 0: won
  int32_t bf_pvp_point = 0;
  int32_t af_pvp_point = 0;
  FIELDS(result, bf_pvp_point, af_pvp_point);
};

// Starts without a log. No screen sends them.

struct PvpStartSendData {
  PVP_BATTLE_TYPE type{};
  std::vector<PvpDeckInfo> pvp_my_deck;
  FIELDS(type, pvp_my_deck);
};

struct PvpStartReceiveData {
  int32_t result = 0;
  int32_t btluid = 0;
  int32_t fieldid = 0;
  int32_t gimmickid = 0;
  int32_t cost_initial = 0;
  int32_t turn_max = 0;
  int32_t seed = 0;
  PvpEnemyInfo enemy_info;
  std::vector<PvpEnemyDeckInfo> pvp_enemy_deck;
  std::vector<int32_t> pvp_my_costumeid;
  int32_t hold_max = 0;
  FIELDS(result, btluid, fieldid, gimmickid, cost_initial, turn_max, seed, enemy_info,
         pvp_enemy_deck, pvp_my_costumeid, hold_max);
};

// Names the opponent's decks as well as the player's, which `PvpStartSendData` does not. Its reply
// in turn leaves out `turn_max` and `pvp_my_costumeid`.
struct DebugPvpStartSendData {
  PVP_BATTLE_TYPE type{};
  std::vector<PvpDeckInfo> pvp_my_deck;
  std::vector<PvpDeckInfo> pvp_enemy_deck;
  FIELDS(type, pvp_my_deck, pvp_enemy_deck);
};

struct DebugPvpStartReceiveData {
  int32_t result = 0;
  int32_t btluid = 0;
  int32_t fieldid = 0;
  int32_t gimmickid = 0;
  int32_t cost_initial = 0;
  int32_t seed = 0;
  PvpEnemyInfo enemy_info;
  std::vector<PvpEnemyDeckInfo> pvp_enemy_deck;
  int32_t hold_max = 0;
  FIELDS(result, btluid, fieldid, gimmickid, cost_initial, seed, enemy_info, pvp_enemy_deck,
         hold_max);
};

}  // namespace proto
