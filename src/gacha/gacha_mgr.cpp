#include "gacha/gacha_mgr.h"

#include "app/session/game_mgr.h"
#include "net/http_mgr.h"
#include "net/proto_mgr.h"
#include "shared/secrets/secrets.h"
#include "ui/dialogs/dialog_mgr.h"

using proto::GachaInfo;

namespace {

// A record that holds the gacha, among those held.
template <class Record, class Holds>
Record findHeld(Record& last, const std::vector<Record>& held, Holds holds) {
  if (last && holds(*last)) return last;
  const auto found = std::ranges::find_if(held, [&](const Record& each) { return holds(*each); });
  if (found == held.end()) return nullptr;
  return last = *found;
}

}  // namespace

void GachaMgr::Init() {
  listGachaGift.clear();
  gachaOddData = makePtr<proto::GachaOddsShowReceiveData>();
}

void GachaMgr::onCreate() {
  Init();
  api().onGachaShow += bind(this, &GachaMgr::onGachaShow);
  api().onGachaPlay2 += bind(this, &GachaMgr::onGachaPlay);
  api().onGachaBoxReset += bind(this, &GachaMgr::OnResetBoxGacha);
  api().onGachaLineupShow2 += bind(this, &GachaMgr::OnGachaLineupShow2Send);
  api().onGachaSelectLineupShow += bind(this, &GachaMgr::OnGachaSelectLineupShowSend);
  api().onGachaSelectedListShow += bind(this, &GachaMgr::OnGachaSelectedListShowSend);
  api().onGachaOddsShow += bind(this, &GachaMgr::OnGachaOddsShowSend);
  HttpMgr::Instance()->requests_given_up += bind(this, &GachaMgr::onGivenUp);
}

// No reply comes for a request that the transport gave up, which has opened its own dialog: the
// waits end, and the listeners of a draw or a reset and the callbacks of the lookups are dropped,
// so that they hear no later reply.
void GachaMgr::onGivenUp() {
  m_notify_show_cb.clear();
  if (!m_is_busy.isBusy()) return;
  m_is_busy.settle();
  onGachaPlayFunc.clear();
  onResetBoxGachaFunc.clear();
}

// The server knows the same suffix, and so can tell a draw of this client from a forged one.
std::string GachaMgr::GachaHash(int32_t userid) {
  return Secrets::hash(std::to_string(userid), Secrets::get().gacha_hash_suffix);
}

Pending<> GachaMgr::GachaShowSend() {
  const Pending<> shown = m_is_busy.begin();
  api().GachaShowSend({});
  return shown;
}

void GachaMgr::GachaPlaySend(proto::GachaPlay2SendData data,
                             [[maybe_unused]] GACHA_TYPE gacha_type) {
  data.gacha_hash = GachaHash(gameMgr().user_id());
  ClearGachaLineup();
  m_is_busy.begin();
  api().GachaPlay2Send(data);
}

void GachaMgr::ResetBoxGachaSend(int32_t gacha_id) {
  m_is_busy.begin();
  api().GachaBoxResetSend({.gachaid = gacha_id});
}

void GachaMgr::GachaLineupShow2Send(std::vector<int32_t> gachaids, Action callback,
                                    int32_t popupid) {
  if (!gachaids.empty() && GetGachaLineup(gachaids.front())) return callback();
  waitShown(std::move(callback));
  api().GachaLineupShow2Send({.gachaids = std::move(gachaids), .popupid = popupid});
}

void GachaMgr::GachaSelectLineupShowSend(int32_t gachaid, Action callback) {
  if (GetGachaSelectLineup(gachaid)) return callback();
  waitShown(std::move(callback));
  api().GachaSelectLineupShowSend({.gachaid = gachaid});
}

void GachaMgr::GachaSelectedListShowSend(int32_t gachaid, Action callback) {
  waitShown(std::move(callback));
  api().GachaSelectedListShowSend({.gachaid = gachaid});
}

void GachaMgr::GachaOddsShowSend(int32_t gacha_id, int32_t popup_id, Action callback) {
  waitShown(std::move(callback));
  api().GachaOddsShowSend({.gachaid = gacha_id, .popupid = popup_id});
}

GachaMgr::LineupRecord GachaMgr::GetGachaLineup(int32_t gachaid) {
  return findHeld(m_last_lineup, m_lineup_list, [gachaid](const auto& record) {
    return std::ranges::count(record.gachas, gachaid, &proto::GachaLineupGachaInfo::gachaid) > 0;
  });
}

GachaMgr::SelectLineupRecord GachaMgr::GetGachaSelectLineup(int32_t gachaid) {
  return findHeld(m_last_select_lineup, m_select_lineup_list,
                  [gachaid](const auto& record) { return record.gachaid == gachaid; });
}

Ptr<proto::GachaSelectedListShowReceiveData> GachaMgr::GetGachaSelectedList(int32_t gachaid) const {
  return m_selected_list->gachaid == gachaid ? m_selected_list : nullptr;
}

void GachaMgr::ClearGachaLineup() {
  m_last_lineup = nullptr;
  m_last_select_lineup = nullptr;
  m_lineup_list.clear();
  m_select_lineup_list.clear();
}

void GachaMgr::InitGachaGift(const GachaInfo& gacha) {
  const proto::RewardInfo blank{REWARD_TYPE::ITEM, 0, GachaRandomGiftEmptyIconID};
  listGachaGift.assign(1, {});
  for (const proto::GachaGiftInfo& gift : gacha.gifts) {
    if (gift.is_random) {
      const auto index = static_cast<int32_t>(listGachaGift.size());
      listGachaGift.front().push_back({REWARD_TYPE::ITEM, index, GachaRandomGiftListIconID});
      listGachaGift.emplace_back();
    }
    GiftList& list = gift.is_random ? listGachaGift.back() : listGachaGift.front();
    for (const auto& entry : gift.rewards) list.push_back(entry.is_empty ? blank : entry.reward);
  }
}

void GachaMgr::onGachaShow(const Ptr<proto::GachaShowReceiveData>& data, const Envelope& cmndata) {
  m_is_busy.settle();
  // A failed reply's record is blank, not the server's list: the one shown stays, and the lineups
  // held are asked for again, as the blank record keeps none of them valid.
  if (!m_GachaShow || cmndata.ok()) m_GachaShow = data;
  if (data->is_valid_lineup_cache != 1) ClearGachaLineup();
  if (cmndata.ok()) gameMgr().setUserInfo(data->user);
}

void GachaMgr::onGachaPlay(const Ptr<proto::GachaPlay2ReceiveData>& data, const Envelope& cmndata) {
  m_is_busy.settle();
  gachaPlayReceiveData = data;
  // A failed draw's blank record lists no gacha: the ones shown stay.
  if (m_GachaShow && cmndata.ok()) m_GachaShow->gacha_list = data->gacha_list;
  onGachaPlayFunc.take()(*data, cmndata);
}

void GachaMgr::OnResetBoxGacha(const Ptr<proto::GachaBoxResetReceiveData>& data,
                               const Envelope& cmndata) {
  m_is_busy.settle();
  onResetBoxGachaFunc.take()(*data, cmndata);
}

// Only a refusal counts as a failure here, and leads home. Any other reply is kept, a blank one
// too, so that what was asked before does not stand for what is asked now.
bool GachaMgr::acceptShown(const Envelope& cmndata) {
  const bool is_refused = cmndata.res_code < 0;
  if (is_refused)
    DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::GOTO_HOME);
  return !is_refused;
}

void GachaMgr::waitShown(Action callback) { m_notify_show_cb.push_back(std::move(callback)); }

void GachaMgr::notifyShown() {
  if (m_notify_show_cb.empty()) return;
  const Action callback = std::move(m_notify_show_cb.front());
  m_notify_show_cb.pop_front();
  callback();
}

void GachaMgr::OnGachaLineupShow2Send(const Ptr<proto::GachaLineupShow2ReceiveData>& data,
                                      const Envelope& cmndata) {
  if (acceptShown(cmndata)) m_lineup_list.push_back(data);
  notifyShown();
}

void GachaMgr::OnGachaSelectLineupShowSend(const Ptr<proto::GachaSelectLineupShowReceiveData>& data,
                                           const Envelope& cmndata) {
  if (acceptShown(cmndata)) m_select_lineup_list.push_back(data);
  notifyShown();
}

void GachaMgr::OnGachaSelectedListShowSend(const Ptr<proto::GachaSelectedListShowReceiveData>& data,
                                           const Envelope& cmndata) {
  if (acceptShown(cmndata)) m_selected_list = data;
  notifyShown();
}

void GachaMgr::OnGachaOddsShowSend(const Ptr<proto::GachaOddsShowReceiveData>& data,
                                   const Envelope& cmndata) {
  if (acceptShown(cmndata)) gachaOddData = data;
  notifyShown();
}
