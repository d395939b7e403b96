#pragma once

#include "engine/core/component_macros.h"

namespace engine {

// Tints a widget while its object is touched.
class ButtonColor : public Component {
 public:
  // The first widget on or below this is tinted. Without one, its own object.
  Ref<SceneObject> tweenTarget;
  // From the release until the finger is gone.
  Color hover = kWhite;
  Color pressed{0.78f, 0.78f, 0.82f, 1};
  float duration = 0.08f;

  // The widget's colour as it was first found, until it is set.
  Color defaultColor();
  void set_defaultColor(Color color) { m_defaultColor = color; }

  void onCreate() override;
  void onDisabled() override;

 protected:
  virtual void OnHover(bool isOver);
  virtual void OnPress(bool isDown);

  Ref<SceneObject> tinted() const { return tweenTarget ? tweenTarget : object(); }
  void tint(Color color, float seconds);

 private:
  std::optional<Color> m_defaultColor;
  bool m_isTouched = false;
  COMPONENT(ButtonColor, Component, BIND_OPTIONAL(tweenTarget), BIND(hover, pressed, duration),
            HANDLERS(OnHover, OnPress));
};

// The look of a button: tint, sprite and size for at rest, pressed and disabled. It needs a
// collider on its object; what a click does is up to a relay or a handler there.
class Button : public ButtonColor {
 public:
  Color disabledColor{0.5f, 0.5f, 0.5f, 1};
  // Shown by the tinted sprite in place of its own, when given.
  std::string pressedSprite;
  std::string disabledSprite;
  // The object's scale under the finger, as a factor.
  float pressScale = 0.96f;

  // A disabled button is greyed out and lets touches through.
  bool isEnabled() const;
  void set_isEnabled(bool enabled);
  // Shows the colour at rest, or the disabled one: at once, or over `duration` as a touch does.
  void updateColor(bool isInstant = true);

  void onFirstFrame() override;
  void onDisabled() override;

 protected:
  void OnHover(bool isOver) override;

 private:
  void showSprite(const std::string& name);
  void sink(bool isDown, float seconds);

  std::string m_restSprite;
  std::optional<Vec3> m_restScale;
  COMPONENT(Button, ButtonColor, BIND(disabledColor, pressedSprite, disabledSprite, pressScale));
};

}  // namespace engine
