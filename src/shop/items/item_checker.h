#pragma once

#include "net/api/records/item.h"

struct ItemCsvData;

namespace item {
enum class ErrorType { None, BpMax, ApMax, NotHave };
// `EnoughItem`: too few are held for one exchange. `ItemMax`: no room for what it gives.
enum class ExchangeErrorType { None, EnoughItem, ItemMax };
}  // namespace item

// Whether items can be used or exchanged now.
namespace ItemChecker {

item::ErrorType IsUsable(const Ptr<const ItemCsvData>& row);
item::ExchangeErrorType IsExchange(const proto::ItemInfo& item);
// Above 0 exactly when one exchange can be paid for, and its reward fits.
int32_t GetExchangeMaxNum(const proto::ItemInfo& item);
// How much of that reward the player holds, and may hold.
int32_t GetCurrentHaveNum(const proto::RewardInfo& reward);
int32_t GetHaveMaxNum(const proto::RewardInfo& reward);

}  // namespace ItemChecker
