#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "shared/singleton/ozm_component.h"

namespace engine {
class TweenColor;
}

namespace ui::common {

NAMED_ENUM(ToggleState, int32_t, Selected, Unselected, Disable);

// A button that a tap flips between selected and unselected. A subclass shows the state.
class ToggleBase : public OZMComponent {
 public:
  static constexpr int32_t kNoSound = -1;

  int32_t stateChangeSEID = kNoSound;
  float seVolume = 1;

 private:
  ToggleState toggleState_ = ToggleState::Selected;

 public:
  Event<Ref<ToggleBase>> OnStateChangedFunc;

  ToggleState toggleState() const { return toggleState_; }
  // Raises the event and redraws, even when nothing changes.
  void set_toggleState(ToggleState state);
  void SetSelectedFlagNotEvents(ToggleState state);

  virtual void OnClick();
  virtual void PlaySE();
  virtual void ChangeDisplay(ToggleState state) = 0;

 private:
  COMPONENT(ToggleBase, OZMComponent, BIND(stateChangeSEID, seVolume, toggleState_),
            HANDLERS(OnClick));
};

// What the toggles that show their state as a colour share. The disabled state changes nothing.
class ToggleTint : public ToggleBase {
 public:
  Color selectedColor = kWhite;
  Color unselectedColor = kWhite;

  void ChangeDisplay(ToggleState state) final;

 protected:
  virtual void paint(bool is_selected) = 0;
  Color colorFor(bool is_selected) const { return is_selected ? selectedColor : unselectedColor; }

 private:
  // Ends on the state's colour, whenever it plays. Without one, the first below.
  Ref<TweenColor> tweenColor;
  COMPONENT(ToggleTint, ToggleBase, BIND(selectedColor, unselectedColor),
            BIND_OPTIONAL(tweenColor));
};

class ToggleColor : public ToggleTint {
 public:
  void onCreate() override;

 private:
  void paint(bool is_selected) override;

  // Without any, all below it.
  std::vector<Ref<Widget>> targetWidgets;
  COMPONENT(ToggleColor, ToggleTint, BIND(targetWidgets));
};

class ToggleLabelColor : public ToggleTint {
 public:
  void onCreate() override;

 private:
  void paint(bool is_selected) override;

  // Without any, all below it.
  std::vector<Ref<Label>> targetLabels;
  bool enableLabelEffect = false;
  Color selectedEffectColor = kBlack;
  Color unselectedEffectColor = kBlack;
  COMPONENT(ToggleLabelColor, ToggleTint,
            BIND(targetLabels, enableLabelEffect, selectedEffectColor, unselectedEffectColor));
};

class ToggleObject : public ToggleBase {
 public:
  void onCreate() override { SetSelectedFlagNotEvents(ToggleState::Selected); }
  void ChangeDisplay(ToggleState state) override;

 private:
  Ref<SceneObject> selectedObject;
  Ref<SceneObject> unselectedObject;
  // Shown alone while the toggle is disabled; without one, the last state stays in view.
  Ref<SceneObject> disableObject;
  COMPONENT(ToggleObject, ToggleBase, BIND(selectedObject, unselectedObject),
            BIND_OPTIONAL(disableObject));
};

class ToggleSprite : public ToggleBase {
 public:
  Ref<Sprite> targetSprite;
  std::string selectedSpriteName;
  std::string unselectedSpriteName;
  // Without one, the unselected sprite.
  std::string disableSpriteName;

  void onCreate() override;
  void ChangeDisplay(ToggleState state) override;

  COMPONENT(ToggleSprite, ToggleBase,
            BIND(targetSprite, selectedSpriteName, unselectedSpriteName, disableSpriteName));
};

// Makes toggles behave as tabs: one of them is selected, and a tap cannot unselect it.
class ToggleGroup : public OZMComponent {
 public:
  std::vector<Ref<ToggleBase>> toggles;

 private:
  bool isPostEvents = true;
  bool isUpdateState = false;

 public:
  // When a toggle becomes selected. One whose object carries several toggle components is told
  // a second time at the end of the frame, when they are brought in step.
  Event<Ref<ToggleBase>, int32_t> OnGroupStateChangeFunc;

  void SetToggleState(int32_t index, ToggleState state, bool is_post_events);
  // Zero when none is selected.
  int32_t GetSelectedToggleIndex() const;
  void DebugPrint() const;

  void onCreate() override { subscribe(); }
  void onLateFrame() override;

 private:
  void subscribe();
  void OnToggleChanged(Ref<ToggleBase> toggle);
  void select(Ref<ToggleBase> toggle);

  // This frame's choice was told.
  bool m_is_posted = false;
  bool m_is_subscribed = false;
  COMPONENT(ToggleGroup, OZMComponent, BIND(toggles));
};

}  // namespace ui::common
