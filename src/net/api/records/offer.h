#pragma once

#include "engine/prelude.h"
#include "net/api/by_name.h"
#include "net/api/records/reward.h"

NAMED_ENUM(PAY_TYPE, int32_t, NULL_, GOLD, FP, COIN, ITEM, FREE, SECURE_COIN, CARD);

// The commander type that a gacha is for; `MIX` is for several.
NAMED_ENUM(GACHA_DRAVEL_SELECT_TYPE, int8_t, NULL_, MERCENARY, GOLDWARDEN, THIEF, SINGER, MIX);

NAMED_ENUM(ITEM_SHOP_BUY_TYPE, int32_t, NONE, ITEM, STAMP, CARD_CONTAINER_MAX_EXTEND,
           CARD_MAX_EXTEND);

namespace proto {

struct ItemShopLineupInteriorInfo {
  ITEM_SHOP_BUY_TYPE buy_type{};
  int32_t buy_typeid = 0;
  int32_t num = 0;
  int32_t own_num = 0;
  FIELDS(buy_type, buy_typeid, num, own_num);
  BY_NAME(buy_type);
};

// One entry of the item shop.
struct ItemShopLineupInfo {
  int32_t item_shop_lineupid = 0;
  int32_t pictid = 0;
  std::string lineup_name;
  PAY_TYPE pay_type{};
  int32_t pay_typeid = 0;  // the paying item
  int32_t price = 0;
  int32_t stock_num = 0;
  int32_t stock_remain_num = 0;
  int8_t stock_type = 0;   // not 0: the stock is limited
  int32_t appear_end = 0;  // -1: always on sale
  std::string note;
  int32_t buy_num_max = 0;
  std::vector<ItemShopLineupInteriorInfo> interiors;
  FIELDS(item_shop_lineupid, pictid, lineup_name, pay_type, pay_typeid, price, stock_num,
         stock_remain_num, stock_type, appear_end, note, buy_num_max, interiors);
  BY_NAME(pay_type);
};

struct GachaGiftRewardInfo {
  int32_t is_empty = 0;  // a blank that gives nothing
  RewardInfo reward;
  FIELDS(is_empty, reward);
};

// A gift that comes with a draw.
struct GachaGiftInfo {
  int32_t is_random = 0;  // only one of the rewards is given
  std::vector<GachaGiftRewardInfo> rewards;
  FIELDS(is_random, rewards);
};

// One draw size of a gacha; the sizes of one gacha share a `groupid`.
struct GachaInfo {
  int32_t gachaid = 0;
  std::string gacha_name;
  std::string buymsg;
  std::string submsg;
  int32_t category_num = 0;
  int32_t order_num = 0;
  int32_t groupid = 0;
  int8_t gacha_type = 0;
  GACHA_DRAVEL_SELECT_TYPE dravel_type{};
  PAY_TYPE pay_type{};
  int32_t pay_typeid = 0;  // the paying item
  int32_t price = 0;
  int32_t card_num = 0;
  int32_t card_num_max = 0;  // cards that one draw gives
  int32_t play_count = 0;
  int32_t play_count_priority_price = 0;
  int32_t play_count_1day = 0;
  int32_t play_count_max = 0;  // 0: no limit
  int32_t play_count_1day_max = 0;
  int32_t user_select_max = 0;  // above 0: the player picks the lineup
  int8_t is_stepup_price = 0;
  int8_t is_daily_first = 0;
  std::string image_l_url;
  std::string image_s_url;
  std::string info_url;
  int32_t end_time = 0;  // -1: never
  std::vector<GachaGiftInfo> gifts;
  int8_t is_odds_view = 0;
  int32_t stepup_count = 0;
  int8_t is_last_step = 0;
  FIELDS(gachaid, gacha_name, buymsg, submsg, category_num, order_num, groupid, gacha_type,
         dravel_type, pay_type, pay_typeid, price, card_num, card_num_max, play_count,
         play_count_priority_price, play_count_1day, play_count_max, play_count_1day_max,
         user_select_max, is_stepup_price, is_daily_first, image_l_url, image_s_url, info_url,
         end_time, gifts, is_odds_view, stepup_count, is_last_step);
  BY_NAME(pay_type);
};

}  // namespace proto
