/*
 * Requests and replies for listing gachas and looking into them: their prizes, their odds, and the
 * prizes to choose from or chosen before. Requests about particular gachas name them by id. A
 * prize is a record held by value, so on the wire an entry without one is refused, while an absent
 * list simply stays empty.
 */
#pragma once

#include "engine/prelude.h"
#include "net/api/records/offer.h"
#include "net/api/records/reward.h"
#include "net/api/records/user.h"

namespace proto {

struct GachaCategoryInfo {
  int32_t category_num = 0;
  int32_t pictid = 0;
  FIELDS(category_num, pictid);
};

struct GachaShowSendData {
  FIELDS();
};

struct GachaShowReceiveData {
  std::vector<GachaCategoryInfo> gacha_category_list;
  std::vector<Ptr<GachaInfo>> gacha_list;
  int8_t is_valid_lineup_cache = 0;  // 1: lineups fetched earlier still hold
  // Made at once, so it is not null before reading. On the wire a reply without it is refused; in
  // Stored style this blank record stays.
  Ptr<UserInfo> user = makePtr<UserInfo>();
  FIELDS(gacha_category_list, gacha_list, is_valid_lineup_cache, user);
};

struct GachaLineupInfo {
  RewardInfo prize;
  int8_t is_new = 0;  // 1: the player does not have it yet
  FIELDS(prize, is_new);
};

// The prizes of one gacha.
struct GachaLineupGachaInfo {
  int32_t gachaid = 0;
  std::vector<GachaLineupInfo> gacha_lineup_list;
  FIELDS(gachaid, gacha_lineup_list);
};

struct GachaLineupShow2SendData {
  std::vector<int32_t> gachaids;
  int32_t popupid = 0;
  FIELDS(gachaids, popupid);
};

// Entries carry their own gachaid, so they can be matched to the request without relying on order.
struct GachaLineupShow2ReceiveData {
  std::vector<GachaLineupGachaInfo> gachas;
  FIELDS(gachas);
};

struct GachaSelectLineupShowSendData {
  int32_t gachaid = 0;
  FIELDS(gachaid);
};

// The prizes that the player may choose from.
struct GachaSelectLineupShowReceiveData {
  int32_t gachaid = 0;
  std::vector<GachaLineupInfo> gacha_lineup_list;
  FIELDS(gachaid, gacha_lineup_list);
};

struct GachaSelectedListShowSendData {
  int32_t gachaid = 0;
  FIELDS(gachaid);
};

// The prizes chosen the last time.
struct GachaSelectedListShowReceiveData {
  int32_t gachaid = 0;
  std::vector<GachaLineupInfo> gacha_lineup_list;
  FIELDS(gachaid, gacha_lineup_list);
};

struct GachaPrizeOddsInfo {
  RewardInfo prize;
  int8_t is_new = 0;
  // For example, 250000 is 2.5 percent and 10000000 is certainty, well within 32 bits.
  int32_t odds = 0;  // 100000 is one percent
  FIELDS(prize, is_new, odds);
};

struct GachaLineupOddsInfo {
  std::string lineup_name;
  int32_t select_num = 0;
  std::vector<GachaPrizeOddsInfo> prize_list;
  FIELDS(lineup_name, select_num, prize_list);
};

struct GachaOddsShowSendData {
  int32_t gachaid = 0;
  int32_t popupid = 0;
  FIELDS(gachaid, popupid);
};

struct GachaOddsShowReceiveData {
  std::string odds_msg;
  std::vector<GachaLineupOddsInfo> lineup_infos;
  FIELDS(odds_msg, lineup_infos);
};

struct GachaBoxResetSendData {
  int32_t gachaid = 0;
  FIELDS(gachaid);
};

struct GachaBoxResetReceiveData {
  // Held by value, so a wire reply that lacks it or sends null is refused.
  GachaInfo gacha;
  FIELDS(gacha);
};

}  // namespace proto
