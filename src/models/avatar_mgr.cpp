/*
 * Keeps the player's avatar parts, decks and shop lineup as the server's answers give them. The
 * constructor subscribes one handler to each of four answers; a send method stores the caller's
 * callback, and the matching handler updates the lists before calling it. The parts and shop
 * requests share m_callback, so sending one before the other is answered replaces the callback
 * that is waiting. Decks are edited in place, while the answer they were copied from is kept for
 * comparison, so that saving sends just those that differ.
 */
#include "models/avatar_mgr.h"

#include "models/model_host.h"
#include "net/net_host.h"
#include "net/proto_mgr.h"
#include "shared/log/dbg.h"
#include "ui/dialogs/dialog_mgr.h"

namespace {

// Shows the error when it has not.
bool hasSucceeded(const proto::CommonReceiveData& cmndata) {
  // Opens a dialog as a side effect, so each handler asks once for its answer.
  if (!cmndata.ok()) DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::CLOSE);
  return cmndata.ok();
}

REWARD_TYPE rewardTypeOf(REWARD_CSV_TYPE type) {
  using enum REWARD_CSV_TYPE;
  constexpr std::array kOffered{GOLD, CARD,           COMPLETE_ITEM, ITEM, FP,
                                COIN, NAVI_CHARACTER, COSTUME,       SPHR, STAMP};
  // The two enumerations are matched by name and need not agree in number, so a type added to
  // kOffered must exist under the same name in REWARD_TYPE. Other types are logged and give the
  // size marker, which stands for no reward.
  if (std::ranges::count(kOffered, type) > 0)
    return enumFromName<REWARD_TYPE>(enumName(type)).value();
  Dbg::LogError(fmt::format("対応していないREWARD_CSV_TYPE({})です", enumName(type)));
  return REWARD_TYPE::sizeof_REWARD_TYPE;
}

}  // namespace

proto::RewardInfo AvatarSeriesCompleteCsvData::CompleteReward::getRewardInfo() const {
  return {.type = rewardTypeOf(reward_type), .num = num, .reward_typeid = id};
}

AvatarMgr::AvatarMgr() {
  api().onAvatarPartsShow += bind(this, &AvatarMgr::onAvatarPartsShow);
  api().onAvatarPartsDeckSet += bind(this, &AvatarMgr::onAvatarPartsDeckSet);
  api().onAvatarShopShow += bind(this, &AvatarMgr::onAvatarShopShow);
  api().onAvatarShopBuy += bind(this, &AvatarMgr::onAvatarShopBuy);
}

void AvatarMgr::avatarPartsShowSend(Action callback) {
  m_callback = std::move(callback);
  api().AvatarPartsShowSend({});
}

void AvatarMgr::onAvatarPartsShow(const Ptr<proto::AvatarPartsShowReceiveData>& data,
                                  const Envelope& cmndata) {
  // Cleared before the result is known: after a failed request both lists are empty, and
  // isHaveParts answers false for every part.
  m_parts_list.clear();
  m_parts_deck_list.clear();
  mp_parts_show_data = data;
  if (hasSucceeded(cmndata)) {
    for (const proto::AvatarPartsInfo& owned : data->partsids) {
      // A part that the master data does not know is left out of the list.
      if (const Part part = AvatarPartsContainer::Instance()->getData(owned.partsid))
        m_parts_list.push_back(part);
    }
    // The decks are copies, so editing them leaves mp_parts_show_data as the server sent it, and
    // hasChanged has something to compare with.
    for (const auto& deck : data->decks)
      m_parts_deck_list.push_back(makePtr<proto::AvatarPartsDeckInfo>(deck));
  }
  m_callback.take()();
}

bool AvatarMgr::avatarPartsDeckSetSend(Callback<void(bool)> callback) {
  m_ret_callback = std::move(callback);
  proto::AvatarPartsDeckSetSendData request;
  for (const auto& deck : m_parts_deck_list) {
    // An edited deck is sent whole; decks without a change are left out of the request.
    if (hasChanged(*deck)) request.avatar_parts_decks.push_back(*deck);
  }
  if (request.avatar_parts_decks.empty()) return false;
  api().AvatarPartsDeckSetSend(request);
  return true;
}

// Over the deck's own ids: a shown deck too short to compare with counts as changed.
bool AvatarMgr::hasChanged(const proto::AvatarPartsDeckInfo& deck) const {
  if (!mp_parts_show_data) return false;
  for (const proto::AvatarPartsDeckInfo& shown : mp_parts_show_data->decks) {
    if (shown.dravel_type != deck.dravel_type || shown.idx != deck.idx) continue;
    const std::vector<int32_t>& ids = deck.avatar_partsids;
    // If 4, 7 was shown, then 4, 8 differs in its second id, and 4, 7, 9 counts as changed by its
    // length. The length is tested first because std::equal would otherwise read past the end of
    // the shown ids.
    return ids.size() > shown.avatar_partsids.size() ||
           !std::equal(ids.begin(), ids.end(), shown.avatar_partsids.begin());
  }
  // A deck that the server did not show has nothing to differ from, and so is not sent.
  return false;
}

void AvatarMgr::onAvatarPartsDeckSet(const Envelope& cmndata) {
  m_ret_callback.take()(hasSucceeded(cmndata));
}

void AvatarMgr::avatarShopShowSend(Action callback) {
  m_callback = std::move(callback);
  api().AvatarShopShowSend({});
}

void AvatarMgr::onAvatarShopShow(const Ptr<proto::AvatarShopShowReceiveData>& data,
                                 const Envelope& cmndata) {
  m_new_lineup_info.lineup_list.clear();
  m_old_series_list.clear();
  if (hasSucceeded(cmndata)) {
    for (const proto::AvatarShopLineupInfo& entry : data->lineup) {
      // Entries whose part is missing from the master data are dropped, since the part decides
      // which series they belong to.
      const Part part = AvatarPartsContainer::Instance()->getData(entry.partsid);
      if (part) seriesOf(*part).lineup_list.push_back(makePtr<proto::AvatarShopLineupInfo>(entry));
    }
    NetHost::Instance()->userReceived(data->user);
  }
  m_callback.take()();
}

AvatarMgr::AvatarSeriesLineupInfo& AvatarMgr::seriesOf(const AvatarPartsCsvData& part) {
  // All new parts go into one lineup whatever their series; its series_id is that of the part
  // added last.
  if (part.is_new_list) {
    m_new_lineup_info.series_id = part.series_id;
    return m_new_lineup_info;
  }
  // The first part of an old series creates its entry, so the series stand in the order in which
  // the lineup first names them. The reference returned holds until the next entry is added, so
  // use it at once.
  const auto found =
      std::ranges::find(m_old_series_list, part.series_id, &AvatarSeriesLineupInfo::series_id);
  return found != m_old_series_list.end()
             ? *found
             : m_old_series_list.emplace_back(AvatarSeriesLineupInfo{part.series_id});
}

void AvatarMgr::avatarShopBuySend(int32_t lineupid, int32_t sales_index,
                                  Callback<void(Part)> callback) {
  m_buy_callback = std::move(callback);
  m_buy_parts_id = lineupid;
  api().AvatarShopBuySend({.avatar_shop_lineupid = lineupid, .sales_index = sales_index});
}

void AvatarMgr::onAvatarShopBuy(const Ptr<proto::AvatarShopBuyReceiveData>& data,
                                const Envelope& cmndata) {
  mp_buy_data = hasSucceeded(cmndata) ? data : nullptr;
  // A failed purchase leaves the owned parts and the lineup untouched.
  if (!mp_buy_data) return m_buy_callback.take()(nullptr);
  NetHost::Instance()->userReceived(data->user);
  ModelHost::avatar_part_bought(*data);
  addPats(m_buy_parts_id);
  // Runs before the callback, so listeners to the removal event hear of it before the buyer's
  // callback does.
  removeLineupInfo(m_buy_parts_id);
  m_buy_callback.take()(AvatarPartsContainer::Instance()->getData(m_buy_parts_id));
}

bool AvatarMgr::isHaveParts(int32_t parts_id) const {
  return std::ranges::any_of(m_parts_list,
                             [parts_id](const Part& part) { return part->id == parts_id; });
}

void AvatarMgr::addPats(int32_t parts_id) {
  const Part part = AvatarPartsContainer::Instance()->getData(parts_id);
  // Unknown parts and parts already owned are ignored, so adding one twice leaves a single entry.
  if (part && !isHaveParts(parts_id)) m_parts_list.push_back(part);
}

Ptr<proto::AvatarPartsDeckInfo> AvatarMgr::getPartsDeckInfo(DRAVEL_TYPE dravel_type,
                                                            int32_t deck_idx) const {
  for (const auto& deck : m_parts_deck_list) {
    if (deck->dravel_type == dravel_type && deck->idx == deck_idx) return deck;
  }
  return nullptr;
}

Ptr<proto::AvatarShopLineupInfo> AvatarMgr::getLineupInfo(int32_t parts_id) const {
  // The joined list is a temporary one, but its pointers are those of the stored lists. The new
  // lineup comes first, so its entry wins if a part stands in both.
  Lineup all = m_new_lineup_info.lineup_list;
  for (const auto& series : m_old_series_list)
    std::ranges::copy(series.lineup_list, std::back_inserter(all));
  const auto found = std::ranges::find_if(
      all, [parts_id](const auto& entry) { return entry->partsid == parts_id; });
  return found == all.end() ? nullptr : *found;
}

void AvatarMgr::removeLineupInfo(int32_t parts_id) {
  const Ptr<proto::AvatarShopLineupInfo> entry = getLineupInfo(parts_id);
  if (!entry) return;
  std::erase(m_new_lineup_info.lineup_list, entry);
  // A series that loses its last entry stays in the list with an empty lineup.
  for (auto& series : m_old_series_list) std::erase(series.lineup_list, entry);
  // Raised after the entry is gone, and not at all for a part that was not on sale.
  me_notify_remove_shop_lineup(parts_id);
}
