#pragma once

#include "shared/global/date_time.h"
#include "ui/windows/cmn_window_base.h"

namespace engine {
class Label;
}

namespace proto {
struct RookieBonusRewardInfo;
}

namespace ui::common {
class RewardIcon;
}

// The rookie campaign: its time left, the player's wins, and what they earn.
class RookieInfoWindow : public ui::cmn::CmnWindowBase {
 public:
  // One reward, and the wins that it takes.
  class RewardObj : public OZMComponent {
   public:
    void updateDisp(int32_t quest_clear_num, const proto::RookieBonusRewardInfo& reward_info);

   private:
    Ref<Label> m_quest_count_label;
    Ref<SceneObject> m_finish_obj;
    Ref<ui::common::RewardIcon> m_reward_icon;
    COMPONENT(RewardObj, OZMComponent, BIND(m_quest_count_label, m_finish_obj, m_reward_icon));
  };

  // Only for a player who is a rookie.
  void open();
  void onFrame() override;

 private:
  void updateDisp();
  void updateDispTimeLeft();
  void onCloseButton() { Close(); }

  Ref<Label> m_time_left_label;
  Ref<Label> m_quest_count_label;
  std::vector<Ref<RewardObj>> m_reward_objs;
  Ref<Label> m_explain1_label;
  Ref<Label> m_explain2_label;
  Ref<Label> m_explain3_label;
  // When the time left next reads differently.
  DateTime m_update_time;
  bool m_is_timeout = true;
  COMPONENT(RookieInfoWindow, CmnWindowBase,
            BIND(m_time_left_label, m_quest_count_label, m_reward_objs, m_explain1_label,
                 m_explain2_label, m_explain3_label),
            HANDLERS(onCloseButton));
};
