/*
 * Counts the arena points from their value before a battle to the one after and plays an effect at
 * each change of rank. PvPRankResultSet::updateDirection sets the pace and calls PvPRank::update
 * for one point at a time, while PvPRank reports through isBusy when stars or an effect still need
 * time. A change of rank is spread over frames: update marks it, onFrame waits for the stars, and
 * playRankEffect then shows the new rank. Counting stands still until startRankAnim releases it.
 */
#include "battle/results/parts/pvp_rank_result_set.h"

#include "battle/results/result_data.h"
#include "engine/anim/animation.h"
#include "fx/game/effect_mgr.h"
#include "ui/parts/pictures/character_images.h"

REGISTER_COMPONENT(ui::result::PvPRank);
REGISTER_COMPONENT(ui::result::PvPRankResultSet);

namespace ui::result {

namespace {

// The picture's size code: the commander's standing figure.
constexpr int32_t kPictureSize = 80;
constexpr std::string_view kRankUpEffect = "ef_Cmn_RankUp";
constexpr std::string_view kRankDownEffect = "ef_Cmn_RankDown";

// Null when the table has no instance; callers also allow for a missing row.
Ptr<const PvPRankCsvData> rankOf(int32_t pvp_point) {
  const Ref<PvPRankContainer> table = PvPRankContainer::getInstance();
  return table ? table->getRankDataByTotalPoint(pvp_point) : nullptr;
}

}  // namespace

// From 120 to 95 with animation, 120 is shown and -25 is left to count. Without it, 95 is shown
// and nothing is left, so isEnd holds at once.
void PvPRank::setRankPoint(int32_t bf_pvp_point, int32_t af_pvp_point, bool is_playanim) {
  m_pvp_point = is_playanim ? bf_pvp_point : af_pvp_point;
  m_add_point = is_playanim ? af_pvp_point - bf_pvp_point : 0;
  m_rank_data = rankOf(m_pvp_point);
  updateDisp(false);
}

void PvPRank::setWin(bool is_win) {
  if (winLoseSprite) winLoseSprite->set_spriteName(is_win ? WIN_SPRITENAME : LOSE_SPRITENAME);
}

void PvPRank::updateDisp(bool is_play) {
  m_rank_num->updateNumber(m_rank_data ? m_rank_data->rank : 0);
  m_rank_star->showPoint(m_pvp_point, is_play);
}

// While an effect is held, it alone decides, and the wait for the stars counts only without one.
bool PvPRank::isBusy() const {
  if (m_rakn_up_dwon_fx) return !m_rakn_up_dwon_fx->IsEnd();
  return m_is_star_wait;
}

void PvPRank::update() {
  if (m_stop || m_add_point == 0 || isBusy()) return;
  // The finished effect has to go before a new wait for the stars begins, as isBusy would
  // otherwise look at the effect and miss the wait.
  if (m_rakn_up_dwon_fx) destroy(std::exchange(m_rakn_up_dwon_fx, {})->object());
  const int32_t step = m_add_point >= 1 ? 1 : -1;
  m_add_point -= step;
  m_pvp_point += step;
  // Points stop at zero and the rest is dropped: at 0 with -3 to go, the count ends at 0 with
  // nothing left.
  if (m_pvp_point < 0) {
    m_pvp_point = 0;
    m_add_point = 0;
  }
  const Ptr<const PvPRankCsvData> row = rankOf(m_pvp_point);
  if (row && m_rank_data && row->rank == m_rank_data->rank) {
    m_rank_data = row;
    updateDisp(true);
    return;
  }
  // The stars finish what they play before the new rank shows.
  m_is_star_wait = true;
}

// Jumps over the remaining points whether or not counting was released. However many ranks lie
// between, a single effect plays, chosen by the first and last rank.
void PvPRank::end() {
  if (m_add_point == 0) return;
  m_pvp_point += m_add_point;
  m_add_point = 0;
  const Ptr<const PvPRankCsvData> row = rankOf(m_pvp_point);
  if (row && m_rank_data && row->rank == m_rank_data->rank) {
    m_rank_data = row;
    return updateDisp(false);
  }
  playRankEffect();
}

void PvPRank::playRankEffect() {
  const Ptr<const PvPRankCsvData> row = rankOf(m_pvp_point);
  // end can arrive while an earlier effect still plays, so that one is removed first.
  if (m_rakn_up_dwon_fx) destroy(std::exchange(m_rakn_up_dwon_fx, {})->object());
  const bool is_up = m_rank_data && row && m_rank_data->rank < row->rank;
  const Ref<SceneObject> made = EffectMgr::Instance()->create2D(
      is_up ? kRankUpEffect : kRankDownEffect, Global::ANCHOR::C, Global::LAYER::FX_TOP);
  if (made) m_rakn_up_dwon_fx = made->getComponent<zorbe::zobFX>();
  m_rank_data = row;
  updateDisp(false);
  // From here the effect keeps isBusy true; if none was made, counting can go on at once.
  m_is_star_wait = false;
}

void PvPRank::onFrame() {
  UI_InOutObject::onFrame();
  if (!m_is_star_wait) return;
  m_is_star_wait = m_rank_star->isPlay();
  if (!m_is_star_wait) playRankEffect();
}

// The effect is an object of its own made by EffectMgr, so it is removed here with the panel.
void PvPRank::onDestroyed() {
  if (m_rakn_up_dwon_fx) destroy(std::exchange(m_rakn_up_dwon_fx, {})->object());
  UI_InOutObject::onDestroyed();
}

bool PvPRankResultSet::initialize(const Ptr<results::PvPResultData>& res_data, bool is_playanim) {
  if (!res_data) return false;
  m_res_data = res_data;
  m_dravel_img->initialize(kPictureSize, common::DravelImage::kCommanderTopic, -1);
  m_dravel_img->setType(toInt(res_data->dravel.select_dravel_type));
  m_dravel_img->setCostume(res_data->dravel.costume_id);
  m_pvp_rank->setRankPoint(res_data->pvp.bf_pvp_point, res_data->pvp.af_pvp_point, is_playanim);
  m_pvp_rank->setWin(res_data->pvp.is_win);
  m_step = STEP::RANK;
  return true;
}

// A point a step, each after at least RANK_UP_INTERVAL of time in which nothing played.
void PvPRankResultSet::updateDirection() {
  switch (m_step) {
    case STEP::RANK:
      // The last point may have changed the rank, so RANK_WAIT lets the stars and the effect
      // finish before END.
      if (m_pvp_rank->isEnd()) {
        m_step = STEP::RANK_WAIT;
      } else if (!m_pvp_rank->isBusy()) {
        if (m_rank_update_time > 0) {
          // Only frames in which nothing plays use up the interval. With frames of 0.125 seconds,
          // 0.3 falls to 0.175, 0.05 and -0.075, and the fourth frame counts the next point.
          m_rank_update_time -= Time::delta();
        } else {
          m_pvp_rank->update();
          m_rank_update_time = RANK_UP_INTERVAL;
        }
      }
      return;
    case STEP::RANK_WAIT:
      if (!m_pvp_rank->isBusy()) m_step = STEP::END;
      return;
    default: return;
  }
}

// Here the commander slides out together with the rank, so isAnimEnd waits for both in either
// direction.
void PvPRankResultSet::uiInOut(bool is_in) {
  if (const Ref<Animation> anim = m_dravel_img->getComponent<Animation>()) anim->stop();
  if (is_in) {
    m_dravel_img_inout->Open();
    m_pvp_rank->Open();
  } else {
    m_dravel_img_inout->Close();
    m_pvp_rank->Close();
  }
}

bool PvPRankResultSet::isAnimEnd() const {
  return !m_dravel_img_inout->is_playing() && !m_pvp_rank->is_playing();
}

}  // namespace ui::result
