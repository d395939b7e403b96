/*
 * Changes a button's colour, sprite and scale as it is touched, released or disabled. `OnHover`
 * starts and ends a touch, while `OnPress` matters for the release in between. Each look remembers
 * its resting value before the first change, so that it can be brought back later. Whether a
 * `Button` can be used is the state of its collider, not of the component itself.
 */
#include "engine/widgets/controls/button.h"

#include "engine/input/box_collider.h"
#include "engine/widgets/controls/tween.h"
#include "engine/widgets/sprite.h"

namespace engine {

REGISTER_COMPONENT(ButtonColor);
REGISTER_COMPONENT(Button);

Color ButtonColor::defaultColor() {
  if (!m_defaultColor) {
    const Ref<Widget> widget = tinted()->getComponentInChildren<Widget>();
    m_defaultColor = widget ? widget->color() : kWhite;
  }
  return *m_defaultColor;
}

void ButtonColor::onCreate() { defaultColor(); }

// The release never reaches an object that is hidden under the finger.
void ButtonColor::onDisabled() {
  // Only a touched object is reset, so hiding a greyed-out button does not give it back its
  // resting colour.
  if (std::exchange(m_isTouched, false)) tint(defaultColor(), 0);
}

void ButtonColor::OnHover(bool isOver) {
  if (!enabled()) return;
  m_isTouched = isOver;
  tint(isOver ? pressed : defaultColor(), duration);
}

void ButtonColor::OnPress(bool isDown) {
  if (enabled() && !isDown && m_isTouched) tint(hover, duration);
}

void ButtonColor::tint(Color color, float seconds) {
  // The resting colour must be read before the tint overwrites it.
  defaultColor();
  // An instant tint also goes through an existing tween, since one still running would paint over
  // a directly set colour on its next frame.
  if (seconds > 0 || tinted()->getComponent<TweenColor>()) {
    tweenTo<TweenColor>(tinted(), color, seconds);
  } else if (const Ref<Widget> widget = tinted()->getComponentInChildren<Widget>()) {
    widget->set_color(color);
  }
}

bool Button::isEnabled() const {
  const Ref<BoxCollider> collider = getComponent<BoxCollider>();
  return collider && collider->enabled();
}

void Button::set_isEnabled(bool enabled) {
  getComponent<BoxCollider>()->set_enabled(enabled);
  updateColor();
}

void Button::updateColor(bool isInstant) {
  const bool showsOwnSprite = !isEnabled() && !disabledSprite.empty();
  // A button with its own disabled sprite keeps the resting tint, as the sprite already shows the
  // state.
  tint(isEnabled() || showsOwnSprite ? defaultColor() : disabledColor, isInstant ? 0 : duration);
  showSprite(showsOwnSprite ? disabledSprite : std::string());
}

void Button::onFirstFrame() {
  if (!isEnabled()) updateColor();
}

void Button::onDisabled() {
  ButtonColor::onDisabled();
  if (m_restScale) sink(false, 0);
  if (isEnabled()) showSprite({});
}

void Button::OnHover(bool isOver) {
  if (!enabled()) return;
  ButtonColor::OnHover(isOver);
  sink(isOver, duration);
  showSprite(isOver ? pressedSprite : std::string());
  // Its own click may have disabled it.
  if (!isEnabled()) updateColor();
}

// An empty name brings back the sprite's own.
void Button::showSprite(const std::string& name) {
  if (name.empty() && m_restSprite.empty()) return;
  const Ref<Sprite> sprite = tinted()->getComponentInChildren<Sprite>();
  if (!sprite) return;
  // `m_restSprite` is filled only while another sprite is shown. Going from pressed to disabled
  // thus keeps the original name, not the pressed one.
  if (m_restSprite.empty()) m_restSprite = sprite->spriteName();
  sprite->set_spriteName(name.empty() ? std::exchange(m_restSprite, {}) : name);
}

void Button::sink(bool isDown, float seconds) {
  if (pressScale == 1) return;
  const Ref<TweenScale> running = getComponent<TweenScale>();
  // The resting scale is read again only when no tween is moving or holding the object away from
  // it. Read during a press, 0.96 would become the new rest, and the next press would shrink to
  // about 0.92.
  const bool isSettled = !running || (!running->enabled() && running->to == m_restScale);
  if (!m_restScale || isSettled) m_restScale = object()->localScale();
  const float factor = isDown ? pressScale : 1;
  tweenTo<TweenScale>(object(), *m_restScale * Vec3(factor, factor, 1), seconds);
}

}  // namespace engine
