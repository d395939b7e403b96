/*
 * Keeps the toggles of a tab bar in step and shows their state as colours, objects or sprites. A
 * state changes in two ways: the setter that raises the event, which taps and SetToggleState use,
 * and the quiet one, which redraws only on a change. The group listens to the event and answers
 * through the quiet setter, so its own corrections do not call it again. Objects that carry
 * several toggle components are brought in step in onLateFrame.
 */
#include "ui/toggles/toggle.h"

#include "engine/widgets/controls/tween.h"
#include "shared/log/dbg.h"
#include "shared/sound/sound.h"

namespace ui::common {
namespace {

// The toggle components of one button.
std::vector<Ref<ToggleBase>> partsOf(Ref<ToggleBase> toggle) {
  return toggle->object()->getComponents<ToggleBase>();
}

// Reaches each toggle component on the object, so that its colour, sprite and object parts change
// together.
void setQuietly(Ref<ToggleBase> toggle, ToggleState state) {
  for (const Ref<ToggleBase>& part : partsOf(toggle)) part->SetSelectedFlagNotEvents(state);
}

bool isSelected(Ref<ToggleBase> toggle) { return toggle->toggleState() == ToggleState::Selected; }

}  // namespace

REGISTER_COMPONENT(ToggleColor);
REGISTER_COMPONENT(ToggleLabelColor);
REGISTER_COMPONENT(ToggleObject);
REGISTER_COMPONENT(ToggleSprite);
REGISTER_COMPONENT(ToggleGroup);

void ToggleBase::set_toggleState(ToggleState state) {
  toggleState_ = state;
  // The state is stored first, so handlers read the new one. A group may overwrite it during this
  // call, and so the redraw reads the field and not the parameter: when the only selected tab is
  // set to Unselected, the field is Selected again by the next line.
  OnStateChangedFunc(this);
  ChangeDisplay(toggleState_);
}

void ToggleBase::SetSelectedFlagNotEvents(ToggleState state) {
  if (std::exchange(toggleState_, state) != state) ChangeDisplay(state);
}

void ToggleBase::OnClick() {
  // A disabled toggle keeps its state, but its tap still makes the sound.
  if (toggleState_ != ToggleState::Disable) {
    set_toggleState(isSelected(this) ? ToggleState::Unselected : ToggleState::Selected);
  }
  PlaySE();
}

void ToggleBase::PlaySE() {
  if (stateChangeSEID != kNoSound) Sound::onShotSE(stateChangeSEID, seVolume);
}

void ToggleTint::ChangeDisplay(ToggleState state) {
  const bool is_selected = state == ToggleState::Selected;
  if (state != ToggleState::Disable) paint(is_selected);
  if (!tweenColor) tweenColor = getComponentInChildren<TweenColor>();
  // A tween that plays later then ends on the colour just painted, not on that of the former
  // state.
  if (tweenColor && state != ToggleState::Disable) tweenColor->to = colorFor(is_selected);
}

void ToggleColor::onCreate() {
  // The targets have to be known before the state is set, because a change paints them at once.
  if (targetWidgets.empty()) targetWidgets = getComponentsInChildren<Widget>();
  SetSelectedFlagNotEvents(ToggleState::Selected);
}

void ToggleColor::paint(bool is_selected) {
  for (const Ref<Widget>& widget : targetWidgets) widget->set_color(colorFor(is_selected));
}

void ToggleLabelColor::onCreate() {
  if (targetLabels.empty()) targetLabels = getComponentsInChildren<Label>();
  SetSelectedFlagNotEvents(ToggleState::Selected);
}

void ToggleLabelColor::paint(bool is_selected) {
  for (const Ref<Label>& label : targetLabels) {
    label->set_color(colorFor(is_selected));
    if (enableLabelEffect) {
      label->set_effectColor(is_selected ? selectedEffectColor : unselectedEffectColor);
    }
  }
}

void ToggleObject::ChangeDisplay(ToggleState state) {
  if (state == ToggleState::Disable && !disableObject) return;
  selectedObject->setActive(state == ToggleState::Selected);
  unselectedObject->setActive(state == ToggleState::Unselected);
  if (disableObject) disableObject->setActive(state == ToggleState::Disable);
}

void ToggleSprite::onCreate() {
  // Filling in the name here spares ChangeDisplay a special case.
  if (disableSpriteName.empty()) disableSpriteName = unselectedSpriteName;
}

void ToggleSprite::ChangeDisplay(ToggleState state) {
  switch (state) {
    case ToggleState::Selected: return targetSprite->set_spriteName(selectedSpriteName);
    case ToggleState::Unselected: return targetSprite->set_spriteName(unselectedSpriteName);
    case ToggleState::Disable: return targetSprite->set_spriteName(disableSpriteName);
  }
}

void ToggleGroup::subscribe() {
  // A second run would add the handler twice, and each change would then pass through the group
  // rule twice. Toggles put into the list after the first run are not listened to.
  if (std::exchange(m_is_subscribed, true)) return;
  if (toggles.empty()) Dbg::LogWarning("Toggle objects length is 0.");
  for (const Ref<ToggleBase>& toggle : toggles) {
    toggle->OnStateChangedFunc += bind(this, &ToggleGroup::OnToggleChanged);
  }
}

void ToggleGroup::SetToggleState(int32_t index, ToggleState state, bool is_post_events) {
  if (index < 0 || index >= std::ssize(toggles)) {
    return Dbg::LogError(
        fmt::format("Index out of range. index:{} toggle num:{}", index, toggles.size()));
  }
  // A screen may set its tabs before they have ever been shown.
  subscribe();
  // OnToggleChanged runs inside the setter below and reads this flag there, so it is set before
  // the loop and put back to true after it.
  isPostEvents = is_post_events;
  for (const Ref<ToggleBase>& part : partsOf(toggles[index])) part->set_toggleState(state);
  isPostEvents = true;
}

int32_t ToggleGroup::GetSelectedToggleIndex() const {
  const auto found = std::ranges::find_if(toggles, isSelected);
  return found == toggles.end() ? 0 : static_cast<int32_t>(found - toggles.begin());
}

void ToggleGroup::DebugPrint() const {
  for (const Ref<ToggleBase>& toggle : toggles) {
    Dbg::LogWarning(fmt::format("state = {}", enumName(toggle->toggleState())));
  }
}

void ToggleGroup::OnToggleChanged(Ref<ToggleBase> toggle) {
  isUpdateState = true;
  switch (toggle->toggleState()) {
    case ToggleState::Disable: return setQuietly(toggle, ToggleState::Disable);
    case ToggleState::Unselected:
      // With tab 0 selected, a tap on it leaves none selected, so it is quietly selected again and
      // the group event is not raised.
      if (std::ranges::none_of(toggles, isSelected)) setQuietly(toggle, ToggleState::Selected);
      return;
    case ToggleState::Selected: return select(toggle);
  }
}

void ToggleGroup::select(Ref<ToggleBase> toggle) {
  for (const Ref<ToggleBase>& other : toggles) {
    // Disabled tabs stay disabled when another one is chosen.
    if (other != toggle && other->toggleState() != ToggleState::Disable) {
      setQuietly(other, ToggleState::Unselected);
    }
  }
  const auto index = static_cast<int32_t>(std::ranges::find(toggles, toggle) - toggles.begin());
  // A quiet choice has already unselected the other tabs by now; only the announcement is left
  // out.
  if (!isPostEvents) return;
  m_is_posted = true;
  OnGroupStateChangeFunc(toggle, index);
}

// The parts are set through the setter that raises events, so the group rule runs again and a
// choice that was told is told once more. One that was set quietly, or a tap on the tab that was
// chosen already, stays untold.
void ToggleGroup::onLateFrame() {
  if (!isUpdateState) return;
  isPostEvents = m_is_posted;
  // The loop runs over a copy, because handlers called from the setters may change the list.
  for (const Ref<ToggleBase>& toggle : std::vector(toggles)) {
    const std::vector<Ref<ToggleBase>> parts = partsOf(toggle);
    if (parts.size() < 2) continue;
    // The first component decides for its object. Its state is read once, before the setters below
    // can alter it.
    const ToggleState state = parts.front()->toggleState();
    for (const Ref<ToggleBase>& part : parts) part->set_toggleState(state);
  }
  isPostEvents = true;
  m_is_posted = false;
  // Cleared last, because the setters above lead back to OnToggleChanged, which sets it again.
  // Cleared any earlier, the pass would repeat in every frame.
  isUpdateState = false;
}

}  // namespace ui::common
