/*
 * Counts a love percentage up over time, in a gauge, a label and a sound. LoveBar advances its
 * Lerp each frame and draws the result, while LoveSet reads the same Lerp for the label, so both
 * agree. The bars share one sound through a static count of holds, which onFrame and onDestroyed
 * keep in step.
 */
#include "ui/gauges/love_bar.h"

#include "shared/sound/sound.h"

namespace ui::common {
namespace {

constexpr float kFullLove = 100;

constexpr float kCountUpVolume = 1.0f;

// A one-percent gauge fills once for every whole percent it crosses, and once more for the part of
// the last one.
float fillsOf(float s, float e) {
  const float crossed = std::trunc(e) - std::trunc(s);
  if (crossed < 1) return 1;
  // From 3.5 to 5.2 crosses 2 and adds 1 for the part, so 3 fills; from 3.5 to 5 it is 2.
  return e != std::trunc(e) ? crossed + 1 : crossed;
}

}  // namespace

REGISTER_COMPONENT(LoveBar);
REGISTER_COMPONENT(LoveSet);

void LoveBar::setCountUp(float s, float e) {
  const float fills = is1PerGauge() ? fillsOf(s, e) : 1;
  initLerp(s, e, s == e ? 0 : fills * TIME_COUNTUP);
  _setLovePer(s);
}

void LoveBar::skip() {
  // Adding the whole duration ends the count however far it had got; the next onFrame lets go of
  // the sound.
  m_lerp.update(m_lerp.t);
  _setLovePer(m_lerp.getValue());
}

void LoveBar::_setLovePer(float per) {
  // 42.25 fills a quarter, 42 shows empty, and 100 or more stays full instead of wrapping to 0.
  if (is1PerGauge()) per = per < kFullLove ? per - std::trunc(per) : 1;
  setValue(per);
}

void LoveBar::onFrame() {
  playCountUpSE(isCountUp());
  if (!isCountUp()) return calcBar();
  m_lerp.update(Time::delta());
  _setLovePer(m_lerp.getValue());
}

void LoveBar::onDestroyed() {
  playCountUpSE(false);
  LerpBar::onDestroyed();
}

void LoveBar::playCountUpSE(bool is_play) {
  if (is_play) {
    if (m_countup_se_data) return;
    if (!ms_countup_se_data) {
      ms_countup_se_data = Sound::onShotSE(Sound::SE_ID::LOVE_GAUGE_COUNTUP, kCountUpVolume);
    }
    // Without a sound there is no hold to count, so none is left to keep a later one playing.
    if (!ms_countup_se_data) return;
    m_countup_se_data = ms_countup_se_data;
    ++ms_countup_se_cnt;
    return;
  }
  // A bar without a hold stops here, so the call that onFrame makes in every idle frame lowers the
  // count only once.
  if (!std::exchange(m_countup_se_data, nullptr)) return;
  if (--ms_countup_se_cnt > 0) return;
  Sound::release(std::exchange(ms_countup_se_data, nullptr));
  ms_countup_se_cnt = 0;
}

void LoveSet::initialize() {
  // A repeated call must not reach the last line, which would switch off a text given through
  // setStrSetting.
  if (std::exchange(m_initalized, true)) return;
  if (m_love_gauge) m_love_gauge->initialize();
  m_str_setting.enable = false;
}

void LoveSet::setLovePer(float per) {
  _setLovePer(per);
  if (m_love_gauge) m_love_gauge->setLovePer(per);
}

void LoveSet::setCountUp(float s, float e) {
  if (m_love_gauge) m_love_gauge->setCountUp(s, e);
}

void LoveSet::skip() {
  if (m_love_gauge) m_love_gauge->skip();
}

void LoveSet::setStrSetting(bool enable, StrTable::MAIN_ID main_id, int32_t sub_id,
                            int32_t str_id) {
  m_str_setting = {enable, main_id, sub_id, str_id};
}

void LoveSet::onFrame() {
  if (m_love_gauge) _setLovePer(getLovePer());
}

void LoveSet::_setLovePer(float per) {
  const bool is_full = per >= kFullLove;
  m_lovemax_icon->object()->setActive(is_full);
  m_loveper_lbl->object()->setActive(!is_full);
  if (m_loveper_unit) m_loveper_unit->setActive(!is_full);
  if (is_full) return;
  const auto& [is_worded, main_id, sub_id, str_id] = m_str_setting;
  // Truncated, so 99.9 reads 99 and not 100 before the icon appears.
  const int32_t percent = truncateToInt(per);
  m_loveper_lbl->set_text(is_worded ? StrTable::format(main_id, sub_id, str_id, percent)
                                    : std::to_string(percent));
}

}  // namespace ui::common
