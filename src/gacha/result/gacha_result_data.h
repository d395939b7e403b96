#pragma once

#include "net/api/records/reward.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/card_csv_data.h"
#include "shared/masterdata/sphere_tables.h"

// Where a drawn reward went, one per reward of a draw reply.
NAMED_ENUM(GACHA_RESULT_ADD_TYPE, int32_t, DIRECT, PRESENT_BOX, sizeof_GACHA_RESULT_ADD_TYPE);
// Where a gift of a draw went.
NAMED_ENUM(GACHA_GIFT_ADD_TYPE, int32_t, NONE, DIRECT, PRESENT_BOX, sizeof_GACHA_GIFT_ADD_TYPE);

// One drawn reward of the draw result scene.
struct GachaResultData {
  int64_t uniqid = 0;
  proto::RewardInfo reward_info;
  int32_t num = 0;
  bool is_new = false;
  bool is_present_box = false;
  int32_t auto_fusion_used_num = 0;
  int32_t auto_loveup_used_num = 0;
  Ptr<const CardCsvData> card_csv;
  Ptr<const SphrCsvData> sphr_csv;
  Ptr<const BuddyCsvData> buddy_csv;
  std::vector<int32_t> honor_ids;

  bool isCard() const { return static_cast<bool>(card_csv); }
  bool isSphr() const { return static_cast<bool>(sphr_csv); }
  bool isChaliceSphr() const { return sphr_csv && sphr_csv->isChalice(); }
  bool isBuddy() const { return static_cast<bool>(buddy_csv); }
  bool isCharacter() const { return isCard() || isBuddy(); }
  bool isNewCharacter() const { return isCharacter() && is_new; }
  bool isHonor() const { return !honor_ids.empty(); }
};
