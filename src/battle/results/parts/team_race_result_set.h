#pragma once

#include "engine/widgets/label.h"
#include "net/api/raid/team_race.h"
#include "shared/singleton/singleton.h"
#include "ui/sliding/ui_in_out.h"

namespace results {
class TeamRaceResultData;
}
namespace ui::common {
class DravelImage;
class TeamRaceResultList;
}  // namespace ui::common

namespace ui::result {

// How a team race ended: won or lost, the rating before and after it, and the rewards that its
// points earned, or a word that there are none.
class TeamRaceResultInfo : public UI_InOutObject {
 public:
  void initialize(const results::TeamRaceResultData& res_data);
  // The rating's name.
  static std::string convRatingToStr(int32_t rank);
  void setPointInfo(const std::vector<proto::TeamRaceRewardInfo>* point_info);

 private:
  Ref<Label> m_result_lbl;
  Ref<Label> m_rank_lbl;
  Ref<Label> m_no_reward_lbl;
  Ref<common::TeamRaceResultList> m_scroll_list;
  COMPONENT(TeamRaceResultInfo, UI_InOutObject,
            BIND(m_result_lbl, m_rank_lbl, m_no_reward_lbl, m_scroll_list));
};

// The commander beside the race's result.
class TeamRaceResultSet : public TComponentSingleton<TeamRaceResultSet> {
 public:
  NAMED_ENUM(STEP, int32_t, IN, END);

  bool initialize(const Ptr<results::TeamRaceResultData>& res_data);
  void setDravelImage(DRAVEL_TYPE type, int32_t costume_id);
  void uiInOut(bool is_in);
  bool isAnimEnd() const;
  // Nothing is counted: the panel has said all once it is in.
  void updateDirection() { m_step = STEP::END; }
  bool isDirectionEnd() const { return m_step == STEP::END; }

 private:
  Ref<common::DravelImage> m_dravel_img;
  Ref<TeamRaceResultInfo> m_result_info;
  Ref<UI_InOutObject> m_dravel_img_inout;
  STEP m_step = STEP::IN;
  COMPONENT(TeamRaceResultSet, OZMComponent, BIND(m_dravel_img, m_result_info, m_dravel_img_inout));
};

}  // namespace ui::result
