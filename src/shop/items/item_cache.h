#pragma once

#include "net/api/records/item.h"
#include "shared/singleton/singleton.h"

namespace proto {
struct AvatarShopBuyReceiveData;
struct CommonReceiveData;
struct GachaItemPlayReceiveData;
struct ItemExchangeReceiveData;
struct ItemShowReceiveData;
struct ItemUseReceiveData;
}  // namespace proto

using ItemInfos = std::vector<Ptr<proto::ItemInfo>>;

// The items that the player holds, and the requests that list, use, exchange and draw with them.
// Until the first list has arrived it holds nothing, and merges nothing.
class ItemCache : public TSingleton<ItemCache> {
 public:
  using Envelope = proto::CommonReceiveData;

  // Subscribe, then send: each hears one reply, and is emptied. On a failure the first gets a blank
  // record, the next two get none, and the last is not raised.
  Event<const Ptr<proto::ItemShowReceiveData>&> OnGetItemFunc;
  Event<const Ptr<proto::ItemUseReceiveData>&> OnUseItemFunc;
  Event<const Ptr<proto::ItemExchangeReceiveData>&> OnExchangeItemFunc;
  Event<const Ptr<proto::GachaItemPlayReceiveData>&> OnGachaResultFunc;
  // Raised in place of the last one, after the error dialog has been opened.
  Event<> OnGachaFailureFunc;

  std::optional<ItemInfos> itemInfos;
  // Of the last draw sent, and of the last that succeeded.
  int32_t prevGachaItemPlayCnt = 0;
  Ptr<proto::GachaItemPlayReceiveData> gachaItemReceiveData;

  ItemCache();
  void ClearCallbackFunc();

  Ptr<proto::ItemInfo> GetItemInfo(int32_t itemid) const;
  // By ascending id.
  ItemInfos GetItemInfoList(const std::vector<ITEM_TYPE>& types) const;
  bool IsHaveItemFromID(int32_t itemid) const { return static_cast<bool>(GetItemInfo(itemid)); }
  int32_t GetHaveItemNumFromID(int32_t itemid) const;

  // These take what is left of an item; a held one goes at 0.
  void UpdateItemCacheInfo(const Ptr<proto::ItemInfo>& record);
  void UpdateItemInfoCacheFromArray(const ItemInfos& records);
  void OnUseItem(const proto::AvatarShopBuyReceiveData& purchase);
  // The answer to `UseItemSend`.
  void OnUseItem(const Ptr<proto::ItemUseReceiveData>& data, const Envelope& cmndata);
  // These take what was gained.
  void AddItemCache(const ItemInfos& records);
  void AddItemCache(const std::vector<proto::RewardInfo>& rewards);
  void AddItemCache(const proto::RewardInfo& reward);

  void GetItemDataSend();
  void UseItemSend(int32_t itemid);
  void ExchangeItemSend(int32_t itemid, int32_t change_sets);
  void GachaItemPlaySend(int32_t itemid, int32_t play_count);

 private:
  bool replace(const Ptr<proto::ItemInfo>& record);

  void OnGetItemData(const Ptr<proto::ItemShowReceiveData>& data, const Envelope& cmndata);
  void OnExchangeItem(const Ptr<proto::ItemExchangeReceiveData>& data, const Envelope& cmndata);
  void onGachaItemPlay(const Ptr<proto::GachaItemPlayReceiveData>& data, const Envelope& cmndata);
};

inline ItemCache& itemCache() { return *ItemCache::Instance(); }
