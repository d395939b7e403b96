#pragma once

#include "cards/list/card_inventory_defs.h"
#include "net/api/cards/buddies.h"
#include "net/api/cards/card_box.h"
#include "net/api/cards/spheres.h"
#include "net/api/records/envelope.h"

// Sends one sale of cards at a time, and tells the reply once to those who waited for it.
class CardSellSender {
 public:
  struct CardSellResult {
    bool is_warehouse = false;
    // Of the box, or of the warehouse, after the sale.
    int32_t card_num = 0;
    int32_t get_gold = 0;
    int32_t total_gold = 0;
    std::vector<proto::ResultRewardInfo> extract_reward;
    bool is_reward_in_presentbox = false;
    // None from the warehouse.
    std::vector<Ptr<proto::DeckInfo>> decks;
  };
  static inline bool isBusy = false;
  static inline Event<CardSellResult, proto::CommonReceiveData> cardSellReceiveFunc;

  // Has the replies of the three sales reach the senders, whatever screen is open.
  static void Connect();
  static bool Initialize();
  // From the warehouse only the unique ids go; a send while one is on its way is dropped.
  static void CardSellSend(const std::vector<int64_t>& uniqids, const std::vector<int32_t>& cardids,
                           card_inve::InventoryViewMode view_mode);
  static void OnCardSellReceive(const Ptr<proto::CardSellReceiveData>& data,
                                const proto::CommonReceiveData& cmn_data);
  static void OnCardSellReceive(const Ptr<proto::CardContainerSellReceiveData>& data,
                                const proto::CommonReceiveData& cmn_data);

 private:
  static void tell(const CardSellResult& result, const proto::CommonReceiveData& cmn_data);
};

// The same for spheres and for buddies: one sale at a time, whose reply each listener hears once.
template <class Reply, class Result>
class GearSellSender {
 public:
  static inline bool isBusy = false;

  static bool Initialize() {
    isBusy = false;
    receiveFunc.clear();
    return true;
  }

 protected:
  static inline Event<Result, proto::CommonReceiveData> receiveFunc;

  static void tell(Result result, const proto::CommonReceiveData& cmn_data) {
    isBusy = false;
    receiveFunc.take()(std::move(result), cmn_data);
  }
};

struct SphrSellResult {
  int32_t sphr_num = 0;
  int32_t get_gold = 0;
  int32_t total_gold = 0;
  std::vector<Ptr<proto::DeckInfo>> decks;
};

class SphrSellSender : public GearSellSender<proto::SphrSellReceiveData, SphrSellResult> {
 public:
  using SphrSellResult = ::SphrSellResult;
  static inline Event<SphrSellResult, proto::CommonReceiveData>& sphrSellReceiveFunc = receiveFunc;

  static void SphrSellSend(const std::vector<int64_t>& uniqids);
  static void onSphrSell(const Ptr<proto::SphrSellReceiveData>& data,
                         const proto::CommonReceiveData& cmn_data);
};

struct BuddySellResult {
  int32_t buddy_num = 0;
  int32_t get_gold = 0;
  int32_t total_gold = 0;
  std::vector<Ptr<proto::DeckInfo>> decks;
};

class BuddySellSender : public GearSellSender<proto::BuddySellReceiveData, BuddySellResult> {
 public:
  using BuddySellResult = ::BuddySellResult;
  static inline Event<BuddySellResult, proto::CommonReceiveData>& buddySellReceiveFunc =
      receiveFunc;

  static void BuddySellSend(const std::vector<int64_t>& uniqids);
  static void onBuddySell(const Ptr<proto::BuddySellReceiveData>& data,
                          const proto::CommonReceiveData& cmn_data);
};
