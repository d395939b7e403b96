/*
 * Shows a point total as a rank number and a row of stars, either in one step or as a routine that
 * plays gains and losses star by star. The rank table gives the row whose base is subtracted from
 * the total, and the rest is the number of lit stars. A star holds at most one effect and one
 * pending picture, which its frame update finishes independently. The row relies on the stars'
 * current pictures to see what changed, and passes over stars whose effect still runs.
 */
#include "arena/pvp_rank_star.h"

#include "fx/game/effect_mgr.h"
#include "shared/masterdata/pvp_rank_table.h"

REGISTER_COMPONENT(PvP_Star);
REGISTER_COMPONENT(PvP_RankStar);

namespace {

constexpr std::string_view kGainEffect = "ef_Cmn_AddStar00";
constexpr std::string_view kLossEffect = "ef_Cmn_LoseStar00";

}  // namespace

// One effect at a time: an earlier one would be left under the star with nobody to destroy it, and
// its pending picture would later undo this one's.
void PvP_Star::playEffect(std::string_view effect_name, std::string sprite_name, float delay) {
  clear();
  const Ref<SceneObject> made = EffectMgr::Instance()->create2D(effect_name, object());
  // Without an effect there is nothing to wait for, so the picture changes at once and no timer
  // starts.
  if (!made) {
    m_sprite->set_spriteName(sprite_name);
    return;
  }
  m_effect = made->getComponent<zorbe::zobFX>();
  m_timer = Timer{m_sprite, std::move(sprite_name), delay};
}

// Only the effect counts: a picture still pending after the effect has ended does not make the
// star busy.
bool PvP_Star::mp_is_busy() const { return m_effect && !m_effect->IsEnd(); }

// The pending picture is dropped, not applied, so whoever clears a star must set its picture
// afterwards. The member is emptied before the destroy, so the same effect is not destroyed twice.
void PvP_Star::clear() {
  m_timer.reset();
  if (m_effect) destroy(std::exchange(m_effect, {})->object());
}

void PvP_Star::onFrame() {
  if (m_timer) {
    m_timer->time -= Time::delta();
    if (m_timer->time <= 0) {
      if (m_timer->sprite) m_timer->sprite->set_spriteName(m_timer->sprite_name);
      m_timer.reset();
    }
  }
  if (m_effect && m_effect->IsEnd()) destroy(std::exchange(m_effect, {})->object());
}

void PvP_Star::onDestroyed() {
  if (m_effect) destroy(std::exchange(m_effect, {})->object());
  OZMComponent::onDestroyed();
}

// The flag covers the waits between stars; the stars' own effects may outlast the routine.
bool PvP_RankStar::isPlay() const {
  return mp_is_play_direction || std::ranges::any_of(m_rank_star, [](const Ref<PvP_Star>& star) {
           return star->mp_is_busy();
         });
}

void PvP_RankStar::playOn(int32_t index) {
  if (index >= 0 && index < std::ssize(m_rank_star))
    m_rank_star.at(index)->playEffect(kGainEffect, m_on_sprite_name, kStarDelay);
}

void PvP_RankStar::playOff(int32_t index) {
  if (index >= 0 && index < std::ssize(m_rank_star))
    m_rank_star.at(index)->playEffect(kLossEffect, m_off_sprite_name, kStarDelay);
}

void PvP_RankStar::hideAll(bool is_blank) {
  if (is_blank && m_rank_label) m_rank_label->set_text("");
  for (const Ref<PvP_Star>& star : m_rank_star) star->object()->setActive(false);
}

void PvP_RankStar::showPoint(int32_t pvp_point, bool is_play) {
  if (object()->activeInHierarchy()) {
    startRoutine(setPvPPoint(pvp_point, is_play));
  } else {
    setAtOnce(pvp_point);
  }
}

void PvP_RankStar::setAtOnce(int32_t pvp_point) {
  for (const Ref<PvP_Star>& star : m_rank_star) star->clear();
  const Ref<PvPRankContainer> table = PvPRankContainer::getInstance();
  const Ptr<const PvPRankCsvData> row = table ? table->getRankDataByTotalPoint(pvp_point) : nullptr;
  // No table blanks the whole display, while a total without a row leaves number and pictures as
  // they were.
  if (!table) return hideAll(true);
  if (!row) return;
  if (m_rank_label) m_rank_label->set_text(std::to_string(row->rank));
  // With a base of 10, 4 points to the next rank and a total of 12, 2 stars are lit, 3 are shown
  // and the rest are hidden.
  const int32_t lit = pvp_point - row->total_rank_point;
  for (int32_t i = 0; i < std::ssize(m_rank_star); ++i) {
    const Ref<PvP_Star> star = m_rank_star.at(i);
    star->object()->setActive(i < row->next_rank_point - 1);
    star->mp_sprite()->set_spriteName(i < lit ? m_on_sprite_name : m_off_sprite_name);
  }
}

Routine PvP_RankStar::setPvPPoint(int32_t pvp_point, bool is_play) {
  mp_is_play_direction = true;
  // Running effects are cut here, because both passes skip busy stars and would leave them without
  // their final state.
  if (!is_play) {
    for (const Ref<PvP_Star>& star : m_rank_star) star->clear();
  }
  const Ref<PvPRankContainer> table = PvPRankContainer::getInstance();
  if (!table) {
    hideAll(true);
  } else if (const Ptr<const PvPRankCsvData> row = table->getRankDataByTotalPoint(pvp_point)) {
    if (m_rank_label) m_rank_label->set_text(std::to_string(row->rank));
    const int32_t lit = pvp_point - row->total_rank_point;
    const int32_t shown = row->next_rank_point - 1;
    co_await lightStars(lit, shown, is_play);
    co_await unlightStars(lit, shown, is_play);
  }
  mp_is_play_direction = false;
  co_await nextFrame();
}

// From the first star on; the stars past the lit ones are left to the unlighting.
Routine PvP_RankStar::lightStars(int32_t lit, int32_t shown, bool is_play) {
  for (int32_t i = 0; i < std::ssize(m_rank_star); ++i) {
    const Ref<PvP_Star> star = m_rank_star.at(i);
    if (i >= shown) {
      star->object()->setActive(false);
      continue;
    }
    if (star->mp_is_busy()) continue;
    star->object()->setActive(true);
    if (i >= lit) continue;
    // The picture name is the record of the earlier state, so going from 1 to 3 lit stars plays
    // only the second and third.
    if (is_play && star->mp_sprite()->spriteName() != m_on_sprite_name) {
      playOn(i);
      // The wait equals the star's own picture delay, so the next star starts about when this one
      // changes.
      co_await waitSeconds(kStarDelay);
    } else {
      star->mp_sprite()->set_spriteName(m_on_sprite_name);
    }
  }
}

// From the last star towards the first, so that lost points go out from the end.
Routine PvP_RankStar::unlightStars(int32_t lit, int32_t shown, bool is_play) {
  // An empty row starts at -1 and the loop does not run.
  for (int32_t i = std::ssize(m_rank_star) - 1; i >= 0; --i) {
    const Ref<PvP_Star> star = m_rank_star.at(i);
    if (i >= shown || i < lit || star->mp_is_busy()) continue;
    if (is_play && star->mp_sprite()->spriteName() != m_off_sprite_name) {
      playOff(i);
      co_await waitSeconds(kStarDelay);
    } else {
      star->mp_sprite()->set_spriteName(m_off_sprite_name);
    }
  }
}
