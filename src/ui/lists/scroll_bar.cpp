#include "ui/lists/scroll_bar.h"

#include "engine/input/relays.h"
#include "ui/touch/finger.h"

namespace ui::common {
namespace {

// A knob can be touched over this many times its thickness.
constexpr float kTouchThickness = 2.5f;

}  // namespace

REGISTER_COMPONENT(Thumb);
REGISTER_COMPONENT(ScrollBar);
REGISTER_COMPONENT(Slider);

bool Thumb::initialize(DIR dir) {
  if (std::exchange(m_initialized, true)) return true;
  m_dir = dir;
  m_o = object()->localPosition();
  ButtonMessage::add(object(), ButtonMessage::Trigger::OnPress, object(), "onPress");
  ButtonMessage::add(object(), ButtonMessage::Trigger::OnRelease, object(), "onRelease");
  if (!m_collider) m_collider = object()->getOrAddComponent<BoxCollider>();
  m_collider->center = isDirH() ? Vec3(0.5f, 0, 0) : Vec3(0, -0.5f, 0);
  m_collider->size = isDirH() ? Vec3(1, kTouchThickness, 1) : Vec3(kTouchThickness, 1, 1);
  return true;
}

void Thumb::resetPos() { setPos(0); }

void Thumb::setPos(float position) {
  if (!m_initialized) return;
  const Vec3 offset =
      isDirH() ? Vec3(position - m_fixed_top, 0, 0) : Vec3(0, position + m_fixed_top, 0);
  object()->set_localPosition(m_o + offset);
}

float Thumb::getPos() const {
  const Vec3 offset = object()->localPosition() - m_o;
  return m_fixed_top + (isDirH() ? offset.x : -offset.y);
}

void Thumb::calcSize(Vec2 size, float range, float page) {
  const int axis = isDirH() ? 0 : 1;
  Vec3 scale = object()->localScale();
  scale[axis] = size[axis] * (range == 0 ? 0 : page / range) + m_fixed_top + m_fixed_bottom;
  object()->set_localScale(scale);
}

void Thumb::onFrame() {
  if (!m_initialized || !m_is_press) return;
  const Vec3 move = Finger::move();
  if (move == Vec3()) return;
  object()->set_localPosition(object()->localPosition() + move);
  m_move_func(this);
}

void ScrollBar::setPage(float page, bool notify) {
  m_page = clampTo(page, 0, range());
  if (thumb() && thumb()->isValid()) thumb()->calcSize(m_size, range(), m_page);
  setValue(m_val, notify);
}

void ScrollBar::addSize(Vec2 growth) {
  setSize(m_size + growth);
  if (m_scroll_base) m_scroll_base->set_size(m_scroll_base->size() + growth);
}

}  // namespace ui::common
