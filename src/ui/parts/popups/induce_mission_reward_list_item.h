#pragma once

#include "engine/prelude.h"
#include "ui/lists/dynamic_list.h"
#include "ui/parts/icons/reward_icons.h"

// Shows one reward of the first mission that the server's current pop-up offers.
class InduceMissionRewardListItem : public ui::common::DynamicListItem {
 public:
  bool updateItem() override;

 private:
  Ref<ui::common::RewardIcon> rewardIcon;

  COMPONENT(InduceMissionRewardListItem, DynamicListItem, BIND(rewardIcon));
};
