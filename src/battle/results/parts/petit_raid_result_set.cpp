/*
 * Runs the result panel of a petit raid as a small state machine that its caller advances once a
 * frame. PetitRaidResultSet fills the panel, waits for the slide-in to finish and then hands each
 * frame to PetitRaidResultInfo, which goes from the grade to the drops to the end. One countdown,
 * m_direction_rest_time, paces both the grade and the drops, so what one step leaves in it carries
 * over into the next. Opened drops are flagged in the shared result data, and the list is
 * refreshed after each change. While a card reveal or the card info window is up, no drop opens
 * and no touch skips.
 */
#include "battle/results/parts/petit_raid_result_set.h"

#include "app/input/input_mgr.h"
#include "battle/results/parts/new_card_anim_set.h"
#include "battle/results/result_data.h"
#include "collection/cardinfo/card_info_window.h"
#include "engine/anim/animation.h"
#include "engine/core/time.h"
#include "fx/game/effect_mgr.h"
#include "shared/global/global.h"
#include "shared/text/str_table.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/lists/dynamic_list.h"
#include "ui/parts/pictures/character_images.h"

REGISTER_COMPONENT(ui::result::PetitRaidResultInfo);
REGISTER_COMPONENT(ui::result::PetitRaidResultSet);

namespace ui::result {
namespace {

using CardInfoWindow = cardinfo::CardInfoWindow;

// Rates are percentages, so 100 leaves the damage as it is.
constexpr int32_t kNoBonusRate = 100;
constexpr int32_t kScoreTexts = 140;
constexpr int32_t kBonusText = 5;
constexpr int32_t kPictureSize = 80;
// The deck rank whose sprite shows each grade of score, from the lowest grade to SSS.
constexpr int32_t kRankOfGrade[] = {0, 2, 4, 6, 8, 10, 12, 13, 14};

// The grades from A up play an effect, for so long, before the grade shows.
struct GradeEffect {
  TEAMBATTLE_GRADE_REWARD grade;
  std::string_view name;
  float seconds;
};
// startGrade searches this table by grade, and a grade that is not listed has neither effect nor
// wait.
constexpr GradeEffect kGradeEffects[] = {
    {TEAMBATTLE_GRADE_REWARD::A, "ef_Cmn_RankA00", PetitRaidResultInfo::SCORE_A_INTERVAL},
    {TEAMBATTLE_GRADE_REWARD::S, "ef_Cmn_RankS00", PetitRaidResultInfo::SCORE_S_INTERVAL},
    {TEAMBATTLE_GRADE_REWARD::SS, "ef_Cmn_RankSS00", PetitRaidResultInfo::SCORE_SS_INTERVAL},
    {TEAMBATTLE_GRADE_REWARD::SSS, "ef_Cmn_RankSSS00", PetitRaidResultInfo::SCORE_SSS_INTERVAL}};

// Without score info this gives a default record, so the callers need no null check of their own.
proto::TeamBattleScoreInfo scoreInfoOf(const results::TeamBattleResultData& data) {
  return data.battle_score_info ? data.battle_score_info->info : proto::TeamBattleScoreInfo{};
}

std::string figure(double value) { return Global::groupDigits(std::llround(value)); }

}  // namespace

// Only the part above 100 is shown: a rate of 125 puts 25 into the text, while 100 or less gives a
// dash.
std::string PetitRaidResultInfo::bonusText(int32_t rate) {
  return rate <= kNoBonusRate
             ? "-"
             : StrTable::format(StrTable::RESULT, kScoreTexts, kBonusText, rate - kNoBonusRate);
}

// The damage becomes a double before the multiplication, so a large value cannot overflow an
// integer and fractions survive: 333 at a rate of 110 gives 366.3, which figure rounds to 366.
double PetitRaidResultInfo::scoreOf(int64_t damage, int32_t rate) {
  return static_cast<double>(damage) * rate / 100;
}

// Grade 5 maps to rank 10 and gives "Deck_Rank_10"; grade 1 maps to 2 and is padded to
// "Deck_Rank_02". A grade outside the table falls back to rank 0 instead of reading past its end.
std::string PetitRaidResultInfo::gradeSpriteOf(int32_t grade) {
  const int32_t rank = grade >= 0 && grade < std::ssize(kRankOfGrade) ? kRankOfGrade[grade] : 0;
  return fmt::format("Deck_Rank_{:02d}", rank);
}

// Needs non-null result data, which PetitRaidResultSet::initialize checks first. The figures are
// filled in here, but the grade stays hidden until its step shows it, and nothing moves before
// StartDirection.
void PetitRaidResultInfo::Initialize(const Ptr<results::TeamBattleResultData>& res_data,
                                     const Ref<NewCardAnimSet>& newcardanim_set) {
  m_res_data = res_data;
  m_newcardanim_set = newcardanim_set;
  const proto::TeamBattleScoreInfo info = scoreInfoOf(*res_data);
  m_score_rank_sprite->set_spriteName(gradeSpriteOf(toInt(info.grade)));
  m_score_rank_label->set_text(enumName(info.grade));
  enableGrade(false);
  m_damage_label->set_text(Global::groupDigits(info.damage));
  m_bonus_label->set_text(bonusText(info.rate));
  const double score = scoreOf(info.damage, info.rate);
  m_score_label->set_text(figure(score));
  m_high_score_label->set_text(figure(std::max(static_cast<double>(info.high_score), score)));
  // Strictly less, so equalling the best score is no new record.
  m_new_record_obj->setActive(static_cast<double>(info.high_score) < score);
  m_dropitem_list->setItemCount(dropCount(), dropCount(), true);
  m_dropitem_list->setItemIndex(0, false);
  m_dropitem_open_idx = 0;
  // With -1 no drop counts as opened yet, so IsOpenDropItemNew is false and a wait left over from
  // the grade cannot start a reveal.
  m_dropitem_open_last_idx = -1;
  m_is_skip = false;
  SetStep(STEP::INITIALIZE);
}

int32_t PetitRaidResultInfo::dropCount() const {
  return m_res_data ? static_cast<int32_t>(m_res_data->drop.rewards.size()) : 0;
}

// The sub step restarts with every change of step, as SCORE_RANK relies on 0 to start its effect
// just once.
void PetitRaidResultInfo::SetStep(STEP next_step) {
  m_main_step = next_step;
  m_sub_step = 0;
}

void PetitRaidResultInfo::enableGrade(bool is_enabled) {
  m_score_rank_sprite->set_enabled(is_enabled);
  m_score_rank_label->set_enabled(is_enabled);
}

void PetitRaidResultInfo::showGrade() {
  enableGrade(true);
  SetStep(STEP::DROP);
}

// The grade's effect, when it has one, and the wait until the grade shows. False for a grade
// without an effect, which shows at once.
bool PetitRaidResultInfo::startGrade() {
  const TEAMBATTLE_GRADE_REWARD grade = scoreInfoOf(*m_res_data).grade;
  const auto effect = std::ranges::find(kGradeEffects, grade, &GradeEffect::grade);
  if (effect == std::end(kGradeEffects)) {
    showGrade();
    return false;
  }
  // This time stays set even if the effect cannot be made, and then delays the first drop.
  m_direction_rest_time = effect->seconds;
  m_sub_step = 1;
  // Effects are made at once, so the step cannot have moved on meanwhile. Without its effect the
  // grade still shows, at once.
  if (!EffectMgr::Instance()->create2D(effect->name, m_score_rank_link)) {
    showGrade();
  } else {
    m_sub_step = 2;
  }
  return true;
}

// The touch is read after the step has done its work, so it acts on the state this frame has just
// produced, such as a reveal that has begun.
void PetitRaidResultInfo::UpdateDirection() {
  if (!m_res_data) return;
  switch (m_main_step) {
    case STEP::SCORE_RANK:
      if (m_sub_step == 0) {
        // A grade without an effect takes no touch in the frame that shows it.
        if (!startGrade()) return;
      } else if (m_sub_step == 2) {
        m_direction_rest_time -= Time::delta();
        if (m_direction_rest_time <= 0) showGrade();
      }
      break;
    case STEP::DROP: updateDrops(); break;
    default: return;
  }
  if (inputMgr().isPush()) SkipDirection();
}

// One drop a second; a new card is revealed a second after it opened.
void PetitRaidResultInfo::updateDrops() {
  // The countdown stands still during a reveal and while its window is open.
  if (m_newcardanim_set->isPlay() || IsOpenDropItemInfo()) return;
  if (m_direction_rest_time <= 0) {
    // After the last drop one more interval passes before this finds nothing left and ends the
    // direction. With no drops at all it ends on the first call that finds no time left.
    if (OpenDropItem(false))
      m_direction_rest_time = OPEN_DROP_INTERVAL;
    else
      SetStep(STEP::END);
    return;
  }
  m_direction_rest_time -= Time::delta();
  // The time crosses zero once per drop, so a reveal starts once. When it is over, the branch
  // above opens the next drop.
  if (m_direction_rest_time <= 0 && IsOpenDropItemNew()) revealLastItem();
}

void PetitRaidResultInfo::revealLastItem() {
  const proto::ResultRewardInfo& reward = m_res_data->drop.rewards.at(m_dropitem_open_last_idx);
  const REWARD_TYPE type = reward.reward.type;
  // A new buddy or sphere has no reveal here.
  if (type != REWARD_TYPE::CARD && type != REWARD_TYPE::CARD_STACK) return;
  m_newcardanim_set->setInfo(rewardCard(reward));
  m_newcardanim_set->play(bind(this, &PetitRaidResultInfo::cbOpenNewCardInfo));
  m_is_skip = false;
}

// Called when the reveal has played out. Its picture stays up behind the window until
// cbCloseNewCardInfo hides it.
void PetitRaidResultInfo::cbOpenNewCardInfo() {
  const Ref<CardInfoWindow> window = CardInfoWindow::getInstance();
  if (IsOpenDropItemInfo()) return;
  // Without the window the reveal ends at once.
  if (!window) return cbCloseNewCardInfo();
  const proto::ResultRewardInfo& reward = m_res_data->drop.rewards.at(m_dropitem_open_last_idx);
  // Closing the window is what hides the picture and puts the wall back, so this callback has to
  // be set for each card shown.
  window->close_end_cb = bind(this, &PetitRaidResultInfo::cbCloseNewCardInfo);
  window->set(rewardCard(reward));
  window->open({.open_anim_idx = 1, .backbtn_type = CardInfoWindow::BACKBTN_TYPE::NONE});
  // The window takes touches.
  ScreenEffectMgr::Instance()->clearWall();
}

void PetitRaidResultInfo::cbCloseNewCardInfo() {
  m_newcardanim_set->hide();
  ScreenEffectMgr::Instance()->wall();
}

void PetitRaidResultInfo::SkipDirection() {
  switch (m_main_step) {
    case STEP::SCORE_RANK:
      m_damage_label->set_enabled(true);
      m_bonus_label->set_enabled(true);
      m_score_label->set_enabled(true);
      enableGrade(true);
      // What is left of the grade's wait delays the first drop.
      SetStep(STEP::DROP);
      return;
    case STEP::DROP:
      // A new drop that is open or about to open is not skipped, since its reveal would be lost.
      // m_is_skip holds off further touches after a skip has stopped at a new drop, until its
      // reveal starts.
      if (m_newcardanim_set->isPlay() || IsOpenDropItemInfo() || m_is_skip || IsOpenDropItemNew()) {
        return;
      }
      OpenNewDropItem();
      return;
    default: return;
  }
}

bool PetitRaidResultInfo::IsOpenDropItemEnd() const { return m_dropitem_open_idx >= dropCount(); }

// The range check covers both ends: the index is -1 before the first drop and can equal the count
// after a skip has run through the rest.
bool PetitRaidResultInfo::IsOpenDropItemNew() const {
  const int32_t idx = m_dropitem_open_last_idx;
  return idx >= 0 && idx < dropCount() && m_res_data->drop.is_news.at(idx);
}

bool PetitRaidResultInfo::IsOpenDropItemInfo() const {
  const Ref<CardInfoWindow> window = CardInfoWindow::getInstance();
  return window && !window->isCloseEnd();
}

// m_dropitem_open_idx is the next drop to open and m_dropitem_open_last_idx the one opened last,
// whose news flag decides on a reveal. The flags are read with the indices of the rewards, so
// these lists must run in parallel.
bool PetitRaidResultInfo::OpenDropItem(bool is_all) {
  if (IsOpenDropItemEnd()) return false;
  auto& opens = m_res_data->drop.is_opens;
  if (!is_all) {
    m_dropitem_open_last_idx = m_dropitem_open_idx;
    opens.at(m_dropitem_open_idx) = true;
    m_dropitem_list->updateItems();
    m_dropitem_list->setItemIndex(m_dropitem_open_idx, true);
    ++m_dropitem_open_idx;
    return true;
  }
  // All remaining drops open without a wait between them, and the list jumps to the last one.
  m_dropitem_open_last_idx = std::max(0, dropCount() - 1);
  for (int32_t i = m_dropitem_open_idx; i < dropCount(); ++i) opens.at(i) = true;
  m_dropitem_list->updateItems();
  m_dropitem_list->setItemIndex(m_dropitem_open_last_idx, false);
  m_dropitem_open_idx = dropCount();
  return true;
}

// With drop 0 open and drop 2 new, a touch opens drop 1 and stops with both indices at 2. Drop 2
// itself is still closed; the zero wait lets updateDrops open it on the next frame, and its reveal
// follows an interval later.
bool PetitRaidResultInfo::OpenNewDropItem() {
  SetStep(STEP::DROP);
  auto& drop = m_res_data->drop;
  for (int32_t i = m_dropitem_open_last_idx + 1; i < dropCount(); ++i) {
    if (drop.is_news.at(i)) {
      m_dropitem_open_last_idx = i;
      m_dropitem_list->updateItems();
      m_dropitem_list->setItemIndex(m_dropitem_open_idx, true);
      m_direction_rest_time = 0;
      m_is_skip = true;
      return true;
    }
    drop.is_opens.at(i) = true;
    // Both indices move past the drop just opened. The loop keeps its own counter, so this does
    // not make it jump over a drop.
    m_dropitem_open_last_idx = ++m_dropitem_open_idx;
  }
  m_dropitem_list->updateItems();
  // No new drop was left, so everything is open and the list shows its end. The maximum keeps the
  // index at 0 for an empty list.
  m_dropitem_list->setItemIndex(std::max(0, dropCount() - 1), false);
  m_direction_rest_time = 0;
  SetStep(STEP::END);
  return false;
}

// Null data is refused before anything changes. Otherwise the direction is armed at OPEN_WAIT and
// starts through updateDirection.
bool PetitRaidResultSet::initialize(const Ptr<results::TeamBattleResultData>& res_data) {
  if (!res_data) return false;
  m_res_data = res_data;
  m_dravel_img->initialize(kPictureSize, common::DravelImage::kCommanderTopic, -1);
  m_dravel_img->setType(toInt(res_data->dravel.select_dravel_type));
  m_dravel_img->setCostume(res_data->dravel.costume_id);
  m_petit_raid_result_info->Initialize(res_data, m_newcardanim_set);
  initDirection();
  return true;
}

void PetitRaidResultSet::uiInOut(bool is_in) {
  if (const Ref<Animation> anim = m_dravel_img->getComponent<Animation>()) anim->stop();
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

// OPEN_WAIT passes as soon as nothing slides, so uiInOut(true) has to come before the first call
// or the grade would start on a panel that is not yet in.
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
