#pragma once

#include <deque>

#include "engine/core/awaitables.h"
#include "fusion/result/auto_fusion_result_executor.h"
#include "home/honors/honor_deck.h"
#include "net/api/presents/present_box.h"
#include "net/api/records/envelope.h"
#include "shared/error_dialog_cb.h"
#include "shared/singleton/singleton.h"

namespace PresentBoxInfoEx {

// An item that is good only on the day that it arrives.
bool OnThatDayOnly(const proto::PresentBoxInfo& present);

}  // namespace PresentBoxInfoEx

namespace PresentBoxUtility {

// Whether automatic fusion, or automatic love-up, has used up one of the rewards.
bool hasMaterialUsedReward(const proto::PresentTakeInfo& reply);
bool hasLoveupUsedReward(const proto::PresentTakeInfo& reply);
// Not `IsValid` when the reply has no rewards.
honor::HonorCollect getHonorRewards(const proto::PresentTakeInfo& reply);

}  // namespace PresentBoxUtility

// The client's copy of the present box and its history, and the requests that take presents. It is
// a service that lasts for one visit to the present screen.
class PresentMgr : public OZMComponent {
 public:
  // The bits of `filter`.
  enum Filter : int32_t { None = 0, Limit = 1, Card = 2, Other = 4, All = 255 };
  enum class CoinConfirmStatus { NotNeedConfirm, NeedConfirm, Confirmed };

  using Presents = std::vector<proto::PresentBoxInfo>;
  // Hears only a successful reply.
  using TakeCallback = Callback<void(const proto::PresentTakeInfo&)>;

  // The kinds that are listed, and taken by `PresentBoxRecvMultiSend`.
  int32_t filter = All;

  bool is_busy() const { return m_is_busy; }
  // The server has told what is in the box.
  bool is_listed() const { return m_is_listed; }
  // Whatever the filter.
  int32_t PresentTotalCount() const { return static_cast<int32_t>(present_list.size()); }
  std::optional<proto::PresentBoxInfo> GetPresent(int64_t presentid) const;
  // Those that pass the filter.
  Presents GetPresentList() const;
  // The latest first.
  const Presents& GetHistoryList() const { return history_list; }

  // A failure is reported to the player and leads home.
  void PresentBoxShowSend(Action on_listed = {});
  // Each may first ask about crystals. False when no present passes the filter.
  bool PresentBoxRecvSend(int64_t presentid, TakeCallback on_taken);
  bool PresentBoxRecvMultiSend(TakeCallback on_taken);

  CoinConfirmStatus ShowGetCoinConfirm(const Presents& presents) const;

  void onCreate() override;

 private:
  using Envelope = proto::CommonReceiveData;
  // Gets nothing when there was no need to ask.
  using Answer = Callback<void(std::optional<bool>)>;

  void RecvConfirm(const Presents& presents, Answer answer);
  std::vector<PRESENT_BOX_RECV_TYPE> receiveTypes() const;

  void onPresentBoxShowSend(const Ptr<proto::PresentBoxShowReceiveData>& data,
                            const Envelope& cmndata);
  void onPresentBoxRecvSend(const Ptr<proto::PresentBoxRecvReceiveData>& data,
                            const Envelope& cmndata);
  void onPresentBoxRecvMultiSend(const Ptr<proto::PresentBoxMultiRecv2ReceiveData>& data,
                                 const Envelope& cmndata);
  bool accept(const Envelope& cmndata, ERROR_DIALOG_CB on_error);
  void applyReceipt(const proto::PresentTakeInfo& reply,
                    std::span<const proto::ResultRewardInfo> rewards, TakeCallback on_taken);
  void updateMatUseInfo(const std::vector<int64_t>& presentids);
  std::vector<int64_t> materialPresents(const std::vector<int64_t>& presentids,
                                        std::span<const proto::ResultRewardInfo> rewards) const;
  void MovePresent2History(const std::vector<int64_t>& presentids);
  // Tells the results of each take in turn, each once those before it have been told.
  Routine showAutoFusionResults();

  bool m_is_busy = false;
  bool m_is_listed = false;
  Presents present_list;
  Presents history_list;
  Action presentBoxShowCallback;
  TakeCallback presentBoxRecvCallback;
  TakeCallback presentBoxMultiRecvCallback;
  // What the server fused and loved up by itself with each take, waiting to be shown.
  struct AutoFusionResults {
    std::vector<proto::AutoFusionResultInfo> fusion;
    std::vector<proto::AutoLoveupResultInfo> loveup;
  };
  std::deque<AutoFusionResults> m_waiting_auto_results;
  bool m_is_showing_auto_results = false;
  bool m_has_auto_result_ended = false;
  // Shows the results of one take.
  std::unique_ptr<AutoFusionResultExecutor> m_auto_fusion_executor;
};
