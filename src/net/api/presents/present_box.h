/*
 * Describes the messages for showing the present box and for taking presents from it, one by id or
 * many by type. Both ways of taking answer with the same fields, held in a common base. `FIELDS`
 * gives the names and order that the JSON tables are built from, so its order also sets the
 * positional keys.
 */
#pragma once

#include "engine/prelude.h"
#include "net/api/records/card.h"
#include "net/api/records/fusion_result.h"
#include "net/api/records/item.h"
#include "net/api/records/reward.h"
#include "net/api/records/user.h"

NAMED_ENUM(PRESENT_BOX_RECV_TYPE, int32_t, CARD, ITEM_TODAY, OTHER);

namespace proto {

struct PresentBoxInfo {
  int64_t presentid = 0;
  uint32_t add_elapsed_sec = 0;  // since it arrived
  uint32_t limit_tm = 0;         // 0: never expires
  RewardInfo reward;
  std::string comment;
  int8_t auto_fusion_used = 0;
  int8_t auto_loveup_used = 0;
  FIELDS(presentid, add_elapsed_sec, limit_tm, reward, comment, auto_fusion_used, auto_loveup_used);
};

// With no fields, this request is sent as empty text and not as `{}`.
struct PresentBoxShowSendData {
  FIELDS();
};

struct PresentBoxShowReceiveData {
  std::vector<PresentBoxInfo> presents;
  std::vector<PresentBoxInfo> histories;
  FIELDS(presents, histories);
};

// What taking presents has brought.
struct PresentTakeInfo {
  // Made along with the record, so it is there even in a blank reply, and the reader fills it in
  // place.
  Ptr<UserInfo> user = makePtr<UserInfo>();
  std::vector<ResultRewardInfo> result_rewards;
  std::vector<Ptr<CardInfo>> new_cards;
  std::vector<Ptr<CardStackInfo>> new_stack_cards;
  std::vector<Ptr<ItemInfo>> new_items;
  std::vector<Ptr<SphrInfo>> new_sphrs;
  std::vector<Ptr<BuddyInfo>> new_buddys;
  std::vector<int32_t> new_stampids;
  std::vector<int64_t> presentid;  // those taken
  // Kept apart from the ids taken, so one reply can report a take that succeeded in part.
  std::vector<int64_t> failed_presentid;
  std::vector<AutoFusionResultInfo> auto_fusion_result;
  std::vector<AutoLoveupResultInfo> auto_loveup_result;
  FIELDS(user, result_rewards, new_cards, new_stack_cards, new_items, new_sphrs, new_buddys,
         new_stampids, presentid, failed_presentid, auto_fusion_result, auto_loveup_result);
};

struct PresentBoxRecvSendData {
  int64_t presentid = 0;
  FIELDS(presentid);
};

// Reply types are found by the API's name, so this one needs its own type though it adds no field.
struct PresentBoxRecvReceiveData : PresentTakeInfo {};

struct PresentBoxMultiRecv2SendData {
  int8_t is_coin_recv = 0;  // 1: paid currency too
  // While empty, the list is left out of the JSON altogether, except in the stored style.
  std::vector<PRESENT_BOX_RECV_TYPE> receive_types;
  FIELDS(is_coin_recv, receive_types);
};

struct PresentBoxMultiRecv2ReceiveData : PresentTakeInfo {};

}  // namespace proto
