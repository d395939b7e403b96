#include "battle/results/parts/petit_raid_result_set.h"

#include "app/input/input_mgr.h"
#include "battle/results/result_data.h"
#include "engine/core/time.h"
#include "shared/text/str_table.h"
#include "ui/lists/dynamic_list.h"
#include "ui/parts/pictures/character_images.h"

REGISTER_COMPONENT(ui::result::PetitRaidResultInfo);
REGISTER_COMPONENT(ui::result::PetitRaidResultSet);

namespace ui::result {
namespace {

constexpr int32_t kTexts = 140;
constexpr int32_t kBonusText = 5;
constexpr int32_t kNoBonusRate = 100;
constexpr int32_t kPictureSize = 80;
// Deck ranks by grade of score: F to SSS.
constexpr int32_t kRankOfGrade[] = {0, 2, 4, 6, 8, 10, 12, 13, 14};

std::string thousands(int64_t value) {
  std::string digits = std::to_string(value);
  for (int32_t at = static_cast<int32_t>(digits.size()) - 3; at > (value < 0 ? 1 : 0); at -= 3) {
    digits.insert(static_cast<size_t>(at), ",");
  }
  return digits;
}

}  // namespace

void PetitRaidResultInfo::Initialize(const Ptr<results::TeamBattleResultData>& res_data) {
  m_res_data = res_data;
  m_main_step = STEP::INITIALIZE;
  const proto::TeamBattleScoreInfo info = res_data && res_data->battle_score_info
                                              ? res_data->battle_score_info->info
                                              : proto::TeamBattleScoreInfo{};
  m_damage_label->set_text(thousands(info.damage));
  m_bonus_label->set_text(
      info.rate == kNoBonusRate || info.rate == 0
          ? "-"
          : StrTable::format(StrTable::RESULT, kTexts, kBonusText, info.rate - kNoBonusRate));
  m_high_score_label->set_text(thousands(info.high_score));
  m_new_record_obj->setActive(false);
  m_score_rank_sprite->object()->setActive(false);
  showScore(0);
  m_dropitem_open_idx = 0;
  const int32_t drops = res_data ? static_cast<int32_t>(res_data->drop.rewards.size()) : 0;
  m_dropitem_list->setItemCount(drops, drops, true);
  m_dropitem_list->setItemIndex(0, false);
  m_dropitem_list->updateItems();
}

bool PetitRaidResultInfo::IsOpenDropItemEnd() const {
  return !m_res_data || m_dropitem_open_idx >= std::ssize(m_res_data->drop.rewards);
}

bool PetitRaidResultInfo::OpenDropItem(bool is_all) {
  if (IsOpenDropItemEnd()) return false;
  auto& opens = m_res_data->drop.is_opens;
  do {
    if (m_dropitem_open_idx < std::ssize(opens)) opens.at(m_dropitem_open_idx) = true;
    ++m_dropitem_open_idx;
  } while (is_all && !IsOpenDropItemEnd());
  m_dropitem_list->updateItems();
  return true;
}

// One drop opens a second; a touch opens the rest at once.
void PetitRaidResultInfo::updateDrops() {
  if (inputMgr().isPush()) {
    OpenDropItem(true);
    return SetStep(STEP::END);
  }
  m_direction_time += Time::delta();
  if (m_direction_time < OPEN_DROP_INTERVAL && m_dropitem_open_idx > 0) return;
  m_direction_time = 0;
  if (!OpenDropItem(false) || IsOpenDropItemEnd()) SetStep(STEP::END);
}

void PetitRaidResultInfo::SetStep(STEP next_step) {
  m_main_step = next_step;
  m_direction_time = 0;
}

void PetitRaidResultInfo::showScore(int64_t score) { m_score_label->set_text(thousands(score)); }

void PetitRaidResultInfo::UpdateDirection() {
  if (!m_res_data) return SetStep(STEP::END);
  if (m_main_step == STEP::DROP) return updateDrops();
  if (m_main_step != STEP::SCORE_RANK) return;
  if (inputMgr().isPush()) return SkipDirection();
  const proto::TeamBattleScoreInfo info = m_res_data->battle_score_info
                                              ? m_res_data->battle_score_info->info
                                              : proto::TeamBattleScoreInfo{};
  const int64_t score = scoreOf(info.damage, info.rate == 0 ? kNoBonusRate : info.rate);
  m_direction_time += Time::delta();
  const float done = std::min(1.0f, m_direction_time / SCORE_COUNT_SECONDS);
  showScore(static_cast<int64_t>(static_cast<double>(score) * done));
  if (done < 1.0f) return;
  showWholeScore();
  SetStep(STEP::DROP);
}

// A touch shows the score and opens every drop.
void PetitRaidResultInfo::SkipDirection() {
  if (m_res_data) {
    showWholeScore();
    OpenDropItem(true);
  }
  SetStep(STEP::END);
}

// The score, the best one, and the grade.
void PetitRaidResultInfo::showWholeScore() {
  const proto::TeamBattleScoreInfo info = m_res_data->battle_score_info
                                              ? m_res_data->battle_score_info->info
                                              : proto::TeamBattleScoreInfo{};
  const int64_t score = scoreOf(info.damage, info.rate == 0 ? kNoBonusRate : info.rate);
  showScore(score);
  const bool is_record = score > info.high_score;
  m_high_score_label->set_text(thousands(std::max(score, info.high_score)));
  m_new_record_obj->setActive(is_record);
  const int32_t grade = toInt(info.grade);
  if (grade >= 0 && grade < std::ssize(kRankOfGrade)) {
    m_score_rank_sprite->set_spriteName(fmt::format("Deck_Rank_{:02d}", kRankOfGrade[grade]));
    m_score_rank_sprite->object()->setActive(true);
  }
}

bool PetitRaidResultSet::initialize(const Ptr<results::TeamBattleResultData>& res_data) {
  if (!res_data) return false;
  m_dravel_img->initialize(kPictureSize, common::DravelImage::kCommanderTopic, -1);
  m_dravel_img->setType(res_data->dravel.select_dravel_type);
  m_dravel_img->setCostume(res_data->dravel.costume_id);
  m_petit_raid_result_info->Initialize(res_data);
  m_step = STEP::OPEN_WAIT;
  return true;
}

void PetitRaidResultSet::uiInOut(bool is_in) {
  if (is_in) {
    m_dravel_img_inout->Open();
    m_petit_raid_result_info->Open();
  } else {
    m_petit_raid_result_info->Close();
  }
}

bool PetitRaidResultSet::isAnimEnd() const {
  return !m_dravel_img_inout->is_playing() && !m_petit_raid_result_info->is_playing();
}

void PetitRaidResultSet::updateDirection() {
  switch (m_step) {
    case STEP::OPEN_WAIT:
      if (!isAnimEnd()) return;
      m_petit_raid_result_info->StartDirection();
      m_step = STEP::DIRECTION;
      return;
    case STEP::DIRECTION:
      m_petit_raid_result_info->UpdateDirection();
      if (m_petit_raid_result_info->IsEndDirection()) m_step = STEP::END;
      return;
    default: return;
  }
}

}  // namespace ui::result
