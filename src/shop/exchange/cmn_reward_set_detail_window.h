#pragma once

#include "engine/widgets/label.h"
#include "net/api/records/reward.h"
#include "ui/lists/dynamic_list.h"
#include "ui/parts/icons/reward_icons.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::cmn {

// Lists every reward of a set: "Cmn_WindowSetChk".
class CmnRewardSetDetailWindow : public CmnWindowBase {
 public:
  void SetLineupInteriorInfos(std::vector<proto::RewardInfo> rewards);
  // None past the end.
  std::optional<proto::RewardInfo> GetLineupInteriorInfo(int32_t index) const;

 private:
  void DoOpen() override;
  void DoNotifyBack() override { OnCloseButton(); }
  void OnCloseButton() { Close(); }

  Ref<common::DynamicList> m_list;
  std::vector<proto::RewardInfo> m_rewards;
  COMPONENT(CmnRewardSetDetailWindow, CmnWindowBase, BIND(m_list), HANDLERS(OnCloseButton));
};

// One reward of the set, with its name and number.
class CmnRewardSetDetailListItem : public common::DynamicListItem {
 public:
  bool updateItem() override;

 private:
  Ref<CmnRewardSetDetailWindow> m_window;
  Ref<common::RewardIcon> m_reward_icon;
  Ref<Label> m_name_label;
  Ref<Label> m_num_label;
  COMPONENT(CmnRewardSetDetailListItem, DynamicListItem,
            BIND(m_window, m_reward_icon, m_name_label, m_num_label));
};

}  // namespace ui::cmn
