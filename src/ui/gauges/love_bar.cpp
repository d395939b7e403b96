#include "ui/gauges/love_bar.h"

#include "shared/sound/sound.h"

namespace ui::common {
namespace {

constexpr float kFullLove = 100;

}  // namespace

REGISTER_COMPONENT(LoveBar);
REGISTER_COMPONENT(LoveSet);

struct LoveBar::CountUpSound {
  Ptr<SoundData2D> sound = Sound::onShotSE(Sound::SE_ID::LOVE_GAUGE_COUNTUP);
  ~CountUpSound() { Sound::release(sound); }
};

void LoveBar::setCountUp(float s, float e) {
  const float fills = is1PerGauge() ? std::max(1.0f, std::ceil(e) - std::trunc(s)) : 1;
  m_lerp.init(s, e, s == e ? 0 : fills * TIME_COUNTUP);
  _setLovePer(s);
}

void LoveBar::skip() {
  m_lerp.update(m_lerp.t);
  _setLovePer(m_lerp.getValue());
}

void LoveBar::_setLovePer(float per) {
  if (is1PerGauge()) per = per < kFullLove ? per - std::trunc(per) : 1;
  setValue(per);
}

void LoveBar::onFrame() {
  playCountUpSE(isCountUp());
  if (!isCountUp()) return calcBar();
  m_lerp.update(Time::delta());
  _setLovePer(m_lerp.getValue());
}

void LoveBar::playCountUpSE(bool is_play) {
  if (!is_play) return m_countup_se_data.reset();
  if (m_countup_se_data) return;
  m_countup_se_data = ms_countup_se_data.lock();
  if (!m_countup_se_data) ms_countup_se_data = m_countup_se_data = std::make_shared<CountUpSound>();
}

void LoveSet::initialize() {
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
  const int32_t percent = truncateToInt(per);
  m_loveper_lbl->set_text(is_worded ? StrTable::format(main_id, sub_id, str_id, percent)
                                    : std::to_string(percent));
}

}  // namespace ui::common
