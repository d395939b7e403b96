#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/widgets/label.h"
#include "net/api/raid/team_race.h"
#include "raid/partner_select/team_sl_pl_schedule.h"
#include "raid/stage_select/team_sl_st_background.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/parts/icons/reward_icons.h"
#include "ui/sliding/ui_in_out.h"

namespace ui::pvp {

// The race being held: its title, its rating and its rewards, one row each.
class RaceInfo : public OZMComponent {
 public:
  void setInfo(const proto::TeamRaceInfo& race_info);

 private:
  Ref<Label> m_race_title;
  Ref<Label> m_rating_label;
  Ref<ui::common::DynamicPicker> m_reward_list;
  COMPONENT(RaceInfo, OZMComponent, BIND(m_race_title, m_rating_label, m_reward_list));
};

// One reward of the race under its heading.
class RaceSlRewardListItem : public ui::common::DynamicPickerItem {
 public:
  bool updateItem() override;

 private:
  Ref<ui::common::RewardIcon> m_reward_icon;
  Ref<Label> m_reward_title;
  proto::TeamRaceRewardInfo m_reward_info;
  COMPONENT(RaceSlRewardListItem, DynamicPickerItem, BIND(m_reward_icon, m_reward_title));
};

}  // namespace ui::pvp

// The team race's first page: the race being held with its picture, rules and rewards, and the
// way on to the deck; or, while none is held, a notice that it is closed. Its schedule
// tells the entry scene when the race opens or closes.
class RaceSl : public TSceneBaseBehaviourSingleton<RaceSl> {
 public:
  Event<> on_decision_btn_callback;
  Event<> on_back_btn_callback;

  void open();
  void close();
  void setTeamRaceSchedule(const proto::TeamRaceInfo& info);
  // None past the last reward.
  std::optional<proto::TeamRaceRewardInfo> getRaceReward(int32_t reward_index) const;

 protected:
  void onCreate() override;

 private:
  void onDecisionBtn();
  void onRuleBtn();
  void onBackBtn();
  void notifyUpdateSchedule(bool is_session, bool is_change);
  void closeShown();

  Ref<UI_InOutObject> m_race_info_obj;
  Ref<UI_InOutObject> m_close_info_obj;
  Ref<UI_InOutBtn> m_decision_btn;
  Ref<UI_InOutBtn> m_rule_btn;
  Ref<UI_InOutBtn> m_back_btn;
  Ref<ui::pvp::RaceInfo> m_race_info;
  Ref<TeamSlStEnImage> m_race_image;
  Ref<RaceSlSchedule> m_schedule;
  Ref<SceneObject> m_decide_btn;
  // What the last open showed: the race (true), the closed notice (false), or nothing.
  std::optional<bool> m_shown;
  COMPONENT(RaceSl, SceneBaseBehaviour,
            BIND(m_race_info_obj, m_close_info_obj, m_decision_btn, m_rule_btn, m_back_btn,
                 m_race_info, m_race_image, m_schedule, m_decide_btn));
};
