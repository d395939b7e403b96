#pragma once

#include "cards/box/owned_list.h"
#include "engine/core/awaitables.h"
#include "shared/singleton/singleton.h"

namespace proto {
struct CardContainerShowReceiveData;
struct CardMoveReceiveData;
struct CommonReceiveData;
}  // namespace proto

// The cards that the player has put away. Loaded when a screen needs them, and kept until the
// title.
class CardWarehouseMgr : public TSingleton<CardWarehouseMgr> {
 public:
  using ShowCallback = Callback<void(const Ptr<proto::CardContainerShowReceiveData>&)>;
  using MoveCallback = Callback<void(const Ptr<proto::CardMoveReceiveData>&)>;

  bool is_busy = false;

  CardWarehouseMgr();
  bool initialize();
  void clear();

  // Unless forced, a loaded warehouse sends nothing and calls back at once, without a record. What
  // it returns settles once the warehouse is known, or the request has failed.
  Pending<> CardWarehouseShowSend(ShowCallback callback, bool is_force = false);
  // Into the warehouse when `to_slot`, else back into the box.
  void CardMoveSend(bool to_slot, std::vector<int64_t> move_uids, MoveCallback callback);

  const CardInfos& cards() const { return m_cards.records(); }
  Ptr<proto::CardInfo> GetCardInfoFromUniqID(int64_t uniqid) const { return m_cards.find(uniqid); }
  CardInfos GetCardInfoArray(const std::vector<int64_t>& uniqids) const;
  Ptr<proto::CardInfo> GetCardInfo(int32_t cardid) const;
  CardInfos GetCardInfoArray(int32_t cardid) const;
  // Whether the contents have arrived since the last login.
  bool is_received() const { return m_is_received; }
  bool isHaveCard(int64_t uniqid) const { return static_cast<bool>(m_cards.find(uniqid)); }

  void AddCardInfo(const Ptr<proto::CardInfo>& card) { m_cards.add(card); }
  void AddCardInfo(const CardInfos& cards) { m_cards.add(cards); }
  void RemoveCardInfo(int64_t uniq_id) { m_cards.remove(uniq_id); }
  void RemoveCardInfo(const Ptr<proto::CardInfo>& card_info);
  void RemoveCardInfo(CardInfos card_infos);
  bool updateCardInfo(const Ptr<proto::CardInfo>& new_info);

 private:
  void OnCardWarehouseShow(const Ptr<proto::CardContainerShowReceiveData>& receive_data,
                           const proto::CommonReceiveData& cmn_data);
  void OnCardMove(const Ptr<proto::CardMoveReceiveData>& receive_data,
                  const proto::CommonReceiveData& cmn_data);
  template <class Send>
  void sendBusy(Send send);
  void onRequestsLost();
  bool accept(const proto::CommonReceiveData& cmn_data);

  OwnedList<proto::CardInfo> m_cards;
  bool m_is_received = false;
  bool m_to_slot = false;
  std::vector<int64_t> m_move_uids;
  ShowCallback m_show_callback;
  Pending<> m_shown;
  MoveCallback m_move_callback;
};

inline CardWarehouseMgr& warehouseMgr() { return *CardWarehouseMgr::Instance(); }
