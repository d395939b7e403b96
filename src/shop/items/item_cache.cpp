/*
 * Keeps the held items in step with the server's replies and passes each reply on to the screens
 * that wait for it. The constructor subscribes to the replies, and the send methods only start
 * requests. A reply is first checked for refusal, then merged, and only then handed to the
 * handlers, so they read a cache that is already current. Records merge in two ways that must not
 * be mixed: a count of what is left replaces the held one, while a gain is added to it.
 */
#include "shop/items/item_cache.h"

#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "net/api/gacha/draw.h"
#include "net/api/shop/avatar.h"
#include "net/api/shop/items.h"
#include "net/proto_mgr.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/item_table.h"
#include "shared/secrets/secrets.h"
#include "ui/dialogs/dialog_mgr.h"

using namespace proto;

namespace {

// Tells the player of a refusal and returns whether the reply may be merged.
bool accept(const CommonReceiveData& cmndata) {
  if (!cmndata.ok()) DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE);
  return cmndata.ok();
}

// Reads through the pointer unchecked, so the held list must have no null entries.
int32_t idOf(const Ptr<ItemInfo>& item) { return item->itemid; }

}  // namespace

ItemCache::ItemCache() {
  api().onItemShow += bind(this, &ItemCache::OnGetItemData);
  // The handlers must find the user's record up to date.
  api().onItemUse.afterwards +=
      bind(this, [this](const Ptr<ItemUseReceiveData>& data, const Envelope& cmndata) {
        // OnUseItem is overloaded, so its name alone would not tell bind which one is meant; the
        // call's arguments do.
        OnUseItem(data, cmndata);
      });
  api().onItemExchange.afterwards += bind(this, &ItemCache::OnExchangeItem);
  api().onGachaItemPlay += bind(this, &ItemCache::onGachaItemPlay);
}

// Drops the waiting handlers only: a reply still on its way updates the cache as usual.
void ItemCache::ClearCallbackFunc() {
  OnGetItemFunc.clear();
  OnUseItemFunc.clear();
  OnExchangeItemFunc.clear();
  OnGachaResultFunc.clear();
  OnGachaFailureFunc.clear();
}

Ptr<ItemInfo> ItemCache::GetItemInfo(int32_t itemid) const {
  if (!itemInfos) return nullptr;
  const auto found = std::ranges::find(*itemInfos, itemid, idOf);
  return found == itemInfos->end() ? nullptr : *found;
}

ItemInfos ItemCache::GetItemInfoList(const std::vector<ITEM_TYPE>& types) const {
  // Filtering and sorting work on a copy of the list, so the cache keeps its own order. The
  // records themselves are shared with it. An item without a row in the item table is left out.
  ItemInfos items = itemInfos.value_or(ItemInfos{});
  std::erase_if(items, [&](const Ptr<ItemInfo>& item) {
    const auto row = ItemDataContainer::Instance()->getItemCsvData(item->itemid);
    return !row || std::ranges::count(types, row->item_type) == 0;
  });
  std::ranges::stable_sort(items, {}, idOf);
  return items;
}

int32_t ItemCache::GetHaveItemNumFromID(int32_t itemid) const {
  const Ptr<ItemInfo> item = GetItemInfo(itemid);
  return item ? item->num : 0;
}

// False when the item is not held.
bool ItemCache::replace(const Ptr<ItemInfo>& record) {
  if (!record || !IsHaveItemFromID(record->itemid)) return false;
  // The check above has also shown that the list exists, so it can be dereferenced here.
  const auto held = std::ranges::find(*itemInfos, record->itemid, idOf);
  if (record->num == 0) {
    itemInfos->erase(held);
  } else {
    *held = record;
  }
  return true;
}

void ItemCache::UpdateItemCacheInfo(const Ptr<ItemInfo>& record) {
  if (record && itemInfos && !replace(record)) itemInfos->push_back(record);
}

void ItemCache::UpdateItemInfoCacheFromArray(const ItemInfos& records) {
  Dbg::LogWarning("UpdateItemInfoCacheFromArray");
  for (const Ptr<ItemInfo>& record : records) UpdateItemCacheInfo(record);
}

// Changes only items that are already held; a record of another item is passed over.
void ItemCache::OnUseItem(const AvatarShopBuyReceiveData& purchase) {
  for (const Ptr<ItemInfo>& record : purchase.items) replace(record);
}

void ItemCache::AddItemCache(const ItemInfos& records) {
  for (const Ptr<ItemInfo>& record : records) {
    if (!record || !itemInfos) continue;
    if (const Ptr<ItemInfo> held = GetItemInfo(record->itemid)) {
      // With 5 held, a gain of 3 makes 8, where UpdateItemCacheInfo would leave 3. An id that
      // comes twice in one batch adds up too, as its first record is in the list by then.
      held->num += record->num;
    } else {
      itemInfos->push_back(record);
    }
  }
}

void ItemCache::AddItemCache(const std::vector<RewardInfo>& rewards) {
  for (const RewardInfo& reward : rewards) AddItemCache(reward);
}

void ItemCache::AddItemCache(const RewardInfo& reward) {
  // Rewards of other types are skipped, so a mixed list can be passed whole.
  if (reward.type != REWARD_TYPE::ITEM) return;
  AddItemCache(ItemInfos{makePtr<ItemInfo>(ItemInfo{reward.reward_typeid, reward.num})});
}

void ItemCache::GetItemDataSend() { api().ItemShowSend({}); }

// A refusal keeps the held list, and the waiting screens hear the reply's blank record.
void ItemCache::OnGetItemData(const Ptr<ItemShowReceiveData>& data, const Envelope& cmndata) {
  // Emptied before the handlers run, so one that subscribes again from inside its call waits for
  // the next reply.
  const auto handlers = OnGetItemFunc.take();
  if (accept(cmndata)) {
    itemInfos = data->items;
    // Lookups read every entry's id, so nulls must go before the list is used.
    std::erase(*itemInfos, nullptr);
  }
  handlers(data ? data : makePtr<ItemShowReceiveData>());
}

void ItemCache::UseItemSend(int32_t itemid) { api().ItemUseSend({itemid}); }

void ItemCache::OnUseItem(const Ptr<ItemUseReceiveData>& data, const Envelope& cmndata) {
  const auto handlers = OnUseItemFunc.take();
  if (!accept(cmndata)) return handlers(nullptr);
  // The server has used it all the same: the waiting screen still hears of it.
  if (!replace(data->item))
    Dbg::LogError(fmt::format("Not Caching Item Id : {}", data->item->itemid));
  handlers(data);
}

void ItemCache::ExchangeItemSend(int32_t itemid, int32_t change_sets) {
  api().ItemExchangeSend({itemid, change_sets});
}

void ItemCache::OnExchangeItem(const Ptr<ItemExchangeReceiveData>& data, const Envelope& cmndata) {
  if (!accept(cmndata)) return OnExchangeItemFunc.take()(nullptr);
  cardMgr().addCardInfo(data->new_cards);
  cardMgr().addCardStackInfo(data->new_stack_cards);
  AddItemCache(data->new_items);
  cardMgr().addSphrInfo(data->new_sphrs);
  cardMgr().addBuddyInfo(data->new_buddys);
  for (const auto& result : data->result_rewards) gameMgr().unlockNaviCharacter(result.reward);
  // The gains above are added, but this is the count left after the exchange. Coming last, it
  // decides the number if the same item is also among the gains.
  UpdateItemCacheInfo(data->use_item);
  OnExchangeItemFunc.take()(data);
}

void ItemCache::GachaItemPlaySend(int32_t itemid, int32_t play_count) {
  prevGachaItemPlayCnt = play_count;
  const std::string userid = std::to_string(gameMgr().user_id());
  api().GachaItemPlaySend(
      {itemid, play_count, Secrets::hash(userid, Secrets::get().item_gacha_hash_suffix)});
}

void ItemCache::onGachaItemPlay(const Ptr<GachaItemPlayReceiveData>& data,
                                const Envelope& cmndata) {
  // Both are taken before the outcome is known; otherwise the handlers of the outcome that did not
  // happen would stay and hear a later draw.
  const auto on_result = OnGachaResultFunc.take();
  const auto on_failure = OnGachaFailureFunc.take();
  if (!accept(cmndata)) {
    Dbg::Log(cmndata.res_str);
    return on_failure();
  }
  cardMgr().addCardInfo(data->cards);
  cardMgr().addCardStackInfo(data->stack_cards);
  cardMgr().addSphrInfo(data->sphrs);
  cardMgr().addBuddyInfo(data->buddys);
  gameMgr().setUserInfo(data->user);
  UpdateItemCacheInfo(data->item);
  // Stored before the handlers run, so they can also read this draw from the cache.
  gachaItemReceiveData = data;
  on_result(data);
}
