#pragma once

#include "engine/prelude.h"
#include "net/api/records/boss.h"
#include "net/api/records/item.h"

namespace proto {

// Spends a key on a locked boss.
struct UserBuffExecSendData {
  int32_t user_buff_id = 0;
  FIELDS(user_buff_id);
};

// Each record replaces the one held with the same id.
struct UserBuffExecReceiveData {
  std::vector<TeamBattleBossInfo> unlock_bosses;
  std::vector<Ptr<ItemInfo>> update_items;
  FIELDS(unlock_bosses, update_items);
};

}  // namespace proto
