#pragma once

#include "engine/core/awaitables.h"
#include "net/api/cards/card_reference.h"
#include "net/api/records/envelope.h"
#include "shared/singleton/singleton.h"

// Keeps the last album reply and the number of cards the player has collected, and tells where a
// card stands in the album.
class CardClMgr : public TSingleton<CardClMgr> {
 public:
  using Envelope = proto::CommonReceiveData;

  CardClMgr();
  bool initialize();

  void CardCollectionShowSend();
  void onCardCollectionShow(const Ptr<proto::CardCollectionShowReceiveData>& data,
                            const Envelope& cmndata);

  bool is_busy() const { return m_is_busy.isBusy(); }
  // Settles once the album request under way is answered or given up, at once when none is.
  Pending<> requestsDone() const { return m_is_busy.done(); }
  const std::optional<proto::CardCollectionShowReceiveData>& card_collection_data() const {
    return m_card_collection_data;
  }
  // The number of collected cards: -1 until a count has been received. The card box sets it from
  // every card show reply too.
  int32_t _card_collection_num = -1;

  // The first page holding the card, from 0; -1 when the album does not hold it.
  int32_t GetCardCollectionPage(int32_t cardid) const;
  // Its slot on that page; 0 also when the album does not hold it.
  int32_t GetCardCollectionPos(int32_t cardid) const;
  // "Page N", or empty when the album does not hold the card.
  std::string GetCardCollectionPageStr(int32_t cardid) const;
  // Whether a card's album page may be offered: never inside the album or the results.
  bool IsUseCardCollection(int32_t cardid) const;

 private:
  struct Place {
    int32_t page = -1;
    int32_t pos = 0;
  };
  Place find(int32_t cardid) const;

  std::optional<proto::CardCollectionShowReceiveData> m_card_collection_data;
  BusyRequests m_is_busy;
};
