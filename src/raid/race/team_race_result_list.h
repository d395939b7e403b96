#pragma once

#include "engine/widgets/label.h"
#include "net/api/raid/team_race.h"
#include "ui/lists/dynamic_picker.h"

namespace ui::common {

class RewardIcon;

// The rewards that a race's points earned, one row each: the reward and the kind of reward.
class TeamRaceResultList : public DynamicPicker {
 public:
  // Without a list the rows go, and the rewards shown before are kept.
  void setPointInfo(const std::vector<proto::TeamRaceRewardInfo>* info_list);
  // None outside the rewards, or before any are set.
  const proto::TeamRaceRewardInfo* getPointInfo(int32_t idx) const;

 private:
  std::optional<std::vector<proto::TeamRaceRewardInfo>> m_point_info_list;
  COMPONENT(TeamRaceResultList, DynamicPicker);
};

// A reward row of the race's result.
class TeamRaceResultListItem : public DynamicPickerItem {
 public:
  bool updateItem() override;

 private:
  Ref<TeamRaceResultList> parent() const;

  Ref<Label> m_title_lbl;
  Ref<RewardIcon> m_icon;
  COMPONENT(TeamRaceResultListItem, DynamicPickerItem, BIND(m_title_lbl, m_icon));
};

}  // namespace ui::common
