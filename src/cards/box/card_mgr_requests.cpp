/*
 * Sends the box's requests and works their replies into the held data. Most senders go through
 * sendBusy, which marks the box busy and routes a lost request to onRequestsLost; the matching
 * handler then calls accept or settle, stores the data and tells the windows or the waiting
 * callback. A box load is a chain: the card reply starts the sphere request and that reply the
 * buddy request, as far as the two flags ask for them, with m_box_replies_due counting the answers
 * still to come. Locks and deck saves keep records of their own, so that a lost request can be
 * undone or reported.
 */
#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/box/card_warehouse_mgr.h"
#include "cards/rules/card_utility.h"
#include "collection/cardinfo/card_info_window.h"
#include "collection/cardinfo/card_love_up_window.h"
#include "decks/deck_utility.h"
#include "decks/edit/deck.h"
#include "decks/select/deck_sl.h"
#include "net/api/cards/buddies.h"
#include "net/api/cards/card_reference.h"
#include "net/api/cards/spheres.h"
#include "net/api/shop/avatar.h"
#include "net/proto_mgr.h"
#include "net/reply.h"
#include "shared/masterdata/card_group_tables.h"
#include "shop/items/item_cache.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"

using namespace proto;
using enum ERROR_DIALOG_CB;

namespace {

bool isInAlbum() { return sceneMgr().isNowSceneID(SCENE_CARDCL); }

}  // namespace

// Each reply event is bound once, here. For onCardShow and onCostumeSet this class has no sender
// and only listens.
CardMgr::CardMgr() {
  api().onCardShow += bind(this, &CardMgr::onCardShow);
  api().onCardShow2 += bind(this, &CardMgr::onCardShow2);
  api().onSphrShow += bind(this, &CardMgr::onSphrShow);
  api().onBuddyShow += bind(this, &CardMgr::onBuddyShow);
  api().onCardDeckSet += bind(this, &CardMgr::onCardDeckSet);
  api().onCardDeckNameSet += bind(this, &CardMgr::onCardDeckNameSet);
  api().onCostumeSet += bind(this, &CardMgr::onCostumeSet);
  api().onCardLock += bind(this, &CardMgr::onCardLock);
  api().onCardContainerLock += bind(this, &CardMgr::onCardContainerLock);
  api().onCardUnlock += bind(this, &CardMgr::onCardUnlock);
  api().onCardContainerUnlock += bind(this, &CardMgr::onCardContainerUnlock);
  api().onCardLoveUp += bind(this, &CardMgr::onCardLoveUp);
  api().onAutoFusionShow += bind(this, &CardMgr::onAutoFusionShow);
  api().onAutoFusionSet += bind(this, &CardMgr::onAutoFusionSet);
  api().onAutoLoveupShow += bind(this, &CardMgr::onAutoLoveupShow);
  api().onAutoLoveupSet += bind(this, &CardMgr::onAutoLoveupSet);
  api().onSupportCardSlotUnlock += bind(this, &CardMgr::onSupportCardSlotUnlock);
  api().onHowToGetCardShow += bind(this, &CardMgr::onHowToGetCard);
  api().onCardCategoryGet += bind(this, &CardMgr::onCardCategoryGet);
  api().onDeckLimitCardFilter += bind(this, &CardMgr::onDeckLimitCardFilter);
  // Also when the request that failed was another's, and took ours down with the queue.
  HttpMgr::Instance()->requests_given_up += bind(this, &CardMgr::onRequestsLost);
}

bool CardMgr::initialize() {
  settle();
  m_how_to_get_card_list_data = nullptr;
  return true;
}

// The box itself stays. A lock reply that comes after this finds the queue empty, and settleLock
// then does nothing.
void CardMgr::release() {
  m_deck_limit_filter_data = {};
  m_pending_locks.clear();
  m_is_deck_set_sent = false;
}

// Is busy until the reply has come, or the transport has given the request up.
template <class Send>
Pending<> CardMgr::sendBusy(Send send) {
  // Busy starts before the sending: if the request were lost inside send, onRequestsLost would
  // otherwise stop at its busy check and undo nothing.
  const Pending<> requests = m_requests.begin();
  HttpMgr::Instance()->setTempErrorCallback(bind(this, &CardMgr::onRequestsLost));
  // The callable runs here and is not kept, so the senders' lambdas may capture their arguments by
  // reference.
  send();
  // Reset at once, so that requests sent later from elsewhere do not pick up this callback.
  HttpMgr::Instance()->setTempErrorCallback(nullptr);
  return requests;
}

void CardMgr::settle() { m_requests.settle(); }

// The transport drops its whole queue along with the request that has failed.
void CardMgr::onRequestsLost() {
  // A deck save does not make the box busy, but its asker waits for the answer all the same.
  if (std::exchange(m_is_deck_set_sent, false)) {
    // The asker gets an empty record, not null, along with the failure. The flag is already down,
    // so a new save sent from the callback sets it afresh.
    OnCardDeckSetFunc.take()(makePtr<CardDeckSetReceiveData>(), givenUpFailure());
  }
  // This runs both as the error callback of a send and on requests_given_up. The first call
  // settles the box, so a second one for the same loss ends here.
  if (!is_busy()) return;
  endBoxLoad();
  settle();
  // A rename waiting for its answer hears that it failed, and puts the shown name back.
  OnCardDeckNameSetFunc.take()(proto::networkFailure(proto::NetworkFailure::Error));
  // The newest is undone first. Say card 7 was unlocked, then locked and unlocked again, with both
  // requests lost: undoing the unlock writes true, undoing the lock writes false, which is the
  // state before both. The other way round it would end as locked.
  std::ranges::reverse(m_pending_locks);
  while (!m_pending_locks.empty()) settleLock(false);
}

// Settles before anything else, so the box is free again even when the reply is a failure. Callers
// may read the reply's data only when this gives true.
bool CardMgr::accept(const Envelope& cmndata, ERROR_DIALOG_CB on_close) {
  settle();
  if (!cmndata.ok()) DialogMgr::Instance()->openErrorDialogDefault(cmndata, on_close);
  return cmndata.ok();
}

template <class Send>
Pending<> CardMgr::sendBoxStep(Send send) {
  // Counted before the sending, so that the reply finds itself in the count.
  ++m_box_replies_due;
  return sendBusy(send);
}

// A load asked for while another is under way fetches what both wanted, and the box counts as
// loaded only once the later one has been answered.
Pending<> CardMgr::CardShowSend(CardShowOptions options) {
  // Loads that overlap share this one callback: the last one given runs, once, when the whole load
  // is done.
  OnCardShowReceiveFunc = std::move(options.onSuccess);
  // The flags are only ever added to here: if one load wants the spheres and the next the buddies,
  // both parts are fetched.
  m_is_send_sphr_get_send |= options.is_send_sphr_show;
  m_is_send_buddy_get_send |= options.is_send_buddy_show;
  return sendBoxStep([&] { api().CardShow2Send({options.deck_info_type}); });
}

void CardMgr::endBoxLoad() {
  m_is_send_sphr_get_send = m_is_send_buddy_get_send = false;
  m_box_replies_due = 0;
}

// The box stays busy until its last part has come.
bool CardMgr::acceptBoxStep(const Envelope& cmndata) {
  // A failure sets the count to 0 while replies of other loads may still come. Going below 0 would
  // make a later load count too few, and it would move on before its last reply.
  m_box_replies_due = std::max(m_box_replies_due - 1, 0);
  if (cmndata.ok()) return true;
  // One failed part ends the whole load: the parts not yet asked for are dropped, and the success
  // callback is not run.
  endBoxLoad();
  settle();
  notify_show_recv(false);
  DialogMgr::Instance()->openErrorDialogDefault(cmndata, GOTO_TITLE);
  return false;
}

// With two loads under way the count is 2. The first card reply brings it to 1 and stops here; the
// second brings it to 0 and goes on to the spheres, then the buddies, then the end.
void CardMgr::continueBoxLoad() {
  // The reply of a later load carries on from here.
  if (m_box_replies_due > 0) return;
  // The flag is cleared as it is read, so the reply to this part does not ask for the same part
  // again.
  if (std::exchange(m_is_send_sphr_get_send, false)) {
    sendBoxStep([] { api().SphrShowSend({}); });
  } else if (std::exchange(m_is_send_buddy_get_send, false)) {
    sendBoxStep([] { api().BuddyShowSend({}); });
  } else {
    settle();
    notify_show_recv(true);
    // Taken out before it runs, so the callback may start a new load with a callback of its own.
    OnCardShowReceiveFunc.take()();
  }
}

// The box as the older request gives it, which no load of ours waits for.
void CardMgr::onCardShow(Reply<CardShowReceiveData> data, const Envelope& cmndata) {
  if (!cmndata.ok()) return DialogMgr::Instance()->openErrorDialogDefault(cmndata, GOTO_TITLE);
  set(*data);
}

void CardMgr::onCardShow2(Reply<CardShow2ReceiveData> data, const Envelope& cmndata) {
  if (!acceptBoxStep(cmndata)) return;
  set(*data);
  continueBoxLoad();
}

void CardMgr::onSphrShow(Reply<SphrShowReceiveData> data, const Envelope& cmndata) {
  if (!acceptBoxStep(cmndata)) return;
  m_cardshow_data.sphr_list.assign(data->sphrs);
  continueBoxLoad();
}

void CardMgr::onBuddyShow(Reply<BuddyShowReceiveData> data, const Envelope& cmndata) {
  if (!acceptBoxStep(cmndata)) return;
  m_cardshow_data.buddy_list.assign(data->buddys);
  continueBoxLoad();
}

// The decks given must not be null. One that the box does not hold yet counts as changed and is
// passed on as it is; the validity check applies only to those held.
DeckInfos CardMgr::GetChangeDeckList(const DeckInfos& deck_infos) const {
  DeckInfos changed;
  for (const Ptr<DeckInfo>& deck : deck_infos) {
    if (const Ptr<DeckInfo> held = GetDeckInfo(deck->dravel_type, deck->idx)) {
      if (DeckChecker::IsEqualDeckInfo(*held, *deck)) continue;
      // This writes to the caller's own record, not to a copy.
      if (!isValidDeckInfo(deck)) deck->is_active = 0;
    }
    changed.push_back(deck);
  }
  return changed;
}

bool CardMgr::CardDeckSetSend(const DeckInfos& deck_infos) {
  const DeckInfos changed = GetChangeDeckList(deck_infos);
  if (changed.empty()) return false;
  // Set only when something really goes out, and before it does: onRequestsLost answers the asker
  // by this flag alone.
  m_is_deck_set_sent = true;
  api().CardDeckSetSend({changed});
  return true;
}

void CardMgr::onCardDeckSet(Reply<CardDeckSetReceiveData> data, const Envelope& cmndata) {
  m_is_deck_set_sent = false;
  // A refusal with a positive code keeps the decks as they were, and the asker says why; only a
  // failure with a negative one ends at the title.
  if (cmndata.res_code > 0) {
    settle();
    return OnCardDeckSetFunc.take()(data, cmndata);
  }
  if (!accept(cmndata, GOTO_TITLE)) return;
  // The decks are replaced before the asker is called, so it already finds the new ones in the
  // box.
  replaceDeckInfos(data->decks);
  OnCardDeckSetFunc.take()(data, cmndata);
}

bool CardMgr::CardDeckNameSetSend(DRAVEL_TYPE dravel_type, int8_t idx, std::string name) {
  sendBusy([&] { api().CardDeckNameSetSend({dravel_type, idx, std::move(name)}); });
  return true;
}

void CardMgr::onCardDeckNameSet(const Envelope& cmndata) {
  // The result is not needed here, since the subscriber has to hear of a failure too.
  accept(cmndata, CLOSE);
  OnCardDeckNameSetFunc.take()(cmndata);
}

void CardMgr::onCostumeSet(Reply<CostumeSetReceiveData> data, const Envelope& cmndata) {
  if (!cmndata.ok()) return DialogMgr::Instance()->openErrorDialogDefault(cmndata, GOTO_TITLE);
  if (!GetAvatarDataInfo(data->dravel_type)) return;
  // The avatars lie in the order of the types, which count from 1: type 3 is at index 2. The check
  // above turns away a type that has no avatar.
  m_cardshow_data.avatars.at(toInt(data->dravel_type) - 1).costumeid = data->costumeid;
  if (const Ref<DeckSl> deck_select = DeckSl::getInstance()) deck_select->OnCostumeSet();
}

void CardMgr::CardLockSend(int64_t uniqid) {
  // Queued before the sending, so that a request lost on the way out can still be put back.
  m_pending_locks.emplace_back(uniqid, true);
  const bool is_stored = warehouseMgr().isHaveCard(uniqid);
  sendBusy(
      [&] { is_stored ? api().CardContainerLockSend({uniqid}) : api().CardLockSend({uniqid}); });
}

void CardMgr::CardUnlockSend(int64_t uniqid) {
  m_pending_locks.emplace_back(uniqid, false);
  const bool is_stored = warehouseMgr().isHaveCard(uniqid);
  sendBusy([&] {
    is_stored ? api().CardContainerUnlockSend({uniqid}) : api().CardUnlockSend({uniqid});
  });
}

// The reply names no card, so it is matched to the oldest request; this relies on answers coming
// in the order of sending. If locking is refused, the is_lock that the caller set to true goes
// back to false. A card that is no longer found is skipped.
void CardMgr::settleLock(bool is_granted) {
  if (m_pending_locks.empty()) return;
  const auto [uniqid, is_lock] = m_pending_locks.front();
  m_pending_locks.pop_front();
  const Ptr<CardInfo> card = CardUtility::GetCardInfoFromID(uniqid, 0);
  if (card && !is_granted) card->is_lock = !is_lock;
}

void CardMgr::onCardLock(const Envelope& cmndata) {
  settle();
  // Comes before the window is told, so that it reads the state already put back.
  settleLock(cmndata.ok());
  const Ref<ui::cardinfo::CardInfoWindow> info = ui::cardinfo::CardInfoWindow::Instance();
  // An open window gets the whole envelope, failures included, and accept with its error dialog is
  // left out.
  if (info && info->isOpen()) return info->onCardLock(cmndata);
  // The window that asked has closed meanwhile, and its belt will not take the wall down.
  ScreenEffectMgr::Instance()->clearWaitWall();
  accept(cmndata, GOTO_TITLE);
}

void CardMgr::onCardUnlock(const Envelope& cmndata) {
  settle();
  settleLock(cmndata.ok());
  const Ref<ui::cardinfo::CardInfoWindow> info = ui::cardinfo::CardInfoWindow::Instance();
  if (info && info->isOpen()) {
    // Until the belt that the window opens has come up.
    ScreenEffectMgr::Instance()->createWall();
    return info->onCardUnlock(cmndata);
  }
  // The window that asked has closed meanwhile, and its belt will not take the wall down.
  ScreenEffectMgr::Instance()->clearWaitWall();
  accept(cmndata, GOTO_TITLE);
}

// A stored card is locked and unlocked through the container, with the same answer.
void CardMgr::onCardContainerLock(const Envelope& cmndata) { onCardLock(cmndata); }

void CardMgr::onCardContainerUnlock(const Envelope& cmndata) { onCardUnlock(cmndata); }

void CardMgr::CardLoveUpSend(int64_t base_uniqid, std::vector<UseLoveUpItemInfo> use_items) {
  sendBusy([&] { api().CardLoveUpSend({base_uniqid, std::move(use_items)}); });
}

void CardMgr::onCardLoveUp(Reply<CardLoveUpReceiveData> data, const Envelope& cmndata) {
  if (!accept(cmndata, CLOSE)) return;
  // Card, items and gold are all written before either window is told, as both may draw from them.
  CardUtility::UpdateCardInfo(data->base_card);
  itemCache().UpdateItemInfoCacheFromArray(data->item);
  gameMgr().user_info()->gold = data->gold;
  const Ref<ui::cardinfo::CardInfoWindow> info = ui::cardinfo::CardInfoWindow::Instance();
  if (info && info->isOpen()) info->onCardLoveUp();
  const Ref<ui::cardinfo::CardLoveUpWindow> love_up = ui::cardinfo::CardLoveUpWindow::Instance();
  if (love_up && love_up->isOpen()) love_up->onCardLoveUp(data);
}

Pending<> CardMgr::AutoFusionShowSend() {
  return sendBusy([] { api().AutoFusionShowSend({}); });
}

void CardMgr::onAutoFusionShow(Reply<AutoFusionShowReceiveData> data, const Envelope& cmndata) {
  // After a failure the settings held so far stay.
  if (accept(cmndata, CLOSE)) m_auto_fusion_settings = data;
}

void CardMgr::AutoFusionSetSend(AutoFusionSettings settings) {
  // The reply to a set carries only the envelope, so what was sent is kept here until
  // onAutoFusionSet can make it the held settings.
  m_auto_fusion_send_data = {std::move(settings)};
  sendBusy([&] { api().AutoFusionSetSend(m_auto_fusion_send_data); });
}

void CardMgr::onAutoFusionSet(const Envelope& cmndata) {
  if (!accept(cmndata, CLOSE)) return;
  // A new record, so that a later send, which overwrites the kept data, does not touch the held
  // settings before its own success.
  m_auto_fusion_settings = makePtr<AutoFusionSettings>(m_auto_fusion_send_data);
  OnAutoFusionSetReceiveFunc();
}

Pending<> CardMgr::AutoLoveupShowSend() {
  return sendBusy([] { api().AutoLoveupShowSend({}); });
}

void CardMgr::onAutoLoveupShow(Reply<AutoLoveupShowReceiveData> data, const Envelope& cmndata) {
  if (accept(cmndata, CLOSE)) m_auto_loveup_settings = data;
}

void CardMgr::AutoLoveupSetSend(UniqIds uniq_ids, AUTO_FUSION_NOTIFY_TYPE notify_type) {
  // Kept until the reply for the same reason as the auto fusion settings.
  m_auto_loveup_send_data = {{.uniqids = std::move(uniq_ids), .notify_type = notify_type}};
  sendBusy([&] { api().AutoLoveupSetSend(m_auto_loveup_send_data); });
}

void CardMgr::onAutoLoveupSet(const Envelope& cmndata) {
  if (!accept(cmndata, CLOSE)) return;
  m_auto_loveup_settings = makePtr<AutoLoveupSettings>(m_auto_loveup_send_data);
  OnAutoLoveupSetReceiveFunc();
}

void CardMgr::SupportCardSlotUnlockSend(DRAVEL_TYPE dravel_type) {
  sendBusy([&] { api().SupportCardSlotUnlockSend({dravel_type}); });
}

void CardMgr::onSupportCardSlotUnlock(Reply<SupportCardSlotUnlockReceiveData> data,
                                      const Envelope& cmndata) {
  if (!accept(cmndata, CLOSE)) return;
  m_cardshow_data.support_slots = data->support_card_slots;
  gameMgr().user_info()->gold = data->gold;
  // The deck screen is told only while its scene is the current one.
  if (const Ref<Deck> deck = Deck::Instance(); deck && sceneMgr().isNowSceneID(SCENE_DECK)) {
    deck->onSupportCardSlotUnlock();
  }
}

void CardMgr::SendHowToGetCard(int32_t cardid, Action callback) {
  OnHowToGetCardReceiveFunc = std::move(callback);
  // Only one card's answer is kept: asking for card 12 twice sends once, but asking for 15 in
  // between makes the second 12 go out again.
  if (m_how_to_get_card_list_data && m_how_to_get_card_list_data->cardid == cardid) {
    return OnHowToGetCardReceiveFunc.take()();
  }
  ScreenEffectMgr::Instance()->createWall();
  sendBusy([&] { api().HowToGetCardShowSend({.cardids = {cardid}}); });
}

void CardMgr::onHowToGetCard(Reply<HowToGetCardShowReceiveData> data, const Envelope& cmndata) {
  // The wall raised by SendHowToGetCard comes down before the result is checked, so a failure does
  // not leave it standing.
  ScreenEffectMgr::Instance()->clearCreateWall();
  if (!accept(cmndata, GOTO_TITLE)) return;
  // Without hints the ones held stay, and the window shows them only for their own card.
  if (!data->how_to_list.empty()) {
    m_how_to_get_card_list_data = makePtr<HowToGetCardList>(data->how_to_list.front());
  }
  OnHowToGetCardReceiveFunc.take()();
}

Pending<> CardMgr::CardCategoryGetSend() {
  return sendBusy([] { api().CardCategoryGetSend({}); });
}

void CardMgr::onCardCategoryGet(Reply<CardCategoryGetReceiveData> data, const Envelope& cmndata) {
  if (accept(cmndata, CLOSE)) CardGroupDataContainer::Instance()->addSVData(*data);
}

// Picked anew at each call, by the scene shown at that moment.
CardMgr::DeckLimitCardFilterData::Filters& CardMgr::DeckLimitCardFilterData::list() {
  return isInAlbum() ? card_cl : card_inve;
}

Ptr<const DeckLimitCardFilterInfo> CardMgr::getDeckLimitCardFilterInfo(int32_t bossid) {
  const auto& filters = m_deck_limit_filter_data.list();
  const auto found = filters.find(bossid);
  // Boss 0 stands for no limit to look up and gives null, as does a boss without an answer.
  return bossid == 0 || found == filters.end() ? nullptr : found->second;
}

Pending<> CardMgr::DeckLimitCardFilterSend(Action callback) {
  std::vector<int32_t> bossids;
  for (const auto& group : CardGroupDataContainer::Instance()->getGroupCsvDatas()) {
    const int32_t bossid = group->deck_limit_bossid;
    // An answer that names owned cards goes stale as the box changes; any other one lasts.
    const auto known = getDeckLimitCardFilterInfo(bossid);
    if (bossid <= 0 || (known && known->uniqids.empty())) continue;
    // The old answer has to go, because onDeckLimitCardFilter stores with emplace, which leaves an
    // existing key as it is. With bosses 0, 4 and 9, where 4 is known to name no cards and 9 names
    // some, only 9 is erased and asked for.
    m_deck_limit_filter_data.list().erase(bossid);
    bossids.push_back(bossid);
  }
  // With nothing to ask, the callback runs before this returns, and the result is already settled.
  if (bossids.empty()) {
    callback();
    return Pending<>::answered();
  }

  OnDeckLimitCardFilterFunc = std::move(callback);
  return sendBusy([&] { api().DeckLimitCardFilterSend({isInAlbum(), std::move(bossids)}); });
}

void CardMgr::onDeckLimitCardFilter(Reply<DeckLimitCardFilterReceiveData> data,
                                    const Envelope& cmndata) {
  // After a failure the erased bosses stay unknown, so the next send asks for them again.
  if (!accept(cmndata, CLOSE)) return;
  for (const DeckLimitCardFilterInfo& filter : data->filters) {
    m_deck_limit_filter_data.list().emplace(filter.bossid,
                                            makePtr<DeckLimitCardFilterInfo>(filter));
  }
  OnDeckLimitCardFilterFunc.take()();
}
