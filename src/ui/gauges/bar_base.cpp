/*
 * Draws a gauge by scaling and shifting its own object from a remembered full position and size.
 * Setters store their value and call calcBar, which draws nothing until initialize has measured
 * the full bar; BarBase::onFrame retries that until it succeeds. SpriteBar also cuts its picture
 * by the same share, and LerpBar feeds setValue from a running Lerp.
 */
#include "ui/gauges/bar_base.h"

#include "ui/looks/uv_animator.h"

namespace ui::common {
namespace {

// Any duration makes an animation valid; a sprite bar's never move.
constexpr float kStillAnimationSeconds = 0.1f;

}  // namespace

REGISTER_COMPONENT(BarBase);
REGISTER_COMPONENT(SpriteBar);
REGISTER_COMPONENT(LerpBar);

bool BarBase::initialize() {
  if (m_initialized) return true;
  // Set before calcBar, which returns early without it. Once true, a shrunken transform is not
  // measured again as the full one.
  m_initialized = _initialize();
  calcBar();
  return m_initialized;
}

bool BarBase::_initialize() {
  const Ref<Widget> widget = getComponent<Widget>();
  m_pivot = widget ? widget->pivot() : Pivot::TopLeft;
  m_o = object()->localPosition();
  m_length = object()->localScale();
  return true;
}

// A clone of a partly filled bar starts from the full size too.
void BarBase::onCloned(const Component& original) {
  const auto& source = static_cast<const BarBase&>(original);
  if (!source.m_initialized) return;
  object()->set_localPosition(source.m_o);
  object()->set_localScale(source.m_length);
}

void BarBase::onFrame() { m_initialized ? calcBar() : void(initialize()); }

void BarBase::setRange(double min, double max) {
  m_min = min;
  // A max below min collapses the range to 0, which draws empty. Under a range of 0 to 10 a value
  // of 50 becomes 10, and stays 10 when the range widens again.
  m_max = std::max(min, max);
  setValue(m_val);
}

void BarBase::setValue(double val) {
  m_val = clampTo(val, m_min, m_max);
  calcBar();
}

void BarBase::setLength(Vec3 length) {
  m_length = length;
  // _initialize reads the full size back from the scale, so an early length has to be written
  // there.
  if (!m_initialized) object()->set_localScale(length);
  calcBar();
}

void BarBase::setDir(DIR dir) {
  m_dir = dir;
  calcBar();
}

Rect BarBase::filledPart(Rect whole) const {
  Rect part = whole;
  if (isDirH() || isDirRH()) part.width *= m_per;
  if (isDirV() || isDirRV()) part.height *= m_per;
  if (isDirRH()) part.x += whole.width - part.width;
  if (isDirRV()) part.y += whole.height - part.height;
  return part;
}

void BarBase::calcBar() {
  if (!m_initialized) return;
  // Every gauge's range starts at 0, so the value itself is the filled share of the range.
  m_per = range() > 0 && m_val > 0 ? clamp01(m_val / range()) : 0;
  const Rect part = filledPart({0, 0, m_length.x, m_length.y});
  // A bar 200 wide at 0.25 misses 150. With a pivot fraction of 0.5 it moves by 0 - 75 when it
  // fills from the left and by 150 - 75 from the right, so the edge it fills from stays put.
  const Vec2 missing = Vec2(m_length) - part.size();
  const Vec2 pivot = pivotFraction(m_pivot);
  const Vec3 offset(part.x - missing.x * pivot.x, missing.y * (1 - pivot.y) - part.y, 0);
  object()->set_localPosition(m_o + object()->localRotation() * offset);
  object()->set_localScale({part.size(), m_length.z});
}

void SpriteBar::onFirstFrame() {
  if (m_auto_init) initialize();
}

bool SpriteBar::_initialize() {
  const Ref<Sprite> sprite = getComponent<Sprite>();
  if (!sprite || !sprite->atlasSprite()) return false;
  m_sprite_outer_list.clear();
  for (const AtlasSprite& picture : sprite->atlas()->sprites()) {
    m_sprite_outer_list.push_back(picture.outer);
  }
  m_uv_animator = object()->addComponent<UVAnimator2>();
  m_uv_animator->set_anims(std::vector<UVAnimator2::Anim2>(m_sprite_outer_list.size()));
  m_uv_animator->initialize();
  for (size_t j = 0; j < m_sprite_outer_list.size(); ++j) {
    UVAnimator2::Anim2& anim = m_uv_animator->anims()[j];
    anim.From = anim.To = m_sprite_outer_list[j];
    anim.Tween.tween_time = kStillAnimationSeconds;
    anim.Tween.set_current_time(0);
    anim.Tween.play_mode = TweenBase::PLAY_MODE::PLAY_ONCE;
  }
  return BarBase::_initialize();
}

void SpriteBar::calcBar() {
  const Ref<Sprite> sprite = getComponent<Sprite>();
  if (!m_uv_animator || !sprite || !sprite->atlasSprite()) return;
  const size_t index = sprite->atlas()->indexOf(sprite->spriteName());
  if (index >= m_uv_animator->anims().size()) return;
  // Sets the share that per() and filledPart read below, so it has to run first.
  BarBase::calcBar();
  UVAnimator2::Anim2& anim = m_uv_animator->anims()[index];
  // Cuts from the whole picture, not from the last cut. An empty bar keeps its old cut, as its
  // scale is already 0.
  if (per() > 0) anim.From = anim.To = filledPart(m_sprite_outer_list.at(index));
}

void LerpBar::initLerp(float s, float e, float t, float ct, Lerp::MODE mode) {
  m_lerp.init(s, e, t, ct, mode);
  m_lerp_given = true;
}

void LerpBar::resetLerp() {
  m_lerp.reset();
  m_lerp_given = false;
}

bool LerpBar::_initialize() {
  if (!BarBase::_initialize()) return false;
  if (!m_lerp_given) resetLerp();
  return true;
}

void LerpBar::onFrame() {
  // A finished movement leaves the value alone, so one given through setValue stays.
  if (m_lerp.isEnd()) return calcBar();
  m_lerp.update(Time::delta());
  setValue(m_lerp.getValue());
}

}  // namespace ui::common
