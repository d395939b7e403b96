/*
 * Fetches the owned stamps and the favourite palette from the server, and keeps the history of
 * used stamps in stored settings. A list reply fills the owned groups first; the palette, the
 * history and an accepted edit are all resolved from ids against those groups, so an id that is
 * not owned finds no stamp. Callers wait on callbacks, which run on success, on refusal and when
 * the transport gives up. The history can be loaded only after a list reply has come in.
 */
#include "home/chat/chat_stamp_mgr.h"

#include "engine/io/stored_settings.h"
#include "net/http_mgr.h"
#include "net/proto_mgr.h"
#include "shared/global/const.h"
#include "shared/global/global.h"
#include "ui/dialogs/dialog_mgr.h"

namespace {

constexpr size_t kSlots = Const::STAMP_DECK_STAMP_MAX;
constexpr size_t kHistoryMax = 12;

int32_t idOf(const ChatStampMgr::Stamp& stamp) { return stamp ? stamp->id : 0; }

}  // namespace

ChatStampMgr::ChatStampMgr() {
  api().onStampShow += bind(this, &ChatStampMgr::onStampPartsShow);
  api().onStampDeckSet += bind(this, &ChatStampMgr::onStampDeckSet);
  HttpMgr::Instance()->requests_given_up += bind(this, &ChatStampMgr::onGivenUp);
}

// A request that the transport gave up has no reply, and the transport has opened its own dialog:
// the askers hear it as they hear a refusal.
void ChatStampMgr::onGivenUp() {
  if (m_isBusy) {
    m_stamp_list.clear();
    endWithoutStamps();
  }
  if (m_ret_callback) {
    // Cleared before the callback runs, since that callback may send another palette, whose ids
    // must stay.
    m_send_stamp_deck.reset();
    m_ret_callback.take()(false);
  }
}

// A failed list does not leave a screen waiting for the stamps: it finds none.
void ChatStampMgr::endWithoutStamps() {
  m_isBusy = false;
  m_is_owned_known = false;
  m_stamp_deck.assign(kSlots, nullptr);
  // The state is settled before the askers run: they find a palette of kSlots empty slots and may
  // ask again at once.
  m_callbacks.take()();
}

void ChatStampMgr::stampShowSend(Action callback) {
  m_isBusy = true;
  if (callback) m_callbacks += callback;
  api().StampShowSend({});
}

void ChatStampMgr::onStampPartsShow(const Ptr<proto::StampShowReceiveData>& data,
                                    const Envelope& cmndata) {
  m_stamp_list.clear();
  m_stamp_deck.clear();
  if (!cmndata.ok()) {
    DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE);
    return endWithoutStamps();
  }
  const Ref<StampContainer> table = StampContainer::Instance();
  if (data && !data->stampids.empty()) {
    for (const auto& group : table->_display_order_stamp_list())
      m_stamp_list.push_back({group->display_order, {}});
    for (const int32_t id : data->stampids) {
      const Stamp row = table->getStampData(id);
      if (!row) continue;
      for (StampData& group : m_stamp_list) {
        if (group.Add(row)) break;
      }
    }
    // Kinds from 2 on index the groups left here. With groups A, B and C in the table and no stamp
    // of B owned, kind 3 means C.
    std::erase_if(m_stamp_list, [](const StampData& group) { return group.data_list.empty(); });
  }
  // A deck that is absent or short stands for empty slots.
  const std::vector<int32_t> ids = data ? data->deck.stampids : std::vector<int32_t>{};
  // Needs the groups filled above, as getStampInfo searches them; an id of 0 or of a stamp not
  // owned leaves its slot null.
  for (size_t slot = 0; slot < kSlots; ++slot)
    m_stamp_deck.push_back(slot < ids.size() ? getStampInfo(ids[slot]) : nullptr);
  m_isBusy = false;
  m_is_owned_known = true;
  m_callbacks.take()();
}

bool ChatStampMgr::stampDeckSetSend(const std::vector<Stamp>& edit_deck,
                                    Callback<void(bool)> callback) {
  // A screen left before its palette was handed over has none: the stored one is not emptied.
  if (edit_deck.empty()) return false;
  m_send_stamp_deck.reset();
  bool is_same = true;
  // Compared slot by slot, with null and missing slots both as 0: ids 5, 7 against 7, 5 are a
  // change, while a lone 5 against 5 followed by nulls is not.
  for (size_t slot = 0; slot < kSlots; ++slot) {
    const int32_t edited = slot < edit_deck.size() ? idOf(edit_deck[slot]) : 0;
    const int32_t current = slot < m_stamp_deck.size() ? idOf(m_stamp_deck[slot]) : 0;
    is_same = is_same && edited == current;
  }
  if (is_same) return false;
  proto::StampDeckInfo deck;
  for (size_t slot = 0; slot < kSlots; ++slot)
    deck.stampids.push_back(slot < edit_deck.size() ? idOf(edit_deck[slot]) : 0);
  // Held until the reply, which carries no palette; onStampDeckSet turns these ids into
  // m_stamp_deck only when the server accepts.
  m_send_stamp_deck = deck;
  m_ret_callback = std::move(callback);
  api().StampDeckSetSend({.deck = std::move(deck)});
  return true;
}

void ChatStampMgr::onStampDeckSet(const Envelope& cmndata) {
  if (!cmndata.ok()) {
    DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE);
  } else if (m_send_stamp_deck) {
    m_stamp_deck.clear();
    for (const int32_t id : m_send_stamp_deck->stampids) m_stamp_deck.push_back(getStampInfo(id));
    m_send_stamp_deck.reset();
  }
  m_ret_callback.take()(cmndata.ok());
}

const std::vector<ChatStampMgr::Stamp>* ChatStampMgr::GetStampCsvList(KIND kind) const {
  const int32_t k = toInt(kind);
  if (kind == KIND::MY_FAVORITE) return &m_stamp_deck;
  if (kind == KIND::HISTORY) return &m_stamp_use_history;
  // With three groups the kinds 2 to 4 give indexes 0 to 2, and kind 5 gives nothing. The pointer
  // aims into m_stamp_list, which the next list reply clears, so it must be fetched again after
  // that.
  if (k >= 2 && k - 2 < std::ssize(m_stamp_list)) return &m_stamp_list.at(k - 2).data_list;
  return nullptr;
}

const std::vector<ChatStampMgr::Stamp>* ChatStampMgr::GetStampCsvList(int32_t category) const {
  for (const StampData& group : m_stamp_list) {
    if (group.display_order.category == category) return &group.data_list;
  }
  return nullptr;
}

ChatStampMgr::Stamp ChatStampMgr::getStampInfo(int32_t id) const {
  if (id < 1) return nullptr;
  for (const StampData& group : m_stamp_list) {
    if (const Stamp found = group.Get(id)) return found;
  }
  return nullptr;
}

void ChatStampMgr::addUsedStampToHistory(int32_t id) {
  const Stamp stamp = getStampInfo(id);
  if (!stamp) return;
  const auto found = std::ranges::find(m_stamp_use_history, stamp);
  // The old entry goes before the stamp is put in front, so it moves instead of doubling: using 5
  // in 3, 8, 5 gives 5, 3, 8. A thirteenth entry drops off the end.
  if (found != m_stamp_use_history.end()) m_stamp_use_history.erase(found);
  m_stamp_use_history.insert(m_stamp_use_history.begin(), stamp);
  if (m_stamp_use_history.size() > kHistoryMax) m_stamp_use_history.resize(kHistoryMax);
}

// Without the owned stamps nothing of the stored history could be read: it stays as it is.
void ChatStampMgr::onSaveStampHistory() const {
  if (!m_is_owned_known) return;
  std::string text;
  for (const Stamp& stamp : m_stamp_use_history) {
    if (!stamp) break;
    // Each id is followed by the separator, newest first: 7 and 12 are stored as "7,12,", and
    // loading stops at an empty piece.
    text += std::to_string(stamp->id) + SAVE_VALUE_SEPARATOR;
  }
  StoredSettings::setString(SAVE_STAMP_USE_HISTORY_KEY, text);
  StoredSettings::save();
}

void ChatStampMgr::onLoadStampHistory() {
  m_stamp_use_history.clear();
  const std::string text = StoredSettings::getString(SAVE_STAMP_USE_HISTORY_KEY);
  for (const std::string& piece : Global::splitString(text, SAVE_VALUE_SEPARATOR, '"')) {
    if (piece.empty()) break;
    // A damaged value ends the history where it stops making sense.
    const std::optional<int32_t> id = Global::tryParse<int32_t>(piece);
    // An id that is no longer owned ends the history just as a damaged one does: of 7, 9, 12
    // without 9, only 7 is kept.
    const Stamp stamp = id ? getStampInfo(*id) : nullptr;
    if (!stamp) break;
    m_stamp_use_history.push_back(stamp);
  }
}
