#pragma once

#include "fusion/result/card_fusion_result.h"
#include "net/api/records/fusion_result.h"

namespace ui::card_inve {
class AutoFusionResultWindow;
}
namespace ui::cmn {
class CmnLoveMax;
}

// The tests and filters of automatic fusion and love-up results.
class AutoFusionUtility {
 public:
  using FusionCards = std::vector<proto::FusionResultCardInfo>;
  using LoveupCards = std::vector<proto::CardLoveupResultInfo>;

  static bool hasLvMaxCard(const proto::AutoFusionResultInfo& info);
  static bool hasFameMaxCard(const proto::AutoFusionResultInfo& info);
  static bool hasLoveMaxCard(const proto::AutoLoveupResultInfo& info);
  // All, or those that reached a maximum, in order.
  static FusionCards GetFusionResultCardInfo(const proto::AutoFusionResultInfo& info,
                                             bool is_max_only);
  static LoveupCards GetCardLoveupResultInfo(const proto::AutoLoveupResultInfo& info,
                                             bool is_max_only);
};

// Shows what the server fused and loved up by itself when cards were handed out: a list of the
// fused cards, the status of each that reached a maximum, then the same for love; then calls back.
// It must outlive its last step.
class AutoFusionResultExecutor : public Object {
 public:
  void execAutoFusionResult(const std::vector<proto::AutoFusionResultInfo>& fusion_result_info_ary,
                            const std::vector<proto::AutoLoveupResultInfo>& loveup_result_info_ary,
                            bool is_show_error_window, Action end_exec_result_callback);

 private:
  void showFusionResultWindow(bool is_show_error_window);
  void onCloseFusionReusltWindow();
  void onFusionEffectEnd();
  void showLoveupResultWindow();
  void onCloseLoveupResultWindow();
  void onLoveupEffectEnd();
  void end();
  // Makes the list window once, and queues it with what to show.
  void queueResultWindow(Callback<void(ui::card_inve::AutoFusionResultWindow&)> fill,
                         void (AutoFusionResultExecutor::*on_close)());

  std::optional<proto::AutoFusionResultInfo> m_fusion_result_info;
  std::optional<proto::AutoLoveupResultInfo> m_loveup_result_info;
  int32_t m_current_result_idx = 0;
  Ref<fusion::CardFusionResult> m_fusion_result_window;
  Ref<ui::cmn::CmnLoveMax> m_lovemax_director;
  Action m_on_end_exec_result_callback;
  Ref<ui::card_inve::AutoFusionResultWindow> m_result_window;
};
