#pragma once

#include "engine/prelude.h"
#include "net/api/nullable_text.h"
#include "shared/masterdata/game_enums.h"

// What the player owns. Unique ids are never 0; in a list of slots a 0 is an empty one.
// Some replies key these records by position, so the order of the fields is part of the wire
// format.

namespace proto {

struct PassiveInfo {
  int32_t hp = 0;
  int32_t atkp = 0;
  FIELDS(hp, atkp);
};

struct CardParam {
  int32_t hp = 0;
  int32_t atkp = 0;
  int32_t intp = 0;
  int32_t mndp = 0;
  FIELDS(hp, atkp, intp, mndp);
  bool operator==(const CardParam&) const = default;
};

struct SummonsParam {
  int32_t summonsid = 0;
  int32_t hp = 0;
  int32_t atkp = 0;
  int32_t intp = 0;
  int32_t mndp = 0;
  int32_t defp = 0;
  int32_t mdefp = 0;
  FIELDS(summonsid, hp, atkp, intp, mndp, defp, mdefp);
  bool operator==(const SummonsParam&) const = default;
};

struct CardInfo {
  int64_t uniqid = 0;
  int32_t cardid = 0;
  int32_t lv = 0;
  int32_t lv_max = 0;
  int32_t exp = 0;
  int32_t love = 0;
  std::vector<int16_t> skill_lv;
  int32_t hp = 0;
  int32_t atkp = 0;
  int32_t intp = 0;
  int32_t mndp = 0;
  std::vector<CardParam> alchemist_param;
  std::vector<SummonsParam> summons_param;
  int32_t next_lv_exp = 0;     // still missing to the next level
  int32_t now_lv_exp = 0;      // gained within this level
  int32_t add_exp = 0;         // what it gives as fusion material
  int32_t base_add_price = 0;  // gold for each material fused into it
  int8_t is_lock = 0;
  int32_t create_time = 0;
  int32_t fame = 0;
  int32_t slot = 0;
  std::vector<PassiveInfo> passive;
  FIELDS(uniqid, cardid, lv, lv_max, exp, love, skill_lv, hp, atkp, intp, mndp, alchemist_param,
         summons_param, next_lv_exp, now_lv_exp, add_exp, base_add_price, is_lock, create_time,
         fame, slot, passive);
};

// Cards of a stackable kind, which are held as a count.
struct CardStackInfo {
  int32_t cardid = 0;
  int32_t num = 0;
  int32_t hp = 0;
  int32_t atkp = 0;
  int32_t intp = 0;
  int32_t mndp = 0;
  int32_t add_exp = 0;
  int32_t base_add_price = 0;
  FIELDS(cardid, num, hp, atkp, intp, mndp, add_exp, base_add_price);
};

struct SphrInfo {
  int64_t uniqid = 0;
  int32_t sphrid = 0;
  int32_t lv = 0;
  int32_t exp = 0;
  int32_t next_lv_exp = 0;
  int32_t now_lv_exp = 0;
  int32_t add_exp = 0;
  int32_t base_add_price = 0;
  int8_t is_lock = 0;
  int32_t create_time = 0;
  FIELDS(uniqid, sphrid, lv, exp, next_lv_exp, now_lv_exp, add_exp, base_add_price, is_lock,
         create_time);
};

struct BuddyInfo {
  int64_t uniqid = 0;
  int32_t buddyid = 0;
  int32_t lv = 0;
  int32_t exp = 0;
  int32_t next_lv_exp = 0;
  int32_t now_lv_exp = 0;
  int32_t add_exp = 0;
  int32_t base_add_price = 0;
  int8_t is_lock = 0;
  int32_t create_time = 0;
  FIELDS(uniqid, buddyid, lv, exp, next_lv_exp, now_lv_exp, add_exp, base_add_price, is_lock,
         create_time);
};

struct DeckInfo {
  DRAVEL_TYPE dravel_type{};
  int8_t idx = 0;  // within its commander type
  JOB_TYPE job_type{};
  int8_t leader_card_idx = 0;
  std::vector<int64_t> card_uniqid;
  std::vector<int64_t> support_card_uniqid;
  std::vector<int64_t> sphr_uniqid;
  std::vector<int64_t> buddy_uniqid;
  NullableText name;  // null while the deck has none
  int8_t is_active = 0;
  int8_t is_rental = 0;  // the deck that other players borrow
  int8_t deck_rank = 0;
  FIELDS(dravel_type, idx, job_type, leader_card_idx, card_uniqid, support_card_uniqid, sphr_uniqid,
         buddy_uniqid, name, is_active, is_rental, deck_rank);
};

// A sphere slot of another player's deck; the id 0 marks an empty one.
struct DeckSphrInfo {
  int32_t sphrid = 0;
  int32_t lv = 0;
  FIELDS(sphrid, lv);
};

struct DeckBuddyInfo {
  int32_t buddyid = 0;
  int16_t lv = 0;
  FIELDS(buddyid, lv);
};

}  // namespace proto
