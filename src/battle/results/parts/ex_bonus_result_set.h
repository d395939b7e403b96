#pragma once

#include "net/api/records/reward.h"
#include "shared/singleton/singleton.h"
#include "ui/sliding/ui_in_out.h"

namespace results {
class TeamBattleResultData;
}
namespace ui::common {
class DravelImage;
class RewardIcon;
}  // namespace ui::common

namespace ui::result {

class AutoFusionInfoLabel;
class NewBuddyAnimSet;
class NewCardAnimSet;

// The sliding display of the host's extra reward; a new card or buddy among it is revealed and
// then shown in its info window.
class ExBonusDisp : public UI_InOutObject {
 public:
  void setReward(const proto::ResultRewardInfo& reward);
  void PlayEffect();
  void cbOpenNewCardInfo() { isCutinPlayAnimation = false; }
  bool isEffectEnd() const { return m_is_effect_end; }

  void onCreate() override;

 private:
  Routine effect();
  Routine revealCard(int64_t uid);
  Routine revealBuddy();

  Ref<common::RewardIcon> m_reward_icon;
  Ref<NewCardAnimSet> newCardAnimSet;
  Ref<NewBuddyAnimSet> newBuddyAnimSet;
  proto::ResultRewardInfo rewardInfo;
  RoutineHandle m_effect;
  bool isCutinPlayAnimation = false;
  bool m_is_waiting_info = false;
  bool m_is_effect_end = false;
  COMPONENT(ExBonusDisp, UI_InOutObject, BIND(m_reward_icon, newCardAnimSet, newBuddyAnimSet));
};

// The host's extra bonus on the result screen of a team battle: the commander and the reward.
class ExBonusResultSet : public TComponentSingleton<ExBonusResultSet> {
 public:
  bool initialize(const Ptr<results::TeamBattleResultData>& res_data);
  void open();
  void close();
  bool IsPlayEffectEnd() const;
  void PlayExBonusEffect();

 private:
  Routine playEffect();

  Ref<UI_InOutObject> m_dravel_img;
  Ref<ExBonusDisp> m_ex_bonus_disp;
  Ref<AutoFusionInfoLabel> autoFusionInfoLabel;
  Ref<common::DravelImage> m_dravel_picture;
  Ptr<results::TeamBattleResultData> m_res_data;
  RoutineHandle m_effect;
  COMPONENT(ExBonusResultSet, OZMComponent,
            BIND(m_dravel_img, m_ex_bonus_disp, autoFusionInfoLabel, m_dravel_picture));
};

}  // namespace ui::result
