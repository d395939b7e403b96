#pragma once

#include "engine/widgets/label.h"
#include "net/api/records/reward.h"
#include "ui/lists/dynamic_list.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::cmn {

// A battle window that lists what the battle has dropped so far: the retire and continue windows.
class CmnWindowDropBase : public CmnWindowBase {
 public:
  // The coins, the cards by rarity, each item and the gold, each summed and only when there.
  void updateItemList();
  const std::vector<proto::RewardInfo>& rewardinfo_list() const { return m_rewardinfo_list; }

  // The totals of `won`, in the order the list shows them.
  static std::vector<proto::RewardInfo> totalsOf(const std::vector<proto::RewardInfo>& won);

 protected:
  Ref<Label> m_brank_lbl;
  Ref<common::DynamicList> m_item_list;

 private:
  std::vector<proto::RewardInfo> m_rewardinfo_list;
  COMPONENT(CmnWindowDropBase, CmnWindowBase, BIND(m_brank_lbl, m_item_list));
};

}  // namespace ui::cmn
