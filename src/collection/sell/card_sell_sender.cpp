/*
 * Sends sales to the server and turns the replies into one result shape per kind of goods. A send
 * sets the busy flag and a reply passes through tell, which clears it and hands the result to the
 * waiting listeners. Box and warehouse cards share one flag, while spheres and buddies have their
 * own, so a sphere sale does not hold up a buddy sale.
 */
#include "collection/sell/card_sell_sender.h"

#include "net/proto_mgr.h"
#include "shared/types/array_utility.h"

// Nothing here takes these handlers off again, so a second call would add a second set.
void CardSellSender::Connect() {
  api().onCardSell += [](const auto& data, const auto& cmn) { OnCardSellReceive(data, cmn); };
  api().onCardContainerSell +=
      [](const auto& data, const auto& cmn) { OnCardSellReceive(data, cmn); };
  api().onSphrSell +=
      [](const auto& data, const auto& cmn) { SphrSellSender::onSphrSell(data, cmn); };
  api().onBuddySell +=
      [](const auto& data, const auto& cmn) { BuddySellSender::onBuddySell(data, cmn); };
}

// Drops the waiting listeners along with the flag, so listeners must be added after this call, not
// before it.
bool CardSellSender::Initialize() {
  isBusy = false;
  cardSellReceiveFunc.clear();
  return true;
}

void CardSellSender::CardSellSend(const std::vector<int64_t>& uniqids,
                                  const std::vector<int32_t>& cardids,
                                  card_inve::InventoryViewMode view_mode) {
  // One filled list is enough: stacked cards may come as card ids alone, with no unique ids.
  if (isBusy || (uniqids.empty() && cardids.empty())) return;
  isBusy = true;
  if (view_mode == card_inve::InventoryViewMode::Warehouse) {
    api().CardContainerSellSend({.uniqids = uniqids});
  } else {
    api().CardSellSend({.uniqids = uniqids, .cardids = cardids});
  }
}

void CardSellSender::OnCardSellReceive(const Ptr<proto::CardSellReceiveData>& data,
                                       const proto::CommonReceiveData& cmn_data) {
  // The values fill CardSellResult by position, so their order must follow its fields.
  tell({false, data->card_num, data->get_gold, data->gold, data->extract_reward,
        data->is_extract_reward_in_present_box != 0, data->decks},
       cmn_data);
}

void CardSellSender::OnCardSellReceive(const Ptr<proto::CardContainerSellReceiveData>& data,
                                       const proto::CommonReceiveData& cmn_data) {
  tell({true,
        data->card_container_num,
        data->get_gold,
        data->gold,
        data->extract_reward,
        data->is_extract_reward_in_present_box != 0,
        {}},
       cmn_data);
}

void CardSellSender::tell(const CardSellResult& result, const proto::CommonReceiveData& cmn_data) {
  // Cleared before the listeners run, so that one of them can start the next sale from inside its
  // callback.
  isBusy = false;
  cardSellReceiveFunc.take()(result, cmn_data);
}

void SphrSellSender::SphrSellSend(const std::vector<int64_t>& uniqids) {
  if (isBusy || Utility::ArrayUtility::isNullOrEmpty(uniqids)) return;
  isBusy = true;
  api().SphrSellSend({.uniqids = uniqids});
}

void SphrSellSender::onSphrSell(const Ptr<proto::SphrSellReceiveData>& data,
                                const proto::CommonReceiveData& cmn_data) {
  tell({data->sphr_num, data->get_gold, data->gold, data->decks}, cmn_data);
}

void BuddySellSender::BuddySellSend(const std::vector<int64_t>& uniqids) {
  if (isBusy || Utility::ArrayUtility::isNullOrEmpty(uniqids)) return;
  isBusy = true;
  api().BuddySellSend({.uniqids = uniqids});
}

void BuddySellSender::onBuddySell(const Ptr<proto::BuddySellReceiveData>& data,
                                  const proto::CommonReceiveData& cmn_data) {
  tell({data->buddy_num, data->get_gold, data->gold, data->decks}, cmn_data);
}
