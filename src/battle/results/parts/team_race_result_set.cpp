/*
 * Fills and slides the result panel of a team race. TeamRaceResultSet::initialize sets the
 * commander's picture and hands the data on to TeamRaceResultInfo, which writes the outcome, both
 * ratings and the rewards. Afterwards uiInOut opens or closes picture and panel together, and
 * isAnimEnd tells when both have come to rest.
 */
#include "battle/results/parts/team_race_result_set.h"

#include "battle/results/result_data.h"
#include "engine/anim/animation.h"
#include "raid/race/team_race_result_list.h"
#include "shared/text/str_table.h"
#include "ui/parts/pictures/character_images.h"

REGISTER_COMPONENT(ui::result::TeamRaceResultInfo);
REGISTER_COMPONENT(ui::result::TeamRaceResultSet);

namespace ui::result {
namespace {

// Keys into the TEAM_RACE string table: kTexts is the group from which the Text constants pick an
// entry, while kRatingNames is a second group, indexed by the rank itself.
constexpr int32_t kTexts = 20;
constexpr int32_t kWonText = 0;
constexpr int32_t kLostText = 1;
constexpr int32_t kNoRewardText = 2;
constexpr int32_t kRatingText = 3;
constexpr int32_t kRatingNames = 40;
constexpr int32_t kPictureSize = 80;

}  // namespace

void TeamRaceResultInfo::initialize(const results::TeamRaceResultData& res_data) {
  m_result_lbl->set_text(
      StrTable::getString(StrTable::TEAM_RACE, kTexts, res_data.m_is_win ? kWonText : kLostText));
  m_rank_lbl->set_text(StrTable::format(StrTable::TEAM_RACE, kTexts, kRatingText,
                                        convRatingToStr(res_data.m_rank_info.m_before_rank),
                                        convRatingToStr(res_data.m_rank_info.m_after_rank)));
  m_scroll_list->setPointInfo(&res_data.m_point_info_list);
  setPointInfo(&res_data.m_point_info_list);
}

std::string TeamRaceResultInfo::convRatingToStr(int32_t rank) {
  return StrTable::getString(StrTable::TEAM_RACE, kRatingNames, rank);
}

void TeamRaceResultInfo::setPointInfo(const std::vector<proto::TeamRaceRewardInfo>* point_info) {
  // A null list and an empty one are treated alike. Exactly one of the label and the scroll list
  // ends up active, so the two never overlap.
  const bool has_rewards = point_info && !point_info->empty();
  m_no_reward_lbl->set_text(StrTable::getString(StrTable::TEAM_RACE, kTexts, kNoRewardText));
  m_no_reward_lbl->object()->setActive(!has_rewards);
  m_scroll_list->object()->setActive(has_rewards);
}

bool TeamRaceResultSet::initialize(const Ptr<results::TeamRaceResultData>& res_data) {
  if (!res_data) return false;
  m_dravel_img->initialize(kPictureSize, common::DravelImage::kCommanderTopic, -1);
  setDravelImage(res_data->dravel.select_dravel_type, res_data->dravel.costume_id);
  m_result_info->initialize(*res_data);
  return true;
}

void TeamRaceResultSet::setDravelImage(DRAVEL_TYPE type, int32_t costume_id) {
  m_dravel_img->setType(toInt(type));
  m_dravel_img->setCostume(costume_id);
}

void TeamRaceResultSet::uiInOut(bool is_in) {
  // A clip still running on the picture is stopped first, so that it does not play on during the
  // slide.
  if (const Ref<Animation> anim = m_dravel_img->getComponent<Animation>()) anim->stop();
  if (is_in) {
    m_dravel_img_inout->Open();
    m_result_info->Open();
  } else {
    m_dravel_img_inout->Close();
    m_result_info->Close();
  }
}

bool TeamRaceResultSet::isAnimEnd() const {
  return !m_dravel_img_inout->is_playing() && !m_result_info->is_playing();
}

}  // namespace ui::result
