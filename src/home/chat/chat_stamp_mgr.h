#pragma once

#include "net/api/records/envelope.h"
#include "net/api/shop/stamps.h"
#include "shared/masterdata/stamp_table.h"

// The player's chat stamps as the server reports them: the owned stamps by category, the palette
// of twelve favourites and the twelve most recently used, which outlast restarts.
class ChatStampMgr : public TSingleton<ChatStampMgr> {
 public:
  using Stamp = Ptr<const StampCsvData>;
  using Envelope = proto::CommonReceiveData;
  // The list behind a chat tab: 2 and on are the owned groups in order.
  NAMED_ENUM(KIND, int32_t, HISTORY, MY_FAVORITE, CATEGORY);

  static constexpr std::string_view SAVE_STAMP_USE_HISTORY_KEY = "SaveStampUseHistoryKey";
  static constexpr char SAVE_VALUE_SEPARATOR = ',';

  ChatStampMgr();

  // The action runs after the reply, also after a failed one. An asker while a list is on its way
  // is answered by the first reply, with the first asker.
  void stampShowSend(Action callback);
  // False, sending nothing and never calling back, when the palette is unchanged.
  bool stampDeckSetSend(const std::vector<Stamp>& edit_deck, Callback<void(bool)> callback);

  // Nothing for a kind or category without a list.
  const std::vector<Stamp>* GetStampCsvList(KIND kind) const;
  const std::vector<Stamp>* GetStampCsvList(int32_t category) const;
  // Only an owned stamp is found.
  Stamp getStampInfo(int32_t id) const;
  void addUsedStampToHistory(int32_t id);
  void onSaveStampHistory() const;
  void onLoadStampHistory();
  std::vector<Stamp> CloneMyFavoriteArray() const { return m_stamp_deck; }
  const std::vector<StampData>& _stamp_list() const { return m_stamp_list; }

  bool isBusy() const { return m_isBusy; }
  void set_isBusy(bool busy) { m_isBusy = busy; }

 private:
  void onStampPartsShow(const Ptr<proto::StampShowReceiveData>& data, const Envelope& cmndata);
  void onStampDeckSet(const Envelope& cmndata);
  void onGivenUp();
  void endWithoutStamps();

  Event<> m_callbacks;
  Callback<void(bool)> m_ret_callback;
  std::optional<proto::StampDeckInfo> m_send_stamp_deck;
  std::vector<StampData> m_stamp_list;
  std::vector<Stamp> m_stamp_use_history;
  std::vector<Stamp> m_stamp_deck;
  bool m_isBusy = false;
  // The last StampShow told which stamps are owned: the stored history can be read, and written.
  bool m_is_owned_known = false;
};
