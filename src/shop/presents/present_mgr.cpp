/*
 * Keeps the client's lists of waiting and taken presents in step with the server. A request sets
 * the busy flag, stores its callback and goes out; the reply comes back through an api event and
 * changes the lists only once `accept` has passed it. Taking goes through `RecvConfirm` first,
 * which answers at once or after a dialog. After a take, used-up materials are marked, the
 * presents move to the history, the caller hears the reply, and the automatic results join a queue
 * that one routine shows in turn.
 */
#include "shop/presents/present_mgr.h"

#include "app/session/game_mgr.h"
#include "home/honors/honor_mgr.h"
#include "net/proto_mgr.h"
#include "shared/global/const.h"
#include "shared/masterdata/item_table.h"
#include "shared/settings/settings_mgr.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"

using proto::PresentBoxInfo;
using proto::PresentTakeInfo;
using proto::ResultRewardInfo;

namespace {

constexpr int32_t kNoticeTexts = 100;
constexpr int32_t kCoinQuestionText = 12;
constexpr int32_t kOkText = 2;
constexpr int32_t kBackText = 11;
constexpr int32_t kConfirmText = 13;

std::string commonText(int32_t id) { return StrTable::format(StrTable::COMMON, 0, id); }

// Gives exactly one bit, so a present falls under one kind. The day-only test comes first and can
// hold only for items; a CARD_STACK reward counts as Other, not Card.
PresentMgr::Filter kindOf(const PresentBoxInfo& present) {
  if (PresentBoxInfoEx::OnThatDayOnly(present)) return PresentMgr::Limit;
  return present.reward.type == REWARD_TYPE::CARD ? PresentMgr::Card : PresentMgr::Other;
}

bool isCoin(const PresentBoxInfo& present) { return present.reward.type == REWARD_TYPE::COIN; }

bool isFusionMaterial(const ResultRewardInfo& result) { return result.auto_fusion_used != 0; }

}  // namespace

bool PresentBoxInfoEx::OnThatDayOnly(const PresentBoxInfo& present) {
  if (present.reward.type != REWARD_TYPE::ITEM) return false;
  const auto row = ItemDataContainer::Instance()->getItemCsvData(present.reward.reward_typeid);
  return row && row->limit;
}

bool PresentBoxUtility::hasMaterialUsedReward(const PresentTakeInfo& reply) {
  return std::ranges::any_of(reply.result_rewards, isFusionMaterial);
}

bool PresentBoxUtility::hasLoveupUsedReward(const PresentTakeInfo& reply) {
  return std::ranges::any_of(reply.result_rewards, &ResultRewardInfo::auto_loveup_used);
}

honor::HonorCollect PresentBoxUtility::getHonorRewards(const PresentTakeInfo& reply) {
  return {.ids = HonorMgr::GetHonorNewHonorIDs(reply.result_rewards, false, false),
          .new_ids = HonorMgr::GetHonorNewHonorIDs(reply.result_rewards, true, false),
          .is_known = !reply.result_rewards.empty()};
}

void PresentMgr::onCreate() {
  api().onPresentBoxShow += bind(this, &PresentMgr::onPresentBoxShowSend);
  api().onPresentBoxRecv += bind(this, &PresentMgr::onPresentBoxRecvSend);
  api().onPresentBoxMultiRecv2 += bind(this, &PresentMgr::onPresentBoxRecvMultiSend);
}

std::optional<PresentBoxInfo> PresentMgr::GetPresent(int64_t presentid) const {
  const auto found = std::ranges::find(present_list, presentid, &PresentBoxInfo::presentid);
  return found == present_list.end() ? std::nullopt : std::optional(*found);
}

PresentMgr::Presents PresentMgr::GetPresentList() const {
  Presents listed;
  // A filter of 5, Limit and Other, keeps day-only items (1) and other rewards (4) but drops
  // cards, since 5 & 2 is 0.
  std::ranges::copy_if(present_list, std::back_inserter(listed),
                       [&](const PresentBoxInfo& present) { return filter & kindOf(present); });
  return listed;
}

void PresentMgr::PresentBoxShowSend(Action on_listed) {
  m_is_busy = true;
  presentBoxShowCallback = std::move(on_listed);
  api().PresentBoxShowSend({});
}

bool PresentMgr::PresentBoxRecvSend(int64_t presentid, TakeCallback on_taken) {
  Presents chosen = GetPresentList();
  if (chosen.empty()) return false;
  std::erase_if(chosen, [&](const PresentBoxInfo& each) { return each.presentid != presentid; });
  const auto send = [this, presentid, on_taken](std::optional<bool> is_agreed) {
    // No answer means that there was nothing to ask, and an empty optional does not equal false,
    // so only a refusal stops the take here. Busy is tested at this point because the dialog may
    // be answered long after it opened.
    if (is_agreed == false || m_is_busy) return;
    m_is_busy = true;
    presentBoxRecvCallback = on_taken;
    api().PresentBoxRecvSend({.presentid = presentid});
  };
  RecvConfirm(chosen, bind(this, send));
  return true;
}

// Nothing starts while another present request is on its way, nor when the confirmation is
// answered after one has started.
bool PresentMgr::PresentBoxRecvMultiSend(TakeCallback on_taken) {
  Presents chosen = GetPresentList();
  if (m_is_busy || chosen.empty()) return false;
  // The question concerns only the presents kept here, so a coin further down the list does not
  // raise it. The minimum keeps `resize` from lengthening a short list.
  chosen.resize(std::min<size_t>(chosen.size(), Const::PRESENT_BOX_MULTI_RECV_MAX));
  const auto send = [this, on_taken](std::optional<bool> is_agreed) {
    // Unlike with a single present, a refusal does not stop the take: the request goes out with
    // `is_coin_recv` false. When nothing was asked, the flag is true on an unshared account and
    // false on a shared one, where the chosen presents held no coin.
    if (m_is_busy) return;
    m_is_busy = true;
    presentBoxMultiRecvCallback = on_taken;
    api().PresentBoxMultiRecv2Send(
        {.is_coin_recv = is_agreed.value_or(!gameMgr().isMultideviceShare),
         .receive_types = receiveTypes()});
  };
  RecvConfirm(chosen, bind(this, send));
  return true;
}

// The request names kinds, not presents: a filter of 3 gives ITEM_TODAY and CARD, and All gives
// the three.
std::vector<PRESENT_BOX_RECV_TYPE> PresentMgr::receiveTypes() const {
  std::vector<PRESENT_BOX_RECV_TYPE> types;
  if (filter & Limit) types.push_back(PRESENT_BOX_RECV_TYPE::ITEM_TODAY);
  if (filter & Card) types.push_back(PRESENT_BOX_RECV_TYPE::CARD);
  if (filter & Other) types.push_back(PRESENT_BOX_RECV_TYPE::OTHER);
  return types;
}

// Crystals stay with the kind of device that takes them, which matters once an account is shared.
PresentMgr::CoinConfirmStatus PresentMgr::ShowGetCoinConfirm(const Presents& presents) const {
  // An earlier agreement holds for later takes, whatever the presents contain, and is passed on as
  // a yes.
  if (gameMgr().confirmedPresent) return CoinConfirmStatus::Confirmed;
  const bool must_ask = gameMgr().isMultideviceShare && std::ranges::any_of(presents, isCoin);
  return must_ask ? CoinConfirmStatus::NeedConfirm : CoinConfirmStatus::NotNeedConfirm;
}

void PresentMgr::RecvConfirm(const Presents& presents, Answer answer) {
  const CoinConfirmStatus status = ShowGetCoinConfirm(presents);
  if (status == CoinConfirmStatus::Confirmed) return answer(true);
  if (status == CoinConfirmStatus::NotNeedConfirm) return answer(std::nullopt);

  // Only agreement is remembered; after a refusal the next coin brings the question up again.
  const auto agree = [answer] {
    gameMgr().confirmedPresent = true;
    answer(true);
  };
  const std::string market = SettingsMgr::Instance()->settings()->marketName();
  DialogMgr::Instance()->openTwoBtnDialog(
      commonText(kConfirmText),
      StrTable::format(StrTable::PRESENT_BOX, kNoticeTexts, kCoinQuestionText, market),
      commonText(kOkText), commonText(kBackText), agree, [answer] { answer(false); });
}

// The busy flag is cleared on failure too, or no later take could start. It is cleared before the
// callbacks run, so they may send a new request.
bool PresentMgr::accept(const Envelope& cmndata, ERROR_DIALOG_CB on_error) {
  m_is_busy = false;
  if (!cmndata.ok()) DialogMgr::Instance()->openErrorDialogDefault(cmndata, on_error);
  return cmndata.ok();
}

void PresentMgr::onPresentBoxShowSend(const Ptr<proto::PresentBoxShowReceiveData>& data,
                                      const Envelope& cmndata) {
  if (!accept(cmndata, ERROR_DIALOG_CB::GOTO_HOME)) return;
  m_is_listed = true;
  present_list = data->presents;
  history_list = data->histories;
  presentBoxShowCallback.take()();
}

void PresentMgr::onPresentBoxRecvSend(const Ptr<proto::PresentBoxRecvReceiveData>& data,
                                      const Envelope& cmndata) {
  if (!accept(cmndata, ERROR_DIALOG_CB::CLOSE)) return;
  // Only the first is the present's own reward.
  const std::span rewards(data->result_rewards);
  const auto used = rewards.first(rewards.empty() ? 0 : 1);
  // The mark must be set while the record is still in `present_list`, because `applyReceipt` moves
  // it to the history, mark included.
  updateMatUseInfo(std::ranges::any_of(used, isFusionMaterial) ? data->presentid
                                                               : std::vector<int64_t>());
  applyReceipt(*data, used, presentBoxRecvCallback.take());
}

void PresentMgr::onPresentBoxRecvMultiSend(const Ptr<proto::PresentBoxMultiRecv2ReceiveData>& data,
                                           const Envelope& cmndata) {
  if (!accept(cmndata, ERROR_DIALOG_CB::CLOSE)) return;
  // Matching looks up each present's own reward in `present_list`, so this too has to come before
  // the move.
  updateMatUseInfo(materialPresents(data->presentid, data->result_rewards));
  applyReceipt(*data, data->result_rewards, presentBoxMultiRecvCallback.take());
}

void PresentMgr::applyReceipt(const PresentTakeInfo& reply,
                              std::span<const ResultRewardInfo> rewards, TakeCallback on_taken) {
  for (const ResultRewardInfo& result : rewards) {
    if (result.reward.type == REWARD_TYPE::NAVI_CHARACTER)
      gameMgr().unlockNaviCharacter(result.reward);
  }
  MovePresent2History(reply.presentid);
  // The caller hears of the take once the lists are up to date, so it can redraw from them.
  on_taken(reply);
  m_waiting_auto_results.push_back({reply.auto_fusion_result, reply.auto_loveup_result});
  // The flag's former value decides: a routine that is already running will pick up the new entry,
  // and a second one would replace its presenter.
  if (!std::exchange(m_is_showing_auto_results, true)) startRoutine(showAutoFusionResults());
}

// A take that is answered while the results of another are shown waits for them: replacing the
// presenter would drop the rest of its results.
Routine PresentMgr::showAutoFusionResults() {
  while (!m_waiting_auto_results.empty()) {
    const AutoFusionResults next = std::move(m_waiting_auto_results.front());
    m_waiting_auto_results.pop_front();
    // Cleared before the presenter starts, since an ending that it reported at once would
    // otherwise be wiped out and the wait would not finish.
    m_has_auto_result_ended = false;
    m_auto_fusion_executor = std::make_unique<AutoFusionResultExecutor>();
    m_auto_fusion_executor->execAutoFusionResult(
        next.fusion, next.loveup, false, bind(this, [this] { m_has_auto_result_ended = true; }));
    co_await until([this] { return m_has_auto_result_ended; });
  }
  m_is_showing_auto_results = false;
}

// Each taken present claims the first unclaimed result that carries its reward; only a present
// whose own result went into automatic fusion is marked.
std::vector<int64_t> PresentMgr::materialPresents(const std::vector<int64_t>& presentids,
                                                  std::span<const ResultRewardInfo> rewards) const {
  if (!std::ranges::any_of(rewards, isFusionMaterial)) return {};
  // Say presents 7 and 8 hold the same reward, and of the two results only the second was fused: 7
  // claims the first, 8 the second, and only 8 is returned. Without `claimed`, both would match
  // the first result and neither would be marked.
  std::vector<bool> claimed(rewards.size());
  std::vector<int64_t> used;
  for (const int64_t id : presentids) {
    const std::optional<PresentBoxInfo> present = GetPresent(id);
    if (!present) continue;
    for (size_t i = 0; i < rewards.size(); ++i) {
      const proto::RewardInfo& reward = rewards[i].reward;
      if (claimed[i] || reward.type != present->reward.type ||
          reward.reward_typeid != present->reward.reward_typeid)
        continue;
      claimed[i] = true;
      if (isFusionMaterial(rewards[i])) used.push_back(id);
      break;
    }
  }
  return used;
}

void PresentMgr::updateMatUseInfo(const std::vector<int64_t>& presentids) {
  for (PresentBoxInfo& present : present_list) {
    if (std::ranges::count(presentids, present.presentid)) present.auto_fusion_used = 1;
  }
}

// Ids are handled in order and each goes to the front, so taking 7 and then 8 leaves 8 first. An
// id that is not in the box is skipped.
void PresentMgr::MovePresent2History(const std::vector<int64_t>& presentids) {
  for (const int64_t id : presentids) {
    const auto found = std::ranges::find(present_list, id, &PresentBoxInfo::presentid);
    if (found == present_list.end()) continue;
    history_list.insert(history_list.begin(), std::move(*found));
    present_list.erase(found);
  }
}
