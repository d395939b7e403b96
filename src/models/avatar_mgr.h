#pragma once

#include "net/api/records/envelope.h"
#include "net/api/shop/avatar.h"
#include "shared/masterdata/avatar_tables.h"

// The player's avatar parts, saved looks and shop, as the server last told them. A failed request
// shows the error dialog, and still calls back.
class AvatarMgr : public TSingleton<AvatarMgr> {
 public:
  using Part = Ptr<const AvatarPartsCsvData>;
  using Lineup = std::vector<Ptr<proto::AvatarShopLineupInfo>>;

  struct AvatarSeriesLineupInfo {
    int32_t series_id = 0;
    Lineup lineup_list;
  };

  AvatarMgr();

  void avatarPartsShowSend(Action callback);
  // False, with nothing sent and no callback, when no deck has been edited.
  bool avatarPartsDeckSetSend(Callback<void(bool saved)> callback);
  void avatarShopShowSend(Action callback);
  // Calls back with the part, or with nothing.
  void avatarShopBuySend(int32_t lineupid, int32_t sales_index, Callback<void(Part)> callback);

  const std::vector<Part>& mp_parts_list() const { return m_parts_list; }
  bool isHaveParts(int32_t parts_id) const;
  void addPats(int32_t parts_id);
  // The dress-up screen edits it in place.
  Ptr<proto::AvatarPartsDeckInfo> getPartsDeckInfo(DRAVEL_TYPE dravel_type, int32_t deck_idx) const;

  const Lineup& mp_new_series_lineup_list() const { return m_new_lineup_info.lineup_list; }
  const std::vector<AvatarSeriesLineupInfo>& mp_old_series_list() const {
    return m_old_series_list;
  }
  Ptr<proto::AvatarShopLineupInfo> getLineupInfo(int32_t parts_id) const;
  void removeLineupInfo(int32_t parts_id);

 private:
  using Envelope = proto::CommonReceiveData;

  void onAvatarPartsShow(const Ptr<proto::AvatarPartsShowReceiveData>& data,
                         const Envelope& cmndata);
  void onAvatarPartsDeckSet(const Envelope& cmndata);
  void onAvatarShopShow(const Ptr<proto::AvatarShopShowReceiveData>& data, const Envelope& cmndata);
  void onAvatarShopBuy(const Ptr<proto::AvatarShopBuyReceiveData>& data, const Envelope& cmndata);
  bool hasChanged(const proto::AvatarPartsDeckInfo& deck) const;
  AvatarSeriesLineupInfo& seriesOf(const AvatarPartsCsvData& part);

  Action m_callback;
  Callback<void(bool)> m_ret_callback;
  Callback<void(Part)> m_buy_callback;
  int32_t m_buy_parts_id = 0;

  std::vector<Part> m_parts_list;
  std::vector<Ptr<proto::AvatarPartsDeckInfo>> m_parts_deck_list;
  AvatarSeriesLineupInfo m_new_lineup_info;
  std::vector<AvatarSeriesLineupInfo> m_old_series_list;

 public:
  Ptr<proto::AvatarPartsShowReceiveData> mp_parts_show_data;
  // Nothing after a failed purchase.
  Ptr<proto::AvatarShopBuyReceiveData> mp_buy_data;
  // Where the shop screens return to.
  std::optional<int32_t> restoreSeriesId;
  Event<int32_t> me_notify_remove_shop_lineup;
};
