/*
 * Loads the put-away cards and moves cards between the box and the warehouse, with local data
 * changed only once a reply reports success. Requests go out through sendBusy, and their replies
 * pass accept, which ends the busy state and stops the handler on an error. What a reply handler
 * needs beyond the reply, such as callback, direction and ids, is stored in members when the
 * request is sent.
 */
#include "cards/box/card_warehouse_mgr.h"

#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "net/proto_mgr.h"
#include "ui/dialogs/dialog_mgr.h"

using namespace proto;

CardWarehouseMgr::CardWarehouseMgr() {
  api().onCardContainerShow += bind(this, &CardWarehouseMgr::OnCardWarehouseShow);
  api().onCardMove += bind(this, &CardWarehouseMgr::OnCardMove);
  // Also when the request that failed was another's, and took ours down with the queue.
  HttpMgr::Instance()->requests_given_up += bind(this, &CardWarehouseMgr::onRequestsLost);
}

// The stored callbacks are not run here. Whoever waits on the Pending is released all the same,
// and has to ask is_received() whether the load succeeded.
void CardWarehouseMgr::onRequestsLost() {
  is_busy = false;
  m_shown.resolve();
}

bool CardWarehouseMgr::initialize() {
  is_busy = false;
  return true;
}

void CardWarehouseMgr::clear() {
  // With the flag left up, the emptied list would pass for a loaded warehouse, and an unforced
  // CardWarehouseShowSend would not ask again.
  m_is_received = false;
  m_cards.assign({});
}

bool CardWarehouseMgr::accept(const CommonReceiveData& cmn_data) {
  is_busy = false;
  // Settled before the result is tested, so that a failed reply releases those who wait too.
  m_shown.resolve();
  if (cmn_data.ok()) return true;
  DialogMgr::Instance()->openErrorDialogDefault(cmn_data, ERROR_DIALOG_CB::GOTO_TITLE);
  return false;
}

// Busy until the reply, or until the transport gives the request up.
template <class Send>
void CardWarehouseMgr::sendBusy(Send send) {
  is_busy = true;
  HttpMgr::Instance()->setTempErrorCallback(bind(this, &CardWarehouseMgr::onRequestsLost));
  send();
  // Cleared at once, so that the callback covers only what send() issues and not later requests of
  // others.
  HttpMgr::Instance()->setTempErrorCallback(nullptr);
}

Pending<> CardWarehouseMgr::CardWarehouseShowSend(ShowCallback callback, bool is_force) {
  if (m_is_received && !is_force) {
    // Runs before this method returns, so the caller must be ready for its callback by then.
    callback(nullptr);
    return Pending<>::answered();
  }
  // Stays down until a reply succeeds. After a failed reload is_received() is therefore false,
  // although the earlier cards are still in the list.
  m_is_received = false;
  m_show_callback = std::move(callback);
  // A second load while one is under way is answered along with it.
  if (m_shown.isDone()) m_shown = {};
  const Pending<> shown = m_shown;
  sendBusy([] { api().CardContainerShowSend({}); });
  return shown;
}

void CardWarehouseMgr::OnCardWarehouseShow(const Ptr<CardContainerShowReceiveData>& receive_data,
                                           const CommonReceiveData& cmn_data) {
  if (!accept(cmn_data)) return;
  m_cards.assign(receive_data->cards);
  gameMgr().user_info()->card_container_num = std::ssize(cards());
  m_is_received = true;
  // Called last, when list, count and flag already agree.
  m_show_callback.take()(receive_data);
}

void CardWarehouseMgr::CardMoveSend(bool to_slot, std::vector<int64_t> move_uids,
                                    MoveCallback callback) {
  m_move_callback = std::move(callback);
  m_to_slot = to_slot;
  m_move_uids = std::move(move_uids);
  // Uses the member, as the parameter has been moved from. The same ids serve OnCardMove when the
  // reply comes.
  sendBusy([&] { api().CardMoveSend({to_slot, m_move_uids}); });
}

void CardWarehouseMgr::OnCardMove(const Ptr<CardMoveReceiveData>& receive_data,
                                  const CommonReceiveData& cmn_data) {
  if (!accept(cmn_data)) return;
  UserInfo& user = *gameMgr().user_info();
  if (m_to_slot) {
    // The cards still lie where they came from: those going in are looked up in the box, those
    // going back in this list.
    CardUtility::MoveToWarehouse(cardMgr().GetCardInfoArrayFromUniqIDArray(m_move_uids));
    user.card_container_num += std::ssize(m_move_uids);
  } else {
    CardUtility::MoveToInventory(GetCardInfoArray(m_move_uids));
    user.card_container_num -= std::ssize(m_move_uids);
  }
  user.card_num = cardMgr().GetAllCardNum();
  // A loaded list gives the exact number. Otherwise the sum above stands: with 12 cards counted
  // and 3 ids moved in, 15.
  if (m_is_received) user.card_container_num = std::ssize(cards());

  for (const Ptr<DeckInfo>& deck : receive_data->upd_decks) cardMgr().SetDeckInfo(deck);
  m_move_callback.take()(receive_data);
}

CardInfos CardWarehouseMgr::GetCardInfoArray(const std::vector<int64_t>& uniqids) const {
  // The result can be shorter than the request, so indexes need not match. For ids 5, 7 and 9 with
  // 7 not held, the record of 9 is at index 1.
  return m_cards.findEach(uniqids);
}

Ptr<CardInfo> CardWarehouseMgr::GetCardInfo(int32_t cardid) const {
  return m_cards.first([&](const CardInfo& card) { return card.cardid == cardid; });
}

CardInfos CardWarehouseMgr::GetCardInfoArray(int32_t cardid) const {
  return m_cards.all([&](const CardInfo& card) { return card.cardid == cardid; });
}

void CardWarehouseMgr::RemoveCardInfo(const Ptr<CardInfo>& card_info) {
  if (card_info) RemoveCardInfo(card_info->uniqid);
}

// Takes a copy on purpose: a caller may pass cards() itself, and each removal changes that list
// while the loop runs.
void CardWarehouseMgr::RemoveCardInfo(CardInfos card_infos) {
  for (const Ptr<CardInfo>& card : card_infos) RemoveCardInfo(card);
}

bool CardWarehouseMgr::updateCardInfo(const Ptr<CardInfo>& new_info) {
  // The record already held is the target of the copy, so it keeps its place in the list. A null
  // new_info gives false.
  return new_info && CardUtility::CopyCardInfo(new_info, m_cards.find(new_info->uniqid));
}
