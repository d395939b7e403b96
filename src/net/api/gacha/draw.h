/*
 * Requests and replies for drawing from a gacha, either by its id and a way of paying or by an
 * item and a count. A reply brings the prizes along with the player's changed records and, for the
 * first kind, what the reveal shows. Lists that are absent stay empty, but user and item must be
 * present on the wire.
 */
#pragma once

#include "engine/prelude.h"
#include "net/api/records/card.h"
#include "net/api/records/fusion_result.h"
#include "net/api/records/item.h"
#include "net/api/records/offer.h"
#include "net/api/records/reward.h"
#include "net/api/records/user.h"
#include "shared/masterdata/game_enums.h"

// How grandly a draw is revealed. The count stands for none.
NAMED_ENUM(GACHA_EXPECTANCY, int8_t, NORMAL, HIGHNORMAL, RARE, SUPERRARE, ULTRARARE, QUORVEXRARE,
           EXRARE, LEGEND, SPHR_NORMAL, SPHR_RARE, SPHR_QUORVEXRARE, SUPER_ULTRA, SUPER_LEGEND,
           EX_LEGEND, sizeof_GACHA_EXPECTANCY);

namespace proto {

struct GachaCutinInfo {
  int32_t uniqid = 0;
  int32_t pictid = 0;
  int32_t voiceid = 0;
  // Stays without a value when absent or null, which differs from an empty text.
  std::optional<std::string> text;
  int32_t reward_type = 0;  // a REWARD_TYPE, kept as the number the server sends
  FIELDS(uniqid, pictid, voiceid, text, reward_type);
};

struct GachaPlay2SendData {
  int32_t gachaid = 0;
  PAY_TYPE pay_type{};
  std::optional<std::string> gacha_hash;       // null when absent
  std::vector<RewardInfo> select_lineup_list;  // the prizes chosen, where the player picks
  int32_t popupid = 0;
  FIELDS(gachaid, pay_type, gacha_hash, select_lineup_list, popupid);
};

struct GachaPlay2ReceiveData {
  std::vector<Ptr<CardInfo>> cards;
  std::vector<Ptr<CardStackInfo>> stack_cards;
  std::vector<Ptr<SphrInfo>> sphrs;
  std::vector<Ptr<ItemInfo>> new_items;  // the amounts gained
  std::vector<Ptr<BuddyInfo>> buddys;
  Ptr<UserInfo> user = makePtr<UserInfo>();
  // A balance, where new_items holds gains: the two cannot be applied to the held items in the
  // same way.
  Ptr<ItemInfo> item = makePtr<ItemInfo>();  // what is left of the item spent
  std::vector<Ptr<GachaInfo>> gacha_list;
  std::vector<RewardInfo> gift_direct;
  std::vector<RewardInfo> gift_present;
  std::vector<ResultRewardInfo> rewards;  // the prizes drawn
  std::vector<int32_t> reward_adds;
  // When absent it stays zero, which is not the count that stands for none.
  GACHA_EXPECTANCY expectancy{};
  std::vector<GachaCutinInfo> cutin;
  std::vector<AutoFusionResultInfo> auto_fusion_result;
  std::vector<AutoLoveupResultInfo> auto_loveup_result;
  FIELDS(cards, stack_cards, sphrs, new_items, buddys, user, item, gacha_list, gift_direct,
         gift_present, rewards, reward_adds, expectancy, cutin, auto_fusion_result,
         auto_loveup_result);
};

struct GachaItemPlaySendData {
  int32_t itemid = 0;
  int32_t play_count = 0;
  std::optional<std::string> gacha_hash;  // null when absent
  FIELDS(itemid, play_count, gacha_hash);
};

// Shares many members with GachaPlay2ReceiveData, but their positions differ after gacha_list:
// gift_present has key 8 here and 9 there, so positional text for one does not fit the other.
struct GachaItemPlayReceiveData {
  std::vector<Ptr<CardInfo>> cards;
  std::vector<Ptr<CardStackInfo>> stack_cards;
  std::vector<Ptr<SphrInfo>> sphrs;
  std::vector<Ptr<ItemInfo>> new_items;
  std::vector<Ptr<BuddyInfo>> buddys;
  Ptr<UserInfo> user = makePtr<UserInfo>();
  Ptr<ItemInfo> item = makePtr<ItemInfo>();
  std::vector<Ptr<GachaInfo>> gacha_list;
  std::vector<RewardInfo> gift_present;
  std::vector<ResultRewardInfo> rewards;
  std::vector<ResultRewardInfo> present_box_cards;
  FIELDS(cards, stack_cards, sphrs, new_items, buddys, user, item, gacha_list, gift_present,
         rewards, present_box_cards);
};

}  // namespace proto
